// Projectiles: the pattern of every kind in every direction, ids, flight, bounces, the bomb-ball pass,
// openings, and list walks that survive a bounce carrying projectiles out of the arena.
#include "match_fixture.h"
#include "zvuky.h"

#include <set>
#include <utility>

struct StrelaTest : MatchTest {};

namespace {

struct Vzor {
    int smer, kind, i; // i of -1: every projectile of the shot
    int xOd, xDo, yOd, yDo;
    int dx, dy;
    int cakanie; // -1: equal to i
};

// The shooter stands at (300, 200).
const Vzor vzory[] = {
    // up
    {8, 0, 0, 305, 305, 180, 180, 0, -7, 0},
    {8, 1, 0, 290, 290, 180, 180, 0, -7, 0},
    {8, 1, 1, 310, 310, 180, 180, 0, -7, 0},
    {8, 2, 0, 300, 300, 180, 180, -2, -6, 0},
    {8, 2, 4, 300, 300, 180, 180, 2, -6, 0},
    {8, 3, 0, 290, 309, 180, 180, 0, -7, 0},
    {8, 3, 1, 290, 309, 184, 184, 0, -7, 1},
    {8, 3, 2, 290, 309, 172, 172, 0, -7, 2},
    {8, 3, 3, 290, 309, 192, 192, 0, -7, 3},
    {8, 3, 4, 290, 309, 164, 164, 0, -7, 4},
    {8, 4, -1, 305, 305, 180, 180, 0, -18, -1},
    {8, 5, 0, 305, 305, 180, 180, 0, -10, 0},
    // down
    {2, 0, 0, 303, 307, 220, 220, 0, 7, 0},
    {2, 1, 0, 290, 290, 220, 220, 0, 7, 0},
    {2, 1, 1, 310, 310, 220, 220, 0, 7, 0},
    {2, 2, 1, 300, 300, 220, 220, -1, 6, 0},
    {2, 2, 3, 300, 300, 220, 220, 1, 6, 0},
    {2, 3, 0, 290, 309, 220, 220, 0, 7, 0},
    {2, 3, 1, 290, 309, 216, 216, 0, 7, 1},
    {2, 3, 2, 290, 309, 228, 228, 0, 7, 2},
    {2, 3, 3, 290, 309, 208, 208, 0, 7, 3},
    {2, 3, 4, 290, 309, 236, 236, 0, 7, 4},
    {2, 4, -1, 305, 305, 220, 220, 0, 18, -1},
    {2, 5, 0, 305, 305, 220, 220, 0, 10, 0},
    // right
    {6, 0, 0, 320, 320, 195, 195, 7, 0, 0},
    {6, 1, 0, 320, 320, 190, 190, 7, 0, 0},
    {6, 1, 1, 320, 320, 210, 210, 7, 0, 0},
    {6, 2, 2, 320, 320, 200, 200, 6, 0, 0},
    {6, 2, 4, 320, 320, 200, 200, 6, 2, 0},
    {6, 3, 0, 320, 320, 190, 209, 7, 0, 0},
    {6, 3, 1, 316, 316, 190, 209, 7, 0, 1},
    {6, 3, 2, 328, 328, 190, 209, 7, 0, 2},
    {6, 3, 3, 308, 308, 190, 209, 7, 0, 3},
    {6, 3, 4, 336, 336, 190, 209, 7, 0, 4},
    {6, 4, -1, 320, 320, 195, 195, 18, 0, -1},
    {6, 5, 0, 320, 320, 195, 195, 10, 0, 0},
    // left
    {4, 0, 0, 280, 280, 205, 205, -7, 0, 0},
    {4, 1, 0, 280, 280, 190, 190, -7, 0, 0},
    {4, 1, 1, 280, 280, 210, 210, -7, 0, 0},
    {4, 2, 0, 280, 280, 200, 200, -6, -2, 0},
    {4, 2, 3, 280, 280, 200, 200, -6, 1, 0},
    {4, 3, 0, 280, 280, 191, 210, -7, 0, 0},
    {4, 3, 1, 284, 284, 191, 210, -7, 0, 1},
    {4, 3, 2, 272, 272, 191, 210, -7, 0, 2},
    {4, 3, 3, 292, 292, 191, 210, -7, 0, 3},
    {4, 3, 4, 264, 264, 191, 210, -7, 0, 4},
    {4, 4, -1, 280, 280, 205, 205, -18, 0, -1},
    {4, 5, 0, 280, 280, 205, 205, -10, 0, 0},
};

// Projectile number i of the shot (the list runs from the last one created).
Strela* ity(int i, int n) {
    Strela* s = P()->zoznamStrel;
    for (int k = 0; k < n - 1 - i && s; k++)
        s = s->next;
    return s;
}

} // namespace

