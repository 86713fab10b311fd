#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "mainMenu.h"

// Placeholder until the module is written: links, does nothing.

void initMainMenu() {}
void quitMainMenu() {}
void akciaMainMenu() {}
void kresliMainMenu() {}
SDL_Surface* getTapeta() { return {}; }
