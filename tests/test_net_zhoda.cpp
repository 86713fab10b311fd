// Things judged on one machine and taken on its word by the others: pick-ups and ammunition, the hits of
// animations, the points and rounds our clients claim (the server counts them), the tick that keeps the
// animations in step, and the digests that find a machine which disagrees.
#include "net_fixture.h"

#include "animacia.h"
#include "tabulkaSkore.h"
#include "zaznamBulanca.h"
#include "zhodaZapasu.h"

#include <string>

namespace {

// stav: the role this machine plays for the lines (1 server, 2 client).
void prijmi(int stav, std::initializer_list<const char*> l) {
    for (const char* r : l)
        spracujRiadok(r, stav);
}

Animacia* urna() {
    return najdiAnimaciu(P(), 300, 150);
}

} // namespace

struct ZhodaTest : NetTest {
    void SetUp() override {
        NetTest::SetUp();
        zastavTakt(); // the test applies every line itself
        // A solid urn that a hit destroys: idle frames 0..3 two ticks each, the run to frame 8, then gone.
        nacitaj({"ANIMACIA 300 150 40 40 2 4 8 1 0 1 1 urna.png"});
        vytvorBulancov(Z(), 3, 0);
        postav(hrac(0), 100, 400, 6);
        postav(hrac(1), 100, 100, 6);
        postav(hrac(2), 500, 100, 4);
    }
    void TearDown() override {
        setNastaveniaSieteStav(0);
        NetTest::TearDown();
    }
    void hraj(int tikov) {
        for (int i = 0; i < tikov; i++)
            akciaHraSa(Z());
    }
};

// Our peer's player takes an item on his own machine: here he walks over it and it stays until his
// machine's line says he took it, and then it gives him just what it gives; a plain peer's player is
// judged here as always.
TEST_F(ZhodaTest, APickUpIsTakenFromTheLineOfThePlayersOwnMachine) {
    setNastaveniaSieteStav(1);
    struct Pripad {
        const char* co;
        int kod, zbran, naboje, bonus;
    } pripady[] = {
        {"the dual pistol", ZBRAN_PISTOL_DUAL, ZBRAN_PISTOL_DUAL, 5, 0},
        {"the bomb", ZBRAN_BOMBA, ZBRAN_BOMBA, 3, 0},
        {"the 4x bonus", BONUS_4X, ZBRAN_PISTOL, 5, BONUS_4X},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        resetBulanca(hrac(1), true);
        pridajVec(P(), 90, 90, p.kod, nullptr);
        prijmi(1, {"xp pohyb 1 3", "pohyb 1 100 100 6"});
        hraj(1);
        EXPECT_EQ(pocetVeci(), 1) << "left to his machine";
        EXPECT_EQ(hrac(1)->bonus, 0);
        char zobral[64];
        snprintf(zobral, sizeof zobral, "xp zobral 1 90 90 %d", p.kod);
        prijmi(1, {zobral});
        EXPECT_EQ(pocetVeci(), 0);
        EXPECT_EQ(hrac(1)->zbran, p.zbran);
        int slot = p.kod <= ZBRAN_BOMBA ? p.kod : ZBRAN_PISTOL;
        EXPECT_EQ(hrac(1)->naboje[slot], p.naboje);
        EXPECT_EQ(hrac(1)->bonus, p.bonus);
    }
    // An item already gone here is still his: his machine took it while it was there.
    resetBulanca(hrac(1), true);
    prijmi(1, {"xp zobral 1 40 40 3"});
    EXPECT_EQ(hrac(1)->zbran, ZBRAN_SAMOPAL);
    EXPECT_EQ(hrac(1)->naboje[ZBRAN_SAMOPAL], 5);
    // His machine's count of every weapon wins over this machine's.
    prijmi(1, {"xp naboje 1 2 0 0 7 1 0 0 0 0"});
    EXPECT_EQ(hrac(1)->zbran, ZBRAN_BROKOVNICA);
    EXPECT_EQ(hrac(1)->naboje[ZBRAN_BROKOVNICA], 7);
    EXPECT_EQ(hrac(1)->naboje[ZBRAN_PISTOL], 0);
    // Player 2's machine knows only the plain lines: he takes what he walks over, here.
    pridajVec(P(), 490, 90, ZBRAN_SAMOPAL, nullptr);
    prijmi(1, {"pohyb 2 500 100 4"});
    hraj(1);
    EXPECT_EQ(pocetVeci(), 0);
    EXPECT_EQ(hrac(2)->naboje[ZBRAN_SAMOPAL], 5);
    // A line about this machine's own player changes nothing.
    prijmi(1, {"xp naboje 0 3 0 0 0 9 0 0 0 0"});
    EXPECT_EQ(hrac(0)->naboje[ZBRAN_SAMOPAL], 0);
}

