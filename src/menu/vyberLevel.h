// The level selection screen: pages of four previews, start and back.
#pragma once

// --- init / quit
void initVyberLevel();
void quitVyberLevel();

// --- akcia / kresli
void akciaVyberLevel();
void kresliVyberLevel();

// --- get
int getVybranyLevel();  // 0-based
int getPocetNahladov(); // levels whose previews are decoded now (at most three pages)
