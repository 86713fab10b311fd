#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "tabulka.h"

// Placeholder until the module is written: links, does nothing.

Zaznam zoznamTabulka[11] = {};
void initTabulka() {}
void quitTabulka() {}
void nacitajTabulku() {}
void ulozTabulku() {}
void akciaTabulka() {}
void kresliTabulka() {}
int vlozDoTabulky(const char* name, int score) { return {}; }
void vypisTabulku() {}
