// Teleports: carry players and projectiles to another teleport of the level.
#pragma once
#include "pole.h"
#include <SDL/SDL.h>

struct Bulanec;

struct Teleport {
    int x, y, w, h;
    SDL_Surface* obrazok; // owned
    Teleport* next;
};

// --- init / quit
void initTeleport(Pole* pole);
void quitTeleport(Pole* pole);

// --- kresli
void kresliTeleport(Pole* pole);

// --- pridaj
Teleport* pridajTeleport(Pole* pole, int x, int y, int w, int h, const char* path);

// --- kolizia: a lone teleport blocks players like a wall and lets projectiles pass unchanged
int koliziaBulanecTeleport(Pole* pole, Bulanec* player, int dx, int dy);
int koliziaStrelaTeleport(Pole* pole);

// --- get
Teleport* vyberTeleport(Pole* pole); // one at random, null for an empty list
