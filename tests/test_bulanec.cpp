// The player: a fresh record, movement, hits and scoring, death and respawn, bonuses, reload, switch.
#include "match_fixture.h"

#include "nastaveniaSiete.h"

// Drives the player code through whole game calls and checks the player record, the match lists
// and the drawing queue afterwards. The local fixture starts a two-player match with player 0 at
// (300, 200) and player 1 at (100, 100), and the literal coordinates in the tests are worked out
// from those spots. A typical test plants a shot, a thing or a wall, makes one judging, tick or
// drawing call, and reads the result. The same calls are then repeated as a network client with
// three players, where judging and scoring follow other rules.
struct BulanecTest : MatchTest {
    void SetUp() override {
        MatchTest::SetUp();
        zapas();
        postav(hrac(0), 300, 200);
        postav(hrac(1), 100, 100);
    }
};

// The arguments land as x, y and id. Direction 6 is right; direction 8, used further down, lowers
// y.
TEST_F(BulanecTest, FreshPlayerFacesRightWithFivePistolRounds) {
    Bulanec* b = newBulanec(7, 8, 3);
    EXPECT_EQ(b->id, 3);
    EXPECT_EQ(b->x, 7);
    EXPECT_EQ(b->y, 8);
    EXPECT_EQ(b->smer, 6);
    EXPECT_EQ(b->zbran, ZBRAN_PISTOL);
    EXPECT_EQ(b->naboje[0], 5);
    for (int i = 1; i < 8; i++)
        EXPECT_EQ(b->naboje[i], 0);
    EXPECT_STREQ(b->meno, "no_name");
    EXPECT_EQ(b->mrtvy + b->score + b->bonus + b->ai + b->faza, 0);
    // newBulanec is given no match to join, so the test frees the record itself.
    destroyBulanec(b);
}

