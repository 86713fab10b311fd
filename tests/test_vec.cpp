// Items and mines: pick-ups, bonuses, the mine fuse, explosions, their lifetime and the local scoring.
#include "match_fixture.h"

// The tests put records into the match's linked list P()->zoznamVeci with pridajVec, then run
// single stages of a tick by hand: zobrazZbran for a player's contact with them, koliziaStrelaVec
// for shots, akciaVec for ageing and fuses, kresliVec for drawing. The number and order of these
// calls is therefore the clock behind the expected values. SetUp starts a match with player 0 at
// 300, 200, where things meant to be touched are laid, and player 1 away at 100, 100. A mine turns
// into its explosion inside the same record, so the tests follow both through one pointer.
struct VecTest : MatchTest {
    void SetUp() override {
        MatchTest::SetUp();
        zapas();
        postav(hrac(0), 300, 200);
        postav(hrac(1), 100, 100);
    }
};

TEST_F(VecTest, EveryCodeGetsItsSizeFramesAndLifetime) {
    struct {
        int typ, w, h, snimok, zivot;
    } pripady[] = {{0, 50, 20, 8, 500}, {1, 50, 20, 8, 500},  {6, 50, 20, 8, 500},  {7, 15, 11, 1, -1},
                   {8, 20, 20, 8, 500}, {13, 20, 20, 8, 500}, {14, 40, 40, 10, -1}, {15, 100, 100, 10, -1}};
    for (auto p : pripady) {
        Vec* v = pridajVec(P(), 10, 20, p.typ, nullptr);
        ASSERT_NE(v, nullptr);
        // A new record becomes the head of the list; the order of contacts in later tests rests on
        // this.
        EXPECT_EQ(P()->zoznamVeci, v);
        EXPECT_EQ(v->w, p.w) << p.typ;
        EXPECT_EQ(v->h, p.h) << p.typ;
        EXPECT_EQ(v->pocetSnimok, p.snimok) << p.typ;
        EXPECT_EQ(v->zivot, p.zivot) << p.typ;
        EXPECT_EQ(v->obrazok, obrazkyVeci()[p.typ]);
    }
    // Codes outside the table are refused with null and add nothing, so the count below stays at
    // the eight rows.
    EXPECT_EQ(pridajVec(P(), 10, 20, 16, nullptr), nullptr);
    EXPECT_EQ(pridajVec(P(), 10, 20, -1, nullptr), nullptr);
    EXPECT_EQ(pocetVeci(), 8);
}

TEST_F(VecTest, WeaponPickUpGivesFiveRoundsAndTheBombThree) {
    Bulanec* b = hrac(0);
    struct {
        int typ, naboje;
    } pripady[] = {{ZBRAN_PISTOL, 10}, {ZBRAN_PISTOL_DUAL, 5}, {ZBRAN_SAMOPAL, 5}, {ZBRAN_BOMBBALL, 5},
                   {ZBRAN_BOMBA, 3},   {ZBRAN_BOMBA, 6},       {ZBRAN_SAMOPAL, 10}};
    // The player is not reset between rows, so their order matters: rounds add up, and the second
    // bomb brings 3 to 6 just as the second ZBRAN_SAMOPAL brings 5 to 10.
    for (auto p : pripady) {
        b->casStrelby = 7;
        b->casNabijania = 50;
        pridajVec(P(), 290, 190, p.typ, nullptr);
        zobrazZbran(P(), b);
        EXPECT_EQ(b->zbran, p.typ);
        EXPECT_EQ(b->naboje[p.typ], p.naboje) << p.typ;
        EXPECT_EQ(b->casStrelby, 0);
        EXPECT_EQ(b->casNabijania, 0);
        EXPECT_EQ(pocetVeci(), 0);
    }
}

TEST_F(VecTest, TouchingOnlyAnEdgePicksNothingUp) {
    Bulanec* b = hrac(0);                             // box 285..315 x 185..215
    pridajVec(P(), 235, 190, ZBRAN_SAMOPAL, nullptr); // right edge at 285
    pridajVec(P(), 300, 215, BONUS_4X, nullptr);      // top edge at 215
    zobrazZbran(P(), b);
    EXPECT_EQ(pocetVeci(), 2);
    EXPECT_EQ(b->zbran, ZBRAN_PISTOL);
    EXPECT_EQ(b->bonus, 0);
}

