// A computer-driven player in a network match: the other machines learn of its weapon and its shots
// the way they learn of a player's, through the announcements, in that order.
#include "ai.h"
#include "bulanec.h"
#include "hraSa.h"
#include "match_fixture.h"
#include "oznamy.h"
#include "strela.h"
#include "taktika.h"
#include "testenv.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> povedane;
void zbran(const Bulanec* p) {
    povedane.push_back("zmenzbran " + std::to_string(p->zbran));
}
void vystrel(const Bulanec* p) {
    povedane.push_back("strela " + std::to_string(p->id));
}

struct AiVSieti : PoleTest {
    Oznamy oznamy{};
    Bulanec* bot = nullptr;
    void SetUp() override {
        PoleTest::SetUp();
        zasejZapas(Z(), 5);
        dvajaHraci(500, 300, 100, 300); // player 0 a human; 1 the computer, in his row
        bot = hraci[1];
        bot->ai = 1;
        oznamy.zmenZbran = zbran;
        oznamy.strelu = vystrel;
        nastavOznamy(&oznamy);
        povedane.clear();
    }
    void TearDown() override {
        nastavOznamy(nullptr);
        PoleTest::TearDown();
    }
};

} // namespace

// The classic rules pick the best weapon loaded: a switch is told before the shot, no switch is not.
TEST_F(AiVSieti, TheClassicShotIsToldAfterItsWeapon) {
    struct {
        int vRuke, samopal;
        std::vector<std::string> povedane;
    } pripady[] = {
        {ZBRAN_PISTOL, 0, {"strela 1"}},
        {ZBRAN_PISTOL, 5, {"zmenzbran " + std::to_string(ZBRAN_SAMOPAL), "strela 1"}},
    };
    for (const auto& p : pripady) {
        quitStrela(P());
        initStrela(P());
        povedane.clear();
        bot->zbran = p.vRuke;
        bot->casStrelby = 0;
        bot->smer = 6;
        bot->naboje[ZBRAN_SAMOPAL] = p.samopal;
        chodNadostrel(Z(), bot, 300, 290, 30, 30);
        ASSERT_NE(P()->zoznamStrel, nullptr) << "no shot";
        EXPECT_EQ(povedane, p.povedane);
    }
}

// The thinking strengths fire through the same announcement, whenever they fire at all.
TEST_F(AiVSieti, TheThinkingShotIsTold) {
    MyselAI mysel;
    for (int tik = 0; tik < 400 && !P()->zoznamStrel; tik++) {
        akciaAISila(Z(), bot, SILA_NORMALNA, hraci[0], &mysel);
        if (bot->casStrelby > 0) bot->casStrelby--;
    }
    ASSERT_NE(P()->zoznamStrel, nullptr) << "it never fired at a player in its row";
    ASSERT_FALSE(povedane.empty());
    EXPECT_EQ(povedane.back(), "strela 1");
}
