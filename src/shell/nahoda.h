// Random numbers from a seed: the match draws from its own generator (kept in its field record), so
// a match is repeatable from its seed; sounds and menus draw from another one.
#pragma once
#include <stdint.h>

struct Nahoda {
    uint64_t stav;
};

void zasejNahodu(Nahoda* n, uint64_t semienko);
// A number from 0 to pocet - 1; 0 when pocet is below 1.
int nahodne(Nahoda* n, int pocet);
// The generator of everything outside the match (sounds, menus), seeded from the clock at start-up;
// any thread may draw from it.
int nahodneMimoZapasu(int pocet);
void zasejMimoZapasu(uint64_t semienko); // tests
// A seed for a new match: the clock mixed with a counter, so two matches started within one second
// still differ.
uint64_t noveSemienko();
