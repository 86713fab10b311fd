// Window scaling: the scale a desktop gets, full-screen centring, the nearest-neighbour copy of the
// dirty rectangles, the mouse read back in picture coordinates, and the video mode as the game sets it.
#include "interface.h"
#include "skala.h"
#include "testenv.h"

#include <cstdlib>
#include <string>

namespace {

TEST(Skala, DesktopSizeGivesTheLargestScaleWithinNinetyPercent) {
    struct {
        int w, h, skala;
    } pripady[] = {
        {0, 0, 1},       {640, 480, 1},   {1024, 768, 1},  {1280, 1024, 1}, {1366, 768, 1},
        {1440, 900, 1},  {1422, 1067, 1}, {1423, 1067, 2}, {1423, 1066, 1}, {1920, 1080, 2},
        {1920, 1200, 2}, {2560, 1440, 2}, {2560, 1600, 3}, {3840, 2160, 3}, {7680, 4320, 3},
    };
    for (auto& p : pripady)
        EXPECT_EQ(skalaPreDesktop(p.w, p.h), p.skala) << p.w << "x" << p.h;
}

TEST(Skala, AskedScaleIsLoweredUntilTheWindowFitsTheDesktop) {
    struct {
        int s, w, h, skala;
    } pripady[] = {
        {3, 1920, 1080, 2}, {3, 1920, 1440, 3}, {3, 1919, 1440, 2}, {2, 1280, 960, 2},
        {2, 1279, 960, 1},  {2, 1280, 959, 1},  {3, 1024, 768, 1},  {1, 640, 480, 1},
        {1, 320, 200, 1},   {3, 0, 0, 3},       {2, 0, 1080, 2},
    };
    for (auto& p : pripady)
        EXPECT_EQ(skalaCoSaZmesti(p.s, p.w, p.h), p.skala) << p.s << " on " << p.w << "x" << p.h;
}

TEST(Skala, FullScreenTakesTheLargestWholeScaleAndCentres) {
    struct {
        int w, h, skala, ox, oy;
    } pripady[] = {
        {640, 480, 1, 0, 0},      {800, 600, 1, 80, 60},     {1024, 768, 1, 192, 144},
        {1920, 1080, 2, 320, 60}, {2560, 1440, 3, 320, 0},   {3840, 2160, 4, 640, 120},
        {1280, 1024, 2, 0, 32},   {1279, 1080, 1, 319, 300},
    };
    for (auto& p : pripady) {
        int ox = -1, oy = -1;
        EXPECT_EQ(skalaCelaObrazovka(p.w, p.h, &ox, &oy), p.skala) << p.w << "x" << p.h;
        EXPECT_EQ(ox, p.ox) << p.w << "x" << p.h;
        EXPECT_EQ(oy, p.oy) << p.w << "x" << p.h;
    }
}

TEST(Skala, ScaleTextIsOneToThreeAndAnythingElseIsReported) {
    EXPECT_EQ(skalaZTextu("1"), 1);
    EXPECT_EQ(skalaZTextu("2"), 2);
    EXPECT_EQ(skalaZTextu("3"), 3);
    for (const char* zle : {"0", "4", "2x", "", "-1", "22"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(skalaZTextu(zle), 0) << zle;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("expected 1 to 3"), std::string::npos) << err;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(skalaZTextu(nullptr), 0);
    testing::internal::GetCapturedStderr();
}

TEST(Skala, RectangleAndMouseScaleBothWays) {
    SDL_Rect r = skalujObdlznik({10, 20, 30, 40}, 3, 5, 7);
    EXPECT_EQ(r.x, 35);
    EXPECT_EQ(r.y, 67);
    EXPECT_EQ(r.w, 90);
    EXPECT_EQ(r.h, 120);
    struct {
        int v, s, o, max, obraz;
    } mys[] = {
        {0, 1, 0, 640, 0},     {639, 1, 0, 640, 639},    {0, 2, 0, 640, 0},      {1, 2, 0, 640, 0},
        {2, 2, 0, 640, 1},     {1279, 2, 0, 640, 639},   {1500, 2, 0, 640, 639}, {319, 2, 320, 640, 0},
        {322, 2, 320, 640, 1}, {1919, 2, 320, 640, 639}, {959, 3, 0, 480, 319},  {1439, 3, 0, 480, 479},
    };
    for (auto& m : mys)
        EXPECT_EQ(skalaMysNaObraz(m.v, m.s, m.o, m.max), m.obraz) << m.v << " /" << m.s << " -" << m.o;
}

Uint32 citaj(SDL_Surface* s, int x, int y) {
    const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    memcpy(&v, p, s->format->BytesPerPixel);
    return v;
}

void zapis(SDL_Surface* s, int x, int y, Uint32 v) {
    memcpy((Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel, &v, s->format->BytesPerPixel);
}

// Every bpp the window may have, every scale: inside the rectangle each window pixel is the picture's
// pixel at (x / s, y / s); outside it nothing is touched.
// A small rectangle, and a large one that 32 bits at 2x and 3x stream past the cache; its window rows
// are 16-byte aligned for that, and the odd offsets make the first pixels go one at a time.
TEST(Skala, PixelsAreCopiedNearestNeighbourOnlyInsideTheRectangle) {
    struct {
        int w, h, navyse;
        SDL_Rect r;
        int ox, oy;
    } pripady[] = {{64, 48, 9, {5, 7, 21, 13}, 4, 3}, {400, 200, 12, {3, 1, 390, 190}, 4, 3}};
    for (auto& p : pripady)
        for (int bpp : {16, 24, 32})
            for (int s : {1, 2, 3, 4}) {
                SDL_Surface* obraz = SDL_CreateRGBSurface(SDL_SWSURFACE, p.w, p.h, bpp, 0, 0, 0, 0);
                SDL_Surface* okno =
                    SDL_CreateRGBSurface(SDL_SWSURFACE, p.w * s + p.navyse, p.h * s + 5, bpp, 0, 0, 0, 0);
                ASSERT_TRUE(obraz && okno);
                Uint32 maska = bpp == 32 ? 0xffffffffu : (1u << bpp) - 1;
                for (int y = 0; y < p.h; y++)
                    for (int x = 0; x < p.w; x++)
                        zapis(obraz, x, y, (Uint32)(x * 7919 + y * 104729 + 12345) & maska);
                const Uint32 pozadie = 0x5a5a5a & maska;
                for (int y = 0; y < okno->h; y++)
                    for (int x = 0; x < okno->w; x++)
                        zapis(okno, x, y, pozadie);
                const SDL_Rect r = p.r;
                skalujPixely(obraz, r, okno, s, p.ox, p.oy);
                int zle = 0;
                for (int y = 0; y < okno->h; y++)
                    for (int x = 0; x < okno->w; x++) {
                        int px = (x - p.ox) / s, py = (y - p.oy) / s;
                        bool dnu = x >= p.ox && y >= p.oy && px >= r.x && px < r.x + r.w && py >= r.y &&
                                   py < r.y + r.h;
                        Uint32 cakane = dnu ? citaj(obraz, px, py) : pozadie;
                        if (citaj(okno, x, y) != cakane) zle++;
                    }
                EXPECT_EQ(zle, 0) << p.w << "x" << p.h << ", " << bpp << " bits, scale " << s;
                SDL_FreeSurface(obraz);
                SDL_FreeSurface(okno);
            }
}

TEST(Skala, RectanglesPastTheEdgesAreCutToThePictureAndTheWindow) {
    SDL_Surface* obraz = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 32, 0, 0, 0, 0);
    SDL_Surface* okno = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 90, 32, 0, 0, 0, 0);
    SDL_FillRect(obraz, nullptr, 0x123456);
    SDL_FillRect(okno, nullptr, 0);
    // The window holds only 50x45 picture pixels at 2x: the rest of the rectangle is cut away.
    skalujPixely(obraz, {-10, -10, 200, 200}, okno, 2, 0, 0);
    EXPECT_EQ(citaj(okno, 0, 0), 0x123456u);
    EXPECT_EQ(citaj(okno, 99, 89), 0x123456u);
    SDL_FreeSurface(obraz);
    SDL_FreeSurface(okno);
}

struct SkalaRezim : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    }
    void TearDown() override {
        quitSkala();
        SDL_Quit();
        screen = nullptr;
        unsetenv("POMANCI_SCALE");
    }
};

