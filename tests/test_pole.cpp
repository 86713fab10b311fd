// The field record and its tick: what goes inside the tick is only marked, every walk skips it, and one
// sweep at the end frees it, for every kind alike. The tests build their own match records.
#include "match_fixture.h"

struct PoleZapasuTest : MatchTest {
    Zapas z;
    void TearDown() override {
        uvolniZapas(&z);
        MatchTest::TearDown();
    }
    // A bullet standing still at (x, y), at the head of this record's list.
    Strela* gulka(int x, int y, int id) {
        Strela* s = static_cast<Strela*>(calloc(1, sizeof(Strela)));
        s->x = x;
        s->y = y;
        s->w = s->h = 5;
        s->smer = 6;
        s->pocetSnimok = 1;
        s->id = id;
        s->next = z.pole.zoznamStrel;
        z.pole.zoznamStrel = s;
        return s;
    }
};

TEST_F(PoleZapasuTest, RemovalsInsideTheTickOnlyMarkAndOneSweepFreesEveryKind) {
    nacitajLevel(&z, pole({"ADD 400 100 40 40 400 100 40 40 1 x.png"}));
    vytvorBulancov(&z, 2, 0);
    Bulanec* a = z.pole.armadaBulancov[0];
    Bulanec* b = z.pole.armadaBulancov[1];
    postav(a, 100, 300);
    postav(b, 100, 300);
    Vec* v = pridajVec(&z.pole, 90, 295, ZBRAN_SAMOPAL, nullptr);
    // On its hit run, one frame before the end: the next tick of its clock ends it and it vanishes.
    Animacia* an = pridajAnimacia(&z.pole, 300, 300, 20, 20, nullptr, 1, 2, 3, 1, 0, 0, 1);
    an->snimka = 2;
    Strela* s = gulka(410, 110, 42); // inside the wall

    zacniTah(&z.pole);
    zobrazZbran(&z.pole, a);
    zobrazZbran(&z.pole, b);
    koliziaStrelaStena(&z.pole);
    akciaAnimacia(&z.pole);
    // Taken, hit and ended, yet still listed: marked, and no walk sees them any more.
    EXPECT_EQ(a->zbran, ZBRAN_SAMOPAL);
    EXPECT_EQ(b->naboje[ZBRAN_SAMOPAL], 0) << "the second player took an item already taken";
    ASSERT_EQ(z.pole.zoznamVeci, v);
    ASSERT_EQ(z.pole.zoznamStrel, s);
    ASSERT_EQ(z.pole.zoznamAnimacia, an);
    EXPECT_NE(v->mimo, 0);
    EXPECT_NE(s->mimo, 0);
    EXPECT_NE(an->mimo, 0);
    EXPECT_EQ(getStrela(&z.pole, 42), nullptr);
    postav(b, 310, 310);
    EXPECT_EQ(koliziaBulanecAnimacia(&z.pole, b, 0, 0), 0);
    postav(b, 500, 50);
    EXPECT_EQ(isVolnyPriestor(&z, 300, 300, 20, 20), 1);
    pridajZbran(&z); // a new item may come during the tick
    EXPECT_EQ(dlzkaZoznamu(z.pole.zoznamVeci), 2);

    skonciTah(&z.pole);
    EXPECT_EQ(z.pole.zoznamStrel, nullptr);
    EXPECT_EQ(z.pole.zoznamAnimacia, nullptr);
    ASSERT_EQ(dlzkaZoznamu(z.pole.zoznamVeci), 1);
    EXPECT_EQ(z.pole.zoznamVeci->mimo, 0);
    EXPECT_EQ(z.pole.pocetOznacenych, 0);
    EXPECT_EQ(P()->zoznamVeci, nullptr) << "the program's own match was not touched";
}

// A whole tick of the match: two players on one item, one gets it, and nothing marked is left after it.
TEST_F(PoleZapasuTest, ATickLeavesNothingMarkedBehind) {
    nacitajLevel(&z, pole({}));
    vytvorBulancov(&z, 2, 0);
    postav(z.pole.armadaBulancov[0], 100, 300);
    postav(z.pole.armadaBulancov[1], 100, 300);
    pridajVec(&z.pole, 90, 295, ZBRAN_BROKOVNICA, nullptr);
    akciaHraSa(&z);
    EXPECT_EQ(z.pole.armadaBulancov[0]->naboje[ZBRAN_BROKOVNICA] +
                  z.pole.armadaBulancov[1]->naboje[ZBRAN_BROKOVNICA],
              5);
    EXPECT_EQ(z.pole.zoznamVeci, nullptr);
    EXPECT_EQ(z.pole.vTahu, 0);
    EXPECT_EQ(z.pole.pocetOznacenych, 0);
}
