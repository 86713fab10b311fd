// Three choices of the settings screen beside the game's own settings: the Controls screen, the
// language and the display. Each button shows what is chosen; a click takes the next choice at once.
#pragma once

// --- init / quit
void initVolby();
void quitVolby();

// --- akcia / kresli (called by the settings screen)
// 1 when the language changed in this tick: the screen's own texts are to be laid out again.
int akciaVolby();
void kresliVolby(); // the buttons, and the description of the one under the pointer

// --- get
const char* getPopisJazyka(); // the button captions, for the tests
const char* getPopisZobrazenia();
