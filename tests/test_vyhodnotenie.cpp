// The results of a network match: best first, equal scores in the order they were added.
#include "testenv.h"
#include "interface.h"
#include "vyhodnotenie.h"
#include "widget_button.h"
#include "widget_label.h"

#include <string>
#include <vector>

namespace {

struct Vysledky : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        initVyhodnotenie();
        testNastavMys(1, 630, 10, 0);
    }
    void TearDown() override {
        quitVyhodnotenie();
        SdlTest::TearDown();
    }
};

std::vector<Uint32> riadky(int pocet) {
    std::vector<Uint32> v;
    for (int y = 150; y < 150 + 20 * pocet; y++)
        for (int x = 0; x < 440; x++)
            v.push_back(testPixel(x, y));
    return v;
}

// What the screen shows for the results added in this order.
std::vector<Uint32> ukazane(std::vector<std::pair<std::string, int>> hraci) {
    noveVyhodnotenie((int)hraci.size());
    for (auto& h : hraci)
        pridajVyhodnotenie(h.first.c_str(), h.second);
    SDL_FillRect(screen, nullptr, 0);
    kresliVyhodnotenie();
    return riadky((int)hraci.size());
}

// What the screen should show: the rows in this order, names ending at 220 and scores at 420.
std::vector<Uint32> cakane(std::vector<std::pair<std::string, std::string>> rady) {
    SDL_FillRect(screen, nullptr, 0);
    for (size_t i = 0; i < rady.size(); i++) {
        Label* m = newLabel(220, 150 + 20 * (int)i, -3, rady[i].first.c_str());
        Label* s = newLabel(420, 150 + 20 * (int)i, -3, rady[i].second.c_str());
        kresliLabel(m);
        kresliLabel(s);
        destroyLabel(m);
        destroyLabel(s);
    }
    return riadky((int)rady.size());
}

} // namespace

TEST_F(Vysledky, BestFirstEqualScoresInIdOrder) {
    EXPECT_EQ(ukazane({{"Prvy", 3}, {"Druhy", 7}, {"Treti", 7}}),
              cakane({{"Druhy", "7"}, {"Treti", "7"}, {"Prvy", "3"}}));
    EXPECT_EQ(ukazane({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}),
              cakane({{"A", "0"}, {"B", "0"}, {"C", "0"}, {"D", "0"}}));
    EXPECT_EQ(ukazane({{"A", 1}, {"B", 5}, {"C", 3}, {"D", 12}}),
              cakane({{"D", "12"}, {"B", "5"}, {"C", "3"}, {"A", "1"}}));
}

TEST_F(Vysledky, UnfilledRowsShowQuestionMarks) {
    noveVyhodnotenie(3);
    pridajVyhodnotenie("Jano", 2);
    SDL_FillRect(screen, nullptr, 0);
    kresliVyhodnotenie();
    std::vector<Uint32> v = riadky(3);
    EXPECT_EQ(v, cakane({{"Jano", "2"}, {"???", "-1"}, {"???", "-1"}}));
}

TEST_F(Vysledky, OkLeavesAndFreesTheList) {
    initButton();
    ukazane({{"A", 1}, {"B", 2}});
    miesto_v_hre = MIESTO_VYHODNOTENIE;
    testNastavMys(1, 300, 420, SDL_BUTTON(1));
    kresliVyhodnotenie();
    akciaVyhodnotenie();
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
    // Nothing of the old list is drawn any more.
    SDL_FillRect(screen, nullptr, 0);
    testNastavMys(1, 630, 10, 0);
    kresliVyhodnotenie();
    EXPECT_EQ(riadky(2), std::vector<Uint32>(riadky(2).size(), 0));
    quitButton();
}
