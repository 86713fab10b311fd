// Walls: blocking with the strict overlap, decoration, ghosts, projectiles stopped or bounced, drawing.
#include "match_fixture.h"

struct PrekazkaTest : MatchTest {};

TEST_F(PrekazkaTest, WallsBlockPlayersOnlyWhenTheyOverlap) {
    zapas({"ADD 315 100 20 200 315 100 20 200 1 x.png", "ADD -1 0 640 430 0 0 640 430 0 deko.png"});
    Bulanec* b = hrac(0);
    postav(b, 300, 200); // box right edge at 315 = the wall's left edge
    struct {
        int dx, dy, blok;
    } pripady[] = {{0, 0, 0}, {1, 0, 1}, {4, 0, 1}, {-4, 0, 0}, {0, -4, 0}, {0, 4, 0}};
    for (auto p : pripady)
        EXPECT_EQ(koliziaBulanecStena(P(), b, p.dx, p.dy), p.blok) << p.dx << "," << p.dy;
    b->bonus = BONUS_DUCH;
    b->casBonus = 50;
    EXPECT_EQ(koliziaBulanecStena(P(), b, 4, 0), 0);
}

TEST_F(PrekazkaTest, DecorationNeitherBlocksNorStopsButIsNoFreePlace) {
    zapas({"ADD -1 100 200 100 0 100 200 100 1 deko.png"});
    Bulanec* b = hrac(0);
    postav(b, 50, 150);
    EXPECT_EQ(koliziaBulanecStena(P(), b, 0, 0), 0);
    strela(0, 50, 150, 7, 0, 6);
    koliziaStrelaStena(P());
    EXPECT_EQ(pocetStriel(), 1);
    b->x = b->y = -1;
    hrac(1)->x = hrac(1)->y = -1;
    EXPECT_EQ(isVolnyPriestor(Z(), 50, 120, 30, 30), 0);
    EXPECT_EQ(isVolnyPriestor(Z(), 50, 210, 30, 30), 1); // 10 below the wall's bottom: the margin just fits
    EXPECT_EQ(isVolnyPriestor(Z(), 50, 209, 30, 30), 0);
    for (int i = 0; i < 50; i++) {
        int x = 0, y = 0;
        volnyPriestor(Z(), &x, &y, 30, 30);
        EXPECT_FALSE(koliziaObdlznikov(x - 10, y - 10, 50, 50, -1, 100, 200, 100)) << x << "," << y;
    }
}

TEST_F(PrekazkaTest, ShotsStopAtWallsGhostShotsPassBombBallsBounce) {
    zapas({"ADD 300 100 40 40 300 100 40 40 1 x.png"});
    // The ball is the last in the list, so its bounce's extra step moves nobody before the test.
    Strela* ball = strela(5, 285, 105, 10, 0, 6); // overlaps, bounces
    strela(0, 200, 200, 7, 0, 6);                 // elsewhere
    strela(0, 296, 110, 7, 0, 6);                 // overlaps
    strela(0, 295, 110, 7, 0, 6);                 // touches the left edge only
    strela(0, 310, 120, 7, 0, 6)->duch = 1;       // ghost shot
    zasejZapas(Z(), 2);
    koliziaStrelaStena(P());
    EXPECT_EQ(pocetStriel(), 4);
    EXPECT_EQ(ball->smer, 4);
    EXPECT_EQ(ball->dx, -10);
    EXPECT_EQ(ball->x, 275); // the extra step
    for (Strela* s = P()->zoznamStrel; s; s = s->next)
        EXPECT_NE(s->x, 296 + 7);
}

TEST_F(PrekazkaTest, BallInsideTwoWallsIsTurnedByEach) {
    zapas({"ADD 300 100 40 40 300 100 40 40 1 x.png", "ADD 310 90 40 40 310 90 40 40 1 x.png"});
    Strela* ball = strela(5, 305, 105, 10, 0, 6);
    zasejZapas(Z(), 2);
    koliziaStrelaStena(P());
    // Turned right -> left by the first wall, and back left -> right by the second.
    EXPECT_EQ(ball->smer, 6);
    EXPECT_EQ(ball->dx, 10);
    EXPECT_EQ(ball->x, 305);
}

TEST_F(PrekazkaTest, WallsAreListedFromTheLastLineAndDrawnByLayer) {
    zapas({"ADD 0 0 10 10 0 0 10 10 2 a.png", "ADD 20 0 10 10 20 0 10 10 0 b.png",
           "ADD 40 0 10 10 45 5 30 20 1 c.png"});
    ASSERT_NE(P()->zoznamPrekazok, nullptr);
    EXPECT_EQ(P()->zoznamPrekazok->x, 40);
    EXPECT_EQ(P()->zoznamPrekazok->grafikaX, 45);
    EXPECT_EQ(P()->zoznamPrekazok->grafikaW, 30);
    EXPECT_EQ(P()->zoznamPrekazok->w, 10);
    EXPECT_EQ(P()->zoznamPrekazok->next->x, 20);
    EXPECT_EQ(P()->zoznamPrekazok->next->next->x, 0);
    quitImage();
    kresliPrekazka(P());
    int vrstvy[3], i = 0;
    for (Image* im = zoznamImage; im && i < 3; im = im->next) {
        vrstvy[i++] = im->vrstva;
        EXPECT_EQ(im->prekresli, 0);
        EXPECT_EQ(im->zdrojX, 0);
        EXPECT_EQ(im->zdrojW, im->w);
    }
    ASSERT_EQ(i, 3);
    EXPECT_EQ(vrstvy[0], 0);
    EXPECT_EQ(vrstvy[1], 1);
    EXPECT_EQ(vrstvy[2], 2);
    quitPrekazka(P());
    EXPECT_EQ(P()->zoznamPrekazok, nullptr);
}
