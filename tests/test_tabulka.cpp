// The high-score table: the file in a temporary home and the insertion rules.
#include "testenv.h"
#include "interface.h"
#include "jazyk.h"
#include "tabulka.h"
#include "widget_button.h"
#include "widget_label.h"

#include <SDL/SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

struct Tabulka : SdlTest {
    std::string subor;
    void SetUp() override {
        SdlTest::SetUp();
        testKopiaHry();
        vytvorDomovskyAdresar();
        subor = std::string(getDomovskyAdresar()) + "/hiscore";
    }
    void TearDown() override {
        quitTabulka();
        SdlTest::TearDown();
    }
};

std::string riadky(std::initializer_list<std::pair<const char*, int>> r) {
    std::string s;
    for (auto& p : r)
        s += std::string(p.first) + " " + std::to_string(p.second) + "\n";
    return s;
}

const std::string kDesat = riadky({{"a", 90},
                                   {"b", 80},
                                   {"c", 70},
                                   {"d", 70},
                                   {"e", 50},
                                   {"f", 40},
                                   {"g", 30},
                                   {"h", 20},
                                   {"i", 10},
                                   {"j", 5}});

} // namespace

TEST_F(Tabulka, FreshHomeGetsTenPlayersWithZero) {
    testing::internal::CaptureStdout();
    initTabulka();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Vytvaram tabulku " + subor), std::string::npos);
    std::string cakane;
    for (int i = 0; i < 10; i++)
        cakane += "player 0\n";
    EXPECT_EQ(testCitajSubor(subor), cakane);
    // A match won 1 : 0 goes to the top and pushes the last "player" out.
    EXPECT_EQ(vlozDoTabulky("Jano", 1), 1);
    EXPECT_STREQ(zoznamTabulky()[0].meno, "Jano");
    EXPECT_EQ(zoznamTabulky()[0].score, 1);
    EXPECT_STREQ(zoznamTabulky()[9].meno, "player");
    EXPECT_STREQ(zoznamTabulky()[10].meno, "player");
    ulozTabulku();
    EXPECT_EQ(testCitajSubor(subor).substr(0, 7), "Jano 1\n");
    struct stat st;
    EXPECT_NE(stat((subor + ".tmp").c_str(), &st), 0);
}

// The starting rows carry the word for a player in the chosen language; without a language loaded
// (an older language file) they read "player" as before.
TEST_F(Tabulka, FreshRowsNameThePlayerInTheLanguage) {
    struct Pripad {
        const char* kod;
        const char* meno;
    } pripady[] = {{"ru", "игрок"}, {"fr", "joueur"}, {"sk", "hráč"}};
    for (const Pripad& p : pripady) {
        remove(subor.c_str());
        testZapisSubor(std::string(getDomovskyAdresar()) + "/language", p.kod);
        testing::internal::CaptureStdout();
        initJazyk();
        initTabulka();
        testing::internal::GetCapturedStdout();
        std::string cakane;
        for (int i = 0; i < 10; i++)
            cakane += std::string(p.meno) + " 0\n";
        EXPECT_EQ(testCitajSubor(subor), cakane) << p.kod;
        quitTabulka();
    }
}

TEST_F(Tabulka, InsertionRules) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    struct Pripad {
        const char* co;
        int score, vstupil, riadok;
    } pripady[] = {
        {"strictly greater than the first", 91, 1, 0},  {"equal to a row goes below it", 70, 1, 4},
        {"equal to the tenth row stays out", 5, 0, -1}, {"below the tenth row stays out", 1, 0, -1},
        {"just above the tenth row", 6, 1, 9},
    };
    for (const Pripad& p : pripady) {
        nacitajTabulku(); // the file is the truth between matches
        int r = vlozDoTabulky("novy", p.score);
        EXPECT_EQ(r, p.vstupil) << p.co;
        if (p.riadok >= 0) {
            EXPECT_STREQ(zoznamTabulky()[p.riadok].meno, "novy") << p.co;
            EXPECT_EQ(zoznamTabulky()[p.riadok].score, p.score) << p.co;
        }
        for (int i = 0; i < 10; i++)
            if (i != p.riadok) {
                EXPECT_STRNE(zoznamTabulky()[i].meno, "novy") << p.co << " row " << i;
            }
        for (int i = 1; i < 10; i++)
            EXPECT_GE(zoznamTabulky()[i - 1].score, zoznamTabulky()[i].score) << p.co;
    }
    // The older of two equal scores stays above.
    nacitajTabulku();
    EXPECT_STREQ(zoznamTabulky()[2].meno, "c");
    EXPECT_STREQ(zoznamTabulky()[3].meno, "d");
}

TEST_F(Tabulka, LongNamesAndShortFiles) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    std::string dlhe(40, 'm');
    EXPECT_EQ(vlozDoTabulky(dlhe.c_str(), 100), 1);
    EXPECT_EQ(std::string(zoznamTabulky()[0].meno), std::string(31, 'm'));
    ulozTabulku();
    // A name longer than 31 in the file is cut too, and the score after it is still read.
    testZapisSubor(subor, std::string(50, 'x') + " 77\n" + riadky({{"b", 3}}));
    nacitajTabulku();
    EXPECT_EQ(std::string(zoznamTabulky()[0].meno), std::string(31, 'x'));
    EXPECT_EQ(zoznamTabulky()[0].score, 77);
    EXPECT_STREQ(zoznamTabulky()[1].meno, "b");
    // The rows the short file did not reach keep what they held.
    EXPECT_STREQ(zoznamTabulky()[2].meno, "b");
    EXPECT_EQ(zoznamTabulky()[2].score, 80);
    EXPECT_STREQ(zoznamTabulky()[9].meno, "i");
}

