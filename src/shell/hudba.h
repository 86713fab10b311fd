// Background music: the menu track or the current level's own track.
#pragma once
#include <SDL/SDL_mixer.h>

enum { HUDBA_MENU = 1, HUDBA_VLASTNA = 2 };

// --- init / quit
void initHudba();
void quitHudba();

// --- akcia
Mix_Music* nacitajHudbu(const char* path);
void nacitajVlastnuHudbu(const char* path);
void uvolniVlastnuHudbu();
void prehrajHudbu(int id);
void skonciHudbu();

// --- get / set
void setHudbaStatus(int on);
int getPraveHra();
void setHudbaHlasitost(int krok, int krokov); // music at krok/krokov of full volume
