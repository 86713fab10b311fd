// The program's top: start-up and shutdown order, the screens, the event loop and what follows a match.
#pragma once
#include <SDL/SDL.h>

// --- init / quit
// SDL_main (declared by the shell) starts everything in order and runs the loop; it never returns.
// Registers the screens, the end of the program and the end of a match, and wires the network into
// the layers below it.
void zapojProgram();
void vsetkoZabal(); // releases every module in order

// --- the loop
int eventAction(); // runs the loop until an event cannot be handled; returns 0
// One round of the loop: every queued event, then a tick when one is due, or else a sleep until the
// next one is due or input arrives. 0 when an event could not be handled.
int krokSlucky();
int spracujUdalost(const SDL_Event* e); // one event of the loop; 0 when eventAction should return
