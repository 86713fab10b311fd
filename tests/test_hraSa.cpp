// The match screen: helpers, the tick's order, pause and end, the keyboard, shooting, mines, spawning
// and the bounded free-place search.
#include "match_fixture.h"

#include "ai.h"
#include "jazyk.h"
#include "keytable.h"
#include "nastavenia.h"
#include "nastaveniaSiete.h"
#include "tabulka.h"
#include "zvuky.h"

#include <algorithm>
#include <chrono>

struct HraSaTest : MatchTest {
    void SetUp() override {
        MatchTest::SetUp();
        zapas();
        postav(hrac(0), 300, 200);
        postav(hrac(1), 100, 100);
    }
    static int tikniKym(bool (*podmienka)(), int max) {
        int n = 0;
        while (n < max && !podmienka()) {
            akciaHraSa(Z());
            n++;
        }
        return n;
    }
};

// Keys of our own, so that the tests do not depend on the shipped table.
static void nastavKlavesy(const std::string& domov) {
    vytvorDomovskyAdresar();
    testZapisSubor(
        std::string(getDomovskyAdresar()) + "/keytable.conf",
        "keycode SDLK_UP = 273\nkeycode SDLK_DOWN = 274\nkeycode SDLK_RIGHT = 275\nkeycode SDLK_LEFT = 276\n"
        "keycode SDLK_RCTRL = 305\nkeycode SDLK_RSHIFT = 303\nkeycode SDLK_q = 113\nkeycode SDLK_w = 119\n"
        "POM_RIGHT_MOVE_UP SDLK_UP\nPOM_RIGHT_MOVE_DOWN SDLK_DOWN\nPOM_RIGHT_MOVE_RIGHT SDLK_RIGHT\n"
        "POM_RIGHT_MOVE_LEFT SDLK_LEFT\nPOM_RIGHT_SHOOT SDLK_RCTRL\nPOM_RIGHT_SWITCH_WEAPON SDLK_RSHIFT\n"
        "POM_LEFT_SWITCH_WEAPON SDLK_q\nPOM_LEFT_MOVE_UP SDLK_w\n");
    (void)domov;
    initKeytable();
}

TEST_F(HraSaTest, GeometryHelpers) {
    struct {
        int r[8];
        int vysledok;
    } pripady[] = {
        {{0, 0, 10, 10, 10, 0, 10, 10}, 0}, {{0, 0, 10, 10, 9, 9, 10, 10}, 1},
        {{0, 0, 10, 10, 0, 10, 10, 10}, 0}, {{0, 0, 10, 10, -10, 0, 10, 10}, 0},
        {{0, 0, 10, 10, 2, 2, 3, 3}, 1},    {{5, 5, 1, 1, 0, 0, 10, 10}, 1},
        {{0, 0, 0, 0, 0, 0, 10, 10}, 0},    {{-1, 100, 200, 100, 0, 150, 5, 5}, 1},
    };
    for (auto& p : pripady) {
        auto& r = p.r;
        EXPECT_EQ(koliziaObdlznikov(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]), p.vysledok);
        EXPECT_EQ(koliziaObdlznikov(r[4], r[5], r[6], r[7], r[0], r[1], r[2], r[3]), p.vysledok);
    }
    struct {
        int smer, dx, dy, opak;
    } smery[] = {{2, 0, 1, 8}, {4, -1, 0, 6}, {6, 1, 0, 4}, {8, 0, -1, 2}, {5, 77, 88, -1}, {0, 77, 88, -1}};
    for (auto s : smery) {
        int dx = 77, dy = 88;
        setSmer(s.smer, &dx, &dy);
        EXPECT_EQ(dx, s.dx);
        EXPECT_EQ(dy, s.dy);
        EXPECT_EQ(negujSmer(s.smer), s.opak);
    }
    int a = 1, b = 2;
    prehod(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(HraSaTest, PauseFreezesTheFieldButNotItsTimers) {
    zapniVypniPauzu(Z());
    EXPECT_EQ(getPauza(Z()), 1);
    Strela* s = strela(0, 400, 300, 7, 0, 6);
    Vec* v = pridajVec(P(), 500, 300, ZBRAN_LASSER, nullptr);
    setKolo(Z(), 100000); // the limit is reached: the end timer counts even while paused
    for (int i = 0; i < 5; i++)
        akciaHraSa(Z());
    EXPECT_EQ(s->x, 400);
    EXPECT_EQ(v->zivot, 500);
    EXPECT_EQ(getCasovacKoniec(Z()), 5);
    klavesaAkcia(Z(), hrac(0), 6);
    klavesaAkcia(Z(), hrac(0), 0);
    EXPECT_EQ(hrac(0)->x, 300);
    EXPECT_EQ(pocetStriel(), 1);
}

TEST_F(HraSaTest, HoldingThePauseKeyTogglesEveryTenTicks) {
    testKlaves(112, 1);
    std::vector<int> prepnutia;
    int pred = getPauza(Z());
    for (int t = 1; t <= 35; t++) {
        akciaHraSa(Z());
        if (getPauza(Z()) != pred) prepnutia.push_back(t);
        pred = getPauza(Z());
    }
    testPustiKlavesy();
    EXPECT_EQ(prepnutia, (std::vector<int>{1, 11, 21, 31}));
}

TEST_F(HraSaTest, RoundLimitZeroEndsTheMatchAfterTwoHundredTicks) {
    vytvorDomovskyAdresar();
    initTabulka();
    setLimitKol(0);
    zapniVypniPauzu(Z()); // even a paused match ends
    for (int t = 1; t < 200; t++) {
        akciaHraSa(Z());
        ASSERT_EQ(getCasovacKoniec(Z()), t);
    }
    ASSERT_NE(P()->armadaBulancov, nullptr);
    akciaHraSa(Z());
    EXPECT_EQ(P()->armadaBulancov, nullptr);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_VYHODNOTENIE); // the results of the drawn match
    akciaHraSa(Z());                                        // no match: nothing happens
    quitTabulka();
}

