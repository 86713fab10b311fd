// The built game folder holds every picture, sound and music file the game and its levels name, in the
// sizes and frame layouts their loaders expect, and the shipped levels are complete and fair.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>

#include "zvuky.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Obrazok {
    const char* subor;
    int w, h;
    bool bezAlfy; // loaded without alpha: must be fully opaque, or it shows black corners
};

// Every picture the program loads by a fixed name.
const Obrazok OBRAZKY[] = {
    {"kriz.png", 30, 40, false},
    {"strela.png", 9, 9, false},
    {"lasserX.png", 20, 5, false},
    {"lasserY.png", 5, 20, false},
    {"bomb-ball.png", 60, 20, false},
    {"anim.ikonka.pistole-dual.png", 400, 20, false},
    {"anim.ikonka.brokovnica.png", 400, 20, false},
    {"anim.ikonka.samopal.png", 400, 20, false},
    {"anim.ikonka.lasergun.png", 400, 20, false},
    {"anim.ikonka.bomb-ball.png", 400, 20, false},
    {"anim.ikonka.bomba.png", 400, 20, false},
    {"anim.bonus_rychlost.png", 160, 20, false},
    {"anim.bonus_naboje.png", 160, 20, false},
    {"anim.bonus_4x.png", 160, 20, false},
    {"anim.bonus_teleport.png", 160, 20, false},
    {"anim.bonus_duch.png", 160, 20, false},
    {"anim.bonus_nevyditelny.png", 160, 20, false},
    {"mina.png", 15, 11, false},
    {"vybuch.png", 400, 40, false},
    {"max-vybuch.png", 1000, 100, false},
    {"ikonka.pistole.png", 50, 20, false},
    {"ikonka.pistole-dual.png", 50, 20, false},
    {"ikonka.brokovnica.png", 50, 20, false},
    {"ikonka.samopal.png", 50, 20, false},
    {"ikonka.lasergun.png", 50, 20, false},
    {"ikonka.bomb-ball.png", 50, 20, false},
    {"ikonka.bomba.png", 50, 20, false},
    {"cb.ikonka.pistole-dual.png", 50, 20, false},
    {"cb.ikonka.brokovnica.png", 50, 20, false},
    {"cb.ikonka.samopal.png", 50, 20, false},
    {"cb.ikonka.lasergun.png", 50, 20, false},
    {"cb.ikonka.bomb-ball.png", 50, 20, false},
    {"cb.ikonka.bomba.png", 50, 20, false},
    {"bonus_rychlost.png", 20, 20, false},
    {"bonus_naboje.png", 20, 20, false},
    {"bonus_4x.png", 20, 20, false},
    {"bonus_teleport.png", 20, 20, false},
    {"bonus_duch.png", 20, 20, false},
    {"bonus_nevyditelny.png", 20, 20, false},
    {"cb.bonus_rychlost.png", 20, 20, false},
    {"cb.bonus_naboje.png", 20, 20, false},
    {"cb.bonus_4x.png", 20, 20, false},
    {"cb.bonus_teleport.png", 20, 20, false},
    {"cb.bonus_duch.png", 20, 20, false},
    {"cb.bonus_nevyditelny.png", 20, 20, false},
    {"panel.png", 640, 50, false},
    {"naboj.png", 12, 8, false},
    {"cas_bonus.png", 102, 8, true},
    {"vyber_level.png", 640, 480, true},
    {"main_menu.png", 640, 480, true},
    {"button0.png", 125, 32, false},
    {"button1.png", 125, 32, false},
    {"textfield0.png", 125, 32, false},
    {"textfield1.png", 125, 32, false},
    {"skrk.png", 100, 25, false},
    {"hore.png", 40, 60, true},
    {"dole.png", 40, 60, true},
    {"ramecek.png", 262, 58, false},
    {"chat.png", 270, 280, true},
    {"pauza.en.png", 219, 46, false},
    {"pauza.sk-cz.png", 219, 46, false},
    {"pauza.fr.png", 219, 46, false},
    {"pauza.ru.png", 219, 46, false},
    {"kurzor.png", 120, 120, false},
    {"x.png", 640, 3, false},
    {"y.png", 3, 480, false},
    {"ikonka.png", 32, 32, false},
    {"no_image.png", 160, 105, true},
    {"no_image-shadow.png", 160, 105, true},
};

const char* const ZVUKY[] = {"smrt",      "zbran",    "zvuk1",   "zvuk2",   "zvuk3",   "mina",
                             "bonus",     "teleport", "gun",     "gun2",    "opening", "laser",
                             "odraz-gun", "odraz-r",  "odraz-l", "mina-act"};

struct SdlObrazky : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG);
    }
    void TearDown() override {
        IMG_Quit();
        SDL_Quit();
    }
};

bool jeNepriehladny(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    SDL_LockSurface(s);
    bool ok = true;
    for (int y = 0; y < s->h && ok; y++)
        for (int x = 0; x < s->w && ok; x++) {
            Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
            Uint32 v = 0;
            memcpy(&v, p, std::min<int>(4, s->format->BytesPerPixel));
            ok = ((v & s->format->Amask) == s->format->Amask);
        }
    SDL_UnlockSurface(s);
    return ok;
}

