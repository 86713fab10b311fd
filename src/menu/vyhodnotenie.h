// The results screen at the end of a network match.
#pragma once

// --- init / quit
void initVyhodnotenie();
void quitVyhodnotenie();

// --- akcia / kresli
void akciaVyhodnotenie();
void kresliVyhodnotenie();

// --- pridaj
void noveVyhodnotenie(int count);
void pridajVyhodnotenie(const char* name, int score);
void odstranVyhodnotenie();
