#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "interface.h"

// Placeholder until the module is written: links, does nothing.

SDL_Surface* screen = {};
TTF_Font* g_font = {};
unsigned int miesto_v_hre = {};
SDL_mutex* mutex_akcia = {};
SDL_mutex* mutex_kresli = {};
SDL_mutex* mutex_prekresli = {};
Image* zoznamImage = {};
Prekreslenie* zoznamPrekresli = {};
int SDL_main(int argc, char** argv) { return {}; }
int init() { return {}; }
void vsetkoZabal() {}
int eventAction() { return {}; }
int akcia() { return {}; }
void kresli() {}
void setMiesto_v_hre(unsigned int n) {}
int toggleFullscreen() { return {}; }
void zobrazSpravu(const char* text) {}
void odstranSpravu() {}
void kresliSpravu() {}
Uint32 TimerCallback(Uint32 interval, void* param) { return {}; }
void pridajImage(Image** zoznam, SDL_Surface* obrazok, int x, int y, int w, int h, int zdrojX, int zdrojY, int zdrojW, int zdrojH, int vrstva, int prekresli) {}
void zoznamImageShow(Image** zoznam) {}
void quitImage() {}
void pridajPrekresli(Prekreslenie** zoznam, int x, int y, int w, int h) {}
void akciaPrekresli(Prekreslenie** zoznam) {}
void quitPrekresli() {}
SDL_Surface* loadImage(const char* path, int alpha) { return {}; }
void vytvorDomovskyAdresar() {}
const char* getDomovskyAdresar() { return ""; }
char** loadSubor(const char* path) { return {}; }
void destroySubor(char** lines) {}
void prekopirujSubor(const char* source, const char* target) {}
Uint8 stavMysi(int* x, int* y) { return {}; }
void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla) {}
