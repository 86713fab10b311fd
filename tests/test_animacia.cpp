// Animations: loop timing, the hit run, removal or freeze, passability and the projectile pass.
#include "animacia.h"
#include "bulanec.h"
#include "interface.h"
#include "strela.h"
#include "testenv.h"
#include "match_fixture.h"
#include "vec.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Checks how animations step through frames, react to shots, block players and are drawn. Tests
// put animations and shots straight into the lists of P(), move time on with akciaAnimacia and let
// koliziaStrelaAnimacia match shots against animations, then read the frame, the timer and what is
// left in the lists. The lists belong to shared state, so TearDown empties them before the base
// fixture shuts down. The last test loads a shipped level and runs whole game ticks instead.
struct AnimaciaTest : SdlTest {
    void TearDown() override {
        quitAnimacia(P());
        // next is read before the node is freed. free matches the calloc in strela().
        while (P()->zoznamStrel) {
            Strela* n = P()->zoznamStrel->next;
            free(P()->zoznamStrel);
            P()->zoznamStrel = n;
        }
        quitPrekresli();
        SdlTest::TearDown();
    }
};

Bulanec hrac(int x, int y) {
    Bulanec b{};
    b.x = x;
    b.y = y;
    b.smer = 6;
    return b;
}

// calloc leaves duch and cakanie at 0, so the shot can hit at once; a test that wants a ghost or a
// waiting shot sets the field afterwards. The shot goes to the head of P()'s list, which owns it
// from then on.
Strela* strela(int x, int y, int w, int h, int typ, int smer, int dx, int dy) {
    Strela* s = static_cast<Strela*>(calloc(1, sizeof(Strela)));
    s->x = x;
    s->y = y;
    s->w = w;
    s->h = h;
    s->typ = typ;
    s->smer = smer;
    s->dx = dx;
    s->dy = dy;
    s->pocetSnimok = typ == ZBRAN_BOMBBALL ? 3 : 1;
    s->next = P()->zoznamStrel;
    P()->zoznamStrel = s;
    return s;
}

// The example of the game's design: 4 loop frames of 5 ticks, a hit run of frames 4..7.
Animacia* priklad(int zanikne) {
    return pridajAnimacia(P(), 200, 200, 30, 30, nullptr, 5, 4, 8, 1, 0, 0, zanikne);
}

} // namespace

TEST_F(AnimaciaTest, LoopsEveryTwentyTicks) {
    Animacia* a = priklad(1);
    EXPECT_EQ(a->snimka, 0);
    EXPECT_EQ(a->casovac, 0);
    std::vector<int> snimky;
    for (int t = 1; t <= 40; t++) {
        akciaAnimacia(P());
        snimky.push_back(a->snimka);
    }
    // Frame 0 lasts through tick 4, tick 5 shows frame 1, and tick 20 gives (20 / 5) % 4 = 0
    // again.
    for (int t = 1; t <= 40; t++)
        EXPECT_EQ(snimky[t - 1], (t / 5) % 4) << "tick " << t;
    // Without a hit the loop goes on for ever, even though zanikne is 1.
    EXPECT_EQ(P()->zoznamAnimacia, a);
}

