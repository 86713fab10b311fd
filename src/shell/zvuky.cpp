// Sound effects: sixteen samples, each decoded when it is first played (decoding them all made a
// fifth of the start-up), each played once on any free mixing channel.
#include "zvuky.h"

#include "nahoda.h"

#include "hudba.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>

// Samples by sound id; the reload sound has a second variant in the slot after the last id.
static const int ZVUK_NABYJA_SA_2 = ZVUK_MINA_AKTIVOVANA + 1;
struct ZvukyStav {
    Mix_Chunk* z_zvuky[ZVUK_NABYJA_SA_2 + 1] = {};
    int skusany[ZVUK_NABYJA_SA_2 + 1] = {}; // its file was read (a failed one is not read again)
    std::mutex zamokZvukov;                 // a sound may be first played by a network thread
    int zapnuta = 0;
    int hlasitost = MIX_MAX_VOLUME;
    int otvorene = 0; // the mixer device is open
};
static ZvukyStav s_zvuky;

// The file of each sound id.
static const struct {
    int id;
    const char* subor;
} SUBORY[] = {
    {ZVUK_ZVUK1, "./sound/zvuk1.ogg"},
    {ZVUK_ZVUK2, "./sound/zvuk2.ogg"},
    {ZVUK_ZVUK3, "./sound/zvuk3.ogg"},
    {ZVUK_MINA, "./sound/mina.ogg"},
    {ZVUK_SMRT, "./sound/smrt.ogg"},
    {ZVUK_ZBRAN, "./sound/zbran.ogg"},
    {ZVUK_BONUS, "./sound/bonus.ogg"},
    {ZVUK_TELEPORT, "./sound/teleport.ogg"},
    {ZVUK_NABYJA_SA, "./sound/gun.ogg"},
    {ZVUK_NABYJA_SA_2, "./sound/gun2.ogg"},
    {ZVUK_OPENING, "./sound/opening.ogg"},
    {ZVUK_LASSER, "./sound/laser.ogg"},
    {ZVUK_ODRAZ_ZBRAN, "./sound/odraz-gun.ogg"},
    {ZVUK_ODRAZ_R, "./sound/odraz-r.ogg"},
    {ZVUK_ODRAZ_L, "./sound/odraz-l.ogg"},
    {ZVUK_MINA_AKTIVOVANA, "./sound/mina-act.ogg"},
};

// A free channel, or else the one that has played longest: a new shot matters more than the tail of
// an old one, and a full mixer is no fault worth a message.
static void hrajZvuk(Mix_Chunk* c) {
    int kanal = Mix_PlayChannel(-1, c, 0);
    if (kanal != -1) return;
    int najstarsi = Mix_GroupOldest(-1);
    if (najstarsi < 0) return;
    Mix_HaltChannel(najstarsi);
    Mix_PlayChannel(najstarsi, c, 0);
}

// The one line about a missing device: every sound and music track would otherwise report a load
// failure of its own, which reads like missing data.
static void bezZvuku(const char* chyba) {
    fprintf(stderr, "Nelze inicializovat audio : %s -- no audio device, the game runs silent\n", chyba);
}

void initAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        bezZvuku(SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0) {
        bezZvuku(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    s_zvuky.otvorene = 1;
    Mix_AllocateChannels(16);
    Mix_Volume(-1, s_zvuky.hlasitost);
    s_zvuky.zapnuta = 1;
}

// The sample of an id, decoded on its first use; null when its file cannot be read.
static Mix_Chunk* zvuk(int id) {
    std::lock_guard<std::mutex> z(s_zvuky.zamokZvukov);
    if (!s_zvuky.otvorene || s_zvuky.skusany[id]) return s_zvuky.z_zvuky[id];
    s_zvuky.skusany[id] = 1;
    for (const auto& s : SUBORY)
        if (s.id == id) s_zvuky.z_zvuky[id] = nahrajZvuk(s.subor);
    return s_zvuky.z_zvuky[id];
}

Mix_Chunk* nahrajZvuk(const char* path) {
    SDL_RWops* rw = path ? SDL_RWFromFile(path, "rb") : nullptr;
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) fprintf(stderr, "Nelze nahrat zvuk %s : %s\n", path ? path : "(null)", Mix_GetError());
    return c;
}

void setZvukyStatus(int on) {
    s_zvuky.zapnuta = on;
}

void prehrajZvuk(int id) {
    if (!s_zvuky.zapnuta || !s_zvuky.otvorene) return; // no device: silence was said once at start-up
    Mix_Chunk* c = nullptr;
    if (id == ZVUK_NABYJA_SA)
        c = zvuk(nahodneMimoZapasu(2) ? ZVUK_NABYJA_SA_2 : ZVUK_NABYJA_SA);
    else if (id >= ZVUK_SMRT && id <= ZVUK_MINA_AKTIVOVANA)
        c = zvuk(id);
    if (!c) {
        fprintf(stderr, "Chyba: pokus o prehrani nenacteneho zvuku\n");
        return;
    }
    hrajZvuk(c);
}

void quitAudio() {
    if (s_zvuky.otvorene) Mix_HaltChannel(-1);
    {
        std::lock_guard<std::mutex> z(s_zvuky.zamokZvukov);
        for (Mix_Chunk*& c : s_zvuky.z_zvuky) {
            if (c) Mix_FreeChunk(c);
            c = nullptr;
        }
        for (int& s : s_zvuky.skusany)
            s = 0;
    }
    s_zvuky.zapnuta = 0;
    if (!s_zvuky.otvorene) return;
    // The music streams must go while the mixer that decodes them is still open.
    uvolniVlastnuHudbu();
    quitHudba();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_zvuky.otvorene = 0;
}

void setZvukyHlasitost(int krok, int krokov) {
    if (krokov < 1) return;
    if (krok < 0) krok = 0;
    if (krok > krokov) krok = krokov;
    s_zvuky.hlasitost = MIX_MAX_VOLUME * krok / krokov;
    if (s_zvuky.otvorene) Mix_Volume(-1, s_zvuky.hlasitost);
}
