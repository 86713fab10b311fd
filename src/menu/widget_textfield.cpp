#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "widget_textfield.h"

// Placeholder until the module is written: links, does nothing.

void initTextfield() {}
void quitTextfield() {}
Textfield* newTextfield(int x, int y, const char* text) { return {}; }
void destroyTextfield(Textfield* t) {}
void akciaTextfield(Textfield* t) {}
void kresliTextfield(Textfield* t) {}