TEST_F(HraSaTest, AfterTheLastRoundNobodyFiresAndShotsPassPlayers) {
    setLimitKol(2);
    hrac(1)->mrtvy = 29;
    setKolo(Z(), 1);
    akciaHraSa(Z()); // the respawn completes the last round
    EXPECT_EQ(getKolo(Z()), 2);
    EXPECT_EQ(getCasovacKoniec(Z()), 1);
    strielbaBulanec(Z(), hrac(0));
    EXPECT_EQ(pocetStriel(), 0);
    EXPECT_EQ(hrac(0)->naboje[0], 5);
    strela(0, 283, 198, 1, 0, 6, hrac(1));
    akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->mrtvy, 0);
    EXPECT_EQ(pocetStriel(), 1);
}

TEST_F(HraSaTest, RespawnThroughTheTickAddsARoundAndAnItem) {
    strela(0, 270, 198, 7, 0, 6, hrac(1));
    akciaHraSa(Z());
    ASSERT_EQ(hrac(0)->mrtvy, 1);
    EXPECT_EQ(hrac(1)->score, 1);
    for (int i = 0; i < 28; i++)
        akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->mrtvy, 29);
    EXPECT_EQ(getKolo(Z()), 0);
    akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->mrtvy, 0);
    EXPECT_EQ(getKolo(Z()), 1);
    EXPECT_EQ(pocetVeci(), 1);
}

TEST_F(HraSaTest, CollisionPassesRunInTheirOrder) {
    // The player pass comes before the walls: the shot kills although it also touches the wall (the
    // player stands in it, as a ghost would). The walls come before the mines: a shot in a wall and on
    // a mine is gone before the mine sees it.
    zapas({"ADD 190 290 40 40 190 290 40 40 1 x.png", "ADD 400 190 40 40 400 190 40 40 1 x.png"});
    postav(hrac(0), 410, 200);
    postav(hrac(1), 100, 100);
    Vec* mina = pridajVec(P(), 200, 300, ZBRAN_MINA, nullptr);
    strela(0, 396, 198, 7, 0, 6, hrac(1));
    strela(0, 195, 302, 7, 0, 6, hrac(1));
    akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->mrtvy, 1);
    EXPECT_EQ(mina->odpocet, 0);
    EXPECT_EQ(pocetStriel(), 0);
}

// What a movement step removes stays in the list till the step ends, marked; the later passes of the
// step skip it: a shot leaving the arena over a player at the edge hits nobody, and a shot that a wall
// took draws no teleport's destination (the random numbers stay those of a step without it).
TEST_F(HraSaTest, LaterPassesOfAStepSkipWhatItRemoved) {
    zapas({});
    postav(hrac(0), 630, 200);
    postav(hrac(1), 100, 100);
    strela(0, 636, 198, 7, 0, 6, hrac(1));
    akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->mrtvy, 0);
    EXPECT_EQ(pocetStriel(), 0);

    int poKroku[2];
    for (int soStrelou = 0; soStrelou < 2; soStrelou++) {
        zapas({"ADD 400 300 40 40 400 300 40 40 1 x.png"});
        postav(hrac(0), 100, 100);
        postav(hrac(1), 200, 100);
        pridajTeleport(P(), 400, 300, 40, 40, nullptr);
        pridajTeleport(P(), 100, 300, 40, 40, nullptr);
        if (soStrelou) strela(0, 410, 310, 0, 0, 6, hrac(1));
        zasejZapas(Z(), 3);
        akciaHraSa(Z());
        poKroku[soStrelou] = nahodne(&P()->nahoda, 1 << 30);
        EXPECT_EQ(pocetStriel(), 0);
    }
    EXPECT_EQ(poKroku[1], poKroku[0]);
}

TEST_F(HraSaTest, KeysTurnFirstThenStep) {
    nastavKlavesy(domov);
    testKlaves(273, 1); // up
    akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->smer, 8);
    EXPECT_EQ(hrac(0)->y, 200);
    akciaHraSa(Z());
    akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->y, 192);
    // Up and down held together: only turning on the spot.
    testKlaves(274, 1);
    for (int i = 0; i < 6; i++)
        akciaHraSa(Z());
    EXPECT_EQ(hrac(0)->y, 188); // one step while facing up, then only turns
    EXPECT_EQ(hrac(0)->smer, 2);
    testPustiKlavesy();
    // The left player's keys act on player 1.
    testKlaves(119, 1);
    akciaHraSa(Z());
    akciaHraSa(Z());
    EXPECT_EQ(hrac(1)->smer, 8);
    EXPECT_EQ(hrac(1)->y, 96);
    testPustiKlavesy();
}

