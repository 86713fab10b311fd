#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "hraSa.h"

// Placeholder until the module is written: links, does nothing.

SDL_Surface* veciSurface[16] = {};
void initHraSa() {}
void quitHraSa() {}
void akciaHraSa() {}
void kresliHraSa() {}
void klavesnica() {}
void klavesaAkcia(Bulanec* player, int akcia) {}
void nacitajLevel(char** lines) {}
void vytvorBulancov(int pocet, int id) {}
void odstranBulancov() {}
void quitLevel() {}
void strielbaBulanec(Bulanec* player) {}
void pridajMinu(Bulanec* player) {}
void pridajZbran() {}
int isVolnyPriestor(int x, int y, int w, int h) { return {}; }
void volnyPriestor(int* x, int* y, int w, int h) {}
void zvysKolo() {}
void setKolo(int n) {}
void zapniVypniPauzu() {}
int getPomKtorehoOvladam() { return {}; }
int getKolo() { return {}; }
int getPauza() { return {}; }
int getCasovacKoniec() { return {}; }
void setSmer(int smer, int* dx, int* dy) {}
int negujSmer(int smer) { return {}; }
int koliziaObdlznikov(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) { return {}; }
void prehod(int* a, int* b) {}
