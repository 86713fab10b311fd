// Teleports: player exits by direction, refusal at an occupied exit, a lone teleport, projectile exits.
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "strela.h"
#include "teleport.h"
#include "testenv.h"
#include "match_fixture.h"
#include "net_fixture.h"
#include "vec.h"
#include "zvuky.h"

#include <SDL/SDL_mixer.h>
#include <cstdlib>
#include <set>

namespace {

// Each test starts with the match seeded with the same number, so the random picks of a teleport
// repeat from run to run. Both players start well away from the places where the tests put
// teleports, so a test moves only the player it needs.
struct TeleportTest : PoleTest {
    void SetUp() override {
        PoleTest::SetUp();
        zasejZapas(Z(), 11);
        dvajaHraci(600, 400, 20, 400);
    }
};

} // namespace

// With two teleports the exit has no choice, so exact coordinates can be checked. The player's x
// and y are the middle of a 30x30 box, so he comes out 15 beyond B's edge and centred on the other
// axis. Walking right gives x = 400 + 40 + 15 = 455 and y = 250 + 60 / 2 = 280; walking up gives y
// = 250 - 15 = 235 and x = 400 + 40 / 2 = 420.
TEST_F(TeleportTest, PlayerLeavesTheOtherTeleportOnTheSideHeWalksTo) {
    // A at (100, 100) and B at (400, 250), both 40x60; a player walks into A from each side.
    pridajTeleport(P(), 400, 250, 40, 60, "./image/nic.png");
    Teleport* a = pridajTeleport(P(), 100, 100, 40, 60, nullptr);
    // A new teleport goes to the head of the list, so the one added last is found first.
    ASSERT_EQ(P()->zoznamTeleport, a);
    struct Pripad {
        int smer, x, y, dx, dy, novyX, novyY;
    } pripady[] = {
        {6, 85, 130, 4, 0, 455, 280},   // right of B, vertically centred
        {4, 155, 130, -4, 0, 385, 280}, // left of B
        {8, 120, 175, 0, -4, 420, 235}, // above B
        {2, 120, 85, 0, 4, 420, 325},   // below B
    };
    for (const Pripad& p : pripady) {
        // Areas left from the previous case would otherwise satisfy the repaint check below.
        quitPrekresli();
        Bulanec* b = hraci[0];
        b->x = p.x;
        b->y = p.y;
        b->smer = p.smer;
        // The previous case left 10 here; from zero, the value checked below can only come from
        // this call.
        b->casTeleport = 0;
        // Boxes that merely touch don't collide: at x 85 the box spans 70 to 100 and A begins at
        // 100. The step of 4 makes them overlap.
        ASSERT_EQ(koliziaBulanecTeleport(P(), b, 0, 0), 0) << "standing beside A";
        EXPECT_EQ(koliziaBulanecTeleport(P(), b, p.dx, p.dy), 1);
        EXPECT_EQ(b->x, p.novyX) << "smer " << p.smer;
        EXPECT_EQ(b->y, p.novyY) << "smer " << p.smer;
        EXPECT_EQ(b->casTeleport, 10);
        // The repaint covers the place he left, counted from the box after the step. In the first
        // case that box starts at (85 - 15 + 4, 130 - 15) = (74, 115), so the area starts at (34,
        // 61).
        int bx = p.x - 15 + p.dx, by = p.y - 15 + p.dy;
        EXPECT_TRUE(maPrekreslenie(bx - 40, by - 54, 110, 138));
        // Out of B's box on the far side: walking on does not bring him back.
        EXPECT_EQ(koliziaBulanecTeleport(P(), b, 0, 0), 0);
    }
}

// The exit is tested box against box. Around (455, 280) it spans 440 to 470 across and 265 to 295
// down, and player 1 covers 445 to 475 and 270 to 300, so they overlap. The call still returns 1,
// but neither the position nor casTeleport changes.
TEST_F(TeleportTest, OccupiedExitSendsThePlayerBack) {
    pridajTeleport(P(), 400, 250, 40, 60, nullptr);
    pridajTeleport(P(), 100, 100, 40, 60, nullptr);
    hraci[1]->x = 460; // standing where player 0 would come out (455, 280)
    hraci[1]->y = 285;
    Bulanec* b = hraci[0];
    b->x = 85;
    b->y = 130;
    b->smer = 6;
    EXPECT_EQ(koliziaBulanecTeleport(P(), b, 4, 0), 1) << "the step is still refused";
    EXPECT_EQ(b->x, 85);
    EXPECT_EQ(b->y, 130);
    EXPECT_EQ(b->casTeleport, 0);
}

