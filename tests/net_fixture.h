// Shared set-up of the network tests: a match on a small fixture level in a private game folder,
// SDL_net, the network settings, and plain TCP sockets that play the other machines.
#pragma once
#include "match_fixture.h"

#include "chat.h"
#include "jazyk.h"
#include "nastaveniaSiete.h"
#include "siet.h"
#include "suborLevel.h"

#include <SDL/SDL_net.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// The longest any wait of the network tests may take: only a guard against a hang, since every wait
// ends as soon as what it waits for has happened (a loaded machine may take seconds for that).
inline constexpr int STRAZ_MS = 30000;

// A free port below the range the system gives outgoing connections. Tests of other processes run at
// the same time: a random port is taken only when a listening socket can be opened on it.
inline int testPort() {
    static std::mt19937 nahoda(std::random_device{}() ^ (unsigned)getpid());
    for (int pokus = 0; pokus < 100; pokus++) {
        int port = 20000 + (int)(nahoda() % 12000);
        IPaddress ip;
        if (SDLNet_ResolveHost(&ip, nullptr, (Uint16)port) != 0) continue;
        if (TCPsocket s = SDLNet_TCP_Open(&ip)) {
            SDLNet_TCP_Close(s);
            return port;
        }
    }
    return 20000 + getpid() % 12000;
}

// One end of a TCP connection held by the test: a client of our server, or a server of our client.
struct Peer {
    TCPsocket socket = nullptr;
    SDLNet_SocketSet set = nullptr;
    std::string zvysok;
    // A waiting server's count of the missing players, and a server's pings and round trips, come
    // between the lines of the base protocol; the tests of that protocol skip them.
    bool bezPoctu = true;
    static bool nasRiadok(const std::string& s) {
        return s.compare(0, 8, "xp caka ") == 0 || s.compare(0, 8, "xp ping ") == 0 ||
               s.compare(0, 10, "xp odozva ") == 0;
    }
    // The lines that go with a plain line among our own peers (the shot a projectile belongs to, the
    // walk frame, the server's kind, what its player took, claims, the tick, digests) are skipped like a
    // plain peer ignores them; a test of them sets this.
    bool rozsirenia = false;
    bool preskoc(const std::string& s) const {
        if (bezPoctu && nasRiadok(s)) return true;
        if (rozsirenia) return false;
        for (const char* k : {"xp strela ", "xp pohyb ", "xp odstranstrelu ", "xp presunstrelu ",
                              "xp verzia ", "xp zobral ", "xp naboje ", "xp animacia ", "xp bod ", "xp kolo ",
                              "xp takt ", "xp digest ", "xp digesthraca "})
            if (s.compare(0, strlen(k), k) == 0) return true;
        return false;
    }

    void pouzi(TCPsocket s) {
        socket = s;
        set = SDLNet_AllocSocketSet(1);
        SDLNet_TCP_AddSocket(set, socket);
    }
    // Connects to 127.0.0.1:port, retrying while the server is still opening its port.
    bool pripoj(int port, int ms = STRAZ_MS) {
        IPaddress ip;
        if (SDLNet_ResolveHost(&ip, "127.0.0.1", (Uint16)port) != 0) return false;
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)ms; SDL_Delay(10)) {
            TCPsocket s = SDLNet_TCP_Open(&ip);
            if (s) {
                pouzi(s);
                return true;
            }
        }
        return false;
    }
    void posli(const std::string& text) const {
        if (socket) SDLNet_TCP_Send(socket, text.data(), (int)text.size());
    }
    // Reads until n complete lines have come or ms have passed; empty lines are skipped.
    std::vector<std::string> citaj(size_t n, int ms = STRAZ_MS) {
        std::vector<std::string> riadky;
        Uint32 start = SDL_GetTicks();
        for (;;) {
            size_t nl;
            while (riadky.size() < n && (nl = zvysok.find('\n')) != std::string::npos) {
                if (nl > 0 && !preskoc(zvysok.substr(0, nl))) riadky.push_back(zvysok.substr(0, nl));
                zvysok.erase(0, nl + 1);
            }
            if (riadky.size() >= n || !socket || SDL_GetTicks() - start >= (Uint32)ms) return riadky;
            if (SDLNet_CheckSockets(set, 10) > 0) {
                char buf[512];
                int r = SDLNet_TCP_Recv(socket, buf, sizeof buf);
                if (r <= 0) return riadky;
                zvysok.append(buf, r);
            }
        }
    }
    // Everything that comes within ms, as lines.
    std::vector<std::string> vsetko(int ms) { return citaj(100000, ms); }
    // True when the other side closes the connection within ms (lines before it are dropped).
    bool zatvorene(int ms = STRAZ_MS) {
        Uint32 start = SDL_GetTicks();
        while (socket && SDL_GetTicks() - start < (Uint32)ms) {
            if (SDLNet_CheckSockets(set, 10) > 0) {
                char buf[512];
                if (SDLNet_TCP_Recv(socket, buf, sizeof buf) <= 0) return true;
            }
        }
        return false;
    }
    void zatvor() {
        if (set) SDLNet_FreeSocketSet(set);
        if (socket) SDLNet_TCP_Close(socket);
        set = nullptr;
        socket = nullptr;
    }
    ~Peer() { zatvor(); }
};

