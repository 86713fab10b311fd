// The settings screen's own choices: the language found in lang/ and switched at once, and the display
// (window or full screen, the window's scale) kept in display.conf.
#include "interface.h"
#include "jazyk.h"
#include "nastavenia.h"
#include "nastaveniaSiete.h"
#include "skala.h"
#include "tapeta.h"
#include "testenv.h"
#include "volby.h"
#include "widget_button.h"
#include "widget_label.h"
#include "zobrazenie.h"

#include <SDL/SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct VolbyTest : SdlTest {
    std::string displej, jazyk;
    void SetUp() override {
        SdlTest::SetUp();
        testAnglickaHra();
        displej = std::string(getDomovskyAdresar()) + "/display.conf";
        jazyk = std::string(getDomovskyAdresar()) + "/language";
    }
    void spusti() {
        testing::internal::CaptureStdout();
        initTapeta();
        initNastaveniaSiete();
        initNastavenia();
        zmenNastavenia();
        initButton();
        testing::internal::GetCapturedStdout();
    }
    void koniec() {
        testing::internal::CaptureStdout();
        quitNastavenia();
        quitNastaveniaSiete();
        quitButton();
        quitTapeta();
        testing::internal::GetCapturedStdout();
    }
};

void tik() {
    akciaNastavenia();
    kresliNastavenia();
}

void klik(int x, int y) {
    testKlik(x, y, tik);
}

