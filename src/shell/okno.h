// The window and the libraries: start-up and shutdown, the video mode (full screen, a resized
// window), a whole picture pushed again, and pictures loaded for the display.
#pragma once
#include <SDL/SDL.h>

extern SDL_Surface* screen;

// --- init / quit
int SDL_main(int argc, char** argv); // program entry, in the program's top (src/app)
int init();                          // libraries, window, font, lists and locks
void zavriShell();                   // the lists, the locks, the message picture and the font
void zavriKniznice();                // the libraries, after every module has released its pictures

// The whole picture pushed again: a window that was uncovered may show what a still menu, which
// pushes nothing, will not repaint (sdl12-compat leaves that to the program).
void obnovOkno();
int toggleFullscreen();
int zmenVelkostOkna(int w,
                    int h); // a resized window: the game's own window again; 0 (message printed) if none

SDL_Surface* loadImage(const char* path, int alpha); // caller owns the result; null on failure
