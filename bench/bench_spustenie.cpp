// What the data search adds to every start: the folder tests and the change of folder, found at
// once (POMANCI_DATA_DIR) and after every candidate failed (the error path).
#include "spustenie.h"

#include <benchmark/benchmark.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The game folder beside the bench folder of the build, unless POMANCI_GAME_DIR names it.
static std::string gameDir() {
    const char* env = getenv("POMANCI_GAME_DIR");
    if (env && *env) return env;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "game";
    exe[n] = 0;
    std::string s = exe;
    return s.substr(0, s.rfind('/')) + "/../game";
}

static void BM_DataDirFromEnvironment(benchmark::State& state) {
    setenv("POMANCI_DATA_DIR", gameDir().c_str(), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(prejdiDoAdresaraDat());
    unsetenv("POMANCI_DATA_DIR");
}
BENCHMARK(BM_DataDirFromEnvironment);

static void BM_DataDirNowhere(benchmark::State& state) {
    unsetenv("POMANCI_DATA_DIR");
    // The bench folder holds no data; the one error line per try goes nowhere.
    FILE* err = freopen("/dev/null", "w", stderr);
    for (auto _ : state)
        benchmark::DoNotOptimize(prejdiDoAdresaraDat());
    if (err) benchmark::DoNotOptimize(err);
}
BENCHMARK(BM_DataDirNowhere);

static void BM_CommandLine(benchmark::State& state) {
    char a0[] = "pomanci", a1[] = "-client", a2[] = "--scale", a3[] = "2";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    for (auto _ : state)
        benchmark::DoNotOptimize(spracujPrikazovyRiadok(4, argv));
}
BENCHMARK(BM_CommandLine);
