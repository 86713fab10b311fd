// The match frame drawn by parts: after every tick of a busy match the screen holds, byte for byte, what
// a whole redraw of the same frame gives; a still paused match draws and pushes nothing; the frames
// that must draw everything do.
#include "match_fixture.h"

#include "keytable.h"
#include "nastaveniaSiete.h"
#include "panel.h"
#include "snimka.h"

#include <cstring>

namespace {

unsigned skript = 777;

} // namespace

struct SnimkaTest : MatchTest {
    SDL_Surface* cela = nullptr; // every frame drawn whole, beside the screen
    char** level = nullptr;
    int pushov = 0;

    void SetUp() override {
        MatchTest::SetUp();
        initPanel();
        cela = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        ASSERT_NE(cela, nullptr);
        testReferencia(cela);
        nastavKlavesy();
        level = loadSubor("./data/level07-ice.level"); // robots, animations, teleports and pipes
        ASSERT_NE(level, nullptr);
        setSemienkoZapasu(true, 99);
        nacitajLevel(Z(), level);
        vytvorBulancov(Z(), 2, 0);
        for (int i = 0; i < 2; i++)
            for (int z = 1; z <= 6; z++)
                hrac(i)->naboje[z] = 40;
        for (int i = 0; i < 6; i++)
            pridajZbran(Z());
    }
    void TearDown() override {
        testPustiKlavesy();
        setNastaveniaSieteStav(0);
        testReferencia(nullptr);
        SDL_FreeSurface(cela);
        quitPanel();
        MatchTest::TearDown();
        destroySubor(level);
    }
    // The first pixel where the screen and the whole redraw differ, or "" when none does.
    std::string rozdiel() const {
        int bpp = screen->format->BytesPerPixel;
        for (int y = 0; y < screen->h; y++) {
            const Uint8* a = (const Uint8*)screen->pixels + (size_t)y * screen->pitch;
            const Uint8* b = (const Uint8*)cela->pixels + (size_t)y * cela->pitch;
            if (memcmp(a, b, (size_t)screen->w * bpp) == 0) continue;
            int x = 0;
            while (memcmp(a + x * bpp, b + x * bpp, bpp) == 0)
                x++;
            return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
        return "";
    }
    // One tick and its frame; the screen checked against the whole redraw.
    void tik(int t) {
        akciaHraSa(Z());
        kresliHraSa(Z());
        akciaPrekresli(&zoznamPrekresli);
        ASSERT_EQ(rozdiel(), "") << "tick " << t;
    }
    void hracKlavesy() {
        testPustiKlavesy();
        for (int h = 0; h < 2; h++) {
            unsigned r = dalsie(&skript);
            if (r % 5 < 4) testKlaves(klavesy[h][r % 5], 1);
            if ((r >> 3) % 2 == 0) testKlaves(klavesy[h][4], 1);
            if ((r >> 5) % 7 == 0) testKlaves(klavesy[h][5], 1);
        }
    }
    void prepniPauzu() {
        testPustiKlavesy();
        testKlaves(112, 1); // once: the key works again 10 ticks after a toggle
        tik(-1);
        testKlaves(112, 0);
        for (int i = 0; i < 11; i++)
            tik(-1);
    }
    static int pushy() {
        int volani = 0;
        testPoslednyPush(nullptr, &volani);
        return volani;
    }
};

TEST_F(SnimkaTest, EveryFrameOfABusyMatchEqualsAWholeRedraw) {
    for (int t = 0; t < 900; t++) {
        if (t % 9 == 0) hracKlavesy();
        if (t % 150 == 40) { // bomb-balls that bounce, explode and leave fire
            strela(ZBRAN_BOMBBALL, 300, 200, 3, 0, 6);
            strela(ZBRAN_BOMBBALL, 100, 300, 0, -3, 8);
            pridajVec(P(), 200 + t % 200, 150, VEC_MAX_VYBUCH, nullptr);
        }
        if (t % 200 == 100) pridajZbran(Z());
        tik(t);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(getKolo(Z()), 0) << "somebody should have died";
    // Paused, then on again: the pause picture comes and goes.
    prepniPauzu();
    ASSERT_EQ(getPauza(Z()), 1);
    for (int t = 0; t < 20; t++)
        tik(t);
    prepniPauzu();
    ASSERT_EQ(getPauza(Z()), 0);
    for (int t = 0; t < 60; t++) {
        if (t % 9 == 0) hracKlavesy();
        tik(t);
    }
}

// The rectangles pushed after each tick of a scripted match, as text.
static std::string hrajAZapisPushy(SnimkaTest* t, bool celeSnimky) {
    testCeleSnimky(celeSnimky);
    skript = 4242;
    setSemienkoZapasu(true, 5);
    nacitajLevel(Z(), t->level);
    vytvorBulancov(Z(), 2, 0);
    for (int i = 0; i < 2; i++)
        for (int z = 1; z <= 6; z++)
            t->hrac(i)->naboje[z] = 40;
    SDL_FillRect(screen, nullptr, 0);
    obnovOkno(); // both runs start from a display that shows the same black screen
    std::string pushy;
    for (int k = 0; k < 600; k++) {
        if (k % 9 == 0) t->hracKlavesy();
        if (k % 150 == 40) MatchTest::strela(ZBRAN_BOMBBALL, 300, 200, 3, 0, 6);
        if (k == 300) zapniVypniPauzu(Z());
        if (k == 340) zapniVypniPauzu(Z());
        akciaHraSa(Z());
        kresliHraSa(Z());
        akciaPrekresli(&zoznamPrekresli);
        int n = 0;
        const SDL_Rect* r = testPoslednyPush(&n, nullptr);
        pushy += std::to_string(k) + ":";
        for (int i = 0; i < n; i++)
            pushy += " " + std::to_string(r[i].x) + "," + std::to_string(r[i].y) + "," +
                     std::to_string(r[i].w) + "," + std::to_string(r[i].h);
        pushy += "\n";
    }
    testCeleSnimky(0);
    return pushy;
}

// The push compares only where the screen may differ from the display: it must push what comparing
// every queued rectangle pushes, tick by tick.
TEST_F(SnimkaTest, APartFramePushesWhatAWholeComparisonPushes) {
    std::string ciastocne = hrajAZapisPushy(this, false);
    std::string cele = hrajAZapisPushy(this, true);
    EXPECT_EQ(ciastocne, cele);
    EXPECT_GT(ciastocne.size(), 6000u) << "the match should push on most ticks";
}

TEST_F(SnimkaTest, APausedNetworkMatchWithChatEqualsAWholeRedraw) {
    setNastaveniaSieteStav(1);
    for (int t = 0; t < 100; t++) {
        if (t % 9 == 0) hracKlavesy();
        tik(t);
    }
    prepniPauzu();
    ASSERT_EQ(getPauza(Z()), 1);
    for (int t = 0; t < 60; t++) {
        if (t == 10) chatPridajRiadok("Jano: ahoj");
        if (t == 25) chatPridajRiadok("Fero: ideme?");
        testPustiKlavesy();
        if (t >= 30 && t < 40) testKlaves(SDLK_a + t % 3, 1); // the typed line grows
        if (t == 45) testKlaves(SDLK_BACKSPACE, 1);
        tik(t);
    }
}

TEST_F(SnimkaTest, AStillPausedMatchDrawsAndPushesNothing) {
    for (int t = 0; t < 60; t++) {
        if (t % 9 == 0) hracKlavesy();
        tik(t);
    }
    prepniPauzu();
    // Whatever was still flying when the pause began has its last frame now.
    for (int t = 0; t < 3; t++)
        tik(t);
    int pred = pushy();
    for (int t = 0; t < 40; t++) {
        tik(t);
        EXPECT_EQ(testPocetZmenenych(), 0) << t;
    }
    EXPECT_EQ(pushy(), pred);
}

TEST_F(SnimkaTest, ScreenSwitchLevelMessageAndNewModeDrawEverything) {
    struct Pripad {
        const char* co;
        void (*urob)(SnimkaTest*);
    } pripady[] = {
        {"nothing", [](SnimkaTest*) {}},
        {"message line", [](SnimkaTest*) { zobrazSpravu("Hello"); }},
        {"same message again", [](SnimkaTest*) { zobrazSpravu("Hello"); }},
        {"screen switch", [](SnimkaTest*) { setMiesto_v_hre(MIESTO_HRA); }},
        {"exposed window", [](SnimkaTest*) { obnovOkno(); }},
        {"new video mode", [](SnimkaTest*) { obrazovkaNanovo(); }},
        {"new level", [](SnimkaTest* t) { ::nacitajLevel(Z(), t->level); }},
    };
    bool celu[] = {false, true, false, true, true, true, true};
    prepniPauzu();
    for (int t = 0; t < 3; t++)
        tik(t);
    for (size_t i = 0; i < sizeof pripady / sizeof pripady[0]; i++) {
        kresliHraSa(Z());
        pripady[i].urob(this);
        kresliHraSa(Z());
        EXPECT_EQ(testPocetZmenenych() == -1, celu[i]) << pripady[i].co;
        EXPECT_EQ(rozdiel(), "") << pripady[i].co;
    }
}

// Hand-made frames: pictures whose order, place or content change in ways a match rarely shows.
struct SnimkaRucne : SdlTest {
    SDL_Surface* cela = nullptr;
    SDL_Surface* pozadie = nullptr;
    SDL_Surface* a = nullptr;
    SDL_Surface* b = nullptr;
    SDL_Surface* c = nullptr; // over the field

    static SDL_Surface* obrazok(Uint8 r, Uint8 g, Uint8 alfa) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 30, 30, 32, 0xff0000, 0xff00,
                                              0xff, 0xff000000);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, 40, alfa));
        return s;
    }
    void SetUp() override {
        SdlTest::SetUp();
        cela = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        pozadie = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        for (int y = 0; y < 480; y += 8) { // stripes, so that a misplaced copy shows
            SDL_Rect r = {0, (Sint16)y, 640, 4};
            SDL_FillRect(pozadie, &r, SDL_MapRGB(pozadie->format, (Uint8)y, 90, 200));
        }
        a = obrazok(250, 10, 160);
        b = obrazok(10, 250, 200);
        c = obrazok(200, 200, 120);
        testReferencia(cela);
    }
    void TearDown() override {
        testReferencia(nullptr);
        for (SDL_Surface* s : {cela, pozadie, a, b, c})
            SDL_FreeSurface(s);
        quitImage();
        SdlTest::TearDown();
    }
    // One frame: two pictures of the draw list, then one picture over the field with its version.
    void snimka(SDL_Surface* prvy, int x1, SDL_Surface* druhy, int x2, unsigned verzia) {
        zacniSnimku();
        pridajImage(&zoznamImage, prvy, x1, 100, 30, 30, 0, 0, 30, 30, 1, 0);
        pridajImage(&zoznamImage, druhy, x2, 100, 30, 30, 0, 0, 30, 30, 1, 0);
        zoznamImageShow(&zoznamImage);
        kresliObrazok(c, nullptr, 300, 300, verzia);
        dokonciSnimku(pozadie);
    }
    bool rovnake() const {
        for (int y = 0; y < 480; y++)
            if (memcmp((Uint8*)screen->pixels + y * screen->pitch, (Uint8*)cela->pixels + y * cela->pitch,
                       640 * 4))
                return false;
        return true;
    }
};