TEST_F(StrelaTest, EveryKindInEveryDirectionStartsWhereItsPatternSays) {
    const int pocty[6] = {1, 2, 5, 5, 20, 1};
    for (const Vzor& v : vzory) {
        for (int seed = 1; seed <= 30; seed++) {
            nacitaj({});
            zasejZapas(Z(), seed);
            Bulanec* b = newBulanec(300, 200, 0);
            b->smer = v.smer;
            ASSERT_EQ(pridajStrela(P(), b, v.kind), pocty[v.kind]);
            ASSERT_EQ(pocetStriel(), pocty[v.kind]);
            for (int i = 0; i < pocty[v.kind]; i++) {
                if (v.i >= 0 && v.i != i) continue;
                Strela* s = ity(i, pocty[v.kind]);
                SCOPED_TRACE(testing::Message() << "smer " << v.smer << " kind " << v.kind << " i " << i);
                EXPECT_GE(s->x, v.xOd);
                EXPECT_LE(s->x, v.xDo);
                EXPECT_GE(s->y, v.yOd);
                EXPECT_LE(s->y, v.yDo);
                EXPECT_EQ(s->dx, v.dx);
                EXPECT_EQ(s->dy, v.dy);
                EXPECT_EQ(s->cakanie, v.cakanie < 0 ? i : v.cakanie);
                EXPECT_EQ(s->smer, v.smer);
                EXPECT_EQ(s->typ, v.kind);
                EXPECT_EQ(s->autor, b);
                EXPECT_EQ(s->pocetSnimok, v.kind == 5 ? 3 : 1);
                int w = v.kind == 5 ? 20 : v.kind == 4 ? (v.smer == 6 || v.smer == 4 ? 20 : 5) : 5;
                int h = v.kind == 5 ? 20 : v.kind == 4 ? (v.smer == 6 || v.smer == 4 ? 5 : 20) : 5;
                EXPECT_EQ(s->w, w);
                EXPECT_EQ(s->h, h);
            }
            quitStrela(P());
            destroyBulanec(b);
            if (v.xOd == v.xDo && v.yOd == v.yDo) break; // nothing random: one seed is enough
        }
    }
}

TEST_F(StrelaTest, RandomOffsetsCoverTheirWholeRange) {
    nacitaj({});
    Bulanec* b = newBulanec(300, 200, 0);
    std::set<int> pistolX, samopalX;
    for (int k = 0; k < 400; k++) {
        b->smer = 2;
        pridajStrela(P(), b, 0);
        pistolX.insert(P()->zoznamStrel->x);
        b->smer = 8;
        pridajStrela(P(), b, 3);
        samopalX.insert(P()->zoznamStrel->x);
    }
    EXPECT_EQ(pistolX, (std::set<int>{303, 304, 305, 306, 307}));
    EXPECT_EQ(samopalX.size(), 20u);
    EXPECT_EQ(*samopalX.begin(), 290);
    destroyBulanec(b);
}