TEST_F(HraSaTest, WeaponSwitchKeyDuringPauseSwitchesOnce) {
    nastavKlavesy(domov);
    Bulanec* b = hrac(0);
    b->naboje[ZBRAN_SAMOPAL] = 5;
    b->naboje[ZBRAN_LASSER] = 5;
    zapniVypniPauzu(Z());
    testKlaves(303, 1);
    for (int i = 0; i < 20; i++)
        akciaHraSa(Z());
    EXPECT_EQ(b->zbran, ZBRAN_SAMOPAL);
    EXPECT_EQ(b->casPrehodenia, 10);
    zapniVypniPauzu(Z());
    for (int i = 0; i < 10; i++)
        akciaHraSa(Z());
    EXPECT_EQ(b->zbran, ZBRAN_SAMOPAL);
    akciaHraSa(Z()); // the cooldown ran out during the tenth tick of play
    EXPECT_EQ(b->zbran, ZBRAN_LASSER);
    testPustiKlavesy();
}

TEST_F(HraSaTest, StepsAreRefusedByWallsAndPlayersAndTurnsInsideWalls) {
    zapas({"ADD 320 100 20 200 320 100 20 200 1 x.png"});
    Bulanec* b = hrac(0);
    postav(b, 300, 200, 6);
    postav(hrac(1), 300, 230, 6); // the boxes touch at y = 215
    klavesaAkcia(Z(), b, 6);
    EXPECT_EQ(b->x, 304);
    klavesaAkcia(Z(), b, 6); // the box would reach 323 > 320
    EXPECT_EQ(b->x, 304);
    klavesaAkcia(Z(), b, 2);
    EXPECT_EQ(b->smer, 2);
    klavesaAkcia(Z(), b, 2);
    EXPECT_EQ(b->y, 200); // the other player is in the way
    b->bonus = BONUS_RYCHLOST;
    klavesaAkcia(Z(), b, 2);
    EXPECT_EQ(b->y, 200);
    // Standing inside a wall without the ghost bonus, the figure cannot turn.
    postav(b, 330, 150, 6);
    klavesaAkcia(Z(), b, 8);
    EXPECT_EQ(b->smer, 6);
    // Dead or out of play: no action at all.
    postav(b, 200, 200, 6);
    b->mrtvy = 2;
    klavesaAkcia(Z(), b, 6);
    b->mrtvy = 0;
    b->casTeleport = 1;
    klavesaAkcia(Z(), b, 8);
    EXPECT_EQ(b->x, 200);
    EXPECT_EQ(b->smer, 6);
}

TEST_F(HraSaTest, EveryWeaponFiresItsVolleyAndCooldown) {
    struct {
        int zbran, strel, cooldown;
    } pripady[] = {{0, 1, 10}, {1, 2, 10}, {2, 5, 40}, {3, 5, 10}, {4, 20, 10}, {5, 1, 10}};
    for (auto p : pripady) {
        zapas();
        Bulanec* b = hrac(0);
        postav(b, 300, 200, 8);
        postav(hrac(1), 100, 400);
        b->zbran = p.zbran;
        b->naboje[p.zbran] = 3;
        strielbaBulanec(Z(), b);
        EXPECT_EQ(pocetStriel(), p.strel) << p.zbran;
        EXPECT_EQ(b->naboje[p.zbran], 2);
        EXPECT_EQ(b->casStrelby, p.cooldown);
        strielbaBulanec(Z(), b); // cooldown: nothing
        EXPECT_EQ(pocetStriel(), p.strel);
        for (int i = 0; i < p.cooldown; i++)
            akciaBulanec(Z(), b);
        strielbaBulanec(Z(), b);
        EXPECT_EQ(b->naboje[p.zbran], 1) << p.zbran;
    }
}

TEST_F(HraSaTest, FourWayBonusFiresFourVolleysForOneRound) {
    Bulanec* b = hrac(0);
    postav(b, 300, 200, 4);
    b->zbran = ZBRAN_PISTOL_DUAL;
    b->naboje[1] = 2;
    b->bonus = BONUS_4X;
    b->casBonus = 100;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(pocetStriel(), 8);
    EXPECT_EQ(b->naboje[1], 1);
    EXPECT_EQ(b->smer, 4);
    int poSmeroch[10] = {};
    for (Strela* s = P()->zoznamStrel; s; s = s->next)
        poSmeroch[s->smer]++;
    for (int smer : {2, 4, 6, 8})
        EXPECT_EQ(poSmeroch[smer], 2) << smer;
    // The ammunition bonus keeps the count.
    b->bonus = BONUS_NABOJE;
    b->casStrelby = 0;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(b->naboje[1], 1);
}

// Sounds playing now, by the length of their samples (each sample has its own length).
static std::vector<Uint32> hrajuceZvuky() {
    std::vector<Uint32> dlzky;
    for (int k = 0; k < 16; k++)
        if (Mix_Playing(k)) dlzky.push_back(Mix_GetChunk(k)->alen);
    return dlzky;
}

TEST_F(HraSaTest, FourWayShotSoundsOnlyItsLastVolleyAndTheEndPlaysTheOpening) {
    initAudio();
    setZvukyStatus(1);
    Mix_Chunk* pistol = Mix_LoadWAV("./sound/zvuk1.ogg");
    Mix_Chunk* opening = Mix_LoadWAV("./sound/opening.ogg");
    ASSERT_NE(pistol, nullptr);
    ASSERT_NE(opening, nullptr);
    Bulanec* b = hrac(0);
    postav(b, 300, 200, 4);
    b->bonus = BONUS_4X;
    b->casBonus = 100;
    Mix_HaltChannel(-1);
    strielbaBulanec(Z(), b);
    EXPECT_EQ(pocetStriel(), 4);
    EXPECT_EQ(hrajuceZvuky(), (std::vector<Uint32>{pistol->alen})) << "four volleys, one sound";
    // The firing sounds are on again for an ordinary shot.
    Mix_HaltChannel(-1);
    b->bonus = 0;
    b->casStrelby = 0;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(hrajuceZvuky(), (std::vector<Uint32>{pistol->alen}));
    // Reaching the round limit plays the opening once, on its first tick.
    quitStrela(P());
    setLimitKol(0);
    Mix_HaltChannel(-1);
    akciaHraSa(Z());
    EXPECT_EQ(hrajuceZvuky(), (std::vector<Uint32>{opening->alen}));
    Mix_HaltChannel(-1);
    akciaHraSa(Z());
    EXPECT_TRUE(hrajuceZvuky().empty());
    Mix_FreeChunk(pistol);
    Mix_FreeChunk(opening);
    quitAudio();
}

