// The computer opponent: aiming, weapon choice, walking rules and what it chases, quirks included.
#include "ai.h"
#include "animacia.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "strela.h"
#include "testenv.h"
#include "match_fixture.h"
#include "vec.h"

#include <cstdlib>

namespace {

// Drives the opponent's decisions on a small two-player field: most tests put the computer at
// (100, 300), call its aiming, walking or whole-tick routine directly, and read back its
// direction, position, weapon, ammunition and the list of shots. Obstacles and items are linked
// into the same match state those routines read, so tests that loop over cases empty the shot or
// animation list before each one. Directions follow the numeric keypad: 8 up, 2 down, 4 left, 6
// right. The last test lets the full match tick drive the opponent on shipped levels.
struct AiTest : PoleTest {
    Bulanec* clovek = nullptr;
    Bulanec* bot = nullptr;
    void SetUp() override {
        PoleTest::SetUp();
        zasejZapas(Z(), 5);
        // Player 0 the human on the right, player 1 the computer opponent.
        dvajaHraci(500, 300, 100, 300);
        clovek = hraci[0];
        bot = hraci[1];
        bot->ai = 1;
    }
};

// A solid obstacle the opponent's probes see (an animation that never lets players through).
void stena(int x, int y, int w, int h) {
    pridajAnimacia(P(), x, y, w, h, nullptr, 0, 1, 2, 0, 0, 0, 0);
}

// Links the item in at the head of the list, so the last one added is the first one found; the
// match keeps it and the tests never free it.
Vec* vec(int x, int y, int w, int h, int typ) {
    Vec* v = static_cast<Vec*>(calloc(1, sizeof(Vec)));
    v->x = x;
    v->y = y;
    v->w = w;
    v->h = h;
    v->typ = typ;
    v->zivot = -1;
    v->next = P()->zoznamVeci;
    P()->zoznamVeci = v;
    return v;
}

} // namespace

TEST_F(AiTest, AimsAlongColumnAndRow) {
    // The target is given by its top-left corner and is 30 by 30, while the opponent's position is
    // its centre. In the first case the target spans x 90 to 120 and 100 lies strictly inside, so
    // it shoots up. With the target at x 100, or at 70 where 70 + 30 = 100, the centre is exactly
    // on an edge and does not count.
    struct Pripad {
        int botX, botY, cielX, cielY, smer, strieli;
    } pripady[] = {
        {100, 300, 90, 100, 8, 1},  // target above, same column
        {100, 100, 90, 300, 2, 1},  // target below
        {100, 300, 300, 290, 6, 1}, // target to the right, same row
        {300, 300, 100, 290, 4, 1}, // target to the left
        {100, 300, 100, 100, 6, 0}, // on the rectangle's left edge: in line with neither
        {100, 300, 70, 100, 6, 0},  // on its right edge
        {100, 300, 300, 100, 6, 0}, // diagonal
    };
    for (const Pripad& p : pripady) {
        quitStrela(P());
        initStrela(P());
        bot->x = p.botX;
        bot->y = p.botY;
        bot->smer = 6;
        // A pause left over from the previous case's shot would hold this one back.
        bot->casStrelby = 0;
        bot->naboje[0] = 5;
        chodNadostrel(Z(), bot, p.cielX, p.cielY, 30, 30);
        EXPECT_EQ(bot->smer, p.smer) << "target " << p.cielX << "," << p.cielY;
        EXPECT_EQ(pocetStriel() > 0, p.strieli == 1) << "target " << p.cielX << "," << p.cielY;
        if (p.strieli) {
            EXPECT_EQ(P()->zoznamStrel->smer, p.smer);
            EXPECT_EQ(bot->naboje[0], 4);
        }
    }
}

TEST_F(AiTest, PrefersShotgunThenSubMachineGunThenPistol) {
    struct Pripad {
        int pistol, samopal, brokovnica, vRuke, zbran;
    } pripady[] = {
        {5, 0, 0, ZBRAN_LASSER, ZBRAN_PISTOL},     {5, 5, 0, ZBRAN_PISTOL, ZBRAN_SAMOPAL},
        {5, 5, 5, ZBRAN_LASSER, ZBRAN_BROKOVNICA}, {0, 0, 5, ZBRAN_PISTOL_DUAL, ZBRAN_BROKOVNICA},
        {0, 0, 0, ZBRAN_LASSER, ZBRAN_LASSER}, // none of the three: the weapon in hand fires
    };
    for (const Pripad& p : pripady) {
        quitStrela(P());
        initStrela(P());
        bot->x = 100;
        bot->y = 300;
        bot->casStrelby = 0;
        // Every weapon gets rounds first, then the three under test are overwritten, so in the
        // last case the laser still in hand has something to fire.
        for (int& n : bot->naboje)
            n = 5;
        bot->naboje[ZBRAN_PISTOL] = p.pistol;
        bot->naboje[ZBRAN_SAMOPAL] = p.samopal;
        bot->naboje[ZBRAN_BROKOVNICA] = p.brokovnica;
        bot->zbran = p.vRuke;
        chodNadostrel(Z(), bot, 90, 100, 30, 30);
        EXPECT_EQ(bot->zbran, p.zbran);
        ASSERT_NE(P()->zoznamStrel, nullptr);
        EXPECT_EQ(P()->zoznamStrel->typ, p.zbran);
    }
}

