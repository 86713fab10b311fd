// The message handlers: what each received line does to the match, and what bad lines do not do.
#include "net_fixture.h"

#include <algorithm>
#include <cstring>

struct ProtokolTest : NetTest {
    void SetUp() override {
        NetTest::SetUp();
        nacitajLevel(Z(), level[0].riadkyLevelu);
        vytvorBulancov(Z(), 3, 0);
    }
};

TEST_F(ProtokolTest, PlayerLinesSetTheRecordAndPohybRevivesADeadPlayer) {
    Bulanec* b = hrac(1);
    b->mrtvy = 7;
    b->faza = 15;
    spracuj("pohyb 1 100 120 2\n");
    EXPECT_EQ(b->x, 100);
    EXPECT_EQ(b->y, 120);
    EXPECT_EQ(b->smer, 2);
    EXPECT_EQ(b->faza, 0); // 16 wraps to 0
    EXPECT_EQ(b->mrtvy, 0);

    b->naboje[3] = 9;
    b->zbran = 3;
    b->bonus = 8;
    b->casBonus = 50;
    b->casStrelby = 4;
    spracuj("mrtvy 1\n");
    EXPECT_EQ(b->mrtvy, 1);
    EXPECT_EQ(b->naboje[0], 5);
    EXPECT_EQ(b->naboje[3], 0);
    EXPECT_EQ(b->zbran, 0);
    EXPECT_EQ(b->smer, 6);
    EXPECT_EQ(b->bonus, 0);
    EXPECT_EQ(b->casBonus, 0);
    EXPECT_EQ(b->casStrelby, 0);

    spracuj("score 2 7\nzmenzbran 1 4\nmeno 2 Jano\n");
    EXPECT_EQ(hrac(2)->score, 7);
    EXPECT_EQ(b->zbran, 4);
    EXPECT_STREQ(hrac(2)->meno, "Jano");
}

TEST_F(ProtokolTest, MatchLinesRoundsPauseItemsAndRepaints) {
    spracuj("kolo 4\n");
    EXPECT_EQ(getKolo(Z()), 4);
    // Both numbers toggle: the receiver follows the sender's key press, not the value.
    int pauza = getPauza(Z());
    spracuj("pauza 0\n");
    EXPECT_NE(getPauza(Z()), pauza);
    spracuj("pauza 1\n");
    EXPECT_EQ(getPauza(Z()), pauza);

    spracuj("vec 120 140 3\n");
    ASSERT_NE(P()->zoznamVeci, nullptr);
    EXPECT_EQ(P()->zoznamVeci->x, 120);
    EXPECT_EQ(P()->zoznamVeci->y, 140);
    EXPECT_EQ(P()->zoznamVeci->typ, 3);
    EXPECT_EQ(P()->zoznamVeci->autor, nullptr);

    quitPrekresli();
    spracuj("prekresli 10 20 30 40\n");
    ASSERT_NE(zoznamPrekresli, nullptr);
    EXPECT_EQ(zoznamPrekresli->x, 10);
    EXPECT_EQ(zoznamPrekresli->h, 40);
}

TEST_F(ProtokolTest, StrelaFiresTheNamedPlayerAndProjectileLinesFindItById) {
    Bulanec* b = hrac(1);
    postav(b, 200, 200, 6);
    spracuj("strela 1\n");
    ASSERT_EQ(pocetStriel(), 1);
    EXPECT_EQ(P()->zoznamStrel->autor, b);
    EXPECT_EQ(b->naboje[0], 4);
    int id = P()->zoznamStrel->id;
    // Where a peer's line puts it is plausible: by a teleport, and a player it may hit.
    pridajTeleport(P(), 240, 180, 40, 40, "teleport.png");
    postav(hrac(2), 320, 330, 4);

    char line[128];
    snprintf(line, sizeof line, "presunstrelu %d 300 310 -5 0 4 40 0\n", id); // eight numbers
    spracuj(line);
    EXPECT_EQ(P()->zoznamStrel->x, 300);
    EXPECT_EQ(P()->zoznamStrel->y, 310);
    EXPECT_EQ(P()->zoznamStrel->dx, -5);
    EXPECT_EQ(P()->zoznamStrel->smer, 4);
    EXPECT_EQ(P()->zoznamStrel->cakanie, 40);
    snprintf(line, sizeof line, "presunstrelu %d 301 311 0 5 2 0\n", id); // seven numbers
    spracuj(line);
    EXPECT_EQ(P()->zoznamStrel->y, 311);
    EXPECT_EQ(P()->zoznamStrel->smer, 2);

    snprintf(line, sizeof line, "odstranstrelu %d\n", id + 1);
    testing::internal::CaptureStderr();
    spracuj(line);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pocetStriel(), 1);
    EXPECT_NE(err.find("nenajdena"), std::string::npos) << err;
    snprintf(line, sizeof line, "odstranstrelu %d\n", id);
    spracuj(line);
    EXPECT_EQ(pocetStriel(), 0);
}