TEST_F(HraSaTest, LastRoundsSwitchWeaponsThenReload) {
    Bulanec* b = hrac(0);
    postav(b, 300, 200, 8);
    b->naboje[0] = 0;
    b->naboje[ZBRAN_SAMOPAL] = 1;
    b->naboje[ZBRAN_BOMBBALL] = 1;
    b->zbran = ZBRAN_SAMOPAL;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(b->zbran, ZBRAN_BOMBBALL);
    EXPECT_EQ(b->casNabijania, 0);
    b->casStrelby = 0;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(b->zbran, ZBRAN_PISTOL);
    EXPECT_EQ(b->naboje[0], 0);
    EXPECT_EQ(b->casNabijania, 100);
    for (int i = 0; i < 99; i++)
        akciaBulanec(Z(), b);
    EXPECT_EQ(b->naboje[0], 0);
    akciaBulanec(Z(), b);
    EXPECT_EQ(b->naboje[0], 5);
    // Only dual-pistol rounds: back to the empty pistol after every shot, the reload starting over.
    b->naboje[0] = 0;
    b->naboje[1] = 3;
    b->zbran = 1;
    b->casStrelby = 0;
    b->casNabijania = 40;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(b->zbran, ZBRAN_PISTOL);
    EXPECT_EQ(b->naboje[1], 2);
    EXPECT_EQ(b->casNabijania, 100);
}

TEST_F(HraSaTest, ShotHitsAPlayerRightInFrontAtOnce) {
    postav(hrac(0), 300, 200, 6);
    postav(hrac(1), 335, 200);
    strielbaBulanec(Z(), hrac(0));
    EXPECT_EQ(hrac(1)->mrtvy, 1);
    EXPECT_EQ(hrac(0)->score, 1);
    EXPECT_EQ(pocetStriel(), 0);
}

TEST_F(HraSaTest, MinesAreLaidBehindThePlayer) {
    struct {
        int smer, mx, my;
    } pripady[] = {{2, 300, 169}, {4, 319, 200}, {6, 265, 200}, {8, 300, 215}};
    for (auto p : pripady) {
        zapas();
        Bulanec* b = hrac(0);
        postav(b, 300, 200, p.smer);
        postav(hrac(1), 100, 400);
        b->zbran = ZBRAN_BOMBA;
        b->naboje[ZBRAN_BOMBA] = 2;
        b->bonus = BONUS_NABOJE; // mines are paid even with the ammunition bonus
        b->casBonus = 50;
        strielbaBulanec(Z(), b);
        Vec* m = vecTypu(ZBRAN_MINA);
        ASSERT_NE(m, nullptr) << p.smer;
        EXPECT_EQ(m->x, p.mx);
        EXPECT_EQ(m->y, p.my);
        EXPECT_EQ(m->autor, b);
        EXPECT_EQ(b->naboje[ZBRAN_BOMBA], 1);
        EXPECT_EQ(b->casStrelby, 10);
        EXPECT_EQ(b->x, 300);
        EXPECT_EQ(pocetStriel(), 0);
    }
}

TEST_F(HraSaTest, NoMineWhereThereIsNoRoom) {
    Bulanec* b = hrac(0);
    postav(b, 300, 200, 6);
    b->zbran = ZBRAN_BOMBA;
    b->naboje[ZBRAN_BOMBA] = 2;
    pridajVec(P(), 245, 205, ZBRAN_MINA, nullptr); // within the margin of the mine's place
    strielbaBulanec(Z(), b);
    EXPECT_EQ(pocetVeci(), 1);
    EXPECT_EQ(b->naboje[ZBRAN_BOMBA], 2);
    EXPECT_EQ(b->casStrelby, 10);
    postav(hrac(1), 250, 200); // another player right behind
    quitVec(P());
    b->casStrelby = 0;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(pocetVeci(), 0);
}

TEST_F(HraSaTest, WithNothingAllowedTheNewItemIsThePistol) {
    for (int i = 0; i < 5; i++)
        pridajZbran(Z());
    ASSERT_EQ(pocetVeci(), 5);
    for (Vec* v = P()->zoznamVeci; v; v = v->next) {
        EXPECT_EQ(v->typ, ZBRAN_PISTOL);
        EXPECT_EQ(v->obrazok, nullptr);
    }
    Bulanec* b = hrac(0);
    b->naboje[0] = 1;
    Vec* v = P()->zoznamVeci;
    postav(b, v->x + 25, v->y + 10);
    zobrazZbran(P(), b);
    EXPECT_EQ(b->naboje[0], 6);
}