TEST_F(TeleportTest, SoundPlaysOnlyWhenThePlayerIsCarried) {
    initAudio();
    setZvukyStatus(1);
    Mix_Chunk* vzor = Mix_LoadWAV("./sound/teleport.ogg");
    ASSERT_NE(vzor, nullptr);
    pridajTeleport(P(), 400, 250, 40, 60, nullptr);
    pridajTeleport(P(), 100, 100, 40, 60, nullptr);
    Bulanec* b = hraci[0];
    for (bool obsadene : {true, false}) {
        // Silence all channels first, so that a channel found playing below was started by this
        // call.
        Mix_HaltChannel(-1);
        hraci[1]->x = obsadene ? 460 : 20; // at the exit (455, 280) or far away
        hraci[1]->y = obsadene ? 285 : 400;
        b->x = 85;
        b->y = 130;
        b->smer = 6;
        ASSERT_EQ(koliziaBulanecTeleport(P(), b, 4, 0), 1);
        int hra = -1;
        for (int k = 0; k < 16; k++)
            if (Mix_Playing(k)) hra = k;
        if (obsadene) {
            EXPECT_EQ(hra, -1) << "sent back in silence";
        } else {
            ASSERT_GE(hra, 0);
            // The game plays its own loaded copy, so the chunk pointers differ; the decoded length
            // is what identifies the sound.
            EXPECT_EQ(Mix_GetChunk(hra)->alen, vzor->alen) << "the teleport's own sound";
        }
    }
    Mix_HaltChannel(-1);
    Mix_FreeChunk(vzor);
    quitAudio();
}

// With no other teleport to come out of, a player's step is refused without moving him, while a
// projectile already inside is left wholly unchanged and flies on.
TEST_F(TeleportTest, LoneTeleportIsAWall) {
    Teleport* t = pridajTeleport(P(), 100, 100, 40, 60, nullptr);
    Bulanec* b = hraci[0];
    b->x = 85;
    b->y = 130;
    EXPECT_EQ(koliziaBulanecTeleport(P(), b, 4, 0), 1);
    EXPECT_EQ(b->x, 85);
    EXPECT_EQ(b->y, 130);
    EXPECT_EQ(b->casTeleport, 0);
    EXPECT_EQ(koliziaBulanecTeleport(P(), b, 0, 0), 0);

    Strela* s = strela(110, 120, 6, 7);
    koliziaStrelaTeleport(P());
    EXPECT_EQ(s->x, 110);
    EXPECT_EQ(s->y, 120);
    EXPECT_EQ(s->smer, 6);
    EXPECT_EQ(s->cakanie, 0);
    EXPECT_EQ(vyberTeleport(P()), t);
}

// With smer 0 the exit side has to come from the step itself: dx 4 means right, which gives the
// same (455, 280) as a player facing right.
TEST_F(TeleportTest, PlayerFacingNowhereGoesTheWayOfTheStep) {
    pridajTeleport(P(), 400, 250, 40, 60, nullptr);
    pridajTeleport(P(), 100, 100, 40, 60, nullptr);
    Bulanec* b = hraci[0];
    b->x = 85;
    b->y = 130;
    b->smer = 0; // the computer opponent before its first turn
    EXPECT_EQ(koliziaBulanecTeleport(P(), b, 4, 0), 1);
    EXPECT_EQ(b->x, 455);
    EXPECT_EQ(b->y, 280);
}

TEST_F(TeleportTest, DrawnUnderEverythingWithItsPlaceUpdated) {
    pridajTeleport(P(), 100, 120, 36, 36, "./image/lvl-ice-teleport.png");
    ASSERT_NE(P()->zoznamTeleport->obrazok, nullptr);
    kresliTeleport(P());
    Image* i = zoznamImage;
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->next, nullptr);
    EXPECT_EQ(i->x, 100);
    EXPECT_EQ(i->y, 120);
    EXPECT_EQ(i->w, 36);
    EXPECT_EQ(i->h, 36);
    EXPECT_EQ(i->zdrojX, 0);
    EXPECT_EQ(i->zdrojW, 36);
    EXPECT_EQ(i->vrstva, 0);
    EXPECT_EQ(i->prekresli, 1);
    quitImage();
}

