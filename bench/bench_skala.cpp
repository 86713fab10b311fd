// A frame in a real X11 window (run under Xvfb with DISPLAY set) at 1x, 2x and 3x, set up as the game
// sets its video mode: the menu frame (the whole picture drawn and pushed) and the match frame (the
// background restored under 20 moving figures, 20 sprites drawn, their rectangles pushed in one call).
// The menu frame switches between two pictures: the push skips what the display already shows.
#include "interface.h"
#include "skala.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

SDL_Surface* g_pozadie = nullptr;
SDL_Surface* g_druhe = nullptr; // a second whole picture, so that every menu frame changes all of it
SDL_Surface* g_postavicka = nullptr;
int g_skala = 0;

void pripravRezim(int skala) {
    if (g_skala == skala) return;
    if (g_skala) {
        SDL_FreeSurface(g_pozadie);
        SDL_FreeSurface(g_druhe);
        SDL_FreeSurface(g_postavicka);
        quitSkala();
        SDL_Quit();
    }
    std::string s = std::to_string(skala);
    setenv("POMANCI_SCALE", s.c_str(), 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) abort();
    screen = skalaNastavRezim(nullptr, 0, SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF);
    if (!screen) abort();
    if (!zamky.prekresli) zamky.prekresli = SDL_CreateMutex();
    g_pozadie = loadImage("./image/main_menu.png", 0);
    g_druhe = loadImage("./image/vyber_level.png", 0);
    g_postavicka = loadImage("./image/pom1a.png", 1);
    if (!g_pozadie || !g_druhe || !g_postavicka) abort();
    g_skala = skala;
}

void BM_MenuFrame(benchmark::State& state) {
    pripravRezim((int)state.range(0));
    int t = 0;
    for (auto _ : state) {
        SDL_BlitSurface(++t % 2 ? g_pozadie : g_druhe, nullptr, screen, nullptr);
        pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
        akciaPrekresli(&zoznamPrekresli);
    }
    state.counters["skala"] = getSkala();
}
BENCHMARK(BM_MenuFrame)->Arg(1)->Arg(2)->Arg(3);

void BM_MatchFrame(benchmark::State& state) {
    pripravRezim((int)state.range(0));
    int t = 0;
    for (auto _ : state) {
        t++;
        for (int i = 0; i < 20; i++) {
            int x = (i * 97 + t) % 580, y = (i * 53 + t) % 360;
            SDL_Rect r = {(Sint16)(x - 10), (Sint16)(y - 10), 60, 74};
            SDL_Rect z = r;
            SDL_BlitSurface(g_pozadie, &z, screen, &r);
            pridajImage(&zoznamImage, g_postavicka, x, y, 40, 54, 0, 0, 40, 54, 1, 1);
        }
        zoznamImageShow(&zoznamImage);
        akciaPrekresli(&zoznamPrekresli);
    }
    state.counters["skala"] = getSkala();
}
BENCHMARK(BM_MatchFrame)->Arg(1)->Arg(2)->Arg(3);

// The scaling alone, memory to memory: the whole picture into a window-sized surface.
void BM_ScaleWholePicture(benchmark::State& state) {
    int s = (int)state.range(0);
    SDL_Surface* obraz = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_Surface* okno = SDL_CreateRGBSurface(SDL_SWSURFACE, 640 * s, 480 * s, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_Rect cely = {0, 0, 640, 480};
    for (auto _ : state) {
        skalujPixely(obraz, cely, okno, s, 0, 0);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(obraz);
    SDL_FreeSurface(okno);
}
BENCHMARK(BM_ScaleWholePicture)->Arg(1)->Arg(2)->Arg(3);

} // namespace
