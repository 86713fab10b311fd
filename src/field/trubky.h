// Pipes: carry shots from mouth to mouth, stop shots from the back, bounce bomb-balls.
#pragma once
#include "pole.h"
#include <SDL/SDL.h>

struct Bulanec;

struct Trubka {
    int x, y, w, h; // x of -1: never blocks players
    int smer;       // direction the mouth faces
    int id;
    int ciel;             // id of the mouth where entering shots come out
    SDL_Surface* obrazok; // owned
    Trubka* next;
};

// --- init / quit
void initTrubka(Pole* pole);
void quitTrubka(Pole* pole);

// --- kresli
void kresliTrubka(Pole* pole);

// --- pridaj
Trubka* pridajTrubka(Pole* pole, int x, int y, int w, int h, int smer, int id, int ciel, const char* path);

// --- kolizia: a mouth whose ciel names no pipe acts as the back of a pipe
int koliziaBulanecTrubka(Pole* pole, Bulanec* player, int dx, int dy);
int koliziaStrelaTrubka(Pole* pole);

// --- get
Trubka* vyberTrubku(Pole* pole, int id);
