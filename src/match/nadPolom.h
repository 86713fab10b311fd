// What is drawn over the field while it stands still (the pause picture, the message line) goes to the
// first of a few places that covers no figure, so that every player stays in sight.
#pragma once
#include <SDL/SDL.h>

struct Pole;
struct Bulanec;

SDL_Rect obdlznikPostavy(Bulanec* b);         // what the figure's picture (or its grave) covers
int postavyPod(const Pole* pole, SDL_Rect r); // how many figures r covers, in part or whole
// A w x h place over the field, the centre first (at y + h / 2 = stredY; lenStred keeps it centred
// across); one that covers no figure and does not meet `okrem` (may be null), else the one that covers
// the fewest.
SDL_Rect miestoNadPolom(const Pole* pole, int w, int h, int stredY, const SDL_Rect* okrem, bool lenStred);
