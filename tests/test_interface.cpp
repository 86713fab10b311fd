// The shell: update-rectangle clamps, draw-list order and painting, the message line, the event
// handling of Escape, the tick and the loop, the full-screen toggle, picture loading and the mouse seam.
#include "app.h"
#include "bulanec.h"
#include "hraSa.h"
#include "hudba.h"
#include "interface.h"
#include "nastaveniaSiete.h"
#include "testenv.h"
#include "widget_textfield.h"
#include "zvuky.h"

#include <SDL/SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <string>
#include <vector>

namespace {

struct Obdlznik {
    int x, y, w, h;
    bool operator==(const Obdlznik& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

std::ostream& operator<<(std::ostream& os, const Obdlznik& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

// The queued rectangles, newest first as the list holds them.
std::vector<Obdlznik> fronta() {
    std::vector<Obdlznik> v;
    for (Prekreslenie* r = zoznamPrekresli; r; r = r->next)
        v.push_back({r->x, r->y, r->w, r->h});
    return v;
}

SDL_Surface* plocha(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

struct InterfaceTest : SdlTest {
    void TearDown() override {
        quitImage();
        quitPrekresli();
        SdlTest::TearDown();
    }
};

} // namespace

TEST_F(InterfaceTest, UpdateRectanglesAreClampedToTheScreen) {
    struct Pripad {
        Obdlznik dane, ulozene;
    } pripady[] = {
        {{-5, -5, 20, 20}, {0, 0, 20, 20}},       // moved in, size kept
        {{630, 470, 50, 50}, {630, 470, 9, 9}},   // cut at column 638 and row 478
        {{0, 0, 640, 480}, {0, 0, 639, 479}},     // the last column and row are never updated
        {{639, 10, 5, 5}, {-1, 10, 0, 5}},        // starts in the last column: dropped
        {{10, 500, 5, 5}, {10, -1, 5, 0}},        // below the screen: dropped
        {{100, 100, 10, 10}, {100, 100, 10, 10}}, // inside: untouched
        {{-30, 50, 40, 10}, {0, 50, 40, 10}},     // a negative start keeps its width
        {{700, 10, 5, 5}, {-1, 10, 0, 5}},
    };
    for (const Pripad& p : pripady) {
        pridajPrekresli(&zoznamPrekresli, p.dane.x, p.dane.y, p.dane.w, p.dane.h);
        ASSERT_EQ(fronta().size(), 1u);
        EXPECT_EQ(fronta()[0], p.ulozene) << "queued " << p.dane;
        akciaPrekresli(&zoznamPrekresli);
        EXPECT_EQ(zoznamPrekresli, nullptr);
    }
}

TEST_F(InterfaceTest, UpdateRectanglesAreQueuedNewestFirstAndPushedWithoutError) {
    pridajPrekresli(&zoznamPrekresli, 1, 1, 5, 5);
    pridajPrekresli(&zoznamPrekresli, 2, 2, 5, 5);
    pridajPrekresli(&zoznamPrekresli, 639, 479, 5, 5); // skipped when pushed
    pridajPrekresli(&zoznamPrekresli, 3, 3, 0, 0);     // nothing to update
    std::vector<Obdlznik> v = fronta();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[2], (Obdlznik{2, 2, 5, 5}));
    EXPECT_EQ(v[3], (Obdlznik{1, 1, 5, 5}));
    akciaPrekresli(&zoznamPrekresli);
    EXPECT_EQ(zoznamPrekresli, nullptr);
}

// Paints a rectangle of the screen so that it differs from what was pushed.
static void zmenPixely(int x, int y, int w, int h, Uint8 r) {
    SDL_Rect o = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
    SDL_FillRect(screen, &o, SDL_MapRGB(screen->format, r, 7, 9));
}

static bool drzi(const SDL_Rect& a, const SDL_Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

TEST_F(InterfaceTest, AFramesRectanglesGoOutInOneCallNoneInsideAnother) {
    SDL_FillRect(screen, nullptr, 0);
    setMiesto_v_hre(0); // a whole-screen flip: the display shows the screen
    struct Pripad {
        const char* co;
        std::vector<Obdlznik> zmeny, fronta;
    } pripady[] = {
        {"nested and overlapping",
         {{20, 20, 30, 30}, {200, 100, 40, 40}},
         {{10, 10, 50, 50}, {20, 20, 10, 10}, {15, 15, 40, 40}, {190, 90, 60, 60}, {200, 100, 45, 45}}},
        {"many small ones", {{0, 0, 600, 400}}, {}},
        {"whole screen plus parts", {{300, 200, 10, 10}}, {{0, 0, 640, 480}, {300, 200, 10, 10}}},
    };
    for (int i = 0; i < 60; i++)
        pripady[1].fronta.push_back({(i % 10) * 60, (i / 10) * 60, 70, 70});
    for (const Pripad& p : pripady) {
        int pred = 0, po = 0, n = 0;
        testPoslednyPush(nullptr, &pred);
        for (const Obdlznik& z : p.zmeny)
            zmenPixely(z.x, z.y, z.w, z.h, (Uint8)(pred * 40 + 50));
        for (const Obdlznik& q : p.fronta)
            pridajPrekresli(&zoznamPrekresli, q.x, q.y, q.w, q.h);
        akciaPrekresli(&zoznamPrekresli);
        const SDL_Rect* r = testPoslednyPush(&n, &po);
        EXPECT_EQ(po, pred + 1) << p.co;
        ASSERT_GT(n, 0) << p.co;
        for (int a = 0; a < n; a++)
            for (int b = 0; b < n; b++)
                EXPECT_FALSE(a != b && drzi(r[a], r[b])) << p.co << ": " << a << " holds " << b;
        // Every changed pixel inside a queued rectangle went out.
        for (const Obdlznik& z : p.zmeny) {
            SDL_Rect zr = {(Sint16)z.x, (Sint16)z.y, (Uint16)z.w, (Uint16)z.h};
            int v = 0;
            for (int a = 0; a < n; a++)
                v += drzi(r[a], zr);
            EXPECT_EQ(v, 1) << p.co;
        }
    }
}

TEST_F(InterfaceTest, NothingIsPushedWhenNothingChanged) {
    setMiesto_v_hre(0);
    int pred = 0, po = 0;
    testPoslednyPush(nullptr, &pred);
    // A menu frame queues the whole screen and its buttons, with the same pixels as before.
    for (int i = 0; i < 3; i++) {
        pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
        pridajPrekresli(&zoznamPrekresli, 258, 175, 124, 40);
        akciaPrekresli(&zoznamPrekresli);
    }
    testPoslednyPush(nullptr, &po);
    EXPECT_EQ(po, pred);
    // One changed pixel goes out alone; outside the queued rectangles nothing does.
    zmenPixely(300, 190, 1, 1, 200);
    zmenPixely(10, 10, 5, 5, 200);
    pridajPrekresli(&zoznamPrekresli, 258, 175, 124, 40);
    akciaPrekresli(&zoznamPrekresli);
    int n = 0;
    const SDL_Rect* r = testPoslednyPush(&n, &po);
    EXPECT_EQ(po, pred + 1);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(Obdlznik({r[0].x, r[0].y, r[0].w, r[0].h}), (Obdlznik{300, 190, 1, 1}));
}

TEST_F(InterfaceTest, DrawListOrdersByLayerThenBottomEdgeLaterEqualsUnderneath) {
    // Entries are told apart by x; y + h is the bottom edge.
    struct Vstup {
        int x, y, h, vrstva;
    };
    struct Pripad {
        const char* co;
        std::vector<Vstup> vstupy;
        std::vector<int> poradie; // x values in painting order
    } pripady[] = {
        {"layer before bottom edge", {{1, 390, 10, 1}, {2, 0, 10, 1}, {3, 300, 100, 0}}, {3, 2, 1}},
        {"bottom edges ascending", {{1, 40, 10, 0}, {2, 20, 10, 0}, {3, 30, 10, 0}}, {2, 3, 1}},
        {"equal bottom: the later one first", {{1, 40, 10, 0}, {2, 30, 20, 0}, {3, 0, 50, 0}}, {3, 2, 1}},
        {"equal bottom among others",
         {{1, 10, 10, 0}, {2, 90, 10, 0}, {3, 10, 10, 0}, {4, 0, 5, 2}},
         {3, 1, 2, 4}},
    };
    for (const Pripad& p : pripady) {
        for (const Vstup& v : p.vstupy)
            pridajImage(&zoznamImage, nullptr, v.x, v.y, 5, v.h, 0, 0, 5, 5, v.vrstva, 0);
        std::vector<int> poradie;
        for (Image* i = zoznamImage; i; i = i->next)
            poradie.push_back(i->x);
        EXPECT_EQ(poradie, p.poradie) << p.co;
        zoznamImageShow(&zoznamImage);
        EXPECT_EQ(zoznamImage, nullptr) << p.co;
    }
}

// The frame's list finds places through its index; another list walks from the front. Both must give
// the same order for many entries with few distinct layers and bottom edges (many ties).
TEST_F(InterfaceTest, DrawListOrderOfManyTiedEntriesIsTheWalkingOrder) {
    Image* chodza = nullptr;
    srand(11);
    for (int i = 0; i < 2000; i++) {
        int vrstva = rand() % 3, y = rand() % 8, h = rand() % 4;
        pridajImage(&zoznamImage, nullptr, i, y, 5, h, 0, 0, 5, h, vrstva, 0);
        pridajImage(&chodza, nullptr, i, y, 5, h, 0, 0, 5, h, vrstva, 0);
        if (i == 1000) { // the frame's list changed behind the index's back
            Image* prva = zoznamImage;
            zoznamImage = prva->next;
            free(prva);
            Image* druha = chodza;
            chodza = druha->next;
            free(druha);
        }
    }
    int n = 0;
    for (Image *a = zoznamImage, *b = chodza; a || b; a = a->next, b = b->next, n++) {
        ASSERT_TRUE(a && b) << n;
        ASSERT_EQ(a->x, b->x) << "entry " << n;
    }
    EXPECT_EQ(n, 1999);
    zoznamImageShow(&chodza);
}

TEST_F(InterfaceTest, DrawListPaintsFirstAddedOnTopAndQueuesMargins) {
    SDL_FillRect(screen, nullptr, 0);
    SDL_Surface* cervena = plocha(20, 20, 255, 0, 0);
    SDL_Surface* modra = plocha(20, 20, 0, 0, 255);
    SDL_Surface* zelena = plocha(20, 40, 0, 255, 0);
    pridajImage(&zoznamImage, cervena, 100, 100, 20, 20, 0, 0, 20, 20, 1, 1);
    pridajImage(&zoznamImage, modra, 100, 100, 20, 20, 0, 0, 20, 20, 1, 1);
    // Its h says 100, its source only 10 rows: painted 10 rows high, ordered and queued by h.
    pridajImage(&zoznamImage, zelena, 300, 100, 20, 100, 0, 0, 20, 10, 0, 1);
    pridajImage(&zoznamImage, nullptr, 400, 100, 20, 20, 0, 0, 20, 20, 0, 1); // missing picture
    pridajImage(&zoznamImage, modra, 500, 100, 20, 20, 0, 0, 20, 20, 0, 0);   // painted, not queued
    zoznamImageShow(&zoznamImage);
    EXPECT_EQ(zoznamImage, nullptr);

    EXPECT_EQ(testPixel(110, 110), 0xff0000u);
    EXPECT_EQ(testPixel(310, 105), 0x00ff00u);
    EXPECT_EQ(testPixel(310, 115), 0x000000u);
    EXPECT_EQ(testPixel(510, 110), 0x0000ffu);

    std::vector<Obdlznik> v = fronta();
    ASSERT_EQ(v.size(), 4u);
    std::vector<Obdlznik> cakane = {
        {90, 90, 40, 40}, {90, 90, 40, 40}, {390, 90, 40, 40}, {290, 90, 40, 120}};
    for (const Obdlznik& c : cakane)
        EXPECT_NE(std::find(v.begin(), v.end(), c), v.end()) << c;
    SDL_FreeSurface(cervena);
    SDL_FreeSurface(modra);
    SDL_FreeSurface(zelena);
}

TEST_F(InterfaceTest, MessageLineIsPrintedCentredAndQueued) {
    ASSERT_NE(g_font, nullptr);
    testing::internal::CaptureStdout();
    zobrazSpravu("Ahoj svet");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Message: Ahoj svet\n");

    SDL_FillRect(screen, nullptr, 0);
    kresliSpravu();
    int w = 0, h = 0;
    TTF_SizeUTF8(g_font, "Ahoj svet", &w, &h);
    std::vector<Obdlznik> v = fronta();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].x, 100);
    EXPECT_EQ(v[0].y, 230);
    EXPECT_EQ(v[0].w, 440);
    EXPECT_GE(v[0].h, h + 20 - 2);
    EXPECT_LE(v[0].h, h + 20 + 2);
    // White text lies between the left edge (640 - w) / 2 and its right end, nothing outside; the
    // dark plate under it is no text.
    int vlavo = 640, vpravo = -1;
    for (int y = 240; y < 240 + h; y++)
        for (int x = 0; x < 640; x++)
            if (testPixel(x, y) != 0 && testPixel(x, y) != 0x10141C) {
                vlavo = std::min(vlavo, x);
                vpravo = std::max(vpravo, x);
            }
    EXPECT_GE(vlavo, (640 - w) / 2);
    EXPECT_LE(vpravo, (640 - w) / 2 + w);
    EXPECT_LT(vlavo, 320);
    EXPECT_GT(vpravo, 320);
    // The line's top is y 240: the text's rows start in its first few and end inside its height.
    int hore = 480, dole = -1;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x += 1)
            if (testPixel(x, y) != 0 && testPixel(x, y) != 0x10141C)
                hore = std::min(hore, y), dole = std::max(dole, y);
    EXPECT_GE(hore, 240);
    EXPECT_LT(hore, 240 + h / 2);
    EXPECT_LT(dole, 240 + h);
    // Pixel for pixel: the plate from y 234, the text blitted at ((640 - w) / 2, 240).
    SDL_Surface* vzor = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    SDL_Surface* text = renderText("Ahoj svet", SDL_Color{255, 255, 255, 0});
    ASSERT_NE(vzor, nullptr);
    ASSERT_NE(text, nullptr);
    SDL_FillRect(vzor, nullptr, 0);
    SDL_Rect doska = {(Sint16)((640 - (w + 24)) / 2), 234, (Uint16)(w + 24), (Uint16)(h + 12)};
    SDL_FillRect(vzor, &doska, SDL_MapRGB(vzor->format, 16, 20, 28));
    SDL_Rect kam = {(Sint16)((640 - w) / 2), 240, 0, 0};
    SDL_BlitSurface(text, nullptr, vzor, &kam);
    int inych = 0;
    for (int y = 200; y < 300; y++)
        for (int x = 0; x < 640; x++)
            inych += testPixel(x, y) != (((Uint32*)vzor->pixels)[y * vzor->pitch / 4 + x] & 0xFFFFFF);
    EXPECT_EQ(inych, 0) << "the message line is not where it belongs";
    SDL_FreeSurface(text);
    SDL_FreeSurface(vzor);
    akciaPrekresli(&zoznamPrekresli);