TEST_F(BulanecTest, GeometryAndLookup) {
    int x, y, w, h;
    // The hit box is centred on the position: 300 - 15 = 285, and 30 wide gives 285 to 315. The
    // picture is wider and taller but shares the bottom edge: 161 + 54 = 215 = 185 + 30.
    getRozmery(hrac(0), &x, &y, &w, &h);
    EXPECT_EQ(x, 285);
    EXPECT_EQ(y, 185);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 30);
    getRozmeryGrafika(hrac(0), &x, &y, &w, &h);
    EXPECT_EQ(x, 280);
    EXPECT_EQ(y, 161);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 54);
    EXPECT_EQ(getPocetBulancov(P()), 2);
    EXPECT_EQ(getbulanec(P(), 1), hrac(1));
    testing::internal::CaptureStderr();
    EXPECT_EQ(getbulanec(P(), 5), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pomanec s id 5 nenajdeny!\n");
    odstranBulancov(Z());
    EXPECT_EQ(getPocetBulancov(P()), 0);
    // Reading the captured text ended the first capture, so a second one is needed. An empty
    // player list gives a different message from an unknown id, and both lookups return null.
    testing::internal::CaptureStderr();
    EXPECT_EQ(getbulanec(P(), 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ziadny zaznam o pomankoch nie je\n");
}

TEST_F(BulanecTest, FirstPressTurnsThenStepsOfFourOrEightWithSpeed) {
    Bulanec* b = hrac(0);
    pohybBulanec(b, 8);
    EXPECT_EQ(b->smer, 8);
    EXPECT_EQ(b->y, 200);
    EXPECT_EQ(b->faza, 0);
    // Already facing 8, the same key now moves him: 200 - 4 = 196, then 196 - 8 = 188 with the
    // speed bonus.
    pohybBulanec(b, 8);
    EXPECT_EQ(b->y, 196);
    EXPECT_EQ(b->faza, 1);
    b->bonus = BONUS_RYCHLOST;
    pohybBulanec(b, 8);
    EXPECT_EQ(b->y, 188);
    // The screen edges stop the move, not the walking animation.
    postav(b, 640, 100, 6);
    // 15 is the last walking phase. The blocked step still advances it, and it wraps to 0 while x
    // stays at 640.
    b->faza = 15;
    pohybBulanec(b, 6);
    EXPECT_EQ(b->x, 640);
    EXPECT_EQ(b->faza, 0);
}

TEST_F(BulanecTest, PlayersBlockEachOtherButNotWhenTouching) {
    postav(hrac(1), 330, 200); // boxes touch at x = 315
    EXPECT_EQ(koliziaBulancov(P(), hrac(0), 0, 0), 0);
    // The last two arguments are a trial offset and the player himself is not moved. One pixel to
    // the right puts his edge at 316, past the other box's left edge at 315, so equal edges are
    // free and any overlap blocks.
    EXPECT_EQ(koliziaBulancov(P(), hrac(0), 1, 0), 1);
    EXPECT_EQ(koliziaBulancov(P(), hrac(0), -4, 0), 0);
    hrac(1)->mrtvy = 4; // dead players block too
    EXPECT_EQ(koliziaBulancov(P(), hrac(0), 4, 0), 1);
}

TEST_F(BulanecTest, HitKillsAndTheOpponentScoresWhoeverFired) {
    struct {
        int obet;
        int autor; // -1: a robot's shot
    } pripady[] = {{0, 1}, {1, 0}, {0, -1}, {1, -1}};
    for (auto p : pripady) {
        // A hit changes the score, the death counter and the shot list, so each case needs a new
        // match in place of the one before.
        zrusZapas();
        zapas();
        postav(hrac(0), 300, 200);
        postav(hrac(1), 100, 100);
        Bulanec* obet = hrac(p.obet);
        if (p.autor < 0)
            pridajStrelaAnonymous(P(), 0, obet->x - 30, obet->y + 5, 6);
        else
            strela(0, obet->x - 2, obet->y - 2, 7, 0, 6, hrac(p.autor));
        // No tick runs before this call, so the shots have to overlap the victim's box where they
        // are created.
        koliziaStrelaBulanec(Z(), obet);
        EXPECT_EQ(obet->mrtvy, 1);
        EXPECT_EQ(obet->score, 0);
        // In a local match the point goes to the other player, index 1 - obet, even when the shot
        // came from a robot.
        EXPECT_EQ(hrac(1 - p.obet)->score, 1);
        EXPECT_EQ(pocetStriel(), 0);
    }
}

TEST_F(BulanecTest, OwnShotsWaitingShotsAndEdgesDoNotHit) {
    Bulanec* b = hrac(0);
    strela(0, 298, 198, 7, 0, 6, b);                    // own
    strela(0, 298, 198, 7, 0, 6, hrac(1))->cakanie = 2; // still waiting
    strela(0, 315, 198, 7, 0, 6, hrac(1));              // touches the box's right edge
    koliziaStrelaBulanec(Z(), b);
    EXPECT_EQ(b->mrtvy, 0);
    // Shots that do not hit stay in the list; judging removes only those it has dealt with.
    EXPECT_EQ(pocetStriel(), 3);
}

TEST_F(BulanecTest, TwoHitsInOneTickCountOnceAndDeadPlayersSwallowShots) {
    Bulanec* b = hrac(0);
    strela(0, 298, 198, 7, 0, 6, hrac(1));
    strela(0, 296, 196, 7, 0, 6, hrac(1));
    // The first shot sets mrtvy to 1. The second then meets a dead player: it is removed too, but
    // brings no second point.
    koliziaStrelaBulanec(Z(), b);
    EXPECT_EQ(hrac(1)->score, 1);
    EXPECT_EQ(pocetStriel(), 0);
    strela(0, 298, 198, 7, 0, 6, hrac(1));
    koliziaStrelaBulanec(Z(), b);
    EXPECT_EQ(hrac(1)->score, 1);
    EXPECT_EQ(pocetStriel(), 0);
    // Out of play after a teleport: the shot is removed without effect.
    Bulanec* c = hrac(1);
    c->casTeleport = 5;
    strela(0, 98, 98, 7, 0, 6, b);
    koliziaStrelaBulanec(Z(), c);
    EXPECT_EQ(c->mrtvy, 0);
    EXPECT_EQ(b->score, 0);
    EXPECT_EQ(pocetStriel(), 0);
}

TEST_F(BulanecTest, BombBallHitLeavesSmallExplosion) {
    strela(5, 290, 190, 10, 0, 6, hrac(1));
    koliziaStrelaBulanec(Z(), hrac(0));
    EXPECT_EQ(hrac(0)->mrtvy, 1);
    Vec* v = vecTypu(VEC_VYBUCH);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 280);
    EXPECT_EQ(v->y, 180);
    // The shot belonged to player 1, yet the explosion it leaves has no author.
    EXPECT_EQ(v->autor, nullptr);
}

TEST_F(BulanecTest, TeleportBonusMovesThePlayerAndTheShotFliesOn) {
    zapas({"ADD 0 0 640 200 0 0 640 200 1 x.png"}); // only the lower part of the field is free
    Bulanec* b = hrac(0);
    postav(b, 300, 300);
    postav(hrac(1), 100, 300);
    b->bonus = BONUS_TELEPORT;
    b->casBonus = 100;
    Strela* s = strela(0, 298, 298, 7, 0, 6, hrac(1));
    zasejZapas(Z(), 5);
    koliziaStrelaBulanec(Z(), b);
    EXPECT_EQ(b->mrtvy, 0);
    // The hit does not use up the bonus, and the same shot object remains in the list.
    EXPECT_EQ(b->bonus, BONUS_TELEPORT);
    EXPECT_EQ(pocetStriel(), 1);
    EXPECT_EQ(P()->zoznamStrel, s);
    EXPECT_FALSE(b->x == 300 && b->y == 300);
    // The wall ends at y = 200, so a box top of 210 or more leaves at least 10 pixels between it
    // and the player.
    EXPECT_GE(b->y - 15, 210); // a free square with its margin, below the wall
    EXPECT_EQ(hrac(1)->score, 0);
}

TEST_F(BulanecTest, RespawnAfterTwentyNineTicksWithANewItemAndRound) {
    Bulanec* b = hrac(0);
    b->naboje[ZBRAN_SAMOPAL] = 4;
    b->zbran = ZBRAN_SAMOPAL;
    b->bonus = BONUS_4X;
    b->casBonus = 300;
    b->smer = 2;
    b->score = 7;
    strcpy(b->meno, "Jano");
    strela(0, 298, 198, 7, 0, 6, hrac(1));
    koliziaStrelaBulanec(Z(), b);
    ASSERT_EQ(b->mrtvy, 1);
    int kolo = getKolo(Z());
    // mrtvy doubles as the death clock: the hit sets it to 1 and each tick adds 1, so it reads 29
    // after 28 ticks. The next tick respawns him and sets it back to 0.
    for (int t = 1; t <= 28; t++) {
        akciaBulanec(Z(), b);
        ASSERT_EQ(b->mrtvy, t + 1);
    }
    EXPECT_EQ(pocetVeci(), 0);
    akciaBulanec(Z(), b); // the 29th tick after the death
    EXPECT_EQ(b->mrtvy, 0);
    EXPECT_EQ(getKolo(Z()), kolo + 1);
    EXPECT_EQ(pocetVeci(), 1);
    EXPECT_EQ(b->zbran, ZBRAN_PISTOL);
    EXPECT_EQ(b->naboje[0], 5);
    EXPECT_EQ(b->naboje[ZBRAN_SAMOPAL], 0);
    EXPECT_EQ(b->smer, 6);
    EXPECT_EQ(b->bonus, 0);
    EXPECT_EQ(b->casBonus, 0);
    // Score and name survive the respawn, while weapon, rounds, direction and bonus return to
    // their starting values.
    EXPECT_EQ(b->score, 7);
    EXPECT_STREQ(b->meno, "Jano");
    EXPECT_TRUE(b->x >= 15 && b->x <= 625 && b->y >= 15 && b->y <= 415);
}

TEST_F(BulanecTest, BonusEndsAndAStuckGhostStaysAGhostUntilFree) {
    zapas({"ADD 200 100 100 100 200 100 100 100 1 x.png"});
    Bulanec* b = hrac(0);
    postav(b, 250, 150); // inside the wall
    b->bonus = BONUS_DUCH;
    b->casBonus = 2;
    akciaBulanec(Z(), b);
    EXPECT_EQ(b->bonus, BONUS_DUCH);
    EXPECT_EQ(b->casBonus, 1);
    akciaBulanec(Z(), b);
    EXPECT_EQ(b->bonus, BONUS_DUCH); // stuck ghost
    // A ghost bonus with casBonus 0 marks the stuck state. It lasts until a tick finds the box
    // clear of walls.
    EXPECT_EQ(b->casBonus, 0);
    EXPECT_EQ(koliziaBulanecStena(P(), b, 4, 0), 0); // still walks through walls
    // Rounds are loaded so that the missing shot can only be due to the ghost state, not to an
    // empty pistol.
    b->naboje[0] = 5;
    strielbaBulanec(Z(), b);
    EXPECT_EQ(pocetStriel(), 0); // but cannot shoot
    postav(b, 250, 215);         // box top at 200: touching is free
    akciaBulanec(Z(), b);
    EXPECT_EQ(b->bonus, 0);
    // Other bonuses simply end.
    b->bonus = BONUS_RYCHLOST;
    b->casBonus = 1;
    postav(b, 250, 150);
    akciaBulanec(Z(), b);
    EXPECT_EQ(b->bonus, BONUS_DUCH); // inside the wall when it ran out: stuck ghost as well
}

TEST_F(BulanecTest, ReloadIgnoresDualPistolRounds) {
    Bulanec* b = hrac(0);
    b->naboje[0] = 0;
    b->naboje[ZBRAN_PISTOL_DUAL] = 3;
    // The countdown falls by one a tick, 3, 2, 1, 0, and the pistol is refilled to 5 only on the
    // tick that reaches 0.
    b->casNabijania = 3;
    akciaBulanec(Z(), b);
    akciaBulanec(Z(), b);
    EXPECT_EQ(b->naboje[0], 0);
    akciaBulanec(Z(), b);
    EXPECT_EQ(b->casNabijania, 0);
    EXPECT_EQ(b->zbran, ZBRAN_PISTOL);
    EXPECT_EQ(b->naboje[0], 5);
    EXPECT_EQ(b->naboje[ZBRAN_PISTOL_DUAL], 3);
    // Rounds of a real weapon hold the reload off.
    b->naboje[0] = 0;
    b->naboje[ZBRAN_LASSER] = 1;
    b->casNabijania = 1;
    akciaBulanec(Z(), b);
    // The countdown is held at 1, not reset, while the laser has a round.
    EXPECT_EQ(b->casNabijania, 1);
}

TEST_F(BulanecTest, WeaponSwitchTakesTheNextWeaponWithRounds) {
    Bulanec* b = hrac(0);
    struct {
        int zbran;
        std::vector<int> s_nabojmi;
        int potom;
    } pripady[] = {
        {0, {0, 3, 5}, 3}, {3, {0, 3, 5}, 5}, {5, {0, 3, 5}, 0}, {4, {4}, 4}, {2, {}, 2}, {6, {1, 6}, 1},
    };
    // The search starts after the current weapon and wraps round: from 5 with rounds in 0, 3 and 5
    // it passes 6 and 7 and takes 0. If only the current weapon has rounds, or none has, the
    // choice stays.
    for (auto& p : pripady) {
        for (int i = 0; i < 8; i++)
            b->naboje[i] = 0;
        for (int k : p.s_nabojmi)
            b->naboje[k] = 2;
        b->zbran = p.zbran;
        prehodZbran(b);
        EXPECT_EQ(b->zbran, p.potom) << p.zbran;
    }
}

TEST_F(BulanecTest, DrawingChoosesFrameCrossOrNothing) {
    Bulanec* b = hrac(0);
    b->faza = 7;
    // Emptying the queue before each drawing makes zoznamImage show just what that one call added.
    quitImage();
    kresliBulanec(Z(), b);
    ASSERT_NE(zoznamImage, nullptr);
    // Phase 7 shows frame 3 of a strip with frames 40 pixels wide, which fits two phases per
    // frame.
    EXPECT_EQ(zoznamImage->zdrojX, 3 * 40);
    EXPECT_EQ(zoznamImage->x, 280);
    EXPECT_EQ(zoznamImage->y, 161);
    EXPECT_EQ(zoznamImage->vrstva, 1) << "explosions (layer 2) cover the players";
    quitImage();
    b->bonus = BONUS_NEVYDITELNY; // a local game does not hide him
    kresliBulanec(Z(), b);
    EXPECT_NE(zoznamImage, nullptr);
    quitImage();
    b->mrtvy = 3;
    kresliBulanec(Z(), b);
    ASSERT_NE(zoznamImage, nullptr);
    EXPECT_EQ(zoznamImage->x, 285);
    EXPECT_EQ(zoznamImage->w, 30);
    EXPECT_EQ(zoznamImage->h, 40);
    EXPECT_EQ(zoznamImage->vrstva, 1);
    quitImage();
    // mrtvy is still 3 here, so a running casTeleport takes precedence over the cross and nothing
    // is queued.
    b->casTeleport = 3;
    kresliBulanec(Z(), b);
    EXPECT_EQ(zoznamImage, nullptr);
}

// Network roles: each machine judges hits only on its own player, the author scores, a client places
// nobody and spawns nothing, and the invisible player is hidden on the other machines.
struct BulanecSietTest : MatchTest {
    void SetUp() override {
        MatchTest::SetUp();
        nacitaj({});
        // The role has to be set before the players are created, because creation is where a
        // client leaves them unplaced at (0, 0).
        setNastaveniaSieteStav(2); // a client controlling player 2
        vytvorBulancov(Z(), 3, 2);
    }
    void TearDown() override {
        // The network state is set without reference to a match, so it is put back to 0 to keep
        // later tests local.
        setNastaveniaSieteStav(0);
        MatchTest::TearDown();
    }
};

TEST_F(BulanecSietTest, ClientPlacesNobodyAndSpawnsNothing) {
    ASSERT_EQ(getPocetBulancov(P()), 3);
    EXPECT_EQ(getPomKtorehoOvladam(Z()), 2);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(hrac(i)->x, 0);
        EXPECT_EQ(hrac(i)->y, 0);
    }
    pridajZbran(Z());
    EXPECT_EQ(pocetVeci(), 0);
}

