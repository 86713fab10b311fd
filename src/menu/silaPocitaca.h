// The computer opponent's strength on the settings screen: a word beside the AI box that a click
// turns to the next strength, kept in "ai.conf" in the home folder.
#pragma once

// --- init / quit: reads the file (a missing or bad one gives "normal"); quit writes it back
void initSilaPocitaca(int x, int y);
void quitSilaPocitaca();
// After a change of language: the word in the new language, at its new place.
void posunSilaPocitaca(int x, int y);

// --- akcia / kresli
void akciaSilaPocitaca(int aktivny); // a press inside the word, while active, takes the next strength
void kresliSilaPocitaca();

// --- the file
// The strength a file's text names ("classic", "normal" or "hard" on the first line), -1 for none.
int silaZTextu(const char* text);
// Reads "<home>/ai.conf": the strength, or -1 when it is missing (nothing said), refused by the safe
// opener (no small regular file: it says why) or names none (one line said).
int citajSiluPocitaca();
int ulozSiluPocitaca(int sila); // 1 when written and in place; a refused path is never written over
