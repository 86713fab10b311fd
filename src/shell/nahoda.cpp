// Random numbers: SplitMix64, small, fast and the same on every machine and compiler.
#include "nahoda.h"

#include <atomic>
#include <ctime>

void zasejNahodu(Nahoda* n, uint64_t semienko) {
    if (n) n->stav = semienko;
}

static const uint64_t KROK = 0x9e3779b97f4a7c15ULL;

static uint64_t zamiesaj(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

static uint64_t dalsie(Nahoda* n) {
    return zamiesaj(n->stav += KROK);
}

static int doRozsahu(uint64_t x, int pocet) {
    // The high 32 bits scaled to the range: no modulo bias worth speaking of for counts this small.
    return (int)(((x >> 32) * (uint64_t)pocet) >> 32);
}

int nahodne(Nahoda* n, int pocet) {
    if (!n || pocet < 1) return 0;
    return doRozsahu(dalsie(n), pocet);
}

// SplitMix64 is a counter through a mixer, so the shared generator is one atomic counter.
static std::atomic<uint64_t> stavMimoZapasu{(uint64_t)time(nullptr)};

uint64_t noveSemienko() {
    return zamiesaj((uint64_t)time(nullptr) ^ zamiesaj(stavMimoZapasu.fetch_add(KROK) + KROK));
}

int nahodneMimoZapasu(int pocet) {
    if (pocet < 1) return 0;
    return doRozsahu(zamiesaj(stavMimoZapasu.fetch_add(KROK) + KROK), pocet);
}

void zasejMimoZapasu(uint64_t semienko) {
    stavMimoZapasu.store(semienko);
}
