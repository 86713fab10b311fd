#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "w32func.h"

// Placeholder until the module is written: links, does nothing.

int p_GetFileSize(const char* name) { return {}; }
