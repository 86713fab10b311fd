#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "suborLevel.h"

// Placeholder until the module is written: links, does nothing.

SuborLevelu* level = {};
void initSuborLevelov() {}
void quitSuborLevel() {}
int getPocetLevelov() { return {}; }
int getCisloLevelu(const char* menoSuboru) { return {}; }
const char* getNazovLevelu(int i) { return ""; }
const char* getScreenLevelu(int i) { return ""; }
const char* getScreenShadowLevelu(int i) { return ""; }
