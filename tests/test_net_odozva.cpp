// The round trips of a network match and the scoreboard that shows them: the server's pings and
// their answers over real TCP on 127.0.0.1 through a proxy that delays each direction, the table the
// server announces, and the board's rows.
#include "net_fixture.h"
#include "mys.h"
#include "tabulkaSkore.h"
#include "predstih.h"
#include "strela.h"
#include "vec.h"

#include <arpa/inet.h>
#include <deque>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

// Delay of each direction of the proxy (ms).
static const Uint32 ONESKORENIE_MS = 50;

// A TCP proxy on 127.0.0.1: one connection to it is carried to the target, each chunk in each
// direction held back ONESKORENIE_MS and delivered in the order it came.
struct OneskorenaLinka {
    int pocuva = -1, k = -1, c = -1;
    int port = 0;
    std::atomic<bool> bezi{false};
    std::thread vlakno;

    bool otvor(int cielovyPort) {
        pocuva = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int pokus = 0; pokus < 50; pokus++) {
            port = testPort();
            a.sin_port = htons((uint16_t)port);
            if (bind(pocuva, (sockaddr*)&a, sizeof a) == 0) break;
            port = 0;
        }
        if (!port || listen(pocuva, 1) != 0) return false;
        bezi = true;
        vlakno = std::thread([this, cielovyPort] { nes(cielovyPort); });
        return true;
    }
    struct Kus {
        Uint32 kedy;
        std::string data;
    };
    void nes(int cielovyPort) {
        k = accept(pocuva, nullptr, nullptr);
        c = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons((uint16_t)cielovyPort);
        if (k < 0 || connect(c, (sockaddr*)&a, sizeof a) != 0) return;
        std::deque<Kus> fronty[2]; // 0: toward the target, 1: back to the one who connected
        int zdroj[2] = {k, c}, ciel[2] = {c, k};
        while (bezi) {
            pollfd p[2] = {{k, POLLIN, 0}, {c, POLLIN, 0}};
            poll(p, 2, 2);
            for (int i = 0; i < 2; i++)
                if (p[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    char buf[4096];
                    ssize_t n = recv(zdroj[i], buf, sizeof buf, 0);
                    if (n <= 0) return;
                    fronty[i].push_back({SDL_GetTicks() + ONESKORENIE_MS, std::string(buf, (size_t)n)});
                }
            for (int i = 0; i < 2; i++)
                while (!fronty[i].empty() && (Sint32)(SDL_GetTicks() - fronty[i].front().kedy) >= 0) {
                    const std::string& d = fronty[i].front().data;
                    if (send(ciel[i], d.data(), d.size(), MSG_NOSIGNAL) != (ssize_t)d.size()) return;
                    fronty[i].pop_front();
                }
        }
    }
    ~OneskorenaLinka() {
        bezi = false;
        if (pocuva >= 0) shutdown(pocuva, SHUT_RDWR);
        if (vlakno.joinable()) vlakno.join();
        for (int fd : {pocuva, k, c})
            if (fd >= 0) close(fd);
    }
};

// The numbers of a "xp odozva" line.
static std::vector<int> odozvy(const std::string& riadok) {
    std::vector<int> v;
    std::istringstream in(riadok.substr(strlen("xp odozva ")));
    for (int x; in >> x;)
        v.push_back(x);
    return v;
}

