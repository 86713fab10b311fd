// The frame: the draw list, the update rectangles and the one push of each frame to the display; the
// match frame drawn by parts (its blits are recorded, compared with the previous frame's, and only the
// places where the picture can differ get their background back and the blits that touch them).
#pragma once
#include "displej.h"

#include <SDL/SDL.h>

// One draw-list entry; the list is ordered by layer, then by bottom edge.
struct Image {
    int x, y, w, h;
    int zdrojX, zdrojY, zdrojW, zdrojH;
    int vrstva;
    SDL_Surface* obrazok; // not owned
    int prekresli;        // 1 = queue an update rectangle when painted
    Image* next;
};

extern Image* zoznamImage;

// --- the draw list
void pridajImage(Image** zoznam, SDL_Surface* obrazok, int x, int y, int w, int h, int zdrojX, int zdrojY,
                 int zdrojW, int zdrojH, int vrstva, int prekresli);
void zoznamImageShow(Image** zoznam);
void quitImage();
void kresliPozadie(SDL_Surface* obr); // an opaque picture at (0, 0) of the screen, as a blit would
void kresliPozadieV(SDL_Surface* obr, const SDL_Rect& r); // the same inside r only
// SDL_BlitSurface of zdroj to (x, y) of the screen; an opaque picture in the screen's pixels is copied
// row by row (SDL's copy uses non-temporal stores, slower for a small picture still in the cache).
void kopirujObrazok(SDL_Surface* obr, SDL_Rect zdroj, int x, int y);

// --- the match frame by parts

// Between these two calls the draw list (zoznamImageShow) and kresliObrazok record instead of drawing;
// the end draws what changed since the previous recorded frame over the background (black when none).
void zacniSnimku();
void dokonciSnimku(SDL_Surface* pozadie);
// A picture drawn over the field in the frame's order (panel, pause, chat); drawn at once outside a
// recorded frame. verzia tells two contents of one surface apart (a re-rendered text: novaVerzia).
void kresliObrazok(SDL_Surface* obr, const SDL_Rect* zdroj, int x, int y, unsigned verzia);
unsigned novaVerzia();
// The next recorded frame draws the whole screen: a new level, screen, video mode, message line...
void prekresliCeluSnimku();
// Records one draw-list entry while a frame is recorded; false otherwise (the caller blits).
bool zaznamenajImage(SDL_Surface* obr, const SDL_Rect& zdroj, int x, int y, int vrstva, int spodok);

void testCeleSnimky(int zapnute);      // 1: every recorded frame draws the whole screen, as a check
void testReferencia(SDL_Surface* kam); // each recorded frame also drawn whole into kam (null: none)
int testPocetZmenenych();              // rectangles the last recorded frame drew again; -1 for all of it
