#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "siet.h"

// Placeholder until the module is written: links, does nothing.

void initServer() {}
void initClient() {}
void rozpojSiet(int flag) {}
void odosliServeru(char* text) {}
void odosliOstatnymClientom(char* text, TCPsocket except) {}
void odosliJednemuClientovy(char* text, int index) {}
void oznam(const char*, ...) {}
void spracuj(const char* text) {}
int getKoniecSiete() { return {}; }
int getPocetkolVSietach() { return {}; }
