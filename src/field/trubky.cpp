#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "trubky.h"

// Placeholder until the module is written: links, does nothing.

Trubka* zoznamTrubka = {};
void initTrubka() {}
void quitTrubka(Trubka** list) {}
void kresliTrubka(Trubka** list) {}
Trubka* pridajTrubka(Trubka** list, int x, int y, int w, int h, int smer, int id, int ciel, const char* path) { return {}; }
int koliziaBulanecTrubka(Bulanec* player, int dx, int dy) { return {}; }
int koliziaStrelaTrubka() { return {}; }
Trubka* vyberTrubku(int id) { return {}; }
