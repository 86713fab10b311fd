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
        for (int x = 0; x < 640; x++)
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

struct Rad {
    std::string meno, skore;
    bool vitaz;
};

// What the screen should show: the rows in this order in the table's columns, winners in red.
std::vector<Uint32> cakane(std::vector<Rad> rady) {
    SDL_FillRect(screen, nullptr, 0);
    for (size_t i = 0; i < rady.size(); i++) {
        std::string poradie = std::to_string(i + 1) + ".";
        kresliRiadokTabulky(&stlpceTabulky, 150 + 20 * (int)i, poradie.c_str(), rady[i].meno.c_str(),
                            rady[i].skore.c_str(), rady[i].vitaz ? RIADOK_CERVENY : RIADOK_BIELY);
    }
    return riadky((int)rady.size());
}

} // namespace

TEST_F(Vysledky, BestFirstEqualScoresInIdOrder) {
    EXPECT_EQ(ukazane({{"Prvy", 3}, {"Druhy", 7}, {"Treti", 7}}),
              cakane({{"Druhy", "7", true}, {"Treti", "7", true}, {"Prvy", "3", false}}));
    EXPECT_EQ(ukazane({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}),
              cakane({{"A", "0", false}, {"B", "0", false}, {"C", "0", false}, {"D", "0", false}}));
    EXPECT_EQ(ukazane({{"A", 1}, {"B", 5}, {"C", 3}, {"D", 12}}),
              cakane({{"D", "12", true}, {"B", "5", false}, {"C", "3", false}, {"A", "1", false}}));
}

TEST_F(Vysledky, UnfilledRowsShowQuestionMarks) {
    noveVyhodnotenie(3);
    pridajVyhodnotenie("Jano", 2);
    SDL_FillRect(screen, nullptr, 0);
    kresliVyhodnotenie();
    std::vector<Uint32> v = riadky(3);
    EXPECT_EQ(v, cakane({{"Jano", "2", false}, {"???", "-1", false}, {"???", "-1", false}}));
    pridajVyhodnotenie("Fero", 0);
    SDL_FillRect(screen, nullptr, 0);
    kresliVyhodnotenie();
    EXPECT_EQ(riadky(3), cakane({{"Jano", "2", true}, {"Fero", "0", false}, {"???", "-1", false}}));
}

// The title and the column heading stand above the rows, in the heading colour.
TEST_F(Vysledky, TitleAndHeadingAboveTheRows) {
    ukazane({{"A", 1}});
    auto zlte = [](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < 640; x++) {
                Uint32 p = testPixel(x, y);
                if ((p >> 16 & 255) > 200 && (p >> 8 & 255) > 150 && (p & 255) < 130) n++;
            }
        return n;
    };
    EXPECT_GT(zlte(100, 122), 20) << "title";
    EXPECT_GT(zlte(125, 148), 20) << "heading";
    EXPECT_EQ(zlte(150, 170), 0) << "the row is no heading";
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
