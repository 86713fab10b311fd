// The window every match benchmark opens: from the game folder (POMANCI_GAME_DIR), on the dummy video
// driver unless POMANCI_BENCH_X11=1 asks for a real X11 window, 640x480 at 32 bits, silent, with the
// shell's three locks.
#pragma once
#include "interface.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

inline void otvorOknoBenchu(bool mozeX11) {
    const char* hra = getenv("POMANCI_GAME_DIR");
    if (hra && chdir(hra) != 0) perror("chdir");
    const char* x11 = getenv("POMANCI_BENCH_X11");
    if (!mozeX11 || !x11 || strcmp(x11, "1") != 0) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) abort();
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    if (!screen) abort();
    zamky.akcia = SDL_CreateMutex();
    zamky.kresli = SDL_CreateMutex();
    zamky.prekresli = SDL_CreateMutex();
}