    // A removed message draws nothing, but its place is still pushed so the old text leaves the display.
    testing::internal::CaptureStdout();
    odstranSpravu();
    SDL_FillRect(screen, nullptr, 0);
    kresliSpravu();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(fronta().size(), 1u);
    EXPECT_EQ(fronta()[0], (Obdlznik{100, 230, 440, TTF_FontHeight(g_font) + 20}));
    for (int x = 0; x < 640; x += 7)
        EXPECT_EQ(testPixel(x, 250), 0u) << x;
    akciaPrekresli(&zoznamPrekresli);

    // A text longer than the line keeps its first 255 characters and still draws.
    std::string dlhy(400, 'm');
    testing::internal::CaptureStdout();
    zobrazSpravu(dlhy.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Message: " + dlhy.substr(0, 255) + "\n");
    kresliSpravu();
    EXPECT_EQ(fronta().size(), 1u);
}

TEST_F(InterfaceTest, EscapeLeavesOnlyTheLevelSelection) {
    struct Pripad {
        unsigned int pred, po;
    } pripady[] = {
        {MIESTO_VYBER_LEVEL, MIESTO_MENU},         {MIESTO_MENU, MIESTO_MENU},
        {MIESTO_NASTAVENIA, MIESTO_NASTAVENIA},    {MIESTO_NASTAVENIA_SIETE, MIESTO_NASTAVENIA_SIETE},
        {MIESTO_TABULKA, MIESTO_TABULKA},          {MIESTO_AUTORY, MIESTO_AUTORY},
        {MIESTO_VYHODNOTENIE, MIESTO_VYHODNOTENIE}};
    for (const Pripad& p : pripady) {
        miesto_v_hre = p.pred;
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        EXPECT_EQ(spracujUdalost(&e), 1);
        EXPECT_EQ(miesto_v_hre, p.po) << "Escape on screen " << p.pred;
    }
    // Other keys and user events of other codes change nothing.
    miesto_v_hre = MIESTO_VYBER_LEVEL;
    SDL_Event k = {};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_a;
    spracujUdalost(&k);
    SDL_Event u = {};
    u.type = SDL_USEREVENT;
    u.user.code = 1;
    spracujUdalost(&u);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_VYBER_LEVEL);
}

// Ticks counted over a simulated clock that moves on in uneven steps, with a stall in the middle.
TEST_F(InterfaceTest, TicksFollowDeadlinesWithoutDrift) {
    testNastavHodiny(nullptr);
    Uint64 t = 5000000, zostava = 0;
    int ticks = 0;
    // An hour in steps of 1 to 7 ms: exactly 40 ticks a second, the first at once.
    const Uint64 hodina = 3600ull * 1000000;
    for (int i = 0; t < 5000000 + hodina; i++, t += 1000 * (1 + i % 7))
        ticks += taktNaRade(t, &zostava);
    EXPECT_EQ(ticks, 3600 * 40);
    // Once the due ticks have run, the next one is a tick away at most.
    while (taktNaRade(t, &zostava))
        ticks++;
    EXPECT_EQ(ticks, 3600 * 40 + 1);
    EXPECT_GT(zostava, 0u);
    EXPECT_LE(zostava, (Uint64)TAKT_US);
    // A stall of a second: a few late ticks back to back, then the deadlines start anew from then on.
    t += 1000000;
    int dobehnute = 0;
    while (taktNaRade(t, &zostava))
        dobehnute++;
    EXPECT_GE(dobehnute, 1);
    EXPECT_LE(dobehnute, TAKT_DOBIEHANIE + 1);
    EXPECT_EQ(zostava, (Uint64)TAKT_US);
    // Slightly late ticks are all made up: 60 ms late gives three ticks at once.
    t += zostava + 60000;
    dobehnute = 0;
    while (taktNaRade(t, &zostava))
        dobehnute++;
    EXPECT_EQ(dobehnute, 3);
}

// A clock that moves on 300 ms every time it is read: every frame is far too slow.
Uint64 pomaleHodiny() {
    static Uint64 t = 1000000;
    return t += 300000;
}

TEST_F(InterfaceTest, NoInputIsLostWhenFramesAreSlow) {
    testNastavHodiny(pomaleHodiny);
    miesto_v_hre = MIESTO_VYBER_LEVEL;
    // Many slow rounds: nothing fills the event queue while the frames lag.
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(krokSlucky(), 1);
    SDL_Event e;
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS), 0);
    // A key pressed during a slow frame is handled in the next round.
    SDL_Event esc = {};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&esc), 0);
    ASSERT_EQ(krokSlucky(), 1);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
    testNastavHodiny(nullptr);
}

