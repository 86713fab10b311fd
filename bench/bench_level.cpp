// Huge inputs on the dummy video driver: a level file of 20 000 walls (the start of its match, then a
// tick and a frame on it) and a data folder of 10 000 levels (the level index and the first frame of the
// level selection). Resident memory is reported beside the time (RSS_MB now, HWM_MB the peak of the
// process), so run one benchmark per process for a clean peak:
//   POMANCI_GAME_DIR=$PWD/build/game build/bench/bench_level --benchmark_filter=BM_MatchStart20000
// Run from the game folder (or set POMANCI_GAME_DIR).
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "panel.h"
#include "protokol.h"
#include "suborLevel.h"
#include "vyberLevel.h"
#include "widget_button.h"

#include <SDL/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string hra;
std::vector<std::string> riadky;
std::vector<char*> level;

double pamatMB(const char* pole) {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return 0;
    char r[256];
    double kb = 0;
    size_t n = strlen(pole);
    while (fgets(r, sizeof r, f))
        if (strncmp(r, pole, n) == 0) kb = atof(r + n + 1);
    fclose(f);
    return kb / 1024.0;
}

void pamat(benchmark::State& state) {
    state.counters["RSS_MB"] = pamatMB("VmRSS");
    state.counters["HWM_MB"] = pamatMB("VmHWM");
}

void pripravSdl() {
    if (screen) return;
    const char* g = getenv("POMANCI_GAME_DIR");
    char cwd[512];
    hra = g ? g : (getcwd(cwd, sizeof cwd) ? cwd : ".");
    if (chdir(hra.c_str()) != 0) perror("chdir");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) abort();
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    if (!screen) abort();
    zamky.akcia = SDL_CreateMutex();
    zamky.kresli = SDL_CreateMutex();
    zamky.prekresli = SDL_CreateMutex();
}

// 20 000 walls of 6x6 over the upper two thirds of the field, each spot taken four or five times; the
// lower third stays free for the players and items.
void velkyLevel() {
    if (!level.empty()) return;
    riadky.push_back("SETPLOCHA lvl-meadow-bg.png");
    for (int i = 0; i < 20000; i++) {
        int x = (i % 100) * 6, y = ((i / 100) % 45) * 6;
        std::string xs = std::to_string(x), ys = std::to_string(y);
        riadky.push_back("ADD " + xs + " " + ys + " 6 6 " + xs + " " + ys +
                         " 6 6 1 lvl-meadow-wall-40x48.png");
    }
    for (auto& r : riadky)
        level.push_back(&r[0]);
    level.push_back(nullptr);
}

// SDL, the match's modules and the 20 000-wall level read, ready to start.
void pripravVelkyZapas() {
    pripravSdl();
    initBulanec();
    initPanel();
    initHraSa();
    zapojSiet(); // a match starts its chat as in the game
    velkyLevel();
}

void zacniZapas() {
    srand(7);
    nacitajLevel(getZapas(), level.data());
    vytvorBulancov(getZapas(), 2, 0);
    pridajZbran(getZapas());
}

void BM_MatchStart20000(benchmark::State& state) {
    pripravVelkyZapas();
    for (auto _ : state) {
        zacniZapas();
        state.PauseTiming();
        uvolniZapas(getZapas());
        state.ResumeTiming();
    }
    zacniZapas(); // the memory of a running match
    pamat(state);
    uvolniZapas(getZapas());
}

void BM_TickAndFrame20000(benchmark::State& state) {
    pripravVelkyZapas();
    setLimitKol(1000000);
    zacniZapas();
    for (auto _ : state) {
        akciaHraSa(getZapas());
        kresliHraSa(getZapas());
        akciaPrekresli(&zoznamPrekresli);
    }
    pamat(state);
    uvolniZapas(getZapas());
}

