// Background music: the menu track loaded at start-up and the running level's own track.
#include "hudba.h"

#include <cstdio>

static Mix_Music* hudbaHlavneMenu = nullptr;
static Mix_Music* hudbaVlastna = nullptr;
static int zapnuta = 0;
// Opening the mixer sets the music to full volume: the step is applied again before each play.
static int hlasitost = MIX_MAX_VOLUME;
static int praveHra = 0;

void initHudba() {
    hudbaHlavneMenu = nacitajHudbu("./music/bg-menu.ogg");
    zapnuta = 1;
    praveHra = 0;
    hudbaVlastna = nullptr;
}

static int mixerOtvoreny() {
    int freq = 0, kanaly = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&freq, &format, &kanaly) != 0;
}

Mix_Music* nacitajHudbu(const char* path) {
    // Without an open mixer there is nothing to decode for; the game runs silent, as initAudio said.
    if (!mixerOtvoreny()) return nullptr;
    Mix_Music* m = nullptr;
    if (path) {
        // The kind of stream is told by its content, the name's extension is not trusted.
        SDL_RWops* rw = SDL_RWFromFile(path, "rb");
        if (rw) m = Mix_LoadMUSType_RW(rw, MUS_NONE, 1);
    }
    if (!m) fprintf(stderr, "Nepodarilo sa nacitat hudbu %s\n", path ? path : "(null)");
    return m;
}

void nacitajVlastnuHudbu(const char* path) {
    uvolniVlastnuHudbu();
    hudbaVlastna = nacitajHudbu(path);
}

void uvolniVlastnuHudbu() {
    if (!hudbaVlastna) return;
    if (praveHra == HUDBA_VLASTNA) skonciHudbu();
    Mix_FreeMusic(hudbaVlastna);
    hudbaVlastna = nullptr;
}

void prehrajHudbu(int id) {
    if (id == praveHra) return;
    skonciHudbu();
    if (!zapnuta || !mixerOtvoreny()) return;
    Mix_Music* m = id == HUDBA_MENU ? hudbaHlavneMenu : id == HUDBA_VLASTNA ? hudbaVlastna : nullptr;
    if (!m) {
        fprintf(stderr, "Nemozem prehrat hudobny zaznam !\n");
        return;
    }
    praveHra = id;
    Mix_VolumeMusic(hlasitost);
    Mix_PlayMusic(m, 1000);
}

void skonciHudbu() {
    if (mixerOtvoreny()) Mix_HaltMusic();
    praveHra = 0;
}

void setHudbaStatus(int on) {
    zapnuta = on;
    if (!on) skonciHudbu();
}

int getPraveHra() {
    return praveHra;
}

void quitHudba() {
    skonciHudbu();
    uvolniVlastnuHudbu();
    if (hudbaHlavneMenu) Mix_FreeMusic(hudbaHlavneMenu);
    hudbaHlavneMenu = nullptr;
}

void setHudbaHlasitost(int krok, int krokov) {
    if (krokov < 1) return;
    if (krok < 0) krok = 0;
    if (krok > krokov) krok = krokov;
    hlasitost = MIX_MAX_VOLUME * krok / krokov;
    Mix_VolumeMusic(hlasitost);
}
