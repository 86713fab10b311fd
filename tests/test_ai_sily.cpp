// The thinking strengths of the computer opponent on small hand-made fields: it finds its way, never
// fires into cover, leads a moving target, keeps away from mines and gives up a blocked path.
#include "ai.h"
#include "bezObrazovky.h"
#include "cesta.h"
#include "match_fixture.h"
#include "nastaveniaHodnoty.h"
#include "aiUhyb.h"
#include "mieranie.h"
#include "strela.h"
#include "taktika.h"

#include <memory>
#include <set>

namespace {

// The field's border, as the shipped levels have it.
const char* const OKRAJ[] = {"ADD 0 0 640 24 0 0 640 24 1 x.png", "ADD 0 0 10 430 0 0 10 430 1 x.png",
                             "ADD 630 0 10 430 630 0 10 430 1 x.png", "ADD 0 422 640 8 0 422 640 8 1 x.png"};

struct SilyTest : MatchTest {
    std::unique_ptr<MyselAI> mysel{new MyselAI};
    Bulanec* bot = nullptr;
    Bulanec* clovek = nullptr;

    // A level of the border and these lines; the opponent (player 1) at (x, y), the other player parked
    // off the field unless placed.
    void pole(std::vector<std::string> riadky, int x, int y) {
        for (const char* o : OKRAJ)
            riadky.push_back(o);
        nacitajLevelZRiadkov(riadky);
        vytvorBulancov(Z(), 2, 0);
        clovek = hrac(0);
        bot = hrac(1);
        postav(clovek, -200, -200);
        postav(bot, x, y);
    }
    // One tick: the opponent of strength sila against ciel (or nobody), then the match's own tick.
    void tik(int sila, Bulanec* ciel) {
        akciaAISila(Z(), bot, sila, ciel, mysel.get());
        akciaHraSa(Z());
    }
    static Vec* vec(int x, int y, int typ, int w = 20, int h = 20) {
        Vec* v = static_cast<Vec*>(calloc(1, sizeof(Vec)));
        v->x = x, v->y = y, v->w = w, v->h = h, v->typ = typ, v->zivot = -1;
        v->next = P()->zoznamVeci;
        P()->zoznamVeci = v;
        return v;
    }
};

const int SILY[] = {SILA_NORMALNA, SILA_TAZKA};

struct PripadCesty {
    const char* nazov;
    std::vector<std::string> riadky;
    int botX, botY, vecX, vecY;
    bool dojde;
};

} // namespace

TEST_F(SilyTest, FindsTheWayOnHandMadeFields) {
    const PripadCesty pripady[] = {
        {"a U-shaped wall open away from the item",
         {"ADD 200 150 20 200 0 0 1 1 1 x.png", "ADD 420 150 20 200 0 0 1 1 1 x.png",
          "ADD 200 330 240 20 0 0 1 1 1 x.png"},
         320,
         250,
         310,
         380,
         true},
        {"a corridor one figure wide (34 pixels)",
         {"ADD 10 200 300 20 0 0 1 1 1 x.png", "ADD 344 200 286 20 0 0 1 1 1 x.png"},
         100,
         100,
         90,
         330,
         true},
        {"a teleport the only way",
         {"ADD 10 200 620 20 0 0 1 1 1 x.png", "TELEPORT 300 100 40 40 x.png",
          "TELEPORT 300 300 40 40 x.png"},
         100,
         100,
         90,
         330,
         true},
        {"a closed room", {"ADD 10 200 620 20 0 0 1 1 1 x.png"}, 100, 100, 90, 330, false},
        // A third teleport walled in: a jump may come out of it inside a wall and stay there for good.
        {"a teleport that may leave it walled in",
         {"ADD 10 200 620 20 0 0 1 1 1 x.png", "TELEPORT 300 100 40 40 x.png", "TELEPORT 300 300 40 40 x.png",
          "TELEPORT 590 382 40 40 x.png", "ADD 540 330 90 30 0 0 1 1 1 x.png",
          "ADD 540 360 30 62 0 0 1 1 1 x.png"},
         100,
         100,
         90,
         330,
         false},
    };
    for (const PripadCesty& p : pripady)
        for (int sila : SILY) {
            SCOPED_TRACE(std::string(p.nazov) + (sila == SILA_TAZKA ? ", hard" : ", normal"));
            zrusZapas();
            pole(p.riadky, p.botX, p.botY);
            resetMysle(mysel.get(), povahaSily(sila));
            vec(p.vecX, p.vecY, ZBRAN_LASSER);
            int t = 0;
            for (; t < 2000 && bot->naboje[ZBRAN_LASSER] == 0; t++) {
                tik(sila, nullptr);
                // Never inside a wall: it walks only where a player's step may go.
                ASSERT_EQ(jeZablokovany(P(), bot, 0, 0, BLOK_STOJI), 0) << "tick " << t;
            }
            EXPECT_EQ(bot->naboje[ZBRAN_LASSER] > 0, p.dojde)
                << "after " << t << " ticks at " << bot->x << "," << bot->y;
        }
}

