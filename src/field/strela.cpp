#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "strela.h"

// Placeholder until the module is written: links, does nothing.

Strela* zoznamStrel = {};
void initStrela() {}
void quitStrela(Strela** list) {}
void akciaStrela(Strela** list) {}
void kresliStrela(Strela** list) {}
int pridajStrela(Strela** list, Bulanec* autor, int kind) { return {}; }
void pridajStrelaAnonymous(Strela** list, int kind, int x, int y, int smer) {}
void zapniZvukvPriStrielani() {}
void vypniZvukvPriStrielani() {}
void odrazBombBall(Strela* strela) {}
int koliziaStrelaBombBall() { return {}; }
int presunStrelu(Strela* strela, int smerVstupu, int smerVystupu, int x, int y, int w, int h) { return {}; }
int nahodnySmer(int a) { return {}; }
Strela* getStrela(int id) { return {}; }
void odstranStrelu(int id) {}
