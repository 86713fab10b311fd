#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "prekazka.h"

// Placeholder until the module is written: links, does nothing.

Prekazka* zoznamPrekazok = {};
void initPrekazka() {}
void quitPrekazka(Prekazka** list) {}
void kresliPrekazka(Prekazka** list) {}
Prekazka* pridajPrekazku(Prekazka** list, int x, int y, int w, int h, int grafikaX, int grafikaY, int grafikaW, int grafikaH, int vrstva, const char* path) { return {}; }
int koliziaBulanecStena(Bulanec* player, int dx, int dy) { return {}; }
int koliziaStrelaStena() { return {}; }
