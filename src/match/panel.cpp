#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "panel.h"

// Placeholder until the module is written: links, does nothing.

void initPanel() {}
void quitPanel() {}
void kresliPanel(Bulanec* player, Bulanec* other) {}
