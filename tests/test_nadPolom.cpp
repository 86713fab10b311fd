// What stands over a still field (the pause picture, the message line) leaves every figure in sight.
#include "match_fixture.h"

#include "nadPolom.h"
#include "subory.h"

#include <dirent.h>
#include <string>
#include <vector>

struct NadPolomTest : MatchTest {};

namespace {

const int PAUZA_W = 219, PAUZA_H = 46;   // the pause picture
const int SPRAVA_W = 440, SPRAVA_H = 32; // the message line's plate at its widest

bool pretina(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool vPoli(const SDL_Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= 640 && r.y + r.h <= 430;
}

} // namespace

// With nobody under it the pause picture keeps its place in the middle; a figure there moves it to
// where nobody stands, and the message line (always centred across) leaves both the figures and the
// picture alone.
TEST_F(NadPolomTest, PicturesMoveOffTheFigures) {
    nacitaj({});
    vytvorBulancov(Z(), 2, 0);
    struct {
        int x1, y1, x2, y2;
    } pripady[] = {
        {30, 60, 600, 400},   // nobody in the middle
        {320, 240, 600, 60},  // one under the picture
        {250, 240, 400, 250}, // both under it
        {320, 120, 320, 240}, // the middle and the upper row
        {20, 240, 620, 340},  // at the edges of two rows
    };
    for (auto& p : pripady) {
        hrac(0)->x = p.x1, hrac(0)->y = p.y1, hrac(0)->smer = 2;
        hrac(1)->x = p.x2, hrac(1)->y = p.y2, hrac(1)->smer = 8;
        SDL_Rect pauza = miestoNadPolom(P(), PAUZA_W, PAUZA_H, 240, nullptr, false);
        SDL_Rect sprava = miestoNadPolom(P(), SPRAVA_W, SPRAVA_H, 250, &pauza, true);
        EXPECT_EQ(postavyPod(P(), pauza), 0) << p.x1 << "," << p.y1;
        EXPECT_EQ(postavyPod(P(), sprava), 0) << p.x1 << "," << p.y1;
        EXPECT_FALSE(pretina(pauza, sprava)) << p.x1 << "," << p.y1;
        EXPECT_TRUE(vPoli(pauza) && vPoli(sprava));
        EXPECT_EQ(sprava.x, 100) << "the message stays centred";
    }
    hrac(0)->x = 30, hrac(0)->y = 60, hrac(1)->x = 600, hrac(1)->y = 400;
    SDL_Rect pauza = miestoNadPolom(P(), PAUZA_W, PAUZA_H, 240, nullptr, false);
    EXPECT_EQ(pauza.x, 211);
    EXPECT_EQ(pauza.y, 217);
}

// A figure that is not drawn (not yet placed, or inside a teleport) does not move anything; a dead one's
// cross does.
TEST_F(NadPolomTest, OnlyDrawnFiguresCount) {
    nacitaj({});
    vytvorBulancov(Z(), 1, 0);
    hrac(0)->x = 320, hrac(0)->y = 240;
    SDL_Rect stred = {211, 217, PAUZA_W, PAUZA_H};
    struct {
        int smer, teleport, mrtvy, pod;
    } pripady[] = {{2, 0, 0, 1}, {0, 0, 0, 0}, {2, 5, 0, 0}, {6, 0, 3, 1}};
    for (auto& p : pripady) {
        hrac(0)->smer = p.smer, hrac(0)->casTeleport = p.teleport, hrac(0)->mrtvy = p.mrtvy;
        EXPECT_EQ(postavyPod(P(), stred), p.pod) << p.smer << " " << p.teleport << " " << p.mrtvy;
    }
    // The cross of a player who died just above the picture reaches into it.
    hrac(0)->smer = 2, hrac(0)->mrtvy = 1, hrac(0)->y = 200; // picture 161..214, cross to 224
    EXPECT_EQ(postavyPod(P(), stred), 1);
}

// At the start of a match on every shipped level, wherever the players were put, no figure is under
// the pause picture or the message line.
TEST_F(NadPolomTest, EveryLevelsStartLeavesTheFiguresInSight) {
    std::vector<std::string> mena;
    if (DIR* d = opendir("./data")) {
        while (dirent* e = readdir(d))
            if (strstr(e->d_name, ".level")) mena.push_back(e->d_name);
        closedir(d);
    }
    ASSERT_EQ(mena.size(), 8u);
    for (auto& meno : mena) {
        char** riadky = loadSubor(("./data/" + meno).c_str());
        ASSERT_NE(riadky, nullptr) << meno;
        for (uint64_t semienko = 1; semienko <= 40; semienko++) {
            testing::internal::CaptureStderr();
            zasejZapas(Z(), semienko);
            nacitajLevel(Z(), riadky);
            vytvorBulancov(Z(), 2, 0);
            pridajZbran(Z());
            testing::internal::GetCapturedStderr();
            SDL_Rect pauza = miestoNadPolom(P(), PAUZA_W, PAUZA_H, 240, nullptr, false);
            SDL_Rect sprava = miestoNadPolom(P(), SPRAVA_W, SPRAVA_H, 250, &pauza, true);
            for (int i = 0; i < 2; i++) {
                SDL_Rect f = obdlznikPostavy(hrac(i));
                EXPECT_FALSE(pretina(f, pauza)) << meno << " seed " << semienko << " player " << i;
                EXPECT_FALSE(pretina(f, sprava)) << meno << " seed " << semienko << " player " << i;
            }
            EXPECT_FALSE(pretina(pauza, sprava)) << meno << " seed " << semienko;
            zrusZapas();
        }
        destroySubor(riadky);
    }
}
