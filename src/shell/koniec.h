// Whether the player asked the game to end (window closed, SIGTERM) while a long job runs: loading a
// level or the level index checks it now and then and stops early, and the main loop then ends.
#pragma once

// 1 when a quit event waits in SDL's queue or a signal asked to end (obrazovky.h). pumpuj reads the window
// system's events first (main thread only; a network thread only looks).
int koniecPoziadany(int pumpuj);
