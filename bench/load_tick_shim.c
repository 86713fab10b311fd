/* Preloaded into the game by bench/load_net.sh: counts the game's ticks and keeps the count in the
 * file named by POMANCI_TICKFILE, so the load program can read the real tick rate without touching
 * the game's code.
 *
 * The game's tick function lives in the executable, so calls to it cannot be interposed. The main
 * loop can: every round takes the whole event queue (SDL_PollEvent until it returns 0), then either
 * runs the tick or sleeps in ppoll until input or the deadline. So on the main thread a round whose
 * empty SDL_PollEvent is followed by another SDL_PollEvent, with no ppoll between, ran exactly one
 * tick. Frames pushed would not do: a frame that changes nothing pushes nothing. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static long pocet;
static int subor = -1;
static int poPrazdnom; /* main thread: the last round's queue was empty and it has not slept since */

static int hlavneVlakno(void) {
    return (pid_t)syscall(SYS_gettid) == getpid();
}

static void tik(void) {
    long n = ++pocet;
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

int SDL_PollEvent(SDL_Event* e) {
    static int (*f)(SDL_Event*);
    if (!f) f = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (!hlavneVlakno()) return f(e);
    if (poPrazdnom) tik();
    int r = f(e);
    poPrazdnom = !r;
    return r;
}

int ppoll(struct pollfd* p, nfds_t n, const struct timespec* t, const sigset_t* m) {
    static int (*f)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*);
    if (!f)
        f = (int (*)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*))dlsym(RTLD_NEXT,
                                                                                            "ppoll");
    if (hlavneVlakno()) poPrazdnom = 0;
    return f(p, n, t, m);
}
