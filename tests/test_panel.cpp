// The status panel: weapon and bonus icons, round and reload marks, the bonus bar and the score text,
// read back from the drawn pixels.
#include "bulanec.h"
#include "ikonky.h"
#include "interface.h"
#include "panel.h"
#include "testenv.h"
#include "vec.h"

#include <SDL/SDL_ttf.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Colours are 0xRRGGBB, the form testPixel is compared in. Each part of the fake pictures has its
// own value, so a single pixel tells which part was drawn there.
const Uint32 POZADIE = 0x0a141e, PLNY = 0xff0000, PRAZDNY = 0x00ff00, NABIJA = 0x0000ff;
const Uint32 PRUH = 0x646464, VYPLN = 0xffff00, PISTOL = 0xff00ff, BROKOVNICA = 0x00ffff, DUCH = 0x808000;

// Saves a picture made of filled rectangles {x, y, w, h, colour}; the loader reads it by its content.
struct Obdlznik {
    int x, y, w, h;
    Uint32 farba;
};
// The masks put red, green and blue where 0xRRGGBB has them, so farba goes to SDL_FillRect
// unconverted. The rectangles are filled in list order, a later one covering an earlier one.
void ulozObrazok(const std::string& path, int w, int h, std::initializer_list<Obdlznik> casti) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    for (const Obdlznik& o : casti) {
        SDL_Rect r = {Sint16(o.x), Sint16(o.y), Uint16(o.w), Uint16(o.h)};
        SDL_FillRect(s, &r, o.farba);
    }
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// Panel pictures of plain colours in a folder of their own, so that every pixel can be predicted.
struct PanelTest : SdlTest {
    Bulanec pravy{}, lavy{};
    void SetUp() override {
        SdlTest::SetUp();
        std::string d = domov + "/hra";
        mkdir(d.c_str(), 0755);
        mkdir((d + "/image").c_str(), 0755);
        ulozObrazok(d + "/image/panel.png", 640, 50, {{0, 0, 640, 50, POZADIE}});
        // Three marks side by side, each 4 wide: a full round, an empty one, and a reload mark.
        ulozObrazok(d + "/image/naboj.png", 12, 8,
                    {{0, 0, 4, 8, PLNY}, {4, 0, 4, 8, PRAZDNY}, {8, 0, 4, 8, NABIJA}});
        // The upper 4 rows are the empty bar and the lower 4 its fill, both 102 wide.
        ulozObrazok(d + "/image/cas_bonus.png", 102, 8, {{0, 0, 102, 4, PRUH}, {0, 4, 102, 4, VYPLN}});
        ulozObrazok(d + "/image/ikonka.pistole.png", 20, 10, {{0, 0, 20, 10, PISTOL}});
        ulozObrazok(d + "/image/ikonka.brokovnica.png", 20, 10, {{0, 0, 20, 10, BROKOVNICA}});
        ulozObrazok(d + "/image/bonus_duch.png", 20, 16, {{0, 0, 20, 16, DUCH}});
        // The pictures are found relative to the working directory, so this has to come before
        // initIkonky and initPanel.
        ASSERT_EQ(chdir(d.c_str()), 0);
        testing::internal::CaptureStderr(); // the icons this folder lacks are reported
        initIkonky();
        initPanel();
        testing::internal::GetCapturedStderr();
        // Five rounds fill all five marks; a test that says nothing about ammunition relies on
        // that, as the network one does for its first mark.
        pravy.naboje[0] = 5;
        lavy.naboje[0] = 5;
        lavy.id = 1;
    }
    void TearDown() override {
        quitPanel();
        quitIkonky();
        quitPrekresli();
        SdlTest::TearDown();
    }
    // The screen is blacked first, so nothing from an earlier case can satisfy a check; even
    // POZADIE has to be painted anew. With obaja false the left player is passed as null, the
    // network game's form.
    void kresli(bool obaja = true) {
        SDL_FillRect(screen, nullptr, 0);
        kresliPanel(&pravy, obaja ? &lavy : nullptr);
    }
};

// Colour of round mark i (x0 the first mark's left edge).
Uint32 naboj(int x0, int i) {
    // Marks are 4 wide and stand 5 apart, so +1 lands inside a mark: for x0 597, mark 4 covers 617
    // to 620 and is read at 618.
    return testPixel(x0 + 5 * i + 1, 463);
}