TEST_F(StrelaTest, IdsRunToThousandThenZeroAndRestartWithTheLevel) {
    nacitaj({});
    Bulanec* b = newBulanec(300, 200, 0);
    pridajStrela(P(), b, 4);
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(ity(i, 20)->id, i + 1);
    for (int i = 21; i <= 1000; i++)
        pridajStrela(P(), b, 0);
    EXPECT_EQ(P()->zoznamStrel->id, 1000);
    pridajStrela(P(), b, 0);
    EXPECT_EQ(P()->zoznamStrel->id, 0);
    pridajStrela(P(), b, 0);
    EXPECT_EQ(P()->zoznamStrel->id, 1);
    quitStrela(P());
    nacitaj({});
    pridajStrela(P(), b, 0);
    EXPECT_EQ(P()->zoznamStrel->id, 1);
    destroyBulanec(b);
}

TEST_F(StrelaTest, UnknownKindOrDirectionMakesNothing) {
    nacitaj({});
    Bulanec* b = newBulanec(300, 200, 0);
    EXPECT_EQ(pridajStrela(P(), b, 6), 0);
    EXPECT_EQ(pridajStrela(P(), b, -1), 0);
    b->smer = 0;
    EXPECT_EQ(pridajStrela(P(), b, 0), 0);
    EXPECT_EQ(pocetStriel(), 0);
    destroyBulanec(b);
}

TEST_F(StrelaTest, LaserSegmentsLeaveOneStepApartAndOnlyMovingOnesAreDrawn) {
    nacitaj({});
    Bulanec* b = newBulanec(100, 200, 0);
    pridajStrela(P(), b, 4);
    for (int krok = 1; krok <= 19; krok++) {
        akciaStrela(P());
        int pohybuju = 0;
        for (Strela* s = P()->zoznamStrel; s; s = s->next)
            pohybuju += s->cakanie == 0;
        EXPECT_EQ(pohybuju, krok + 1 > 20 ? 20 : krok + 1) << krok;
    }
    // After 19 steps the first segment has made 19 moves and the last none: one beam, 18 pixels apart.
    EXPECT_EQ(ity(0, 20)->x, 120 + 19 * 18);
    EXPECT_EQ(ity(19, 20)->x, 120);
    EXPECT_EQ(ity(18, 20)->x, 120 + 18);
    quitImage();
    kresliStrela(P());
    int kreslene = 0;
    for (Image* i = zoznamImage; i; i = i->next)
        kreslene++;
    EXPECT_EQ(kreslene, 20);
    destroyBulanec(b);
}

TEST_F(StrelaTest, ProjectilesLeaveTheArenaByTheirTopLeftCorner) {
    struct {
        int x, y;
        bool zostane;
    } pripady[] = {{639, 100, true}, {640, 100, false}, {100, 479, true}, {100, 480, false},
                   {0, 0, true},     {-1, 100, false},  {100, -1, false}};
    for (auto p : pripady) {
        nacitaj({});
        strela(0, p.x, p.y, 0, 0, 6);
        akciaStrela(P());
        EXPECT_EQ(pocetStriel(), p.zostane ? 1 : 0) << p.x << "," << p.y;
    }
}

TEST_F(StrelaTest, BombBallAnimatesThroughThreeFrames) {
    nacitaj({});
    Strela* s = strela(5, 100, 100, 10, 0, 6);
    int snimky[4];
    for (int& k : snimky) {
        akciaStrela(P());
        k = s->snimka;
    }
    EXPECT_EQ(snimky[0], 1);
    EXPECT_EQ(snimky[1], 2);
    EXPECT_EQ(snimky[2], 0);
    EXPECT_EQ(snimky[3], 1);
    EXPECT_EQ(s->x, 140);
}

TEST_F(StrelaTest, RandomSideNeverRepeatsItsArgument) {
    zasejZapas(Z(), 7);
    for (int a : {-1, 0, 1, 10}) {
        std::set<int> videne;
        for (int k = 0; k < 300; k++) {
            int v = nahodnySmer(P(), a);
            EXPECT_NE(v, a);
            videne.insert(v);
        }
        EXPECT_EQ(videne.size(), a == 10 ? 3u : 2u) << a;
    }
}

