#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "vyberLevel.h"

// Placeholder until the module is written: links, does nothing.

void initVyberLevel() {}
void quitVyberLevel() {}
void akciaVyberLevel() {}
void kresliVyberLevel() {}
int getVybranyLevel() { return {}; }
