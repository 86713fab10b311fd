// Three of our machines in one match, each its own process: a server and two clients, the clients
// behind a proxy on 127.0.0.1 that delays every chunk by 50 ms each way and keeps the order.
#pragma once
#include "net_fixture.h"
#include "net_proxy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

namespace tri {

using proxy::Hodiny;
using proxy::Linka;
using proxy::ONESKORENIE;
using proxy::pocuvaj;
using proxy::pripojNa;

// One machine of the match in its own process: the fixture of the network tests, run by hand.
struct Stroj : NetTest {
    void TestBody() override {}
};

// Every other machine's last line has come (it renames its player "konec"): what it sent before that
// has been applied here.
inline bool videliSmeVsetkych(int rola) {
    for (int r = 0; r < 3; r++)
        if (r != rola && strcmp(Stroj::hrac(r)->meno, "konec") != 0) return false;
    return true;
}

// The script of one machine (role 0 the server, 1 and 2 the clients): it writes "h" to vysledok when
// its part is done, then, once it has read a byte from prikaz, its result line; it leaves on "x".
using Skript = int (*)(int rola, int portServera, int portLinky, int prikaz, int vysledok);

// Runs the three machines through their proxies and gives each one's result line.
inline void hrajTroch(Skript hraj, std::string vysledky[3]) {
    int portServera = 0;
    int volny = pocuvaj(&portServera); // a free port for the server, given back at once
    ASSERT_GE(volny, 0);
    close(volny);
    Linka linka[2];
    int portLinky[2] = {0, 0};
    for (int i = 0; i < 2; i++)
        ASSERT_GE(linka[i].pocuva = pocuvaj(&portLinky[i]), 0);
    int prikaz[3][2], vysledok[3][2];
    pid_t deti[3];
    for (int r = 0; r < 3; r++) {
        ASSERT_EQ(pipe(prikaz[r]), 0);
        ASSERT_EQ(pipe(vysledok[r]), 0);
        fcntl(prikaz[r][0], F_SETFL, O_NONBLOCK);
    }
    // Before any thread of this process: each child is a whole machine of its own.
    for (int r = 0; r < 3; r++) {
        deti[r] = fork();
        ASSERT_GE(deti[r], 0);
        if (deti[r] == 0)
            _exit(hraj(r, portServera, r == 0 ? 0 : portLinky[r - 1], prikaz[r][0], vysledok[r][1]));
    }
    for (int i = 0; i < 2; i++)
        linka[i].spusti(portServera);
    // Each machine says when its part is done; then all of them end together.
    for (int r = 0; r < 3; r++) {
        pollfd p{vysledok[r][0], POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 4 * STRAZ_MS), 1) << "machine " << r << " never finished its part";
        char c;
        ASSERT_EQ(read(vysledok[r][0], &c, 1), 1);
    }
    for (int r = 0; r < 3; r++)
        ASSERT_EQ(write(prikaz[r][1], "k", 1), 1);
    for (int r = 0; r < 3; r++) {
        char buf[512];
        pollfd p{vysledok[r][0], POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, STRAZ_MS), 1) << "machine " << r;
        ssize_t n = read(vysledok[r][0], buf, sizeof buf - 1);
        ASSERT_GT(n, 0);
        vysledky[r].assign(buf, (size_t)n);
    }
    for (int r = 0; r < 3; r++)
        ASSERT_EQ(write(prikaz[r][1], "x", 1), 1);
    for (pid_t d : deti) {
        int stav = 0;
        waitpid(d, &stav, 0);
    }
    for (Linka& l : linka)
        l.zastav();
}

// The end of a machine's script: once its part is done and the parent says all three are, it renames
// its player "konec"; when every other one's marker has come, vysledok() is its result line, and it
// waits for the parent's "x". Returns true while the script goes on.
struct Koniec {
    int rola, prikaz, vysledok;
    bool hotovo = false, koniec = false;
    void hotove() {
        if (hotovo) return;
        hotovo = true;
        if (write(vysledok, "h", 1) != 1) perror("write");
    }
    // Under the match lock, each loop: false once the result line has gone.
    bool pokracuj(const std::function<std::string()>& vysledokRiadok) {
        if (!koniec || !videliSmeVsetkych(rola)) return true;
        std::string r = vysledokRiadok() + "\n";
        if (write(vysledok, r.data(), r.size()) != (ssize_t)r.size()) perror("write");
        return false;
    }
    // Outside the lock, each loop: the parent's word that all are done, and the marker.
    void skontrolujPrikaz() {
        char c;
        if (!hotovo || koniec || read(prikaz, &c, 1) != 1) return;
        koniec = true;
        char znacka[32];
        snprintf(znacka, sizeof znacka, "meno %d konec", rola);
        NetTest::zamknute([&] {
            if (rola == 0)
                odosliOstatnymClientom(znacka, nullptr);
            else
                odosliServeru(znacka);
        });
    }
    // The others may still relay what this machine waits on: it leaves when all have reported.
    void cakajNaOdchod() {
        char c0 = 0;
        pollfd p{prikaz, POLLIN, 0};
        while (poll(&p, 1, STRAZ_MS) == 1 && read(prikaz, &c0, 1) == 1 && c0 != 'x') {
        }
    }
};

// One machine's start: the fixture of the network tests run by hand, the level written, and the
// server started or the client connected through its proxy.
inline void spustiStroj(Stroj* m, int rola, const char* level, int portServera, int portLinky) {
    m->SetUp();
    testZapisSubor("data/level_net", level);
    quitSuborLevel();
    initSuborLevelov();
    m->zastavTakt(); // the script applies the lines itself, between the ticks
    if (rola == 0) {
        setSietovyPortServera(portServera);
        m->spustiServer(2);
        miesto_v_hre = MIESTO_HRA;
    } else {
        setSietovyPortServera(portLinky);
        setIPAdresaServera("127.0.0.1");
        setNastaveniaSieteStav(2);
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
        initClient();
    }
}

} // namespace tri
