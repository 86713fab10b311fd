// The results of a match: best first, equal scores in the order they were added, the winners on a band
// that their white letters stand out on, "Draw" under the rows when nobody was beaten.
#include "testenv.h"
#include "interface.h"
#include "vyhodnotenie.h"
#include "widget_button.h"
#include "widget_label.h"
#include "tapeta.h"

#include <cmath>

#include <string>
#include <vector>

namespace {

struct Vysledky : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        testAnglickaHra();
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
    for (int y = vyhodnotenieRiadokY(0); y < vyhodnotenieRiadokY(pocet); y++)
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

// What the screen should show: the rows in this order in the table's columns, winners on the band.
std::vector<Uint32> cakane(std::vector<Rad> rady) {
    SDL_FillRect(screen, nullptr, 0);
    for (size_t i = 0; i < rady.size(); i++) {
        std::string poradie = std::to_string(i + 1) + ".";
        SDL_Rect pas = vyhodnoteniePasVitaza((int)i);
        if (rady[i].vitaz)
            SDL_FillRect(
                screen, &pas,
                SDL_MapRGB(screen->format, VYHODNOTENIE_PAS_R, VYHODNOTENIE_PAS_G, VYHODNOTENIE_PAS_B));
        kresliRiadokTabulky(&stlpceTabulky, vyhodnotenieRiadokY((int)i), poradie.c_str(),
                            rady[i].meno.c_str(), rady[i].skore.c_str(), RIADOK_BIELY);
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

bool zlty(Uint32 p) {
    return (p >> 16 & 255) > 200 && (p >> 8 & 255) > 150 && (p & 255) < 130;
}

// The first and last line in y0..y1 holding the heading colour; {-1, -1} when none does.
std::pair<int, int> zlteRiadky(int y0, int y1) {
    std::pair<int, int> v{-1, -1};
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < 640; x++)
            if (zlty(testPixel(x, y))) {
                if (v.first < 0) v.first = y;
                v.second = y;
                break;
            }
    return v;
}

// The title stands large above the heading, below the logo (which ends at y 100), and the rows are no
// heading.
TEST_F(Vysledky, LargeTitleAndHeadingAboveTheRows) {
    ukazane({{"A", 1}, {"B", 0}});
    int riadok = vyhodnotenieRiadokY(0);
    auto nadpis = zlteRiadky(0, riadok - 26), hlavicka = zlteRiadky(riadok - 26, riadok);
    ASSERT_GE(nadpis.first, 0) << "no title";
    ASSERT_GE(hlavicka.first, 0) << "no heading";
    EXPECT_GT(nadpis.first, 100) << "the title reaches into the logo";
    EXPECT_GE(nadpis.second - nadpis.first, 2 * (hlavicka.second - hlavicka.first) - 4)
        << "the title is not large";
    EXPECT_GT(hlavicka.first - nadpis.second, 6) << "the title touches the heading";
    EXPECT_EQ(zlteRiadky(riadok, vyhodnotenieRiadokY(2) + 60).first, -1) << "yellow below the heading";
}

// "Draw" stands under the rows only when somebody took part and nobody was beaten.
TEST_F(Vysledky, DrawIsShownWhenNobodyWasBeaten) {
    struct {
        std::vector<std::pair<std::string, int>> hraci;
        bool remiza;
    } pripady[] = {
        {{{"A", 2}, {"B", 2}}, true},  {{{"A", 0}, {"B", 0}, {"C", 0}}, true},  {{{"A", 5}}, true},
        {{{"A", 2}, {"B", 3}}, false}, {{{"A", 4}, {"B", 4}, {"C", 1}}, false}, {{{"A", 0}, {"B", 1}}, false},
    };
    for (auto& p : pripady) {
        ukazane(p.hraci);
        int y = vyhodnotenieRiadokY((int)p.hraci.size());
        EXPECT_EQ(zlteRiadky(y, y + 60).first >= 0, p.remiza) << p.hraci.size() << " players";
    }
    noveVyhodnotenie(2); // nobody's result arrived: no draw either
    SDL_FillRect(screen, nullptr, 0);
    kresliVyhodnotenie();
    EXPECT_EQ(zlteRiadky(vyhodnotenieRiadokY(2), vyhodnotenieRiadokY(2) + 60).first, -1);
}

double jas(Uint32 p) {
    auto k = [](int c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * k(p >> 16 & 255) + 0.7152 * k(p >> 8 & 255) + 0.0722 * k(p & 255);
}

// The winner's letters against the band under them: a contrast ratio of at least 4.5 to 1, on the
// real background of the screen.
TEST_F(Vysledky, WinnerStandsOutWithRealContrast) {
    initTapeta();
    ukazane({{"Ludmila", 7}, {"Fero", 1}});
    SDL_Rect pas = vyhodnoteniePasVitaza(0);
    double pozadie = jas(testPixel(pas.x + 2, pas.y + pas.h / 2)), pismo = 0;
    for (int y = pas.y; y < pas.y + pas.h; y++)
        for (int x = pas.x; x < pas.x + pas.w; x++)
            pismo = std::max(pismo, jas(testPixel(x, y)));
    EXPECT_GE((pismo + 0.05) / (pozadie + 0.05), 4.5);
    EXPECT_NE(testPixel(pas.x + 2, pas.y + pas.h / 2), testPixel(pas.x + 2, vyhodnotenieRiadokY(1) + 10))
        << "the loser has the band too";
    quitTapeta();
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

// After a local match Ok shows the high-score table its winner entered; a new list leads to the menu.
TEST_F(Vysledky, OkLeadsWhereTheMatchSaid) {
    initButton();
    struct {
        bool nastav;
        unsigned int potom, cakane;
    } pripady[] = {
        {true, MIESTO_TABULKA, MIESTO_TABULKA}, {true, MIESTO_MENU, MIESTO_MENU}, {false, 0, MIESTO_MENU}};
    for (auto& p : pripady) {
        vyhodnoteniePotom(MIESTO_TABULKA); // left over from an earlier match
        noveVyhodnotenie(2);
        if (p.nastav) vyhodnoteniePotom(p.potom);
        miesto_v_hre = MIESTO_VYHODNOTENIE;
        testKlik(300, 420, [] {
            kresliVyhodnotenie();
            akciaVyhodnotenie();
        });
        EXPECT_EQ(miesto_v_hre, p.cakane);
    }
    quitButton();
}
