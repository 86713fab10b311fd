// Typing: the keys pressed since the last tick, from the key events (SDL's unicode translation and
// its key repeat), so every press counts once however short, and the one edit rule every text line
// follows.
#pragma once
#include <SDL/SDL.h>
#include <cstddef>

struct Klaves {
    SDLKey sym;
    char znak; // the printable ASCII character it types, or 0
};

// Key repeat of the text lines: after this delay, this often (ms).
static const int PISANIE_OPAKOVANIE_PO_MS = 400;
static const int PISANIE_OPAKOVANIE_MS = 40;

// --- the event loop and the tick
void pisaniePridaj(const SDL_keysym* k); // a key pressed (or repeated)
int pisaniePocet();                      // keys of this tick
Klaves pisanieKlaves(int i);             // the i-th of them, in the order they came
void pisanieZahod();                     // the tick is over: nobody types them any more

// Edits text (room for cap bytes with its end, at most limit characters) at the cursor *kurzor with
// one key: a printable character is inserted, Backspace and Delete remove, Left, Right, Home and End
// move. Returns 1 for Enter (the text stays), 0 otherwise.
int upravRiadok(char* text, size_t cap, int limit, int* kurzor, const Klaves& k);