TEST_F(InterfaceTest, FullScreenToggleSetsTheModeAnewWithTheFlippedFlagAndKeepsThePicture) {
    SDL_Rect bod = {100, 100, 4, 4};
    SDL_FillRect(screen, &bod, SDL_MapRGB(screen->format, 255, 255, 255));
    for (int i = 0; i < 2; i++) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(toggleFullscreen(), 1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->w, 640);
        EXPECT_EQ((SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) != 0, i == 0);
        EXPECT_EQ(testPixel(101, 101), 0xffffffu) << "round " << i;
    }
}

// The game repeats held keys every millisecond: a held F1 must switch once, not once per repeat.
TEST_F(InterfaceTest, HeldF1SwitchesOnceUntilItIsReleased) {
    SDL_Event dole, hore;
    memset(&dole, 0, sizeof dole);
    dole.type = SDL_KEYDOWN;
    dole.key.keysym.sym = SDLK_F1;
    hore = dole;
    hore.type = SDL_KEYUP;
    auto cela = [] { return (SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) != 0; };
    EXPECT_EQ(spracujUdalost(&dole), 1);
    EXPECT_TRUE(cela());
    for (int i = 0; i < 5; i++)
        spracujUdalost(&dole);
    EXPECT_TRUE(cela());
    spracujUdalost(&hore);
    spracujUdalost(&dole);
    EXPECT_FALSE(cela());
}