TEST_F(HraSaTest, FreePlaceSearchFindsTheOnlyHoleAndNeverHangs) {
    zrusZapas();
    nacitaj({"ADD 0 0 640 200 0 0 640 200 1 x.png", "ADD 0 250 640 180 0 250 640 180 1 x.png",
             "ADD 0 200 300 50 0 200 300 50 1 x.png", "ADD 350 200 290 50 350 200 290 50 1 x.png"});
    zasejZapas(Z(), 9);
    int x = -5, y = -5;
    volnyPriestor(Z(), &x, &y, 30, 30);
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 210);
    // No room at all: one message, the last draw, and it returns.
    nacitaj({"ADD 0 0 640 430 0 0 640 430 1 x.png"});
    testing::internal::CaptureStderr();
    auto zac = std::chrono::steady_clock::now();
    volnyPriestor(Z(), &x, &y, 30, 30);
    volnyPriestor(Z(), &x, &y, 30, 30);
    double sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - zac).count();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LT(sekundy, 30.0);
    EXPECT_TRUE(x >= 0 && x < 610 && y >= 0 && y < 400);
    size_t prva = err.find("ziadne volne miesto");
    EXPECT_NE(prva, std::string::npos) << err;
    EXPECT_EQ(err.find("ziadne volne miesto", prva + 1), std::string::npos) << err;
}

// A field packed with thousands of walls keeps its search bounded (fewer draws, a coarser grid) and
// still finds the one hole.
TEST_F(HraSaTest, FreePlaceOnAPackedFieldFindsTheHole) {
    zrusZapas();
    std::vector<std::string> riadky;
    for (int y = 0; y < 430; y += 10)
        for (int x = 0; x < 640; x += 10)
            if (!(x >= 320 && x < 380 && y >= 200 && y < 260))
                riadky.push_back("ADD " + std::to_string(x) + " " + std::to_string(y) +
                                 " 10 10 0 0 10 10 1 x.png");
    nacitajLevelZRiadkov(riadky);
    for (int seed : {1, 2, 3}) {
        zasejZapas(Z(), seed);
        int x = -5, y = -5;
        volnyPriestor(Z(), &x, &y, 30, 30);
        EXPECT_TRUE(x >= 330 && x <= 340 && y >= 210 && y <= 220) << seed << ": " << x << "," << y;
    }
}

TEST_F(HraSaTest, FreePlaceIgnoresPlayersBeingPlacedButNotOthers) {
    postav(hrac(0), 300, 200);
    EXPECT_EQ(isVolnyPriestor(Z(), 320, 170, 10, 10), 0); // within the 10-pixel margin of player 0's box
    EXPECT_EQ(isVolnyPriestor(Z(), 325, 170, 10, 10), 1); // the widened box starts at 315: touching
    hrac(0)->x = -1;
    EXPECT_EQ(isVolnyPriestor(Z(), 300, 200, 10, 10), 1);
    pridajVec(P(), 400, 300, BONUS_4X, nullptr);
    EXPECT_EQ(isVolnyPriestor(Z(), 405, 305, 5, 5), 0);
    strela(0, 500, 300, 0, 0, 6); // projectiles do not count
    EXPECT_EQ(isVolnyPriestor(Z(), 500, 300, 5, 5), 1);
}

// Only queued rectangles reach the display: every change queues the place it touched.
TEST_F(HraSaTest, EveryChangeQueuesItsRectangle) {
    quitPrekresli();
    zapniVypniPauzu(Z());
    EXPECT_TRUE(maPrekreslenie(185, 100, 270, 280)) << "the pause picture";
    zapniVypniPauzu(Z());
    quitPrekresli();
    kresliHraSa(Z());
    EXPECT_TRUE(maPrekreslenie(211, 217, 219, 46)) << "the pause picture's place, on every frame";
    Bulanec* b = hrac(0);
    quitPrekresli();
    klavesaAkcia(Z(), b, 8); // a turn repaints the picture box
    EXPECT_TRUE(maPrekreslenie(280, 161, 40, 54));
    // A mine laid facing up lies at (300, 215).
    quitPrekresli();
    b->zbran = ZBRAN_BOMBA;
    b->naboje[ZBRAN_BOMBA] = 1;
    strielbaBulanec(Z(), b);
    ASSERT_NE(vecTypu(ZBRAN_MINA), nullptr);
    EXPECT_TRUE(maPrekreslenie(290, 205, 35, 31)) << "the mine with its margin";
    // The teleport bonus repaints around the place the player leaves.
    quitPrekresli();
    Bulanec* c = hrac(1);
    c->bonus = BONUS_TELEPORT;
    c->casBonus = 100;
    strela(0, 98, 98, 7, 0, 6, b);
    koliziaStrelaBulanec(Z(), c);
    EXPECT_TRUE(maPrekreslenie(45, 31, 110, 138));
    // The respawn repaints the cross where the dead player lay.
    postav(c, 200, 300);
    c->bonus = 0;
    c->mrtvy = 29;
    quitPrekresli();
    akciaBulanec(Z(), c);
    ASSERT_EQ(c->mrtvy, 0);
    EXPECT_TRUE(maPrekreslenie(185, 285, 30, 40));
}

TEST_F(HraSaTest, PausedLocalFrameShowsThePausePicture) {
    postav(hrac(0), 600, 400);
    postav(hrac(1), 540, 400);
    kresliHraSa(Z());
    std::vector<Uint32> hraSa, pauza;
    for (int y = 217; y < 263; y += 2)
        for (int x = 211; x < 430; x += 2)
            hraSa.push_back(testPixel(x, y));
    zapniVypniPauzu(Z());
    kresliHraSa(Z());
    for (int y = 217; y < 263; y += 2)
        for (int x = 211; x < 430; x += 2)
            pauza.push_back(testPixel(x, y));
    int rozdiel = 0;
    for (size_t i = 0; i < hraSa.size(); i++)
        rozdiel += hraSa[i] != pauza[i];
    EXPECT_GT(rozdiel, 100);
}