TEST_F(SnimkaRucne, OrderPlaceAndContentChangesAreDrawn) {
    struct {
        const char* co;
        bool druhyPrvy; // the draw list's two tied entries come the other way round
        int posun;      // the second one moves by this many pixels
        bool inyObsah;  // the overlay's pixels change, its surface stays
    } kroky[] = {
        {"first frame", false, 0, false},
        {"nothing", false, 0, false},
        {"tied entries swap", true, 0, false},
        {"nothing again", true, 0, false},
        {"one pixel to the right", true, 1, false},
        {"overlay content", true, 1, true},
        {"and back", false, 0, false},
    };
    unsigned verzia = novaVerzia();
    for (auto& k : kroky) {
        if (k.inyObsah) {
            SDL_FillRect(c, nullptr, SDL_MapRGBA(c->format, 0, 0, 255, 90));
            verzia = novaVerzia();
        }
        if (k.druhyPrvy)
            snimka(b, 110 + k.posun, a, 100, verzia);
        else
            snimka(a, 100, b, 110 + k.posun, verzia);
        EXPECT_TRUE(rovnake()) << k.co;
    }
}

// What the display shows, kept from the rectangles each push sends: a frame that changed everywhere is
// pushed whole without its copy taken, and whatever comes next must still reach the display.
struct SnimkaDisplej : SnimkaRucne {
    SDL_Surface* displej = nullptr;
    SDL_Surface* x = nullptr; // two opaque overlays: the pixels under them are theirs alone
    SDL_Surface* y = nullptr;