TEST_F(ZhodaTest, LinesOutOfRangeOrFromTheWrongSideAreRefused) {
    struct Pripad {
        const char* riadok;
        bool prejde; // the server's checks: passed on to the other clients and applied
    } pripady[] = {
        {"xp zobral 1 90 90 1", true},
        {"xp zobral 1 640 90 1", false}, // off the field
        {"xp zobral 1 90 -51 1", false}, // off the field
        {"xp zobral 1 90 90 7", false},  // a mine is set off, not taken
        {"xp zobral 1 90 90 14", false}, // an explosion
        {"xp zobral 32 90 90 1", false}, // no such player id
        {"xp zobral 1 90 90", false},    // too short
        {"xp naboje 1 0 5 0 0 0 0 0 0 0", true},
        {"xp naboje 1 8 5 0 0 0 0 0 0 0", false},  // no such weapon
        {"xp naboje 1 0 -1 0 0 0 0 0 0 0", false}, // negative ammunition
        {"xp naboje 1 0 5 0 0 0 0 0 0", false},    // a slot missing
        {"xp naboje 1 0 5 0 0 0 0 0 0 x", false},
        {"xp bod 3", true},
        {"xp bod 32", false},
        {"xp kolo 4", true},
        {"xp kolo -1", false},
        {"xp digesthraca 1 3 1 2 3 4 5", true},
        {"xp digesthraca 1 3 1 - 3 - 5", true},
        {"xp digesthraca 1 3 1 2 3 4", false},    // a part missing
        {"xp digesthraca 1 3 1 2 3 4 -5", false}, // no part is negative
        // Only the server judges the hits of animations, tells its tick and starts a comparison.
        {"xp animacia 300 150", false},
        {"xp takt 100", false},
        {"xp digest 1 1 2 3 4 5", false},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(riadokPrejdeKontrolou(p.riadok), p.prejde) << p.riadok;
}

// A client of our server leaves the hits of animations to it: a shot stops at the urn, and the urn runs
// its hit only when the server's line comes. A client of a plain server judges them itself.
TEST_F(ZhodaTest, AClientOfOurServerRunsAnAnimationsHitOnlyFromItsLine) {
    setNastaveniaSieteStav(2);
    prijmi(2, {"xp verzia 1"});
    ASSERT_NE(urna(), nullptr);
    pridajStrela(P(), hrac(0), ZBRAN_PISTOL);
    Strela* s = P()->zoznamStrel;
    s->x = 310, s->y = 160, s->dx = 0, s->dy = 0;
    hraj(1);
    EXPECT_LT(urna()->snimka, urna()->slucka) << "still idle";
    EXPECT_EQ(P()->zoznamStrel, nullptr) << "the shot stopped at it";
    prijmi(2, {"xp animacia 300 150"});
    EXPECT_EQ(urna()->snimka, urna()->slucka);
    hraj(30);
    EXPECT_EQ(urna(), nullptr) << "its run ended and it went";
    // A line naming no animation changes nothing.
    prijmi(2, {"xp animacia 10 10"});
}

TEST_F(ZhodaTest, AServerAndAClientOfAPlainServerJudgeAnimationHitsThemselves) {
    for (int stav : {1, 2}) {
        SCOPED_TRACE(stav);
        nacitaj({"ANIMACIA 300 150 40 40 2 4 8 1 0 1 1 urna.png"});
        setNastaveniaSieteStav(stav);
        pridajStrela(P(), hrac(0), ZBRAN_PISTOL);
        Strela* s = P()->zoznamStrel;
        s->x = 310, s->y = 160, s->dx = 0, s->dy = 0;
        hraj(1);
        ASSERT_NE(urna(), nullptr);
        EXPECT_EQ(urna()->snimka, urna()->slucka);
    }
}

// Two clients each claim a point for the server's player in the same hop: their plain lines both say
// 1. The server counts each claim, and its count goes to every machine.
TEST_F(ZhodaTest, CrossedClaimsAddUpOnTheServer) {
    setNastaveniaSieteStav(1);
    prijmi(1,
           {"xp bod 0", "xp kolo 1", "xp bod 0", "score 0 1", "xp kolo 1", "kolo 1", "score 0 1", "kolo 1"});
    EXPECT_EQ(hrac(0)->score, 2);
    EXPECT_EQ(getKolo(Z()), 2);
    // A plain peer's lines say how many, as always.
    prijmi(1, {"score 0 7", "kolo 5"});
    EXPECT_EQ(hrac(0)->score, 7);
    EXPECT_EQ(getKolo(Z()), 5);
    // A client takes the server's count: a claim passed on to it is no addition there.
    setNastaveniaSieteStav(2);
    prijmi(2, {"xp bod 0", "score 0 3", "xp kolo 2", "kolo 2"});
    EXPECT_EQ(hrac(0)->score, 3);
    EXPECT_EQ(getKolo(Z()), 2);
}

// The server's tick puts the idle frames of the urn where the server has them: ahead at once, and
// back by holding the clock.
TEST_F(ZhodaTest, TheServersTickSetsTheAnimationClocks) {
    setNastaveniaSieteStav(2);
    prijmi(2, {"xp takt 10"});
    EXPECT_EQ(Z()->zhoda.tikov, 10);
    EXPECT_EQ(urna()->snimka, 1) << "10 ticks of 2 a frame, 4 frames: frame 5 % 4";
    EXPECT_EQ(urna()->casovac, 0);
    hraj(3);
    EXPECT_EQ(urna()->snimka, 2);
    EXPECT_EQ(urna()->casovac, 1);
    prijmi(2, {"xp takt 11"}); // two ticks behind this machine
    hraj(2);
    EXPECT_EQ(urna()->snimka, 2) << "held";
    EXPECT_EQ(urna()->casovac, 1);
    hraj(1);
    EXPECT_EQ(urna()->snimka, 3);
    EXPECT_EQ(Z()->zhoda.tikov, 14);
    // The delay of the way is added: half of this client's round trip, in ticks.
    int odozvy[2] = {0, 100};
    nastavOdozvy(odozvy, 2);
    Z()->pomKtorehoOvladam = 1; // the round trip is looked up for the player this machine steers
    prijmi(2, {"xp takt 100"});
    EXPECT_EQ(Z()->zhoda.tikov, 102);
    // Far behind, the clocks go a part of the way with each line.
    prijmi(2, {"xp takt 1000"});
    EXPECT_EQ(Z()->zhoda.tikov, 502);
    prijmi(2, {"xp takt 1000"});
    EXPECT_EQ(Z()->zhoda.tikov, 902);
    prijmi(2, {"xp takt 1001"});
    EXPECT_EQ(Z()->zhoda.tikov, 1003);
    EXPECT_EQ(urna()->snimka, (1003 / 2) % 4);
    // Held, and told again before the hold is over: the hold counts where the clocks already are.
    prijmi(2, {"xp takt 995"}); // 997 with the way: 6 ahead
    hraj(2);
    EXPECT_EQ(Z()->zhoda.zadrzSnimky, 4);
    prijmi(2, {"xp takt 996"}); // 998: the clocks stand at 1003, 5 ahead
    EXPECT_EQ(Z()->zhoda.zadrzSnimky, 5);
    EXPECT_EQ(Z()->zhoda.tikov, 998);
    Z()->pomKtorehoOvladam = 0;
}

// Digests name the parts that differ; the order in which machines added things does not count, nor
// where a projectile has flown to, but which projectiles exist does.
TEST_F(ZhodaTest, DigestsNameWhatDiffers) {
    uint32_t a[ZhodaZapasu::CASTI], b[ZhodaZapasu::CASTI];
    pridajVec(P(), 50, 60, ZBRAN_SAMOPAL, nullptr);
    pridajVec(P(), 150, 60, BONUS_DUCH, nullptr);
    pridajStrela(P(), hrac(1), ZBRAN_PISTOL);
    digestZhody(Z(), a);
    // The same items added the other way round, the projectile further on.
    Vec* prvy = P()->zoznamVeci;
    P()->zoznamVeci = prvy->next;
    prvy->next = nullptr;
    P()->zoznamVeci->next = prvy;
    P()->zoznamStrel->x += 40;
    digestZhody(Z(), b);
    EXPECT_EQ(porovnajZhodu(Z(), a, b, ZHODA_VSETKO), 0u);
    struct Pripad {
        const char* co;
        std::function<void()> zmen;
        unsigned rozne;
    } pripady[] = {
        {"an item more", [] { pridajVec(P(), 300, 300, ZBRAN_LASSER, nullptr); }, 1u << ZHODA_VECI},
        {"a projectile more", [] { pridajStrela(P(), hrac(2), ZBRAN_PISTOL); }, 1u << ZHODA_STRELY},
        {"an urn hit", [] { zacniZasahAnimacie(urna()); }, 1u << ZHODA_PREKAZKY},
        {"a score", [] { hrac(2)->score++; }, 1u << ZHODA_ZAPAS},
        {"a round", [] { Z()->kolo++; }, 1u << ZHODA_ZAPAS},
        {"a place", [] { hrac(1)->x += 4; }, 1u << ZHODA_HRACI},
        {"ammunition", [] { hrac(1)->naboje[ZBRAN_BOMBA]++; }, 1u << ZHODA_HRACI},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        digestZhody(Z(), a);
        p.zmen();
        digestZhody(Z(), b);
        EXPECT_EQ(porovnajZhodu(Z(), a, b, ZHODA_VSETKO), p.rozne);
        // While the match runs only what holds still is compared.
        EXPECT_EQ(porovnajZhodu(Z(), a, b, ZHODA_POCAS_HRY), p.rozne & ZHODA_POCAS_HRY);
    }
    char mena[128];
    menaCasti(1u << ZHODA_VECI | 1u << ZHODA_PREKAZKY, mena, sizeof mena);
    EXPECT_STREQ(mena, "items, obstacles");
}

// A client compares the server's digest with its own, says what differs and answers with its own; the
// server compares that answer with what it sent.
TEST_F(ZhodaTest, AClientComparesTheServersDigestAndTheServerTheAnswer) {
    setNastaveniaSieteStav(2);
    uint32_t d[ZhodaZapasu::CASTI];
    digestZhody(Z(), d);
    char riadok[160];
    snprintf(riadok, sizeof riadok, "xp digest 4 %u %u %u %u %u", d[0], d[1], d[2], d[3], d[4]);
    prijmi(2, {riadok});
    EXPECT_EQ(Z()->zhoda.porovnani, 1);
    EXPECT_EQ(Z()->zhoda.rozdielov, 0);
    pridajVec(P(), 50, 60, ZBRAN_SAMOPAL, nullptr);
    testing::internal::CaptureStdout();
    prijmi(2, {riadok});
    std::string vypis = testing::internal::GetCapturedStdout();
    EXPECT_EQ(vypis, "stav sa lisi od servera (porovnanie 4): items\n");
    EXPECT_EQ(Z()->zhoda.rozdielov, 1);
    EXPECT_EQ(Z()->zhoda.rozdielyCasti[ZHODA_VECI], 1);
    // The server: an answer to its last digest is compared, parts it did not send are not.
    setNastaveniaSieteStav(1);
    Z()->zhoda.cisloPorovnania = 4;
    digestZhody(Z(), Z()->zhoda.poslane);
    Z()->zhoda.poslaneCasti = ZHODA_POCAS_HRY;
    uint32_t* p = Z()->zhoda.poslane;
    snprintf(riadok, sizeof riadok, "xp digesthraca 2 4 %u 1 %u 1 %u", p[0], p[2] + 1, p[4]);
    testing::internal::CaptureStdout();
    prijmi(1, {riadok});
    vypis = testing::internal::GetCapturedStdout();
    EXPECT_EQ(vypis, "stav sa lisi u hraca 2 (porovnanie 4): items\n");
    snprintf(riadok, sizeof riadok, "xp digesthraca 2 3 1 1 1 1 1"); // an older one
    prijmi(1, {riadok});
    EXPECT_EQ(Z()->zhoda.porovnani, 3);
    EXPECT_EQ(Z()->zhoda.rozdielyCasti[ZHODA_VECI], 2);
    EXPECT_EQ(Z()->zhoda.rozdielyCasti[ZHODA_HRACI], 0);
    testing::internal::CaptureStdout();
    vypisZhodu(Z());
    vypis = testing::internal::GetCapturedStdout();
    EXPECT_EQ(vypis,
              "porovnania stavu so sietou: 3, rozdielnych 2 (match 0, players 0, items 2, projectiles 0, "
              "obstacles 0)\n");
}

// A peer's line about a projectile that has gone here already (it met an obstacle or the edge first)
// has nothing to do and is no miss; one about a shot this machine never held is counted.
TEST_F(ZhodaTest, ALineAboutAProjectileGoneHereIsNoMiss) {
    setNastaveniaSieteStav(2);
    prijmi(2, {"xp strela 1 7", "strela 1"});
    ASSERT_NE(P()->zoznamStrel, nullptr);
    P()->zoznamStrel->x = 700; // it leaves the arena with the next step
    hraj(1);
    ASSERT_EQ(P()->zoznamStrel, nullptr);
    prijmi(2, {"xp odstranstrelu 1 7 0 1", "odstranstrelu 1", "xp presunstrelu 1 7 0 1",
               "presunstrelu 1 100 100 7 0 6 0"});
    EXPECT_EQ(P()->nenajdenych, 0);
    prijmi(2, {"xp odstranstrelu 1 8 0 2", "odstranstrelu 2"});
    EXPECT_EQ(P()->nenajdenych, 1);
    prijmi(2, {"xp presunstrelu 2 1 0 3", "presunstrelu 3 100 100 7 0 6 0"});
    EXPECT_EQ(P()->nenajdenych, 2);
}
