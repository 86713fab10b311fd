// One line being typed, drawn in a box narrower than the line may grow: it scrolls so that its end
// and the cursor after it stay visible.
#pragma once
#include <SDL/SDL.h>

// Draws text (and the cursor ">" after it when kurzor is set) at (x, y), at most sirka pixels wide.
// The scroll is measured with the cursor, so the text does not jump while the cursor blinks.
void kresliPisanyText(const char* text, int kurzor, int x, int y, int sirka, SDL_Color farba);
// How far the line is scrolled to the left, in pixels: 0 while text and cursor fit.
int posunPisanehoTextu(const char* text, int sirka);
// The same with the cursor at character kurzor: at the end it is the ">" after the text, inside it a
// thin bar between two characters; vidno 0 draws the text alone (the cursor blinks).
void kresliPisanyRiadok(const char* text, int kurzor, int vidno, int x, int y, int sirka, SDL_Color farba);
void zabudniPisanyText(); // frees the kept picture of the line (the font is about to close)
