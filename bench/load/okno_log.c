/* Preloaded into the game by the load scripts: records, from outside the game's own code, when frames
 * reach the display. One line per burst of screen pushes (calls less than 4 ms apart are one frame),
 * "F" for a whole-window flip or a push of the whole 640x480 picture in one rectangle, "M" for each single push of the message-line rectangle that every frame
 * queues (one a frame when rectangles go out one call each), with CLOCK_REALTIME microseconds.
 * File: $POMANCI_OKNO_LOG. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* f;
static long long posledny;

static long long teraz(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

static void zapis(char druh, int pocet) {
    if (!f) {
        const char* p = getenv("POMANCI_OKNO_LOG");
        if (!p) return;
        f = fopen(p, "w");
        if (!f) return;
        setvbuf(f, NULL, _IOLBF, 0);
    }
    long long t = teraz();
    if (druh == 'M') {
        fprintf(f, "M %lld 1\n", t);
        return;
    }
    if (druh == 'F' || t - posledny > 4000) fprintf(f, "%c %lld %d\n", druh, t, pocet);
    posledny = t;
}

void SDL_UpdateRect(SDL_Surface* s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static void (*p)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32);
    if (!p) p = (void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32))dlsym(RTLD_NEXT, "SDL_UpdateRect");
    if (x == 100 && y == 230 && w == 440) zapis('M', 1);
    zapis('U', 1);
    p(s, x, y, w, h);
}

void SDL_UpdateRects(SDL_Surface* s, int n, SDL_Rect* r) {
    static void (*p)(SDL_Surface*, int, SDL_Rect*);
    if (!p) p = (void (*)(SDL_Surface*, int, SDL_Rect*))dlsym(RTLD_NEXT, "SDL_UpdateRects");
    if (n == 1 && r && r->x == 0 && r->y == 0 && r->w == 640 && r->h == 480)
        zapis('F', 0);
    else
        zapis('U', n);
    p(s, n, r);
}

int SDL_Flip(SDL_Surface* s) {
    static int (*p)(SDL_Surface*);
    if (!p) p = (int (*)(SDL_Surface*))dlsym(RTLD_NEXT, "SDL_Flip");
    int v = p(s);
    zapis('F', 0);
    return v;
}
