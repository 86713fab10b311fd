// Robots: line of fire, chance and pause, the firing run, shots that hit every player, the projectile pass.
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "robot.h"
#include "strela.h"
#include "testenv.h"
#include "match_fixture.h"
#include "vec.h"

#include <cstdlib>

namespace {

struct RobotTest : PoleTest {
    void SetUp() override {
        PoleTest::SetUp();
        zasejZapas(Z(), 7);
    }
};

// A 40x40 robot at (100, 100) with a 2-frame idle loop and a firing run of frames 2 and 3.
Robot* robot(int smer, int zbran = ZBRAN_PISTOL, int sanca = 1, int w = 40, int h = 40) {
    return pridajRobot(P(), 100, 100, w, h, nullptr, 2, 2, 4, 1, smer, zbran, sanca);
}

// Probe a player whose box has its top-left corner at (bx, by).
int pozri(int bx, int by, int bonus = 0) {
    Bulanec b{};
    b.x = bx + 15;
    b.y = by + 15;
    b.smer = 6;
    b.bonus = bonus;
    return koliziaBulanecRobot(P(), &b, 0, 0);
}

} // namespace

TEST_F(RobotTest, LineOfFireTable) {
    struct Pripad {
        int smer, bx, by, striela;
    } pripady[] = {
        {6, 300, 120, 1}, {6, 300, 101, 1}, {6, 300, 139, 1}, {6, 300, 100, 0}, {6, 300, 140, 0},
        {6, 100, 120, 0}, {6, 20, 120, 0},  {4, 20, 120, 1},  {4, 69, 120, 1},  {4, 100, 120, 0},
        {4, 300, 120, 0}, {8, 120, 10, 1},  {8, 101, 69, 1},  {8, 100, 10, 0},  {8, 140, 10, 0},
        {8, 120, 300, 0}, {2, 120, 300, 1}, {2, 139, 141, 1}, {2, 120, 100, 0}, {2, 120, 10, 0},
    };
    for (const Pripad& p : pripady) {
        quitRobot(P());
        quitStrela(P());
        initStrela(P());
        Robot* r = robot(p.smer);
        // Far boxes do not overlap the robot, near ones may: only the look is tested here.
        pozri(p.bx, p.by);
        EXPECT_EQ(pocetStriel() > 0, p.striela == 1) << "smer " << p.smer << " box " << p.bx << "," << p.by;
        EXPECT_EQ(r->casStrelby, p.striela ? 50 : 0);
        EXPECT_EQ(r->snimka, p.striela ? 2 : 0);
    }
}

TEST_F(RobotTest, ShotStartsAtTheCentreFacingItsWay) {
    robot(6, ZBRAN_PISTOL, 1, 40, 40);
    pozri(300, 120);
    ASSERT_EQ(pocetStriel(), 1);
    // A pistol shot to the right from a player at (120, 120) starts at (140, 115).
    EXPECT_EQ(P()->zoznamStrel->x, 140);
    EXPECT_EQ(P()->zoznamStrel->y, 115);
    EXPECT_EQ(P()->zoznamStrel->smer, 6);
    EXPECT_EQ(P()->zoznamStrel->dx, 7);
    quitStrela(P());
    initStrela(P());
    quitRobot(P());
    robot(8, ZBRAN_BROKOVNICA);
    pozri(120, 10);
    EXPECT_EQ(pocetStriel(), 5) << "the shotgun's fan";
}

TEST_F(RobotTest, PausesFiftyTicksAndPlaysItsFiringRun) {
    Robot* r = robot(6);
    pozri(300, 120);
    ASSERT_EQ(pocetStriel(), 1);
    // Firing run: frame 2 for two ticks, frame 3 for two, then the idle loop from 0.
    int snimky[6];
    for (int t = 0; t < 6; t++) {
        akciaRobot(P());
        snimky[t] = r->snimka;
    }
    EXPECT_EQ(snimky[0], 2);
    EXPECT_EQ(snimky[1], 3);
    EXPECT_EQ(snimky[2], 3);
    EXPECT_EQ(snimky[3], 0);
    EXPECT_EQ(snimky[4], 0);
    EXPECT_EQ(snimky[5], 1);
    for (int t = 6; t < 49; t++)
        akciaRobot(P());
    EXPECT_EQ(r->casStrelby, 1);
    pozri(300, 120);
    EXPECT_EQ(pocetStriel(), 1) << "still pausing";
    akciaRobot(P());
    EXPECT_EQ(r->casStrelby, 0);
    pozri(300, 120);
    EXPECT_EQ(pocetStriel(), 2);
}

