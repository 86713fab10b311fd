// Pipes: carry shots from mouth to mouth, stop shots from the back, bounce bomb-balls.
#pragma once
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

extern Trubka* zoznamTrubka;

// --- init / quit
void initTrubka();
void quitTrubka(Trubka** list);

// --- kresli
void kresliTrubka(Trubka** list);

// --- pridaj
Trubka* pridajTrubka(Trubka** list, int x, int y, int w, int h, int smer, int id, int ciel, const char* path);

// --- kolizia: a mouth whose ciel names no pipe acts as the back of a pipe
int koliziaBulanecTrubka(Bulanec* player, int dx, int dy);
int koliziaStrelaTrubka();

// --- get
Trubka* vyberTrubku(int id);
