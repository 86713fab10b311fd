#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "vec.h"

// Placeholder until the module is written: links, does nothing.

Vec* zoznamVeci = {};
void initVec() {}
void quitVec(Vec** list) {}
void akciaVec(Vec** list) {}
void kresliVec(Vec** list) {}
Vec* pridajVec(Vec** list, int x, int y, int typ, Bulanec* autor) { return {}; }
void zobrazZbran(Vec** list, Bulanec* player) {}
int koliziaStrelaVec() { return {}; }
