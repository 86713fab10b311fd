#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "nastavenia.h"

// Placeholder until the module is written: links, does nothing.

void initNastavenia() {}
void quitNastavenia() {}
void nacitajNastavenia() {}
void ulozNastavenia() {}
void odstranMriez(char* line) {}
void zmenNastavenia() {}
void akciaNastavenia() {}
void kresliNastavenia() {}
int getNastavenia(int code) { return {}; }
int getNastaveniaPocetKol() { return {}; }
int getNastaveniaAI() { return {}; }
int isPovolenaNejakaZbran() { return {}; }
int isPovolenyNejakyBonus() { return {}; }
void getMena(char* right, char* left) {}
