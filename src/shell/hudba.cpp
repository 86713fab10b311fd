#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "hudba.h"

// Placeholder until the module is written: links, does nothing.

void initHudba() {}
void quitHudba() {}
Mix_Music* nacitajHudbu(const char* path) { return {}; }
void nacitajVlastnuHudbu(const char* path) {}
void uvolniVlastnuHudbu() {}
void prehrajHudbu(int id) {}
void skonciHudbu() {}
void setHudbaStatus(int on) {}
int getPraveHra() { return {}; }
