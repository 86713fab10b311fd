// The game's locks.
#include "zamky.h"

SDL_mutex* mutex_akcia = nullptr;
SDL_mutex* mutex_kresli = nullptr;
SDL_mutex* mutex_prekresli = nullptr;

void vytvorZamky() {
    mutex_akcia = SDL_CreateMutex();
    mutex_prekresli = SDL_CreateMutex();
    mutex_kresli = SDL_CreateMutex();
}

void zrusZamky() {
    SDL_DestroyMutex(mutex_akcia);
    SDL_DestroyMutex(mutex_kresli);
    SDL_DestroyMutex(mutex_prekresli);
    mutex_akcia = mutex_kresli = mutex_prekresli = nullptr;
}

// The game locks in their order, as a received batch of network lines takes them.
void zamkniHru() {
    if (mutex_akcia) SDL_mutexP(mutex_akcia);
    if (mutex_kresli) SDL_mutexP(mutex_kresli);
}

void odomkniHru() {
    if (mutex_kresli) SDL_mutexV(mutex_kresli);
    if (mutex_akcia) SDL_mutexV(mutex_akcia);
}
