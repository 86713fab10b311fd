// The inbox of network play: receive threads append what they took off the wire (complete lines)
// and what the transport found (a client came, the match may start); the main thread applies it at
// the start of each tick, in order, at most a fixed number of items per tick, so a flood can delay
// lines but never a tick.
#pragma once
#include <cstddef>

// What an item does on the main thread with its text (a wire line without its "\n", or a message).
typedef void (*AkciaSchranky)(const char* text);

// From now on the inbox takes the items of game hra (0: of none); what an earlier game left is dropped.
void schrankaOtvor(int hra);
// Appends the complete lines of a block (each ends in "\n") that connection linka (0..31) of game hra
// received. False, with nothing appended, when the connection would then hold more than its
// bound that the main thread has not taken yet: the peer sends faster than any match plays.
bool schrankaPridajRiadky(int hra, int linka, const char* riadky, size_t n, AkciaSchranky akcia);
// Appends one item of the transport itself.
void schrankaPridaj(int hra, AkciaSchranky akcia, const char* text);
// Applies, under the game locks, the items waiting at the call, up to the budget of one tick; what is
// left waits for the next tick. Returns how many items it applied.
int schrankaVyprazdni();
// Items waiting.
int schrankaCaka();
