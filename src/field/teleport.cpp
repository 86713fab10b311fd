#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "teleport.h"

// Placeholder until the module is written: links, does nothing.

Teleport* zoznamTeleport = {};
void initTeleport() {}
void quitTeleport(Teleport** list) {}
void kresliTeleport(Teleport** list) {}
Teleport* pridajTeleport(Teleport** list, int x, int y, int w, int h, const char* path) { return {}; }
int koliziaBulanecTeleport(Bulanec* player, int dx, int dy) { return {}; }
int koliziaStrelaTeleport() { return {}; }
Teleport* vyberTeleport() { return {}; }