// An empty list gives null. With three teleports and even odds, 100 picks miss a given one with a
// chance of (2/3) to the 100th, which is practically zero.
TEST_F(TeleportTest, RandomPickCoversTheList) {
    EXPECT_EQ(vyberTeleport(P()), nullptr);
    std::set<Teleport*> vsetky, videne;
    for (int i = 0; i < 3; i++)
        vsetky.insert(pridajTeleport(P(), 100 * i, 0, 20, 20, nullptr));
    for (int i = 0; i < 100; i++)
        videne.insert(vyberTeleport(P()));
    EXPECT_EQ(videne, vsetky);
}

TEST_F(TeleportTest, ProjectileLeavesAnotherTeleportInAnyDirection) {
    Teleport* t[3];
    t[0] = pridajTeleport(P(), 100, 100, 40, 40, nullptr);
    t[1] = pridajTeleport(P(), 300, 100, 40, 40, nullptr);
    t[2] = pridajTeleport(P(), 300, 300, 40, 40, nullptr);
    std::set<int> smery;
    std::set<Teleport*> ciele;
    // The remainders by 2 and 3 combine ghost and waiting shots in all six ways, ten tries each.
    // The list is emptied every time so that just one shot is in play.
    for (int pokus = 0; pokus < 60; pokus++) {
        quitStrela(P());
        initStrela(P());
        Strela* s = strela(110, 120, 6, 7);  // flying right into t[0]
        s->duch = pokus % 2;                 // ghost shots are carried too
        s->cakanie = pokus % 3 == 0 ? 5 : 0; // and so are waiting ones
        koliziaStrelaTeleport(P());
        ASSERT_EQ(pocetStriel(), 1);
        // The wait is set to 40 whatever it was before, so a shot that came in with 5 gets it too.
        EXPECT_EQ(s->cakanie, 40);
        smery.insert(s->smer);
        int dx = 0, dy = 0;
        setSmer(s->smer, &dx, &dy);
        // The direction may change but the speed of 7 is kept, along one axis only.
        EXPECT_EQ(s->dx, 7 * dx);
        EXPECT_EQ(s->dy, 7 * dy);
        // The exit is 5 pixels beyond the edge of a teleport other than t[0], on the side of its flight.
        Teleport* d = nullptr;
        // The exit is recognised from the position alone. A shot leaving t[1] to the right has x =
        // 300 + 40 + 5 = 345 and y from 100 to 139; t[2] gives the same x, and only the y range
        // tells them apart. To the left and upwards the shot's own size is subtracted too, because
        // x and y are its top left corner.
        for (Teleport* k : t) {
            bool pri = false;
            switch (s->smer) {
            case 6:
                pri = s->x == k->x + k->w + 5 && s->y >= k->y && s->y < k->y + k->h;
                break;
            case 4:
                pri = s->x == k->x - s->w - 5 && s->y >= k->y && s->y < k->y + k->h;
                break;
            case 8:
                pri = s->y == k->y - s->h - 5 && s->x >= k->x && s->x < k->x + k->w;
                break;
            case 2:
                pri = s->y == k->y + k->h + 5 && s->x >= k->x && s->x < k->x + k->w;
                break;
            }
            if (pri) d = k;
        }
        ASSERT_NE(d, nullptr) << "smer " << s->smer << " at " << s->x << "," << s->y;
        EXPECT_NE(d, t[0]);
        ciele.insert(d);
    }
    EXPECT_EQ(smery, (std::set<int>{2, 4, 6, 8})) << "also back the way it came";
    EXPECT_EQ(ciele.size(), 2u);
}

struct ShippedSpace : ShippedLevel {};

