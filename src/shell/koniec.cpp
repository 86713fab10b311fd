/*
 * Asks about a signal first, then peeks at SDL's queue, leaving the quit event there.
 */
#include "koniec.h"
#include "obrazovky.h"

#include <SDL/SDL.h>

int koniecPoziadany(int pumpuj) {
    if (koniecSignalom()) return 1;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    if (pumpuj) SDL_PumpEvents();
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}