// Checks one picture; returns false (and reports) when it is missing or of the wrong size.
void overObrazok(const std::string& meno, int w, int h, bool presne, bool bezAlfy, const std::string& kto) {
    std::string cesta = "./image/" + meno;
    SDL_Surface* s = IMG_Load(cesta.c_str());
    ASSERT_NE(s, nullptr) << kto << ": " << cesta << " does not load: " << IMG_GetError();
    if (presne) {
        EXPECT_EQ(s->w, w) << kto << ": width of " << meno;
        EXPECT_EQ(s->h, h) << kto << ": height of " << meno;
    } else {
        EXPECT_GE(s->w, w) << kto << ": " << meno << " narrower than the drawn rectangle";
        EXPECT_GE(s->h, h) << kto << ": " << meno << " lower than the drawn rectangle";
    }
    if (bezAlfy) {
        EXPECT_TRUE(jeNepriehladny(s))
            << kto << ": " << meno << " is loaded without alpha but has see-through pixels";
    }
    SDL_FreeSurface(s);
}

// ---- the level files ---------------------------------------------------------------------------------
struct Obdlznik {
    int x, y, w, h;
};
struct Level {
    std::string subor;
    std::vector<std::string> riadky;
};

std::vector<Level> nacitajLevely() {
    std::vector<Level> out;
    std::vector<std::string> mena;
    if (DIR* d = opendir("./data")) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.find("level") != std::string::npos && n.back() != '~') mena.push_back(n);
        }
        closedir(d);
    }
    std::sort(mena.begin(), mena.end());
    for (const std::string& n : mena) {
        Level l;
        l.subor = n;
        std::ifstream in("./data/" + n);
        std::string r;
        while (std::getline(in, r))
            l.riadky.push_back(r);
        out.push_back(l);
    }
    return out;
}

bool zacina(const std::string& s, const char* k) {
    return s.compare(0, strlen(k), k) == 0;
}

bool prekryva(const Obdlznik& a, const Obdlznik& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct RobotRiadok {
    Obdlznik r;
    int smer, zbran;
};
struct TrubkaRiadok {
    Obdlznik r;
    int smer, id, ciel;
};

// What a level holds, read with the loader's formats.
struct Obsah {
    std::vector<Obdlznik> stenyR, animacieR, teleportyR; // what stops or carries a shot
    std::vector<RobotRiadok> zoznamRobotov;
    std::vector<TrubkaRiadok> zoznamTrubiek; // in file order
    std::vector<Obdlznik> blokuje;           // walls, solid animations, robots, pipes, teleports
    std::vector<Obdlznik> zabrate;           // also decorations and passable objects: no spawn there
    int steny = 0, dekoracie = 0, inyObraz = 0, animacie = 0, roboty = 0, teleporty = 0, trubky = 0;
    bool priechodnaZastavi = false, zanikne = false, hudba = false, plocha = false;
    std::set<int> smeryRobotov, zbraneRobotov;
    std::map<int, int> ciele; // pipe id -> target id
};

void rozober(const Level& l, Obsah& o) {
    char meno[256];
    for (const std::string& r : l.riadky) {
        int v[11];
        const char* s = r.c_str();
        std::string kto = l.subor + ": " + r;
        if (zacina(r, "SETPLOCHA")) {
            ASSERT_EQ(sscanf(s, "SETPLOCHA %255s", meno), 1) << kto;
            overObrazok(meno, 640, 430, false, true, kto);
            o.plocha = true;
        } else if (zacina(r, "ADD")) {
            ASSERT_EQ(sscanf(s, "ADD %d %d %d %d %d %d %d %d %d %255s", &v[0], &v[1], &v[2], &v[3], &v[4],
                             &v[5], &v[6], &v[7], &v[8], meno),
                      10)
                << kto;
            overObrazok(meno, v[6], v[7], false, false, kto);
            o.zabrate.push_back({v[0] == -1 ? v[4] : v[0], v[0] == -1 ? v[5] : v[1], v[0] == -1 ? v[6] : v[2],
                                 v[0] == -1 ? v[7] : v[3]});
            if (v[0] == -1) {
                o.dekoracie++;
            } else {
                o.steny++;
                o.blokuje.push_back({v[0], v[1], v[2], v[3]});
                o.stenyR.push_back({v[0], v[1], v[2], v[3]});
                if (v[4] != v[0] || v[5] != v[1] || v[6] != v[2] || v[7] != v[3]) o.inyObraz++;
            }
        } else if (zacina(r, "ANIMACIA")) {
            ASSERT_EQ(sscanf(s, "ANIMACIA %d %d %d %d %d %d %d %d %d %d %d %255s", &v[0], &v[1], &v[2], &v[3],
                             &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], meno),
                      12)
                << kto;
            // a strip of frames: the loop and the run after a hit
            overObrazok(meno, v[2] * std::max(v[5], v[6]), v[3], true, true, kto);
            EXPECT_GT(v[6], 0) << kto;
            o.animacie++;
            o.animacieR.push_back({v[0], v[1], v[2], v[3]});
            o.zabrate.push_back({v[0], v[1], v[2], v[3]});
            if (v[8] == 0) o.blokuje.push_back({v[0], v[1], v[2], v[3]});
            if (v[8] == 1 && v[10] == 0) o.priechodnaZastavi = true;
            if (v[8] == 0 && v[10] == 1) o.zanikne = true;
        } else if (zacina(r, "ROBOT")) {
            ASSERT_EQ(sscanf(s, "ROBOT %d %d %d %d %d %d %d %d %d %d %d %255s", &v[0], &v[1], &v[2], &v[3],
                             &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], meno),
                      12)
                << kto;
            overObrazok(meno, v[2] * std::max(v[5], v[6]), v[3], true, true, kto);
            EXPECT_TRUE(v[8] == 2 || v[8] == 4 || v[8] == 6 || v[8] == 8) << kto;
            EXPECT_TRUE(v[9] >= 0 && v[9] <= 5) << kto;
            EXPECT_GE(v[10], 1) << kto;
            // a robot larger than 40 along its line of fire swallows its own shots
            EXPECT_LE((v[8] == 4 || v[8] == 6) ? v[2] : v[3], 40) << kto;
            o.roboty++;
            o.zoznamRobotov.push_back({{v[0], v[1], v[2], v[3]}, v[8], v[9]});
            o.smeryRobotov.insert(v[8]);
            o.zbraneRobotov.insert(v[9]);
            o.zabrate.push_back({v[0], v[1], v[2], v[3]});
            o.blokuje.push_back({v[0], v[1], v[2], v[3]});
        } else if (zacina(r, "TELEPORT")) {
            ASSERT_EQ(sscanf(s, "TELEPORT %d %d %d %d %255s", &v[0], &v[1], &v[2], &v[3], meno), 5) << kto;
            overObrazok(meno, v[2], v[3], false, false, kto);
            o.teleporty++;
            o.teleportyR.push_back({v[0], v[1], v[2], v[3]});
            o.zabrate.push_back({v[0], v[1], v[2], v[3]});
            o.blokuje.push_back({v[0], v[1], v[2], v[3]});
        } else if (zacina(r, "TRUBKA")) {
            ASSERT_EQ(sscanf(s, "TRUBKA %d %d %d %d %d %d %d %255s", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                             &v[6], meno),
                      8)
                << kto;
            overObrazok(meno, v[2], v[3], false, false, kto);
            EXPECT_TRUE(v[4] == 2 || v[4] == 4 || v[4] == 6 || v[4] == 8) << kto;
            o.trubky++;
            o.zoznamTrubiek.push_back({{v[0], v[1], v[2], v[3]}, v[4], v[5], v[6]});
            o.ciele[v[5]] = v[6];
            o.zabrate.push_back({v[0], v[1], v[2], v[3]});
            if (v[0] != -1) o.blokuje.push_back({v[0], v[1], v[2], v[3]});
        } else if (zacina(r, "SETMUSIC")) {
            ASSERT_EQ(sscanf(s, "SETMUSIC %255s", meno), 1) << kto;
            std::string cesta = std::string("./music/") + meno;
            FILE* f = fopen(cesta.c_str(), "rb");
            EXPECT_NE(f, nullptr) << kto << ": " << cesta << " is missing";
            if (f) fclose(f);
            o.hudba = true;
        }
    }
}