// The search's free places are a player's: on every shipped level, at every pixel of the field, the map
// says free exactly where walls, solid animations, pipes and robots let a figure stand.
TEST_F(SilyTest, TheMapSeesWhatStopsAPlayer) {
    const char* levely[] = {"level01-meadow", "level02-crypt", "level03-forest", "level04-factory",
                            "level05-space",  "level06-sewer", "level07-ice",    "level08-temple"};
    for (const char* meno : levely) {
        zrusZapas();
        char** riadky = loadSubor((std::string("./data/") + meno + ".level").c_str());
        ASSERT_NE(riadky, nullptr) << meno;
        nacitajLevel(Z(), riadky);
        destroySubor(riadky);
        vytvorBulancov(Z(), 2, 0);
        MapaPola mapa;
        aktualizujMapu(P(), &mapa);
        Bulanec sonda = *hrac(0);
        sonda.bonus = 0;
        int rozdielov = 0, volnych = 0;
        for (int y = 15; y <= POLE_VYSKA - 15; y++)
            for (int x = 15; x <= POLE_SIRKA - 15; x++) {
                sonda.x = x, sonda.y = y;
                bool hrac = !koliziaBulanecStena(P(), &sonda, 0, 0) &&
                            !koliziaBulanecAnimacia(P(), &sonda, 0, 0) &&
                            !koliziaBulanecTrubka(P(), &sonda, 0, 0);
                for (Robot* r = P()->zoznamRobot; r; r = r->next)
                    if (koliziaObdlznikov(x - 15, y - 15, 30, 30, r->x, r->y, r->w, r->h)) hrac = false;
                if (P()->zoznamTeleport && !P()->zoznamTeleport->next &&
                    koliziaObdlznikov(x - 15, y - 15, 30, 30, P()->zoznamTeleport->x, P()->zoznamTeleport->y,
                                      P()->zoznamTeleport->w, P()->zoznamTeleport->h))
                    hrac = false;
                if (hrac) volnych++;
                if (hrac != (jeVolneMiesto(&mapa, x, y) != 0)) rozdielov++;
            }
        EXPECT_EQ(rozdielov, 0) << meno;
        EXPECT_GT(volnych, 16000) << meno;
    }
}

namespace {

struct PripadKrytu {
    const char* nazov;
    const char* riadok; // what stands between them
    int botX, botY, clovekX, clovekY;
};

// Bot projectiles by id, and how many vanished while the target was alive: each one hit something else.
struct SledStriel {
    std::set<int> videne;
    int doKrytu = 0;
    void po(const Bulanec* bot, const Bulanec* ciel) {
        std::set<int> teraz;
        for (Strela* s = P()->zoznamStrel; s; s = s->next)
            if (s->autor == bot && s->mimo == 0) teraz.insert(s->id);
        if (ciel->mrtvy == 0)
            for (int id : videne)
                if (!teraz.count(id)) doKrytu++;
        videne = teraz;
    }
};

} // namespace

