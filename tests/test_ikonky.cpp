// Weapon and bonus icons by code, and the cursor with its cross-hair and update rectangle, from a
// game folder whose pictures the test makes (BMP content under the game's names).
#include "ikonky.h"
#include "interface.h"
#include "kurzor.h"
#include "testenv.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Code, file, "cb." file (empty = none); every picture gets its own width to tell them apart.
struct Subor {
    // Codes 0 to 6 are tested as weapons and 8 to 13 as bonuses; 7 belongs to neither group.
    int kod;
    const char* meno;
    // True when a second picture with the "cb." prefix is made too. Codes 0 and 7 have none, and
    // the getter test counts on that for code 0.
    bool cb;
} const subory[] = {
    {0, "ikonka.pistole", false},   {1, "ikonka.pistole-dual", true},
    {2, "ikonka.brokovnica", true}, {3, "ikonka.samopal", true},
    {4, "ikonka.lasergun", true},   {5, "ikonka.bomb-ball", true},
    {6, "ikonka.bomba", true},      {7, "mina", false},
    {8, "bonus_rychlost", true},    {9, "bonus_naboje", true},
    {10, "bonus_4x", true},         {11, "bonus_teleport", true},
    {12, "bonus_duch", true},       {13, "bonus_nevyditelny", true},
};

// Plain pictures get even widths and "cb." ones the odd width above: code 3 gives 16 and 17, code
// 4 gives 18 and 19. No two pictures share a width, so a swapped picture shows up as a wrong
// number.
int sirka(int kod, bool cb) {
    return 10 + kod * 2 + (cb ? 1 : 0);
}

// Writes a w by h picture of one colour. The content is BMP whatever the path's ending says, so
// the loader has to go by content.
void obrazok(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// Each test runs inside a fresh game folder. The base class is set up first and torn down last,
// because the surfaces made and freed in between depend on SDL.
struct IkonkyTest : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        std::string d = testDocasnyAdresar("ikonky");
        std::string img = d + "/image/";
        // SDL_SaveBMP creates files but no folders, so this must come before the first picture.
        mkdir(img.c_str(), 0755);
        for (const Subor& s : subory) {
            obrazok(img + s.meno + ".png", sirka(s.kod, false), 8, 1, 2, 3);
            if (s.cb) obrazok(img + "cb." + s.meno + ".png", sirka(s.kod, true), 8, 1, 2, 3);
        }
        // Three pure colours let the pixel checks tell pointer, horizontal line and vertical line
        // apart.
        obrazok(img + "kurzor.png", 120, 120, 255, 0, 0);
        obrazok(img + "x.png", 640, 1, 0, 255, 0);
        obrazok(img + "y.png", 1, 480, 0, 0, 255);
        // The pictures are looked up relative to the working directory, as "./image/...".
        ASSERT_EQ(chdir(d.c_str()), 0);
    }
    void TearDown() override {
        // Runs after every test, even one that never loaded icons or cursor or has already
        // released them, so the quit functions must cope with that.
        quitIkonky();
        quitKurzor();
        quitPrekresli();
        SdlTest::TearDown();
    }
};

// Turns a missing picture into -1, which no real width can equal as the smallest is 10.
int w(SDL_Surface* s) {
    return s ? s->w : -1;
}

} // namespace

TEST_F(IkonkyTest, GettersHandOutTheirCodesPictureAndNothingOutsideTheirRange) {
    testing::internal::CaptureStderr();
    initIkonky();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The sweep passes both ends of each range and the gap at 7, where all four getters must give
    // nothing.
    for (int kod = -1; kod <= 15; kod++) {
        bool zbran = kod >= 0 && kod <= 6, bonus = kod >= 8 && kod <= 13;
        EXPECT_EQ(w(getIkonkaZbran(kod)), zbran ? sirka(kod, false) : -1) << kod;
        // Code 0 is a valid weapon without a "cb." picture, so it is expected to give none.
        EXPECT_EQ(w(getIkonkaCbZbran(kod)), zbran && kod != 0 ? sirka(kod, true) : -1) << kod;
        EXPECT_EQ(w(getIkonkaBonus(kod)), bonus ? sirka(kod, false) : -1) << kod;
        EXPECT_EQ(w(getIkonkaCbBonus(kod)), bonus ? sirka(kod, true) : -1) << kod;
    }
    quitIkonky();
    // After quitting, a getter must give null and not a pointer to a freed surface.
    EXPECT_EQ(getIkonkaZbran(0), nullptr);
    EXPECT_EQ(getIkonkaCbBonus(8), nullptr);
}

