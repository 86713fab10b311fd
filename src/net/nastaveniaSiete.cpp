#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "nastaveniaSiete.h"

// Placeholder until the module is written: links, does nothing.

void initNastaveniaSiete() {}
void quitNastaveniaSiete() {}
void akciaNastaveniaSiete() {}
void kresliNastaveniaSiete() {}
void zmenNastaveniaSiete() {}
int getNastaveniaSieteStav() { return {}; }
void setNastaveniaSieteStav(int n) {}
const char* getIPAdresaServera() { return ""; }
void setIPAdresaServera(const char* text) {}
int getPocetHracovKtoriSaPripoja() { return {}; }
void setPocetHracovKtoriSaPripoja(int n) {}
int getSietovyPortServera() { return {}; }
void setSietovyPortServera(int n) {}