TEST_F(RobotTest, TheMovedBoxIsWhatIsLookedAt) {
    robot(6);
    dvajaHraci(315, 115, 500, 400);
    // The box moved by the step is what is looked at: a step up brings the box into the span.
    hraci[0]->y = 114; // box top 99, above the span
    EXPECT_EQ(koliziaBulanecRobot(P(), hraci[0], 0, 0), 0);
    EXPECT_EQ(pocetStriel(), 0);
    EXPECT_EQ(koliziaBulanecRobot(P(), hraci[0], 0, 4), 0);
    EXPECT_EQ(pocetStriel(), 1);
}

TEST_F(RobotTest, BlocksUnlessGhostAndTheFirstBlockerEndsTheSearch) {
    robot(6);
    EXPECT_EQ(pozri(110, 110), 1);
    EXPECT_EQ(pocetStriel(), 0) << "a blocked probe never reaches the look";
    EXPECT_EQ(pozri(69, 110), 0) << "touching the robot";
    EXPECT_EQ(pozri(71, 110), 1);
    // A ghost walks through but is still in the line of fire.
    EXPECT_EQ(pozri(110, 110, BONUS_DUCH), 0);
    EXPECT_EQ(pocetStriel(), 1);

    // A second robot, pushed at the head, blocks first: the robot behind it does not look.
    quitStrela(P());
    initStrela(P());
    quitRobot(P());
    Robot* daleko = pridajRobot(P(), 400, 100, 40, 40, nullptr, 2, 2, 4, 1, 4, ZBRAN_PISTOL, 1);
    pridajRobot(P(), 200, 100, 40, 40, nullptr, 2, 2, 4, 1, 6, ZBRAN_PISTOL, 1);
    EXPECT_EQ(pozri(205, 110), 1);
    EXPECT_EQ(daleko->casStrelby, 0);
    EXPECT_EQ(pocetStriel(), 0);
}

TEST_F(RobotTest, ChanceBelowOneReadAsOne) {
    testing::internal::CaptureStderr();
    Robot* r = robot(6, ZBRAN_PISTOL, 0);
    Robot* z = pridajRobot(P(), 100, 300, 40, 40, nullptr, 2, 2, 4, 1, 6, ZBRAN_PISTOL, -3);
    std::string chyba = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r->sanca, 1);
    EXPECT_EQ(z->sanca, 1);
    EXPECT_NE(chyba.find("sanca 0"), std::string::npos) << chyba;
    EXPECT_NE(chyba.find("sanca -3"), std::string::npos) << chyba;
    pozri(300, 120);
    EXPECT_EQ(pocetStriel(), 1);
}

TEST_F(RobotTest, LargeChanceFiresSometimes) {
    Robot* r = robot(6, ZBRAN_PISTOL, 4);
    int vystrely = 0;
    for (int i = 0; i < 400; i++) {
        r->casStrelby = 0;
        int pred = pocetStriel();
        pozri(300, 120);
        if (pocetStriel() > pred) vystrely++;
    }
    EXPECT_GT(vystrely, 60);
    EXPECT_LT(vystrely, 140);
}

TEST_F(RobotTest, ShotsHitBothPlayersOfALocalGame) {
    // Robot at (100, 100) facing right, player 1 in its line; then player 0. The opponent scores.
    robot(6);
    dvajaHraci(500, 400, 300, 120);
    for (int kto : {1, 0}) {
        Bulanec* obet = hraci[kto];
        obet->x = 300;
        obet->y = 120;
        hraci[1 - kto]->x = 500;
        hraci[1 - kto]->y = 400;
        P()->zoznamRobot->casStrelby = 0;
        koliziaBulanecRobot(P(), obet, 0, 0);
        ASSERT_EQ(pocetStriel(), 1);
        for (int krok = 0; krok < 60 && !obet->mrtvy; krok++) {
            akciaStrela(P());
            for (Bulanec* b : {hraci[0], hraci[1]})
                koliziaStrelaBulanec(Z(), b);
        }
        EXPECT_EQ(obet->mrtvy, 1) << "player " << kto;
        EXPECT_EQ(hraci[1 - kto]->score, 1) << "player " << 1 - kto << " gets the point";
        EXPECT_EQ(pocetStriel(), 0);
    }
}

