// The level index on a private ./data/ and the level selection screen built on it.
#include "testenv.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaSiete.h"
#include "suborLevel.h"
#include "vyberLevel.h"
#include "widget_button.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

struct Levely : SdlTest {
    std::string hra;
    void SetUp() override {
        SdlTest::SetUp();
        hra = testKopiaHry();
        vytvorDomovskyAdresar();
        // Start each test from an empty data folder of its own.
        std::string cmd = "rm -f '" + hra + "/data/'*";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    void jazyk(const char* kod) {
        testZapisSubor(std::string(getDomovskyAdresar()) + "/language", std::string(kod) + "\n");
        initJazyk();
    }
    void subor(const std::string& meno, const std::string& obsah) {
        testZapisSubor(hra + "/data/" + meno, obsah);
    }
    void TearDown() override {
        quitSuborLevel();
        SdlTest::TearDown();
    }
};

std::set<std::string> mena() {
    std::set<std::string> s;
    for (int i = 0; i < getPocetLevelov(); i++)
        s.insert(level[i].menoSuboru);
    return s;
}

const char* kBody = "SETPLOCHA bg.png\nADD 0 0 10 10 0 0 10 10 1 w.png\n";

} // namespace

TEST_F(Levely, WhichFilesAreLevels) {
    jazyk("en");
    for (const char* m :
         {"level1", "mylevel.txt", "xlevel", "a~level", "level2~", "notes.txt", "LEVEL3", "lev"})
        subor(m, kBody);
    initSuborLevelov();
    EXPECT_EQ(mena(), (std::set<std::string>{"level1", "mylevel.txt", "xlevel", "a~level"}));
    EXPECT_EQ(level[getPocetLevelov()].riadkyLevelu, nullptr);
    EXPECT_EQ(level[getPocetLevelov()].menoSuboru[0], 0);
    EXPECT_GE(getCisloLevelu("xlevel"), 0);
    EXPECT_STREQ(level[getCisloLevelu("xlevel")].menoSuboru, "xlevel");
    EXPECT_EQ(getCisloLevelu("level2~"), -1);
    EXPECT_EQ(getCisloLevelu("xleve"), -1);
}

TEST_F(Levely, NoDataFolderGivesAnEmptyIndex) {
    jazyk("en");
    ASSERT_EQ(system(("rm -rf '" + hra + "/data'").c_str()), 0);
    initSuborLevelov();
    EXPECT_EQ(getPocetLevelov(), 0);
    EXPECT_EQ(getCisloLevelu("level1"), -1);
    EXPECT_STREQ(getNazovLevelu(0), "???");
}

TEST_F(Levely, TitlesPreviewsAndDefaults) {
    jazyk("en");
    subor("a-level", std::string("TITLE sk Luka\nTITLE en Green Meadow\nTITLE en Second\n"
                                 "SCREEN meadow.png\nSCREENSHADOW meadow-shadow.png\n") +
                         kBody);
    subor("b-level", std::string("TITLE sk Len po slovensky\n") + kBody);
    subor("c-level", ""); // unreadable: stays in the index without lines
    initSuborLevelov();
    ASSERT_EQ(getPocetLevelov(), 3);
    int a = getCisloLevelu("a-level"), b = getCisloLevelu("b-level"), c = getCisloLevelu("c-level");
    // The title keeps the blank that follows the key; the first matching line counts.
    EXPECT_STREQ(getNazovLevelu(a), " Green Meadow");
    EXPECT_STREQ(getScreenLevelu(a), "meadow.png");
    EXPECT_STREQ(getScreenShadowLevelu(a), "meadow-shadow.png");
    EXPECT_STREQ(getNazovLevelu(b), "???");
    EXPECT_STREQ(getScreenLevelu(b), "no_image.png");
    EXPECT_STREQ(getScreenShadowLevelu(b), "no_image-shadow.png");
    EXPECT_EQ(level[c].riadkyLevelu, nullptr);
    EXPECT_STREQ(getNazovLevelu(c), "???");
    EXPECT_STREQ(getScreenLevelu(c), "no_image.png");
    // Out of range asks get the defaults too.
    EXPECT_STREQ(getNazovLevelu(3), "???");
    EXPECT_STREQ(getScreenShadowLevelu(-1), "no_image-shadow.png");
}

TEST_F(Levely, TitleFollowsTheLanguage) {
    jazyk("sk");
    subor("a-level", std::string("TITLE en Meadow\nTITLE sk Luka\n") + kBody);
    initSuborLevelov();
    EXPECT_STREQ(getNazovLevelu(0), " Luka");
}