TEST_F(SilyTest, NeverFiresIntoCoverAndStillGetsItsShot) {
    const PripadKrytu pripady[] = {
        {"a wall across the row", "ADD 300 150 20 120 0 0 1 1 1 x.png", 100, 210, 520, 210},
        {"a wall across the column", "ADD 250 200 140 20 0 0 1 1 1 x.png", 320, 80, 320, 360},
        {"a solid animation", "ANIMACIA 300 150 20 120 0 1 2 0 0 0 0 x.png", 100, 210, 520, 210},
        {"a pipe", "TRUBKA 300 150 30 120 6 1 2 x.png", 100, 210, 520, 210},
    };
    for (const PripadKrytu& p : pripady)
        for (int sila : SILY) {
            SCOPED_TRACE(std::string(p.nazov) + (sila == SILA_TAZKA ? ", hard" : ", normal"));
            zrusZapas();
            pole({p.riadok}, p.botX, p.botY);
            postav(clovek, p.clovekX, p.clovekY);
            resetMysle(mysel.get(), povahaSily(sila));
            SledStriel sled;
            int t = 0;
            for (; t < 1500 && clovek->mrtvy == 0; t++) {
                tik(sila, clovek);
                sled.po(bot, clovek);
            }
            EXPECT_EQ(sled.doKrytu, 0);
            EXPECT_NE(clovek->mrtvy, 0) << "no shot after " << t << " ticks";
        }
}

// A target walking across the line: the hard one fires while the target is still well off the line
// and the shot meets it; the normal one does not aim ahead.
TEST_F(SilyTest, HardLeadsAMovingTarget) {
    pole({}, 100, 200);
    postav(clovek, 420, 60, 2);
    resetMysle(mysel.get(), povahaSily(SILA_TAZKA));
    int mimoLinie = -1;
    for (int t = 0; t < 200 && clovek->mrtvy == 0; t++) {
        klavesaAkcia(Z(), clovek, 2);
        int strel = pocetStriel();
        tik(SILA_TAZKA, clovek);
        if (mimoLinie < 0 && pocetStriel() > strel) mimoLinie = std::abs(clovek->y - bot->y);
    }
    EXPECT_NE(clovek->mrtvy, 0) << "the shot missed";
    EXPECT_GT(mimoLinie, 40) << "it fired only once the target was in line";
}

TEST_F(SilyTest, WalksAroundMinesAndExplosions) {
    for (int typ : {ZBRAN_MINA, VEC_VYBUCH})
        for (int sila : SILY) {
            SCOPED_TRACE(std::to_string(typ) + (sila == SILA_TAZKA ? ", hard" : ", normal"));
            zrusZapas();
            pole({}, 100, 215);
            resetMysle(mysel.get(), povahaSily(sila));
            vec(490, 205, ZBRAN_LASSER);
            Vec* nebezpecie = vec(300, 195, typ, 30, 40);
            nebezpecie->zivot = -1;
            int blizko = 0;
            for (int t = 0; t < 1000 && bot->naboje[ZBRAN_LASSER] == 0; t++) {
                tik(sila, nullptr);
                if (koliziaObdlznikov(bot->x - 15, bot->y - 15, 30, 30, 300, 195, 30, 40)) blizko++;
            }
            EXPECT_GT(bot->naboje[ZBRAN_LASSER], 0);
            EXPECT_EQ(blizko, 0);
            EXPECT_EQ(bot->mrtvy, 0);
        }
}

