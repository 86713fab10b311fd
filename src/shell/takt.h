// The tick clock: deadlines 25 ms apart on a monotonic clock, in microseconds, and the sleep between
// them that input cuts short.
#pragma once
#include <SDL/SDL.h>

enum { TAKT_US = 25000, TAKT_DOBIEHANIE = 4 }; // a tick; late ticks made up at most after a stall
// 1 when a tick is due at `teraz` (the next deadline moves on by one tick); otherwise 0 and
// *zostava is the time left to the deadline.
int taktNaRade(Uint64 teraz, Uint64* zostava);
void testNastavHodiny(Uint64 (*f)()); // a clock for tests (null = the real one); re-anchors the tick
Uint64 teraz();                       // the tick's clock
void cakajNaVstup(Uint64 us);         // sleeps at most us, less when input arrives
