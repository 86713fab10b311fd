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
// Window or full screen and the window's scale (1..3, 0 the largest that fits), set at once; 0
// (message printed) when no mode could be set.
int nastavZobrazenie(int celaObrazovka, int skala);
int jeCelaObrazovka();
// After a change of language: the font the language file names, opened anew. 0 when it cannot be
// opened (the old one stays).
int otvorFontJazyka();
int zmenVelkostOkna(int w,
                    int h); // a resized window: the game's own window again; 0 (message printed) if none

SDL_Surface* loadImage(const char* path, int alpha); // caller owns the result; null on failure
