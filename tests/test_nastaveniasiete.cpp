// The network settings screen: the radio group of the state, the fields each state shows, the values.
#include "testenv.h"
#include "interface.h"
#include "jazyk.h"
#include "mainMenu.h"
#include "nastaveniaSiete.h"
#include "pisanie.h"
#include "siet.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_textfield.h"

#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>
#include <string>
#include <vector>

namespace {

struct Siet : SdlTest {
    int y0 = 0, h = 0; // top of the first state box, height of the heading
    void SetUp() override {
        SdlTest::SetUp();
        testAnglickaHra();
        initMainMenu(); // the background every frame starts from
        initNastaveniaSiete();
        initButton();
        initCheck();
        initTextfield();
        int w = 0;
        TTF_SizeUTF8(g_font, Text(27), &w, &h);
        y0 = 120 + h + 10;
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    }
    void TearDown() override {
        quitNastaveniaSiete();
        quitMainMenu();
        quitButton();
        quitCheck();
        quitTextfield();
        testPustiKlavesy();
        SdlTest::TearDown();
    }
    // y of the field below the captions (server clients or server address) and of the port field.
    int yPola() const { return y0 + h + 10; }
    int yPortu() const { return yPola() + 82 + h + 10; }
};

void tik() {
    akciaNastaveniaSiete();
    kresliNastaveniaSiete();
    pisanieZahod();
}

void klik(int x, int y) {
    testKlik(x, y, tik);
}

std::vector<Uint32> oblast(int x, int y, int w, int h) {
    std::vector<Uint32> v;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            v.push_back(testPixel(i, j));
    return v;
}

} // namespace

TEST_F(Siet, RadioGroupKeepsExactlyOneStateOn) {
    EXPECT_EQ(getNastaveniaSieteStav(), 0);
    struct Krok {
        int box, stav;
    } kroky[] = {{1, 1}, {2, 2}, {2, 2}, {0, 0}, {0, 0}, {1, 1}, {1, 1}};
    for (const Krok& k : kroky) {
        klik(112, y0 + 35 * k.box + 12);
        EXPECT_EQ(getNastaveniaSieteStav(), k.stav) << "box " << k.box;
    }
}

// All three boxes show the state: only the clicked one is ticked (each box is compared with its own
// first look, when only the first was ticked).
TEST_F(Siet, RadioGroupShowsOnlyTheChosenBoxTicked) {
    auto pohlad = [&]() {
        testNastavMys(1, 630, 20, 0);
        tik();
        std::vector<std::vector<Uint32>> v;
        for (int k = 0; k < 3; k++)
            v.push_back(oblast(100, y0 + 35 * k, 25, 25));
        return v;
    };
    auto zaciatok = pohlad();
    ASSERT_NE(zaciatok[0], zaciatok[1]);
    for (int kliknuty : {1, 2, 0, 2, 1, 0}) {
        klik(112, y0 + 35 * kliknuty + 12);
        auto teraz = pohlad();
        for (int k = 0; k < 3; k++) {
            bool akoNaZaciatku = (k == kliknuty) == (k == 0);
            EXPECT_EQ(teraz[k] == zaciatok[k], akoNaZaciatku)
                << "box " << k << " after a click on " << kliknuty;
        }
    }
}

TEST_F(Siet, EachStateShowsItsOwnFields) {
    testNastavMys(1, 0, 0, 0);
    auto pohlad = [&]() {
        tik();
        return std::make_pair(oblast(350, yPola(), 110, 32), oblast(350, yPortu(), 110, 32));
    };
    auto nic = pohlad();
    setNastaveniaSieteStav(2);
    auto klient = pohlad();
    setNastaveniaSieteStav(1);
    auto server = pohlad();
    // The none state shows no field; client and server show different texts in the same place and
    // both show the port.
    EXPECT_NE(klient.first, nic.first);
    EXPECT_NE(server.first, nic.first);
    EXPECT_NE(server.first, klient.first);
    EXPECT_NE(klient.second, nic.second);
    EXPECT_EQ(server.second, klient.second);
    setNastaveniaSieteStav(0);
    EXPECT_EQ(pohlad(), nic);
}