// Each language reads its own pause word: the paused frame is the running frame with that picture.
TEST_F(HraSaTest, PausePictureFollowsTheLanguage) {
    postav(hrac(0), 600, 400);
    postav(hrac(1), 540, 400);
    const char* const kody[] = {"sk", "cz", "en", "fr", "ru"};
    const char* const obrazky[] = {"sk-cz", "sk-cz", "en", "fr", "ru"};
    vytvorDomovskyAdresar();
    for (int i = 0; i < 5; i++) {
        testZapisSubor(std::string(getDomovskyAdresar()) + "/language", kody[i]);
        testing::internal::CaptureStdout();
        initJazyk();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(getJazyk(), i + 1);
        initHraSa();
        if (!getPauza(Z())) zapniVypniPauzu(Z());
        kresliHraSa(Z());
        std::vector<Uint32> nakreslene, cakane;
        for (int y = 217; y < 263; y++)
            for (int x = 211; x < 430; x++)
                nakreslene.push_back(testPixel(x, y));
        zapniVypniPauzu(Z());
        kresliHraSa(Z());
        SDL_Surface* p = loadImage((std::string("./image/pauza.") + obrazky[i] + ".png").c_str(), 1);
        ASSERT_NE(p, nullptr) << obrazky[i];
        SDL_Rect kam = {211, 217, 0, 0};
        SDL_BlitSurface(p, nullptr, screen, &kam);
        SDL_FreeSurface(p);
        for (int y = 217; y < 263; y++)
            for (int x = 211; x < 430; x++)
                cakane.push_back(testPixel(x, y));
        EXPECT_TRUE(nakreslene == cakane) << kody[i];
    }
}

TEST_F(HraSaTest, InANetworkGameTheRightKeysDriveTheOwnPlayer) {
    nastavKlavesy(domov);
    zrusZapas();
    nacitaj({});
    setNastaveniaSieteStav(2);
    vytvorBulancov(Z(), 3, 2);
    for (int i = 0; i < 3; i++)
        postav(hrac(i), 100 + 150 * i, 200, 6);
    testKlaves(275, 1); // right
    testKlaves(119, 1); // the left player's up: not read in a network game
    akciaHraSa(Z());
    akciaHraSa(Z());
    testPustiKlavesy();
    EXPECT_EQ(hrac(2)->x, 408);
    EXPECT_EQ(hrac(0)->x, 100);
    EXPECT_EQ(hrac(1)->smer, 6);
    EXPECT_EQ(hrac(0)->smer, 6);
    setNastaveniaSieteStav(0);
}

// The spawner and the player creation read the real settings, from a configuration file of the test.
struct HraSaNastaveniaTest : MatchTest {
    void nastav(const std::vector<int>& povolene, int ai) {
        vytvorDomovskyAdresar();
        std::string conf = "VERSION 0.4\n";
        for (int kod : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}) {
            bool ano = std::find(povolene.begin(), povolene.end(), kod) != povolene.end();
            conf += ano ? "1\n" : "0\n";
        }
        conf += "7\nJano\nFero\n0\n0\n" + std::to_string(ai) + "\n0\n127.0.0.1\n1\n2200\n";
        testZapisSubor(std::string(getDomovskyAdresar()) + "/pomanci.conf", conf);
        initNastavenia();
        zmenNastavenia();
    }
    void TearDown() override {
        MatchTest::TearDown();
        quitNastavenia();
    }
};

TEST_F(HraSaNastaveniaTest, NewItemsComeOnlyFromWhatIsSwitchedOn) {
    struct {
        std::vector<int> povolene;
        int bonusovOd, bonusovDo; // per cent of 600 items
    } pripady[] = {{{8, 9, 10, 11, 12, 13}, 100, 100},
                   {{4}, 0, 0},
                   {{2, 11}, 12, 28},
                   {{1, 2, 3, 4, 5, 6, 8, 13}, 12, 28}};
    for (auto& p : pripady) {
        nastav(p.povolene, 0);
        int bonusov = 0;
        for (int i = 0; i < 600; i++) {
            zrusZapas();
            nacitaj({});
            zasejZapas(Z(), (uint64_t)i + 1); // every load of the fixture starts from one seed
            pridajZbran(Z());
            ASSERT_EQ(pocetVeci(), 1);
            int typ = P()->zoznamVeci->typ;
            EXPECT_NE(std::find(p.povolene.begin(), p.povolene.end(), typ), p.povolene.end()) << typ;
            bonusov += typ >= 8;
        }
        EXPECT_GE(bonusov * 100 / 600, p.bonusovOd);
        EXPECT_LE(bonusov * 100 / 600, p.bonusovDo);
        quitNastavenia();
    }
}

TEST_F(HraSaNastaveniaTest, PlayersTakeTheSettingsNamesAndTheComputerOpponent) {
    nastav({1}, 1);
    zapas();
    EXPECT_STREQ(hrac(0)->meno, "Jano");
    EXPECT_STREQ(hrac(1)->meno, "Fero");
    EXPECT_EQ(hrac(0)->ai, 0);
    EXPECT_EQ(hrac(1)->ai, 1);
    EXPECT_EQ(getNastaveniaPocetKol(), 7);
}

