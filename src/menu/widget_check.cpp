#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "widget_check.h"

// Placeholder until the module is written: links, does nothing.

void initCheck() {}
void quitCheck() {}
Check* newCheck(int x, int y, int stav) { return {}; }
void destroyCheck(Check* c) {}
void akciaCheck(Check* c) {}
void kresliCheck(Check* c) {}
void setCheckPopis(Check* c, int x, int y, const char* text) {}
int getStatus(Check* c) { return {}; }
int isZmenilStav(Check* c) { return {}; }