// A field packed wall to wall (4 300 walls of 10x10, then the limit's worth more on top): the search
// for a free place finds none and gives up; its cost is what a spawn costs on such a level.
void BM_FreePlacePacked(benchmark::State& state) {
    pripravSdl();
    std::vector<std::string> r;
    for (int i = 0; i < 5000; i++) {
        int x = (i % 64) * 10, y = ((i / 64) % 43) * 10;
        r.push_back("ADD " + std::to_string(x) + " " + std::to_string(y) + " 10 10 0 0 10 10 1 x.png");
    }
    std::vector<char*> p;
    for (auto& s : r)
        p.push_back(&s[0]);
    p.push_back(nullptr);
    nacitajLevel(getZapas(), p.data());
    for (auto _ : state) {
        int x = 0, y = 0;
        volnyPriestor(getZapas(), &x, &y, 30, 30);
        benchmark::DoNotOptimize(x);
    }
    uvolniZapas(getZapas());
}

// A game folder whose data/ holds 10 000 small levels, each naming its own two previews (one of the
// shipped preview pictures), and a home whose language is English.
std::string priecinok;

void velkyPriecinok() {
    if (!priecinok.empty()) return;
    char tmpl[] = "/tmp/pomanci-bench-XXXXXX";
    std::string d = mkdtemp(tmpl);
    priecinok = d;
    for (const char* p : {"image", "fonts", "lang", "sound", "music"})
        if (symlink((hra + "/" + p).c_str(), (d + "/" + p).c_str()) != 0) perror("symlink");
    mkdir((d + "/data").c_str(), 0755);
    mkdir((d + "/home").c_str(), 0755);
    static const char* const temy[] = {"meadow", "crypt", "forest", "factory",
                                       "space",  "sewer", "ice",    "temple"};
    for (int i = 0; i < 10000; i++) {
        const char* t = temy[i % 8];
        char meno[64];
        snprintf(meno, sizeof meno, "%s/data/level%05d", d.c_str(), i);
        FILE* f = fopen(meno, "w");
        if (!f) abort();
        fprintf(f,
                "TITLE en Level %d\nSCREEN lvl-%s-screen.png\nSCREENSHADOW lvl-%s-screen-shadow.png\n"
                "SETPLOCHA lvl-meadow-bg.png\nADD 0 0 10 10 0 0 10 10 1 lvl-meadow-wall-40x48.png\n",
                i, t, t);
        fclose(f);
    }
    if (chdir(d.c_str()) != 0) abort();
    setenv("USERPROFILE", (d + "/home").c_str(), 1);
    vytvorDomovskyAdresar();
    FILE* f = fopen((d + "/home/Pomanci/language").c_str(), "w");
    if (f) {
        fputs("en\n", f);
        fclose(f);
    }
    initJazyk();
    TTF_Init();
    g_font = TTF_OpenFont(("./fonts/" + std::string(getJazykFont())).c_str(), getJazykFontSize());
    initButton();
}

void BM_Menu10000(benchmark::State& state) {
    pripravSdl();
    velkyPriecinok();
    // One progress line per level goes to /dev/null, not into the report.
    fflush(stdout);
    int vystup = dup(1), nic = open("/dev/null", O_WRONLY);
    dup2(nic, 1);
    for (auto _ : state) {
        initSuborLevelov();
        initVyberLevel();
        kresliVyberLevel();
        akciaPrekresli(&zoznamPrekresli);
        state.PauseTiming();
        quitVyberLevel();
        quitSuborLevel();
        state.ResumeTiming();
    }
    initSuborLevelov();
    initVyberLevel();
    kresliVyberLevel();
    pamat(state);
    quitVyberLevel();
    quitSuborLevel();
    fflush(stdout);
    dup2(vystup, 1);
    close(nic);
    close(vystup);
    if (system(("rm -rf '" + priecinok + "'").c_str()) != 0) perror("rm");
}

} // namespace

BENCHMARK(BM_MatchStart20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TickAndFrame20000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FreePlacePacked)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Menu10000)->Unit(benchmark::kMillisecond)->Iterations(3);
