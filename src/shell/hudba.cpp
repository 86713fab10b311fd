// Background music: the menu track loaded at start-up and the running level's own track.
#include "hudba.h"

#include <cstdio>

struct HudbaStav {
    Mix_Music* hudbaHlavneMenu = nullptr;
    Mix_Music* hudbaVlastna = nullptr;
    int zapnuta = 0;
    // Opening the mixer sets the music to full volume: the step is applied again before each play.
    int hlasitost = MIX_MAX_VOLUME;
    int praveHra = 0;
};
static HudbaStav s_hudba;

void initHudba() {
    s_hudba.hudbaHlavneMenu = nacitajHudbu("./music/bg-menu.ogg");
    s_hudba.zapnuta = 1;
    s_hudba.praveHra = 0;
    s_hudba.hudbaVlastna = nullptr;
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
    s_hudba.hudbaVlastna = nacitajHudbu(path);
}

void uvolniVlastnuHudbu() {
    if (!s_hudba.hudbaVlastna) return;
    if (s_hudba.praveHra == HUDBA_VLASTNA) skonciHudbu();
    Mix_FreeMusic(s_hudba.hudbaVlastna);
    s_hudba.hudbaVlastna = nullptr;
}

void prehrajHudbu(int id) {
    if (id == s_hudba.praveHra) return;
    skonciHudbu();
    if (!s_hudba.zapnuta || !mixerOtvoreny()) return;
    Mix_Music* m = id == HUDBA_MENU      ? s_hudba.hudbaHlavneMenu
                   : id == HUDBA_VLASTNA ? s_hudba.hudbaVlastna
                                         : nullptr;
    if (!m) {
        fprintf(stderr, "Nemozem prehrat hudobny zaznam !\n");
        return;
    }
    s_hudba.praveHra = id;
    Mix_VolumeMusic(s_hudba.hlasitost);
    Mix_PlayMusic(m, 1000);
}

void skonciHudbu() {
    if (mixerOtvoreny()) Mix_HaltMusic();
    s_hudba.praveHra = 0;
}

void setHudbaStatus(int on) {
    s_hudba.zapnuta = on;
    if (!on) skonciHudbu();
}

int getPraveHra() {
    return s_hudba.praveHra;
}

void quitHudba() {
    skonciHudbu();
    uvolniVlastnuHudbu();
    if (s_hudba.hudbaHlavneMenu) Mix_FreeMusic(s_hudba.hudbaHlavneMenu);
    s_hudba.hudbaHlavneMenu = nullptr;
}

void setHudbaHlasitost(int krok, int krokov) {
    if (krokov < 1) return;
    if (krok < 0) krok = 0;
    if (krok > krokov) krok = krokov;
    s_hudba.hlasitost = MIX_MAX_VOLUME * krok / krokov;
    Mix_VolumeMusic(s_hudba.hlasitost);
}