// The places a player's 30x30 box can take are all connected by walking: nobody respawns in a pocket.
// Every place the free-place search can choose (top-left within 0..609 x 0..399) must be reachable.
// Fills `seen` with the top-left corners (index y * 640 + x) of the boxes a player can walk to.
const int POLE_W = 640, POLE_H = 450;
void overSpojitost(const std::string& subor, const Obsah& o, std::vector<char>& seen) {
    const int W = POLE_W, H = POLE_H;
    std::vector<char> volne(W * H, 0);
    seen.assign(W * H, 0);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W - 30; x++) {
            Obdlznik b{x, y, 30, 30};
            bool ok = true;
            for (const Obdlznik& r : o.blokuje)
                if (prekryva(b, r)) {
                    ok = false;
                    break;
                }
            volne[y * W + x] = ok;
        }
    int zaciatok = -1;
    for (int y = 0; y < 400 && zaciatok < 0; y++)
        for (int x = 0; x < 610 && zaciatok < 0; x++)
            if (volne[y * W + x]) zaciatok = y * W + x;
    ASSERT_GE(zaciatok, 0) << subor << ": no free place at all";
    std::vector<int> fronta{zaciatok};
    seen[zaciatok] = 1;
    while (!fronta.empty()) {
        int p = fronta.back();
        fronta.pop_back();
        int x = p % W, y = p / W;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& k : d) {
            int nx = x + k[0], ny = y + k[1];
            if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
            int q = ny * W + nx;
            if (volne[q] && !seen[q]) {
                seen[q] = 1;
                fronta.push_back(q);
            }
        }
    }
    int vrecka = 0, prve = -1;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 610; x++) {
            Obdlznik b{x, y, 30, 30};
            bool spawn = volne[y * W + x];
            for (const Obdlznik& r : o.zabrate)
                if (spawn && prekryva(b, r)) spawn = false;
            if (spawn && !seen[y * W + x]) {
                if (prve < 0) prve = y * W + x;
                vrecka++;
            }
        }
    EXPECT_EQ(vrecka, 0) << subor << ": " << vrecka << " spawn places cannot be reached, e.g. at ("
                         << prve % W << ", " << prve / W << ")";
}

// ---- shots of robots and pipes ----------------------------------------------------------------------
struct Projektil {
    Obdlznik r;
    int dx, dy, cakanie;
};