TEST_F(VecTest, BonusReplacesTheRunningOneForFiveHundredTicks) {
    Bulanec* b = hrac(0);
    b->bonus = BONUS_4X;
    b->casBonus = 17;
    pridajVec(P(), 295, 195, BONUS_RYCHLOST, nullptr);
    zobrazZbran(P(), b);
    EXPECT_EQ(b->bonus, BONUS_RYCHLOST);
    // The 17 ticks left of the old bonus are dropped, not added: 500, not 517.
    EXPECT_EQ(b->casBonus, 500);
    EXPECT_EQ(pocetVeci(), 0);
}

TEST_F(VecTest, DeadPlayerTouchesNothing) {
    Bulanec* b = hrac(0);
    b->mrtvy = 3;
    pridajVec(P(), 295, 195, BONUS_RYCHLOST, nullptr);
    pridajVec(P(), 295, 195, ZBRAN_MINA, nullptr);
    zobrazZbran(P(), b);
    EXPECT_EQ(pocetVeci(), 2);
    EXPECT_EQ(vecTypu(ZBRAN_MINA)->odpocet, 0);
    EXPECT_EQ(b->bonus, 0);
}

TEST_F(VecTest, SteppedOnMineExplodesSmallEightTicksLater) {
    Bulanec* b = hrac(0);
    Vec* m = pridajVec(P(), 300, 200, ZBRAN_MINA, hrac(1));
    zobrazZbran(P(), b); // the tick of the contact
    EXPECT_EQ(m->odpocet, 1);
    EXPECT_EQ(m->vybuchTyp, VEC_VYBUCH);
    b->mrtvy = 5; // keep the player out of it while the fuse runs
    int tik = 0;
    // The limit of 20 ends the loop if the fuse never fires. Nine calls are expected: one for the
    // contact tick and eight after it.
    for (; tik < 20 && m->typ == ZBRAN_MINA; tik++)
        akciaVec(P());
    EXPECT_EQ(tik - 1, 8); // the ageing of the contact tick counts
    EXPECT_EQ(m->typ, VEC_VYBUCH);
    // The blast is centred on the 15 x 11 mine, with half pixels going up and left: (40 - 15) / 2
    // = 12.5 gives 13, and (40 - 11) / 2 = 14.5 gives 15.
    EXPECT_EQ(m->x, 300 - 13);
    EXPECT_EQ(m->y, 200 - 15);
    EXPECT_EQ(m->w, 40);
    EXPECT_EQ(m->h, 40);
    EXPECT_EQ(m->pocetSnimok, 10);
    EXPECT_EQ(m->obrazok, obrazkyVeci()[VEC_VYBUCH]);
    EXPECT_EQ(m->autor, hrac(1));
    // It lasts one animation cycle of 30 ticks.
    int zivot = 0;
    while (P()->zoznamVeci && zivot < 100) {
        akciaVec(P());
        zivot++;
    }
    EXPECT_EQ(zivot, 30);
}

TEST_F(VecTest, ShotMineExplodesBigAndTheFirstTriggerDecides) {
    Vec* m = pridajVec(P(), 400, 300, ZBRAN_MINA, nullptr);
    Strela* duch = strela(0, 402, 302, 7, 0, 6);
    duch->duch = 1;
    koliziaStrelaVec(P());
    EXPECT_EQ(m->odpocet, 0); // a ghost shot passes mines
    EXPECT_EQ(pocetStriel(), 1);
    Strela* laser = strela(4, 398, 303, 18, 0, 6);
    laser->w = 20;
    laser->cakanie = 3; // waiting projectiles set mines off as well
    koliziaStrelaVec(P());
    EXPECT_EQ(m->odpocet, 1);
    EXPECT_EQ(m->vybuchTyp, VEC_MAX_VYBUCH);
    EXPECT_EQ(pocetStriel(), 1);
    EXPECT_EQ(P()->zoznamStrel, duch);
    for (int i = 0; i < 9; i++)
        akciaVec(P());
    EXPECT_EQ(m->typ, VEC_MAX_VYBUCH);
    // The same centring with the 100 x 100 blast: 42.5 gives 43 across and 44.5 gives 45 down.
    EXPECT_EQ(m->x, 400 - 43);
    EXPECT_EQ(m->y, 300 - 45);
    EXPECT_EQ(m->w, 100);

    // Stepped on first, shot afterwards: still the small one.
    Vec* m2 = pridajVec(P(), 296, 196, ZBRAN_MINA, nullptr);
    // The first blast begins at x 357, past the player's right edge at 315, so only the new mine
    // is touched here.
    zobrazZbran(P(), hrac(0));
    strela(0, 298, 198, 0, 0, 6);
    koliziaStrelaVec(P());
    EXPECT_EQ(m2->vybuchTyp, VEC_VYBUCH);
}

