// The main menu: play, settings, high scores, credits, quit.
#pragma once
#include <SDL/SDL.h>

// --- init / quit
void initMainMenu();
void quitMainMenu();

// --- akcia / kresli
void akciaMainMenu();
void kresliMainMenu();

// --- get
SDL_Surface* getTapeta(); // the menu background, owned by the main menu