// The projectiles of one shot of `kind` fired from centre (px, py) facing `smer`, as the shooting
// code makes them; every random draw r(n) gives nahoda % n.
std::vector<Projektil> vzorStrely(int kind, int smer, int px, int py, int nahoda) {
    static const int pocet[6] = {1, 2, 5, 5, 20, 1};
    std::vector<Projektil> out;
    if (kind < 0 || kind > 5) return out;
    bool zvisle = smer == 8 || smer == 2;
    int w = kind == 5   ? 20
            : kind == 4 ? (zvisle ? 5 : 20)
                        : 5,
        h = kind == 5   ? 20
            : kind == 4 ? (zvisle ? 20 : 5)
                        : 5;
    for (int i = 0; i < pocet[kind]; i++) {
        int r5 = nahoda % 5, r20 = nahoda % 20, par = i % 2 == 0 ? 4 * i : -4 * i;
        int dvojica = i == 0 ? -10 : 10;
        Projektil p{{0, 0, w, h}, 0, 0, 0};
        int rychlost = kind == 5 ? 10 : kind == 4 ? 18 : kind == 2 ? 6 : 7;
        int bok = kind == 2 ? i - 2 : 0;
        p.cakanie = (kind == 3 || kind == 4) ? i : 0;
        switch (smer) {
        case 8:
            p.r.x = kind == 0 || kind >= 4 ? px + 5
                    : kind == 1            ? px + dvojica
                    : kind == 2            ? px
                                           : px - 10 + r20;
            p.r.y = py - 20 - (kind == 3 ? par : 0);
            p.dx = bok;
            p.dy = -rychlost;
            break;
        case 2:
            p.r.x = kind == 0   ? px + 3 + r5
                    : kind == 1 ? px + dvojica
                    : kind == 2 ? px
                    : kind == 3 ? px - 10 + r20
                                : px + 5;
            p.r.y = py + 20 + (kind == 3 ? par : 0);
            p.dx = bok;
            p.dy = rychlost;
            break;
        case 6:
            p.r.x = px + 20 + (kind == 3 ? par : 0);
            p.r.y = kind == 1 ? py + dvojica : kind == 2 ? py : kind == 3 ? py - 10 + r20 : py - 5;
            p.dx = rychlost;
            p.dy = bok;
            break;
        default:
            p.r.x = px - 20 + (kind == 3 ? -par : 0);
            p.r.y = kind == 1 ? py + dvojica : kind == 2 ? py : kind == 3 ? py + 10 - r20 : py + 5;
            p.dx = -rychlost;
            p.dy = bok;
            break;
        }
        out.push_back(p);
    }
    return out;
}

// Where the robot pass first looks at a projectile: a moving one after its first step, a waiting one
// where it was made, in the step its wait ends.
Obdlznik prvaKontrola(const Projektil& p) {
    Obdlznik r = p.r;
    if (p.cakanie == 0) {
        r.x += p.dx;
        r.y += p.dy;
    }
    return r;
}

// How many projectiles of one shot the robot swallows itself, over every random draw.
int pohltene(const Obdlznik& robot, int smer, int kind) {
    int najviac = 0;
    for (int nahoda = 0; nahoda < 20; nahoda++) {
        int n = 0;
        for (const Projektil& p :
             vzorStrely(kind, smer, robot.x + robot.w / 2, robot.y + robot.h / 2, nahoda))
            if (prekryva(prvaKontrola(p), robot)) n++;
        najviac = std::max(najviac, n);
    }
    return najviac;
}

bool vPoli(const Obdlznik& r) {
    return r.x <= 639 && r.x >= 0 && r.y <= 479 && r.y >= 0;
}

bool zastaviStrelu(const Obsah& o, const Obdlznik& r) {
    for (const Obdlznik& s : o.stenyR)
        if (prekryva(r, s)) return true;
    for (const Obdlznik& s : o.animacieR)
        if (prekryva(r, s)) return true;
    for (const RobotRiadok& s : o.zoznamRobotov)
        if (prekryva(r, s.r)) return true;
    for (const Obdlznik& s : o.teleportyR)
        if (prekryva(r, s)) return true;
    for (const TrubkaRiadok& s : o.zoznamTrubiek)
        if (prekryva(r, s.r)) return true;
    return false;
}

bool vLiniiStrelby(const RobotRiadok& rb, int bx, int by) {
    const Obdlznik& r = rb.r;
    switch (rb.smer) {
    case 6:
        return bx > r.x && r.y < by && by < r.y + r.h;
    case 4:
        return bx < r.x && r.y < by && by < r.y + r.h;
    case 8:
        return by < r.y && r.x < bx && bx < r.x + r.w;
    default:
        return by > r.y && r.x < bx && bx < r.x + r.w;
    }
}

// The length (in pixels along the line of fire) of the stretch of walkable floor where the robot's shot
// hits a player standing in its line of fire.
int zasiahnutaPodlaha(const Obsah& o, const RobotRiadok& rb, const std::vector<char>& dosiahne) {
    std::set<int> dlzka;
    for (const Projektil& p : vzorStrely(rb.zbran, rb.smer, rb.r.x + rb.r.w / 2, rb.r.y + rb.r.h / 2, 0)) {
        Obdlznik r = prvaKontrola(p);
        for (int krok = 0; krok < 200 && vPoli(r) && !zastaviStrelu(o, r); krok++) {
            for (int by = std::max(0, r.y - 29); by < std::min(POLE_H, r.y + r.h); by++)
                for (int bx = std::max(0, r.x - 29); bx < std::min(POLE_W, r.x + r.w); bx++)
                    if (dosiahne[by * POLE_W + bx] && vLiniiStrelby(rb, bx, by))
                        dlzka.insert(rb.smer == 4 || rb.smer == 6 ? bx : by);
            r.x += p.dx;
            r.y += p.dy;
        }
    }
    return (int)dlzka.size();
}

bool protismerne(int a, int b) {
    return a + b == 10;
}