    void SetUp() override {
        SnimkaRucne::SetUp();
        displej = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        x = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        y = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        SDL_FillRect(x, nullptr, SDL_MapRGB(x->format, 200, 30, 30));
        SDL_FillRect(y, nullptr, SDL_MapRGB(y->format, 30, 30, 200));
        SDL_FillRect(screen, nullptr, 0);
        obnovOkno();
        SDL_BlitSurface(screen, nullptr, displej, nullptr);
    }
    void TearDown() override {
        for (SDL_Surface* s : {displej, x, y})
            SDL_FreeSurface(s);
        SnimkaRucne::TearDown();
    }
    // A grid of 240 pictures shifted by posun, the one at index `ina` by its own amount, and an opaque
    // overlay at (300, 440).
    void mriezka(int posun, int ina, int jejPosun, SDL_Surface* nad) {
        zacniSnimku();
        for (int i = 0; i < 240; i++) {
            int px = 10 + (i % 20) * 31 + (i == ina ? jejPosun : posun), py = 10 + (i / 20) * 35;
            pridajImage(&zoznamImage, a, px, py, 30, 30, 0, 0, 30, 30, 1, 1);
        }
        zoznamImageShow(&zoznamImage);
        SDL_Rect z = {0, 0, 30, 30};
        kresliObrazok(nad, &z, 300, 440, 0);
        pridajPrekresli(&zoznamPrekresli, 300, 440, 30, 30);
        dokonciSnimku(pozadie);
        pushni();
    }
    void pushni() {
        akciaPrekresli(&zoznamPrekresli);
        int n = 0;
        const SDL_Rect* r = testPoslednyPush(&n, nullptr);
        for (int i = 0; i < n; i++) {
            SDL_Rect z = r[i], k = r[i];
            SDL_BlitSurface(screen, &z, displej, &k);
        }
    }
    // The first pixel where the display and the screen differ (the last column and row never go out).
    std::string rozdiel() const {
        for (int py = 0; py < 479; py++)
            for (int px = 0; px < 639; px++) {
                Uint32 p = ((Uint32*)((Uint8*)screen->pixels + py * screen->pitch))[px];
                Uint32 q = ((Uint32*)((Uint8*)displej->pixels + py * displej->pitch))[px];
                if (p != q) return "pixel " + std::to_string(px) + "," + std::to_string(py);
            }
        return "";
    }
};

