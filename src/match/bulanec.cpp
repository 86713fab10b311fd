#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "bulanec.h"

// Placeholder until the module is written: links, does nothing.

Bulanec** armadaBulancov = {};
void initBulanec() {}
void quitBulanec() {}
Bulanec* newBulanec(int x, int y, int id) { return {}; }
void destroyBulanec(Bulanec* player) {}
void akciaBulanec(Bulanec* player) {}
void kresliBulanec(Bulanec* player) {}
void pohybBulanec(Bulanec* player, int smer) {}
void prehodZbran(Bulanec* player) {}
int koliziaBulancov(Bulanec* player, int dx, int dy) { return {}; }
int koliziaStrelaBulanec(Bulanec* player) { return {}; }
Bulanec* getbulanec(int id) { return {}; }
int getPocetBulancov() { return {}; }
void getRozmery(Bulanec* player, int* x, int* y, int* w, int* h) {}
void getRozmeryGrafika(Bulanec* player, int* x, int* y, int* w, int* h) {}
