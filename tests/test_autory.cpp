// The credits: 23 lines scrolling up one pixel a tick through the band 100 < y <= 379.
#include "testenv.h"
#include "autory.h"
#include "interface.h"
#include "jazyk.h"
#include "mainMenu.h"
#include "widget_button.h"

#include <string>

namespace {

struct Autory : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        testAnglickaHra();
        initAutory();
        testNastavMys(1, 630, 10, 0);
        nastavTitulky();
    }
    void TearDown() override {
        quitAutory();
        SdlTest::TearDown();
    }
};

// Bright pixels of the frame in rows y0..y1 (the background is not loaded: the screen starts black).
int text(int y0, int y1) {
    SDL_FillRect(screen, nullptr, 0);
    kresliAutory();
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = 0; x < 640; x++)
            if ((testPixel(x, y) & 0xff) > 128) n++;
    return n;
}

void tiky(int n) {
    for (int i = 0; i < n; i++)
        akciaAutory();
}

} // namespace

TEST_F(Autory, FirstLineAtOnceLastLineAfter571Ticks) {
    EXPECT_GT(text(370, 389), 0);
    EXPECT_EQ(text(101, 369), 0);
    // Line 22 starts at 950; the line above it (930) is drawn down to row 379 + 20.
    tiky(570);
    EXPECT_EQ(text(381, 400), 0);
    tiky(1);
    EXPECT_GT(text(381, 400), 0);
}

TEST_F(Autory, ALineLeavesTheBandAt100) {
    tiky(269);
    EXPECT_GT(text(100, 118), 0); // line 0 at 101
    tiky(1);
    EXPECT_EQ(text(0, 118), 0); // at 100: gone, and lines at 0 are never drawn
}

TEST_F(Autory, ScrollRestartsAfter950Ticks) {
    tiky(949);
    EXPECT_EQ(text(0, 399), 0);
    tiky(1);
    EXPECT_GT(text(370, 389), 0);
    EXPECT_EQ(text(101, 369), 0);
}

TEST_F(Autory, EnteringTheScreenRestartsTheScroll) {
    initMainMenu();
    initButton();
    tiky(300);
    EXPECT_EQ(text(370, 389), 0) << "line 0 should have scrolled away";
    setMiesto_v_hre(MIESTO_AUTORY);
    EXPECT_GT(text(370, 389), 0);
    // Ok goes back to the main menu.
    testNastavMys(1, 300, 420, SDL_BUTTON(1));
    kresliAutory();
    akciaAutory();
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
    quitButton();
    quitMainMenu();
}
