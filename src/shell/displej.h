// The update rectangles and the one push of each frame to the display.
#pragma once
#include <SDL/SDL.h>

// One queued update rectangle; x or y of -1 marks a skipped one.
struct Prekreslenie {
    int x, y, w, h;
    Prekreslenie* next;
};

extern Prekreslenie* zoznamPrekresli;

void pridajPrekresli(Prekreslenie** zoznam, int x, int y, int w, int h);
// Pushes the frame's rectangles in one call: each shrunk to the pixels that changed since they were
// last pushed, none held by another, close ones joined, many of them as the whole screen.
void akciaPrekresli(Prekreslenie** zoznam);
void obrazovkaNanovo(); // after every new video mode: the display shows nothing pushed before
void pushniObdlzniky(SDL_Rect* r, int n); // the one way pixels reach the display (one update call)
const SDL_Rect* testPoslednyPush(int* n, int* volani); // the last frame's rectangles; push calls so far
void quitPrekresli();
// A recorded match frame changed the screen only inside these rectangles (everywhere when vsetko):
// the next push compares only there.
void oznamZmeny(const SDL_Rect* r, int n, bool vsetko);
// A recorded frame changed everywhere: the next push sends the whole screen without comparing.
void oznamCeluZmenu();
// Before a recorded frame draws by parts: the display copy is brought up to what the display shows.
void dorovnajKopiu();
// A screen's frame drew without saying where: the push compares everything (the shell's frame loop).
int pocetOznameni();
void kresliloBezOznamenia();
void pushniCeluObrazovku(); // the whole screen to the display, which then shows all of it
Sint16 naSint16(int v);     // clamped to the type's range
Uint16 naUint16(int v);
