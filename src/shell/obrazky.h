// Pictures a match loads by file name, each file decoded once per match: a level of thousands of walls
// naming one picture holds one surface, not thousands.
#pragma once
#include <SDL/SDL.h>

// The picture of the file as loadImage gives it, shared: every caller gets its own reference and frees
// it with SDL_FreeSurface as if it were its own copy. A file that cannot be loaded is reported once and
// gives null every time.
SDL_Surface* obrazokZapasu(const char* path, int alpha);
// Drops the cache's own references (the match's end; a new level starts empty). Surfaces still held by
// field objects live on until those objects free them.
void uvolniObrazkyZapasu();
int getPocetObrazkovZapasu(); // distinct files asked for since the last release
// Fuzzers run thousands of matches a second on the same few pictures: with this on, the release keeps
// the pictures that loaded (up to 64 MB of pixels) for the next match.
void setTrvaleObrazkyZapasu(int zapnute);
