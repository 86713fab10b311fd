#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "vyhodnotenie.h"

// Placeholder until the module is written: links, does nothing.

void initVyhodnotenie() {}
void quitVyhodnotenie() {}
void akciaVyhodnotenie() {}
void kresliVyhodnotenie() {}
void noveVyhodnotenie(int count) {}
void pridajVyhodnotenie(const char* name, int score) {}
void odstranVyhodnotenie() {}