// The score text as the panel should draw it, compared with the screen pixel by pixel.
bool skoreJe(const char* text) {
    int w = 0, h = 0;
    // Without a font the answer is false, which would also satisfy an EXPECT_FALSE; the tests
    // therefore assert g_font first.
    if (!g_font || TTF_SizeUTF8(g_font, text, &w, &h) != 0) return false;
    SDL_Surface* vzor = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, screen->format->Rmask,
                                             screen->format->Gmask, screen->format->Bmask, 0);
    // Blended text mixes its edge pixels with what lies under it, so the sample needs the panel's
    // own background colour (POZADIE) before the text is blitted.
    SDL_FillRect(vzor, nullptr, SDL_MapRGB(vzor->format, 0x0a, 0x14, 0x1e));
    SDL_Color biela = {255, 255, 255, 0};
    SDL_Surface* napis = TTF_RenderUTF8_Blended(g_font, text, biela);
    SDL_BlitSurface(napis, nullptr, vzor, nullptr);
    SDL_FreeSurface(napis);
    // The text is centred on x 320 with the half width rounded down: a width of 41 starts at 300.
    int x0 = 320 - w / 2, rozdiely = 0;
    SDL_LockSurface(vzor);
    // The text starts at row 447, and rows that would fall below the 480-line screen are not
    // compared.
    for (int y = 0; y < h && y + 447 < 480; y++) {
        for (int x = 0; x < w; x++) {
            Uint32 p = *(Uint32*)((Uint8*)vzor->pixels + y * vzor->pitch + x * 4);
            Uint8 r, g, b;
            SDL_GetRGB(p, vzor->format, &r, &g, &b);
            if (testPixel(x0 + x, 447 + y) != ((Uint32(r) << 16) | (Uint32(g) << 8) | b)) rozdiely++;
        }
    }
    SDL_UnlockSurface(vzor);
    SDL_FreeSurface(vzor);
    // Just outside the text the panel background shows.
    return rozdiely == 0 && testPixel(x0 - 2, 455) == POZADIE && testPixel(x0 + w + 1, 455) == POZADIE;
}

} // namespace

TEST_F(PanelTest, RoundMarksFullEmptyOrNone) {
    // plne is the number of full marks expected. Twelve rounds still show five, and -1 means no
    // marks at all, not five empty ones.
    struct Pripad {
        int naboje, plne;
    } pripady[] = {{3, 3}, {12, 5}, {1, 1}, {5, 5}, {0, -1}};
    for (const Pripad& p : pripady) {
        pravy.zbran = ZBRAN_BROKOVNICA;
        // The right player's slot 0 keeps the 5 rounds from SetUp, so with 3 rounds here, marks
        // read from the wrong weapon's slot would show up as full at 3 and 4.
        pravy.naboje[ZBRAN_BROKOVNICA] = p.naboje;
        lavy.naboje[0] = p.naboje;
        kresli();
        for (int i = 0; i < 5; i++) {
            Uint32 ocakavane = p.plne < 0 ? POZADIE : i < p.plne ? PLNY : PRAZDNY;
            EXPECT_EQ(naboj(597, i), ocakavane) << p.naboje << " rounds, right mark " << i;
            EXPECT_EQ(naboj(20, i), ocakavane) << p.naboje << " rounds, left mark " << i;
        }
        EXPECT_EQ(testPixel(597 + 4, 463), POZADIE) << "a gap between marks";
        EXPECT_EQ(testPixel(495, 458), BROKOVNICA) << "the right player's weapon";
        EXPECT_EQ(testPixel(105, 458), PISTOL) << "the left player's weapon";
    }
}

TEST_F(PanelTest, ReloadMarksGrowAsTheReloadProceeds) {
    // The expected counts follow (100 - cas) / 10 rounded down: 91 left gives 0, 90 gives 1, 45
    // gives 5. At 0 the reload is over, so there are no marks rather than ten.
    struct Pripad {
        int cas, znacky;
    } pripady[] = {{100, 0}, {91, 0}, {90, 1}, {45, 5}, {1, 9}, {0, 0}};
    // Reload marks share the strip with the round marks, so both players need an empty weapon
    // here.
    pravy.naboje[0] = 0;
    lavy.naboje[0] = 0;
    for (const Pripad& p : pripady) {
        pravy.casNabijania = p.cas;
        lavy.casNabijania = p.cas;
        kresli();
        for (int i = 0; i < 10; i++) {
            Uint32 ocakavane = i < p.znacky ? NABIJA : POZADIE;
            // Reload marks touch each other, one every 4 pixels, unlike the round marks with their
            // gap.
            EXPECT_EQ(testPixel(590 + 4 * i + 1, 463), ocakavane) << p.cas << " ticks left, right mark " << i;
            EXPECT_EQ(testPixel(9 + 4 * i + 1, 463), ocakavane) << p.cas << " ticks left, left mark " << i;
        }
    }
}

