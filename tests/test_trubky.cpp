// Pipes: entry from the front, the back and the sides, a laser beam turning, a mouth that targets
// itself, a mouth that leads nowhere, and what blocks players.
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "strela.h"
#include "testenv.h"
#include "match_fixture.h"
#include "nastaveniaSiete.h"
#include "trubky.h"
#include "vec.h"

#include <cstdlib>
#include <map>

namespace {

struct TrubkyTest : PoleTest {
    void SetUp() override {
        PoleTest::SetUp();
        zasejZapas(Z(), 3);
    }
};

// Mouth 1 at (200, 100) facing left, leading to mouth 2 at (400, 300) facing up.
void dvojica() {
    pridajTrubka(P(), 400, 300, 40, 20, 8, 2, 1, "./image/nic.png");
    pridajTrubka(P(), 200, 100, 20, 40, 4, 1, 2, nullptr);
}

} // namespace

TEST_F(TrubkyTest, FrontEntersBackAndSidesStop) {
    dvojica();
    Strela* s = strela(205, 115, 6, 7); // flying right into the mouth facing left
    koliziaStrelaTrubka(P());
    ASSERT_EQ(pocetStriel(), 1);
    EXPECT_EQ(s->smer, 8);
    EXPECT_EQ(s->dx, 0);
    EXPECT_EQ(s->dy, -7);
    EXPECT_EQ(s->y, 300 - 5 - 5);
    EXPECT_GE(s->x, 400);
    EXPECT_LT(s->x, 440);
    EXPECT_EQ(s->cakanie, 40);

    // The back (flying left) and a side (flying down) stop the shot, waiting or not.
    for (int smer : {4, 2}) {
        Strela* t = strela(210, 115, smer, 7);
        t->cakanie = smer == 2 ? 3 : 0;
        koliziaStrelaTrubka(P());
        EXPECT_EQ(pocetStriel(), 1) << "smer " << smer;
        EXPECT_EQ(P()->zoznamStrel, s);
    }
}

TEST_F(TrubkyTest, BombBallBouncesOffTheBackAndGhostShotsFlyThrough) {
    dvojica();
    Strela* b = strela(210, 110, 4, 10, ZBRAN_BOMBBALL, 20, 20);
    koliziaStrelaTrubka(P());
    ASSERT_EQ(P()->zoznamStrel, b);
    EXPECT_EQ(b->smer, 6);
    EXPECT_EQ(b->dx, 10);

    quitStrela(P());
    initStrela(P());
    Strela* duch = strela(205, 115, 6, 7);
    duch->duch = 1;
    Strela* duchZozadu = strela(210, 115, 4, 7);
    duchZozadu->duch = 1;
    koliziaStrelaTrubka(P());
    EXPECT_EQ(pocetStriel(), 2);
    EXPECT_EQ(duch->smer, 6);
    EXPECT_EQ(duch->x, 205);
    EXPECT_EQ(duch->cakanie, 0);
}

TEST_F(TrubkyTest, BombBallEntersFromTheFront) {
    dvojica();
    Strela* b = strela(195, 110, 6, 10, ZBRAN_BOMBBALL, 20, 20);
    koliziaStrelaTrubka(P());
    ASSERT_EQ(P()->zoznamStrel, b);
    EXPECT_EQ(b->smer, 8);
    EXPECT_EQ(b->dy, -10);
    EXPECT_EQ(b->y, 300 - 20 - 5);
}

TEST_F(TrubkyTest, LaserBeamTurnsFromHorizontalToVertical) {
    dvojica();
    Bulanec strelec{};
    strelec.x = 100;
    strelec.y = 125;
    strelec.smer = 6;
    ASSERT_EQ(pridajStrela(P(), &strelec, ZBRAN_LASSER), 20);
    std::map<int, int> otocene; // segment id -> step it turned
    for (int krok = 0; krok < 120; krok++) {
        akciaStrela(P());
        koliziaStrelaTrubka(P());
        for (Strela* s = P()->zoznamStrel; s; s = s->next) {
            if (s->smer != 8 || otocene.count(s->id)) continue;
            otocene[s->id] = krok;
            EXPECT_EQ(s->w, 5);
            EXPECT_EQ(s->h, 20);
            EXPECT_EQ(s->cakanie, 40);
            EXPECT_EQ(s->dy, -18);
        }
    }
    EXPECT_EQ(otocene.size(), 20u);
    std::map<int, int> zaKrok;
    for (auto& [id, krok] : otocene)
        zaKrok[krok]++;
    for (auto& [krok, kolko] : zaKrok)
        EXPECT_EQ(kolko, 1) << "one segment per step, step " << krok;
}

TEST_F(TrubkyTest, MouthTargetingItselfSendsShotsBack) {
    Trubka* t = pridajTrubka(P(), 200, 100, 20, 40, 4, 3, 3, nullptr);
    Strela* s = strela(205, 115, 6, 7);
    koliziaStrelaTrubka(P());
    ASSERT_EQ(pocetStriel(), 1);
    EXPECT_EQ(s->smer, 4);
    EXPECT_EQ(s->dx, -7);
    EXPECT_EQ(s->x, t->x - 5 - 5);
    EXPECT_GE(s->y, 100);
    EXPECT_LT(s->y, 140);
}

