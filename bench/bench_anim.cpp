// The field of 240 animations that change frame every tick (20 x 12 bushes, as bench/load/anim240.sh
// writes it): one running tick, its frame and its push, beside one memcpy of the whole picture and one
// full-screen update in the same process; the tick also at the game's own pace. On the dummy video driver, or
// with POMANCI_BENCH_X11=1 in a real X11 window (DISPLAY). Run from the game folder (or set
// POMANCI_GAME_DIR).
#include "okno_benchu.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "panel.h"
#include "zapas.h"
#include "snimka.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void pripravPole() {
    if (screen) return;
    otvorOknoBenchu(true);
    initBulanec();
    initPanel();
    initHraSa();
    static std::vector<std::string> riadky;
    static std::vector<char*> level;
    riadky.push_back("SETPLOCHA lvl-forest-bg.png");
    for (int r = 0; r < 12; r++)
        for (int c = 0; c < 20; c++)
            riadky.push_back("ANIMACIA " + std::to_string(5 + c * 31) + " " + std::to_string(5 + r * 35) +
                             " 40 30 1 4 8 1 1 1 0 lvl-forest-bush.png");
    for (auto& r : riadky)
        level.push_back(&r[0]);
    level.push_back(nullptr);
    setLimitKol(1000000);
    nacitajLevel(getZapas(), level.data());
    vytvorBulancov(getZapas(), 2, 0);
    setMiesto_v_hre(MIESTO_HRA);
}

void BM_Anim240TickFramePush(benchmark::State& state) {
    pripravPole();
    for (auto _ : state) {
        akciaHraSa(getZapas());
        kresliHraSa(getZapas());
        akciaPrekresli(&zoznamPrekresli);
        benchmark::ClobberMemory();
    }
    state.counters["whole"] = testPocetZmenenych() == -1;
}
BENCHMARK(BM_Anim240TickFramePush)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same at the game's pace: 25 ms between ticks, so each tick finds its pictures and the screen
// gone cold from the caches, as the running game does.
void BM_Anim240Paced(benchmark::State& state) {
    pripravPole();
    for (auto _ : state) {
        state.PauseTiming();
        usleep(24000);
        state.ResumeTiming();
        akciaHraSa(getZapas());
        kresliHraSa(getZapas());
        akciaPrekresli(&zoznamPrekresli);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Anim240Paced)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(80)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_FullScreenUpdate(benchmark::State& state) {
    pripravPole();
    for (auto _ : state)
        SDL_UpdateRect(screen, 0, 0, 0, 0);
}
BENCHMARK(BM_FullScreenUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FullScreenMemcpy(benchmark::State& state) {
    std::vector<Uint8> a((size_t)640 * 480 * 4, 1), b(a.size());
    for (auto _ : state) {
        memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenMemcpy)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