// As the game sets it: at 2x the game draws a separate 640x480 picture and a frame's push scales it
// into the 1280x960 window; the mouse is read back in picture coordinates. sdl12-compat scales by
// itself, so there the game's picture is the 640x480 window itself.
TEST_F(SkalaRezim, ScaledWindowGetsTheScaledPictureAndTheMouseIsDividedBack) {
    setenv("POMANCI_SCALE", "2", 1);
    screen = skalaNastavRezim(nullptr, 32, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr);
    SDL_Surface* okno = SDL_GetVideoSurface();
    EXPECT_EQ(screen->w, 640);
    EXPECT_EQ(screen->h, 480);
    if (jeSdl12Compat()) {
        EXPECT_EQ(screen, okno);
        EXPECT_EQ(getSkala(), 1);
        return;
    }
    ASSERT_NE(screen, okno);
    EXPECT_EQ(okno->w, 1280);
    EXPECT_EQ(okno->h, 960);
    SDL_Rect bod = {100, 200, 3, 2};
    SDL_FillRect(screen, &bod, SDL_MapRGB(screen->format, 255, 0, 0));
    SDL_Rect mimo = {300, 300, 1, 1};
    SDL_FillRect(screen, &mimo, SDL_MapRGB(screen->format, 0, 255, 0));
    pushniObdlzniky(&bod, 1);
    Uint32 cervena = SDL_MapRGB(okno->format, 255, 0, 0);
    EXPECT_EQ(citaj(okno, 200, 400), cervena);
    EXPECT_EQ(citaj(okno, 205, 403), cervena);
    EXPECT_NE(citaj(okno, 206, 400), cervena);
    EXPECT_NE(citaj(okno, 200, 404), cervena);
    // Not queued, not pushed: the green pixel stays in the picture only.
    EXPECT_EQ(citaj(okno, 600, 600), SDL_MapRGB(okno->format, 0, 0, 0));

    SDL_WarpMouse(1001, 403);
    SDL_PumpEvents();
    int x = -1, y = -1;
    stavMysi(&x, &y);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 201);

    // A new mode (the full-screen switch) keeps what the picture showed.
    SDL_Surface* nove = skalaNastavRezim(screen, 32, SDL_SWSURFACE);
    ASSERT_NE(nove, nullptr);
    screen = nove;
    EXPECT_EQ(citaj(screen, 300, 300), SDL_MapRGB(screen->format, 0, 255, 0));
    EXPECT_EQ(citaj(SDL_GetVideoSurface(), 601, 601), SDL_MapRGB(okno->format, 0, 255, 0));
}