TEST_F(ShippedSpace, WalkingIntoATeleportLeavesAnother) {
    nacitajSubor("./data/level05-space.level");
    int n = 0;
    for (Teleport* t = P()->zoznamTeleport; t; t = t->next)
        n++;
    EXPECT_EQ(n, 4);
    Bulanec* b = hrac(0);
    postav(b, 30, 70, 6);
    // The limit of 20 steps ends the walk even if the teleport never takes him; the check after
    // the loop then fails.
    for (int t = 0; t < 20 && b->casTeleport == 0; t++) {
        klavesaAkcia(Z(), b, 6);
        akciaHraSa(Z());
    }
    EXPECT_GT(b->casTeleport, 0);
    // The pick is random, so any of the three other teleports will do, each left on its right
    // side.
    bool pri = (b->x == 595 && b->y == 70) || (b->x == 115 && b->y == 360) || (b->x == 595 && b->y == 360);
    EXPECT_TRUE(pri) << b->x << "," << b->y;

    strela(ZBRAN_PISTOL, 70, 65, 7, 0, 6);
    koliziaStrelaTeleport(P());
    ASSERT_EQ(pocetStriel(), 1);
    EXPECT_EQ(P()->zoznamStrel->cakanie, 40);
    // The box from (45, 35) to (105, 95) is the teleport the shot was fired in.
    EXPECT_FALSE(P()->zoznamStrel->x >= 45 && P()->zoznamStrel->x < 105 && P()->zoznamStrel->y >= 35 &&
                 P()->zoznamStrel->y < 95)
        << "comes out of another teleport";
}

// The server tells its clients where a teleport put its player, also when the exit was taken.
struct TeleportSietTest : NetTest {};

TEST_F(TeleportSietTest, ServerAnnouncesTheMoveAndTheRepaint) {
    spustiServer(1);
    Peer klient;
    ASSERT_TRUE(klient.pripoj(port));
    // The opening lines must be read off first, or the reads below would get them instead of the
    // teleport's messages.
    ASSERT_EQ(klient.citaj(6).size(), 6u) << "init, meno, pauza, two pohyb, vec";
    zamknute([] {
        pridajTeleport(P(), 400, 250, 40, 60, nullptr);
        pridajTeleport(P(), 100, 100, 40, 60, nullptr);
        postav(hrac(0), 85, 130, 6);
        postav(hrac(1), 20, 400);
        koliziaBulanecTeleport(P(), hrac(0), 4, 0);
    });
    // The box stepped into the teleport: (74, 115); its repaint is 40 left, 54 up, 110 x 138.
    auto r = klient.citaj(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "pohyb 0 455 280 6");
    EXPECT_EQ(r[1], "prekresli 34 61 110 138");

    // Even a refused move is announced: the position sent is the old one, and the repaint is the
    // same as before because the step was the same.
    zamknute([] {
        postav(hrac(0), 85, 130, 6);
        postav(hrac(1), 460, 285); // standing at the exit
        koliziaBulanecTeleport(P(), hrac(0), 4, 0);
    });
    r = klient.citaj(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "pohyb 0 85 130 6") << "sent back where he stood";
    EXPECT_EQ(r[1], "prekresli 34 61 110 138");

    // A lone teleport stops the step and tells nobody anything.
    zamknute([] {
        // The two earlier teleports have to go first, otherwise the new one would not be alone.
        quitTeleport(P());
        pridajTeleport(P(), 100, 100, 40, 60, nullptr);
        postav(hrac(0), 85, 130, 6);
        koliziaBulanecTeleport(P(), hrac(0), 4, 0);
    });
    EXPECT_TRUE(klient.vsetko(200).empty());
}

// The same shot would be carried off outside client mode, since a second teleport exists; here it
// must stay untouched.
TEST_F(TeleportTest, OnAClientTheServerMovesTheProjectile) {
    pridajTeleport(P(), 300, 100, 40, 40, nullptr);
    pridajTeleport(P(), 100, 100, 40, 40, nullptr);
    setNastaveniaSieteStav(2);
    Strela* s = strela(110, 120, 6, 7);
    koliziaStrelaTeleport(P());
    // The state is put back before the checks, because a failed ASSERT leaves the test at once.
    setNastaveniaSieteStav(0);
    ASSERT_EQ(pocetStriel(), 1);
    EXPECT_EQ(s->x, 110);
    EXPECT_EQ(s->y, 120);
    EXPECT_EQ(s->smer, 6);
    EXPECT_EQ(s->cakanie, 0);
}