TEST_F(Tabulka, LongNamesAreNeverCutInsideALetter) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    // Cyrillic letters are two bytes: after "xy" the 31-byte cut falls inside the fifteenth one.
    std::string azbuka;
    for (int i = 0; i < 15; i++)
        azbuka += "\u0436";
    ASSERT_EQ(vlozDoTabulky(("xy" + azbuka).c_str(), 100), 1);
    EXPECT_EQ(std::string(zoznamTabulky()[0].meno), "xy" + azbuka.substr(0, 28));
    // A name of exactly 31 bytes stays whole; the same cut applies to names read from the file.
    testZapisSubor(subor, "xy" + azbuka + "\u0436 77\n" + "x" + azbuka + " 5\n");
    nacitajTabulku();
    EXPECT_EQ(std::string(zoznamTabulky()[0].meno), "xy" + azbuka.substr(0, 28));
    EXPECT_EQ(zoznamTabulky()[0].score, 77);
    EXPECT_EQ(std::string(zoznamTabulky()[1].meno), "x" + azbuka);
    EXPECT_EQ(zoznamTabulky()[1].score, 5);
}

TEST_F(Tabulka, UnreadableOrUnwritableFileKeepsTheTable) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    remove(subor.c_str());
    testing::internal::CaptureStderr();
    nacitajTabulku();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sa neda otvorit!"), std::string::npos);
    EXPECT_STREQ(zoznamTabulky()[0].meno, "a");
    // A failed write leaves the old file as it was.
    testZapisSubor(subor, kDesat);
    ASSERT_EQ(mkdir((subor + ".tmp").c_str(), 0700), 0);
    vlozDoTabulky("novy", 1000);
    testing::internal::CaptureStderr();
    ulozTabulku();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sa neda otvorit pre zapis!"), std::string::npos);
    EXPECT_EQ(testCitajSubor(subor), kDesat);
    EXPECT_STREQ(zoznamTabulky()[0].meno, "novy");
}

TEST_F(Tabulka, NewRowIsRedAndOkLeaves) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    initButton();
    vlozDoTabulky("novy", 60);
    testNastavMys(1, 0, 0, 0);
    kresliTabulka();
    // Row 4 (150 + 20 * 4) holds red text and no other row does.
    auto cervene = [](int y) {
        int n = 0;
        for (int j = y; j < y + 18; j++)
            for (int i = 150; i < 490; i++) {
                Uint32 p = testPixel(i, j);
                if ((p >> 16 & 255) > 200 && (p >> 8 & 255) < 60 && (p & 255) < 60) n++;
            }
        return n;
    };
    EXPECT_GT(cervene(230), 20);
    EXPECT_EQ(cervene(210), 0);
    EXPECT_EQ(cervene(250), 0);
    miesto_v_hre = MIESTO_TABULKA;
    testNastavMys(1, 300, 420, SDL_BUTTON(1));
    kresliTabulka();
    akciaTabulka();
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
    quitButton();
}

// The screen rows where the table's text lies, as pixels.
static std::vector<Uint32> radkyNaObrazovke() {
    std::vector<Uint32> p;
    for (int y = 125; y < 150 + 20 * 9 + 24; y++)
        for (int x = 0; x < 640; x++)
            p.push_back(testPixel(x, y));
    return p;
}

// The rows stand in the table's columns under the heading, whatever the names' lengths and letters:
// the screen equals the background with the heading and each row drawn in those columns.
TEST_F(Tabulka, RowsStandInColumnsUnderTheHeading) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    initButton();
    const std::string dlhe(31, 'W');
    const char* mena[10] = {"Jano",       "Жанна",      "Ľubomír", "Zoë",        "Šťastný_Ján",
                            "abcdefghij", "Владимир_Ж", "x",       dlhe.c_str(), "Ærø"};
    for (int i = 0; i < 10; i++) {
        snprintf(zoznamTabulky()[i].meno, sizeof zoznamTabulky()[i].meno, "%s", mena[i]);
        zoznamTabulky()[i].score = 1000 - 107 * i;
    }
    testNastavMys(1, 0, 0, 0);
    kresliTabulka();
    std::vector<Uint32> nakreslene = radkyNaObrazovke();

    SDL_Surface* pozadie = loadImage("./image/main_menu.png", 0);
    ASSERT_NE(pozadie, nullptr);
    SDL_BlitSurface(pozadie, nullptr, screen, nullptr);
    SDL_FreeSurface(pozadie);
    kresliRiadokTabulky(&stlpceTabulky, 125, "#", "Name", "Score", RIADOK_NADPIS);
    for (int i = 0; i < 10; i++) {
        std::string poradie = std::to_string(i + 1) + ".", skore = std::to_string(zoznamTabulky()[i].score);
        kresliRiadokTabulky(&stlpceTabulky, 150 + 20 * i, poradie.c_str(), mena[i], skore.c_str(),
                            RIADOK_BIELY);
    }
    std::vector<Uint32> ocakavane = radkyNaObrazovke();
    for (int i = 0; i < 10; i++) {
        size_t od = (size_t)(25 + 20 * i) * 640, po = od + 20 * 640; // the 20 lines that belong to row i
        EXPECT_TRUE(std::equal(nakreslene.begin() + od, nakreslene.begin() + po, ocakavane.begin() + od))
            << "row " << i << " (" << mena[i] << ")";
    }
    quitButton();
}