TEST_F(RobotTest, WideRobotSwallowsItsOwnShot) {
    // A pistol shot to the right starts 20 pixels right of the centre: inside a robot wider than 40.
    struct Pripad {
        int smer, w, h, zmizne;
    } pripady[] = {{6, 60, 40, 1}, {6, 40, 40, 0}, {4, 60, 40, 1}, {8, 40, 60, 1}, {2, 40, 40, 0}};
    for (const Pripad& p : pripady) {
        quitRobot(P());
        quitStrela(P());
        initStrela(P());
        Robot* r = robot(p.smer, ZBRAN_PISTOL, 1, p.w, p.h);
        pridajStrelaAnonymous(P(), ZBRAN_PISTOL, r->x + r->w / 2, r->y + r->h / 2, r->smer);
        ASSERT_EQ(pocetStriel(), 1);
        koliziaStrelaRobot(P());
        EXPECT_EQ(pocetStriel(), 1 - p.zmizne) << "smer " << p.smer << " " << p.w << "x" << p.h;
    }
    // The sub-machine gun's bullets wait: each is swallowed once its wait is over.
    quitRobot(P());
    quitStrela(P());
    initStrela(P());
    Robot* r = robot(6, ZBRAN_SAMOPAL, 1, 80, 40);
    pridajStrelaAnonymous(P(), ZBRAN_SAMOPAL, r->x + r->w / 2, r->y + r->h / 2, 6);
    ASSERT_EQ(pocetStriel(), 5);
    koliziaStrelaRobot(P());
    EXPECT_EQ(pocetStriel(), 4) << "only the one not waiting";
    for (int krok = 0; krok < 5; krok++) {
        akciaStrela(P());
        koliziaStrelaRobot(P());
    }
    EXPECT_EQ(pocetStriel(), 0);
}

TEST_F(RobotTest, ProjectilePassHonoursGhostAndWaiting) {
    robot(6);
    Bulanec autor{};
    autor.x = 60;
    autor.y = 120;
    autor.smer = 6;
    autor.bonus = BONUS_DUCH;
    autor.casBonus = 100;
    pridajStrela(P(), &autor, ZBRAN_PISTOL); // ghost shot at (80, 115)
    P()->zoznamStrel->x = 110;
    autor.bonus = 0;
    pridajStrela(P(), &autor, ZBRAN_BOMBBALL); // bomb-ball at (80, 115), 20x20
    Strela* bomba = P()->zoznamStrel;
    bomba->x = 90;
    ASSERT_EQ(pocetStriel(), 2);
    koliziaStrelaRobot(P());
    EXPECT_EQ(pocetStriel(), 2);
    EXPECT_EQ(bomba->smer, 4) << "the bomb-ball bounces";
    EXPECT_EQ(bomba->dx, -10);
}

TEST_F(RobotTest, DrawsItsCurrentFrameInItsLayer) {
    SDL_Surface* pas = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 40, 32, 0xff0000, 0xff00, 0xff, 0);
    Robot* r = pridajRobot(P(), 100, 100, 40, 40, pas, 2, 2, 4, 3, 6, ZBRAN_PISTOL, 1);
    r->snimka = 3;
    kresliRobot(P());
    Image* i = zoznamImage;
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->x, 100);
    EXPECT_EQ(i->zdrojX, 120);
    EXPECT_EQ(i->zdrojW, 40);
    EXPECT_EQ(i->vrstva, 3);
    EXPECT_EQ(i->prekresli, 1);
    quitImage();
}

struct ShippedFactory : ShippedLevel {};

TEST_F(ShippedFactory, RobotsShootAPlayerTurningInTheirLine) {
    nacitajSubor("./data/level04-factory.level");
    int n = 0, smery = 0;
    for (Robot* r = P()->zoznamRobot; r; r = r->next, n++)
        smery |= 1 << r->smer;
    EXPECT_EQ(n, 4);
    EXPECT_EQ(smery, (1 << 2) | (1 << 4) | (1 << 6) | (1 << 8));
    // In the middle column the robots above and below look each time he turns; the opponent scores.
    Bulanec* b = hrac(0);
    postav(b, 320, 215, 2);
    int tikov = 0;
    for (; tikov < 800 && !b->mrtvy; tikov++) {
        klavesaAkcia(Z(), b, tikov % 2 ? 2 : 8);
        akciaHraSa(Z());
    }
    EXPECT_EQ(b->mrtvy > 0, true) << "still alive after " << tikov << " ticks";
    EXPECT_EQ(hrac(1)->score, 1);
}
