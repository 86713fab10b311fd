// The match frame drawn by parts: its blits are recorded, compared with the previous frame's, and only
// the places where the picture can differ get their background back and the blits that touch them.
#pragma once
#include <SDL/SDL.h>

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
