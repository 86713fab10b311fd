// The display choice: window or full screen, and the window's scale (1x, 2x, 3x or the largest that
// fits), kept in display.conf in the home folder beside the configuration file.
#pragma once

#define SKALA_NA_MIERU 0 // the largest whole scale whose window fits the desktop

struct Zobrazenie {
    int celaObrazovka; // 1 full screen
    int skala;         // SKALA_NA_MIERU or 1..3
};

// --- file
// Reads display.conf into z; a missing file leaves z as it is, a bad one: one message, the window at
// the scale that fits. 1 when a choice was read.
int nacitajZobrazenie(Zobrazenie* z);
int ulozZobrazenie(const Zobrazenie* z); // through the atomic writer; 1 when it is in place

// --- the choice on the settings screen: the next one in the order window 1x, 2x, 3x, fit, full screen
// (the scales left out under sdl12-compat, where the library scales).
Zobrazenie dalsieZobrazenie(Zobrazenie z, int kniznicaSkaluje);
