// Walls: a collision rectangle and a separate picture rectangle; x of -1 is decoration only.
#pragma once
#include "pole.h"
#include <SDL/SDL.h>
#include <stdint.h>

struct Bulanec;

struct Prekazka {
    int32_t x, y;
    int32_t grafikaX, grafikaY, grafikaW, grafikaH;
    int32_t w, h;
    int32_t vrstva;
    SDL_Surface* obrazok; // owned
    Prekazka* next;
};

// --- init / quit
void initPrekazka(Pole* pole);
void quitPrekazka(Pole* pole);

// --- kresli
void kresliPrekazka(Pole* pole);

// --- pridaj
Prekazka* pridajPrekazku(Pole* pole, int x, int y, int w, int h, int grafikaX, int grafikaY, int grafikaW,
                         int grafikaH, int vrstva, const char* path);

// --- kolizia
int koliziaBulanecStena(Pole* pole, Bulanec* player, int dx, int dy);
int koliziaStrelaStena(Pole* pole);