// Nothing but the menu background is drawn inside x0..x1, y0..y1.
bool jePozadie(int x0, int x1, int y0, int y1) {
    SDL_Surface* t = getTapeta();
    if (!t) return false;
    SDL_LockSurface(t);
    bool ok = true;
    for (int y = y0; y < y1 && ok; y++)
        for (int x = x0; x < x1 && ok; x++) {
            Uint32 p = 0;
            memcpy(&p, (Uint8*)t->pixels + y * t->pitch + x * t->format->BytesPerPixel,
                   t->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(p, t->format, &r, &g, &b);
            ok = testPixel(x, y) == (Uint32)((r << 16) | (g << 8) | b);
        }
    SDL_UnlockSurface(t);
    return ok;
}

const int JAZYK_X = 337, JAZYK_Y = 213, ZOBRAZENIE_X = 337, ZOBRAZENIE_Y = 263;

std::string nacitajStderr(int* vysledok, Zobrazenie* z) {
    testing::internal::CaptureStderr();
    *vysledok = nacitajZobrazenie(z);
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(Zobrazenie, NextChoiceGoesThroughEveryWindowScaleThenFullScreen) {
    struct Pripad {
        Zobrazenie z;
        int kniznica;
        Zobrazenie dalsie;
    } pripady[] = {
        {{0, 1}, 0, {0, 2}},
        {{0, 2}, 0, {0, 3}},
        {{0, 3}, 0, {0, SKALA_NA_MIERU}},
        {{0, SKALA_NA_MIERU}, 0, {1, SKALA_NA_MIERU}},
        {{1, SKALA_NA_MIERU}, 0, {0, 1}},
        {{1, 2}, 0, {0, 1}},
        // The library scales: only window and full screen, the scale kept as it was.
        {{0, 2}, 1, {1, 2}},
        {{1, 2}, 1, {0, 2}},
    };
    for (const Pripad& p : pripady) {
        Zobrazenie d = dalsieZobrazenie(p.z, p.kniznica);
        EXPECT_EQ(d.celaObrazovka, p.dalsie.celaObrazovka) << p.z.celaObrazovka << " " << p.z.skala;
        EXPECT_EQ(d.skala, p.dalsie.skala) << p.z.celaObrazovka << " " << p.z.skala;
    }
}

TEST_F(VolbyTest, DisplayFileKeepsEveryChoice) {
    Zobrazenie z = {1, 3};
    int r = 0;
    EXPECT_EQ(nacitajStderr(&r, &z), "") << "a missing file is no fault";
    EXPECT_EQ(r, 0);
    EXPECT_EQ(z.celaObrazovka, 1) << "and leaves the choice alone";
    for (Zobrazenie volba :
         {Zobrazenie{0, 1}, Zobrazenie{0, 2}, Zobrazenie{0, 3}, Zobrazenie{0, SKALA_NA_MIERU},
          Zobrazenie{1, SKALA_NA_MIERU}, Zobrazenie{1, 2}}) {
        ASSERT_EQ(ulozZobrazenie(&volba), 1);
        Zobrazenie spat = {7, 7};
        EXPECT_EQ(nacitajStderr(&r, &spat), "");
        EXPECT_EQ(r, 1);
        EXPECT_EQ(spat.celaObrazovka, volba.celaObrazovka);
        EXPECT_EQ(spat.skala, volba.skala);
    }
    EXPECT_EQ(testCitajSubor(displej), "1 # cela obrazovka (0 okno, 1 cela obrazovka)\n"
                                       "2 # skala okna: 1, 2, 3 alebo fit\n");
}

TEST_F(VolbyTest, BadDisplayFileGivesTheWindowThatFitsAndStaysAsItIs) {
    for (const char* obsah : {"", "1\n", "2 # full\nfit\n", "0\n4\n", "0\n0\n", "x\n2\n", "0\nfitx\n",
                              "1 2\n", "0\n-1\n", "0\n99999999999999999999\n"}) {
        testZapisSubor(displej, obsah);
        Zobrazenie z = {1, 3};
        int r = 1;
        std::string err = nacitajStderr(&r, &z);
        EXPECT_EQ(r, 0) << obsah;
        EXPECT_NE(err.find("display.conf"), std::string::npos) << obsah;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        EXPECT_EQ(z.celaObrazovka, 0) << obsah;
        EXPECT_EQ(z.skala, SKALA_NA_MIERU) << obsah;
        EXPECT_EQ(testCitajSubor(displej), obsah) << "reading never rewrites it";
    }
    testZapisSubor(displej, "0 # no comment needed\n  3\n");
    Zobrazenie z = {1, 1};
    int r = 0;
    nacitajStderr(&r, &z);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(z.skala, 3);
}

TEST_F(VolbyTest, LanguagesAreListedInTheirOwnNames) {
    VolbaJazyka v[MAX_JAZYKOV];
    int n = zoznamJazykov(v, MAX_JAZYKOV);
    ASSERT_EQ(n, 5);
    const char* kody[] = {"sk", "cz", "en", "fr", "ru"};
    const char* mena[] = {"Slovenčina", "Čeština", "English", "Français", "Русский"};
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(v[i].kod, kody[i]);
        EXPECT_STREQ(v[i].nazov, mena[i]);
    }
    EXPECT_EQ(zoznamJazykov(v, 2), 2) << "never more than asked for";

    // A translator's own file joins after ours, named by its code when it has no name line; names that
    // could not be a code are not languages.
    std::string d = testDocasnyAdresar("jazyky");
    mkdir((d + "/lang").c_str(), 0755);
    testZapisSubor(d + "/lang/en.lang", "font DejaVuSans.ttf 16\n");
    testZapisSubor(d + "/lang/de.lang", "font DejaVuSans.ttf 16\n");
    testZapisSubor(d + "/lang/ab.lang",
                   std::string("font DejaVuSans.ttf 16\n") + std::string(TEXT_NAZOV_JAZYKA, '\n') + "Abc\n");
    for (const char* zle : {"deu.lang", "d1.lang", "xx.txt", ".lang", "de.lang.bak"})
        testZapisSubor(d + "/lang/" + zle, "font DejaVuSans.ttf 16\n");
    char povodny[4096];
    ASSERT_TRUE(getcwd(povodny, sizeof povodny));
    ASSERT_EQ(chdir(d.c_str()), 0);
    n = zoznamJazykov(v, MAX_JAZYKOV);
    ASSERT_EQ(chdir(povodny), 0);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(v[0].kod, "en");
    EXPECT_STREQ(v[0].nazov, "en");
    EXPECT_STREQ(v[1].kod, "ab");
    EXPECT_STREQ(v[1].nazov, "Abc");
    EXPECT_STREQ(v[2].kod, "de");
}

// A switch reads the table again in place: captions that point into it, and labels made from it, show
// the new language; the choice is stored as the language file always held it.
TEST_F(VolbyTest, SwitchingTakesEffectAtOnceAndIsStored) {
    const char* tlacidlo = Text(TEXT_OK);
    Label* l = newLabel(65, 120, -2, Text(10));
    Label* iny = newLabel(65, 150, -2, "Weapons:"); // no text of the table (equal literals may be one)
    EXPECT_STREQ(l->text, "Weapons");
    int w = l->w;
    ASSERT_EQ(zmenJazyk("ru"), 1);
    EXPECT_EQ(testCitajSubor(jazyk), "ru\n");
    EXPECT_STREQ(getJazykStr(), "ru");
    EXPECT_EQ(getJazyk(), 5);
    EXPECT_STREQ(tlacidlo, "ОК") << "the same pointer, the new text";
    kresliLabel(l); // drawing a label takes its text anew
    EXPECT_STREQ(l->text, "Оружие");
    EXPECT_NE(l->w, w);
    EXPECT_EQ(obnovLabel(l), 0);
    EXPECT_EQ(obnovLabel(iny), 0) << "a label of another text stays";
    EXPECT_STREQ(iny->text, "Weapons:");
    EXPECT_STREQ(Text(TEXT_AKCIA_STRELBA), "Огонь");
    for (const char* zle : {"de", "e/", "../en", "", "enx"}) {
        EXPECT_EQ(zmenJazyk(zle), 0) << zle;
        EXPECT_EQ(testCitajSubor(jazyk), "ru\n") << zle;
    }
    EXPECT_EQ(zmenJazyk(nullptr), 0);
    destroyLabel(l);
    destroyLabel(iny);
}

// On the settings screen the language button goes through every language found and back, each click
// storing the choice and showing the screen in that language; the fields after the labels move with
// the labels' new widths, so none covers its label.
TEST_F(VolbyTest, LanguageButtonGoesThroughEveryLanguage) {
    spusti();
    tik();
    const char* poradie[] = {"fr", "ru", "sk", "cz", "en"};
    const char* mena[] = {"Français", "Русский", "Slovenčina", "Čeština", "English"};
    for (int i = 0; i < 5; i++) {
        auto nadpis = [] {
            Uint32 h = 0;
            for (int y = 116; y < 144; y++)
                for (int x = 65; x < 200; x++)
                    h = h * 31 + testPixel(x, y);
            return h;
        };
        Uint32 pred = nadpis();
        klik(JAZYK_X, JAZYK_Y);
        EXPECT_EQ(testCitajSubor(jazyk), std::string(poradie[i]) + "\n");
        EXPECT_STREQ(getPopisJazyka(), mena[i]);
        Uint32 po = nadpis();
        EXPECT_NE(po, pred) << "the weapons heading is drawn anew in " << poradie[i];
        // Between each label and its field only the background shows: no field covers its label.
        for (int id : {12, 16, 17}) {
            int w = 0, h = 0;
            TTF_SizeUTF8(g_font, Text(id), &w, &h);
            int y = id == 12 ? 295 : id == 16 ? 337 : 379;
            EXPECT_TRUE(jePozadie(65 + w + 2, 65 + w + 8, y, y + h)) << poradie[i] << " id " << id;
        }
    }
    koniec();
}

// The display button shows the choice, sets it at once and keeps it in display.conf; the settings file
// keeps its 23 lines.
TEST_F(VolbyTest, DisplayButtonSetsAndStoresTheChoice) {
    unsetenv("POMANCI_SCALE");
    spusti();
    tik();
    std::string konf = std::string(getDomovskyAdresar()) + "/pomanci.conf";
    std::string predtym = testCitajSubor(konf);
    struct Krok {
        const char* popis;
        int skala, cela;
        const char* subor;
    } kroky[] = {
        {"Full screen", -1, 1,
         "1 # cela obrazovka (0 okno, 1 cela obrazovka)\nfit # skala okna: 1, 2, 3 alebo fit\n"},
        {"Window 1\xC3\x97", 1, 0,
         "0 # cela obrazovka (0 okno, 1 cela obrazovka)\n1 # skala okna: 1, 2, 3 alebo fit\n"},
        {"Window 2\xC3\x97", 2, 0,
         "0 # cela obrazovka (0 okno, 1 cela obrazovka)\n2 # skala okna: 1, 2, 3 alebo fit\n"},
        {"Window 3\xC3\x97", 3, 0,
         "0 # cela obrazovka (0 okno, 1 cela obrazovka)\n3 # skala okna: 1, 2, 3 alebo fit\n"},
        {"Window, fit", -1, 0,
         "0 # cela obrazovka (0 okno, 1 cela obrazovka)\nfit # skala okna: 1, 2, 3 alebo fit\n"},
    };
    // Under sdl12-compat the library scales: the choice is only the window or the full screen.
    const Krok kniznica[] = {
        {"Full screen", -1, 1,
         "1 # cela obrazovka (0 okno, 1 cela obrazovka)\nfit # skala okna: 1, 2, 3 alebo fit\n"},
        {"Window", -1, 0,
         "0 # cela obrazovka (0 okno, 1 cela obrazovka)\nfit # skala okna: 1, 2, 3 alebo fit\n"},
    };
    const bool compat = jeSdl12Compat();
    EXPECT_STREQ(getPopisZobrazenia(), compat ? "Window" : "Window, fit");
    std::vector<Krok> poradie(compat ? std::begin(kniznica) : std::begin(kroky),
                              compat ? std::end(kniznica) : std::end(kroky));
    for (const Krok& k : poradie) {
        klik(ZOBRAZENIE_X, ZOBRAZENIE_Y);
        EXPECT_STREQ(getPopisZobrazenia(), k.popis);
        EXPECT_EQ(jeCelaObrazovka(), k.cela) << k.popis;
        if (k.skala > 0) {
            int w = 0, h = 0;
            skalaDesktop(&w, &h); // a window past the desktop's edges opens at the largest scale that fits
            EXPECT_EQ(getSkala(), skalaCoSaZmesti(k.skala, w, h)) << k.popis << " on " << w << "x" << h;
        }
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->w, 640);
        EXPECT_EQ(testCitajSubor(displej), k.subor);
    }
    koniec();
    std::string potom = testCitajSubor(konf);
    EXPECT_EQ(std::count(potom.begin(), potom.end(), '\n'), 23);
    EXPECT_EQ(potom, predtym);
}
