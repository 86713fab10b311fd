// One match tick plus one frame of a busy field: two players, 40 walls, 150 projectiles in flight (two
// laser beams and three bomb-balls among them), 10 items; the same tick + frame for 50 to 3000
// projectiles (bench/exponent.sh prints the growth exponent); the bomb-ball pass alone with 300
// projectiles. Run from the game folder (or set POMANCI_GAME_DIR). On the dummy video driver, or with
// POMANCI_BENCH_X11=1 in a real X11 window (DISPLAY), beside one full-screen SDL_UpdateRect.
#include "okno_benchu.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "panel.h"
#include "protokol.h"
#include "prekazka.h"
#include "snimka.h"
#include "strela.h"
#include "vec.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> riadky;
std::vector<char*> level;

void pripravSdl() {
    if (screen) return;
    otvorOknoBenchu(true);
    initBulanec();
    initPanel();
    initHraSa();
    zapojSiet(); // a match starts its chat as in the game
    // 40 walls of 20x20 in four rows, with free room between the rows, and a background picture.
    riadky.push_back("SETPLOCHA lvl-meadow-bg.png");
    for (int i = 0; i < 40; i++) {
        int x = 20 + (i % 10) * 62, y = 40 + (i / 10) * 100;
        riadky.push_back("ADD " + std::to_string(x) + " " + std::to_string(y) + " 20 20 " +
                         std::to_string(x) + " " + std::to_string(y - 8) +
                         " 20 28 1 lvl-meadow-wall-40x48.png");
    }
    for (auto& r : riadky)
        level.push_back(&r[0]);
    level.push_back(nullptr);
}

// The level with its walls, players and items is made once; every iteration gets fresh projectiles and
// puts the players back, so each measured tick sees the same busy field.
void pripravPole(int strel, int lopt, int laserov) {
    static Bulanec* strelec = nullptr; // a shooter outside the match
    if (!getZapas()->pole.armadaBulancov) {
        srand(7);
        setSemienkoZapasu(true, 7);
        setLimitKol(1000000);
        nacitajLevel(getZapas(), level.data());
        vytvorBulancov(getZapas(), 2, 0);
        for (int i = 0; i < 10; i++)
            pridajZbran(getZapas());
        strelec = newBulanec(0, 0, 5);
    }
    for (int i = 0; i < 2; i++) {
        Bulanec* b = getZapas()->pole.armadaBulancov[i];
        b->x = 320 + 60 * i;
        b->y = 415;
        b->mrtvy = 0;
    }
    for (Vec* v = getZapas()->pole.zoznamVeci; v; v = v->next)
        v->zivot = 500;
    while (getZapas()->pole.zoznamStrel)
        odstranStrelu(&getZapas()->pole, getZapas()->pole.zoznamStrel->id);
    // Two fields in turn, so that every frame changes pixels on the display.
    // The match's own numbers are seeded with the placement's, so every run measures the same field.
    static int ktore = 0;
    int k = ktore++ & 1;
    srand(7 + k);
    zasejZapas(getZapas(), 7 + (uint64_t)k);
    for (int i = 0; i < laserov; i++) {
        strelec->x = 60;
        strelec->y = 60 + 150 * i;
        strelec->smer = 6;
        pridajStrela(&getZapas()->pole, strelec, ZBRAN_LASSER);
    }
    for (int i = 0; i < lopt; i++) {
        strelec->x = 100 + 150 * i;
        strelec->y = 350;
        strelec->smer = 8;
        pridajStrela(&getZapas()->pole, strelec, ZBRAN_BOMBBALL);
    }
    int zostava = strel - 20 * laserov - lopt;
    for (int i = 0; i < zostava; i++) {
        strelec->x = 30 + rand() % 580;
        strelec->y = 30 + rand() % 370;
        strelec->smer = 2 + 2 * (rand() % 4);
        pridajStrela(&getZapas()->pole, strelec, ZBRAN_PISTOL);
    }
}

// Each iteration measures one step of a freshly built busy field; the set-up is not timed.
enum Krok { TICK = 1, FRAME = 2, BOMBBALL = 4 };

int pocetObdlznikov() {
    int n = 0;
    for (Prekreslenie* p = zoznamPrekresli; p; p = p->next)
        n++;
    return n;
}

void zmeraj(benchmark::State& state, int strely, int lasery, int kroky) {
    pripravSdl();
    double obdlzniky = 0, zmenenych = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pripravPole(strely, 3, lasery);
        akciaPrekresli(&zoznamPrekresli);
        state.ResumeTiming();
        if (kroky & TICK) akciaHraSa(getZapas());
        if (kroky & FRAME) {
            kresliHraSa(getZapas());
            state.PauseTiming();
            obdlzniky += pocetObdlznikov();
            state.ResumeTiming();
            akciaPrekresli(&zoznamPrekresli);
            state.PauseTiming();
            zmenenych += testPocetZmenenych();
            state.ResumeTiming();
        }
        if (kroky & BOMBBALL) koliziaStrelaBombBall(&getZapas()->pole);
    }
    // Rectangles queued by a tick + frame, before the push joins them.
    state.counters["rects"] = benchmark::Counter(obdlzniky, benchmark::Counter::kAvgIterations);
    state.counters["redrawn"] = benchmark::Counter(zmenenych, benchmark::Counter::kAvgIterations);
}

void BM_TickAndFrame(benchmark::State& state) {
    zmeraj(state, 150, 2, TICK | FRAME);
}
void BM_TickOnly(benchmark::State& state) {
    zmeraj(state, 150, 2, TICK);
}
void BM_FrameOnly(benchmark::State& state) {
    zmeraj(state, 150, 2, FRAME);
}
void BM_TickAndFrameN(benchmark::State& state) {
    zmeraj(state, (int)state.range(0), 2, TICK | FRAME);
    state.SetComplexityN(state.range(0));
}
void BM_FullScreenUpdate(benchmark::State& state) {
    pripravSdl();
    for (auto _ : state)
        SDL_UpdateRect(screen, 0, 0, 0, 0);
}
void BM_BombBallPass300(benchmark::State& state) {
    zmeraj(state, 300, 0, BOMBBALL);
}

BENCHMARK(BM_TickAndFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickAndFrameN)
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FullScreenUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BombBallPass300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
