// Three of our machines in one match over a link with delay: a server and two clients, each its own
// process, the clients behind a proxy that delays every chunk by 50 ms each way and keeps the order.
// A robot fires on one client only, the two clients fire in the same moment (one hitting the other) and
// the server's shot passes a teleport; every machine ends with the same projectiles and scores, and no
// projectile line finds nothing or the wrong one.
#include "net_tri_fixture.h"

#include "oznamy.h"
#include "zaznamBulanca.h"

#include <map>

namespace {

using namespace tri;

const char* const LEVEL = "TITLE en Net\n"
                          "ADD 0 0 640 10 0 0 640 10 1 wall.png\n"
                          "TELEPORT 200 40 40 40 teleport.png\n"
                          "TELEPORT 450 150 40 40 teleport.png\n"
                          "ROBOT 560 280 40 40 5 2 4 1 4 0 1 robot.png\n";

int hracskychStriel() {
    int n = 0;
    for (Strela* s = P()->zoznamStrel; s; s = s->next)
        if (s->mimo == 0 && s->strelec >= 0) n++;
    return n;
}

// What became of each player shot on this machine, by its shot: carried through an opening (it waited
// there), and whether it went where nothing stops it (the arena's edge, the top wall, the robot) or
// was taken out in the open field by a hit. Equal on every machine when each removes the same ones.
struct Osud {
    int x = 0, y = 0;
    bool prenesena = false;
};
using Osudy = std::map<std::string, Osud>;

void sleduj(Osudy& osudy) {
    for (Strela* s = P()->zoznamStrel; s; s = s->next) {
        if (s->mimo != 0 || s->strelec < 0) continue;
        Osud& o = osudy[std::to_string(s->strelec) + "." + std::to_string(s->vystrel) + "." +
                        std::to_string(s->poradie)];
        o.x = s->x;
        o.y = s->y;
        o.prenesena = o.prenesena || s->cakanie > 20;
    }
}

std::string popis(const Osudy& osudy) {
    std::string r;
    for (const auto& [kluc, o] : osudy) {
        bool naOkraji = o.x < 40 || o.x > 600 || o.y < 50 || o.y > 440;
        bool priRobote = o.x > 520 && o.y > 240 && o.y < 360;
        r += " " + kluc + (o.prenesena ? "T" : "") + (naOkraji || priRobote ? "preletela" : "zasiahnuta");
    }
    return r;
}

// The script of one machine: role 0 the server, 1 and 2 the clients. Each acts once the match runs,
// then plays until its player shots are gone and the parent says all three are; the last markers
// show that every line sent before them has been applied everywhere. Writes its result to vysledok.
int hraj(int rola, int portServera, int portLinky, int prikaz, int vysledok) {
    Stroj m;
    spustiStroj(&m, rola, LEVEL, portServera, portLinky);
    // The server fires into a teleport; client 1 steps into the robot's line of fire and fires at it,
    // while client 2 fires up at client 1 from below. Every shot flies long after its hit, so each
    // machine still holds it when the victim's machine reports the hit.
    static const int X[3] = {60, 100, 100}, Y[3] = {60, 300, 420}, SMER[3] = {6, 6, 8};
    int krok = 0, tikov = 0;
    Osudy osudy;
    bool hotovo = false, koniec = false;
    char c0 = 0;
    for (int t = 0; t < 20000; t++) {
        taktSiete();
        bool skoncil = false;
        NetTest::zamknute([&] {
            Bulanec* ja = P()->armadaBulancov && miesto_v_hre == MIESTO_HRA ? Stroj::hrac(rola) : nullptr;
            if (!ja) return;
            bool umiestneni = true; // a client's figures are placed by the start sequence
            for (int i = 0; i < 3; i++)
                umiestneni = umiestneni && Stroj::hrac(i) && Stroj::hrac(i)->smer != 0;
            if (krok == 0 && (rola == 0 || umiestneni)) { // our figure where the script wants it
                Stroj::postav(ja, X[rola], Y[rola], SMER[rola]);
                oznamPohyb(ja);
                krok = 1;
            } else if (krok == 1 && rola == 0 && Stroj::hrac(1)->x == X[1] && Stroj::hrac(2)->x == X[2]) {
                zapniVypniPauzu(Z()); // everybody stands: the match starts
                oznamPauzu(getPauza(Z()));
                krok = 2;
            } else if (krok == 1 && rola != 0 && getPauza(Z()) == 0) {
                krok = 2;
            } else if (krok == 2 && rola != 0) {
                // The server's shot has passed the teleport and gone: where it comes out no player
                // stands yet, and none of the clients' hits lands in its way.
                krok = osudy.count("0.1.0") && hracskychStriel() == 0 ? 4 : 2;
            } else if (krok == 2 || krok == 4) {
                if (rola == 1) klavesaAkcia(Z(), ja, 6); // a step in the robot's line of fire
                klavesaAkcia(Z(), ja, 0);
                krok = 3;
            }
            sleduj(osudy);
            if ((krok == 2 || krok == 3) && !koniec) {
                akciaHraSa(Z());
                sleduj(osudy);
                if (krok == 3 && ++tikov > 100 && hracskychStriel() == 0 && !hotovo) {
                    hotovo = true;
                    if (write(vysledok, "h", 1) != 1) perror("write");
                }
            }
            if (koniec && videliSmeVsetkych(rola)) {
                char r[512];
                int n = snprintf(r, sizeof r, "%d %d %d %d %d%s\n", P()->nenajdenych, hracskychStriel(),
                                 Stroj::hrac(0)->score, Stroj::hrac(1)->score, Stroj::hrac(2)->score,
                                 popis(osudy).c_str());
                if (write(vysledok, r, (size_t)n) != n) perror("write");
                skoncil = true;
            }
        });
        if (skoncil) {
            // The others may still relay what this machine waits on: it leaves when all have reported.
            pollfd p{prikaz, POLLIN, 0};
            while (poll(&p, 1, STRAZ_MS) == 1 && read(prikaz, &c0, 1) == 1 && c0 != 'x') {
            }
            break;
        }
        char c;
        if (hotovo && !koniec && read(prikaz, &c, 1) == 1) {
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
        SDL_Delay(20); // about the game's own tick
    }
    m.TearDown();
    return 0;
}

} // namespace

TEST(TriStroje, ShotsAcrossATeleportAndARobotEndTheSameOnEveryMachine) {
    std::string vysledky[3];
    hrajTroch(hraj, vysledky);
    if (HasFatalFailure()) return;
    int nenajdenych, striel, skore[3];
    ASSERT_EQ(
        sscanf(vysledky[0].c_str(), "%d %d %d %d %d", &nenajdenych, &striel, &skore[0], &skore[1], &skore[2]),
        5);
    EXPECT_EQ(nenajdenych, 0) << vysledky[0];
    EXPECT_EQ(striel, 0);
    EXPECT_EQ(skore[2], 1) << "client 2 hit client 1";
    for (int r = 1; r < 3; r++)
        EXPECT_EQ(vysledky[r], vysledky[0]) << "machine " << r;
}
