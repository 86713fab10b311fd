/*
 * Owns one loaded picture and lends it out through getTapeta.
 */
#include "tapeta.h"
#include "interface.h"

static SDL_Surface* g_tapeta = nullptr;

void initTapeta() {
    g_tapeta = loadImage("./image/vyber_level.png", 0);
}

void quitTapeta() {
    if (g_tapeta) SDL_FreeSurface(g_tapeta);
    // A repeated quit then frees nothing.
    g_tapeta = nullptr;
}

SDL_Surface* getTapeta() {
    return g_tapeta;
}
