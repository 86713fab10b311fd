// The program's own mouse pointer with a full-screen cross-hair through it (menu screens only).
#include "kurzor.h"

#include "interface.h"

struct KurzorStav {
    SDL_Surface* g_kurzor = nullptr;
    SDL_Surface* g_xline = nullptr;
    SDL_Surface* g_yline = nullptr;
};
static KurzorStav s_kurzor;

static void uvolni(SDL_Surface** s) {
    if (*s) SDL_FreeSurface(*s);
    *s = nullptr;
}

void initKurzor() {
    quitKurzor();
    s_kurzor.g_kurzor = loadImage("./image/kurzor.png", 1);
    s_kurzor.g_xline = loadImage("./image/x.png", 1);
    s_kurzor.g_yline = loadImage("./image/y.png", 1);
}

void quitKurzor() {
    uvolni(&s_kurzor.g_kurzor);
    uvolni(&s_kurzor.g_xline);
    uvolni(&s_kurzor.g_yline);
}

void akciaKurzor() {}

static void nakresli(SDL_Surface* s, int x, int y) {
    if (!s || !screen) return;
    SDL_Rect ciel = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_BlitSurface(s, nullptr, screen, &ciel);
}

void kresliKurzor() {
    int mx = 0, my = 0;
    stavMysi(&mx, &my);
    // The update rectangles never reach the last column and row, so what the pointer drew there would
    // stay on the display after it moved: it stops short of them.
    SDL_Rect orez = {0, 0, 0, 0};
    if (screen) {
        SDL_GetClipRect(screen, &orez);
        SDL_Rect bezOkraja = {0, 0, (Uint16)(screen->w - 1), (Uint16)(screen->h - 1)};
        SDL_SetClipRect(screen, &bezOkraja);
    }
    nakresli(s_kurzor.g_kurzor, mx - 60, my - 60);
    nakresli(s_kurzor.g_xline, 0, my - 1);
    nakresli(s_kurzor.g_yline, mx - 1, 0);
    if (screen) SDL_SetClipRect(screen, &orez);
    pridajPrekresli(&zoznamPrekresli, mx - 70, my - 70, 720, 560);
}
