// Weapon and bonus icons (and their greyed "cb." variants), handed out by item code.
#pragma once
#include <SDL/SDL.h>

// --- init / quit
void initIkonky();
void quitIkonky();

// --- get: shared pictures, never freed by the caller; null outside the ranges
SDL_Surface* getIkonkaZbran(int code);   // 0..6
SDL_Surface* getIkonkaCbZbran(int code); // 1..6
SDL_Surface* getIkonkaBonus(int code);   // 8..13
SDL_Surface* getIkonkaCbBonus(int code); // 8..13
