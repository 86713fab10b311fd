// The lines a running match really sends over TCP: our server with one plain client socket, and our
// client with a plain listening socket as its server. The test drives the match functions (the
// keyboard, the hit pass, a player's tick, the item spawn) and compares what arrives on the socket.
#include "net_fixture.h"

#include "keytable.h"

#include <cstdarg>
#include <cstring>
#include <functional>

namespace {

// Keys of the default key table: the right-hand set, which every machine of a network game reads.
const int KLAVES_HORE = 273;
const int KLAVES_VLAVO = 276;
const int KLAVES_STRELBA = 305;
const int KLAVES_ZBRAN = 303;
const int KLAVES_PAUZA = 112;

// The last line of every case, so that a case reads exactly what it caused and no sleep decides.
const char* const KONIEC = "chat koniec_pripadu";

const int CAS_SMRTI = 30; // the death counter's value at which the player comes back

std::string riadok(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string riadok(const char* format, ...) {
    char buf[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

std::string spoj(const std::vector<std::string>& r) {
    std::string s;
    for (const std::string& l : r)
        s += "  " + l + "\n";
    return s;
}

} // namespace

struct ZapasSiet : NetTest {
    Peer druhy;           // the other machine, a plain socket
    FalosnyServer server; // its listening socket when our side is the client
    int ja = 0;           // the player this machine controls
    int on = 1;           // the other machine's player

    void SetUp() override {
        NetTest::SetUp();
        vytvorDomovskyAdresar();
        initKeytable();
    }
    void TearDown() override {
        testPustiKlavesy();
        NetTest::TearDown();
        quitKeytable();
    }

    // Our server, one client connected, the start sequence read, the match still paused.
    void akoServer() {
        spustiServer(1);
        ASSERT_TRUE(druhy.pripoj(port));
        auto start = druhy.citaj(6); // init, meno, pauza, pohyb 0, pohyb 1, vec
        ASSERT_EQ(start.size(), 6u) << spoj(start);
        ASSERT_TRUE(zacina(start[5], "vec ")) << start[5];
        ASSERT_TRUE(cakaj([] { return getPauza(Z()) == 1; }));
        ja = 0;
        on = 1;
    }
    // Our client, started by the start sequence of a plain server; it answers with its name.
    void akoKlient() {
        ASSERT_TRUE(server.pocuvaj(port));
        setNastaveniaSieteStav(2);
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
        initClient();
        ASSERT_TRUE(server.prijmi(druhy));
        druhy.posli("init level_net 3 2 1\nmeno 0 Srv\npauza 1\npohyb 0 500 350 6\npohyb 1 200 100 4\n");
        auto r = druhy.citaj(1);
        ASSERT_EQ(r.size(), 1u);
        ASSERT_TRUE(zacina(r[0], "meno 1 ")) << r[0];
        ASSERT_TRUE(
            cakaj([] { return getPauza(Z()) == 1 && getPocetBulancov(P()) == 2 && hrac(1)->x == 200; }));
        ja = 1;
        on = 0;
    }

    // Ends a case: the marker line goes out behind whatever the case sent; everything before it.
    std::vector<std::string> prislo() {
        zamknute([] { oznamChat("koniec_pripadu"); });
        std::vector<std::string> r;
        for (;;) {
            auto l = druhy.citaj(1);
            if (l.empty()) {
                ADD_FAILURE() << "no end marker; so far:\n" << spoj(r);
                return r;
            }
            if (l[0] == KONIEC) return r;
            r.push_back(l[0]);
        }
    }

    // Both players alive, unarmed but for the pistol, far from each other; nothing on the field.
    void cistyStol() {
        quitStrela(P());
        quitVec(P());
        for (int i = 0; i < 2; i++) {
            Bulanec* b = hrac(i);
            for (int& n : b->naboje)
                n = 0;
            b->naboje[0] = 5;
            b->zbran = 0;
            b->mrtvy = b->casStrelby = b->casPrehodenia = b->casNabijania = b->casTeleport = 0;
            b->bonus = b->casBonus = b->score = 0;
        }
        postav(hrac(ja), 100, 300, 6);
        postav(hrac(on), 500, 350, 6);
    }

    // Runs paused ticks until the pause key works again, then presses it: the match runs.
    void spustiZapas(std::vector<std::string>* poslane) {
        for (int t = 0; t < 10; t++)
            zamknute([] { akciaHraSa(Z()); });
        EXPECT_TRUE(prislo().empty()) << "paused ticks send nothing";
        testKlaves(KLAVES_PAUZA, 1);
        zamknute([] { klavesnica(Z()); });
        testKlaves(KLAVES_PAUZA, 0);
        EXPECT_EQ(getPauza(Z()), 0);
        std::vector<std::string> r = prislo();
        if (poslane) *poslane = r;
    }

    // One key held for one reading of the keyboard.
    static void stlac(int klaves) {
        testKlaves(klaves, 1);
        zamknute([] { klavesnica(Z()); });
        testKlaves(klaves, 0);
    }

    struct KlavesPripad {
        const char* co;
        std::function<void(Bulanec*)> priprav;
        int klaves;
        std::function<std::vector<std::string>(Bulanec*)> cakane; // from the player afterwards
    };

    // What the own player's keys announce; the same on a server and on a client.
    std::vector<KlavesPripad> klavesovePripady() {
        return {
            {"a turn", [](Bulanec* b) { postav(b, 100, 300, 6); }, KLAVES_HORE,
             [](Bulanec* b) { return std::vector<std::string>{riadok("pohyb %d 100 300 8", b->id)}; }},
            {"a step", [](Bulanec* b) { postav(b, 100, 300, 8); }, KLAVES_HORE,
             [](Bulanec* b) {
                 EXPECT_EQ(b->y, 296);
                 return std::vector<std::string>{riadok("pohyb %d 100 296 8", b->id)};
             }},
            // Standing inside the block, every new facing is refused; the old one is announced.
            {"a turn refused by a wall", [](Bulanec* b) { postav(b, 320, 220, 6); }, KLAVES_VLAVO,
             [](Bulanec* b) { return std::vector<std::string>{riadok("pohyb %d 320 220 6", b->id)}; }},
            {"a step refused by a wall", [](Bulanec* b) { postav(b, 100, 26, 8); }, KLAVES_HORE,
             [](Bulanec* b) {
                 EXPECT_EQ(b->y, 26);
                 return std::vector<std::string>{};
             }},
            {"the fire key", [](Bulanec*) {}, KLAVES_STRELBA,
             [](Bulanec* b) {
                 EXPECT_EQ(pocetStriel(), 1);
                 return std::vector<std::string>{riadok("strela %d", b->id)};
             }},
            {"a shot that empties the shotgun switches back",
             [](Bulanec* b) {
                 b->zbran = ZBRAN_BROKOVNICA;
                 b->naboje[ZBRAN_BROKOVNICA] = 1;
             },
             KLAVES_STRELBA,
             [](Bulanec* b) {
                 return std::vector<std::string>{riadok("strela %d", b->id), riadok("zmenzbran %d 0", b->id)};
             }},
            {"the switch key", [](Bulanec* b) { b->naboje[ZBRAN_SAMOPAL] = 10; }, KLAVES_ZBRAN,
             [](Bulanec* b) { return std::vector<std::string>{riadok("zmenzbran %d 3", b->id)}; }},
        };
    }

    void klavesy() {
        for (const KlavesPripad& p : klavesovePripady()) {
            std::vector<std::string> cakane;
            zamknute([&] {
                cistyStol();
                p.priprav(hrac(ja));
            });
            stlac(p.klaves);
            zamknute([&] { cakane = p.cakane(hrac(ja)); });
            EXPECT_EQ(prislo(), cakane) << p.co;
        }
    }

    // A projectile lying on the player's collision box, fired by `autor` (null: a robot).
    static Strela* naHracovi(Bulanec* b, int typ, Bulanec* autor) {
        int velkost = typ == ZBRAN_BOMBBALL ? 20 : 5;
        Strela* s = strela(typ, b->x - velkost / 2, b->y - velkost / 2, 0, 0, 6, autor);
        s->id = 777;
        return s;
    }
    static void hitPass() {
        for (int i = 0; P()->armadaBulancov && P()->armadaBulancov[i]; i++)
            koliziaStrelaBulanec(Z(), P()->armadaBulancov[i]);
    }

    // Hits are reported by the machine whose player is hit, and only there.
    void zasahy() {
        struct Pripad {
            const char* co;
            int typ;
            bool odSupera; // fired by the other player; else by a robot
            int bonus;
            int mrtvy;
        } pripady[] = {
            {"a pistol shot of the opponent", ZBRAN_PISTOL, true, 0, 0},
            {"a bomb-ball of the opponent leaves an explosion", ZBRAN_BOMBBALL, true, 0, 0},
            {"a robot's shot gives nobody a point", ZBRAN_SAMOPAL, false, 0, 0},
            {"a dead player only stops the projectile", ZBRAN_PISTOL, true, 0, 5},
            {"the teleport bonus moves the player away", ZBRAN_PISTOL, true, BONUS_TELEPORT, 0},
        };
        for (const Pripad& p : pripady) {
            std::vector<std::string> cakane;
            zamknute([&] {
                cistyStol();
                Bulanec* b = hrac(ja);
                Bulanec* super = hrac(on);
                b->bonus = p.bonus;
                b->casBonus = p.bonus ? 100 : 0;
                b->mrtvy = p.mrtvy;
                Strela* s = naHracovi(b, p.typ, p.odSupera ? super : nullptr);
                int sx = s->x, sy = s->y, bx = b->x, by = b->y;
                hitPass();
                if (p.bonus == BONUS_TELEPORT) {
                    EXPECT_EQ(b->mrtvy, 0) << p.co;
                    EXPECT_EQ(pocetStriel(), 1) << p.co << ": the projectile flies on";
                    cakane = {riadok("prekresli %d %d 110 138", bx - 55, by - 69),
                              riadok("pohyb %d %d %d 6", ja, b->x, b->y)};
                    return;
                }
                EXPECT_EQ(pocetStriel(), 0) << p.co;
                if (p.mrtvy == 0) {
                    EXPECT_EQ(b->mrtvy, 1) << p.co;
                    if (p.odSupera) cakane.push_back(riadok("score %d 1", on));
                    cakane.push_back(riadok("mrtvy %d", ja));
                    if (p.typ == ZBRAN_BOMBBALL) cakane.push_back(riadok("vec %d %d 14", sx - 10, sy - 10));
                }
                cakane.push_back("odstranstrelu 777");
            });
            EXPECT_EQ(prislo(), cakane) << p.co;
        }
        // The other machine's player is judged there: a projectile on him here changes and sends nothing.
        zamknute([&] {
            cistyStol();
            naHracovi(hrac(on), ZBRAN_PISTOL, hrac(ja));
            hitPass();
            EXPECT_EQ(hrac(on)->mrtvy, 0);
            EXPECT_EQ(pocetStriel(), 1);
        });
        EXPECT_TRUE(prislo().empty());
    }

    // The own player's respawn: the next round, the cross's place, (on a server) the new item, the
    // new place. A dead player of the other machine does not count down here.
    void navrat() {
        std::vector<std::string> cakane;
        zamknute([&] {
            cistyStol();
            setKolo(Z(), 4);
            Bulanec* b = hrac(ja);
            postav(b, 150, 250, 2);
            b->mrtvy = CAS_SMRTI - 1;
            akciaBulanec(Z(), b);
            EXPECT_EQ(b->mrtvy, 0);
            EXPECT_EQ(getKolo(Z()), 5);
            cakane = {"kolo 5", "prekresli 135 235 30 40"};
            if (ja == 0) {
                ASSERT_NE(P()->zoznamVeci, nullptr);
                cakane.push_back(
                    riadok("vec %d %d %d", P()->zoznamVeci->x, P()->zoznamVeci->y, P()->zoznamVeci->typ));
            } else {
                EXPECT_EQ(P()->zoznamVeci, nullptr) << "a client spawns no item of its own";
            }
            cakane.push_back(riadok("pohyb %d %d %d 6", ja, b->x, b->y));
        });
        EXPECT_EQ(prislo(), cakane);

        zamknute([] { setKolo(Z(), 0); });
        zamknute([&] {
            cistyStol();
            hrac(on)->mrtvy = CAS_SMRTI - 1;
            akciaBulanec(Z(), hrac(on));
            EXPECT_EQ(hrac(on)->mrtvy, CAS_SMRTI - 1);
            EXPECT_EQ(getKolo(Z()), 0);
        });
        EXPECT_TRUE(prislo().empty());
    }
};

TEST_F(ZapasSiet, TheServerAnnouncesItsPlayersKeysAndThePause) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    std::vector<std::string> pauza;
    spustiZapas(&pauza);
    EXPECT_EQ(pauza, std::vector<std::string>{"pauza 0"});
    klavesy();
    // And the pause key again, with the number of the new state.
    for (int t = 0; t < 10; t++)
        zamknute([] { akciaHraSa(Z()); });
    prislo();
    stlac(KLAVES_PAUZA);
    EXPECT_EQ(getPauza(Z()), 1);
    EXPECT_EQ(prislo(), std::vector<std::string>{"pauza 1"});
}

TEST_F(ZapasSiet, TheServerReportsHitsOfItsOwnPlayerOnly) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    spustiZapas(nullptr);
    zasahy();
}

TEST_F(ZapasSiet, TheServerAnnouncesItsRespawnAndEveryItemItSpawns) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    spustiZapas(nullptr);
    navrat();
    std::vector<std::string> cakane;
    zamknute([&] {
        cistyStol();
        pridajZbran(Z());
        ASSERT_NE(P()->zoznamVeci, nullptr);
        cakane = {riadok("vec %d %d %d", P()->zoznamVeci->x, P()->zoznamVeci->y, P()->zoznamVeci->typ)};
    });
    EXPECT_EQ(prislo(), cakane);
}

