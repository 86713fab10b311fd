// Time from one client's send of a "pohyb" line to its arrival at another client through the
// server's relay, on loopback, with 7 and with 31 clients connected, while a thread holds the game
// locks as the main loop does: every 25 ms a tick under zamky.akcia, then a frame under zamky.kresli
// (1 ms and 4 ms, about what a match costs in a real window). Reports the median and the 99th
// percentile of the single lines as counters (microseconds).
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "nastaveniaSiete.h"
#include "siet.h"

#include <SDL/SDL.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

struct Klient {
    TCPsocket socket = nullptr;
    SDLNet_SocketSet set = nullptr;
};

// Reads from k until a newline has come; false when the connection ends.
static bool citajRiadok(Klient& k) {
    char buf[512];
    for (;;) {
        int n = SDLNet_TCP_Recv(k.socket, buf, sizeof buf);
        if (n <= 0) return false;
        if (memchr(buf, '\n', n)) return true;
    }
}

// Reads whatever is waiting, without blocking.
static void vyprazdni(Klient& k) {
    char buf[4096];
    while (SDLNet_CheckSockets(k.set, 0) > 0)
        if (SDLNet_TCP_Recv(k.socket, buf, sizeof buf) <= 0) return;
}

// Holds the game locks like the main loop until stop is set.
static void hlavnaSlucka(std::atomic<bool>* stop) {
    while (!*stop) {
        SDL_mutexP(zamky.akcia);
        SDL_Delay(1);
        SDL_mutexV(zamky.akcia);
        SDL_mutexP(zamky.kresli);
        SDL_Delay(4);
        SDL_mutexV(zamky.kresli);
        SDL_Delay(20); // the loop ticks every 25 ms
    }
}

static void BM_RelayPohyb(benchmark::State& state) {
    const int KLIENTOV = (int)state.range(0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    TTF_Init();
    g_font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
    zamky.akcia = SDL_CreateMutex();
    zamky.kresli = SDL_CreateMutex();
    zamky.prekresli = SDL_CreateMutex();
    SDLNet_Init();
    initNastaveniaSiete();
    int port = 20000 + getpid() % 12000; // below the ports of outgoing connections
    setNastaveniaSieteStav(1);
    setPocetHracovKtoriSaPripoja(KLIENTOV);
    setSietovyPortServera(port);
    vytvorBulancov(getZapas(), KLIENTOV + 1, 0);
    initServer();

    std::vector<Klient> klienti(KLIENTOV);
    IPaddress ip;
    SDLNet_ResolveHost(&ip, "127.0.0.1", (Uint16)port);
    for (Klient& k : klienti) {
        for (int pokus = 0; pokus < 300 && !k.socket; pokus++) {
            k.socket = SDLNet_TCP_Open(&ip);
            if (!k.socket) SDL_Delay(10);
        }
        if (!k.socket) {
            state.SkipWithError("cannot connect to the server");
            return;
        }
        k.set = SDLNet_AllocSocketSet(1);
        SDLNet_TCP_AddSocket(k.set, k.socket);
    }
    SDL_Delay(300); // the start sequence
    for (Klient& k : klienti)
        vyprazdni(k);

    std::atomic<bool> stop{false};
    std::thread slucka(hlavnaSlucka, &stop);
    std::vector<double> casy;
    casy.reserve(state.max_iterations);
    int i = 0;
    for (auto _ : state) {
        char line[64];
        int n = snprintf(line, sizeof line, "pohyb 1 %d %d 6\n", 100 + i % 400, 100 + i % 300);
        auto start = std::chrono::steady_clock::now();
        SDLNet_TCP_Send(klienti[0].socket, line, n);
        if (!citajRiadok(klienti[1])) {
            state.SkipWithError("the relay ended");
            break;
        }
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        casy.push_back(s * 1e6);
        for (int j = 2; j < KLIENTOV; j++)
            vyprazdni(klienti[j]);
        i++;
    }
    stop = true;
    slucka.join();
    if (!casy.empty()) {
        std::sort(casy.begin(), casy.end());
        state.counters["median_us"] = casy[casy.size() / 2];
        state.counters["p99_us"] = casy[std::min(casy.size() - 1, casy.size() * 99 / 100)];
        state.counters["max_us"] = casy.back();
    }
    for (Klient& k : klienti) {
        SDLNet_FreeSocketSet(k.set);
        SDLNet_TCP_Close(k.socket);
    }
    quitSiet();
    odstranBulancov(getZapas());
    quitNastaveniaSiete();
    SDLNet_Quit();
    SDL_Quit();
}
BENCHMARK(BM_RelayPohyb)->Arg(7)->Arg(31)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);
