// One frame of the shell: the background, 50 draw-list entries (in one of two places, so that every
// frame changes pixels) and their update rectangles; beside it one plain full-screen blit of the same
// background and one full-screen update. On the dummy video driver, or with POMANCI_BENCH_X11=1 in a
// real X11 window (DISPLAY).
#include "interface.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

SDL_Surface* g_pozadie = nullptr;
SDL_Surface* g_postavicka = nullptr;

// SDL with a 32-bit screen, a converted background and a 40x54 alpha sprite; made once per process.
void pripravSdl() {
    if (screen) return;
    const char* x11 = getenv("POMANCI_BENCH_X11");
    if (!x11 || strcmp(x11, "1") != 0) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) abort();
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    if (!screen) abort();
    SDL_ShowCursor(SDL_DISABLE); // as the shell does: the program draws its own pointer
    zamky.prekresli = SDL_CreateMutex();

    SDL_Surface* p = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xff0000, 0xff00, 0xff, 0);
    for (int y = 0; y < 480; y += 16) {
        SDL_Rect r = {0, (Sint16)y, 640, 16};
        SDL_FillRect(p, &r, SDL_MapRGB(p->format, (Uint8)y, 80, (Uint8)(255 - y / 2)));
    }
    g_pozadie = SDL_DisplayFormat(p);
    SDL_FreeSurface(p);

    SDL_Surface* s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 54, 32, 0xff0000, 0xff00, 0xff, (Uint32)0xff000000);
    // Like a figure: an opaque body inside a transparent box, a soft rim between them.
    SDL_LockSurface(s);
    for (int y = 0; y < 54; y++)
        for (int x = 0; x < 40; x++) {
            double dx = (x - 19.5) / 20.0, dy = (y - 26.5) / 27.0, d = dx * dx + dy * dy;
            Uint8 a = d < 0.8 ? 255 : d < 1.0 ? 128 : 0;
            ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = SDL_MapRGBA(s->format, 200, 40, 40, a);
        }
    SDL_UnlockSurface(s);
    g_postavicka = SDL_DisplayFormatAlpha(s);
    SDL_FreeSurface(s);
    // Run from the game folder, the game's own pictures go through the game's own loader.
    if (SDL_Surface* bg = loadImage("./image/main_menu.png", 0)) {
        SDL_FreeSurface(g_pozadie);
        g_pozadie = bg;
    }
    if (SDL_Surface* pom = loadImage("./image/pom1a.png", 1)) {
        SDL_FreeSurface(g_postavicka);
        g_postavicka = pom;
    }
}

void BM_ShellFrame(benchmark::State& state) {
    pripravSdl();
    int snimka = 0;
    for (auto _ : state) {
        kresliPozadie(g_pozadie);
        int posun = 7 * (snimka++ & 1);
        for (int i = 0; i < 50; i++) {
            int x = (i * 97) % 600 + posun, y = (i * 53) % 380;
            pridajImage(&zoznamImage, g_postavicka, x, y, 40, 54, 0, 0, 40, 54, i % 3, 1);
        }
        zoznamImageShow(&zoznamImage);
        akciaPrekresli(&zoznamPrekresli);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShellFrame);

void BM_FullScreenBlit(benchmark::State& state) {
    pripravSdl();
    for (auto _ : state) {
        SDL_BlitSurface(g_pozadie, nullptr, screen, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenBlit);

void BM_FullScreenPush(benchmark::State& state) {
    pripravSdl();
    for (auto _ : state)
        SDL_UpdateRect(screen, 0, 0, 0, 0);
}
BENCHMARK(BM_FullScreenPush);

// A 40x30 opaque picture in the screen's format, 240 times over the screen (the bushes of a busy
// field): SDL's blit beside the game's plain copy of its rows.
SDL_Surface* opaknyMaly() {
    static SDL_Surface* s = nullptr;
    if (!s) {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, screen->format->Rmask, screen->format->Gmask,
                                 screen->format->Bmask, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 30, 160, 40));
    }
    return s;
}

void BM_SmallOpaqueSdlBlit(benchmark::State& state) {
    pripravSdl();
    SDL_Surface* s = opaknyMaly();
    for (auto _ : state) {
        for (int i = 0; i < 240; i++) {
            SDL_Rect z = {0, 0, 40, 30}, c = {(Sint16)(5 + (i % 20) * 31), (Sint16)(5 + (i / 20) * 35), 0, 0};
            SDL_BlitSurface(s, &z, screen, &c);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SmallOpaqueSdlBlit);

void BM_SmallOpaqueCopy(benchmark::State& state) {
    pripravSdl();
    SDL_Surface* s = opaknyMaly();
    for (auto _ : state) {
        for (int i = 0; i < 240; i++)
            kopirujObrazok(s, {0, 0, 40, 30}, 5 + (i % 20) * 31, 5 + (i / 20) * 35);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SmallOpaqueCopy);

// One plain copy of a whole 640x480x4 picture, the floor of any frame that changes everything.
void BM_FullScreenMemcpy(benchmark::State& state) {
    std::vector<Uint8> a((size_t)640 * 480 * 4, 1), b(a.size());
    for (auto _ : state) {
        memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenMemcpy);

// The shell's own share of a frame: the two lists with their 50 entries and rectangles, no blits.
void BM_ListsOnly(benchmark::State& state) {
    pripravSdl();
    for (auto _ : state) {
        for (int i = 0; i < 50; i++) {
            int x = (i * 97) % 600, y = (i * 53) % 380;
            pridajImage(&zoznamImage, nullptr, x, y, 40, 54, 0, 0, 40, 54, i % 3, 1);
        }
        zoznamImageShow(&zoznamImage);
        akciaPrekresli(&zoznamPrekresli);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ListsOnly);

} // namespace