// The window is never resizable, so a resize event reports what the window manager made of it (when it
// restores the window after full screen, say). The game keeps its own window: a mode of the reported
// size would show the picture in a corner, and under sdl12-compat's scaling, which counts the event in
// its scaled pixels, it would grow the window on every return from full screen.
TEST_F(SkalaRezim, ResizeEventKeepsTheGamesOwnWindowAndPicture) {
    setenv("POMANCI_SCALE", "2", 1);
    screen = skalaNastavRezim(nullptr, 32, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr);
    SDL_Rect bod = {300, 300, 1, 1};
    SDL_FillRect(screen, &bod, SDL_MapRGB(screen->format, 0, 255, 0));
    const int velkosti[][2] = {{1280, 960}, {960, 720}, {1280, 720}, {640, 480}, {1920, 1080}};
    for (auto& v : velkosti) {
        SDL_Surface* predtym = screen;
        ASSERT_EQ(zmenVelkostOkna(v[0], v[1]), 1) << v[0] << "x" << v[1];
        ASSERT_NE(screen, nullptr);
        SDL_Surface* okno = SDL_GetVideoSurface();
        EXPECT_EQ(screen->w, 640);
        EXPECT_EQ(screen->h, 480);
        EXPECT_EQ(citaj(screen, 300, 300), SDL_MapRGB(screen->format, 0, 255, 0)) << v[0];
        if (jeSdl12Compat()) {
            EXPECT_EQ(screen, predtym) << "sdl12-compat fits the picture itself";
            continue;
        }
        EXPECT_EQ(okno->w, 1280) << v[0] << "x" << v[1];
        EXPECT_EQ(okno->h, 960) << v[0] << "x" << v[1];
        EXPECT_EQ(getSkala(), 2);
        if (v[0] == 1280 && v[1] == 960) {
            EXPECT_EQ(screen, predtym) << "the window already has its size";
        }
    }
}

TEST_F(SkalaRezim, OneTimesIsTheWindowSurfaceItselfAndABadScaleIsReported) {
    setenv("POMANCI_SCALE", "7", 1);
    testing::internal::CaptureStderr();
    screen = skalaNastavRezim(nullptr, 32, SDL_SWSURFACE);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"7\""), std::string::npos) << err;
    // The dummy driver reports no desktop size: the default scale is 1.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen, SDL_GetVideoSurface());
    EXPECT_EQ(screen->w, 640);
    EXPECT_EQ(getSkala(), 1);
    int x = -1, y = -1;
    SDL_WarpMouse(333, 444);
    SDL_PumpEvents();
    stavMysi(&x, &y);
    EXPECT_EQ(x, 333);
    EXPECT_EQ(y, 444);
}

} // namespace
