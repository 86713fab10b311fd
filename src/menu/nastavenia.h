// The settings screen and the configuration file "pomanci.conf".
#pragma once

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

// --- get
int getNastavenia(int code); // item codes 1..6, 8..13; 0 for other codes
int getNastaveniaPocetKol();
int getNastaveniaAI();
int isPovolenaNejakaZbran();
int isPovolenyNejakyBonus();
void getMena(char* right, char* left); // each buffer 256 bytes; either may be null