struct Odozva : NetTest {
    Peer klient[2];
    OneskorenaLinka proxy;
    void SetUp() override {
        NetTest::SetUp();
        pripojKlientov();
    }
    // The server of two clients: the far one (player 1) behind the proxy, the near one (player 2) not.
    void pripojKlientov() {
        spustiServer(2);
        ASSERT_TRUE(proxy.otvor(port));
        ASSERT_TRUE(klient[0].pripoj(proxy.port)); // the far one, player 1
        // Players are numbered in the order the server takes them: the far one's count comes first.
        klient[0].bezPoctu = false;
        ASSERT_EQ(klient[0].citaj(1), std::vector<std::string>{"xp caka 1"});
        klient[0].bezPoctu = true;
        ASSERT_TRUE(klient[1].pripoj(port));
        for (Peer& k : klient) {
            ASSERT_GE(k.citaj(3 + 3 + 1).size(), 7u);
            k.bezPoctu = false;
        }
    }
    // Answers the server's pings as our client does, until the server's table gives the far
    // client a round trip; returns that table.
    // A near client that knows only the base protocol answers none (blizkyOdpoveda false).
    std::vector<int> tabulkaSOdozvou(bool blizkyOdpoveda = true) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)STRAZ_MS;) {
            for (Peer& k : klient)
                for (const std::string& r : k.vsetko(20)) {
                    if (zacina(r, "xp ping ") && (blizkyOdpoveda || &k == &klient[0]))
                        k.posli("xp pong " + r.substr(8) + "\n");
                    if (&k == &klient[1] && zacina(r, "xp odozva ") && odozvy(r).size() == 3 &&
                        odozvy(r)[1] >= 0)
                        return odozvy(r);
                }
        }
        return {};
    }
};

// The server pings every client each second; the far client's answer crosses the proxy twice, so
// its round trip is at least both delays, and every client is told the whole table.
TEST_F(Odozva, TheServerMeasuresEachClientsRoundTripAndTellsEveryone) {
    std::vector<int> t = tabulkaSOdozvou();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], 0) << "the server's own player";
    EXPECT_GE(t[1], (int)(2 * ONESKORENIE_MS));
    EXPECT_LT(t[1], 2000) << "a round trip, not the time since the match began";
    EXPECT_GE(t[2], 0);
    EXPECT_LT(t[2], t[1]) << "the near client answers without the proxy";
    EXPECT_TRUE(cakaj([] { return getOdozva(1) >= (int)(2 * ONESKORENIE_MS); }));
}

// Only the server pings and measures: what a client sends of it is neither relayed nor believed.
TEST_F(Odozva, AClientsPingsAndTablesReachNobody) {
    klient[0].posli("xp odozva 7 7 7\nxp ping 5\nxp pong 1\nxp pong x\nkolo 3\n");
    std::vector<std::string> videne;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)STRAZ_MS;) {
        std::vector<std::string> r = klient[1].citaj(1, 50);
        videne.insert(videne.end(), r.begin(), r.end());
        if (!r.empty() && r[0] == "kolo 3") break;
    }
    ASSERT_FALSE(videne.empty());
    EXPECT_EQ(videne.back(), "kolo 3");
    for (const std::string& r : videne) {
        EXPECT_NE(r, "xp odozva 7 7 7");
        EXPECT_NE(r, "xp ping 5");
        EXPECT_FALSE(zacina(r, "xp pong"));
    }
    EXPECT_TRUE(cakaj([] { return getKolo(Z()) == 3; }));
    zamknute([] { EXPECT_NE(getOdozva(0), 7); });
}

struct OdozvaKlienta : NetTest {
    FalosnyServer server;
    Peer spojenie;
    OneskorenaLinka proxy;
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(server.pocuvaj(port));
        ASSERT_TRUE(proxy.otvor(port));
        setSietovyPortServera(proxy.port);
        setNastaveniaSieteStav(2);
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
        initClient();
        ASSERT_TRUE(server.prijmi(spojenie));
        spojenie.posli("init level_net 7 3 1\nmeno 0 Srv\nmeno 2 Fero\npauza 1\n");
        ASSERT_EQ(spojenie.citaj(1).size(), 1u);
        ASSERT_TRUE(cakaj([] { return getPocetBulancov(P()) == 3; }));
    }
};

// Our client answers a ping at once with the server's own number, whatever its ticks are doing:
// the answer takes the proxy's two delays and no more than a slow machine adds.
TEST_F(OdozvaKlienta, AClientAnswersAPingAtOnce) {
    zastavTakt(); // no tick runs: the answer must not wait for one
    Uint32 start = SDL_GetTicks();
    spojenie.posli("xp ping 4294967295\n");
    EXPECT_EQ(spojenie.citaj(1), std::vector<std::string>{"xp pong 4294967295"});
    EXPECT_GE(SDL_GetTicks() - start, 2 * ONESKORENIE_MS);
    spustiTakt();
}