namespace {

// One tick of the level selection: its action, then its frame (which registers button presses).
void tik() {
    akciaVyberLevel();
    kresliVyberLevel();
}

void klik(int x, int y, int tiky = 1) {
    testNastavMys(1, x, y, SDL_BUTTON(1));
    for (int i = 0; i < tiky; i++)
        tik();
    testNastavMys(1, x, y, 0);
    tik();
}

void cakaj(int tiky) {
    testNastavMys(1, 0, 0, 0);
    for (int i = 0; i < tiky; i++)
        tik();
}

// Presses an arrow (y 130 up, 330 down), lets its repeat guard run out, then picks slot 0 of the page
// now shown: the level selected tells which page that is.
int sipkaAPrvySlot(int sipkaY) {
    klik(600, sipkaY);
    cakaj(12);
    klik(150, 150);
    return getVybranyLevel();
}

struct Vyber : Levely {
    void postav(int pocet) {
        jazyk("en");
        for (int i = 0; i < pocet; i++)
            subor("level" + std::to_string(i), kBody);
        initSuborLevelov();
        initButton();
        initVyberLevel();
    }
    void TearDown() override {
        quitVyberLevel();
        quitButton();
        Levely::TearDown();
    }
};

} // namespace

TEST_F(Vyber, SlotsAndPagesOfFour) {
    postav(5);
    EXPECT_EQ(getVybranyLevel(), 0);
    // Slot borders: left and top are outside, the bottom row 225 is inside.
    klik(100, 150);
    EXPECT_EQ(getVybranyLevel(), 0);
    klik(450, 225);
    EXPECT_EQ(getVybranyLevel(), 1);
    klik(450, 226);
    EXPECT_EQ(getVybranyLevel(), 1);
    klik(200, 300);
    EXPECT_EQ(getVybranyLevel(), 2);
    klik(539, 380);
    EXPECT_EQ(getVybranyLevel(), 3);
    // No up arrow on page 0.
    EXPECT_EQ(sipkaAPrvySlot(130), 0);
    // Down: page 1 holds level 4 in slot 0 and nothing in slot 1.
    EXPECT_EQ(sipkaAPrvySlot(330), 4);
    klik(450, 150);
    EXPECT_EQ(getVybranyLevel(), 4);
    // No down arrow on the last page; back up to page 0.
    EXPECT_EQ(sipkaAPrvySlot(330), 4);
    EXPECT_EQ(sipkaAPrvySlot(130), 0);
}

TEST_F(Vyber, ArrowTurnsOnePagePerPress) {
    postav(13); // pages 0..3
    // Two clicks within 10 ticks turn one page.
    klik(600, 330);
    cakaj(3);
    klik(600, 330);
    cakaj(12);
    klik(150, 150);
    EXPECT_EQ(getVybranyLevel(), 4);
    // Holding the button on the arrow turns one page only.
    klik(600, 330, 40);
    cakaj(12);
    klik(150, 150);
    EXPECT_EQ(getVybranyLevel(), 8);
    // A new press after 10 quiet ticks turns the next one.
    klik(600, 330);
    cakaj(12);
    klik(150, 150);
    EXPECT_EQ(getVybranyLevel(), 12);
}