TEST_F(AnimaciaTest, HitRunEndsInRemovalOrFreeze) {
    for (int zanikne : {1, 0}) {
        quitAnimacia(P());
        quitPrekresli();
        Animacia* a = priklad(zanikne);
        for (int t = 0; t < 7; t++)
            akciaAnimacia(P()); // frame 1, two ticks into it
        ASSERT_EQ(a->snimka, 1);
        strela(210, 210, 5, 5, ZBRAN_PISTOL, 6, 7, 0);
        koliziaStrelaAnimacia(P());
        EXPECT_EQ(pocetStriel(), 0) << "the shot is stopped";
        EXPECT_EQ(a->snimka, 4);
        // Seven ticks had left the timer at 2. Without the reset, frame 4 would last three ticks
        // instead of five.
        EXPECT_EQ(a->casovac, 0);
        // Frames 4..7 for 5 ticks each; a second hit does not restart the run.
        for (int t = 1; t <= 19; t++) {
            akciaAnimacia(P());
            ASSERT_EQ(P()->zoznamAnimacia, a);
            EXPECT_EQ(a->snimka, 4 + t / 5) << "tick " << t;
            // Tick 7 is inside frame 5, so a restarted run would fall back to frame 4.
            if (t == 7) {
                strela(210, 210, 5, 5, ZBRAN_PISTOL, 6, 7, 0);
                koliziaStrelaAnimacia(P());
                EXPECT_EQ(a->snimka, 5);
            }
        }
        // The twentieth tick ends frame 7, since 4 frames of 5 ticks are over; only here do
        // removal and freeze part ways.
        akciaAnimacia(P());
        if (zanikne) {
            EXPECT_EQ(P()->zoznamAnimacia, nullptr);
            EXPECT_TRUE(maPrekreslenie(190, 190, 50, 50));
        } else {
            ASSERT_EQ(P()->zoznamAnimacia, a);
            for (int t = 0; t < 100; t++)
                akciaAnimacia(P());
            EXPECT_EQ(a->snimka, 7);
        }
    }
}

TEST_F(AnimaciaTest, EndBelowLoopPlaysOnceUnhit) {
    // koncovaSnimka 2 below slucka 4: frames 0, 1 once, then frozen on frame 1 or removed.
    Animacia* stoji = pridajAnimacia(P(), 10, 10, 20, 20, nullptr, 1, 4, 2, 0, 0, 0, 0);
    pridajAnimacia(P(), 100, 10, 20, 20, nullptr, 1, 4, 2, 0, 0, 0, 1);
    akciaAnimacia(P());
    EXPECT_EQ(P()->zoznamAnimacia->snimka, 1);
    akciaAnimacia(P());
    // The second tick reaches end frame 2: the animation with zanikne 1 leaves the list and the
    // other is its only member.
    ASSERT_EQ(P()->zoznamAnimacia, stoji);
    EXPECT_EQ(stoji->next, nullptr);
    for (int t = 0; t < 10; t++)
        akciaAnimacia(P());
    EXPECT_EQ(stoji->snimka, 1);
}

TEST_F(AnimaciaTest, StillPictureAndZeroEndFrame) {
    testing::internal::CaptureStderr();
    Animacia* nula = pridajAnimacia(P(), 10, 10, 20, 20, nullptr, 1, 4, 0, 0, 0, 0, 0);
    std::string chyba = testing::internal::GetCapturedStderr();
    // An end frame of 0 is raised to 1, so the animation freezes on 1 - 1 = 0 and not on frame -1.
    EXPECT_EQ(nula->koncovaSnimka, 1);
    EXPECT_NE(chyba.find("koncova snimka 0"), std::string::npos) << chyba;
    Animacia* stala = pridajAnimacia(P(), 100, 10, 20, 20, nullptr, 0, 4, 8, 0, 0, 0, 0);
    for (int t = 0; t < 50; t++) {
        akciaAnimacia(P());
        ASSERT_EQ(nula->snimka, 0) << "never shows the frame before frame 0";
        ASSERT_EQ(stala->snimka, 0) << "no ticks per frame: a still picture";
    }
}

