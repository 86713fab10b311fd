#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "widget_button.h"

// Placeholder until the module is written: links, does nothing.

void initButton() {}
void quitButton() {}
Button* newButton(int x, int y, const char* text) { return {}; }
void destroyButton(Button* b) {}
void akciaButton() {}
void kresliButton(Button* b) {}
int isKlik(Button* b) { return {}; }
