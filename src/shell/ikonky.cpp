// Weapon and bonus icons and their greyed "cb." variants, loaded once and shared by item code.
#include "ikonky.h"

#include "interface.h"

static SDL_Surface* g_vec_pistol = nullptr;
static SDL_Surface* g_vec_pistolDual = nullptr;
static SDL_Surface* g_vec_brokovnica = nullptr;
static SDL_Surface* g_vec_samopal = nullptr;
static SDL_Surface* g_vec_lasser = nullptr;
static SDL_Surface* g_vec_bombball = nullptr;
static SDL_Surface* g_vec_bomba = nullptr;
static SDL_Surface* g_vec_mina = nullptr;
static SDL_Surface* g_vec_bonus_rychlost = nullptr;
static SDL_Surface* g_vec_bonus_naboje = nullptr;
static SDL_Surface* g_vec_bonus_4x = nullptr;
static SDL_Surface* g_vec_bonus_teleport = nullptr;
static SDL_Surface* g_vec_bonus_duch = nullptr;
static SDL_Surface* g_vec_bonus_nevyditelny = nullptr;

static SDL_Surface* g_vec_cb_pistolDual = nullptr;
static SDL_Surface* g_vec_cb_brokovnica = nullptr;
static SDL_Surface* g_vec_cb_samopal = nullptr;
static SDL_Surface* g_vec_cb_lasser = nullptr;
static SDL_Surface* g_vec_cb_bombball = nullptr;
static SDL_Surface* g_vec_cb_bomba = nullptr;
static SDL_Surface* g_vec_cb_bonus_rychlost = nullptr;
static SDL_Surface* g_vec_cb_bonus_naboje = nullptr;
static SDL_Surface* g_vec_cb_bonus_4x = nullptr;
static SDL_Surface* g_vec_cb_bonus_teleport = nullptr;
static SDL_Surface* g_vec_cb_bonus_duch = nullptr;
static SDL_Surface* g_vec_cb_bonus_nevyditelny = nullptr;

struct Ikonka {
    SDL_Surface** obrazok;
    const char* subor;
};

static const Ikonka ikonky[] = {
    {&g_vec_pistol, "./image/ikonka.pistole.png"},
    {&g_vec_pistolDual, "./image/ikonka.pistole-dual.png"},
    {&g_vec_brokovnica, "./image/ikonka.brokovnica.png"},
    {&g_vec_samopal, "./image/ikonka.samopal.png"},
    {&g_vec_lasser, "./image/ikonka.lasergun.png"},
    {&g_vec_bombball, "./image/ikonka.bomb-ball.png"},
    {&g_vec_bomba, "./image/ikonka.bomba.png"},
    {&g_vec_mina, "./image/mina.png"},
    {&g_vec_bonus_rychlost, "./image/bonus_rychlost.png"},
    {&g_vec_bonus_naboje, "./image/bonus_naboje.png"},
    {&g_vec_bonus_4x, "./image/bonus_4x.png"},
    {&g_vec_bonus_teleport, "./image/bonus_teleport.png"},
    {&g_vec_bonus_duch, "./image/bonus_duch.png"},
    {&g_vec_bonus_nevyditelny, "./image/bonus_nevyditelny.png"},
    {&g_vec_cb_pistolDual, "./image/cb.ikonka.pistole-dual.png"},
    {&g_vec_cb_brokovnica, "./image/cb.ikonka.brokovnica.png"},
    {&g_vec_cb_samopal, "./image/cb.ikonka.samopal.png"},
    {&g_vec_cb_lasser, "./image/cb.ikonka.lasergun.png"},
    {&g_vec_cb_bombball, "./image/cb.ikonka.bomb-ball.png"},
    {&g_vec_cb_bomba, "./image/cb.ikonka.bomba.png"},
    {&g_vec_cb_bonus_rychlost, "./image/cb.bonus_rychlost.png"},
    {&g_vec_cb_bonus_naboje, "./image/cb.bonus_naboje.png"},
    {&g_vec_cb_bonus_4x, "./image/cb.bonus_4x.png"},
    {&g_vec_cb_bonus_teleport, "./image/cb.bonus_teleport.png"},
    {&g_vec_cb_bonus_duch, "./image/cb.bonus_duch.png"},
    {&g_vec_cb_bonus_nevyditelny, "./image/cb.bonus_nevyditelny.png"},
};

void initIkonky() {
    for (const Ikonka& i : ikonky) {
        if (*i.obrazok) SDL_FreeSurface(*i.obrazok);
        *i.obrazok = loadImage(i.subor, 1);
    }
}

void quitIkonky() {
    for (const Ikonka& i : ikonky) {
        if (*i.obrazok) SDL_FreeSurface(*i.obrazok);
        *i.obrazok = nullptr;
    }
}

SDL_Surface* getIkonkaZbran(int code) {
    switch (code) {
    case 0:
        return g_vec_pistol;
    case 1:
        return g_vec_pistolDual;
    case 2:
        return g_vec_brokovnica;
    case 3:
        return g_vec_samopal;
    case 4:
        return g_vec_lasser;
    case 5:
        return g_vec_bombball;
    case 6:
        return g_vec_bomba;
    default:
        return nullptr;
    }
}

SDL_Surface* getIkonkaCbZbran(int code) {
    switch (code) {
    case 1:
        return g_vec_cb_pistolDual;
    case 2:
        return g_vec_cb_brokovnica;
    case 3:
        return g_vec_cb_samopal;
    case 4:
        return g_vec_cb_lasser;
    case 5:
        return g_vec_cb_bombball;
    case 6:
        return g_vec_cb_bomba;
    default:
        return nullptr;
    }
}

SDL_Surface* getIkonkaBonus(int code) {
    switch (code) {
    case 8:
        return g_vec_bonus_rychlost;
    case 9:
        return g_vec_bonus_naboje;
    case 10:
        return g_vec_bonus_4x;
    case 11:
        return g_vec_bonus_teleport;
    case 12:
        return g_vec_bonus_duch;
    case 13:
        return g_vec_bonus_nevyditelny;
    default:
        return nullptr;
    }
}

SDL_Surface* getIkonkaCbBonus(int code) {
    switch (code) {
    case 8:
        return g_vec_cb_bonus_rychlost;
    case 9:
        return g_vec_cb_bonus_naboje;
    case 10:
        return g_vec_cb_bonus_4x;
    case 11:
        return g_vec_cb_bonus_teleport;
    case 12:
        return g_vec_cb_bonus_duch;
    case 13:
        return g_vec_cb_bonus_nevyditelny;
    default:
        return nullptr;
    }
}
