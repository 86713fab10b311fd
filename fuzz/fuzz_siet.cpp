// Network input over real sockets on 127.0.0.1. Odd inputs go to our server (expecting two clients)
// from the first of two plain clients, and the second one sees what is relayed; even inputs come to
// our client from a plain listening socket. The input arrives in chunks whose sizes follow its first
// byte, so lines are cut anywhere, while this thread ticks and draws the match under the game's locks
// as the main loop does. It calls only the transport's public functions (initServer, initClient,
// quitSiet) and the network settings' setters.
#include "fuzz_common.h"

#include "bulanec.h"
#include "hraSa.h"
#include "obrazky.h"
#include "ikonky.h"
#include "keytable.h"
#include "nastaveniaSiete.h"
#include "panel.h"
#include "siet.h"
#include "suborLevel.h"

#include <SDL/SDL_net.h>
#include <cstdint>
#include <cstring>
#include <string>

// The transport's waits are SDL_Delay pauses of whole milliseconds between looks at its threads (the
// end of a game waits for them in 2 ms steps), the most of an input here. The link wraps SDL_Delay:
// under this fuzzer a pause is a tenth as long; every deadline still runs on SDL_GetTicks.
extern "C" void __wrap_SDL_Delay(Uint32 ms) {
    usleep(ms * 100);
}

static int portServera = 0, portKlienta = 0;
static TCPsocket falosnyServer = nullptr;  // plays the server for our client, open for the whole run
static SDLNet_SocketSet cakanie = nullptr; // holds falosnyServer, to wait for our client's connection
static char** levelRiadky = nullptr;

static int volnyPort(int od) {
    for (int p = od; p < od + 2000; p++) {
        IPaddress ip;
        if (SDLNet_ResolveHost(&ip, nullptr, (Uint16)p) != 0) continue;
        if (TCPsocket s = SDLNet_TCP_Open(&ip)) {
            SDLNet_TCP_Close(s);
            return p;
        }
    }
    return od;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    levelRiadky = fuzzSpustiSiet(argc, argv);
    setIPAdresaServera("127.0.0.1");
    // Our server opens its port anew for every input: processes started one after the other (fork
    // mode, parallel runs) must not search from neighbouring ports, or one takes the other's.
    portServera = volnyPort(20000 + getpid() % 4500 * 10);
    portKlienta = volnyPort(portServera + 1);
    IPaddress ip;
    if (SDLNet_ResolveHost(&ip, nullptr, (Uint16)portKlienta) == 0) falosnyServer = SDLNet_TCP_Open(&ip);
    cakanie = SDLNet_AllocSocketSet(1);
    if (falosnyServer) SDLNet_TCP_AddSocket(cakanie, falosnyServer);
    return 0;
}

static TCPsocket pripoj(int port) {
    IPaddress ip;
    if (SDLNet_ResolveHost(&ip, "127.0.0.1", (Uint16)port) != 0) return nullptr;
    for (int pokus = 0; pokus < 200; pokus++) {
        if (TCPsocket s = SDLNet_TCP_Open(&ip)) return s;
        SDL_Delay(1);
    }
    return nullptr;
}

// Reads whatever waits on the socket, so the game's sends never fill its buffer; waits up to ms for the
// first bytes only.
static void vyprazdni(TCPsocket s, SDLNet_SocketSet set, int ms) {
    if (!s) return;
    char buf[4096];
    while (SDLNet_CheckSockets(set, ms) > 0 && SDLNet_SocketReady(s)) {
        if (SDLNet_TCP_Recv(s, buf, sizeof buf) <= 0) break;
        ms = 0;
    }
}

static void tik(bool snimka) {
    SDL_mutexP(zamky.akcia);
    akciaHraSa(getZapas());
    SDL_mutexV(zamky.akcia);
    if (!snimka) return;
    SDL_mutexP(zamky.kresli);
    kresliHraSa(getZapas());
    SDL_mutexV(zamky.kresli);
}

