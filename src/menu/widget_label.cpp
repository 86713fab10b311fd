#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "widget_label.h"

// Placeholder until the module is written: links, does nothing.

Label* newLabel(int x, int y, int zarovnanie, const char* text) { return {}; }
void zmenLabel(Label* l) {}
void kresliLabel(Label* l) {}
void destroyLabel(Label* l) {}
