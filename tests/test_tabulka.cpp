// The high-score table: the file in a temporary home and the insertion rules.
#include "testenv.h"
#include "interface.h"
#include "tabulka.h"
#include "widget_button.h"

#include <string>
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
    EXPECT_STREQ(zoznamTabulka[0].meno, "Jano");
    EXPECT_EQ(zoznamTabulka[0].score, 1);
    EXPECT_STREQ(zoznamTabulka[9].meno, "player");
    EXPECT_STREQ(zoznamTabulka[10].meno, "player");
    ulozTabulku();
    EXPECT_EQ(testCitajSubor(subor).substr(0, 7), "Jano 1\n");
    struct stat st;
    EXPECT_NE(stat((subor + ".tmp").c_str(), &st), 0);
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
            EXPECT_STREQ(zoznamTabulka[p.riadok].meno, "novy") << p.co;
            EXPECT_EQ(zoznamTabulka[p.riadok].score, p.score) << p.co;
        }
        for (int i = 0; i < 10; i++)
            if (i != p.riadok) {
                EXPECT_STRNE(zoznamTabulka[i].meno, "novy") << p.co << " row " << i;
            }
        for (int i = 1; i < 10; i++)
            EXPECT_GE(zoznamTabulka[i - 1].score, zoznamTabulka[i].score) << p.co;
    }
    // The older of two equal scores stays above.
    nacitajTabulku();
    EXPECT_STREQ(zoznamTabulka[2].meno, "c");
    EXPECT_STREQ(zoznamTabulka[3].meno, "d");
}

TEST_F(Tabulka, LongNamesAndShortFiles) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    std::string dlhe(40, 'm');
    EXPECT_EQ(vlozDoTabulky(dlhe.c_str(), 100), 1);
    EXPECT_EQ(std::string(zoznamTabulka[0].meno), std::string(31, 'm'));
    ulozTabulku();
    // A name longer than 31 in the file is cut too, and the score after it is still read.
    testZapisSubor(subor, std::string(50, 'x') + " 77\n" + riadky({{"b", 3}}));
    nacitajTabulku();
    EXPECT_EQ(std::string(zoznamTabulka[0].meno), std::string(31, 'x'));
    EXPECT_EQ(zoznamTabulka[0].score, 77);
    EXPECT_STREQ(zoznamTabulka[1].meno, "b");
    // The rows the short file did not reach keep what they held.
    EXPECT_STREQ(zoznamTabulka[2].meno, "b");
    EXPECT_EQ(zoznamTabulka[2].score, 80);
    EXPECT_STREQ(zoznamTabulka[9].meno, "i");
}

TEST_F(Tabulka, UnreadableOrUnwritableFileKeepsTheTable) {
    testZapisSubor(subor, kDesat);
    initTabulka();
    remove(subor.c_str());
    testing::internal::CaptureStderr();
    nacitajTabulku();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sa neda otvorit!"), std::string::npos);
    EXPECT_STREQ(zoznamTabulka[0].meno, "a");
    // A failed write leaves the old file as it was.
    testZapisSubor(subor, kDesat);
    ASSERT_EQ(mkdir((subor + ".tmp").c_str(), 0700), 0);
    vlozDoTabulky("novy", 1000);
    testing::internal::CaptureStderr();
    ulozTabulku();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sa neda otvorit pre zapis!"), std::string::npos);
    EXPECT_EQ(testCitajSubor(subor), kDesat);
    EXPECT_STREQ(zoznamTabulka[0].meno, "novy");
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
