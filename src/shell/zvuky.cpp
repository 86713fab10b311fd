// Sound effects: sixteen samples loaded at start-up, each played once on any free mixing channel.
#include "zvuky.h"

#include "hudba.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>

static Mix_Chunk* z_smrt = nullptr;
static Mix_Chunk* z_zbran = nullptr;
static Mix_Chunk* z_zvuk1 = nullptr;
static Mix_Chunk* z_zvuk2 = nullptr;
static Mix_Chunk* z_zvuk3 = nullptr;
static Mix_Chunk* z_mina = nullptr;
static Mix_Chunk* z_bonus = nullptr;
static Mix_Chunk* z_teleport = nullptr;
static Mix_Chunk* z_nabyjaSa = nullptr;
static Mix_Chunk* z_nabyjaSa2 = nullptr;
static Mix_Chunk* z_opening = nullptr;
static Mix_Chunk* z_lasser = nullptr;
static Mix_Chunk* z_odraz_zbran = nullptr;
static Mix_Chunk* z_odraz_r = nullptr;
static Mix_Chunk* z_odraz_l = nullptr;
static Mix_Chunk* z_mina_aktivovana = nullptr;

static int zapnuta = 0;
static int hlasitost = MIX_MAX_VOLUME;
static int otvorene = 0; // the mixer device is open

static Mix_Chunk** const vsetky[] = {&z_smrt,        &z_zbran,     &z_zvuk1,   &z_zvuk2,
                                     &z_zvuk3,       &z_mina,      &z_bonus,   &z_teleport,
                                     &z_nabyjaSa,    &z_nabyjaSa2, &z_opening, &z_lasser,
                                     &z_odraz_zbran, &z_odraz_r,   &z_odraz_l, &z_mina_aktivovana};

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

void initAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "Nelze inicializovat audio : %s\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0) {
        fprintf(stderr, "Nelze inicializovat audio : %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    otvorene = 1;
    Mix_AllocateChannels(16);
    Mix_Volume(-1, hlasitost);

    z_zvuk1 = nahrajZvuk("./sound/zvuk1.ogg");
    z_zvuk2 = nahrajZvuk("./sound/zvuk2.ogg");
    z_zvuk3 = nahrajZvuk("./sound/zvuk3.ogg");
    z_mina = nahrajZvuk("./sound/mina.ogg");
    z_smrt = nahrajZvuk("./sound/smrt.ogg");
    z_zbran = nahrajZvuk("./sound/zbran.ogg");
    z_bonus = nahrajZvuk("./sound/bonus.ogg");
    z_teleport = nahrajZvuk("./sound/teleport.ogg");
    z_nabyjaSa = nahrajZvuk("./sound/gun.ogg");
    z_nabyjaSa2 = nahrajZvuk("./sound/gun2.ogg");
    z_opening = nahrajZvuk("./sound/opening.ogg");
    z_lasser = nahrajZvuk("./sound/laser.ogg");
    z_odraz_zbran = nahrajZvuk("./sound/odraz-gun.ogg");
    z_odraz_r = nahrajZvuk("./sound/odraz-r.ogg");
    z_odraz_l = nahrajZvuk("./sound/odraz-l.ogg");
    z_mina_aktivovana = nahrajZvuk("./sound/mina-act.ogg");
    zapnuta = 1;
}

Mix_Chunk* nahrajZvuk(const char* path) {
    SDL_RWops* rw = path ? SDL_RWFromFile(path, "rb") : nullptr;
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) fprintf(stderr, "Nelze nahrat zvuk %s : %s\n", path ? path : "(null)", Mix_GetError());
    return c;
}

void setZvukyStatus(int on) {
    zapnuta = on;
}

void prehrajZvuk(int id) {
    if (!zapnuta) return;
    Mix_Chunk* c = nullptr;
    switch (id) {
    case ZVUK_SMRT:
        c = z_smrt;
        break;
    case ZVUK_ZBRAN:
        c = z_zbran;
        break;
    case ZVUK_ZVUK1:
        c = z_zvuk1;
        break;
    case ZVUK_ZVUK2:
        c = z_zvuk2;
        break;
    case ZVUK_ZVUK3:
        c = z_zvuk3;
        break;
    case ZVUK_MINA:
        c = z_mina;
        break;
    case ZVUK_BONUS:
        c = z_bonus;
        break;
    case ZVUK_TELEPORT:
        c = z_teleport;
        break;
    case ZVUK_NABYJA_SA:
        c = (rand() % 2) ? z_nabyjaSa2 : z_nabyjaSa;
        break;
    case ZVUK_OPENING:
        c = z_opening;
        break;
    case ZVUK_LASSER:
        c = z_lasser;
        break;
    case ZVUK_ODRAZ_ZBRAN:
        c = z_odraz_zbran;
        break;
    case ZVUK_ODRAZ_R:
        c = z_odraz_r;
        break;
    case ZVUK_ODRAZ_L:
        c = z_odraz_l;
        break;
    case ZVUK_MINA_AKTIVOVANA:
        c = z_mina_aktivovana;
        break;
    default:
        break;
    }
    if (!c) {
        fprintf(stderr, "Chyba: pokus o prehrani nenacteneho zvuku\n");
        return;
    }
    hrajZvuk(c);
}

void quitAudio() {
    if (otvorene) Mix_HaltChannel(-1);
    for (Mix_Chunk** c : vsetky) {
        if (*c) Mix_FreeChunk(*c);
        *c = nullptr;
    }
    zapnuta = 0;
    if (!otvorene) return;
    // The music streams must go while the mixer that decodes them is still open.
    uvolniVlastnuHudbu();
    quitHudba();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    otvorene = 0;
}

void setZvukyHlasitost(int krok, int krokov) {
    if (krokov < 1) return;
    if (krok < 0) krok = 0;
    if (krok > krokov) krok = krokov;
    hlasitost = MIX_MAX_VOLUME * krok / krokov;
    if (otvorene) Mix_Volume(-1, hlasitost);
}
