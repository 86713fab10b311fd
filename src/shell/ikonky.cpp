// Weapon and bonus icons and their greyed "cb." variants, loaded once and shared by item code.
#include "ikonky.h"

#include "interface.h"

static const int POCET_KODOV_IKONIEK = 14; // codes 0..13

// The files by item code: the icon and its greyed variant (none for the pistol and the mine).
static const char* const SUBORY[POCET_KODOV_IKONIEK][2] = {
    {"./image/ikonka.pistole.png", nullptr},
    {"./image/ikonka.pistole-dual.png", "./image/cb.ikonka.pistole-dual.png"},
    {"./image/ikonka.brokovnica.png", "./image/cb.ikonka.brokovnica.png"},
    {"./image/ikonka.samopal.png", "./image/cb.ikonka.samopal.png"},
    {"./image/ikonka.lasergun.png", "./image/cb.ikonka.lasergun.png"},
    {"./image/ikonka.bomb-ball.png", "./image/cb.ikonka.bomb-ball.png"},
    {"./image/ikonka.bomba.png", "./image/cb.ikonka.bomba.png"},
    {"./image/mina.png", nullptr},
    {"./image/bonus_rychlost.png", "./image/cb.bonus_rychlost.png"},
    {"./image/bonus_naboje.png", "./image/cb.bonus_naboje.png"},
    {"./image/bonus_4x.png", "./image/cb.bonus_4x.png"},
    {"./image/bonus_teleport.png", "./image/cb.bonus_teleport.png"},
    {"./image/bonus_duch.png", "./image/cb.bonus_duch.png"},
    {"./image/bonus_nevyditelny.png", "./image/cb.bonus_nevyditelny.png"},
};

// [code][0] the icon, [code][1] the greyed one.
static SDL_Surface* g_ikonky[POCET_KODOV_IKONIEK][2] = {};

static void uvolni() {
    for (auto& par : g_ikonky)
        for (SDL_Surface*& o : par) {
            if (o) SDL_FreeSurface(o);
            o = nullptr;
        }
}

void initIkonky() {
    uvolni();
    for (int kod = 0; kod < POCET_KODOV_IKONIEK; kod++)
        for (int cb = 0; cb < 2; cb++)
            if (SUBORY[kod][cb]) g_ikonky[kod][cb] = loadImage(SUBORY[kod][cb], 1);
}

void quitIkonky() {
    uvolni();
}

// The picture of `code` when it lies in [od, po]; null otherwise.
static SDL_Surface* ikonka(int code, int od, int po, int cb) {
    return code >= od && code <= po ? g_ikonky[code][cb] : nullptr;
}

SDL_Surface* getIkonkaZbran(int code) {
    return ikonka(code, 0, 6, 0);
}

SDL_Surface* getIkonkaCbZbran(int code) {
    return ikonka(code, 1, 6, 1);
}

SDL_Surface* getIkonkaBonus(int code) {
    return ikonka(code, 8, 13, 0);
}

SDL_Surface* getIkonkaCbBonus(int code) {
    return ikonka(code, 8, 13, 1);
}
