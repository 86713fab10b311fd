// The settings screen and the configuration file "pomanci.conf".
#pragma once
#include "nastaveniaHodnoty.h" // the values it writes and others read

// --- init / quit
void initNastavenia();
void quitNastavenia();
void nacitajNastavenia();
void ulozNastavenia();
void odstranMriez(char* line);
void zmenNastavenia();

// --- akcia / kresli
void akciaNastavenia();
void kresliNastavenia();