// The computer opponent is placed once, like a human: on an empty field every placement is one
// first-try draw, so the match's numbers after the start are the same with the opponent or without.
TEST_F(HraSaNastaveniaTest, TheComputerOpponentIsPlacedOnce) {
    int dalsie[2] = {};
    for (int ai = 0; ai < 2; ai++) {
        nastav({1}, ai);
        zrusZapas();
        zapas();
        ASSERT_EQ(hrac(1)->ai, ai);
        EXPECT_NE(koliziaBulancov(P(), hrac(1), 0, 0), 1);
        dalsie[ai] = nahodne(&P()->nahoda, 1 << 30);
        quitNastavenia();
    }
    EXPECT_EQ(dalsie[1], dalsie[0]);
}

// One field object of each kind at (400, 300), 20x20, for the free-place and blocking tests.
struct DruhPrekazky {
    const char* meno;
    void (*pridaj)();
};
static const DruhPrekazky druhyPrekazok[] = {
    {"wall", [] { pridajPrekazku(P(), 400, 300, 20, 20, 400, 300, 20, 20, 1, nullptr); }},
    {"animation", [] { pridajAnimacia(P(), 400, 300, 20, 20, nullptr, 5, 2, 4, 1, 0, 0, 0); }},
    {"robot", [] { pridajRobot(P(), 400, 300, 20, 20, nullptr, 5, 2, 4, 1, 8, 0, 1000000); }},
    {"teleport", [] { pridajTeleport(P(), 400, 300, 20, 20, nullptr); }},
    {"pipe", [] { pridajTrubka(P(), 400, 300, 20, 20, 4, 1, 2, nullptr); }},
};

static void odstranPrekazky() {
    quitPrekazka(P());
    quitAnimacia(P());
    quitRobot(P());
    quitTeleport(P());
    quitTrubka(P());
}

TEST_F(HraSaTest, FreePlaceKeepsClearOfEveryKindOfFieldObject) {
    for (const DruhPrekazky& d : druhyPrekazok) {
        odstranPrekazky();
        d.pridaj();
        EXPECT_EQ(isVolnyPriestor(Z(), 405, 305, 5, 5), 0) << d.meno;
        EXPECT_EQ(isVolnyPriestor(Z(), 425, 305, 5, 5), 0) << d.meno << " within the 10-pixel margin";
        EXPECT_EQ(isVolnyPriestor(Z(), 430, 305, 5, 5), 1) << d.meno << " touching the margin";
    }
    odstranPrekazky();
}

// A turn on the spot is refused to a player standing inside a wall, an animation, a robot or a pipe
// (not a teleport: it carries); a step into any of them is refused.
TEST_F(HraSaTest, TurnsInsideAndStepsIntoEveryObstacleAreRefused) {
    for (const DruhPrekazky& d : druhyPrekazok) {
        odstranPrekazky();
        d.pridaj();
        Bulanec* b = hrac(0);
        postav(b, 410, 310, 6);
        klavesaAkcia(Z(), b, 8);
        EXPECT_EQ(b->smer, std::string(d.meno) == "teleport" ? 8 : 6) << "turning inside a " << d.meno;
        postav(b, 400, 340, 8); // one step up is free (the box top at 321), the next is not
        int y = b->y;
        klavesaAkcia(Z(), b, 8);
        klavesaAkcia(Z(), b, 8);
        EXPECT_EQ(b->y, y - 4) << "stepping into a " << d.meno;
    }
    odstranPrekazky();
}

// Within one movement step the robot pass comes before the wall pass: a bomb-ball in both bounces off
// the robot, back off the wall, and ends 10 pixels further right than the other order would leave it.
TEST_F(HraSaTest, RobotPassComesBeforeTheWallPass) {
    zapas({"ADD 280 100 25 200 280 100 25 200 1 x.png"});
    postav(hrac(0), 600, 400);
    postav(hrac(1), 40, 400);
    pridajRobot(P(), 315, 100, 30, 200, nullptr, 5, 2, 4, 1, 8, 0, 1000000);
    strela(ZBRAN_BOMBBALL, 290, 190, 10, 0, 6);
    akciaHraSa(Z());
    ASSERT_NE(P()->zoznamStrel, nullptr);
    EXPECT_EQ(P()->zoznamStrel->x, 310);
    EXPECT_EQ(P()->zoznamStrel->smer, 6);
}

// The pipe pass comes before the animation pass: a shot in a mouth and an animation is carried away
// and the animation never sees it.
TEST_F(HraSaTest, PipePassComesBeforeTheAnimationPass) {
    zapas();
    postav(hrac(0), 600, 400);
    postav(hrac(1), 40, 400);
    pridajTrubka(P(), 300, 190, 20, 30, 4, 1, 2, nullptr);
    pridajTrubka(P(), 100, 250, 20, 30, 2, 2, 1, nullptr);
    Animacia* a = pridajAnimacia(P(), 295, 185, 40, 40, nullptr, 50, 2, 4, 1, 0, 0, 0);
    strela(ZBRAN_PISTOL, 290, 200, 7, 0, 6);
    akciaHraSa(Z());
    EXPECT_LT(a->snimka, a->slucka) << "the animation was hit";
    ASSERT_EQ(pocetStriel(), 1);
    EXPECT_EQ(P()->zoznamStrel->smer, 2);
}