TEST_F(Vyber, StartWithNothingToPlayShowsAMessage) {
    postav(0);
    testing::internal::CaptureStdout();
    klik(400, 445);
    cakaj(2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Message: "), std::string::npos) << out;
    EXPECT_NE(miesto_v_hre, (unsigned)MIESTO_HRA);
    EXPECT_EQ(getZapas()->pole.armadaBulancov, nullptr);
}

TEST_F(Vyber, StartWithAnUnreadableLevelShowsAMessage) {
    jazyk("en");
    subor("level-empty", "");
    initSuborLevelov();
    initButton();
    initVyberLevel();
    testing::internal::CaptureStdout();
    klik(400, 445);
    cakaj(2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Message: "), std::string::npos) << out;
    EXPECT_NE(miesto_v_hre, (unsigned)MIESTO_HRA);
    EXPECT_EQ(getZapas()->pole.armadaBulancov, nullptr);
}

TEST_F(Vyber, BackGoesToTheMainMenu) {
    postav(2);
    miesto_v_hre = MIESTO_VYBER_LEVEL;
    klik(250, 445);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
}

TEST_F(Vyber, StartBeginsAPausedLocalMatchOnTheSelectedLevel) {
    jazyk("en");
    std::string kopia =
        std::string("cp '") + POMANCI_GAME_DIR + "/data/level01-meadow.level' '" + hra + "/data/'";
    ASSERT_EQ(system(kopia.c_str()), 0);
    subor("level-other", kBody);
    initSuborLevelov();
    initButton();
    initBulanec();
    initHraSa();
    initVyberLevel();
    int i = getCisloLevelu("level01-meadow.level");
    ASSERT_GE(i, 0);
    klik(i % 2 ? 450 : 150, i < 2 ? 150 : 300);
    ASSERT_EQ(getVybranyLevel(), i);
    klik(400, 445);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA);
    ASSERT_NE(getZapas()->pole.armadaBulancov, nullptr);
    EXPECT_EQ(getPocetBulancov(&getZapas()->pole), 2);
    EXPECT_EQ(getPauza(getZapas()), 1);
    EXPECT_EQ(getPomKtorehoOvladam(getZapas()), 0);
    odstranBulancov(getZapas());
    quitHraSa(getZapas());
    quitBulanec();
}

TEST_F(Vyber, AServerWithANegativeNumberOfClientsDoesNotStart) {
    initNastaveniaSiete();
    postav(1);
    setNastaveniaSieteStav(1);
    for (int n : {-1, 1000}) {
        setPocetHracovKtoriSaPripoja(n);
        testing::internal::CaptureStdout();
        klik(400, 445);
        cakaj(11);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Message: "), std::string::npos) << n;
        EXPECT_EQ(getZapas()->pole.armadaBulancov, nullptr) << n;
    }
    quitNastaveniaSiete();
}

// The selection lists the levels by file name, whatever order the folder gives.
TEST_F(Levely, LevelsAreSortedByFileName) {
    jazyk("en");
    const char* poradie[] = {"level01", "level02", "level03", "level10", "level2",
                             "levelA",  "levela",  "mylevel", "xlevel"};
    for (int i = 8; i >= 0; i--)
        subor(poradie[i], kBody);
    initSuborLevelov();
    ASSERT_EQ(getPocetLevelov(), 9);
    for (int i = 0; i < 9; i++)
        EXPECT_STREQ(level[i].menoSuboru, poradie[i]) << i;
    EXPECT_EQ(getCisloLevelu("level10"), 3);
}

// A file over 4 MB is listed without lines; one of many lines keeps its first 40 000.
TEST_F(Levely, HugeFilesAreBounded) {
    jazyk("en");
    subor("level-a-velky", "TITLE en Big\n" + std::string(4 << 20, '\n'));
    std::string vela;
    for (int i = 0; i < 40010; i++)
        vela += "ADD 1 1 1 1 0 0 1 1 1 w.png\n";
    subor("level-b-dlhy", vela);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    initSuborLevelov();
    std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(getPocetLevelov(), 2);
    EXPECT_EQ(level[0].riadkyLevelu, nullptr);
    EXPECT_NE(err.find("level level-a-velky je privelky (4194317 B), preskakujem ho\n"), std::string::npos)
        << err;
    EXPECT_STREQ(getNazovLevelu(0), "???");
    int n = 0;
    while (level[1].riadkyLevelu[n])
        n++;
    EXPECT_EQ(n, 40000);
}

// More than 10 000 levels: the first 10 000 by name are listed.
TEST_F(Levely, AtMostTenThousandLevels) {
    jazyk("en");
    for (int i = 0; i < 10003; i++) {
        char meno[32];
        snprintf(meno, sizeof meno, "level%05d", i);
        subor(meno, "SCREEN x.png\n");
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    initSuborLevelov();
    std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(getPocetLevelov(), 10000);
    EXPECT_STREQ(level[9999].menoSuboru, "level09999");
    EXPECT_NE(err.find("privela levelov, beriem prvych 10000"), std::string::npos);
}

// Previews are decoded when their page is drawn, and at most three pages of them are kept.
TEST_F(Vyber, PreviewsAreDecodedForTheShownPagesOnly) {
    postav(40);
    EXPECT_EQ(getPocetNahladov(), 0);
    kresliVyberLevel();
    EXPECT_EQ(getPocetNahladov(), 4);
    for (int strana = 1; strana < 6; strana++) {
        sipkaAPrvySlot(330);
        kresliVyberLevel();
        EXPECT_LE(getPocetNahladov(), 12);
    }
    EXPECT_EQ(getVybranyLevel(), 20);
    EXPECT_EQ(getPocetNahladov(), 12);
    // The page shown draws its own previews: slot 0 bright (selected), the others dimmed.
    kresliVyberLevel();
    EXPECT_EQ(getPocetNahladov(), 12);
}