TEST_F(SnimkaDisplej, EveryPushLeavesTheDisplayShowingTheScreen) {
    mriezka(0, -1, 0, x); // the first frame: everything
    ASSERT_EQ(rozdiel(), "") << "first frame";
    mriezka(0, 5, 1, x); // by parts, compared
    EXPECT_GT(testPocetZmenenych(), 0);
    ASSERT_EQ(rozdiel(), "") << "one picture moved";
    mriezka(9, -1, 0, y); // everything moved: pushed whole
    EXPECT_EQ(testPocetZmenenych(), -1);
    ASSERT_EQ(rozdiel(), "") << "everything moved";
    // The overlay as it was two frames ago: equal to what the screen held before the whole push, not
    // to what the display shows.
    mriezka(9, -1, 0, x);
    EXPECT_GT(testPocetZmenenych(), 0);
    EXPECT_EQ(rozdiel(), "") << "by parts after a whole push";
    int n = 0;
    const SDL_Rect* r = testPoslednyPush(&n, nullptr);
    ASSERT_EQ(n, 1) << "only the overlay changed";
    EXPECT_TRUE(r[0].x == 300 && r[0].y == 440 && r[0].w == 30 && r[0].h == 30)
        << r[0].x << "," << r[0].y << "," << r[0].w << "," << r[0].h;
    mriezka(0, -1, 0, y);
    ASSERT_EQ(rozdiel(), "") << "everything moved back";
    // A screen that does not record draws the old overlay there again.
    SDL_Rect z = {0, 0, 30, 30}, kam = {300, 440, 0, 0};
    SDL_BlitSurface(x, &z, screen, &kam);
    pridajPrekresli(&zoznamPrekresli, 300, 440, 30, 30);
    kresliloBezOznamenia();
    pushni();
    EXPECT_EQ(rozdiel(), "") << "a frame that did not record after a whole push";
    mriezka(0, -1, 0, y);
    EXPECT_EQ(rozdiel(), "") << "a recorded frame again";
}