// The server moves its clients' copies of the shots it turns: a bounce sends seven numbers, a shot
// carried through an opening eight, the last one 0.
TEST_F(ZapasSiet, TheServerAnnouncesTheShotsItBouncesAndCarries) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    spustiZapas(nullptr);
    std::vector<std::string> cakane;
    zamknute([&] {
        cistyStol();
        Strela* lopta = strela(ZBRAN_BOMBBALL, 300, 100, 0, -10, 8);
        lopta->id = 77;
        odrazBombBall(P(), lopta);
        cakane.push_back(riadok("presunstrelu 77 %d %d %d 10 2 0", lopta->x, lopta->y, lopta->dx));
        Strela* s = strela(ZBRAN_PISTOL, 100, 300, 7, 0, 6);
        s->id = 78;
        EXPECT_EQ(presunStrelu(P(), s, 4, 2, 400, 200, 40, 60), 1);
        cakane.push_back(riadok("presunstrelu 78 %d %d 0 7 2 40 0", s->x, s->y));
    });
    EXPECT_EQ(prislo(), cakane);
}

// The server reports an explosion death with the author's score, also when the author is the victim
// and the score did not change.
TEST_F(ZapasSiet, TheServerReportsAnExplosionDeathWithTheAuthorsScore) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    spustiZapas(nullptr);
    zamknute([&] {
        cistyStol();
        Bulanec* b = hrac(0);
        pridajVec(P(), b->x - 20, b->y - 20, VEC_VYBUCH, b);
        zobrazZbran(P(), b);
    });
    EXPECT_EQ(prislo(), (std::vector<std::string>{"score 0 0", "mrtvy 0"}));
    EXPECT_EQ(hrac(0)->mrtvy, 1);
}

