// The computer opponent's strength on the settings screen and in "ai.conf" beside the configuration.
#include "ai.h"
#include "interface.h"
#include "nastavenia.h"
#include "nastaveniaSiete.h"
#include "widget_button.h"
#include "nastaveniaHodnoty.h"
#include "silaPocitaca.h"
#include "testenv.h"

#include <string>
#include <sys/stat.h>

namespace {

struct SilaTest : SdlTest {
    std::string subor() { return std::string(getDomovskyAdresar()) + "/ai.conf"; }
    void SetUp() override {
        SdlTest::SetUp();
        vytvorDomovskyAdresar();
    }
};

} // namespace

TEST_F(SilaTest, TheFileNamesOneStrength) {
    struct {
        const char* text;
        int sila;
    } pripady[] = {
        {"classic\n", SILA_KLASICKA},
        {"normal\n", SILA_NORMALNA},
        {"hard\n", SILA_TAZKA},
        {"hard", SILA_TAZKA},
        {"hard\r\n", SILA_TAZKA},
        {"hardest\n", -1},
        {"Hard\n", -1},
        {" hard\n", -1},
        {"\n", -1},
        {"2\n", -1},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(silaZTextu(p.text), p.sila) << p.text;
        testZapisSubor(subor(), p.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(citajSiluPocitaca(), p.sila) << p.text;
        std::string chyba = testing::internal::GetCapturedStderr();
        EXPECT_EQ(chyba.empty(), p.sila >= 0) << chyba;
    }
}

// What is not a small regular file of ours is not read (a folder, a big file), nor ever written over;
// a missing file is no error to speak of.
TEST_F(SilaTest, OnlyASmallRegularFileIsRead) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(citajSiluPocitaca(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing file";
    testZapisSubor(subor(), std::string("hard\n") + std::string(100, ' '));
    testing::internal::CaptureStderr();
    EXPECT_EQ(citajSiluPocitaca(), -1) << "too long";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    remove(subor().c_str());
    ASSERT_EQ(mkdir(subor().c_str(), 0700), 0);
    EXPECT_EQ(citajSiluPocitaca(), -1) << "a folder (the refusal was said once for the path)";
    EXPECT_EQ(ulozSiluPocitaca(SILA_TAZKA), 0) << "what was refused is not written over";
    struct stat st;
    ASSERT_EQ(stat(subor().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    rmdir(subor().c_str());
}

TEST_F(SilaTest, WrittenAndReadBack) {
    for (int sila : {SILA_TAZKA, SILA_KLASICKA, SILA_NORMALNA}) {
        ASSERT_EQ(ulozSiluPocitaca(sila), 1);
        EXPECT_EQ(citajSiluPocitaca(), sila);
    }
    EXPECT_EQ(testCitajSubor(subor()), "normal\n");
    EXPECT_EQ(ulozSiluPocitaca(7), 0);
    EXPECT_EQ(testCitajSubor(subor()), "normal\n") << "a bad value leaves the file";
}

// The settings screen: the word beside the AI box starts from the file, a click takes the next
// strength and stores it at once; the 23-line configuration file is untouched by it.
TEST_F(SilaTest, TheSettingsScreenTurnsAndStoresIt) {
    testAnglickaHra();
    vytvorDomovskyAdresar();
    testZapisSubor(subor(), "classic\n");
    initNastaveniaSiete();
    initNastavenia();
    initButton();
    EXPECT_EQ(getNastaveniaSilaAI(), SILA_KLASICKA);
    std::string conf = testCitajSubor(std::string(getDomovskyAdresar()) + "/pomanci.conf");
    int riadkov = 0;
    for (char c : conf)
        riadkov += c == '\n';
    EXPECT_EQ(riadkov, 23);
    // The word sits right of the AI box on the bottom row.
    for (int krok = 0; krok < 3; krok++)
        testKlik(345, 425, akciaNastavenia);
    EXPECT_EQ(getNastaveniaSilaAI(), SILA_KLASICKA) << "three clicks go round";
    testKlik(345, 425, akciaNastavenia);
    EXPECT_EQ(getNastaveniaSilaAI(), SILA_NORMALNA);
    EXPECT_EQ(testCitajSubor(subor()), "normal\n");
    testKlik(100, 30, akciaNastavenia);
    EXPECT_EQ(getNastaveniaSilaAI(), SILA_NORMALNA) << "a click elsewhere";
    quitNastavenia();
    testNastavMys(0, 0, 0, 0);
    EXPECT_EQ(testCitajSubor(std::string(getDomovskyAdresar()) + "/pomanci.conf"), conf);
}