// A listening socket the test holds, playing the server for our client.
struct FalosnyServer {
    TCPsocket listener = nullptr;
    bool pocuvaj(int port) {
        IPaddress ip;
        if (SDLNet_ResolveHost(&ip, nullptr, (Uint16)port) != 0) return false;
        listener = SDLNet_TCP_Open(&ip);
        return listener != nullptr;
    }
    bool prijmi(Peer& p, int ms = STRAZ_MS) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)ms; SDL_Delay(5)) {
            TCPsocket s = SDLNet_TCP_Accept(listener);
            if (s) {
                p.pouzi(s);
                return true;
            }
        }
        return false;
    }
    void zavri() {
        if (listener) SDLNet_TCP_Close(listener);
        listener = nullptr;
    }
    ~FalosnyServer() { zavri(); }
};

struct NetTest : MatchTest {
    int port = 0;
    std::string hra;
    // The game's main loop as the network sees it: the start of each tick applies what came.
    std::atomic<bool> taktuje{false};
    std::thread takt;

    void spustiTakt() {
        taktuje = true;
        takt = std::thread([this] {
            while (taktuje) {
                taktSiete();
                SDL_Delay(2);
            }
        });
    }
    void zastavTakt() {
        taktuje = false;
        if (takt.joinable()) takt.join();
    }
    // The network closed and the tick started again, with a fresh server port for the next game.
    void sietNanovo() {
        zastavTakt();
        quitSiet();
        spustiTakt();
        port = testPort();
        setSietovyPortServera(port);
    }

    void SetUp() override {
        hra = testKopiaHry();
        // Only the fixture level: the server names it in "init" and the client finds it.
        if (system("rm -f data/*level*") != 0) fprintf(stderr, "cannot clear the levels\n");
        testZapisSubor("data/level_net", "TITLE en Net\n"
                                         "ADD 0 0 640 10 0 0 640 10 1 wall.png\n"
                                         "ADD 300 200 40 40 300 200 40 40 1 wall.png\n");
        MatchTest::SetUp();
        ASSERT_EQ(SDLNet_Init(), 0);
        initSuborLevelov();
        ASSERT_EQ(getCisloLevelu("level_net"), 0);
        initNastaveniaSiete();
        port = testPort();
        setSietovyPortServera(port);
        setIPAdresaServera("127.0.0.1");
        spustiTakt();
    }
    void TearDown() override {
        zastavTakt();
        quitSiet();
        quitNastaveniaSiete();
        quitSuborLevel();
        SDLNet_Quit();
        MatchTest::TearDown();
    }

    // What the level selection does when a server starts its match.
    void spustiServer(int klientov) {
        setNastaveniaSieteStav(1);
        setPocetHracovKtoriSaPripoja(klientov);
        nacitajLevel(Z(), level[0].riadkyLevelu);
        vytvorBulancov(Z(), klientov + 1, 0);
        snprintf(nastaveniaHodnoty.levelServera, sizeof nastaveniaHodnoty.levelServera, "%s",
                 level[0].menoSuboru);
        initServer();
    }

    // Waits until the condition holds, looking at the match under its lock, as the threads change it.
    static bool cakaj(const std::function<bool()>& podmienka, int ms = STRAZ_MS) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)ms; SDL_Delay(5)) {
            SDL_mutexP(zamky.akcia);
            bool ok = podmienka();
            SDL_mutexV(zamky.akcia);
            if (ok) return true;
        }
        return false;
    }
    // Runs f under the match lock.
    static void zamknute(const std::function<void()>& f) {
        SDL_mutexP(zamky.akcia);
        f();
        SDL_mutexV(zamky.akcia);
    }
};

inline bool zacina(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}