// A player steps into the gap it planned through: after a second without progress it takes the other.
TEST_F(SilyTest, TakesAnotherPathWhenTheWayIsBlocked) {
    for (int sila : SILY) {
        SCOPED_TRACE(sila == SILA_TAZKA ? "hard" : "normal");
        zrusZapas();
        pole({"ADD 10 200 150 20 0 0 1 1 1 x.png", "ADD 240 200 220 20 0 0 1 1 1 x.png",
              "ADD 540 200 90 20 0 0 1 1 1 x.png"},
             200, 100);
        resetMysle(mysel.get(), povahaSily(sila));
        vec(190, 330, ZBRAN_LASSER);
        tik(sila, nullptr);
        ASSERT_FALSE(mysel->cesta.x.empty());
        postav(clovek, 200, 210); // in the near gap, after the plan
        int t = 0;
        for (; t < 2000 && bot->naboje[ZBRAN_LASSER] == 0; t++) {
            tik(sila, nullptr);
            if (getenv("DBG") && t % 20 == 0)
                printf("%d %d,%d druh %d %zu/%zu hl %d zas %d bez %d\n", t, bot->x, bot->y, mysel->druh,
                       mysel->dalsi, mysel->cesta.x.size(), (int)mysel->mapa.hlada, mysel->zaseknuti,
                       mysel->bezPokroku);
        }
        EXPECT_GT(bot->naboje[ZBRAN_LASSER], 0) << "still at " << bot->x << "," << bot->y;
        EXPECT_GE(mysel->zaseknuti, 1);
    }
}

// The strength of the settings picks the rules: below, behind a wall, the classic one steps right into
// the next wall; the hard one walks round and shoots.
TEST_F(SilyTest, TheSettingChoosesTheRules) {
    for (int sila : {SILA_KLASICKA, SILA_TAZKA}) {
        zrusZapas();
        pole({"ADD 80 200 200 20 0 0 1 1 1 x.png", "ADD 230 80 20 100 0 0 1 1 1 x.png"}, 160, 130);
        postav(clovek, 160, 330);
        nastaveniaHodnoty.silaAI = sila;
        bot->ai = 1;
        initAI(Z());
        postav(bot, 160, 130);
        for (int t = 0; t < 600 && clovek->mrtvy == 0; t++)
            akciaHraSa(Z());
        EXPECT_EQ(clovek->mrtvy != 0, sila != SILA_KLASICKA);
    }
    nastaveniaHodnoty.silaAI = SILA_KLASICKA;
}

struct ShippedLevelsAI : ShippedLevel {};

// Two minutes of play against a player who hides and one who walks at random, on every shipped level:
// seldom a second stuck while a way to a shot exists (under a sixteenth of the play; before the search
// spread over ticks and the stuck places were remembered it stood for whole minutes), and the fight
// goes on.
TEST_F(ShippedLevelsAI, NeverStuckOnAnyLevel) {
    const char* levely[] = {"level01-meadow", "level02-crypt", "level03-forest", "level04-factory",
                            "level05-space",  "level06-sewer", "level07-ice",    "level08-temple"};
    const int pary[][2] = {{OVLADAC_TAZKY, OVLADAC_SKRYVAC}, {OVLADAC_NORMALNY, OVLADAC_NAHODNY}};
    // Each level with one pairing, the two taking turns: a minute of play each keeps this test
    // within a unit test's time on two busy cores, and the headless runner plays the long matches.
    const int tikov = 40 * 60;
    for (int l = 0; l < 8; l++) {
        const char* meno = levely[l];
        const auto& par = pary[(l + 1) % 2];
        {
            SCOPED_TRACE(std::string(meno) + " " + menoOvladaca(par[0]) + " against " + menoOvladaca(par[1]));
            zrusZapas();
            destroySubor(riadkyLevelu);
            nacitajSubor((std::string("./data/") + meno + ".level").c_str());
            std::unique_ptr<BehZapasu> beh(new BehZapasu);
            zacniBeh(beh.get(), Z(), par[0], par[1]);
            for (int t = 0; t < tikov; t++)
                tikBehu(beh.get(), 40 * 60);
            EXPECT_LT(beh->stat[0].zaseknutyTikov, tikov / 16);
            EXPECT_GT(beh->stat[0].strely, 0);
        }
    }
}

