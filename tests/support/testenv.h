// Shared test environment: real SDL on the dummy drivers, a temporary home folder, the game folder.
#pragma once
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <string>

// A fresh folder $TMPDIR/pomanci-TAG-XXXXXX (or under /tmp), removed with all it holds when the test
// process ends.
std::string testDocasnyAdresar(const char* tag);
// Points USERPROFILE at a fresh temporary folder and returns it (the home is FOLDER/Pomanci, not made).
std::string testDomov();
// Makes a temporary game folder (links to the built pictures, sounds, music, fonts and languages, a
// private copy of data/), changes into it and returns its path.
std::string testKopiaHry();
// SDL with timer and video on the dummy driver, a 32-bit 640x480 screen, TTF and the font, the three
// mutexes; everything the shell would set up before the modules start.
void testSpustiSdl();
void testZastavSdl();
// Files
void testZapisSubor(const std::string& path, const std::string& content);
std::string testCitajSubor(const std::string& path);
// Keyboard: hold or release one key in the array SDL_GetKeyState hands out.
void testKlaves(int sdlkey, int held);
// A key pressed as the event loop hands it to the text lines: its code and the character SDL's
// unicode translation gives (0 for none).
void testStlac(int sym, int znak = 0);
// Each character of text pressed in turn, as typed with Shift where it needs one.
void testNapis(const char* text);
void testPustiKlavesy();
// Pixel of the screen as 0xRRGGBB.
Uint32 testPixel(int x, int y);

// The menu screens' starting point: a private game folder and a home whose language file says English,
// the language read.
void testAnglickaHra();
// A left click at (x, y) on a screen whose tick is `tik`: pressed for one tick, then released for as
// many ticks as the buttons' shared pause between two clicks lasts.
void testKlik(int x, int y, void (*tik)());

// Fixture: temporary home, SDL up, working directory the game folder (or a copy when kopia is set).
struct SdlTest : ::testing::Test {
    std::string domov;
    void SetUp() override;
    void TearDown() override;
};
