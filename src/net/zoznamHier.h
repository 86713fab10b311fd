// The "Find games" list of the network settings screen: the games the search found, one row each;
// a click takes a game's address and port, a double click joins it.
#pragma once

// The list's box on the screen.
static const int ZOZNAM_X = 30, ZOZNAM_Y = 252, ZOZNAM_W = 310, ZOZNAM_RIADOK = 24, ZOZNAM_RIADKOV = 5;

// One tick: searches while ukazany (the client state is chosen), follows the mouse; a double click
// on a game that can be joined starts the client.
void akciaZoznamHier(int ukazany);
void kresliZoznamHier();