// A peer's "mrtvy" is applied, not reported again.
TEST_F(ZapasSiet, APeersDeathReportIsNotSentBack) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    spustiZapas(nullptr);
    prislo();
    druhy.posli("mrtvy 1\n");
    ASSERT_TRUE(cakaj([] { return hrac(1)->mrtvy == 1; }));
    EXPECT_EQ(prislo(), std::vector<std::string>{});
    EXPECT_EQ(hrac(0)->score + hrac(1)->score, 0);
}

// A shot replayed from a client can empty the weapon on the server too; the server says so.
TEST_F(ZapasSiet, AReplayedShotThatEmptiesTheWeaponIsAnnounced) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    spustiZapas(nullptr);
    zamknute([&] {
        cistyStol();
        hrac(on)->zbran = ZBRAN_LASSER;
        hrac(on)->naboje[ZBRAN_LASSER] = 1;
    });
    druhy.posli("strela 1\n");
    ASSERT_TRUE(cakaj([&] { return hrac(on)->zbran == 0; }));
    EXPECT_EQ(prislo(), std::vector<std::string>{"zmenzbran 1 0"});
}

TEST_F(ZapasSiet, TheClientSendsItsPlayersKeysHitsAndRespawnToTheServer) {
    ASSERT_NO_FATAL_FAILURE(akoKlient());
    std::vector<std::string> pauza;
    spustiZapas(&pauza);
    EXPECT_EQ(pauza, std::vector<std::string>{"pauza 0"});
    klavesy();
    zasahy();
    navrat();
    // Items come only from the server.
    zamknute([&] {
        cistyStol();
        pridajZbran(Z());
        EXPECT_EQ(P()->zoznamVeci, nullptr);
    });
    EXPECT_TRUE(prislo().empty());
}

