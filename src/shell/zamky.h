// The game's locks: the tick's (akcia), the frame's (kresli) and the screen push's (prekresli).
#pragma once
#include <SDL/SDL.h>

struct Zamky {
    SDL_mutex* akcia = nullptr;
    SDL_mutex* kresli = nullptr;
    SDL_mutex* prekresli = nullptr;
};
extern Zamky zamky;
void vytvorZamky(); // at start-up
void zrusZamky();   // at shutdown
void zamkniHru();   // zamky.akcia, then zamky.kresli
void odomkniHru();  // in the reverse order

// Takes an SDL mutex for a scope; a mutex that does not exist (a test without the shell) is skipped.
struct Zamok {
    SDL_mutex* m;
    explicit Zamok(SDL_mutex* mutex) : m(mutex) {
        if (m) SDL_mutexP(m);
    }
    ~Zamok() {
        if (m) SDL_mutexV(m);
    }
    Zamok(const Zamok&) = delete;
    Zamok& operator=(const Zamok&) = delete;
};