// The mouths a shot leaving `z` can enter first, flying straight on (pipes are tried before
// everything else, as the game does); as indexes of o.zoznamTrubiek.
std::set<int> vstupyZUstia(const Obsah& o, const TrubkaRiadok& z) {
    std::set<int> out;
    int dlzka = z.smer == 8 || z.smer == 2 ? z.r.w : z.r.h;
    for (int k = 0; k < dlzka; k++) {
        Obdlznik r{0, 0, 5, 5};
        int dx = 0, dy = 0;
        switch (z.smer) {
        case 8:
            r.x = z.r.x + k, r.y = z.r.y - 5 - 5, dy = -7;
            break;
        case 2:
            r.x = z.r.x + k, r.y = z.r.y + z.r.h + 5, dy = 7;
            break;
        case 6:
            r.x = z.r.x + z.r.w + 5, r.y = z.r.y + k / 2, dx = 7;
            break;
        default:
            r.x = z.r.x - 5 - 5, r.y = z.r.y + k, dx = -7;
            break;
        }
        for (int krok = 0; krok < 200 && vPoli(r); krok++) {
            int vstup = -1;
            bool zadok = false;
            // the pass walks the pipes newest first
            for (int i = (int)o.zoznamTrubiek.size() - 1; i >= 0 && vstup < 0 && !zadok; i--)
                if (prekryva(r, o.zoznamTrubiek[i].r)) {
                    if (protismerne(z.smer, o.zoznamTrubiek[i].smer))
                        vstup = i;
                    else
                        zadok = true;
                }
            if (vstup >= 0) out.insert(vstup);
            if (vstup >= 0 || zadok) break;
            if (zastaviStrelu(o, r)) break;
            r.x += dx;
            r.y += dy;
        }
    }
    return out;
}

// The mouth a pipe leads to: the last one in the file with that id, or -1.
int cielTrubky(const Obsah& o, int index) {
    int ciel = o.zoznamTrubiek[index].ciel, out = -1;
    for (size_t i = 0; i < o.zoznamTrubiek.size(); i++)
        if (o.zoznamTrubiek[i].id == ciel) out = (int)i;
    return out;
}

// A cycle of mouths that a shot can travel round for ever: for each exit the mouths its shot enters,
// each leading to its target's exit. Returns a description of the cycle, or "" when there is none.
std::string kruhTrubiek(const Obsah& o) {
    size_t n = o.zoznamTrubiek.size();
    std::vector<std::set<int>> dalej(n);
    for (size_t i = 0; i < n; i++)
        for (int v : vstupyZUstia(o, o.zoznamTrubiek[i])) {
            int c = cielTrubky(o, v);
            if (c >= 0) dalej[i].insert(c);
        }
    // exits from which a cycle is reachable are found by repeatedly removing exits that lead nowhere
    std::vector<char> zive(n, 1);
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (size_t i = 0; i < n; i++) {
            if (!zive[i]) continue;
            bool ma = std::any_of(dalej[i].begin(), dalej[i].end(), [&](int c) { return zive[c]; });
            if (!ma) zive[i] = 0, zmena = true;
        }
    }
    std::string opis;
    for (size_t i = 0; i < n; i++)
        if (zive[i]) opis += " id " + std::to_string(o.zoznamTrubiek[i].id);
    return opis;
}

} // namespace

TEST_F(SdlObrazky, EveryFixedPictureHasItsSizeAndLayout) {
    for (const Obrazok& o : OBRAZKY)
        overObrazok(o.subor, o.w, o.h, true, o.bezAlfy, "fixed picture");
    // players: up, left, down, right in four colour sets, strips of 8 frames of 40x54
    for (int smer = 1; smer <= 4; smer++)
        for (char c = 'a'; c <= 'd'; c++) {
            char meno[32];
            snprintf(meno, sizeof meno, "pom%d%c.png", smer, c);
            overObrazok(meno, 320, 54, true, false, "player");
        }
}

