#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "ikonky.h"

// Placeholder until the module is written: links, does nothing.

void initIkonky() {}
void quitIkonky() {}
SDL_Surface* getIkonkaZbran(int code) { return {}; }
SDL_Surface* getIkonkaCbZbran(int code) { return {}; }
SDL_Surface* getIkonkaBonus(int code) { return {}; }
SDL_Surface* getIkonkaCbBonus(int code) { return {}; }