TEST_F(AiTest, DoesNotFireWhereItStandsBlocked) {
    // Covers x 80 to 120 and y 280 to 320, the whole 30 by 30 figure centred on (100, 300).
    stena(80, 280, 40, 40); // right where the opponent stands
    chodNadostrel(Z(), bot, 90, 100, 30, 30);
    EXPECT_EQ(bot->smer, 8) << "it still turns";
    EXPECT_EQ(pocetStriel(), 0);
}

TEST_F(AiTest, WalkingRules) {
    // A stenaX of -1 means no wall. The walls leave the figure free where it stands and block only
    // its next step: the one below starts at y 316, while the figure ends at 300 + 15 = 315.
    struct Pripad {
        const char* co;
        int cielX, cielY, stenaX, stenaY, smer;
    } pripady[] = {
        {"target right", 300, 290, -1, 0, 6},
        {"target left", 10, 290, -1, 0, 4},
        {"target above", 90, 100, -1, 0, 8},
        {"target below", 90, 400, -1, 0, 2},
        {"diagonal: vertical first", 300, 100, -1, 0, 8},
        {"standing on the target", 90, 290, -1, 0, 2},
        {"below behind a wall: right", 90, 400, 90, 316, 6},
        {"left behind a wall: down", 10, 290, 65, 280, 2},
        {"right behind a wall: down", 300, 290, 116, 280, 2},
    };
    for (const Pripad& p : pripady) {
        quitAnimacia(P());
        if (p.stenaX >= 0) stena(p.stenaX, p.stenaY, 20, 40);
        bot->x = 100;
        bot->y = 300;
        // Matches none of the expected directions, so every case needs a turn, and a turn uses up
        // the call without a step.
        bot->smer = 0;
        chodNa(Z(), bot, p.cielX, p.cielY, 30, 30);
        EXPECT_EQ(bot->smer, p.smer) << p.co;
        EXPECT_EQ(bot->x, 100) << p.co << ": the first decision only turns";
        EXPECT_EQ(bot->y, 300) << p.co;
    }
}

TEST_F(AiTest, BelowBehindAWallItKeepsSteppingRightIntoTheNextWall) {
    stena(60, 316, 80, 20);  // right below it
    stena(116, 250, 20, 60); // and a wall to its right
    // Already facing right, so the call steps instead of turning: 100 + 4 = 104, which puts the
    // right edge at 119, past the wall's start at 116.
    bot->smer = 6;
    chodNa(Z(), bot, 90, 400, 30, 30);
    EXPECT_EQ(bot->x, 104) << "steps right without a test";
    EXPECT_EQ(koliziaBulanecAnimacia(P(), bot, 0, 0), 1) << "and stands in the wall";
}

TEST_F(AiTest, ChasesTheNewestItemUnlessItIsAMine) {
    // The human stands straight above, the item to the right.
    clovek->x = 100;
    clovek->y = 100;
    bot->naboje[0] = 0; // nothing to fire, so only walking shows
    bot->casNabijania = 50;
    // Neither expected answer, 6 for the item or 8 for the human, so the result must come from
    // this call. It is set again before each later call for the same reason.
    bot->smer = 2;
    vec(300, 290, 20, 20, BONUS_RYCHLOST);
    akciaAI(Z(), bot);
    EXPECT_EQ(bot->smer, 6) << "to the item";

    vec(300, 290, 100, 100, VEC_VYBUCH); // a fresh explosion is an item too
    bot->smer = 2;
    akciaAI(Z(), bot);
    EXPECT_EQ(bot->smer, 6);

    // The bonus and the explosion still lie behind the mine in the list, so this also shows that
    // the head alone decides.
    vec(300, 290, 20, 20, ZBRAN_MINA); // a mine at the head: hunt the human instead
    bot->smer = 2;
    akciaAI(Z(), bot);
    EXPECT_EQ(bot->smer, 8);
}

TEST_F(AiTest, HuntsAndShootsTheFirstLivingHuman) {
    clovek->x = 95;
    clovek->y = 100;
    bot->smer = 6;
    // One call aims first and walks second: aiming turns it up and fires, then walking finds it
    // already facing up and moves 4 pixels, from 300 to 296.
    akciaAI(Z(), bot);
    EXPECT_EQ(bot->smer, 8);
    EXPECT_GT(pocetStriel(), 0);
    EXPECT_EQ(bot->y, 296) << "the aim turned it up, so the walk is a step";
    akciaAI(Z(), bot);
    EXPECT_EQ(bot->y, 292);
}

