// Volume steps: volume.conf in the home folder, its bad forms, the bars on the settings screen and the
// mixer's volumes that follow them.
#include "hlasitost.h"
#include "hudba.h"
#include "interface.h"
#include "testenv.h"
#include "w32func.h"
#include "zvuky.h"

#include <SDL/SDL_mixer.h>
#include <string>
#include <sys/stat.h>

namespace {

struct HlasitostTest : SdlTest {
    std::string subor;
    void SetUp() override {
        SdlTest::SetUp();
        testKopiaHry();
        vytvorDomovskyAdresar();
        subor = std::string(getDomovskyAdresar()) + "/volume.conf";
    }
    void TearDown() override {
        testNastavMys(0, 0, 0, 0);
        quitAudio();
        SdlTest::TearDown();
    }
    // initHlasitost with the bars at (100, 438) and (200, 438); what it printed on stderr.
    std::string spusti() {
        testing::internal::CaptureStderr();
        initHlasitost(100, 200, 438);
        return testing::internal::GetCapturedStderr();
    }
};

const std::string plny = "8 # hlasitost zvukov 1..8\n8 # hlasitost hudby 1..8\n";

} // namespace

TEST_F(HlasitostTest, FreshHomeIsFullVolumeAndWritesTwoLines) {
    EXPECT_EQ(spusti(), "");
    EXPECT_EQ(getHlasitostZvukov(), 8);
    EXPECT_EQ(getHlasitostHudby(), 8);
    struct stat st;
    EXPECT_NE(stat(subor.c_str(), &st), 0) << "nothing is written before it is needed";
    quitHlasitost();
    EXPECT_EQ(testCitajSubor(subor), plny);
    EXPECT_NE(stat((subor + ".tmp").c_str(), &st), 0);
    EXPECT_NE(stat((std::string(getDomovskyAdresar()) + "/pomanci.conf").c_str(), &st), 0);
}

TEST_F(HlasitostTest, StoredStepsReachTheMixer) {
    testZapisSubor(subor, "3\n5 # hudba\n");
    EXPECT_EQ(spusti(), "");
    EXPECT_EQ(getHlasitostZvukov(), 3);
    EXPECT_EQ(getHlasitostHudby(), 5);
    testing::internal::CaptureStderr();
    initAudio();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME * 3 / 8);
    EXPECT_EQ(Mix_Volume(15, -1), MIX_MAX_VOLUME * 3 / 8);
    initHudba();
    prehrajHudbu(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * 5 / 8);
    quitHlasitost();
    EXPECT_EQ(testCitajSubor(subor), "3 # hlasitost zvukov 1..8\n5 # hlasitost hudby 1..8\n");
}

TEST_F(HlasitostTest, ABadFileGivesOneMessageAndFullVolume) {
    const char* const zle[] = {"",        "9\n8\n",  "0\n3\n", "abc\n2\n", "3\n",
                               "3x\n4\n", "-2\n4\n", "\n\n",   "4 5\n6\n", "99999999999999999999\n1\n"};
    for (const char* obsah : zle) {
        testZapisSubor(subor, "2\n2\n");
        EXPECT_EQ(spusti(), "");
        ASSERT_EQ(getHlasitostZvukov(), 2);
        testZapisSubor(subor, obsah);
        std::string chyba = spusti();
        EXPECT_EQ(chyba, "subor " + subor + " je poskodeny, beriem plnu hlasitost\n")
            << "\"" << obsah << "\"";
        EXPECT_EQ(getHlasitostZvukov(), 8) << obsah;
        EXPECT_EQ(getHlasitostHudby(), 8) << obsah;
    }
    // Blanks, a carriage return and a comment around a good number are no fault.
    testZapisSubor(subor, " 7 \r\n1#x\n");
    EXPECT_EQ(spusti(), "");
    EXPECT_EQ(getHlasitostZvukov(), 7);
    EXPECT_EQ(getHlasitostHudby(), 1);
}

TEST_F(HlasitostTest, AFailedWriteKeepsWhatIsThere) {
    spusti();
    ASSERT_EQ(mkdir(subor.c_str(), 0755), 0); // a folder where the file should be: rename fails
    testing::internal::CaptureStderr();
    EXPECT_EQ(ulozHlasitost(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CHYBA: nemozem zapisat udaje do suboru " + subor + "\n");
    struct stat st;
    EXPECT_EQ(stat(subor.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_NE(stat((subor + ".tmp").c_str(), &st), 0);
    rmdir(subor.c_str());

    // Through the shared writer: a full disk says so and leaves the stored steps as they were.
    testZapisSubor(subor, "3\n4\n");
    testNastavOtvorZapis([](const char*, const char*) { return fopen("/dev/full", "w"); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(ulozHlasitost(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    testNastavOtvorZapis(nullptr);
    EXPECT_EQ(err, "CHYBA: disk je plny, subor " + subor + " sa neda zapisat\n");
    EXPECT_EQ(testCitajSubor(subor), "3\n4\n");
}

// A held left button over a cell sets that bar's step; the cells light up to the step.
TEST_F(HlasitostTest, ClickingABarSetsItsStep) {
    spusti();
    testing::internal::CaptureStderr();
    initAudio();
    testing::internal::GetCapturedStderr();
    struct Pripad {
        int x, y;
        int zvuky, hudba;
    } pripady[] = {
        {100 + 6 * 2 + 1, 445, 3, 8},
        {200, 438, 3, 1},
        {247, 449, 3, 8},
        {99, 445, 3, 8},
        {148, 445, 3, 8},
        {130, 437, 3, 8},
        {130, 450, 3, 8},
        {100 + 6 * 4, 444, 5, 8},
    };
    for (const Pripad& p : pripady) {
        testNastavMys(1, p.x, p.y, SDL_BUTTON(1));
        akciaHlasitost();
        EXPECT_EQ(getHlasitostZvukov(), p.zvuky) << p.x << "," << p.y;
        EXPECT_EQ(getHlasitostHudby(), p.hudba) << p.x << "," << p.y;
    }
    EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME * 5 / 8);
    testNastavMys(1, 100 + 6 * 7, 445, 0); // no button held: nothing changes
    akciaHlasitost();
    EXPECT_EQ(getHlasitostZvukov(), 5);
    SDL_FillRect(screen, nullptr, 0);
    kresliHlasitost();
    Uint32 svieti = testPixel(100 + 6 * 4 + 2, 448), zhasnuta = testPixel(100 + 6 * 5 + 2, 448);
    EXPECT_EQ(svieti, 0xffd65cu) << "step 5 lights the fifth cell";
    EXPECT_NE(zhasnuta, svieti) << "and not the sixth";
    EXPECT_NE(zhasnuta, 0u);
}
