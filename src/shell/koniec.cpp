#include "koniec.h"

#include <SDL/SDL.h>

int koniecPoziadany(int pumpuj) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    if (pumpuj) SDL_PumpEvents();
    SDL_Event e;
    // SIGTERM reaches the queue through SDL's own signal handler, so looking is enough for it.
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}