// The server turns a projectile through a pipe or a teleport and sends only where it flies: a laser
// segment must be turned on the receiver too, a square projectile stays as it is.
TEST_F(ProtokolTest, PresunstreluTurnsALaserSegmentOntoItsNewAxis) {
    Bulanec* b = hrac(1);
    postav(b, 200, 200, 6);
    b->zbran = ZBRAN_LASSER;
    b->naboje[ZBRAN_LASSER] = 5;
    spracuj("strela 1\n");
    ASSERT_GT(pocetStriel(), 1);
    Strela* laser = P()->zoznamStrel;
    ASSERT_EQ(laser->typ, ZBRAN_LASSER);
    ASSERT_EQ(laser->w, 20);
    ASSERT_EQ(laser->h, 5);
    Strela* gulka = strela(ZBRAN_PISTOL, 100, 100, 7, 0, 6);
    gulka->id = 900;                                       // no shot of the match has this number
    pridajTeleport(P(), 200, 150, 40, 40, "teleport.png"); // where both may have entered
    struct Pripad {
        const char* co;
        int smer, dx, dy, cakanie;
        int w, h; // the laser segment's size afterwards
    } pripady[] = {
        {"out of a pipe upwards", 8, 0, -18, 40, 5, 20},
        {"on along the same axis", 2, 0, 18, 40, 5, 20},
        {"back onto the horizontal axis", 4, -18, 0, 40, 20, 5},
        {"a bounce keeps the axis", 6, 18, 0, 0, 20, 5},
        {"down out of a teleport", 2, 0, 18, 40, 5, 20},
    };
    for (const Pripad& p : pripady) {
        for (Strela* s : {laser, gulka}) {
            char line[128];
            snprintf(line, sizeof line, "presunstrelu %d 300 310 %d %d %d %d 0\n", s->id, p.dx, p.dy, p.smer,
                     p.cakanie);
            spracuj(line);
        }
        EXPECT_EQ(laser->smer, p.smer) << p.co;
        EXPECT_EQ(laser->w, p.w) << p.co;
        EXPECT_EQ(laser->h, p.h) << p.co;
        EXPECT_EQ(gulka->w, 5) << p.co;
        EXPECT_EQ(gulka->h, 5) << p.co;
    }
}