// The same events in a local game: the connection that is still open hears nothing of them.
TEST_F(ZapasSiet, ALocalGameSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    zamknute([] { setNastaveniaSieteStav(0); });
    for (int t = 0; t < 10; t++)
        zamknute([] { akciaHraSa(Z()); });
    stlac(KLAVES_PAUZA);
    ASSERT_EQ(getPauza(Z()), 0);
    for (const KlavesPripad& p : klavesovePripady()) {
        zamknute([&] {
            cistyStol();
            p.priprav(hrac(0));
        });
        stlac(p.klaves);
    }
    zamknute([&] {
        cistyStol();
        naHracovi(hrac(0), ZBRAN_BOMBBALL, hrac(1));
        hitPass();
        EXPECT_EQ(hrac(0)->mrtvy, 1);
        EXPECT_EQ(hrac(1)->score, 1);
        hrac(0)->mrtvy = CAS_SMRTI - 1;
        akciaBulanec(Z(), hrac(0));
        EXPECT_EQ(hrac(0)->mrtvy, 0);
        pridajZbran(Z());
        for (int t = 0; t < 40; t++)
            akciaHraSa(Z());
        setNastaveniaSieteStav(1);
    });
    EXPECT_TRUE(prislo().empty()) << "a local game sent lines";
}

