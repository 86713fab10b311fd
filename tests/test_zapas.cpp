// A scripted match on a shipped level as a regression guard: a fixed seed and a fixed key script for
// both players through the keyboard path, a few thousand ticks, then the end state against a recording.
// When a rule of the match changes on purpose, re-record the expectation in the same commit and say why.
#include "match_fixture.h"

#include "keytable.h"
#include "nahoda.h"
#include "suborLevel.h"
#include "zvuky.h"

#include <sstream>

struct ZapasTest : MatchTest {};

namespace {

// The key script's generator state.
unsigned skript = 12345;

std::string stav(Zapas* z = Z()) {
    std::ostringstream o;
    o << "kolo " << getKolo(z) << " koniec " << getCasovacKoniec(z);
    for (int i = 0; z->pole.armadaBulancov && z->pole.armadaBulancov[i]; i++) {
        Bulanec* b = z->pole.armadaBulancov[i];
        o << " | p" << i << " " << b->x << "," << b->y << " s" << b->smer << " z" << b->zbran << " score "
          << b->score << " mrtvy " << b->mrtvy << " bonus " << b->bonus;
    }
    o << " | veci";
    for (Vec* v = z->pole.zoznamVeci; v; v = v->next)
        o << " " << v->typ << "@" << v->x << "," << v->y;
    int strel = 0;
    for (Strela* s = z->pole.zoznamStrel; s; s = s->next)
        strel++;
    o << " | strel " << strel;
    return o.str();
}

// Keys of one tick of the script, for both players.
void klavesySkriptu(int t) {
    if (t % 12 != 0) return;
    testPustiKlavesy();
    for (int h = 0; h < 2; h++) {
        unsigned r = dalsie(&skript);
        int smer = r % 5; // 4: stand
        if (smer < 4) testKlaves(klavesy[h][smer], 1);
        if ((r >> 3) % 3 == 0) testKlaves(klavesy[h][4], 1);
        if ((r >> 5) % 9 == 0) testKlaves(klavesy[h][5], 1);
    }
}

// A match record of its own on the level, seeded, with two armed players.
void zacni(Zapas* z, char** level, uint64_t semienko) {
    setSemienkoZapasu(true, semienko);
    nacitajLevel(z, level);
    vytvorBulancov(z, 2, 0);
    for (int i = 0; i < 2; i++)
        for (int k = 1; k <= 6; k++)
            z->pole.armadaBulancov[i]->naboje[k] = 12;
    pridajZbran(z);
}

} // namespace

// The match is a function of its level, its seed and its inputs: two records fed the same keys tick by
// tick end alike, though one of them has sounds drawing between its ticks, and a third with another seed
// ends elsewhere.
TEST_F(ZapasTest, MatchRecordsWithOneSeedPlayAlikeWhateverElseDraws) {
    nastavKlavesy();
    char** level = loadSubor("./data/level01-meadow.level");
    ASSERT_NE(level, nullptr);
    initAudio();
    setZvukyStatus(1);
    setLimitKol(1000);
    Zapas a, b, c;
    zacni(&a, level, 77);
    zacni(&b, level, 77);
    zacni(&c, level, 78);
    for (int t = 0; t < 1500; t++) {
        klavesySkriptu(t);
        akciaHraSa(&a);
        for (int i = 0; i < 3; i++)
            prehrajZvuk(ZVUK_NABYJA_SA); // a reload sound is one of two, chosen at random
        nahodneMimoZapasu(100);
        akciaHraSa(&b);
        akciaHraSa(&c);
    }
    testPustiKlavesy();
    EXPECT_GT(getKolo(&a), 0) << "the script should make somebody die";
    EXPECT_EQ(stav(&b), stav(&a));
    EXPECT_NE(stav(&c), stav(&a));
    for (Zapas* z : {&a, &b, &c})
        uvolniZapas(z);
    quitAudio();
    destroySubor(level);
}

TEST_F(ZapasTest, ScriptedMatchOnTheMeadowEndsAsRecorded) {
    nastavKlavesy();
    char** level = loadSubor("./data/level01-meadow.level");
    ASSERT_NE(level, nullptr) << "the shipped level is missing";
    setSemienkoZapasu(true, 2024);
    setLimitKol(1000);
    nacitajLevel(Z(), level);
    vytvorBulancov(Z(), 2, 0);
    for (int i = 0; i < 2; i++)
        for (int z = 1; z <= 6; z++)
            hrac(i)->naboje[z] = 12;
    pridajZbran(Z());
    zapniVypniPauzu(Z());
    testKlaves(112, 1); // start the match: the pause key works again 10 ticks after the toggle
    for (int t = 0; t < 20 && getPauza(Z()); t++)
        akciaHraSa(Z());
    testKlaves(112, 0);
    ASSERT_EQ(getPauza(Z()), 0);
    for (int t = 0; t < 3000; t++) {
        if (t % 12 == 0) {
            testPustiKlavesy();
            for (int h = 0; h < 2; h++) {
                unsigned r = dalsie(&skript);
                int smer = r % 5; // 4: stand
                if (smer < 4) testKlaves(klavesy[h][smer], 1);
                if ((r >> 3) % 3 == 0) testKlaves(klavesy[h][4], 1);
                if ((r >> 5) % 9 == 0) testKlaves(klavesy[h][5], 1);
            }
        }
        akciaHraSa(Z());
        if (t % 7 == 0) kresliHraSa(Z());
        ASSERT_TRUE(zoznamVPoriadku()) << t;
    }
    testPustiKlavesy();
    EXPECT_GT(getKolo(Z()), 0) << "the script should make somebody die";
    // Recorded with the rules as first written, on the meadow with its 24-pixel top wall; re-recorded
    // when the match got its own generator in place of the C library's rand() (other numbers, same rules).
    const char* ocakavany =
        "kolo 4 koniec 0 | p0 25,39 s8 z0 score 3 mrtvy 0 bonus 0 | p1 197,290 s8 z0 score 1 "
        "mrtvy 0 bonus 0 | veci | strel 1";
    EXPECT_EQ(stav(), ocakavany);
    destroySubor(level);
}
