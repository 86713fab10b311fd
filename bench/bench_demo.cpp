// Demos: a 5-minute local match (12 000 ticks) on the meadow with both players driven by a key script
// that changes the keys every 5 ticks, played with recording off and on (the cost of recording per
// tick, the demo's size), and the headless replay of that demo (ticks per second). The file write at
// the end of a match is timed on its own. Run from the game folder (or set POMANCI_GAME_DIR); the home
// is a temporary folder.
#include "okno_benchu.h"
#include "bulanec.h"
#include "demoZapasu.h"
#include "hraSa.h"
#include "interface.h"
#include "keytable.h"
#include "nastaveniaHodnoty.h"
#include "protokol.h"
#include "zapas.h"
#include "suborLevel.h"
#include "zvuky.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int TIKOV = 12000;
char** meadow = nullptr;

void priprav() {
    if (screen) return;
    char domov[] = "/tmp/pomanci-bench-demo-XXXXXX";
    if (!mkdtemp(domov)) abort();
    setenv("USERPROFILE", domov, 1);
    otvorOknoBenchu(false);
    vytvorDomovskyAdresar();
    zapojSiet();
    setZvukyStatus(0);
    initSuborLevelov();
    initKeytable();
    initBulanec();
    initHraSa();
    int i = getCisloLevelu("level01-meadow.level");
    if (i < 0) abort();
    meadow = level[i].riadkyLevelu;
    for (int kod = 0; kod < 16; kod++)
        nastaveniaHodnoty.povolene[kod] = (kod >= 1 && kod <= 6) || (kod >= 8 && kod <= 13);
    nastaveniaHodnoty.pocetKol = 100000;
}

// The keys of the right and the left player (the default key table): up, right, left, down, shoot,
// switch.
const int KLAVESY[2][6] = {{SDLK_UP, SDLK_RIGHT, SDLK_LEFT, SDLK_DOWN, SDLK_RCTRL, SDLK_RSHIFT},
                           {SDLK_w, SDLK_d, SDLK_a, SDLK_s, SDLK_LCTRL, SDLK_q}};

void drz(int kluc, int drzi) {
    int n = 0;
    Uint8* k = SDL_GetKeyState(&n);
    if (kluc < n) k[kluc] = (Uint8)drzi;
}

void pusti() {
    for (const auto& h : KLAVESY)
        for (int k : h)
            drz(k, 0);
    drz(SDLK_p, 0);
}

// One 5-minute match; the keys are set outside the timing (they stand for the player's hands).
void zapas(benchmark::State* state, bool nahravat) {
    Zapas* z = getZapas();
    demoNahravanie(getZapas(), nahravat);
    setSemienkoZapasu(true, 77);
    setNazovLevelu("level01-meadow.level");
    nacitajLevel(z, meadow);
    vytvorBulancov(z, 2, 0);
    pridajZbran(z);
    zapniVypniPauzu(z);
    unsigned skript = 12345;
    for (int t = 0; t < TIKOV && z->pole.armadaBulancov; t++) {
        if (t == 12 || t == 14 || t % 5 == 0) {
            if (state) state->PauseTiming();
            if (t == 12) drz(SDLK_p, 1);
            if (t == 14) drz(SDLK_p, 0);
            if (t > 20 && t % 5 == 0) {
                pusti();
                for (int h = 0; h < 2; h++) {
                    skript = skript * 1103515245u + 12345u;
                    unsigned r = (skript >> 16) & 0x7fff;
                    if (r % 5 < 4) drz(KLAVESY[h][r % 5], 1);
                    if ((r >> 3) % 3 == 0) drz(KLAVESY[h][4], 1);
                    if ((r >> 5) % 9 == 0) drz(KLAVESY[h][5], 1);
                }
            }
            if (state) state->ResumeTiming();
        }
        akciaHraSa(z);
    }
    if (state) state->PauseTiming();
    pusti();
    uvolniZapas(z); // writes the demo when recording: not a tick's cost
    demoNahravanie(getZapas(), 0);
    if (state) state->ResumeTiming();
}

void BM_Zapas5Minut(benchmark::State& state) {
    priprav();
    bool nahravat = state.range(0) != 0;
    for (auto _ : state)
        zapas(&state, nahravat);
    state.counters["ns_per_tick"] = benchmark::Counter(
        (double)state.iterations() * TIKOV, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (nahravat) {
        struct stat st;
        if (stat(demoPoslednySubor(getZapas()), &st) == 0) state.counters["demo_bytes"] = (double)st.st_size;
    }
}
BENCHMARK(BM_Zapas5Minut)->Arg(0)->Arg(1)->ArgName("nahravanie")->Unit(benchmark::kMillisecond)->MinTime(2);

// The recorded 5-minute demo replayed with no window: one iteration is the whole demo.
void BM_PrehravanieBezOkna(benchmark::State& state) {
    priprav();
    static Demo demo;
    static bool mam = false;
    if (!mam) {
        zapas(nullptr, true);
        std::string chyba;
        if (!demoCitajSubor(demoPoslednySubor(getZapas()), &demo, &chyba)) state.SkipWithError(chyba.c_str());
        mam = true;
    }
    int stav = DEMO_BEZI;
    for (auto _ : state) {
        std::string chyba;
        if (!demoSpustiPrehravanie(getZapas(), &demo, meadow, &chyba)) state.SkipWithError(chyba.c_str());
        stav = DEMO_BEZI;
        while (stav == DEMO_BEZI)
            stav = demoKrok(getZapas());
        state.PauseTiming();
        demoSkonciPrehravanie(getZapas());
        state.ResumeTiming();
    }
    if (stav != DEMO_SKONCIL) state.SkipWithError("the replay differed");
    state.counters["ticks_per_s"] =
        benchmark::Counter((double)state.iterations() * demo.h.tikov, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrehravanieBezOkna)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
