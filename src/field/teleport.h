// Teleports: carry players and projectiles to another teleport of the level.
#pragma once
#include <SDL/SDL.h>

struct Bulanec;

struct Teleport {
    int x, y, w, h;
    SDL_Surface* obrazok; // owned
    Teleport* next;
};

extern Teleport* zoznamTeleport;

// --- init / quit
void initTeleport();
void quitTeleport(Teleport** list);

// --- kresli
void kresliTeleport(Teleport** list);

// --- pridaj
Teleport* pridajTeleport(Teleport** list, int x, int y, int w, int h, const char* path);

// --- kolizia: a lone teleport blocks players like a wall and lets projectiles pass unchanged
int koliziaBulanecTeleport(Bulanec* player, int dx, int dy);
int koliziaStrelaTeleport();

// --- get
Teleport* vyberTeleport(); // one at random, null for an empty list
