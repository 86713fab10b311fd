// The game's locks.
#include "zamky.h"

Zamky zamky;

void vytvorZamky() {
    zamky.akcia = SDL_CreateMutex();
    zamky.prekresli = SDL_CreateMutex();
    zamky.kresli = SDL_CreateMutex();
}

void zrusZamky() {
    SDL_DestroyMutex(zamky.akcia);
    SDL_DestroyMutex(zamky.kresli);
    SDL_DestroyMutex(zamky.prekresli);
    zamky.akcia = zamky.kresli = zamky.prekresli = nullptr;
}

// The game locks in their order, as a received batch of network lines takes them.
void zamkniHru() {
    if (zamky.akcia) SDL_mutexP(zamky.akcia);
    if (zamky.kresli) SDL_mutexP(zamky.kresli);
}

void odomkniHru() {
    if (zamky.kresli) SDL_mutexV(zamky.kresli);
    if (zamky.akcia) SDL_mutexV(zamky.akcia);
}
