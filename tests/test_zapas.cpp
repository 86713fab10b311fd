// A scripted match on a shipped level as a regression guard: a fixed seed and a fixed key script for
// both players through the keyboard path, a few thousand ticks, then the end state against a recording.
// When a rule of the match changes on purpose, re-record the expectation in the same commit and say why.
#include "match_fixture.h"

#include "keytable.h"
#include "suborLevel.h"

#include <sstream>

struct ZapasTest : MatchTest {};

namespace {

// The key script's generator state.
unsigned skript = 12345;

std::string stav() {
    std::ostringstream o;
    o << "kolo " << getKolo() << " koniec " << getCasovacKoniec();
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++) {
        Bulanec* b = armadaBulancov[i];
        o << " | p" << i << " " << b->x << "," << b->y << " s" << b->smer << " z" << b->zbran << " score "
          << b->score << " mrtvy " << b->mrtvy << " bonus " << b->bonus;
    }
    o << " | veci";
    for (Vec* v = zoznamVeci; v; v = v->next)
        o << " " << v->typ << "@" << v->x << "," << v->y;
    int strel = 0;
    for (Strela* s = zoznamStrel; s; s = s->next)
        strel++;
    o << " | strel " << strel;
    return o.str();
}

} // namespace

TEST_F(ZapasTest, ScriptedMatchOnTheMeadowEndsAsRecorded) {
    nastavKlavesy();
    char** level = loadSubor("./data/level01-meadow.level");
    ASSERT_NE(level, nullptr) << "the shipped level is missing";
    srand(2024);
    setLimitKol(1000);
    nacitajLevel(level);
    vytvorBulancov(2, 0);
    for (int i = 0; i < 2; i++)
        for (int z = 1; z <= 6; z++)
            hrac(i)->naboje[z] = 12;
    pridajZbran();
    zapniVypniPauzu();
    testKlaves(112, 1); // start the match: the pause key works again 10 ticks after the toggle
    for (int t = 0; t < 20 && getPauza(); t++)
        akciaHraSa();
    testKlaves(112, 0);
    ASSERT_EQ(getPauza(), 0);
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
        akciaHraSa();
        if (t % 7 == 0) kresliHraSa();
        ASSERT_TRUE(zoznamVPoriadku()) << t;
    }
    testPustiKlavesy();
    EXPECT_GT(getKolo(), 0) << "the script should make somebody die";
    // Recorded with the rules as first written, on the meadow with its 24-pixel top wall.
    const char* ocakavany =
        "kolo 7 koniec 0 | p0 408,141 s8 z0 score 2 mrtvy 0 bonus 0 | p1 26,318 s8 z0 score 5 "
        "mrtvy 0 bonus 0 | veci 0@354,318 | strel 2";
    EXPECT_EQ(stav(), ocakavany);
    destroySubor(level);
}
