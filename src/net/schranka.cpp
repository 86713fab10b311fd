// The inbox of network play: one queue under one lock, written by the receive threads and emptied by
// the main thread at the start of each tick.
#include "schranka.h"
#include "interface.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// What one connection may have waiting, in bytes of its lines and a share for each line's record: a
// burst of several thousand long lines. A real match sends a few lines per player and tick, and the
// main thread takes far more per tick, so only a peer that floods comes near.
static const size_t MAX_NA_LINKE = 1024 * 1024;
static const size_t ZA_RIADOK = 32;
// Items applied per tick: a full server's real traffic, many times over, in a few milliseconds.
static const int ROZPOCET_TAKTU = 1024;
// Connection numbers of the transport: the client's one to its server, and each slot of a server.
static const int POCET_LINIEK = 33;

struct Polozka {
    int hra;
    int linka; // -1: an item of the transport
    AkciaSchranky akcia;
    std::string text;
};

struct SchrankaStav {
    std::mutex zamok;
    std::deque<Polozka> fronta;
    size_t naLinke[POCET_LINIEK] = {}; // bytes waiting per connection
    std::atomic<int> otvorena{0};      // the game whose items count
};
static SchrankaStav& s_schranka = *new SchrankaStav(); // outlives threads at exit

void schrankaOtvor(int hra) {
    std::lock_guard<std::mutex> lock(s_schranka.zamok);
    s_schranka.fronta.clear();
    for (size_t& n : s_schranka.naLinke)
        n = 0;
    s_schranka.otvorena = hra;
}

bool schrankaPridajRiadky(int hra, int linka, const char* riadky, size_t n, AkciaSchranky akcia) {
    if (linka < 0 || linka >= POCET_LINIEK) return false;
    size_t cena = n;
    for (size_t i = 0; i < n; i++)
        cena += riadky[i] == '\n' ? ZA_RIADOK : 0;
    std::lock_guard<std::mutex> lock(s_schranka.zamok);
    if (hra != s_schranka.otvorena) return true; // the game has ended: its lines go nowhere
    if (s_schranka.naLinke[linka] + cena > MAX_NA_LINKE) return false;
    s_schranka.naLinke[linka] += cena;
    for (size_t zaciatok = 0; zaciatok < n;) {
        size_t koniec = zaciatok;
        while (koniec < n && riadky[koniec] != '\n')
            koniec++;
        if (koniec == n) break; // only whole lines come here
        s_schranka.fronta.push_back(
            Polozka{hra, linka, akcia, std::string(riadky + zaciatok, koniec - zaciatok)});
        zaciatok = koniec + 1;
    }
    return true;
}

void schrankaPridaj(int hra, AkciaSchranky akcia, const char* text) {
    std::lock_guard<std::mutex> lock(s_schranka.zamok);
    if (hra == s_schranka.otvorena && hra != 0)
        s_schranka.fronta.push_back(Polozka{hra, -1, akcia, text ? text : ""});
}

int schrankaVyprazdni() {
    static thread_local std::vector<Polozka> davka;
    davka.clear();
    {
        std::lock_guard<std::mutex> lock(s_schranka.zamok);
        while (!s_schranka.fronta.empty() && (int)davka.size() < ROZPOCET_TAKTU) {
            Polozka& p = s_schranka.fronta.front();
            if (p.linka >= 0) s_schranka.naLinke[p.linka] -= p.text.size() + 1 + ZA_RIADOK;
            davka.push_back(std::move(p));
            s_schranka.fronta.pop_front();
        }
    }
    if (davka.empty()) return 0;
    int aplikovanych = 0;
    zamkniHru();
    for (const Polozka& p : davka) {
        // An item may end its game (a "quit", a missing level): the rest of that game is dropped.
        if (p.hra != s_schranka.otvorena) continue;
        p.akcia(p.text.c_str());
        aplikovanych++;
    }
    odomkniHru();
    return aplikovanych;
}

int schrankaCaka() {
    std::lock_guard<std::mutex> lock(s_schranka.zamok);
    return (int)s_schranka.fronta.size();
}
