// Animated obstacles: an idle loop, a hit run started by a shot, then a frozen last frame or removal.
#pragma once
#include "pole.h"
#include "snimky.h"

#include <SDL/SDL.h>

struct Bulanec;

struct Animacia : Snimky {
    int priechodnaPred;
    int priechodnaPo;
    int zanikne;
    int mimo; // 1: its run ended and it goes, waiting for the field's sweep
    Animacia* next;
};

// --- init / quit
void initAnimacia(Pole* pole);
void quitAnimacia(Pole* pole);

// --- akcia / kresli
void akciaAnimacia(Pole* pole);
void kresliAnimacia(Pole* pole);

// --- pridaj: takes over the picture; on null the caller still owns it. koncovaSnimka 0 is read as 1.
Animacia* pridajAnimacia(Pole* pole, int x, int y, int w, int h, SDL_Surface* obrazok, int casSnimky,
                         int slucka, int koncovaSnimka, int vrstva, int priechodnaPred, int priechodnaPo,
                         int zanikne);

// --- kolizia
int koliziaBulanecAnimacia(Pole* pole, Bulanec* player, int dx, int dy);
int koliziaStrelaAnimacia(Pole* pole);
// Starts the hit run of an animation still in its idle loop (a shot reached it, here or on the server).
void zacniZasahAnimacie(Animacia* a);
Animacia* najdiAnimaciu(Pole* pole, int x, int y); // the one whose top left is (x, y), or null
// The field's sweep (zametPole) of the animations: unlinks and frees the marked ones.
void zametAnimacie(Pole* pole);
