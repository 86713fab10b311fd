// Projectile identity between our machines: robot shots keep out of the shared ids, the "xp " lines
// name a projectile by its shot whatever order a machine made them in, and a peer's plain lines are
// matched by id and then checked for plausibility.
#include "net_fixture.h"

#include "zaznamBulanca.h"

#include <string>

namespace {

std::string strelaLine(const char* format, int a, int b = 0) {
    char line[128];
    snprintf(line, sizeof line, format, a, b);
    return line;
}

Strela* vystrelu(int strelec, int vystrel) {
    for (Strela* s = P()->zoznamStrel; s; s = s->next)
        if (s->mimo == 0 && s->strelec == strelec && s->vystrel == vystrel) return s;
    return nullptr;
}

} // namespace

struct VystrelTest : NetTest {
    void SetUp() override {
        NetTest::SetUp();
        nacitajLevel(Z(), level[0].riadkyLevelu);
        vytvorBulancov(Z(), 3, 0);
        // Far from each other, each shooting into open field.
        postav(hrac(0), 100, 400, 6);
        postav(hrac(1), 100, 100, 6);
        postav(hrac(2), 500, 100, 4);
    }
};

// A robot volley between two player shots leaves the players' ids in sequence; the robot's ids lie
// above everything the shared counter can give, so no plain line can name them.
TEST_F(VystrelTest, RobotShotsTakeIdsNoPlainPeerHolds) {
    spracuj("strela 1\n");
    pridajStrelaAnonymous(P(), ZBRAN_LASSER, 300, 300, 2);
    spracuj("strela 2\n");
    int hracov = 0, robotich = 0;
    for (Strela* s = P()->zoznamStrel; s; s = s->next) {
        if (s->autor == P()->anonymous) {
            robotich++;
            EXPECT_GT(s->id, 1000);
            EXPECT_EQ(s->strelec, -1);
        } else {
            hracov++;
            EXPECT_EQ(s->id, s->autor->id) << "player 1 fired first, player 2 second";
        }
    }
    EXPECT_EQ(hracov, 2);
    EXPECT_EQ(robotich, 20);
    int pred = pocetStriel();
    spracuj("odstranstrelu 1001\n");
    EXPECT_EQ(pocetStriel(), pred);
}

// Two peers fired at the same moment: this machine made player 2's shot first, so the ids it gave
// are the other way round than on the machine that reports. The shot line finds the right one, and
// the plain line after it, which names the other one's id here, removes nothing more.
TEST_F(VystrelTest, ExtensionLinesFindTheShotWhateverOrderItWasMadeIn) {
    spracuj("xp strela 2 4\nstrela 2\nxp strela 1 9\nstrela 1\n");
    Strela* jeho = vystrelu(1, 9);
    Strela* druheho = vystrelu(2, 4);
    ASSERT_TRUE(jeho && druheho);
    ASSERT_EQ(druheho->id, 1);
    ASSERT_EQ(jeho->id, 2);
    // On the sender's machine player 1's shot was the first: id 1.
    spracuj("xp presunstrelu 1 9 0 1\npresunstrelu 1 330 120 0 7 2 40 0\n");
    EXPECT_EQ(jeho->x, 330);
    EXPECT_EQ(jeho->smer, 2);
    EXPECT_NE(druheho->x, 330) << "the plain id named the other shot here";
    spracuj("xp odstranstrelu 1 9 0 1\nodstranstrelu 1\n");
    EXPECT_EQ(vystrelu(1, 9), nullptr);
    EXPECT_EQ(vystrelu(2, 4), druheho);
    EXPECT_EQ(pocetStriel(), 1);
}

// A shot this machine never made (or that is gone here): nothing is removed, the plain line does not
// fall back on its id, and the miss is counted.
TEST_F(VystrelTest, AShotThatIsNotHereRemovesNothingAndIsCounted) {
    spracuj("xp strela 1 3\nstrela 1\n");
    ASSERT_EQ(pocetStriel(), 1);
    int id = P()->zoznamStrel->id;
    int x = P()->zoznamStrel->x;
    int pred = P()->nenajdenych;
    spracuj(strelaLine("xp odstranstrelu 1 2 0 %d\nodstranstrelu %d\n", id, id).c_str());
    spracuj(strelaLine("xp presunstrelu 2 3 0 %d\npresunstrelu %d 10 10 7 0 6 0\n", id, id).c_str());
    EXPECT_EQ(pocetStriel(), 1);
    EXPECT_EQ(P()->zoznamStrel->x, x);
    EXPECT_EQ(P()->nenajdenych, pred + 2);
}

// Shot numbers: a peer's told number is taken; from a plain peer every shot line counts one more.
TEST_F(VystrelTest, ShotNumbersComeFromTheShooterOrAreCounted) {
    Bulanec* b = hrac(1);
    b->naboje[0] = 50;
    struct {
        const char* riadky;
        int cislo;
    } pripady[] = {
        {"xp strela 1 7\nstrela 1\n", 7},
        {"strela 1\n", 8},
        {"xp strela 1 20\nstrela 1\n", 20},
    };
    for (auto& p : pripady) {
        b->casStrelby = 0;
        spracuj(p.riadky);
        EXPECT_EQ(P()->zoznamStrel->vystrel, p.cislo) << p.riadky;
        EXPECT_EQ(P()->zoznamStrel->strelec, 1) << p.riadky;
    }
}