// The plain copy of an opaque picture lands exactly where SDL's blit puts it, clipped the same way.
TEST_F(SnimkaRucne, AnOpaquePictureIsCopiedAsSdlBlitsIt) {
    SDL_Surface* obr = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    SDL_Surface* maly = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, screen->format->Rmask,
                                             screen->format->Gmask, screen->format->Bmask, 0);
    ASSERT_NE(maly, nullptr);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            ((Uint32*)((Uint8*)maly->pixels + y * maly->pitch))[x] = SDL_MapRGB(maly->format, x * 6, y * 8, 99);
    struct {
        const char* co;
        SDL_Rect zdroj;
        int x, y;
        SDL_Rect orez; // the screen's clip rectangle
    } pripady[] = {
        {"inside", {0, 0, 40, 30}, 100, 100, {0, 0, 640, 480}},
        {"part of it", {5, 7, 20, 11}, 100, 100, {0, 0, 640, 480}},
        {"off the left and top", {0, 0, 40, 30}, -13, -9, {0, 0, 640, 480}},
        {"off the right and bottom", {0, 0, 40, 30}, 620, 465, {0, 0, 640, 480}},
        {"source beyond the picture", {30, 20, 40, 30}, 50, 50, {0, 0, 640, 480}},
        {"negative source", {-6, -4, 40, 30}, 50, 50, {0, 0, 640, 480}},
        {"clipped on every side", {0, 0, 40, 30}, 195, 295, {200, 300, 30, 20}},
        {"outside the clip", {0, 0, 40, 30}, 10, 10, {200, 300, 30, 20}},
    };
    for (auto& p : pripady) {
        SDL_SetClipRect(screen, nullptr);
        SDL_BlitSurface(pozadie, nullptr, screen, nullptr);
        SDL_BlitSurface(pozadie, nullptr, obr, nullptr);
        SDL_SetClipRect(screen, &p.orez);
        SDL_SetClipRect(obr, &p.orez);
        kopirujObrazok(maly, p.zdroj, p.x, p.y);
        SDL_Rect z = p.zdroj, c = {(Sint16)p.x, (Sint16)p.y, 0, 0};
        SDL_BlitSurface(maly, &z, obr, &c);
        bool rovnako = true;
        for (int y = 0; y < 480 && rovnako; y++)
            rovnako = memcmp((Uint8*)screen->pixels + y * screen->pitch, (Uint8*)obr->pixels + y * obr->pitch,
                             640 * 4) == 0;
        EXPECT_TRUE(rovnako) << p.co;
    }
    SDL_SetClipRect(screen, nullptr);
    SDL_FreeSurface(maly);
    SDL_FreeSurface(obr);
}

// A whole frame copies the background only where no opaque picture lies; pictures drawn from right to
// left leave the gaps between them to be copied too.
TEST_F(SnimkaRucne, AWholeFrameKeepsTheBackgroundBetweenOpaquePictures) {
    SDL_Surface* plny = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, screen->format->Rmask,
                                             screen->format->Gmask, screen->format->Bmask, 0);
    ASSERT_NE(plny, nullptr);
    SDL_FillRect(plny, nullptr, SDL_MapRGB(plny->format, 20, 200, 90));
    testCeleSnimky(1);
    for (int k = 0; k < 3; k++) {
        zacniSnimku();
        pridajImage(&zoznamImage, a, k == 1 ? 200 : 500, 105, 30, 30, 0, 0, 30, 30, 1, 0); // comes and goes
        zoznamImageShow(&zoznamImage);
        kresliObrazok(plny, nullptr, 300, 100, 0);
        kresliObrazok(plny, nullptr, 100, 100, 0);
        kresliObrazok(plny, nullptr, -20, 300, 0); // off the left edge
        dokonciSnimku(pozadie);
        EXPECT_TRUE(rovnake()) << "frame " << k;
    }
    testCeleSnimky(0);
    SDL_FreeSurface(plny);
}