// The server's table reaches the board; a bad one changes nothing.
TEST_F(OdozvaKlienta, TheServersTableReachesTheBoard) {
    struct Pripad {
        const char* riadok;
        int ocakavane[3];
    } pripady[] = {
        {"xp odozva 0 42 -1", {0, 42, -1}}, {"xp odozva 0 43", {0, 43, -1}},
        {"xp odozva 0 x 5", {0, 43, -1}},   {"xp odozva 0 -2 5", {0, 43, -1}},
        {"xp odozva 0 60001", {0, 43, -1}}, {"xp odozva 1 2 3", {1, 2, 3}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.riadok);
        spojenie.posli(std::string(p.riadok) + "\nkolo " + std::to_string(&p - pripady + 1) + "\n");
        int kolo = (int)(&p - pripady + 1);
        ASSERT_TRUE(cakaj([kolo] { return getKolo(Z()) == kolo; }));
        zamknute([&p] {
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(getOdozva(i), p.ocakavane[i]) << i;
        });
    }
}

// The board's rows: every player of the field, highest score first, ties in player order, and the
// round trip each has in the table (none beyond it).
TEST(TabulkaSkore, RowsByScoreWithNamesAndRoundTrips) {
    struct Hrac {
        const char* meno;
        int score;
    };
    struct Pripad {
        const char* nazov;
        std::vector<Hrac> hraci;
        std::vector<int> odozvy;
        std::vector<std::string> ocakavane; // "name score round-trip"
    } pripady[] = {
        {"by score",
         {{"Srv", 1}, {"Jano", 5}, {"Fero", 3}},
         {0, 120, 80},
         {"Jano 5 120 ms", "Fero 3 80 ms", "Srv 1 0 ms"}},
        {"ties keep the player order",
         {{"A", 2}, {"B", 2}, {"C", 2}},
         {0, 1, 2},
         {"A 2 0 ms", "B 2 1 ms", "C 2 2 ms"}},
        {"unmeasured", {{"Srv", 0}, {"Jano", -1}}, {0, -1}, {"Srv 0 0 ms", "Jano -1 -"}},
        {"a table shorter than the field", {{"Srv", 0}, {"Jano", 0}}, {0}, {"Srv 0 0 ms", "Jano 0 -"}},
        {"no table yet", {{"Srv", 0}}, {}, {"Srv 0 -"}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        std::vector<Bulanec> bulanci(p.hraci.size());
        std::vector<Bulanec*> armada;
        for (size_t i = 0; i < p.hraci.size(); i++) {
            snprintf(bulanci[i].meno, sizeof bulanci[i].meno, "%s", p.hraci[i].meno);
            bulanci[i].score = p.hraci[i].score;
            armada.push_back(&bulanci[i]);
        }
        armada.push_back(nullptr);
        Pole pole;
        pole.armadaBulancov = armada.data();
        std::vector<std::string> videne;
        for (const RiadokSkore& r : riadkySkore(&pole, p.odozvy.data(), (int)p.odozvy.size())) {
            char ms[16];
            textOdozvy(r.odozva, ms, sizeof ms);
            videne.push_back(std::string(r.meno) + " " + std::to_string(r.score) + " " + ms);
        }
        EXPECT_EQ(videne, p.ocakavane);
        pole.armadaBulancov = nullptr;
    }
}

// A name longer than the board keeps whole UTF-8 characters.
TEST(TabulkaSkore, ALongNameIsCutBetweenCharacters) {
    Bulanec b{};
    std::string meno(62, 'a');
    meno += "\xc5\xa1\xc5\xa1"; // "šš" across the cut
    snprintf(b.meno, sizeof b.meno, "%s", meno.c_str());
    Bulanec* armada[2] = {&b, nullptr};
    Pole pole;
    pole.armadaBulancov = armada;
    std::vector<RiadokSkore> r = riadkySkore(&pole, nullptr, 0);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(std::string(r[0].meno), std::string(62, 'a'));
    pole.armadaBulancov = nullptr;
}

// The table of round trips made one-way delays of each player's lines to this machine: half the
// round trip to the server, and both halves between two clients, as the server relays their lines.
TEST(TabulkaSkore, OneWayDelaysCountTheRelayHop) {
    struct Pripad {
        const char* nazov;
        std::vector<int> odozvy;
        int ja;
        std::vector<int> ocakavane;
    } pripady[] = {
        {"the server", {0, 100, 40, -1}, 0, {0, 50, 20, -1}},
        {"a client", {0, 100, 40, -1}, 2, {20, 70, 0, -1}},
        {"a client not measured yet", {0, 100, -1}, 2, {-1, -1, 0}},
        {"a client beyond the table", {0, 100}, 3, {-1, -1}},
        {"no table", {}, 0, {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        EXPECT_EQ(jednosmerneOneskorenia(p.odozvy.data(), (int)p.odozvy.size(), p.ja), p.ocakavane);
    }
}

// The clients' shots on our server, the far client's through the proxy: a shot of a peer of ours
// starts where it has flown by now on the shooter's machine (flown tick by tick, so a thin wall on
// the way stops it); a plain shot, or one from a machine of no measured round trip, starts as it came.
struct Predstih : Odozva {
    void SetUp() override {
        NetTest::SetUp();
        // The thin wall stands where the far client's shot flies over it while the line comes.
        testZapisSubor("data/level_net", "TITLE en Net\n"
                                         "ADD 0 0 640 10 0 0 640 10 1 wall.png\n"
                                         "ADD 130 100 5 100 130 100 5 100 1 wall.png\n");
        quitSuborLevel();
        initSuborLevelov();
        pripojKlientov();
        ASSERT_EQ(tabulkaSOdozvou(false).size(), 3u);
        ASSERT_TRUE(cakaj([] { return Z()->oneskorenie.size() == 3 && Z()->oneskorenie[1] > 0; }));
        zamknute([] {
            for (Vec* v = P()->zoznamVeci; v; v = v->next)
                v->x = v->y = -1000; // nothing on the field in the shots' way
        });
    }
};

TEST_F(Predstih, AShotFromOurPeerStartsWhereItHasFlownByNow) {
    struct Pripad {
        const char* nazov;
        int hrac, y;
        bool rozsirenie;  // the shot comes with its "xp strela"
        int krokovNaprid; // -1: by the measured delay
        bool zastavena;   // the wall took it
    } pripady[] = {
        {"our peer", 1, 300, true, -1, false},
        {"our peer behind a thin wall", 1, 150, true, -1, true},
        {"a plain shot", 1, 300, false, 0, false},
        {"no round trip measured", 2, 360, true, 0, false},
    };
    int oneskorenie = 0;
    zamknute([&] { oneskorenie = Z()->oneskorenie[1]; });
    EXPECT_GE(oneskorenie, (int)ONESKORENIE_MS) << "half a round trip through the proxy";
    EXPECT_LT(oneskorenie, 2000);
    zamknute([] { EXPECT_EQ(Z()->oneskorenie[2], -1) << "the near test client answers no ping"; });
    int cislo = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        cislo++;
        zamknute([&] { hrac(p.hrac)->casStrelby = 0; }); // no tick runs here to let it reload
        std::string riadky = "pohyb " + std::to_string(p.hrac) + " 100 " + std::to_string(p.y) + " 6\n";
        if (p.rozsirenie)
            riadky += "xp strela " + std::to_string(p.hrac) + " " + std::to_string(cislo) + "\n";
        riadky += "strela " + std::to_string(p.hrac) + "\nkolo " + std::to_string(cislo) + "\n";
        klient[p.hrac - 1].posli(riadky);
        ASSERT_TRUE(cakaj([cislo] { return getKolo(Z()) == cislo; }));
        zamknute([&] {
            Strela* s = nullptr;
            for (Strela* t = P()->zoznamStrel; t; t = t->next)
                if (t->mimo == 0 && t->strelec == p.hrac && t->y == p.y - 5) s = t;
            if (p.zastavena) {
                EXPECT_EQ(s, nullptr) << "flown through the wall at x " << (s ? s->x : 0);
                return;
            }
            ASSERT_NE(s, nullptr);
            // The pistol's shot starts 20 px ahead of the figure and flies 7 px a step, 2 steps a tick.
            int start = 100 + 20;
            if (p.krokovNaprid == 0) {
                EXPECT_EQ(s->x, start);
            } else {
                EXPECT_EQ(s->x, start + 7 * krokovZaMs(oneskorenie));
                EXPECT_NEAR(s->x - start, 7.0 * oneskorenie / 12.5, 14.0) << "within a tick's travel";
            }
            zmazStrelu(P(), s);
        });
    }
    EXPECT_EQ(P()->nenajdenych, 0);
}

// Half a tick is a projectile's step: a delay is made up in the nearest whole number of steps, and a
// delay no match is played over in half a second's.
TEST(PredstihKrokov, StepsForADelay) {
    const struct {
        int ms, krokov;
    } pripady[] = {{-5, 0}, {0, 0},  {6, 0},   {7, 1},    {12, 1},
                   {19, 2}, {50, 4}, {100, 8}, {500, 40}, {60000, 40}};
    for (const auto& p : pripady)
        EXPECT_EQ(krokovZaMs(p.ms), p.krokov) << p.ms << " ms";
}

// The far client's figure walks right a step a line. Our server draws it ahead of where the lines put
// it by the step times the delay in ticks, moving smoothly (never back, never more than a catch-up a
// tick), while its place for collisions stays the received one; when the steps stop, the drawing
// comes back to that place. A turn, or a plain peer's line, draws it where the line says.
TEST_F(Predstih, AWalkingFigureIsDrawnAheadAndComesBackWhenItStops) {
    int n = 0;
    auto posli = [&](const std::string& riadky) {
        klient[0].posli(riadky + "kolo " + std::to_string(++n) + "\n");
        ASSERT_TRUE(cakaj([n] { return getKolo(Z()) == n; }));
    };
    auto kreslene = [] {
        int x = 0, y = 0;
        zamknute([&] { kreslenaPoloha(Z(), hrac(1), &x, &y); });
        return x;
    };
    auto tik = [] { zamknute([] { predstihTik(Z()); }); };
    int ms = 0;
    zamknute([&] { ms = Z()->oneskorenie[1]; });
    const int ciel = 4 * ms / 25; // ahead by a 4 px step for each 25 ms tick of the delay
    ASSERT_GE(ciel, 8);
    posli("xp pohyb 1 0\npohyb 1 100 300 6\n");
    int predtym = kreslene();
    EXPECT_EQ(predtym, 100);
    for (int i = 1; i <= 12; i++) {
        posli("xp pohyb 1 " + std::to_string(i % 16) + "\npohyb 1 " + std::to_string(100 + 4 * i) +
              " 300 6\n");
        tik();
        int x = kreslene();
        EXPECT_GE(x, predtym) << "step " << i;
        EXPECT_LE(x - predtym, 7) << "step " << i;
        predtym = x;
        zamknute([i] { EXPECT_EQ(hrac(1)->x, 100 + 4 * i); });
    }
    EXPECT_EQ(kreslene(), 148 + ciel) << "ahead by the delay";
    for (int t = 0; t < 20; t++) {
        tik();
        int x = kreslene();
        EXPECT_LE(x, predtym);
        EXPECT_GE(x, predtym - 7);
        predtym = x;
    }
    EXPECT_EQ(kreslene(), 148) << "back where it stopped";
    struct Pripad {
        const char* nazov;
        std::string riadky;
        int x;
    } pripady[] = {
        {"a turn", "xp pohyb 1 1\npohyb 1 152 300 6\nxp pohyb 1 1\npohyb 1 152 300 8\n", 152},
        {"a plain peer's steps", "pohyb 1 152 300 6\npohyb 1 156 300 6\npohyb 1 160 300 6\n", 160},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        posli(p.riadky);
        tik();
        EXPECT_EQ(kreslene(), p.x);
    }
}