// A plain peer's line finds its projectile by id as ever, but only where the line puts it: by a player
// for a hit, by the given place for a bounce, by an opening after one. Otherwise it changes nothing.
TEST_F(VystrelTest, PlainLinesAreCheckedForPlausibility) {
    pridajTeleport(P(), 560, 420, 40, 40, "teleport.png");
    struct Pripad {
        const char* co;
        int x, y;         // where the projectile is here
        const char* line; // %d is its id
        bool plati;
    } pripady[] = {
        {"a hit by player 2", 470, 95, "odstranstrelu %d\n", true},
        {"a hit far from every player", 300, 250, "odstranstrelu %d\n", false},
        {"a bounce where it is", 300, 250, "presunstrelu %d 310 250 -10 10 4 0\n", true},
        {"a bounce across the field", 20, 250, "presunstrelu %d 600 250 -10 10 4 0\n", false},
        {"an opening it is near", 540, 400, "presunstrelu %d 20 20 7 0 6 40 0\n", true},
        {"an opening far away", 100, 250, "presunstrelu %d 20 20 7 0 6 40 0\n", false},
    };
    for (const Pripad& p : pripady) {
        Strela* s = strela(ZBRAN_PISTOL, p.x, p.y, 7, 0, 6, hrac(1));
        s->id = 500;
        s->strelec = 1;
        int pred = P()->nenajdenych;
        spracuj(strelaLine(p.line, s->id).c_str());
        bool zmenene = !jeStrelaVZozname(P(), s) || s->x != p.x;
        EXPECT_EQ(zmenene, p.plati) << p.co;
        EXPECT_EQ(P()->nenajdenych, pred + (p.plati ? 0 : 1)) << p.co;
        if (jeStrelaVZozname(P(), s)) zmazStrelu(P(), s);
    }
}

// Our peers tell the walk frame, which moves only on a step; a plain peer's every "pohyb" is one.
TEST_F(VystrelTest, TheWalkFrameIsTheSendersOrAdvancesOnEveryPlainLine) {
    Bulanec* b = hrac(1);
    b->faza = 3;
    struct {
        const char* riadky;
        int faza;
    } pripady[] = {
        {"xp pohyb 1 3\npohyb 1 100 100 8\n", 3}, // a turn refused by an obstacle: no step
        {"xp pohyb 1 4\npohyb 1 100 96 8\n", 4},
        {"pohyb 1 100 92 8\n", 5},
        {"xp pohyb 1 15\npohyb 1 100 88 8\npohyb 1 100 84 8\n", 0},
    };
    for (auto& p : pripady) {
        spracuj(p.riadky);
        EXPECT_EQ(b->faza, p.faza) << p.riadky;
    }
}

// On a client of our server an explosion kills only by the server's "mrtvy"; on a client of a plain
// server, as ever, the client's own explosion kills too.
TEST_F(VystrelTest, AClientOfOurServerTakesExplosionDeathsFromTheServerOnly) {
    setNastaveniaSieteStav(2);
    for (bool nasServer : {true, false}) {
        Bulanec* b = hrac(1);
        b->mrtvy = 0;
        Z()->serverRozsireny = false;
        if (nasServer) spracuj("xp verzia 1\n");
        pridajVec(P(), b->x - 50, b->y - 50, VEC_MAX_VYBUCH, nullptr);
        zobrazZbran(P(), b);
        EXPECT_EQ(b->mrtvy != 0, !nasServer) << nasServer;
        spracuj("mrtvy 1\n");
        EXPECT_NE(b->mrtvy, 0) << nasServer;
        quitVec(P());
    }
    setNastaveniaSieteStav(0);
}

// Our server tells each client what it is right after its name, relays our peers' lines in the order
// they came, and keeps to itself a client's claim to be a server.
struct VystrelServerTest : NetTest {
    Peer klient[2];
};

TEST_F(VystrelServerTest, TheServerTellsItsKindAndRelaysTheShotLinesInOrder) {
    spustiServer(2);
    for (Peer& k : klient) {
        k.rozsirenia = true;
        ASSERT_TRUE(k.pripoj(port));
    }
    for (Peer& k : klient) {
        auto start = k.citaj(4 + 3 + 1); // init, meno, xp verzia, pauza, three pohyb, vec
        ASSERT_EQ(start.size(), 8u);
        EXPECT_TRUE(zacina(start[1], "meno 0 "));
        EXPECT_EQ(start[2], "xp verzia 1");
    }
    const std::vector<std::string> poslane = {
        "xp strela 1 5",  "strela 1", "xp pohyb 1 3", "pohyb 1 200 100 6", "xp odstranstrelu 1 5 0 1",
        "odstranstrelu 1"};
    std::string blok = "xp verzia 1\n";
    for (const std::string& r : poslane)
        blok += r + "\n";
    klient[0].posli(blok + "chat koniec\n");
    auto prislo = klient[1].citaj(poslane.size() + 1);
    std::vector<std::string> ocakavane = poslane;
    ocakavane.push_back("chat koniec");
    EXPECT_EQ(prislo, ocakavane);
    EXPECT_TRUE(cakaj([] { return hrac(1)->x == 200 && hrac(1)->faza == 3; }));
}