// The input in chunks from `od`, a tick after each, the listener's socket drained as it goes. A frame
// costs as much as many ticks: one is drawn every fourth chunk and at the end. The receiving threads
// on loopback take a chunk within microseconds, so the last ticks wait a fraction of a millisecond
// rather than SDL_Delay's whole ones.
static void posliPoKusoch(TCPsocket kam, TCPsocket pocuva, SDLNet_SocketSet set, const uint8_t* data,
                          size_t size) {
    size_t kus = size ? 1 + data[0] % 48 : 1;
    // A long input in small chunks would cost a tick per byte: at most about 32 ticks an input.
    size_t kusov = size > 1 ? (size - 1 + kus - 1) / kus : 0, krok = kusov > 32 ? kusov / 32 : 1;
    size_t n = 0;
    for (size_t i = 1; i < size; i += kus, n++) {
        size_t dlzka = i + kus <= size ? kus : size - i;
        if (SDLNet_TCP_Send(kam, data + i, (int)dlzka) < (int)dlzka) break;
        if (n % krok != krok - 1) continue;
        tik(n / krok % 4 == 3);
        vyprazdni(pocuva, set, 0);
    }
    for (int t = 0; t < 3; t++) {
        usleep(250);
        tik(t == 2);
        vyprazdni(pocuva, set, 0);
    }
}

static void akoServer(const uint8_t* data, size_t size) {
    setNastaveniaSieteStav(1);
    setSietovyPortServera(portServera);
    setPocetHracovKtoriSaPripoja(2);
    miesto_v_hre = MIESTO_HRA;
    nacitajLevel(getZapas(), levelRiadky);
    vytvorBulancov(getZapas(), 3, 0);
    snprintf(nastaveniaHodnoty.levelServera, sizeof nastaveniaHodnoty.levelServera, "%s",
             level[0].menoSuboru);
    initServer();
    TCPsocket a = pripoj(portServera), b = pripoj(portServera);
    SDLNet_SocketSet set = SDLNet_AllocSocketSet(2);
    if (a) SDLNet_TCP_AddSocket(set, a);
    if (b) SDLNet_TCP_AddSocket(set, b);
    vyprazdni(b, set, 50); // the start sequence
    if (a && b) posliPoKusoch(a, b, set, data, size);
    quitSiet();
    SDLNet_FreeSocketSet(set);
    if (a) SDLNet_TCP_Close(a);
    if (b) SDLNet_TCP_Close(b);
}

static void akoKlient(const uint8_t* data, size_t size) {
    if (!falosnyServer) return;
    setNastaveniaSieteStav(2);
    setSietovyPortServera(portKlienta);
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    initClient();
    // The client's thread connects at once; waiting on the listening socket wakes as it comes.
    TCPsocket s = nullptr;
    for (int pokus = 0; pokus < 50 && !s; pokus++) {
        SDLNet_CheckSockets(cakanie, 10);
        s = SDLNet_TCP_Accept(falosnyServer);
    }
    SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
    if (s) {
        SDLNet_TCP_AddSocket(set, s);
        // Half the inputs begin inside a started match: the server's start sequence comes first.
        if (size && (data[0] & 0x80)) {
            const char* start = "init level_fuzz 5 3 1\nmeno 0 S\npauza 0\npohyb 0 100 100 6\n"
                                "pohyb 1 200 300 4\npohyb 2 400 300 8\n";
            SDLNet_TCP_Send(s, start, (int)strlen(start));
        }
        posliPoKusoch(s, s, set, data, size);
    }
    quitSiet();
    SDLNet_FreeSocketSet(set);
    if (s) SDLNet_TCP_Close(s);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static unsigned pocet = 0;
    pocet++;
    srand(pocet);
    if (pocet % 2)
        akoServer(data, size);
    else
        akoKlient(data, size);
    uvolniZapas(getZapas());
    quitImage();
    quitPrekresli();
    setNastaveniaSieteStav(0);
    return 0;
}
