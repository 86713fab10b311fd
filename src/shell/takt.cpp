// The tick clock and the sleep until input or the next tick.
#include "takt.h"

#include <SDL/SDL_syswm.h>

#include <ctime>
#include <poll.h>

static Uint64 monotonneUs() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (Uint64)t.tv_sec * 1000000u + (Uint64)t.tv_nsec / 1000u;
}

struct TaktStav {
    Uint64 (*hodiny)() = monotonneUs;
    Uint64 terminTaktu = 0; // when the next tick is due; 0 = not anchored yet
};
static TaktStav s_takt;

Uint64 teraz() {
    return s_takt.hodiny();
}

void testNastavHodiny(Uint64 (*f)()) {
    s_takt.hodiny = f ? f : monotonneUs;
    s_takt.terminTaktu = 0;
}

int taktNaRade(Uint64 teraz, Uint64* zostava) {
    if (s_takt.terminTaktu == 0) s_takt.terminTaktu = teraz;
    if (teraz < s_takt.terminTaktu) {
        if (zostava) *zostava = s_takt.terminTaktu - teraz;
        return 0;
    }
    // After a stall a few late ticks run back to back; a longer one is not made up.
    if (teraz - s_takt.terminTaktu >= (Uint64)TAKT_DOBIEHANIE * TAKT_US) s_takt.terminTaktu = teraz;
    s_takt.terminTaktu += TAKT_US;
    return 1;
}

// The X connection, so that the loop sleeps until input arrives or the next tick is due; -1 under
// drivers without one.
static int spojenieX() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return -1;
    return ConnectionNumber(info.info.x11.display);
}

void cakajNaVstup(Uint64 us) {
    static int fd = -2;
    if (fd == -2) fd = spojenieX();
    if (fd < 0) {
        SDL_Delay((Uint32)((us + 999) / 1000));
        return;
    }
    struct pollfd p = {fd, POLLIN, 0};
    struct timespec t = {(time_t)(us / 1000000u), (long)(us % 1000000u) * 1000};
    ppoll(&p, 1, &t, nullptr);
}
