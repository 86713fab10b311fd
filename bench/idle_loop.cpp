// What an idle game costs the SDL library itself, apart from the game's drawing: a 640x480 X11 window
// (run under Xvfb with DISPLAY set), a 25 ms timer pushing one user event per tick and a loop waiting
// for events, as the game's main loop does; on every tick nothing, a small or a whole-window update.
// Prints the process's CPU share of one core for each case. With LD_LIBRARY_PATH pointing at
// sdl12-compat it measures that library.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/time.h>

static Uint32 tik(Uint32 interval, void*) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    return interval;
}

static double cpuSekundy() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the loop for `sekundy`; update 0 none, 1 a 60x74 rectangle, 2 the whole window, 3 only pumps
// events 1000 times a second without a timer (the cost of one pump).
static void meraj(SDL_Surface* s, int update, double sekundy, const char* nazov) {
    double c0 = cpuSekundy();
    Uint32 t0 = SDL_GetTicks();
    long tiky = 0;
    SDL_Event e;
    while (SDL_GetTicks() - t0 < sekundy * 1000) {
        if (update == 3) {
            SDL_PumpEvents();
            SDL_Delay(1);
            tiky++;
            continue;
        }
        if (!SDL_WaitEvent(&e)) break;
        if (e.type != SDL_USEREVENT) continue;
        tiky++;
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, (Uint8)tiky, 40, 80));
        if (update == 1) SDL_UpdateRect(s, 100, 100, 60, 74);
        if (update == 2) SDL_UpdateRect(s, 0, 0, 0, 0);
    }
    double cpu = cpuSekundy() - c0, cas = (SDL_GetTicks() - t0) / 1000.0;
    printf("%-34s %5.1f %% of a core, %ld loops, %.0f us CPU per loop\n", nazov, 100 * cpu / cas, tiky,
           tiky ? 1e6 * cpu / tiky : 0.0);
}

int main(int argc, char** argv) {
    double sekundy = argc > 1 ? atof(argv[1]) : 10;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 1;
    SDL_Surface* s = SDL_SetVideoMode(640, 480, 0, SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF);
    if (!s) return 1;
    const SDL_version* v = SDL_Linked_Version();
    printf("SDL %d.%d.%d\n", v->major, v->minor, v->patch);
    meraj(s, 3, sekundy / 2, "event pump 1000/s, no timer");
    SDL_TimerID t = SDL_AddTimer(25, tik, nullptr);
    meraj(s, 0, sekundy, "tick, wait, no update");
    meraj(s, 1, sekundy, "tick, wait, 60x74 update");
    meraj(s, 2, sekundy, "tick, wait, whole-window update");
    SDL_RemoveTimer(t);
    SDL_Quit();
    return 0;
}
