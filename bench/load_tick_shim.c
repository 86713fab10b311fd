/* Preloaded into the game by bench/load_net.sh: counts the ticks it takes from its event queue and
 * keeps the count in the file named by POMANCI_TICKFILE, so the load program can read the game's
 * real tick rate without touching its code. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static long pocet;
static int subor = -1;

static void tik(void) {
    long n = __atomic_add_fetch(&pocet, 1, __ATOMIC_RELAXED);
    if (subor == -1) {
        const char* f = getenv("POMANCI_TICKFILE");
        subor = f ? open(f, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -2;
    }
    if (subor >= 0) {
        char b[32];
        int l = snprintf(b, sizeof b, "%ld\n", n);
        if (pwrite(subor, b, (size_t)l, 0) < 0) subor = -2;
    }
}

/* Every tick of the game is one user event taken from the queue. */
int SDL_WaitEvent(SDL_Event* e) {
    static int (*f)(SDL_Event*);
    if (!f) f = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_WaitEvent");
    int r = f(e);
    if (r && e && e->type == SDL_USEREVENT) tik();
    return r;
}

int SDL_PollEvent(SDL_Event* e) {
    static int (*f)(SDL_Event*);
    if (!f) f = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    int r = f(e);
    if (r && e && e->type == SDL_USEREVENT) tik();
    return r;
}