TEST_F(StrelaTest, BounceTurnsTheBallAndMakesOneExtraStep) {
    struct {
        int smer, dx, dy;
        int novySmer;
        std::set<int> noveDx, noveDy;
    } pripady[] = {
        {8, 0, -10, 2, {-10, 10}, {10}}, {8, 10, -10, 2, {-10, 0, 10}, {10}},
        {2, 0, 10, 8, {-10, 10}, {-10}}, {2, -10, 10, 8, {-10, 0, 10}, {-10}},
        {6, 10, 0, 4, {-10}, {-10, 10}}, {6, 10, 10, 4, {-10}, {-10, 0, 10}},
        {4, -10, 0, 6, {10}, {-10, 10}}, {4, -10, -10, 6, {10}, {-10, 0, 10}},
    };
    for (auto& p : pripady) {
        std::set<int> dxs, dys;
        for (int k = 0; k < 60; k++) {
            nacitaj({});
            zasejZapas(Z(), k + 1);
            Strela* s = strela(5, 300, 200, p.dx, p.dy, p.smer);
            odrazBombBall(P(), s);
            EXPECT_EQ(s->smer, p.novySmer);
            EXPECT_EQ(s->x, 300 + s->dx);
            EXPECT_EQ(s->y, 200 + s->dy);
            dxs.insert(s->dx);
            dys.insert(s->dy);
        }
        EXPECT_EQ(dxs, p.noveDx) << p.smer << " " << p.dx << " " << p.dy;
        EXPECT_EQ(dys, p.noveDy) << p.smer << " " << p.dx << " " << p.dy;
    }
}

// A ball that flew up or right plays the right-hand bounce sound (13), down or left the left-hand one
// (14); the samples are told apart by their decoded bytes.
TEST_F(StrelaTest, BounceSoundFollowsTheWayTheBallFlew) {
    initAudio();
    setZvukyStatus(1);
    Mix_Chunk* r = Mix_LoadWAV("./sound/odraz-r.ogg");
    Mix_Chunk* l = Mix_LoadWAV("./sound/odraz-l.ogg");
    ASSERT_TRUE(r && l);
    ASSERT_TRUE(r->alen != l->alen || memcmp(r->abuf, l->abuf, r->alen) != 0);
    auto jeZvuk = [](Mix_Chunk* a, Mix_Chunk* b) {
        return a->alen == b->alen && memcmp(a->abuf, b->abuf, a->alen) == 0;
    };
    for (auto [smer, zvuk] :
         {std::make_pair(8, r), std::make_pair(6, r), std::make_pair(4, l), std::make_pair(2, l)}) {
        nacitaj({});
        Mix_HaltChannel(-1);
        int dx = 0, dy = 0;
        setSmer(smer, &dx, &dy);
        odrazBombBall(P(), strela(ZBRAN_BOMBBALL, 300, 200, 10 * dx, 10 * dy, smer));
        int hraju = 0, spravny = 0;
        for (int k = 0; k < 16; k++)
            if (Mix_Playing(k)) hraju++, spravny += jeZvuk(Mix_GetChunk(k), zvuk);
        EXPECT_EQ(hraju, 1) << "flying " << smer;
        EXPECT_EQ(spravny, 1) << "flying " << smer;
    }
    Mix_HaltChannel(-1);
    Mix_FreeChunk(r);
    Mix_FreeChunk(l);
    quitAudio();
}

TEST_F(StrelaTest, BulletHittingBombBallIsRemovedAndTheBallBounces) {
    nacitaj({});
    Strela* ball = strela(5, 300, 200, 0, -10, 8);
    strela(0, 305, 205, 0, 7, 2);
    Strela* dalsia = strela(0, 50, 50, 7, 0, 6);
    koliziaStrelaBombBall(P());
    EXPECT_EQ(pocetStriel(), 2);
    EXPECT_EQ(ball->smer, 2);
    EXPECT_EQ(ball->dy, 10);
    EXPECT_EQ(dalsia->x, 57); // the bounce moved everybody once
    EXPECT_EQ(pocetVeci(), 0);
}

