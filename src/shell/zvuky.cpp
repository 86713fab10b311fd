#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "zvuky.h"

// Placeholder until the module is written: links, does nothing.

void initAudio() {}
void quitAudio() {}
Mix_Chunk* nahrajZvuk(const char* path) { return {}; }
void prehrajZvuk(int id) {}
void setZvukyStatus(int on) {}