TEST_F(IkonkyTest, MissingPicturesAreReportedAndGiveNone) {
    // The file has to go before initIkonky, which does the loading.
    ASSERT_EQ(unlink("./image/cb.bonus_duch.png"), 0);
    testing::internal::CaptureStderr();
    initIkonky();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cb.bonus_duch.png"), std::string::npos) << err;
    EXPECT_EQ(getIkonkaCbBonus(12), nullptr);
    // One missing file must not cost the same code its plain picture.
    EXPECT_NE(getIkonkaBonus(12), nullptr);
}

TEST_F(IkonkyTest, CursorDrawsPointerAndCrossHairAndQueuesItsRectangle) {
    initKurzor();
    struct Pripad {
        // The rectangle starts 70 left of and above the mouse: 60 for half the pointer and 10 of
        // margin. It is clamped at 0 and runs to column 639 and row 479, so mouse (300, 200) gives
        // x 230, y 130, w 639 - 230 = 409 and h 479 - 130 = 349.
        int mx, my, x, y, w, h;
    } pripady[] = {{0, 0, 0, 0, 639, 479}, {300, 200, 230, 130, 409, 349}, {639, 479, 569, 409, 70, 70}};
    for (const Pripad& p : pripady) {
        SDL_FillRect(screen, nullptr, 0);
        testNastavMys(1, p.mx, p.my, 0);
        kresliKurzor();
        ASSERT_NE(zoznamPrekresli, nullptr);
        EXPECT_EQ(zoznamPrekresli->next, nullptr);
        EXPECT_EQ(zoznamPrekresli->x, p.x) << p.mx << "," << p.my;
        EXPECT_EQ(zoznamPrekresli->y, p.y);
        EXPECT_EQ(zoznamPrekresli->w, p.w);
        EXPECT_EQ(zoznamPrekresli->h, p.h);
        // Empties the queue, so the next case again finds exactly one entry.
        akciaPrekresli(&zoznamPrekresli);
    }
    SDL_FillRect(screen, nullptr, 0);
    testNastavMys(1, 300, 200, 0);
    kresliKurzor();
    EXPECT_EQ(testPixel(250, 150), 0xff0000u); // pointer from (240, 140) to (359, 259)
    // Column 235 lies in the queued margin, which starts at 230, but left of the pointer.
    EXPECT_EQ(testPixel(235, 150), 0u);
    EXPECT_EQ(testPixel(240, 140), 0xff0000u);
    EXPECT_EQ(testPixel(239, 150), 0u);
    EXPECT_EQ(testPixel(250, 139), 0u);
    EXPECT_EQ(testPixel(359, 259), 0xff0000u);
    EXPECT_EQ(testPixel(360, 250), 0u);
    // Rows 198 and 200 stay black around the line at 199, which proves it one pixel thick; columns
    // 298 and 300 do the same for the vertical line.
    EXPECT_EQ(testPixel(5, 198), 0u);
    EXPECT_EQ(testPixel(298, 5), 0u);
    EXPECT_EQ(testPixel(300, 5), 0u);
    EXPECT_EQ(testPixel(5, 199), 0x00ff00u); // horizontal line at my - 1
    EXPECT_EQ(testPixel(299, 5), 0x0000ffu); // vertical line at mx - 1
    EXPECT_EQ(testPixel(5, 200), 0u);
}

// The last column and row are never pushed to the display: a pointer drawn there would stay behind.
TEST_F(IkonkyTest, CursorLeavesTheLastColumnAndRowAlone) {
    initKurzor();
    struct {
        // At (639, 479) the pointer would span columns 579 to 698, so it must be cut after 638.
        int mx, my;
    } pripady[] = {{512, 384}, {639, 479}, {638, 478}, {0, 0}, {320, 479}};
    for (auto& p : pripady) {
        SDL_FillRect(screen, nullptr, 0);
        testNastavMys(1, p.mx, p.my, 0);
        kresliKurzor();
        // Counts painted pixels in column 639 and row 479. The shared corner is counted twice,
        // which is harmless as the sum must be 0.
        int okraj = 0;
        for (int y = 0; y < 480; y++)
            okraj += testPixel(639, y) != 0;
        for (int x = 0; x < 640; x++)
            okraj += testPixel(x, 479) != 0;
        EXPECT_EQ(okraj, 0) << p.mx << "," << p.my;
        // With the mouse at 0 a line would fall at -1, off the screen, so there is nothing to look
        // for.
        if (p.mx > 0 && p.my > 0) {
            EXPECT_NE(testPixel(638, p.my - 1), 0u) << "the line still reaches the edge";
            EXPECT_NE(testPixel(p.mx - 1, 478), 0u);
        }
        EXPECT_EQ(screen->clip_rect.w, 640) << "the screen's own clipping comes back";
        akciaPrekresli(&zoznamPrekresli);
    }
}
