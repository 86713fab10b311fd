// The replay screen: a demo's match shown from the recording machine's view, paused or at 1x, 4x or 16x
// speed, with a bar showing the position; Escape leaves. Also the headless check of a demo.
#pragma once

// Reads the demo and starts its replay; `navrat` is the screen Escape and the end lead back to. 0, with
// one line on screen and on stderr, when the demo is refused.
int prehrajDemo(const char* cesta, unsigned int navrat);
void opustiPrehravanie(); // Escape: the replay ends, the screen it came from comes back

// --- akcia / kresli
void akciaPrehravania();
void kresliPrehravania();

// --- get
int getRychlostPrehravania(); // 0 paused, 1, 4 or 16

// Replays the demo with no drawing, as fast as the machine allows; prints one line ending in
// "N ticks/s". 0 when every stored digest matched, 1 otherwise (refused, or a digest differed).
int skontrolujDemo(const char* cesta);