// Among our own peers a machine says what its player took and how much ammunition he has after a
// pick-up and a reload; a server counts a claimed point on its own score and tells everybody when the
// line said less. A plain peer's lines are taken as they are.
TEST_F(ZapasSiet, OurServerSaysWhatItsPlayerTookAndCountsClaimedPoints) {
    ASSERT_NO_FATAL_FAILURE(akoServer());
    spustiZapas(nullptr);
    druhy.rozsirenia = true;
    zamknute([&] {
        cistyStol();
        pridajVec(P(), 90, 290, ZBRAN_SAMOPAL, nullptr);
        akciaHraSa(Z());
        EXPECT_EQ(P()->zoznamVeci, nullptr);
    });
    EXPECT_EQ(prislo(), (std::vector<std::string>{"xp zobral 0 90 290 3", "xp naboje 0 3 5 0 0 5 0 0 0 0"}));
    // The client's player is a plain peer's: taken here, and not told.
    zamknute([&] {
        cistyStol();
        pridajVec(P(), 490, 340, BONUS_DUCH, nullptr);
        akciaHraSa(Z());
        EXPECT_EQ(hrac(on)->bonus, BONUS_DUCH);
    });
    EXPECT_TRUE(prislo().empty());
    zamknute([&] {
        cistyStol();
        hrac(ja)->naboje[0] = 0;
        hrac(ja)->casNabijania = 1;
        akciaHraSa(Z());
    });
    EXPECT_EQ(prislo(), std::vector<std::string>{"xp naboje 0 0 5 0 0 0 0 0 0 0"});
    zamknute([&] { hrac(ja)->score = 1; });
    druhy.posli("xp bod 0\nscore 0 1\n");
    ASSERT_TRUE(cakaj([&] { return hrac(ja)->score == 2; }));
    EXPECT_EQ(prislo(), std::vector<std::string>{"score 0 2"});
    druhy.posli("score 0 5\n");
    ASSERT_TRUE(cakaj([&] { return hrac(ja)->score == 5; }));
    EXPECT_TRUE(prislo().empty());
}