TEST_F(StrelaTest, LaserTouchingBombBallMakesBigExplosionAndFliesOn) {
    for (int cakanie : {0, 7}) {
        nacitaj({});
        strela(5, 300, 200, 0, -10, 8);
        Strela* laser = strela(4, 290, 205, 18, 0, 6);
        laser->w = 20;
        laser->cakanie = cakanie; // a waiting segment detonates the ball as well
        koliziaStrelaBombBall(P());
        ASSERT_EQ(pocetStriel(), 1);
        EXPECT_EQ(P()->zoznamStrel, laser);
        Vec* v = vecTypu(VEC_MAX_VYBUCH);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->x, 250);
        EXPECT_EQ(v->y, 150);
        EXPECT_EQ(v->w, 100);
        EXPECT_EQ(v->h, 100);
        EXPECT_EQ(v->autor, nullptr);
        quitVec(P());
    }
}

// What the bomb-ball pass hits is gone for the game, but only when the pass ends: till then it still
// bounces the balls after it as a bullet would, a bullet two balls sit on as well as a ball that a
// laser has just set off.
TEST_F(StrelaTest, WhatTheBombBallPassHitsStillBouncesTheBallsAfterIt) {
    nacitaj({});
    Strela* druha = strela(5, 200, 200, 0, -10, 8);
    strela(0, 205, 205, 0, 0, 6);
    Strela* prva = strela(5, 190, 200, 0, -10, 8); // walked first
    koliziaStrelaBombBall(P());
    EXPECT_EQ(prva->smer, 2);
    EXPECT_EQ(druha->smer, 2);
    EXPECT_EQ(pocetStriel(), 2);

    nacitaj({});
    Strela* laser = strela(4, 280, 200, -18, 0, 4);
    Strela* odrazena = strela(5, 295, 205, 0, 10, 2);
    strela(5, 283, 190, 0, -10, 8); // walked first: the laser sets it off
    koliziaStrelaBombBall(P());
    EXPECT_EQ(odrazena->smer, 8);
    EXPECT_EQ(pocetStriel(), 2);
    EXPECT_TRUE(jeStrelaVZozname(P(), laser));
    EXPECT_NE(vecTypu(VEC_MAX_VYBUCH), nullptr);
}

TEST_F(StrelaTest, TwoBallsDoNotTouchEachOther) {
    nacitaj({});
    Strela* a = strela(5, 300, 200, 0, -10, 8);
    Strela* b = strela(5, 305, 205, 0, 10, 2);
    koliziaStrelaBombBall(P());
    EXPECT_EQ(pocetStriel(), 2);
    EXPECT_EQ(a->smer, 8);
    EXPECT_EQ(b->smer, 2);
}

TEST_F(StrelaTest, OpeningCarriesOnlyProjectilesComingAtItsFace) {
    nacitaj({});
    Strela* s = strela(4, 100, 100, 18, 0, 6);
    s->w = 20;
    EXPECT_EQ(presunStrelu(P(), s, 6, 8, 400, 300, 40, 30), 0); // the opening faces the same way: not entered
    EXPECT_EQ(s->x, 100);
    EXPECT_EQ(s->dx, 18);
    EXPECT_EQ(s->w, 20);
    struct {
        int vystup;
        int xOd, xDo, yOd, yDo, dx, dy, w, h;
    } pripady[] = {
        {8, 400, 439, 275, 275, 0, -18, 5, 20}, // leaving a horizontal opening upwards: 5 x 20
        {2, 400, 439, 335, 335, 0, 18, 5, 20},
        {6, 445, 445, 300, 314, 18, 0, 20, 5}, // r(H) / 2
        {4, 375, 375, 300, 329, -18, 0, 20, 5},
    };
    for (auto& p : pripady) {
        for (int k = 0; k < 20; k++) {
            nacitaj({});
            zasejZapas(Z(), k + 3);
            Strela* l = strela(4, 100, 100, 18, 0, 6);
            l->w = 20;
            l->id = 9;
            ASSERT_EQ(presunStrelu(P(), l, 4, p.vystup, 400, 300, 40, 30), 1);
            EXPECT_GE(l->x, p.xOd);
            EXPECT_LE(l->x, p.xDo);
            EXPECT_GE(l->y, p.yOd);
            EXPECT_LE(l->y, p.yDo);
            EXPECT_EQ(l->dx, p.dx);
            EXPECT_EQ(l->dy, p.dy);
            EXPECT_EQ(l->w, p.w);
            EXPECT_EQ(l->h, p.h);
            EXPECT_EQ(l->smer, p.vystup);
            EXPECT_EQ(l->cakanie, 40);
        }
    }
    // A shotgun pellet loses its sideways drift; a slow projectile comes out standing.
    nacitaj({});
    Strela* brok = strela(2, 100, 100, 6, 2, 6);
    presunStrelu(P(), brok, 4, 2, 400, 300, 40, 30);
    EXPECT_EQ(brok->dx, 0);
    EXPECT_EQ(brok->dy, 6);
    Strela* pomala = strela(0, 100, 100, 3, 0, 6);
    presunStrelu(P(), pomala, 4, 2, 400, 300, 40, 30);
    EXPECT_EQ(pomala->dy, 0);
}

