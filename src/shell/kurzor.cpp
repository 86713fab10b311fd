#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "kurzor.h"

// Placeholder until the module is written: links, does nothing.

void initKurzor() {}
void quitKurzor() {}
void akciaKurzor() {}
void kresliKurzor() {}
