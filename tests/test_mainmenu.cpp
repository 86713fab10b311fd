// The main menu's five buttons, with the mouse pressed through the seam tick by tick.
#include "testenv.h"
#include "interface.h"
#include "jazyk.h"
#include "mainMenu.h"
#include "tapeta.h"
#include "nastavenia.h"
#include "nastaveniaSiete.h"
#include "widget_button.h"

#include <string>
#include <sys/stat.h>

namespace {

struct Menu : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        testAnglickaHra();
        initMainMenu();
        initButton();
        miesto_v_hre = MIESTO_MENU;
    }
    void TearDown() override {
        quitButton();
        quitMainMenu();
        SdlTest::TearDown();
    }
};

// The shell's tick on the main menu: action, then frame.
void tik() {
    akciaMainMenu();
    kresliMainMenu();
}

} // namespace

TEST_F(Menu, EachButtonOpensItsScreen) {
    struct Pripad {
        int y;
        unsigned miesto;
    } pripady[] = {{175, MIESTO_NASTAVENIA_SIETE},
                   {225, MIESTO_NASTAVENIA},
                   {275, MIESTO_TABULKA},
                   {325, MIESTO_AUTORY}};
    for (const Pripad& p : pripady) {
        miesto_v_hre = MIESTO_MENU;
        testNastavMys(1, 320, p.y + 16, SDL_BUTTON(1));
        kresliMainMenu();
        testNastavMys(1, 320, p.y + 16, 0);
        akciaMainMenu();
        EXPECT_EQ(miesto_v_hre, p.miesto) << "button at y " << p.y;
        // Let the click lock run out before the next button.
        for (int i = 0; i < 10; i++)
            akciaButton();
    }
}

TEST_F(Menu, OneClickPerTickAndTheLockHoldsTheRest) {
    // Between two buttons (y 207..224 is a gap) nothing happens.
    testNastavMys(1, 320, 215, SDL_BUTTON(1));
    for (int i = 0; i < 3; i++)
        tik();
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
    // Play, then five ticks later settings: the second press is dropped.
    testNastavMys(1, 320, 190, SDL_BUTTON(1));
    tik();
    testNastavMys(1, 320, 190, 0);
    tik();
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA_SIETE);
    miesto_v_hre = MIESTO_MENU;
    for (int i = 0; i < 4; i++)
        tik();
    testNastavMys(1, 320, 240, SDL_BUTTON(1));
    tik();
    testNastavMys(1, 320, 240, 0);
    tik();
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
}

TEST_F(Menu, DrawsTheBackgroundAndTheButtons) {
    testNastavMys(1, 0, 0, 0);
    SDL_FillRect(screen, nullptr, 0);
    kresliMainMenu();
    ASSERT_NE(getTapeta(), nullptr);
    EXPECT_EQ(getTapeta()->w, 640);
    EXPECT_EQ(getTapeta()->h, 480);
    // The whole screen is queued.
    int cele = 0;
    for (Prekreslenie* p = zoznamPrekresli; p; p = p->next)
        cele += p->x == 0 && p->y == 0 && p->w == 639;
    EXPECT_GE(cele, 1);
    quitPrekresli();
    // Every button looks the same where its caption is not: compare the left edges of the five.
    for (int b = 1; b < 5; b++)
        for (int dy = 2; dy < 30; dy += 4)
            EXPECT_EQ(testPixel(262, 175 + dy), testPixel(262, 175 + 50 * b + dy));
}

TEST_F(Menu, QuitEndsTheProgramAndWritesTheSettings) {
    initNastaveniaSiete();
    initNastavenia();
    std::string conf = std::string(getDomovskyAdresar()) + "/pomanci.conf";
    remove(conf.c_str());
    EXPECT_EXIT(
        {
            testNastavMys(1, 320, 390, SDL_BUTTON(1));
            tik();
            testNastavMys(1, 320, 390, 0);
            tik();
            fprintf(stderr, "still running\n");
            exit(3);
        },
        testing::ExitedWithCode(0), "");
    struct stat st;
    EXPECT_EQ(stat(conf.c_str(), &st), 0) << "the settings were not written at the end";
}