TEST_F(TrubkyTest, MouthLeadingNowhereActsAsTheBack) {
    pridajTrubka(P(), 200, 100, 20, 40, 4, 5, 99, nullptr);
    strela(205, 115, 6, 7);
    koliziaStrelaTrubka(P());
    EXPECT_EQ(pocetStriel(), 0);
    Strela* b = strela(190, 110, 6, 10, ZBRAN_BOMBBALL, 20, 20);
    koliziaStrelaTrubka(P());
    ASSERT_EQ(P()->zoznamStrel, b);
    EXPECT_EQ(b->smer, 4);
}

TEST_F(TrubkyTest, OnAClientTheServerMovesTheShotAndNothingIsRemoved) {
    dvojica();
    setNastaveniaSieteStav(2);
    Strela* s = strela(205, 115, 6, 7); // into the mouth: left alone until the server's line comes
    koliziaStrelaTrubka(P());
    setNastaveniaSieteStav(0);
    ASSERT_EQ(pocetStriel(), 1);
    EXPECT_EQ(s->x, 205);
    EXPECT_EQ(s->y, 115);
    EXPECT_EQ(s->smer, 6);
    EXPECT_EQ(s->cakanie, 0);
}

TEST_F(TrubkyTest, DrawnInLayerOneWithoutAnUpdate) {
    pridajTrubka(P(), 140, 392, 40, 30, 8, 1, 2, "./image/lvl-ice-pipe-up.png");
    ASSERT_NE(P()->zoznamTrubka->obrazok, nullptr);
    kresliTrubka(P());
    Image* i = zoznamImage;
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->x, 140);
    EXPECT_EQ(i->y, 392);
    EXPECT_EQ(i->zdrojX, 0);
    EXPECT_EQ(i->zdrojW, 40);
    EXPECT_EQ(i->zdrojH, 30);
    EXPECT_EQ(i->vrstva, 1);
    EXPECT_EQ(i->prekresli, 0) << "pipes never change";
    quitImage();
}

TEST_F(TrubkyTest, TargetIsTheMouthReadLast) {
    Trubka* prvy = pridajTrubka(P(), 10, 10, 20, 20, 8, 2, 1, nullptr);
    Trubka* druhy = pridajTrubka(P(), 100, 10, 20, 20, 2, 2, 1, nullptr);
    EXPECT_EQ(vyberTrubku(P(), 2), druhy);
    EXPECT_NE(vyberTrubku(P(), 2), prvy);
    EXPECT_EQ(vyberTrubku(P(), 7), nullptr);
}

TEST_F(TrubkyTest, WhatBlocksPlayers) {
    pridajTrubka(P(), 200, 100, 20, 40, 4, 1, 2, nullptr);
    pridajTrubka(P(), -1, 300, 40, 40, 4, 2, 1, nullptr);
    Bulanec b{};
    b.x = 180;
    b.y = 120; // box 165..195, touching x 200 after a step of 5
    b.smer = 6;
    EXPECT_EQ(koliziaBulanecTrubka(P(), &b, 5, 0), 0);
    EXPECT_EQ(koliziaBulanecTrubka(P(), &b, 6, 0), 1);
    b.bonus = BONUS_DUCH;
    EXPECT_EQ(koliziaBulanecTrubka(P(), &b, 6, 0), 0);
    b.bonus = 0;
    b.x = 20;
    b.y = 320; // inside the pipe at x -1
    EXPECT_EQ(koliziaBulanecTrubka(P(), &b, 0, 0), 0);
}

struct ShippedSewer : ShippedLevel {};

TEST_F(ShippedSewer, ShotsTravelTheSewerPipes) {
    nacitajSubor("./data/level06-sewer.level");
    struct Pripad {
        int x, y, smer, vonSmer, vonX, vonY; // -1: anywhere along that edge
    } pripady[] = {
        {30, 75, 4, 4, 590, -1},  // left mouth, two-way, comes out of the right one flying left
        {605, 345, 6, 6, 45, -1}, // and back
        {320, 30, 8, 8, -1, 382}, // top mouth, one-way, comes out of the bottom one flying up
        {320, 400, 2, 6, 45, -1}, // bottom mouth leads to the left one
        {12, 75, 6, 0, 0, 0},     // the left mouth's back stops the shot
    };
    for (const Pripad& p : pripady) {
        quitStrela(P());
        initStrela(P());
        int dx = 0, dy = 0;
        setSmer(p.smer, &dx, &dy);
        Strela* s = strela(ZBRAN_PISTOL, p.x, p.y, 7 * dx, 7 * dy, p.smer);
        koliziaStrelaTrubka(P());
        if (p.vonSmer == 0) {
            EXPECT_EQ(pocetStriel(), 0);
            continue;
        }
        ASSERT_EQ(pocetStriel(), 1);
        EXPECT_EQ(s->smer, p.vonSmer) << p.x << "," << p.y;
        if (p.vonX >= 0) {
            EXPECT_EQ(s->x, p.vonX) << p.x << "," << p.y;
        }
        if (p.vonY >= 0) {
            EXPECT_EQ(s->y, p.vonY) << p.x << "," << p.y;
        }
    }
}