TEST_F(ProtokolTest, ChatTokenIsShownWithBlanksAndPrintedWithoutControlCharacters) {
    testing::internal::CaptureStdout();
    spracuj("chat Jano:_ahoj_svet\nchat Fero:\x1b[2J\n");
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    char r[256];
    getChatRiadok(0, r, sizeof r);
    EXPECT_STREQ(r, "Jano: ahoj svet");
    getChatRiadok(1, r, sizeof r);
    EXPECT_STREQ(r, "Fero:?[2J");
    EXPECT_NE(out.find("chat Jano:_ahoj_svet"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

TEST_F(ProtokolTest, SeveralLinesInOrderAndEmptyLinesDoNothing) {
    int pauza = getPauza(Z());
    spracuj("pauza 1\npohyb 1 60 70 8\n");
    EXPECT_NE(getPauza(Z()), pauza);
    EXPECT_EQ(hrac(1)->x, 60);
    spracuj("\n\n");
    spracuj("");
    EXPECT_NE(getPauza(Z()), pauza);
    // The last line of a block is applied even without its newline.
    spracuj("kolo 2\nkolo 3");
    EXPECT_EQ(getKolo(Z()), 3);
}

// Everything a bad line could change.
struct Stav {
    Bulanec b;
    int kolo, pauza, veci, strely;
    bool operator==(const Stav& o) const {
        return memcmp(&b, &o.b, sizeof b) == 0 && kolo == o.kolo && pauza == o.pauza && veci == o.veci &&
               strely == o.strely;
    }
};

TEST_F(ProtokolTest, OutOfRangeAndGarbageLinesChangeNothing) {
    postav(hrac(1), 200, 200, 6);
    spracuj("strela 1\n"); // one projectile with a known id
    ASSERT_EQ(pocetStriel(), 1);
    char presun[128];
    snprintf(presun, sizeof presun, "presunstrelu %d 1 1 1 1 3 0", P()->zoznamStrel->id);
    auto stav = [] {
        return Stav{*P()->armadaBulancov[1], getKolo(Z()), getPauza(Z()), pocetVeci(), pocetStriel()};
    };
    const Stav pred = stav();
    struct Pripad {
        const char* line;
        bool hlasi; // prints a message about the value
    } pripady[] = {
        {"pohyb 1 100 100 5", true}, // no such direction
        {"pohyb 1 100 100 0", true},
        {"pohyb 1 99999 100 2", true}, // far outside the window
        {"pohyb 1 100 -99999 2", true},
        {"pohyb 1 100 100", true},   // a field missing
        {"pohyb 1 1e3 100 2", true}, // not an integer
        {"pohyb 1 12abc 100 2", true},
        {"pohyb 99999999999 1 1 2", true}, // does not fit an int
        {"pohyb -1 100 100 2", true},
        {"pohyb 100000 100 100 2", true},
        {"zmenzbran 1 8", true},
        {"zmenzbran 1 -1", true},
        {"score 1 99999999999", true},
        {"kolo -5", true},
        {"pauza 7", true},
        {"pauza", true},
        {"vec 10 10 16", true},
        {"vec 10 10 -1", true},
        {"vec 10 10", true},
        {"mrtvy x", true},
        {"strela", true},
        {"odstranstrelu -3", true},
        {presun, true}, // direction 3
        {"prekresli 0 0 -5 10", true},
        {"meno 1", true},
        {"chat", true},
        {"pohyb 7 100 100 2", false}, // no such player: the lookup reports it
        {"nonsense 1 2 3", false},
        {"   pohyb 1 100 100 2", false},
        {"\x01\x02\x03", false},
    };
    for (const Pripad& p : pripady) {
        testing::internal::CaptureStderr();
        spracuj(p.line);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(stav() == pred) << p.line;
        if (p.hlasi) {
            EXPECT_NE(err.find("zla sprava"), std::string::npos) << p.line << " -> " << err;
        }
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << p.line << " -> " << err;
    }
}

TEST_F(ProtokolTest, OverlongLineIsDroppedWithOneMessage) {
    std::string line = "chat " + std::string(260, 'a') + "\nkolo 6\n";
    testing::internal::CaptureStderr();
    spracuj(line.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    char r[256];
    getChatRiadok(0, r, sizeof r);
    EXPECT_STREQ(r, "");
    EXPECT_EQ(getKolo(Z()), 6);
    EXPECT_NE(err.find("prilis dlhy riadok"), std::string::npos) << err;
}

TEST_F(ProtokolTest, QuitAndErrorEndTheNetworkGame) {
    spracuj("quit\n");
    EXPECT_EQ(getKoniecSiete(), 1);
}

TEST_F(ProtokolTest, ErrorIsPrintedCleanAndEndsTheNetworkGame) {
    testing::internal::CaptureStderr();
    spracuj("error level x\x1b]0; nenajdeny\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(getKoniecSiete(), 1);
    EXPECT_NE(err.find("sprava => error level x?]0; nenajdeny"), std::string::npos) << err;
}

TEST_F(ProtokolTest, AServerIgnoresInit) {
    setNastaveniaSieteStav(1);
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    Bulanec** hraci = P()->armadaBulancov;
    spracuj("init level_net 3 5 1\n");
    EXPECT_EQ(P()->armadaBulancov, hraci);
    EXPECT_EQ(getPocetBulancov(P()), 3);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA_SIETE);
}

TEST_F(ProtokolTest, InitOutOfRangeIsIgnored) {
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    Bulanec** hraci = P()->armadaBulancov;
    for (const char* line : {"init level_net 3 1 0", "init level_net 3 5 5", "init level_net 3 500 1",
                             "init level_net 3 2", "init"}) {
        testing::internal::CaptureStderr();
        spracuj(line);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(P()->armadaBulancov, hraci) << line;
        EXPECT_NE(err.find("zla sprava"), std::string::npos) << line;
    }
    EXPECT_EQ(getKoniecSiete(), 0);
}

// "init" sets the rounds in every case: a count no settings could hold still starts the match, with
// the count our own settings would make of it.
TEST_F(ProtokolTest, InitWithRoundsOutOfRangeStillStartsTheMatch) {
    struct {
        const char* line;
        int kol;
    } pripady[] = {{"init level_net -3 2 1", 15},
                   {"init level_net 0 2 1", 15},
                   {"init level_net -2147483648 2 1", 15},
                   {"init level_net 2147483647 2 1", 1000000}};
    for (auto& p : pripady) {
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
        testing::internal::CaptureStderr();
        spracuj(p.line);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA) << p.line;
        EXPECT_EQ(getPocetkolVSietach(), p.kol) << p.line;
        EXPECT_NE(err.find("pocet kol"), std::string::npos) << p.line;
    }
}

// Speeds at both ends of the integers: each is compared against both of its bounds (no negation,
// which overflows for INT_MIN and stops the program under the undefined-behaviour checker).
TEST_F(ProtokolTest, ProjectileSpeedsBeyondTheirBoundsAreRefused) {
    Bulanec* b = hrac(1);
    postav(b, 200, 200, 6);
    spracuj("strela 1\n");
    ASSERT_EQ(pocetStriel(), 1);
    int id = P()->zoznamStrel->id, x = P()->zoznamStrel->x;
    for (const char* rychlost : {"-2147483648 0", "0 -2147483648", "2147483647 0", "101 0", "0 -101"}) {
        char line[160];
        snprintf(line, sizeof line, "presunstrelu %d 300 310 %s 6 0\n", id, rychlost);
        testing::internal::CaptureStderr();
        spracuj(line);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(P()->zoznamStrel->x, x) << line;
        EXPECT_NE(err.find("zla sprava"), std::string::npos) << line;
    }
    char line[160];
    snprintf(line, sizeof line, "presunstrelu %d 300 310 -100 100 6 0\n", id);
    spracuj(line);
    EXPECT_EQ(P()->zoznamStrel->dx, -100);
    EXPECT_EQ(P()->zoznamStrel->dy, 100);
}

// Items from the wire: only on the field, and no more than the limit, which is reported once.
TEST_F(ProtokolTest, ItemsOffTheFieldAreRefusedAndTheirNumberIsBounded) {
    for (const char* line :
         {"vec -51 100 1", "vec 640 100 1", "vec 100 430 1", "vec 100 -51 1", "vec 100 100 16"}) {
        testing::internal::CaptureStderr();
        spracuj(line);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(P()->zoznamVeci, nullptr) << line;
    }
    spracuj("vec -10 -10 14\n"); // an explosion at the corner still reaches into the field
    ASSERT_NE(P()->zoznamVeci, nullptr);
    std::string blok;
    for (int i = 0; i < 5000; i++)
        blok += "vec " + std::to_string(i % 600) + " " + std::to_string(i % 400) + " 7\n";
    testing::internal::CaptureStderr();
    spracuj(blok.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    int veci = 0;
    for (Vec* v = P()->zoznamVeci; v; v = v->next)
        veci++;
    EXPECT_EQ(veci, 128);
    size_t prve = err.find("prilis vela veci");
    ASSERT_NE(prve, std::string::npos) << err;
    EXPECT_EQ(err.find("prilis vela veci", prve + 1), std::string::npos) << "reported once per match";
}

// A client's players are not drawn until the server places them: its first frame shows no piece
// of a figure standing at (0, 0).
TEST_F(ProtokolTest, InitHidesThePlayersUntilTheServerPlacesThem) {
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    setNastaveniaSieteStav(2);
    spracuj("init level_net 3 3 1\npohyb 1 300 200 6\n");
    ASSERT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA);
    EXPECT_EQ(hrac(0)->smer, 0);
    EXPECT_EQ(hrac(2)->smer, 0);
    EXPECT_EQ(hrac(1)->smer, 6);
    quitImage();
    kresliBulanec(Z(), hrac(0));
    EXPECT_EQ(zoznamImage, nullptr);
    setNastaveniaSieteStav(0);
}

// Repaints from the wire are bounded until the next frame takes the list.
TEST_F(ProtokolTest, RepaintsFromTheWireAreBoundedPerFrame) {
    quitPrekresli();
    std::string blok;
    for (int i = 0; i < 1000; i++)
        blok += "prekresli 10 10 20 20\n";
    testing::internal::CaptureStderr();
    spracuj(blok.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    int n = 0;
    for (Prekreslenie* r = zoznamPrekresli; r; r = r->next)
        n++;
    EXPECT_EQ(n, 256);
    EXPECT_NE(err.find("prilis vela prekresleni"), std::string::npos) << err;
    quitPrekresli(); // a frame pushed the list: more may come
    spracuj("prekresli 10 10 20 20\n");
    EXPECT_NE(zoznamPrekresli, nullptr);
}

// A network match plays the rounds the server announced, whatever our own settings say.
TEST_F(ProtokolTest, ANetworkMatchPlaysTheRoundsOfItsInit) {
    setNastaveniaSieteStav(2);
    setLimitKol(-1); // the network decides
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    spracuj("init level_net 4 3 1\n");
    ASSERT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA);
    ASSERT_NE(getNastaveniaPocetKol(), 4);
    setKolo(Z(), 3);
    akciaHraSa(Z());
    EXPECT_EQ(getCasovacKoniec(Z()), 0);
    setKolo(Z(), 4);
    akciaHraSa(Z());
    EXPECT_EQ(getCasovacKoniec(Z()), 1);
}