TEST_F(BulanecSietTest, OnlyTheOwnPlayerIsJudgedAndTheAuthorScores) {
    postav(hrac(0), 100, 100);
    postav(hrac(1), 300, 100);
    postav(hrac(2), 200, 300);
    strela(0, 98, 98, 7, 0, 6, hrac(2));
    koliziaStrelaBulanec(Z(), hrac(0)); // not this machine's player
    EXPECT_EQ(hrac(0)->mrtvy, 0);
    // The shot overlaps player 0 but stays in the list, since only player 2 is judged on this
    // machine.
    EXPECT_EQ(pocetStriel(), 1);
    strela(0, 198, 298, 7, 0, 6, hrac(1));
    koliziaStrelaBulanec(Z(), hrac(2));
    EXPECT_EQ(hrac(2)->mrtvy, 1);
    // Unlike in a local match, the point goes to the shot's author.
    EXPECT_EQ(hrac(1)->score, 1);
    EXPECT_EQ(hrac(0)->score, 0);
    // The death counter runs only for the own player.
    hrac(0)->mrtvy = 1;
    akciaBulanec(Z(), hrac(0));
    akciaBulanec(Z(), hrac(2));
    EXPECT_EQ(hrac(0)->mrtvy, 1);
    EXPECT_EQ(hrac(2)->mrtvy, 2);
}