// Texts from files and the network may end inside a UTF-8 letter; SDL_ttf would read past their end.
// Each text sits just before a page that may not be read, so reading one byte too far kills the test.
TEST_F(InterfaceTest, BrokenUtf8IsDrawnAsQuestionMarksAndNeverReadPastItsEnd) {
    ASSERT_NE(g_font, nullptr);
    char* stranky = (char*)mmap(nullptr, 8192, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(stranky, MAP_FAILED);
    ASSERT_EQ(mprotect(stranky + 4096, 4096, PROT_NONE), 0);
    struct Pripad {
        const char *text, *opraveny;
    } pripady[] = {
        {"ab\xF0", "ab?"},
        {"ab\xE0", "ab?"},
        {"a\xF0"
         "b",
         "a?b"},
        {"\xE2\x82", "??"},
        {"\xC4", "?"},
        {"\xC4\x8D\xF0\x9F\x98", "\xC4\x8D???"},
        {"\x80x\xFF\xC0\xAF", "?x???"},
        {"\xC5\xA1\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC5\xA1\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    SDL_Color biela = {255, 255, 255, 0};
    for (const Pripad& p : pripady) {
        size_t n = strlen(p.text) + 1;
        char* text = stranky + 4096 - n;
        memcpy(text, p.text, n);
        int w = 0, h = 0, ocakavanaW = 0, ocakavanaH = 0;
        EXPECT_EQ(rozmerTextu(text, &w, &h), 0) << p.opraveny;
        ASSERT_EQ(TTF_SizeUTF8(g_font, p.opraveny, &ocakavanaW, &ocakavanaH), 0);
        EXPECT_EQ(w, ocakavanaW) << p.opraveny;
        EXPECT_EQ(h, ocakavanaH) << p.opraveny;
        SDL_Surface* s = renderText(text, biela);
        SDL_Surface* ocakavany = TTF_RenderUTF8_Blended(g_font, p.opraveny, biela);
        ASSERT_NE(s, nullptr) << p.opraveny;
        ASSERT_NE(ocakavany, nullptr);
        ASSERT_EQ(s->w, ocakavany->w) << p.opraveny;
        ASSERT_EQ(s->h, ocakavany->h) << p.opraveny;
        for (int y = 0; y < s->h; y++)
            ASSERT_EQ(memcmp((Uint8*)s->pixels + y * s->pitch,
                             (Uint8*)ocakavany->pixels + y * ocakavany->pitch, (size_t)s->w * 4),
                      0)
                << p.opraveny << " row " << y;
        SDL_FreeSurface(s);
        SDL_FreeSurface(ocakavany);
        EXPECT_STREQ(text, p.text); // the caller's text is left as it is
        platneUtf8(text);
        EXPECT_STREQ(text, p.opraveny);
    }
    munmap(stranky, 8192);
}

// SDL_ttf writes before the start of its picture when a later letter's ink reaches left of the text
// (U+0488 after one letter): a hiscore name, a peer's name or a chat line must never get there.
TEST_F(InterfaceTest, LettersWhoseInkReachesLeftOfTheTextAreDrawnAsQuestionMarks) {
    ASSERT_NE(g_font, nullptr);
    struct Pripad {
        const char *text, *kresleny;
    } pripady[] = {
        {"x\xD2\x88", "x?"},
        {")\xD2\x88\xD2\x88y", ")??y"},
        {"\xD2\x88x", "\xD2\x88x"},           // the first letter SDL_ttf shifts itself
        {"x\xCC\x81", "x\xCC\x81"},           // an accent over the letter stays inside
        {"abcdef\xD2\x88", "abcdef\xD2\x88"}, // far enough from the start
    };
    SDL_Color biela = {255, 255, 255, 0};
    for (const Pripad& p : pripady) {
        int w = 0, h = 0, ocakavanaW = 0, ocakavanaH = 0;
        EXPECT_EQ(rozmerTextu(p.text, &w, &h), 0) << p.kresleny;
        ASSERT_EQ(TTF_SizeUTF8(g_font, p.kresleny, &ocakavanaW, &ocakavanaH), 0);
        EXPECT_EQ(w, ocakavanaW) << p.kresleny;
        SDL_Surface* s = renderText(p.text, biela);
        ASSERT_NE(s, nullptr) << p.kresleny;
        EXPECT_EQ(s->w, ocakavanaW) << p.kresleny;
        SDL_FreeSurface(s);
    }
}

TEST_F(InterfaceTest, LoadImageConvertsWithOrWithoutAlphaAndReportsMissingFiles) {
    std::string subor = domov + "/obrazok.png"; // a BMP under a PNG name: the loader looks at the content
    SDL_Surface* s = plocha(8, 6, 10, 20, 30);
    ASSERT_EQ(SDL_SaveBMP(s, subor.c_str()), 0);
    SDL_FreeSurface(s);

    SDL_Surface* a = loadImage(subor.c_str(), 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->w, 8);
    EXPECT_NE(a->format->Amask, 0u);
    SDL_Surface* b = loadImage(subor.c_str(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->format->Amask, 0u);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);

    testing::internal::CaptureStderr();
    EXPECT_EQ(loadImage("./image/niet-ho.png", 1), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("niet-ho.png"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(InterfaceTest, MouseSeamGivesTestValuesThenTheRealMouse) {
    int x = -1, y = -1;
    testNastavMys(1, 12, 34, SDL_BUTTON(1));
    EXPECT_EQ(stavMysi(&x, &y), SDL_BUTTON(1));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    EXPECT_EQ(stavMysi(nullptr, nullptr), SDL_BUTTON(1));

    testNastavMys(0, 0, 0, 0);
    SDL_WarpMouse(50, 60);
    SDL_PumpEvents();
    EXPECT_EQ(stavMysi(&x, &y), 0);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
}

TEST_F(InterfaceTest, ScreenSwitchStartsMenuMusicOnlyForTheMenuAndTheTable) {
    testing::internal::CaptureStderr();
    initAudio();
    initHudba();
    testing::internal::GetCapturedStderr();
    for (unsigned int n = MIESTO_MENU; n <= MIESTO_VYHODNOTENIE; n++) {
        skonciHudbu();
        setMiesto_v_hre(n);
        EXPECT_EQ(miesto_v_hre, n);
        bool menu = n == MIESTO_MENU || n == MIESTO_TABULKA;
        EXPECT_EQ(getPraveHra(), menu ? HUDBA_MENU : 0) << "screen " << n;
        EXPECT_EQ(Mix_PlayingMusic(), menu ? 1 : 0) << "screen " << n;
        EXPECT_EQ(zoznamPrekresli, nullptr) << "screen " << n; // the frame pushed its rectangles
    }
    quitAudio();
    quitHudba();
}

TEST_F(InterfaceTest, EscapeEndsALocalMatchButOnlyDisconnectsANetworkOne) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    vytvorDomovskyAdresar();
    initHraSa();
    initBulanec();
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;

    // Local: the match is freed and its results follow (a draw offers nobody to the table).
    static char riadok[] = "SETPLOCHA ./image/niet.png";
    char* level[] = {riadok, nullptr};
    nacitajLevel(getZapas(), level);
    vytvorBulancov(getZapas(), 2, 0);
    miesto_v_hre = MIESTO_HRA;
    EXPECT_EQ(spracujUdalost(&e), 1);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_VYHODNOTENIE);
    EXPECT_EQ(getZapas()->pole.armadaBulancov, nullptr);

    // Network: the match stays until its own end handling notices the disconnection. (Escape is let go
    // first: a held Escape repeats, and only a new press steps back.)
    SDL_Event pusti = e;
    pusti.type = SDL_KEYUP;
    EXPECT_EQ(spracujUdalost(&pusti), 1);
    nacitajLevel(getZapas(), level);
    vytvorBulancov(getZapas(), 2, 0);
    setNastaveniaSieteStav(1);
    miesto_v_hre = MIESTO_HRA;
    EXPECT_EQ(spracujUdalost(&e), 1);
    std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("rozpajam siet..\n"), std::string::npos) << out;
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA);
    EXPECT_NE(getZapas()->pole.armadaBulancov, nullptr);
    setNastaveniaSieteStav(0);
    uvolniZapas(getZapas());
    quitBulanec();
    quitHraSa(getZapas());
}

// The background copy gives the very pixels of a blit, for a picture in the screen's format, one in
// another format and one smaller than the screen.
TEST_F(InterfaceTest, BackgroundCopyGivesThePixelsOfABlit) {
    SDL_Surface* a = plocha(640, 480, 0, 0, 0);
    SDL_Surface* b = plocha(300, 200, 0, 0, 0);
    SDL_Surface* rovnaky = SDL_DisplayFormat(a);
    SDL_Surface* iny = SDL_CreateRGBSurface(SDL_SWSURFACE, 700, 500, 24, 0xff, 0xff00, 0xff0000, 0);
    SDL_Surface* maly = SDL_DisplayFormat(b);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    for (SDL_Surface* o : {rovnaky, iny, maly}) {
        SDL_LockSurface(o);
        for (int y = 0; y < o->h; y++)
            for (int i = 0; i < o->w * o->format->BytesPerPixel; i++)
                ((Uint8*)o->pixels)[y * o->pitch + i] = (Uint8)(y * 7 + i * 13);
        SDL_UnlockSurface(o);
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 1, 2, 3));
        SDL_BlitSurface(o, nullptr, screen, nullptr);
        std::vector<Uint8> ocakavane((Uint8*)screen->pixels,
                                     (Uint8*)screen->pixels + screen->pitch * screen->h);
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 1, 2, 3));
        kresliPozadie(o);
        EXPECT_EQ(memcmp(ocakavane.data(), screen->pixels, ocakavane.size()), 0) << o->w << "x" << o->h;
        SDL_FreeSurface(o);
    }
}