TEST_F(AnimaciaTest, PassabilityFollowsThePhase) {
    // pred and po say whether a player may pass before and after the hit, and zasiahnuta picks
    // which one counts. For example, {1, 0, 1, 0, 1} is passable until hit, is hit, and so blocks.
    // BONUS_DUCH passes in spite of both, BONUS_RYCHLOST does not.
    struct Pripad {
        int pred, po, zasiahnuta, bonus, blokuje;
    } pripady[] = {
        {1, 0, 0, 0, 0}, {1, 0, 1, 0, 1}, {0, 1, 0, 0, 1},          {0, 1, 1, 0, 0},
        {0, 0, 0, 0, 1}, {1, 1, 1, 0, 0}, {0, 0, 0, BONUS_DUCH, 0}, {0, 0, 0, BONUS_RYCHLOST, 1},
    };
    for (const Pripad& p : pripady) {
        quitAnimacia(P());
        Animacia* a = pridajAnimacia(P(), 100, 100, 40, 40, nullptr, 5, 4, 8, 1, p.pred, p.po, 1);
        // Frame 4 is the first one past the loop, so setting it is enough to put the animation in
        // its hit phase without a shot.
        if (p.zasiahnuta) a->snimka = 4;
        Bulanec b = hrac(70, 120); // box 55..85, touching x 100 after a step of 15
        b.bonus = p.bonus;
        EXPECT_EQ(koliziaBulanecAnimacia(P(), &b, 15, 0), 0) << "touching is no overlap";
        // One pixel more moves the box to 71..101, which overlaps the animation's left edge at
        // 100.
        EXPECT_EQ(koliziaBulanecAnimacia(P(), &b, 16, 0), p.blokuje)
            << "pred " << p.pred << " po " << p.po << " hit " << p.zasiahnuta << " bonus " << p.bonus;
    }
}

TEST_F(AnimaciaTest, GhostAndWaitingShotsPassWithoutHitRun) {
    Animacia* a = priklad(1);
    // Both shots lie inside the animation's 200..230 square, where a plain shot would hit, so only
    // duch and cakanie let them through.
    Strela* duch = strela(210, 210, 5, 5, ZBRAN_PISTOL, 6, 7, 0);
    duch->duch = 1;
    Strela* caka = strela(212, 212, 5, 5, ZBRAN_SAMOPAL, 6, 7, 0);
    caka->cakanie = 3;
    koliziaStrelaAnimacia(P());
    EXPECT_EQ(pocetStriel(), 2);
    EXPECT_EQ(a->snimka, 0);
}

TEST_F(AnimaciaTest, BombBallStartsHitRunAndBounces) {
    Animacia* a = priklad(1);
    // The ball covers x 190..210 and reaches 10 pixels into the left edge while flying right.
    // Unlike a bullet it stays in the list, with smer turned from 6 to 4 and dx negated.
    Strela* b = strela(190, 205, 20, 20, ZBRAN_BOMBBALL, 6, 10, 0);
    koliziaStrelaAnimacia(P());
    ASSERT_EQ(P()->zoznamStrel, b);
    EXPECT_EQ(b->smer, 4);
    EXPECT_EQ(b->dx, -10);
    EXPECT_EQ(a->snimka, 4);
}

TEST_F(AnimaciaTest, DrawsTheCurrentFrame) {
    // A strip of three 10x10 frames: red, green, blue.
    SDL_Surface* pas = SDL_CreateRGBSurface(SDL_SWSURFACE, 30, 10, 32, 0xff0000, 0xff00, 0xff, 0);
    const Uint32 farby[3] = {0xff0000, 0x00ff00, 0x0000ff};
    for (int i = 0; i < 3; i++) {
        SDL_Rect r = {Sint16(10 * i), 0, 10, 10};
        SDL_FillRect(pas, &r, farby[i]);
    }
    Animacia* a = pridajAnimacia(P(), 50, 60, 10, 10, pas, 1, 3, 5, 1, 1, 1, 0);
    for (int f = 0; f < 3; f++) {
        // The frame is set by hand, with no ticks; frame f is cut from the strip at x = 10 * f.
        a->snimka = f;
        kresliAnimacia(P());
        zoznamImageShow(&zoznamImage);
        EXPECT_EQ(testPixel(55, 65), farby[f]) << "frame " << f;
        EXPECT_TRUE(maPrekreslenie(40, 50, 30, 30));
    }
}

