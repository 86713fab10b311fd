// The scrolling credits.
#pragma once

// --- init / quit
void initAutory();
void quitAutory();
void nastavTitulky();

// --- akcia / kresli
void akciaAutory();
void kresliAutory();
