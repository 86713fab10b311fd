// Window scaling: the game always draws one 640x480 picture (`screen`); on a large desktop the window
// shows it at 2x or 3x, nearest neighbour, and full screen shows it centred at the largest whole scale
// that fits. Under sdl12-compat the library scales by itself and the picture is never scaled twice.
#pragma once
#include <SDL/SDL.h>

enum { SKALA_W = 640, SKALA_H = 480, SKALA_MAX = 3 };

// --- the video mode
// Before the video subsystem starts: under sdl12-compat, SDL2's software renderer and the window's own
// framebuffer. Otherwise the library presents through OpenGL and loads Mesa's software rasteriser:
// about 90 MB more and 30 threads for a picture it only copies. A user's own setting stays.
void skalaPredVideom();
// Sets the window (or full screen with SDL_FULLSCREEN in flags) and returns the 640x480 surface the game
// draws on: the window surface itself at 1x, a separate picture scaled into the window otherwise. What
// `stary` (the previous picture, may be null) showed is kept. Null when no mode could be set.
SDL_Surface* skalaNastavRezim(SDL_Surface* stary, int bpp, int flags);
// After a resize event of w x h: the game's own window again (the same surface when nothing changes).
SDL_Surface* skalaZmenaOkna(SDL_Surface* obraz, int w, int h, int bpp, int flags);
void quitSkala();
// The window's scale for the next mode: 1..3, or 0 for the largest that fits the desktop.
void skalaZvolOkno(int s);

// --- every frame
// Pushes the rectangles of the picture to the display in one update call, scaled when it is scaled.
void skalaPushni(SDL_Surface* obraz, const SDL_Rect* r, int n);
void skalaMys(int* x, int* y); // window coordinates back to the 640x480 picture

// --- the rules, for the tests
int skalaPreDesktop(int w, int h);        // largest scale whose window fits 90 % of the desktop; 1 if unknown
int skalaCoSaZmesti(int s, int w, int h); // s, lowered until the window fits a known w x h desktop
int skalaCelaObrazovka(int w, int h, int* ox, int* oy); // scale and centring offsets for full screen
int skalaZTextu(const char* text); // "1".."3" -> the scale; 0 (message printed) for anything else
SDL_Rect skalujObdlznik(SDL_Rect r, int s, int ox, int oy);
// Copies rectangle r of the picture into the window surface at scale s, offset (ox, oy).
void skalujPixely(SDL_Surface* zdroj, SDL_Rect r, SDL_Surface* ciel, int s, int ox, int oy);
int skalaMysNaObraz(int v, int s, int o, int max); // one window coordinate -> 0..max-1 of the picture
int jeSdl12Compat();
int getSkala();                    // the scale of the present mode
void skalaDesktop(int* w, int* h); // the desktop as read before the first mode; 0 x 0 when unknown
