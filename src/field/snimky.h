// The frame strip that animations and robots share: where it stands, its clock and how it is drawn.
#pragma once
#include <SDL/SDL.h>

// A picture strip of frames w wide, stepped every casSnimky ticks; frame slucka wraps to 0.
struct Snimky {
    int x, y, w, h;
    SDL_Surface* obrazok; // owned by the record built on it
    int casovac;
    int casSnimky;
    int snimka;
    int slucka;
    int koncovaSnimka;
    int vrstva;
};

// One tick of the clock; true when the frame changed (after the wrap at slucka).
bool dalsiaSnimka(Snimky* s);
// Queues the current frame on the draw list; nothing without a picture.
void kresliSnimku(const Snimky* s);
