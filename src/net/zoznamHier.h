// The "Find games" list of the network settings screen: the games the search found, one row each;
// a click takes a game's address and port, a double click joins it.
#pragma once
#include "objavovanie.h"
#include "poslednyServer.h"

// The list's box on the screen.
static const int ZOZNAM_X = 30, ZOZNAM_Y = 252, ZOZNAM_W = 310, ZOZNAM_RIADOK = 24, ZOZNAM_RIADKOV = 5;

// The list's state: the search, the server last joined (its first row while known) and the mouse.
struct ZoznamHier {
    Hladanie hladanie;
    PoslednyServer posledny;
    PoslednyServer pokus;          // the server of the attempt to join now running
    bool poslednyNacitany = false; // the file was read (once a run)
    bool vybranyPosledny = false;  // the first row, the last server, is the one chosen
    unsigned vybrana = 0;          // id of the chosen game; 0 none
    int bolStlaceny = 0;           // the left button was down at the last tick
    int taktovOdKliku = 1 << 20;
    int posledneKliknuty = -1; // row of the last click
};

// One tick: searches while ukazany (the client state is chosen), follows the mouse; a double click
// on a game that can be joined starts the client. Not ukazany: the search stops.
void akciaZoznamHier(ZoznamHier* z, int ukazany);
void kresliZoznamHier(const ZoznamHier* z);

// What a row of the list shows: a game found, the server last joined, or that server as found.
struct RiadokZoznamu {
    const NajdenaHra* hra; // null: the last server, not heard from
    bool posledny;
};
// The rows in their order: the last server first while one is known (with its answer when it gave
// one), then the other games found, at most ZOZNAM_RIADKOV.
std::vector<RiadokZoznamu> riadkyZoznamu(const ZoznamHier* z);