namespace {

int kresleneMenu = 0, kreslenaHra = 0;
Uint8 farbaMenu = 50;

void kresliPocitaneMenu() {
    kresleneMenu++;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, farbaMenu, 20, 30));
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void kresliPocitanuHru() {
    kreslenaHra++;
}

const Obrazovka pocitaneObrazovky[] = {
    {nullptr, nullptr, 0}, {nullptr, kresliPocitaneMenu, 1}, {nullptr, kresliPocitanuHru, 0}};

// n ticks: how many menu frames were drawn and how many pushes went out.
void tiky(int n, int* kreslene, int* pushe) {
    int pred = kresleneMenu, p0 = 0, p1 = 0;
    testPoslednyPush(nullptr, &p0);
    for (int i = 0; i < n; i++)
        akcia();
    testPoslednyPush(nullptr, &p1);
    *kreslene = kresleneMenu - pred;
    *pushe = p1 - p0;
}

void stlacA() {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    spracujUdalost(&e);
}

} // namespace

TEST_F(InterfaceTest, AStillMenuIsDrawnOnlyAfterSomethingChanged) {
    nastavObrazovky(pocitaneObrazovky, 3, nullptr, nullptr);
    testNastavMys(1, 100, 100, 0);
    setMiesto_v_hre(1);
    EXPECT_EQ(kresleneMenu, 1); // the switch draws the new screen
    int kreslene = -1, pushe = -1;
    tiky(30, &kreslene, &pushe);
    EXPECT_EQ(kreslene, 0);
    EXPECT_EQ(pushe, 0);

    struct Pripad {
        const char* co;
        void (*zmen)();
        int potom; // frames drawn in the five still ticks that follow
    } pripady[] = {
        {"mouse moved", [] { testNastavMys(1, 101, 100, 0); }, 0},
        {"button pressed", [] { testNastavMys(1, 101, 100, SDL_BUTTON(1)); }, 5}, // held: every tick
        {"button released", [] { testNastavMys(1, 101, 100, 0); }, 0},
        {"marked by the screen", [] { oznacZmenu(); }, 0},
        {"message shown", [] { zobrazSpravu("Sprava"); }, 0},
        {"message removed", [] { odstranSpravu(); }, 0},
        {"new video mode", [] { obrazovkaNanovo(); }, 0},
        {"key event", stlacA, 0},
    };
    for (const Pripad& p : pripady) {
        farbaMenu = (Uint8)(farbaMenu + 20);
        p.zmen();
        tiky(1, &kreslene, &pushe);
        EXPECT_EQ(kreslene, 1) << p.co;
        EXPECT_EQ(pushe, 1) << p.co; // the changed picture goes out
        tiky(5, &kreslene, &pushe);
        EXPECT_EQ(kreslene, p.potom) << p.co << ", the ticks after it";
    }
    zapojProgram();
}