// A frame whose place lies past the strip, even past what an int holds, draws nothing of it.
TEST_F(AnimaciaTest, AFrameBeyondTheStripDrawsNothing) {
    SDL_Surface* pas = SDL_CreateRGBSurface(SDL_SWSURFACE, 30, 10, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_FillRect(pas, nullptr, 0xff0000);
    SDL_FillRect(screen, nullptr, 0);
    // The frame's place is w * snimka: 30 is the first column past the strip, 140000 no longer
    // fits the 16-bit x of an SDL_Rect, and 1000000 * 999999 overflows a 32-bit int. The strip is
    // all red on a black screen, so a wrapped offset that drew here would show.
    const struct { int w, snimka; } pripady[] = {{10, 3}, {20000, 7}, {1000000, 7}, {1000000, 999999}};
    Animacia* a = pridajAnimacia(P(), 50, 60, 10, 10, pas, 1, 8, 9, 1, 1, 1, 0);
    for (const auto& p : pripady) {
        a->w = p.w;
        a->snimka = p.snimka;
        kresliAnimacia(P());
        zoznamImageShow(&zoznamImage);
        EXPECT_EQ(testPixel(55, 65), 0u) << "width " << p.w << ", frame " << p.snimka;
    }
}

struct ShippedForest : ShippedLevel {};

TEST_F(ShippedForest, CratesVanishAndBushesStay) {
    // The path is relative, so the test must run from the folder that holds data.
    nacitajSubor("./data/level03-forest.level");
    Animacia *debna = nullptr, *ker = nullptr;
    int n = 0;
    for (Animacia* a = P()->zoznamAnimacia; a; a = a->next, n++) {
        if (a->x == 170 && a->y == 200) debna = a;
        if (a->x == 200 && a->y == 60) ker = a;
    }
    EXPECT_EQ(n, 10);
    ASSERT_TRUE(debna && ker);
    EXPECT_EQ(debna->zanikne, 1);
    EXPECT_EQ(ker->zanikne, 0);

    // Players walk over the bush but not through the crate, until it is shot.
    Bulanec* b = hrac(0);
    // A step of 0, 0 asks whether the player overlaps anything where he stands.
    postav(b, 220, 75);
    EXPECT_EQ(koliziaBulanecAnimacia(P(), b, 0, 0), 0);
    postav(b, 185, 215);
    EXPECT_EQ(koliziaBulanecAnimacia(P(), b, 0, 0), 1);
    postav(b, 600, 400);

    // This call takes the weapon first, then position, step and direction, unlike the
    // eight-argument helper above.
    strela(ZBRAN_PISTOL, 160, 212, 7, 0, 6);
    strela(ZBRAN_PISTOL, 190, 72, 7, 0, 6);
    int tikov = 0;
    // The crate is freed once it vanishes, so the lambda only compares addresses and never reads
    // through debna. The limit of 100 ends the loop if the crate stays.
    while (tikov < 100 && P()->zoznamAnimacia && [&] {
        for (Animacia* a = P()->zoznamAnimacia; a; a = a->next)
            if (a == debna) return true;
        return false;
    }()) {
        akciaHraSa(Z());
        tikov++;
    }
    // The hit run takes 5 * 4 = 20 ticks, and the range leaves room for the shot's flight.
    EXPECT_GE(tikov, 15);
    EXPECT_LE(tikov, 30) << "five hit frames of four ticks";
    EXPECT_EQ(pocetStriel(), 0);
    for (int t = 0; t < 50; t++)
        akciaHraSa(Z());
    bool kerStoji = false;
    for (Animacia* a = P()->zoznamAnimacia; a; a = a->next)
        kerStoji |= a == ker;
    // The bush must still be in the list before its frame is read through ker.
    ASSERT_TRUE(kerStoji);
    EXPECT_EQ(ker->snimka, 7);
}