TEST_F(BulanecSietTest, RobotShotKillsAndScoresForNobody) {
    postav(hrac(0), 100, 100);
    postav(hrac(1), 300, 100);
    postav(hrac(2), 200, 285);
    // A robot left of player 2 looks right along his row and always fires.
    pridajRobot(P(), 100, 260, 40, 40, nullptr, 2, 2, 4, 1, 6, ZBRAN_PISTOL, 1);
    koliziaBulanecRobot(P(), hrac(2), 0, 0);
    ASSERT_EQ(pocetStriel(), 1);
    // Taken while the shot is still listed: the hit removes the shot, but the author's record is
    // read again at the end.
    Bulanec* autor = P()->zoznamStrel->autor;
    ASSERT_NE(autor, nullptr);
    for (int i = 0; i < 3; i++)
        ASSERT_NE(autor, hrac(i)) << "the robot's shot carries no player as author";
    // Each round moves the shot and then judges it, so every position is tested. The limit of 20
    // ends the loop if the shot never hits.
    for (int t = 0; t < 20 && hrac(2)->mrtvy == 0; t++) {
        akciaStrela(P());
        koliziaStrelaBulanec(Z(), hrac(2));
    }
    EXPECT_EQ(hrac(2)->mrtvy, 1);
    EXPECT_EQ(pocetStriel(), 0);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(hrac(i)->score, 0) << "player " << i;
    // The robots' record is nobody: a point there would go out as a point of the player with its id.
    EXPECT_EQ(autor->score, 0);
}