TEST_F(Siet, TypingGoesOnlyToTheShownFields) {
    // None: the port field is not there to type into.
    klik(400, yPortu() + 16);
    testStlac(SDLK_1, '1');
    tik();
    EXPECT_EQ(getSietovyPortServera(), 2200);
    // Server: number of clients and port.
    setNastaveniaSieteStav(1);
    klik(400, yPortu() + 16);
    testStlac(SDLK_BACKSPACE, 8);
    tik();
    EXPECT_EQ(getSietovyPortServera(), 220);
    klik(400, yPola() + 16);
    testStlac(SDLK_3, '3');
    tik();
    EXPECT_EQ(getPocetHracovKtoriSaPripoja(), 13);
    EXPECT_STREQ(getIPAdresaServera(), "127.0.0.1");
    // Client: the server address.
    setNastaveniaSieteStav(2);
    for (int i = 0; i < 6; i++)
        tik();
    klik(400, yPola() + 16);
    testStlac(SDLK_KP2, 0);
    tik();
    EXPECT_STREQ(getIPAdresaServera(), "127.0.0.12");
    EXPECT_EQ(getPocetHracovKtoriSaPripoja(), 13);
}

TEST_F(Siet, ValuesLiveAsText) {
    setSietovyPortServera(2345);
    EXPECT_EQ(getSietovyPortServera(), 2345);
    setPocetHracovKtoriSaPripoja(3);
    EXPECT_EQ(getPocetHracovKtoriSaPripoja(), 3);
    setIPAdresaServera("192.168.1.20");
    EXPECT_STREQ(getIPAdresaServera(), "192.168.1.20");
    setIPAdresaServera(std::string(400, '1').c_str());
    EXPECT_EQ(std::string(getIPAdresaServera()), std::string(255, '1'));
    // A state outside 0..2 leaves every box off; the next click sets a state again.
    setNastaveniaSieteStav(7);
    EXPECT_EQ(getNastaveniaSieteStav(), 7);
    klik(112, y0 + 70 + 12);
    EXPECT_EQ(getNastaveniaSieteStav(), 2);
}

TEST_F(Siet, BackAndNext) {
    klik(112, y0 + 70 + 12); // client
    klik(250, 420);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
    EXPECT_EQ(getNastaveniaSieteStav(), 2) << "Spet forgets the chosen state";
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    setNastaveniaSieteStav(1);
    klik(500, 420);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_VYBER_LEVEL);
    EXPECT_EQ(getNastaveniaSieteStav(), 1);
}

// "Dalej" as a client tries to connect and stays on this screen with the connecting message.
TEST_F(Siet, NextAsAClientConnectsAndStays) {
    ASSERT_EQ(SDLNet_Init(), 0);
    setSietovyPortServera(1); // nobody listens there
    setNastaveniaSieteStav(2);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    klik(500, 420);
    SDL_Delay(300);
    taktSiete(); // the next tick shows what the attempt found
    std::string err = testing::internal::GetCapturedStderr();
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA_SIETE);
    EXPECT_NE(out.find(std::string("Message: ") + Text(35)), std::string::npos) << out;
    EXPECT_NE(out.find("pripajam sa.."), std::string::npos) << out;
    EXPECT_NE(err.find("CHYBA: nemozem sa pripojit"), std::string::npos) << err;
    quitSiet();
    SDLNet_Quit();
}

// What the connection says covers neither a caption nor a field of this screen, and the next screen's
// message stands in its usual place again.
TEST_F(Siet, TheConnectionMessageCoversNoField) {
    setNastaveniaSieteStav(2);
    odstranSpravu();
    kresliNastaveniaSiete();
    kresliSpravu();
    auto bez = oblast(0, 0, 640, 400);
    for (int text : {35, TEXT_SPOJENIE_ZLYHALO, TEXT_CAKA_NA_HRACOV}) {
        SCOPED_TRACE(Text(text));
        zobrazSpravu(Text(text));
        kresliNastaveniaSiete();
        kresliSpravu();
        auto s = oblast(0, 0, 640, 400);
        int zmenene = 0, nadPortom = 0;
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 640; x++)
                if (s[y * 640 + x] != bez[y * 640 + x]) {
                    zmenene++;
                    if (y < yPortu() + 40) nadPortom++;
                }
        EXPECT_GT(zmenene, 500) << "no message drawn";
        EXPECT_EQ(nadPortom, 0) << "the message reaches the port field or above";
    }
    // Another screen's frame: the plate is back around y 240.
    SDL_FillRect(screen, nullptr, 0);
    kresliSpravu();
    EXPECT_NE(testPixel(320, 236), 0u);
    odstranSpravu();
}