TEST_F(SdlObrazky, ColourSetsOfThePlayersDiffer) {
    // the middle of the body of frame 0 seen from the front must differ between the four sets
    std::set<Uint32> farby;
    for (char c = 'a'; c <= 'd'; c++) {
        std::string cesta = std::string("./image/pom3") + c + ".png";
        SDL_Surface* s = IMG_Load(cesta.c_str());
        ASSERT_NE(s, nullptr);
        SDL_Surface* t =
            SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
        SDL_SetAlpha(s, 0, 255);
        SDL_BlitSurface(s, nullptr, t, nullptr);
        Uint32 p = ((Uint32*)t->pixels)[33 * t->pitch / 4 + 14] & 0xffffff;
        farby.insert(p);
        SDL_FreeSurface(t);
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(farby.size(), 4u);
}

TEST_F(SdlObrazky, ShippedLevelsNameOnlyExistingFilesAndAreFair) {
    std::vector<Level> levely = nacitajLevely();
    ASSERT_GE(levely.size(), 6u);
    int jednoduche = 0, dekoracie = 0, inyObraz = 0, teleportov3 = 0;
    bool priechodna = false, zanikne = false, obojsmerna = false, jednosmerna = false;
    std::set<int> smery, zbrane;
    std::set<std::string> hudby;
    int vsetkyDruhy = 0; // levels that hold every kind of object
    for (const Level& l : levely) {
        SCOPED_TRACE(l.subor);
        // header lines of the level index: a title in every language and both previews, SCREEN first
        for (const char* jazyk : {"sk", "cz", "en", "fr", "ru"}) {
            std::string kluc = std::string("TITLE ") + jazyk + " ";
            bool ma = std::any_of(l.riadky.begin(), l.riadky.end(), [&](const std::string& r) {
                return zacina(r, kluc.c_str()) && r.size() > kluc.size();
            });
            EXPECT_TRUE(ma) << l.subor << " has no " << kluc << "line";
        }
        auto screen = std::find_if(l.riadky.begin(), l.riadky.end(),
                                   [](const std::string& r) { return zacina(r, "SCREEN"); });
        auto shadow = std::find_if(l.riadky.begin(), l.riadky.end(),
                                   [](const std::string& r) { return zacina(r, "SCREENSHADOW"); });
        ASSERT_NE(screen, l.riadky.end());
        ASSERT_NE(shadow, l.riadky.end());
        ASSERT_NE(screen, shadow) << "the SCREEN line must come before SCREENSHADOW";
        overObrazok(screen->substr(7), 160, 105, true, true, l.subor + " preview");
        overObrazok(shadow->substr(13), 160, 105, true, true, l.subor + " dimmed preview");
        for (const std::string& r : l.riadky)
            if (zacina(r, "SETMUSIC")) hudby.insert(r);

        Obsah o;
        rozober(l, o);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(o.plocha);
        EXPECT_TRUE(o.hudba);
        EXPECT_NE(o.teleporty, 1) << "a single teleport has nowhere to lead";
        for (auto& c : o.ciele)
            EXPECT_TRUE(o.ciele.count(c.second)) << "pipe " << c.first << " leads nowhere";
        for (auto& c : o.ciele) {
            auto spat = o.ciele.find(c.second);
            if (spat != o.ciele.end() && spat->second == c.first && c.first != c.second) obojsmerna = true;
            if (spat != o.ciele.end() && spat->second != c.first) jednosmerna = true;
        }
        if (o.animacie + o.roboty + o.teleporty + o.trubky == 0) jednoduche++;
        dekoracie += o.dekoracie;
        inyObraz += o.inyObraz;
        if (o.teleporty >= 3) teleportov3++;
        {
            bool dvoj = false, jedno = false;
            for (auto& c : o.ciele) {
                auto spat = o.ciele.find(c.second);
                if (spat != o.ciele.end() && spat->second == c.first && c.first != c.second) dvoj = true;
                if (spat != o.ciele.end() && spat->second != c.first) jedno = true;
            }
            if (o.steny > 0 && o.priechodnaZastavi && o.zanikne && o.smeryRobotov.size() >= 2 &&
                o.zbraneRobotov.size() >= 2 && o.teleporty >= 3 && dvoj && jedno)
                vsetkyDruhy++;
        }
        priechodna |= o.priechodnaZastavi;
        zanikne |= o.zanikne;
        smery.insert(o.smeryRobotov.begin(), o.smeryRobotov.end());
        zbrane.insert(o.zbraneRobotov.begin(), o.zbraneRobotov.end());
        std::vector<char> dosiahne;
        overSpojitost(l.subor, o, dosiahne);
        for (const RobotRiadok& rb : o.zoznamRobotov) {
            char kto[96];
            snprintf(kto, sizeof kto, "robot at (%d, %d) facing %d with weapon %d", rb.r.x, rb.r.y, rb.smer,
                     rb.zbran);
            EXPECT_EQ(pohltene(rb.r, rb.smer, rb.zbran), 0) << kto << " swallows its own shot";
            EXPECT_GE(zasiahnutaPodlaha(o, rb, dosiahne), 100)
                << kto << ": its shot crosses too little floor where players walk";
        }
        std::string kruh = kruhTrubiek(o);
        EXPECT_EQ(kruh, "") << "a shot can circulate for ever through the mouths" << kruh;
    }
    // together the levels show every kind of object
    EXPECT_GE(jednoduche, 2) << "two levels with walls only";
    EXPECT_GE(dekoracie, 1) << "a decorative wall with x = -1";
    EXPECT_GE(inyObraz, 1) << "a wall whose picture is not its collision rectangle";
    EXPECT_TRUE(priechodna) << "a passable animation that stops shots";
    EXPECT_TRUE(zanikne) << "a destructible animation that vanishes";
    EXPECT_GE(smery.size(), 2u);
    EXPECT_GE(zbrane.size(), 2u);
    EXPECT_GE(teleportov3, 1);
    EXPECT_TRUE(obojsmerna) << "a two-way pipe";
    EXPECT_TRUE(jednosmerna) << "a one-way pipe mouth";
    EXPECT_EQ(hudby.size(), levely.size()) << "every level has its own music";
    EXPECT_GE(vsetkyDruhy, 2) << "two levels that each hold every kind of object";
}

// The shot simulation itself: the robots the play-testers found, and the sizes that are safe.
TEST(RobotShots, SimulationFindsTheShotsARobotSwallows) {
    struct Pripad {
        int w, h, smer, zbran, pohltenych;
    } pripady[] = {
        {32, 32, 8, 4, 19}, // laser facing up: only the first segment moves out at once
        {32, 32, 4, 4, 19}, // the same facing left
        {12, 12, 8, 4, 19}, // whatever the size
        {32, 32, 2, 4, 0},  {32, 32, 6, 4, 0}, {40, 40, 6, 4, 0},
        {48, 32, 6, 4, 19}, // wider than 40 along its line of fire
        {32, 32, 6, 3, 1},  // sub-machine gun: the bullet that starts 12 pixels behind
        {16, 32, 6, 3, 0},  {32, 16, 2, 3, 0}, {32, 32, 4, 3, 2},
        {32, 32, 8, 3, 2},  {32, 32, 8, 0, 0}, {32, 32, 4, 1, 0},
        {32, 32, 8, 2, 0},  {32, 32, 4, 2, 0}, {32, 32, 6, 5, 0},
        {32, 32, 4, 5, 1}, // a bomb-ball facing left starts inside a 32 wide robot
    };
    for (const Pripad& p : pripady) {
        Obdlznik robot{100, 100, p.w, p.h};
        EXPECT_EQ(pohltene(robot, p.smer, p.zbran), p.pohltenych)
            << p.w << "x" << p.h << " robot facing " << p.smer << " with weapon " << p.zbran;
    }
    // a pistol shot downwards starts 3..7 pixels right of the centre and 20 below it
    std::set<int> xs;
    for (int n = 0; n < 20; n++) {
        std::vector<Projektil> v = vzorStrely(0, 2, 50, 60, n);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].r.y, 80);
        xs.insert(v[0].r.x);
    }
    EXPECT_EQ(xs, (std::set<int>{53, 54, 55, 56, 57}));
}