TEST_F(BulanecSietTest, ExplosionScoresForItsAuthorOnly) {
    postav(hrac(0), 100, 100);
    postav(hrac(1), 300, 100);
    postav(hrac(2), 200, 300);
    pridajVec(P(), 180, 280, VEC_VYBUCH, hrac(0));
    pridajVec(P(), 280, 80, VEC_VYBUCH, nullptr);
    zobrazZbran(P(), hrac(2));
    // Player 1 is not this machine's own player, yet the explosion kills him: zobrazZbran does not
    // make the distinction koliziaStrelaBulanec makes for shots.
    zobrazZbran(P(), hrac(1));
    EXPECT_EQ(hrac(2)->mrtvy, 1);
    EXPECT_EQ(hrac(1)->mrtvy, 1);
    EXPECT_EQ(hrac(0)->score, 1);
    EXPECT_EQ(hrac(1)->score + hrac(2)->score, 0);
}

TEST_F(BulanecSietTest, InvisiblePlayerIsHiddenOnTheOtherMachines) {
    postav(hrac(0), 100, 100);
    postav(hrac(2), 200, 300);
    hrac(0)->bonus = hrac(2)->bonus = BONUS_NEVYDITELNY;
    quitImage();
    kresliBulanec(Z(), hrac(0));
    EXPECT_EQ(zoznamImage, nullptr);
    kresliBulanec(Z(), hrac(2)); // one's own invisible player is drawn
    ASSERT_NE(zoznamImage, nullptr);
    EXPECT_EQ(zoznamImage->x, 180);
}
