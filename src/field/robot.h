// Gun robots: they look down their line of fire when a player is probed and shoot with a chance.
#pragma once
#include "pole.h"
#include "snimky.h"

#include <SDL/SDL.h>

struct Bulanec;

struct Robot : Snimky {
    int casStrelby;
    int smer;
    int zbran;
    int sanca;
    Robot* next;
};

// --- init / quit
void initRobot(Pole* pole);
void quitRobot(Pole* pole);

// --- akcia / kresli
void akciaRobot(Pole* pole);
void kresliRobot(Pole* pole);

// --- pridaj: takes over the picture; on null the caller still owns it. sanca below 1 is read as 1.
Robot* pridajRobot(Pole* pole, int x, int y, int w, int h, SDL_Surface* obrazok, int casSnimky, int slucka,
                   int koncovaSnimka, int vrstva, int smer, int zbran, int sanca);

// --- kolizia
int koliziaBulanecRobot(Pole* pole, Bulanec* player, int dx, int dy);
int koliziaStrelaRobot(Pole* pole);
// 1 when a figure's box with its top left at (bx, by) stands in some robot's line of fire (no shot).
int jeVLiniiRobota(const Pole* pole, int bx, int by);