TEST(PipeShots, ATwoWayPairFacingAcrossOpenFloorIsACycle) {
    Obsah o;
    o.zoznamTrubiek = {{{10, 195, 30, 40}, 6, 1, 2}, {{600, 195, 30, 40}, 4, 2, 1}};
    EXPECT_EQ(kruhTrubiek(o), " id 1 id 2");
    o.stenyR.push_back({300, 150, 20, 130}); // a wall between them stops the shot
    EXPECT_EQ(kruhTrubiek(o), "");
    o.stenyR.clear();
    o.zoznamTrubiek[1].r.y = 330; // out of line
    EXPECT_EQ(kruhTrubiek(o), "");
    // a one-way mouth that feeds a pair facing each other still leaves the pair circling
    o.zoznamTrubiek = {
        {{10, 195, 30, 40}, 6, 1, 2}, {{600, 195, 30, 40}, 4, 2, 1}, {{300, 392, 40, 30}, 8, 3, 1}};
    EXPECT_EQ(kruhTrubiek(o), " id 1 id 2");
    // a mouth that targets itself and faces a mouth leading back into it
    o.zoznamTrubiek = {{{300, 10, 40, 30}, 2, 5, 5}, {{300, 392, 40, 30}, 8, 6, 5}};
    EXPECT_EQ(kruhTrubiek(o), " id 5 id 6");
}

TEST(Zvuky, EverySoundAndTrackLoadsAndIsAudible) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    std::vector<std::pair<std::string, Mix_Chunk*>> zvuky;
    for (const char* z : ZVUKY) {
        std::string cesta = std::string("./sound/") + z + ".ogg";
        Mix_Chunk* c = Mix_LoadWAV(cesta.c_str());
        ASSERT_NE(c, nullptr) << cesta << ": " << Mix_GetError();
        double sekundy = c->alen / (44100.0 * 4);
        EXPECT_GT(sekundy, 0.03) << cesta;
        EXPECT_LT(sekundy, 2.5) << cesta << " is not a short effect";
        // loud enough: the effects peak well below full scale (see TheMixKeepsItsHeadroom) and are
        // saturated to keep their loudness, which is their RMS
        double sucet = 0;
        for (Uint32 i = 0; i + 1 < c->alen; i += 2) {
            double v = *(Sint16*)(c->abuf + i) / 32768.0;
            sucet += v * v;
        }
        EXPECT_GT(std::sqrt(sucet / (c->alen / 2)), 0.07) << cesta << " is too quiet";
        zvuky.push_back({z, c});
    }
    for (size_t i = 0; i < zvuky.size(); i++)
        for (size_t j = i + 1; j < zvuky.size(); j++) {
            Mix_Chunk *a = zvuky[i].second, *b = zvuky[j].second;
            EXPECT_FALSE(a->alen == b->alen && memcmp(a->abuf, b->abuf, a->alen) == 0)
                << zvuky[i].first << " and " << zvuky[j].first << " are the same sound";
        }
    for (auto& z : zvuky)
        Mix_FreeChunk(z.second);

    std::vector<std::string> hudby{"./music/bg-menu.ogg"};
    for (const Level& l : nacitajLevely())
        for (const std::string& r : l.riadky)
            if (zacina(r, "SETMUSIC")) hudby.push_back("./music/" + r.substr(9));
    for (const std::string& h : hudby) {
        Mix_Music* m = Mix_LoadMUS(h.c_str());
        EXPECT_NE(m, nullptr) << h << ": " << Mix_GetError();
        if (m) Mix_FreeMusic(m);
        // the length, from the whole track decoded once
        Mix_Chunk* c = Mix_LoadWAV(h.c_str());
        ASSERT_NE(c, nullptr) << h;
        double sekundy = c->alen / (44100.0 * 4);
        EXPECT_GE(sekundy, 30) << h;
        EXPECT_LE(sekundy, 90) << h;
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_Quit();
}

// The music and any number of effects playing at once, each at the volume the game gives it, stay below
// full scale; a single effect over the music keeps nearly all of its volume.
TEST(Zvuky, TheMixKeepsItsHeadroom) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    std::vector<double> vrcholy;
    for (const char* z : ZVUKY) {
        Mix_Chunk* c = Mix_LoadWAV((std::string("./sound/") + z + ".ogg").c_str());
        ASSERT_NE(c, nullptr) << z;
        vrcholy.push_back(vrcholZvuku(c));
        Mix_FreeChunk(c);
    }
    std::vector<std::string> hudby{"./music/bg-menu.ogg"};
    for (const Level& l : nacitajLevely())
        for (const std::string& r : l.riadky)
            if (zacina(r, "SETMUSIC")) hudby.push_back("./music/" + r.substr(9));
    for (const std::string& h : hudby) {
        Mix_Chunk* c = Mix_LoadWAV(h.c_str());
        ASSERT_NE(c, nullptr) << h;
        EXPECT_LE(vrcholZvuku(c), HUDBA_VRCHOL) << h << " leaves the effects less room than they are given";
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_Quit();
    std::sort(vrcholy.rbegin(), vrcholy.rend());
    for (int hudba : {0, MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME})
        for (int hlasitost : {MIX_MAX_VOLUME / 4, MIX_MAX_VOLUME})
            for (size_t n = 1; n <= 16; n++) {
                // the n loudest effects at once, some of them twice when n passes their number
                double sucet = 0;
                for (size_t i = 0; i < n; i++)
                    sucet += vrcholy[i % vrcholy.size()];
                int v = hlasitostEfektov(sucet, hudba, hlasitost);
                EXPECT_LE(v, hlasitost);
                EXPECT_LE(sucet * v / MIX_MAX_VOLUME + HUDBA_VRCHOL * hudba / MIX_MAX_VOLUME, 1.0)
                    << n << " effects at " << hlasitost << " over music at " << hudba;
            }
    for (double v : vrcholy)
        EXPECT_GE(hlasitostEfektov(v, MIX_MAX_VOLUME, MIX_MAX_VOLUME), MIX_MAX_VOLUME * 8 / 10)
            << "an effect of peak " << v << " alone is played much quieter than chosen";
}

