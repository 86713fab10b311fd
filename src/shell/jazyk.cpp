#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "jazyk.h"

// Placeholder until the module is written: links, does nothing.

void initJazyk() {}
int kodJazyk() { return {}; }
const char* Text(int n) { return ""; }
int getJazyk() { return {}; }
const char* getJazykStr() { return ""; }
const char* getJazykFont() { return ""; }
int getJazykFontSize() { return {}; }
void tabulkaJazyk() {}
