// Sound effects: sixteen samples, each decoded when it is first played (decoding them all made a
// fifth of the start-up), each played once on any free mixing channel.
#include "zvuky.h"

#include "nahoda.h"

#include "hudba.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <mutex>

// Samples by sound id; the reload sound has a second variant in the slot after the last id.
static const int ZVUK_NABYJA_SA_2 = ZVUK_MINA_AKTIVOVANA + 1;
static struct {
    Mix_Chunk* zvuky[ZVUK_NABYJA_SA_2 + 1] = {};
    double vrchol[ZVUK_NABYJA_SA_2 + 1] = {}; // each sample's peak, measured once it is decoded
    int skusany[ZVUK_NABYJA_SA_2 + 1] = {};   // its file was read (a failed one is not read again)
    std::mutex zamok;                         // a sound may be first played by a network thread
    int zapnuta = 0;
    int hlasitost = MIX_MAX_VOLUME;
    int otvorene = 0; // the mixer device is open
} s_zvuky;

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

double vrcholZvuku(const Mix_Chunk* c) {
    if (!c || !c->abuf) return 0;
    const Sint16* v = (const Sint16*)c->abuf;
    int m = 0;
    for (Uint32 i = 0; i < c->alen / 2; i++)
        m = std::max(m, std::abs((int)v[i]));
    return m / 32768.0;
}

int hlasitostEfektov(double sucetVrcholov, int hudba, int hlasitost) {
    double priestor = 1.0 - HUDBA_VRCHOL * hudba / MIX_MAX_VOLUME;
    if (sucetVrcholov <= 0 || sucetVrcholov * hlasitost / MIX_MAX_VOLUME <= priestor) return hlasitost;
    return std::max(0, (int)(MIX_MAX_VOLUME * priestor / sucetVrcholov));
}

// The peaks of the samples now playing, with c's added.
static double sucetVrcholov(const Mix_Chunk* c) {
    std::lock_guard<std::mutex> z(s_zvuky.zamok);
    double sucet = 0;
    for (int k = -1; k < Mix_AllocateChannels(-1); k++) {
        const Mix_Chunk* hra = k < 0 ? c : Mix_Playing(k) ? Mix_GetChunk(k) : nullptr;
        for (int id = 0; hra && id <= ZVUK_NABYJA_SA_2; id++)
            if (s_zvuky.zvuky[id] == hra) {
                sucet += s_zvuky.vrchol[id];
                break;
            }
    }
    return sucet;
}

// A free channel, or else the one that has played longest: a new shot matters more than the tail of
// an old one, and a full mixer is no fault worth a message. Every channel plays at a volume that keeps
// all of them and the music below full scale.
static void hrajZvuk(Mix_Chunk* c) {
    int hudba = Mix_PlayingMusic() ? Mix_VolumeMusic(-1) : 0;
    Mix_Volume(-1, hlasitostEfektov(sucetVrcholov(c), hudba, s_zvuky.hlasitost));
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
    std::lock_guard<std::mutex> z(s_zvuky.zamok);
    if (!s_zvuky.otvorene || s_zvuky.skusany[id]) return s_zvuky.zvuky[id];
    s_zvuky.skusany[id] = 1;
    for (const auto& s : SUBORY)
        if (s.id == id) s_zvuky.zvuky[id] = nahrajZvuk(s.subor);
    s_zvuky.vrchol[id] = vrcholZvuku(s_zvuky.zvuky[id]);
    return s_zvuky.zvuky[id];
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
        std::lock_guard<std::mutex> z(s_zvuky.zamok);
        for (Mix_Chunk*& c : s_zvuky.zvuky) {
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