TEST_F(PanelTest, BonusBarAndIcon) {
    // The fill is one column per 5 ticks, rounded down: 500 gives 100, 250 gives 50, and 4 gives
    // none.
    struct Pripad {
        int bonus, cas, vypln;
    } pripady[] = {{BONUS_DUCH, 500, 100}, {BONUS_DUCH, 250, 50}, {BONUS_DUCH, 4, 0}, {BONUS_DUCH, 0, 0}};
    for (const Pripad& p : pripady) {
        pravy.bonus = lavy.bonus = p.bonus;
        pravy.casBonus = lavy.casBonus = p.cas;
        kresli();
        for (int x0 : {370, 160}) {
            // With no fill the column before it would lie left of the bar, so only the unfilled
            // side is checked.
            if (p.vypln > 0) {
                EXPECT_EQ(testPixel(x0 + p.vypln - 1, 472), VYPLN) << p.cas << " at " << x0;
            }
            // The first column after the fill must show the bare bar, which together with the
            // check above pins the fill's length exactly. Even at 500 ticks the last two of the
            // 102 columns stay bare.
            EXPECT_EQ(testPixel(x0 + p.vypln, 472), PRUH) << p.cas << " at " << x0;
            EXPECT_EQ(testPixel(x0 + 101, 472), PRUH);
            EXPECT_EQ(testPixel(x0 + 102, 472), POZADIE);
            EXPECT_EQ(testPixel(x0 + 5, 455), DUCH) << "the bonus icon";
        }
    }
    // It is bonus 0 that removes bar and icon; the case above with 0 ticks but a bonus set still
    // shows both.
    pravy.bonus = lavy.bonus = 0;
    kresli();
    EXPECT_EQ(testPixel(372, 472), POZADIE) << "no bonus, no bar";
    EXPECT_EQ(testPixel(375, 455), POZADIE);
}

TEST_F(PanelTest, ScoreShowsTheLeftPlayerFirst) {
    ASSERT_NE(g_font, nullptr);
    lavy.score = 2;
    pravy.score = 5;
    kresli();
    EXPECT_TRUE(skoreJe("2 : 5"));
    // The reversed text must fail, which shows that the pixel comparison can tell the two orders
    // apart.
    EXPECT_FALSE(skoreJe("5 : 2"));
}

TEST_F(PanelTest, NetworkGameShowsOnlyTheOwnHalf) {
    ASSERT_NE(g_font, nullptr);
    pravy.score = 7;
    lavy.score = 3;
    pravy.bonus = lavy.bonus = BONUS_DUCH;
    // 300 ticks fill 60 columns, so x 372, the bar's third column, lies in the fill.
    pravy.casBonus = lavy.casBonus = 300;
    kresli(false);
    EXPECT_TRUE(skoreJe("7"));
    EXPECT_EQ(naboj(597, 0), PLNY);
    EXPECT_EQ(testPixel(372, 472), VYPLN);
    // The left half must be painted background, not the black that kresli put there: the panel
    // picture still covers the full width.
    EXPECT_EQ(naboj(20, 0), POZADIE);
    EXPECT_EQ(testPixel(105, 458), POZADIE);
    EXPECT_EQ(testPixel(162, 472), POZADIE);
    bool pasik = false;
    // The 50-row panel sits at the bottom of the 480-line screen, so its update entry starts at 0,
    // 430.
    for (Prekreslenie* r = zoznamPrekresli; r; r = r->next)
        if (r->x == 0 && r->y == 430) pasik = true;
    EXPECT_TRUE(pasik) << "the band is queued for update";
}

// The shipped pictures: the marks of a full and of an empty round look different, and so do the
// weapons' icons.
TEST(PanelHra, RealPicturesShowTheMarks) {
    testDomov();
    testSpustiSdl();
    initIkonky();
    initPanel();
    Bulanec b{};
    b.naboje[0] = 5;
    kresliPanel(&b, nullptr);
    Uint32 plny = testPixel(599, 463), ikona = testPixel(500, 465);
    Uint32 bezBonusu[102];
    for (int i = 0; i < 102; i++)
        bezBonusu[i] = testPixel(370 + i, 472);
    // One round leaves mark 0 full and turns mark 4, 20 pixels further on, empty; the weapon stays
    // the same, so its icon must not change.
    b.naboje[0] = 1;
    b.casBonus = 500;
    b.bonus = BONUS_RYCHLOST;
    kresliPanel(&b, nullptr);
    EXPECT_NE(testPixel(599 + 20, 463), plny) << "mark 4 empty";
    EXPECT_EQ(testPixel(599, 463), plny) << "mark 0 still full";
    EXPECT_EQ(testPixel(500, 465), ikona);
    int zmenene = 0;
    for (int i = 0; i < 102; i++)
        zmenene += testPixel(370 + i, 472) != bezBonusu[i];
    // Half of the columns is enough, as some of the bar's pixels may happen to match the
    // background.
    EXPECT_GT(zmenene, 50) << "the bonus bar is drawn";
    quitPanel();
    quitIkonky();
    quitPrekresli();
    testZastavSdl();
}