TEST_F(AiTest, DeadHumanIsNeitherAimedAtNorChased) {
    clovek->x = 95;
    clovek->y = 100;
    clovek->mrtvy = 3;
    bot->smer = 6;
    // Several calls, because a first one that only turned would not yet show a step.
    for (int t = 0; t < 5; t++)
        akciaAI(Z(), bot);
    EXPECT_EQ(pocetStriel(), 0);
    EXPECT_EQ(bot->smer, 6);
    EXPECT_EQ(bot->x, 100);
    EXPECT_EQ(bot->y, 300);
}

TEST_F(AiTest, DeadOpponentDoesNothing) {
    clovek->x = 95;
    clovek->y = 100;
    bot->mrtvy = 1;
    // With a human in its column and an item in its row, a living opponent would have a reason to
    // turn or shoot.
    vec(300, 290, 20, 20, BONUS_RYCHLOST);
    akciaAI(Z(), bot);
    EXPECT_EQ(pocetStriel(), 0);
    EXPECT_EQ(bot->smer, 6);
}

TEST_F(AiTest, PreparedHiddenAtAFreePlace) {
    // Each field starts away from the value expected after initAI, so a reset that is left out
    // shows.
    bot->zbran = ZBRAN_LASSER;
    bot->naboje[ZBRAN_LASSER] = 7;
    bot->bonus = BONUS_DUCH;
    bot->casBonus = 40;
    bot->mrtvy = 12;
    bot->casStrelby = 3;
    clovek->zbran = ZBRAN_SAMOPAL;
    initAI(Z());
    EXPECT_EQ(bot->smer, 0);
    EXPECT_EQ(bot->zbran, ZBRAN_PISTOL);
    EXPECT_EQ(bot->naboje[0], 5);
    EXPECT_EQ(bot->naboje[ZBRAN_LASSER], 7) << "the ammunition stays";
    EXPECT_EQ(bot->bonus, 0);
    EXPECT_EQ(bot->casBonus, 0);
    EXPECT_EQ(bot->mrtvy, 0);
    EXPECT_EQ(bot->casStrelby, 0);
    // Half a figure is 15 pixels, so these limits keep it wholly inside a field of 640 by 430.
    EXPECT_GE(bot->x, 15);
    EXPECT_LE(bot->x, 625);
    EXPECT_GE(bot->y, 15);
    EXPECT_LE(bot->y, 415);
    EXPECT_EQ(koliziaBulancov(P(), bot, 0, 0), 0);
    EXPECT_EQ(clovek->zbran, ZBRAN_SAMOPAL) << "human players are left alone";
    EXPECT_EQ(clovek->smer, 6);
}

TEST_F(AiTest, ProbeThroughAllObstacles) {
    EXPECT_EQ(koliziaVsetko(Z(), bot, 0, 0), 0);
    // Centres 29 apart, with figures 30 wide, overlap by one pixel.
    clovek->x = 129;
    clovek->y = 300;
    EXPECT_EQ(koliziaVsetko(Z(), bot, 0, 0), 1) << "another player";
    // Moved away so that only the animation can cause the next hit.
    clovek->x = 500;
    stena(110, 290, 20, 20);
    EXPECT_EQ(koliziaVsetko(Z(), bot, 0, 0), 1) << "an animation";
    // Shifted 10 to the left, the figure's right edge is at 105, short of the obstacle at 110.
    EXPECT_EQ(koliziaVsetko(Z(), bot, -10, 0), 0);
}

struct ShippedLevels : ShippedLevel {};

TEST_F(ShippedLevels, TheOpponentPlaysEveryLevel) {
    const char* levely[] = {"./data/level01-meadow.level", "./data/level02-crypt.level",
                            "./data/level03-forest.level", "./data/level04-factory.level",
                            "./data/level05-space.level",  "./data/level06-sewer.level"};
    for (const char* meno : levely) {
        zrusZapas();
        destroySubor(riadkyLevelu);
        nacitajSubor(meno);
        // Must be set before initAI, which leaves human players as they are.
        hrac(1)->ai = 1;
        initAI(Z());
        pridajZbran(Z());
        int pohyby = 0, staryX = hrac(1)->x, staryY = hrac(1)->y;
        for (int t = 0; t < 1500; t++) {
            akciaHraSa(Z());
            ASSERT_TRUE(zoznamVPoriadku()) << meno << " tick " << t;
            if (hrac(1)->x != staryX || hrac(1)->y != staryY) pohyby++;
            staryX = hrac(1)->x;
            staryY = hrac(1)->y;
        }
        EXPECT_GT(pohyby, 10) << meno;
        // initAI leaves the direction at 0, so another value shows that the opponent has come into
        // play.
        EXPECT_NE(hrac(1)->smer, 0) << meno;
    }
}
