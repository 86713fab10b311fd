// The program's own mouse pointer with its full-screen cross-hair, drawn on the menu screens.
#pragma once

// --- init / quit
void initKurzor();
void quitKurzor();

// --- akcia / kresli
void akciaKurzor();
void kresliKurzor();