// The pause picture lies at (211, 217): every pixel it changes is inside its 219x46 box, and its left
// and right columns are both reached.
TEST_F(HraSaTest, PausePictureSitsInItsBox) {
    postav(hrac(0), 600, 400);
    postav(hrac(1), 540, 400);
    kresliHraSa(Z());
    std::vector<Uint32> hra;
    for (int y = 0; y < 430; y++)
        for (int x = 0; x < 640; x++)
            hra.push_back(testPixel(x, y));
    zapniVypniPauzu(Z());
    kresliHraSa(Z());
    int vlavo = 640, vpravo = -1, hore = 480, dole = -1;
    for (int y = 0; y < 430; y++)
        for (int x = 0; x < 640; x++)
            if (testPixel(x, y) != hra[y * 640 + x]) {
                vlavo = std::min(vlavo, x), vpravo = std::max(vpravo, x);
                hore = std::min(hore, y), dole = std::max(dole, y);
            }
    EXPECT_GE(vlavo, 211);
    EXPECT_LE(vlavo, 216);
    EXPECT_LE(vpravo, 429);
    EXPECT_GE(vpravo, 424);
    EXPECT_GE(hore, 217);
    EXPECT_LE(dole, 262);
}

static bool rovnakyObrazok(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel)
        return false;
    for (int y = 0; y < a->h; y++)
        if (memcmp((Uint8*)a->pixels + y * a->pitch, (Uint8*)b->pixels + y * b->pitch,
                   (size_t)a->w * a->format->BytesPerPixel) != 0)
            return false;
    return true;
}

// Every item code lies on the field with its own picture.
TEST_F(HraSaTest, EveryItemShowsItsOwnPicture) {
    const char* const subory[16] = {nullptr,
                                    "anim.ikonka.pistole-dual",
                                    "anim.ikonka.brokovnica",
                                    "anim.ikonka.samopal",
                                    "anim.ikonka.lasergun",
                                    "anim.ikonka.bomb-ball",
                                    "anim.ikonka.bomba",
                                    "mina",
                                    "anim.bonus_rychlost",
                                    "anim.bonus_naboje",
                                    "anim.bonus_4x",
                                    "anim.bonus_teleport",
                                    "anim.bonus_duch",
                                    "anim.bonus_nevyditelny",
                                    "vybuch",
                                    "max-vybuch"};
    for (int kod = 1; kod < 16; kod++) {
        SDL_Surface* vzor = loadImage((std::string("./image/") + subory[kod] + ".png").c_str(), 1);
        Vec* v = pridajVec(P(), 100, 300, kod, nullptr);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(rovnakyObrazok(v->obrazok, vzor)) << "code " << kod << " " << subory[kod];
        SDL_FreeSurface(vzor);
    }
    // And no two codes share a picture.
    for (int a = 1; a < 16; a++)
        for (int b = a + 1; b < 16; b++)
            EXPECT_FALSE(rovnakyObrazok(obrazkyVeci()[a], obrazkyVeci()[b])) << a << " and " << b;
}

// With weapons and bonuses allowed, one new item in five is a bonus.
TEST_F(HraSaNastaveniaTest, ABonusComesOneTimeInFive) {
    nastav({1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}, 0);
    nacitaj({});
    zasejZapas(Z(), 5);
    const int n = 4000;
    int bonusov = 0;
    for (int i = 0; i < n; i++) {
        quitVec(P());
        pridajZbran(Z());
        ASSERT_NE(P()->zoznamVeci, nullptr);
        bonusov += P()->zoznamVeci->typ >= BONUS_RYCHLOST;
    }
    // 800 expected, one standard deviation is about 25; one in four would give 1000.
    EXPECT_GT(bonusov, 720);
    EXPECT_LT(bonusov, 880);
}

// A bonus that runs out while the player stands in a wall, an animation, a pipe or a robot leaves a
// stuck ghost; a teleport does not count.
TEST_F(HraSaTest, ABonusEndingInsideAnObstacleLeavesAStuckGhost) {
    for (const DruhPrekazky& d : druhyPrekazok) {
        odstranPrekazky();
        d.pridaj();
        Bulanec* b = hrac(0);
        postav(b, 410, 310);
        b->bonus = BONUS_RYCHLOST;
        b->casBonus = 1;
        akciaBulanec(Z(), b);
        EXPECT_EQ(b->bonus, std::string(d.meno) == "teleport" ? 0 : BONUS_DUCH) << d.meno;
        b->bonus = b->casBonus = 0;
    }
    odstranPrekazky();
}

// A keyboard step asks the teleport last: a step into a wall and a teleport at once is refused and
// carries nobody.
TEST_F(HraSaTest, AStepIntoAWallBesideATeleportCarriesNobody) {
    zapas({"ADD 330 180 20 40 330 180 20 40 1 x.png"});
    pridajTeleport(P(), 330, 220, 40, 40, nullptr);
    pridajTeleport(P(), 100, 300, 40, 40, nullptr);
    Bulanec* b = hrac(0);
    postav(b, 312, 220, 6); // the box reaches 327; one step right touches both
    klavesaAkcia(Z(), b, 6);
    EXPECT_EQ(b->x, 312);
    EXPECT_EQ(b->casTeleport, 0);
}

// The computer opponent's probe asks the robots last: a step blocked by a player does not draw the
// fire of a robot that would always shoot down its line.
TEST_F(HraSaTest, TheOpponentsProbeAsksTheRobotLast) {
    pridajRobot(P(), 380, 50, 60, 40, nullptr, 5, 2, 4, 1, 2, 0, 1);
    postav(hrac(0), 420, 200);
    postav(hrac(1), 420, 230);
    EXPECT_EQ(koliziaVsetko(Z(), hrac(0), 0, 4), 1);
    EXPECT_EQ(pocetStriel(), 0);
    // Nobody in the way: the probe reaches the robot, which fires.
    postav(hrac(1), 100, 100);
    EXPECT_EQ(koliziaVsetko(Z(), hrac(0), 0, 4), 0);
    EXPECT_EQ(pocetStriel(), 1);
}
