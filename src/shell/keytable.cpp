#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "keytable.h"

// Placeholder until the module is written: links, does nothing.

void initKeytable() {}
void quitKeytable() {}
void setKeytable(const char* keyword, int code) {}
int getKeySDLCode(const char* name) { return {}; }
int isStlacilKlaves(int code) { return {}; }
