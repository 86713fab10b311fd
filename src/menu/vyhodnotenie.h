// The results screen at the end of every match: best first, the winners on a band, "Draw" when
// nobody was beaten.
#pragma once
#include <SDL/SDL.h>

// --- init / quit
void initVyhodnotenie();
void quitVyhodnotenie();

// --- akcia / kresli
void akciaVyhodnotenie();
void kresliVyhodnotenie();

// --- pridaj
void noveVyhodnotenie(int count); // Ok then leads to the main menu unless vyhodnoteniePotom says otherwise
void pridajVyhodnotenie(const char* name, int score);
void odstranVyhodnotenie();
void vyhodnoteniePotom(unsigned int miesto); // the screen that Ok opens

// --- the layout, for the tests
enum {
    VYHODNOTENIE_NADPIS_Y = 124,    // the title's centre line, clear of the logo
    VYHODNOTENIE_PRVY_RIADOK = 182, // the first row's top
    VYHODNOTENIE_RIADOK = 20,       // from row to row
    VYHODNOTENIE_PAS_R = 150,       // the winner's band
    VYHODNOTENIE_PAS_G = 20,
    VYHODNOTENIE_PAS_B = 36,
};
int vyhodnotenieRiadokY(int i);        // the top of row i
SDL_Rect vyhodnoteniePasVitaza(int i); // the band behind a winner's row i
