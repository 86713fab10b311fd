// The background of the menu screens (the main menu's picture): the menus and the network settings
// are all drawn on it.
#pragma once
#include <SDL/SDL.h>

// --- init / quit (the main menu's)
void initTapeta();
void quitTapeta();

// --- get
SDL_Surface* getTapeta();
