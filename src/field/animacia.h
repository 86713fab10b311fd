// Animated obstacles: an idle loop, a hit run started by a shot, then a frozen last frame or removal.
#pragma once
#include "snimky.h"

#include <SDL/SDL.h>

struct Bulanec;

struct Animacia : Snimky {
    int priechodnaPred;
    int priechodnaPo;
    int zanikne;
    Animacia* next;
};

extern Animacia* zoznamAnimacia;

// --- init / quit
void initAnimacia();
void quitAnimacia(Animacia** list);

// --- akcia / kresli
void akciaAnimacia(Animacia** list);
void kresliAnimacia(Animacia** list);

// --- pridaj: takes over the picture; on null the caller still owns it. koncovaSnimka 0 is read as 1.
Animacia* pridajAnimacia(Animacia** list, int x, int y, int w, int h, SDL_Surface* obrazok, int casSnimky,
                         int slucka, int koncovaSnimka, int vrstva, int priechodnaPred, int priechodnaPo,
                         int zanikne);

// --- kolizia
int koliziaBulanecAnimacia(Bulanec* player, int dx, int dy);
int koliziaStrelaAnimacia();
