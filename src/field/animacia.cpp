#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "animacia.h"

// Placeholder until the module is written: links, does nothing.

Animacia* zoznamAnimacia = {};
void initAnimacia() {}
void quitAnimacia(Animacia** list) {}
void akciaAnimacia(Animacia** list) {}
void kresliAnimacia(Animacia** list) {}
Animacia* pridajAnimacia(Animacia** list, int x, int y, int w, int h, SDL_Surface* obrazok, int casSnimky, int slucka, int koncovaSnimka, int vrstva, int priechodnaPred, int priechodnaPo, int zanikne) { return {}; }
int koliziaBulanecAnimacia(Bulanec* player, int dx, int dy) { return {}; }
int koliziaStrelaAnimacia() { return {}; }
