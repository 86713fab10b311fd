#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "autory.h"

// Placeholder until the module is written: links, does nothing.

void initAutory() {}
void quitAutory() {}
void nastavTitulky() {}
void akciaAutory() {}
void kresliAutory() {}