TEST_F(VecTest, GhostWalksOverMinesAndMinesNeverExpire) {
    Bulanec* b = hrac(0);
    b->bonus = BONUS_DUCH;
    b->casBonus = 100;
    Vec* m = pridajVec(P(), 300, 200, ZBRAN_MINA, nullptr);
    pridajVec(P(), 20, 20, ZBRAN_LASSER, nullptr);
    zobrazZbran(P(), b);
    EXPECT_EQ(m->odpocet, 0);
    // The weapon starts with a lifetime of 500, so 499 calls must leave it and the next one
    // removes it.
    for (int i = 0; i < 499; i++)
        akciaVec(P());
    EXPECT_EQ(pocetVeci(), 2);
    akciaVec(P()); // the weapon nobody took goes after 500 ticks
    EXPECT_EQ(pocetVeci(), 1);
    for (int i = 0; i < 2000; i++)
        akciaVec(P());
    EXPECT_EQ(P()->zoznamVeci, m);
}

TEST_F(VecTest, ExplosionKillsEveryoneOnceAndTheOpponentScores) {
    Bulanec* a = hrac(0);
    Bulanec* b = hrac(1);
    postav(b, 330, 200);
    // The blast spans 280..380 x 170..270, which covers both players' boxes, 285..315 and 315..345
    // across.
    pridajVec(P(), 280, 170, VEC_MAX_VYBUCH, a); // laid by player 0 himself
    zobrazZbran(P(), a);
    zobrazZbran(P(), b);
    EXPECT_EQ(a->mrtvy, 1);
    EXPECT_EQ(b->mrtvy, 1);
    EXPECT_EQ(a->score, 1); // without network the opponent scores, whoever laid the mine
    EXPECT_EQ(b->score, 1);
    // A second contact with the same blast finds both already dead, so neither score may grow.
    zobrazZbran(P(), a);
    zobrazZbran(P(), b);
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(b->score, 1);
    EXPECT_EQ(pocetVeci(), 1); // the explosion stays
}

TEST_F(VecTest, KilledByExplosionStillPicksUpWhatFollowsInTheList) {
    Bulanec* a = hrac(0);
    pridajVec(P(), 295, 195, BONUS_4X, nullptr);   // later in the list
    pridajVec(P(), 280, 180, VEC_VYBUCH, nullptr); // first
    // One call walks on down the list after the kill, whereas a call that begins with a dead
    // player takes nothing.
    zobrazZbran(P(), a);
    EXPECT_EQ(a->mrtvy, 1);
    EXPECT_EQ(a->bonus, BONUS_4X);
    EXPECT_EQ(hrac(1)->score, 1);
}

TEST_F(VecTest, ItemsAreDrawnWithTheirFrameAndExplosionsAbove) {
    Vec* z = pridajVec(P(), 10, 10, ZBRAN_SAMOPAL, nullptr);
    pridajVec(P(), 100, 10, VEC_VYBUCH, nullptr);
    for (int i = 0; i < 7; i++)
        akciaVec(P());
    EXPECT_EQ(z->snimka, 7);
    // Emptying the drawing queue first makes its head an entry of this kresliVec call.
    quitImage();
    kresliVec(P());
    ASSERT_NE(zoznamImage, nullptr);
    ASSERT_NE(zoznamImage->next, nullptr);
    EXPECT_EQ(zoznamImage->vrstva, 1);
    // A picture frame lasts three ticks: after 7 ticks 7 / 3 gives frame 2, so the source starts
    // two frame widths in, at 100 here and at 80 for the blast.
    EXPECT_EQ(zoznamImage->zdrojX, 2 * 50);
    EXPECT_EQ(zoznamImage->zdrojW, 50);
    EXPECT_EQ(zoznamImage->next->vrstva, 2);
    EXPECT_EQ(zoznamImage->next->zdrojX, 2 * 40);
}