namespace {

struct PripadUhybu {
    const char* nazov;
    int strelecX, strelecY, smerStrelca; // where the other player fires his pistol from, and which way
    int smerBota;                        // the way the opponent faces
    int cakany;                          // 1: it steps away and lives, -1: it cannot get out, 0: no danger
};

} // namespace

// A pistol shot along the opponent's row: it gets out of the way when there is time for the steps (and
// the turn), says when there is none, and leaves alone a shot that flies elsewhere.
TEST_F(SilyTest, StepsOutOfAShotOnlyWhenItCanBeOutInTime) {
    const PripadUhybu pripady[] = {
        {"from far off, facing across", 40, 200, 6, 8, 1},
        {"from far off, facing the shot", 40, 200, 6, 4, 1},
        {"point-blank", 255, 200, 6, 8, -1},
        {"close, a turn too many", 230, 200, 6, 4, -1},
        {"flying away", 250, 200, 4, 8, 0},
        {"along another row", 40, 100, 6, 8, 0},
    };
    for (const PripadUhybu& p : pripady) {
        SCOPED_TRACE(p.nazov);
        zrusZapas();
        pole({}, 320, 200);
        postav(bot, 320, 200, p.smerBota);
        postav(clovek, p.strelecX, p.strelecY, p.smerStrelca);
        aktualizujMapu(P(), &mysel->mapa);
        pridajStrela(P(), clovek, ZBRAN_PISTOL);
        postav(clovek, -200, -200); // out of the way: only its shot is left
        int rezerva = 0, prelet = 0;
        int smer = smerUhybu(&mysel->mapa, P(), bot, &rezerva, &prelet);
        EXPECT_EQ(smer > 0 ? 1 : smer, p.cakany);
        if (smer <= 0) continue;
        for (int t = 0; t < 60 && bot->mrtvy == 0; t++) {
            smer = smerUhybu(&mysel->mapa, P(), bot, &rezerva, &prelet);
            if (smer > 0) klavesaAkcia(Z(), bot, smer);
            akciaHraSa(Z());
        }
        EXPECT_EQ(bot->mrtvy, 0) << "the shot met it";
    }
}

struct PripadBroku {
    const char* nazov;
    int dx, dy; // the target from the shooter
    bool mieri; // the aim takes the shot
};

// The shotgun's pellets spread only once they fly: close by they meet only what stands in their row.
// Every shot the aim takes meets the target, with a real shot fired each time.
TEST_F(SilyTest, TheShotgunsAimMatchesWhereItsPelletsGo) {
    const PripadBroku pripady[] = {
        {"close and well in line", -40, 5, true},
        {"close, half a figure off", -33, 30, false},
        {"further, half a figure off", -120, 30, false},
        {"further, well in line", -100, -3, true},
        {"at the end of its reach, in line", -135, 0, true},
    };
    for (const PripadBroku& p : pripady) {
        SCOPED_TRACE(p.nazov);
        zrusZapas();
        pole({}, 400, 200);
        postav(clovek, 400 + p.dx, 200 + p.dy);
        aktualizujMapu(P(), &mysel->mapa);
        bot->naboje[ZBRAN_BROKOVNICA] = 5;
        postav(bot, 400, 200, 4);
        int smer = smerVystrelu(&mysel->mapa, bot, bot->x, bot->y, clovek, 0, 0, ZBRAN_BROKOVNICA, 0);
        int isty = smerIstejStrely(&mysel->mapa, bot, bot->x, bot->y, clovek, 0, 0, ZBRAN_BROKOVNICA);
        bot->zbran = ZBRAN_BROKOVNICA;
        strielbaBulanec(Z(), bot);
        for (int t = 0; t < 40 && clovek->mrtvy == 0; t++)
            akciaHraSa(Z());
        EXPECT_EQ(isty != 0, p.mieri);
        if (smer || isty) {
            EXPECT_NE(clovek->mrtvy, 0) << "aimed, and missed";
        }
    }
}