TEST_F(InterfaceTest, AStillMenuIsDrawnOnceASecondWithoutAPushAndTheMatchEveryTick) {
    nastavObrazovky(pocitaneObrazovky, 3, nullptr, nullptr);
    testNastavMys(1, 100, 100, 0);
    setMiesto_v_hre(1);
    int kreslene = -1, pushe = -1;
    tiky(39, &kreslene, &pushe);
    EXPECT_EQ(kreslene, 0);
    tiky(1, &kreslene, &pushe);
    EXPECT_EQ(kreslene, 1); // a change nobody marked would show now
    EXPECT_EQ(pushe, 0);    // but nothing changed

    setMiesto_v_hre(2);
    int pred = kreslenaHra;
    tiky(10, &kreslene, &pushe);
    EXPECT_EQ(kreslenaHra - pred, 10);
    zapojProgram();
}

TEST_F(InterfaceTest, ASelectedTextFieldKeepsItsMenuDrawnForTheBlinkingCursor) {
    nastavObrazovky(pocitaneObrazovky, 3, nullptr, nullptr);
    testNastavMys(1, 100, 100, 0);
    setMiesto_v_hre(1);
    Textfield* t = newTextfield(300, 300, "meno");
    for (int zvoleny : {0, 1}) {
        t->zvoleny = zvoleny;
        int pred = kresleneMenu;
        for (int i = 0; i < 10; i++) {
            akciaTextfield(t);
            akcia();
        }
        EXPECT_EQ(kresleneMenu - pred, zvoleny ? 10 : 0) << "selected " << zvoleny;
    }
    destroyTextfield(t);
    zapojProgram();
}

TEST_F(InterfaceTest, AnUncoveredWindowGetsTheWholePictureAgain) {
    nastavObrazovky(pocitaneObrazovky, 3, nullptr, nullptr);
    testNastavMys(1, 100, 100, 0);
    setMiesto_v_hre(1);
    int kreslene = -1, pushe = -1, pred = 0, po = 0;
    tiky(3, &kreslene, &pushe);
    ASSERT_EQ(pushe, 0);
    testPoslednyPush(nullptr, &pred);
    SDL_Event e = {};
    e.type = SDL_VIDEOEXPOSE;
    EXPECT_EQ(spracujUdalost(&e), 1);
    testPoslednyPush(nullptr, &po);
    EXPECT_EQ(po, pred + 1);
    zapojProgram();
}
