#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "ai.h"

// Placeholder until the module is written: links, does nothing.

void initAI() {}
void akciaAI(Bulanec* player) {}
void chodNa(Bulanec* player, int x, int y, int w, int h) {}
void chodNadostrel(Bulanec* player, int x, int y, int w, int h) {}
void zabiPomanca(Bulanec* player, int walk) {}
int koliziaVsetko(Bulanec* player, int dx, int dy) { return {}; }