TEST_F(StrelaTest, FindAndRemoveById) {
    nacitaj({});
    Bulanec* b = newBulanec(300, 200, 0);
    pridajStrela(P(), b, 3);
    ASSERT_NE(getStrela(P(), 3), nullptr);
    EXPECT_EQ(getStrela(P(), 3)->id, 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(getStrela(P(), 77), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Strela s id 77 nenajdena!\n");
    // Ids disagree between machines by the protocol's nature: later misses of a match are counted
    // and reported once at its end.
    testing::internal::CaptureStderr();
    EXPECT_EQ(getStrela(P(), 78), nullptr);
    EXPECT_EQ(getStrela(P(), 79), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    odstranStrelu(P(), 3);
    odstranStrelu(P(), 77);
    EXPECT_EQ(pocetStriel(), 4);
    odstranStrelu(P(), 5); // the head
    odstranStrelu(P(), 1); // the tail
    EXPECT_EQ(pocetStriel(), 2);
    EXPECT_EQ(P()->zoznamStrel->id, 4);
    EXPECT_EQ(P()->zoznamStrel->next->id, 2);
    destroyBulanec(b);
}

TEST_F(StrelaTest, RobotShotsHaveTheSharedAnonymousAuthor) {
    nacitaj({});
    pridajStrelaAnonymous(P(), 0, 300, 200, 4);
    pridajStrelaAnonymous(P(), 1, 100, 100, 8);
    ASSERT_EQ(pocetStriel(), 3);
    Bulanec* a = P()->zoznamStrel->autor;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(P()->zoznamStrel->next->next->autor, a);
    EXPECT_EQ(P()->zoznamStrel->next->next->x, 280);
    EXPECT_EQ(P()->zoznamStrel->next->next->y, 205);
}

// The bounce's extra step carries projectiles out of the arena while a pass walks the list: the
// neighbours of the ball, the ball itself, and projectiles on both sides of it in the list.
TEST_F(StrelaTest, PassesSurviveABounceCarryingProjectilesOut) {
    // Pick a seed whose first side draw sends a straight-up ball to the left.
    int seed = 1;
    for (;; seed++) {
        zasejZapas(Z(), seed);
        if (nahodnySmer(P(), 0) == -1) break;
    }
    for (int pass = 0; pass < 2; pass++) {
        zrusZapas();
        nacitaj({"ADD 0 0 100 10 0 0 100 10 1 x.png", "ADD 300 100 40 40 300 100 40 40 1 x.png"});
        strela(0, 636, 50, 7, 0, 6);               // tail: leaves on the extra step
        Strela* ball = strela(5, 0, 5, 0, -10, 8); // hits the top wall, leaves to the left
        strela(0, 2, 300, -7, 0, 4);               // right after the ball: leaves
        strela(0, 200, 476, 0, 7, 2);              // leaves downwards
        Strela* zostane = strela(0, 200, 200, 7, 0, 6);
        if (pass == 1) {
            // The same through the bomb-ball pass: a bullet right on the ball bounces it.
            ball->smer = 8;
            strela(0, 3, 8, 0, 7, 2);
            zasejZapas(Z(), seed);
            koliziaStrelaBombBall(P());
        } else {
            zasejZapas(Z(), seed);
            koliziaStrelaStena(P());
        }
        zametPole(P());
        EXPECT_TRUE(zoznamVPoriadku());
        ASSERT_EQ(pocetStriel(), 1) << pass;
        EXPECT_EQ(P()->zoznamStrel, zostane);
        EXPECT_EQ(zostane->x, 207);
    }
}

TEST_F(StrelaTest, TickStaysCorrectWhenABounceRemovesProjectiles) {
    zapas({"ADD 0 0 640 10 0 0 640 10 1 x.png"});
    postav(hrac(0), 600, 400);
    postav(hrac(1), 540, 400);
    setKolo(Z(), 3);
    zasejZapas(Z(), 11);
    for (int k = 0; k < 40; k++) {
        // The ball reaches the wall on the first step; the bounce's extra step carries the others out.
        strela(5, 2 + (k % 3), 12, 0, -10, 8);
        strela(0, 631, 40 + k, 7, 0, 6);
        strela(0, 12, 60 + k, -7, 0, 4);
        akciaHraSa(Z());
        ASSERT_TRUE(zoznamVPoriadku()) << k;
    }
    EXPECT_EQ(getKolo(Z()), 3);
    EXPECT_EQ(getCasovacKoniec(Z()), 0);
    EXPECT_EQ(hrac(0)->mrtvy, 0);
}

// A ball that another ball's bounce carried out of the arena is gone for the rest of the pass: it
// neither bounces off what it overlaps out there (which would carry it back in) nor makes its own
// extra step.
TEST_F(StrelaTest, BallCarriedOutByABounceTakesNoFurtherPart) {
    for (int pass = 0; pass < 2; pass++) {
        zrusZapas();
        nacitaj({"ADD 0 0 640 10 0 0 640 10 1 x.png"});
        zasejZapas(Z(), 5);
        Strela* b = nullptr;
        Strela* a = nullptr;
        if (pass == 0) {
            // Both balls touch the top wall; the first one's bounce carries the second out to the left.
            b = strela(5, 3, 5, -10, 0, 4);
            a = strela(5, 300, 5, 0, -10, 8);
        } else {
            // Each ball sits on a bullet; the first bounce carries the second ball out beside its bullet.
            strela(0, 5, 105, 0, 0, 6);
            b = strela(5, 3, 100, -10, 0, 4);
            strela(0, 305, 205, 0, 0, 6);
            a = strela(5, 300, 200, 0, -10, 8);
        }
        Strela* svedok = strela(0, 400, 300, 7, 0, 6);
        if (pass == 0)
            koliziaStrelaStena(P());
        else
            koliziaStrelaBombBall(P());
        zametPole(P());
        SCOPED_TRACE(pass);
        EXPECT_FALSE(jeStrelaVZozname(P(), b));
        ASSERT_TRUE(jeStrelaVZozname(P(), a));
        EXPECT_EQ(a->smer, 2);
        EXPECT_EQ(svedok->x, 407); // one extra step only: the ball's
        EXPECT_EQ(pocetStriel(), pass == 0 ? 2 : 3);
        EXPECT_TRUE(zoznamVPoriadku());
    }
}

// The same across the obstacles of one pass: a bullet that the bounce off the first animation carried
// out of the arena does not start the hit run of the second one, which it overlaps out there.
TEST_F(StrelaTest, ProjectileCarriedOutDoesNotReachTheNextObstacle) {
    nacitaj({});
    Animacia* druha = pridajAnimacia(P(), 0, 300, 20, 20, nullptr, 5, 4, 8, 1, 0, 0, 0);
    pridajAnimacia(P(), 300, 0, 40, 20, nullptr, 5, 4, 8, 1, 0, 0, 0); // walked first
    Strela* gulka = strela(0, 3, 305, -7, 0, 4);
    Strela* ball = strela(5, 310, 10, 0, -10, 8);
    koliziaStrelaAnimacia(P());
    zametPole(P());
    EXPECT_EQ(ball->smer, 2);
    EXPECT_FALSE(jeStrelaVZozname(P(), gulka));
    EXPECT_LT(druha->snimka, druha->slucka);
    EXPECT_EQ(pocetStriel(), 1);
}

TEST_F(StrelaTest, MissedLookupsAreCountedOncePerMatch) {
    nacitaj({});
    testing::internal::CaptureStderr();
    for (int id = 500; id < 510; id++)
        getStrela(P(), id);
    quitStrela(P());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Strela s id 500 nenajdena!\nStrela s id nenajdena v tomto zapase 10-krat\n");
    nacitaj({}); // a new match reports its first miss again
    testing::internal::CaptureStderr();
    getStrela(P(), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Strela s id 7 nenajdena!\n");
}

// Many bounces in one movement step move every projectile once more each time, but each queues its
// update rectangle once: the place drawn last. A step after that queues again.
TEST_F(StrelaTest, BouncesQueueEachProjectileOnceAStep) {
    nacitaj({});
    for (int i = 0; i < 30; i++)
        strela(0, 100 + 10 * i, 100, 1, 0, 6);
    Strela* ball = strela(5, 300, 300, 0, -10, 8);
    akciaStrela(P());
    akciaPrekresli(&zoznamPrekresli);
    akciaStrela(P()); // every projectile queues the place it was drawn
    int poKroku = 0;
    for (Prekreslenie* p = zoznamPrekresli; p; p = p->next)
        poKroku++;
    EXPECT_EQ(poKroku, 31);
    for (int i = 0; i < 20; i++) {
        ball->smer = i % 2 ? 2 : 8; // up and down again: the ball stays in the arena
        odrazBombBall(P(), ball);
    }
    int poOdrazoch = 0;
    for (Prekreslenie* p = zoznamPrekresli; p; p = p->next)
        poOdrazoch++;
    EXPECT_EQ(poOdrazoch, 31);
    EXPECT_TRUE(maPrekreslenie(100 + 1 - 10, 100 - 10, 25, 25)); // where the first one was drawn
    akciaStrela(P());
    int dalsi = 0;
    for (Prekreslenie* p = zoznamPrekresli; p; p = p->next)
        dalsi++;
    EXPECT_EQ(dalsi, 62);
}

// A bullet is drawn larger than its box and centred on it; the box that collides stays 5x5, and the
// other projectiles are drawn at their boxes.
TEST_F(StrelaTest, BulletsAreDrawnLargerThanTheirBoxCentredOnIt) {
    struct {
        int typ, x, y, smer;
        int kx, ky, kw, kh; // the picture drawn
        int w, h;           // the box
    } pripady[] = {
        {ZBRAN_PISTOL, 100, 100, 6, 98, 98, 9, 9, 5, 5},
        {ZBRAN_SAMOPAL, 0, 0, 4, -2, -2, 9, 9, 5, 5},
        {ZBRAN_BROKOVNICA, 300, 200, 8, 298, 198, 9, 9, 5, 5},
        {ZBRAN_BOMBBALL, 100, 100, 6, 100, 100, 20, 20, 20, 20},
    };
    for (auto& p : pripady) {
        nacitaj({});
        Strela* s = strela(p.typ, p.x, p.y, 0, 0, p.smer);
        quitImage();
        kresliStrela(P());
        ASSERT_NE(zoznamImage, nullptr) << p.typ;
        EXPECT_EQ(zoznamImage->next, nullptr);
        EXPECT_EQ(zoznamImage->x, p.kx) << p.typ;
        EXPECT_EQ(zoznamImage->y, p.ky) << p.typ;
        EXPECT_EQ(zoznamImage->w, p.kw) << p.typ;
        EXPECT_EQ(zoznamImage->h, p.kh) << p.typ;
        EXPECT_EQ(zoznamImage->zdrojW, p.kw) << p.typ;
        EXPECT_EQ(s->w, p.w) << "the box stays";
        EXPECT_EQ(s->h, p.h);
    }
    quitImage();
}