namespace {
// Pixel of a loaded picture as 0xAARRGGBB.
Uint32 argb(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    memcpy(&v, p, std::min<int>(4, s->format->BytesPerPixel));
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return (Uint32)a << 24 | (Uint32)r << 16 | (Uint32)g << 8 | b;
}
int jas(Uint32 c) {
    return (int)(c >> 16 & 255) + (int)(c >> 8 & 255) + (int)(c & 255);
}
} // namespace

// What a player sees of the field's art: a figure at the top wall keeps its head on the screen (its
// picture stands 24 pixels above its box), an object drawn without transparency carries the floor of its
// own place (so no picture serves two places), the bomb-ball is round and the 5x5 bullet has a rim that
// contrasts with its core.
TEST_F(SdlObrazky, FiguresObjectsAndProjectilesReadOnTheirFloor) {
    for (const Level& l : nacitajLevely()) {
        int hornaStena = 0;
        std::string pozadie;
        std::map<std::string, int> mena;
        for (const std::string& r : l.riadky) {
            int x, y, w, h;
            char meno[256];
            if (sscanf(r.c_str(), "ADD 0 0 640 %d", &h) == 1) hornaStena = std::max(hornaStena, h);
            if (sscanf(r.c_str(), "SETPLOCHA %255s", meno) == 1) pozadie = meno;
            if (!zacina(r, "ANIMACIA ") && !zacina(r, "ROBOT ")) continue;
            ASSERT_EQ(sscanf(r.c_str(), "%*s %d %d %d %d", &x, &y, &w, &h), 4) << r;
            std::string n = r.substr(r.rfind(' ') + 1);
            EXPECT_EQ(++mena[n], 1) << l.subor << ": " << n << " is drawn over two different floors";
            SDL_Surface* bg = IMG_Load(("./image/" + pozadie).c_str());
            SDL_Surface* o = IMG_Load(("./image/" + n).c_str());
            ASSERT_NE(bg, nullptr) << pozadie;
            ASSERT_NE(o, nullptr) << n;
            EXPECT_EQ(argb(o, 0, h - 1) & 0xffffff, argb(bg, x, y + h - 1) & 0xffffff)
                << l.subor << ": " << n << " does not carry the floor of its place";
            SDL_FreeSurface(o);
            SDL_FreeSurface(bg);
        }
        EXPECT_GE(hornaStena, 24) << l.subor << ": a figure at the top wall loses its head";
    }
    SDL_Surface* b = IMG_Load("./image/bomb-ball.png");
    ASSERT_NE(b, nullptr);
    for (int f = 0; f < 3; f++) {
        EXPECT_EQ(argb(b, 20 * f, 0) >> 24, 0u) << "frame " << f << ": a ball has no corners";
        EXPECT_EQ(argb(b, 20 * f + 19, 19) >> 24, 0u) << f;
        EXPECT_EQ(argb(b, 20 * f + 10, 10) >> 24, 255u) << f;
    }
    SDL_FreeSurface(b);
    SDL_Surface* s = IMG_Load("./image/strela.png");
    ASSERT_NE(s, nullptr);
    EXPECT_LT(jas(argb(s, 4, 0)), 100) << "a dark outline shows on light floors";
    EXPECT_GT(jas(argb(s, 4, 2)), 500) << "a hot body shows on dark ones";
    EXPECT_GT(jas(argb(s, 4, 4)), jas(argb(s, 4, 1))) << "the centre is the brightest";
    EXPECT_EQ(argb(s, 0, 0) >> 24, 0u) << "a round bullet has no corners";
    SDL_FreeSurface(s);
}

namespace {
double svietivost(Uint32 c) {
    auto k = [](int v) {
        double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * k(c >> 16 & 255) + 0.7152 * k(c >> 8 & 255) + 0.0722 * k(c & 255);
}
double kontrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
} // namespace

// On every level's floor, at each of many places of the field, the bullet's outline or its body stands
// out at least 3 to 1 (what a small graphic needs to be seen), and it is larger than a flower dot.
TEST_F(SdlObrazky, BulletsReadOnEveryLevelsFloor) {
    SDL_Surface* s = IMG_Load("./image/strela.png");
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->w, 9);
    double obrys = svietivost(argb(s, 4, 0)), telo = svietivost(argb(s, 4, 2));
    SDL_FreeSurface(s);
    for (const Level& l : nacitajLevely()) {
        std::string pozadie;
        for (const std::string& r : l.riadky) {
            char meno[256];
            if (sscanf(r.c_str(), "SETPLOCHA %255s", meno) == 1) pozadie = meno;
        }
        SDL_Surface* bg = IMG_Load(("./image/" + pozadie).c_str());
        ASSERT_NE(bg, nullptr) << l.subor << ": " << pozadie;
        int zle = 0, miest = 0;
        for (int y = 2; y < 428; y += 7)
            for (int x = 2; x < 638; x += 7, miest++) {
                double p = svietivost(argb(bg, x, y));
                if (std::max(kontrast(obrys, p), kontrast(telo, p)) < 3.0) zle++;
            }
        EXPECT_EQ(zle, 0) << l.subor << ": the bullet is hard to see at " << zle << " of " << miest
                          << " places";
        SDL_FreeSurface(bg);
    }
}
