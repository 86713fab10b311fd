// Shared set-up of the match tests: SDL on the dummy drivers, the item and player pictures, a level
// built from a few fixture lines, and helpers to place players and projectiles by hand.
#pragma once
#include "testenv.h"

#include "animacia.h"
#include "bulanec.h"
#include "chat.h"
#include "hraSa.h"
#include "hudba.h"
#include "interface.h"
#include "keytable.h"
#include "prekazka.h"
#include "robot.h"
#include "strela.h"
#include "teleport.h"
#include "trubky.h"
#include "vec.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Keys of the right and the left player: up, right, left, down, shoot, switch.
inline const int klavesy[2][6] = {{273, 275, 276, 274, 305, 303}, {119, 100, 97, 115, 306, 113}};

// A key table in the home that binds klavesy, read.
inline void nastavKlavesy() {
    vytvorDomovskyAdresar();
    testZapisSubor(
        std::string(getDomovskyAdresar()) + "/keytable.conf",
        "keycode SDLK_UP = 273\nkeycode SDLK_DOWN = 274\nkeycode SDLK_RIGHT = 275\n"
        "keycode SDLK_LEFT = 276\nkeycode SDLK_RCTRL = 305\nkeycode SDLK_RSHIFT = 303\n"
        "keycode SDLK_w = 119\nkeycode SDLK_d = 100\nkeycode SDLK_a = 97\nkeycode SDLK_s = 115\n"
        "keycode SDLK_LCTRL = 306\nkeycode SDLK_q = 113\n"
        "POM_RIGHT_MOVE_UP SDLK_UP\nPOM_RIGHT_MOVE_RIGHT SDLK_RIGHT\nPOM_RIGHT_MOVE_LEFT SDLK_LEFT\n"
        "POM_RIGHT_MOVE_DOWN SDLK_DOWN\nPOM_RIGHT_SHOOT SDLK_RCTRL\nPOM_RIGHT_SWITCH_WEAPON SDLK_RSHIFT\n"
        "POM_LEFT_MOVE_UP SDLK_w\nPOM_LEFT_MOVE_RIGHT SDLK_d\nPOM_LEFT_MOVE_LEFT SDLK_a\n"
        "POM_LEFT_MOVE_DOWN SDLK_s\nPOM_LEFT_SHOOT SDLK_LCTRL\nPOM_LEFT_SWITCH_WEAPON SDLK_q\n");
    initKeytable();
}

// The program's one match and its field, which the match tests drive.
inline Zapas* Z() {
    return getZapas();
}
inline Pole* P() {
    return &getZapas()->pole;
}

// A key script's own generator, apart from the match's: the next number from *stav.
inline unsigned dalsie(unsigned* stav) {
    *stav = *stav * 1103515245u + 12345u;
    return (*stav >> 16) & 0x7fff;
}

// How many records a list holds.
template <typename T> int dlzkaZoznamu(const T* z) {
    int n = 0;
    for (; z; z = z->next)
        n++;
    return n;
}

// Loads a level from these lines, as the loader gets them from a file; returns what it said on stderr.
inline std::string nacitajLevelZRiadkov(std::vector<std::string>& riadky) {
    std::vector<char*> pole;
    for (std::string& r : riadky)
        pole.push_back(&r[0]);
    pole.push_back(nullptr);
    testing::internal::CaptureStderr();
    nacitajLevel(Z(), pole.data());
    return testing::internal::GetCapturedStderr();
}

inline int pocetStriel() {
    int n = 0;
    for (Strela* s = P()->zoznamStrel; s; s = s->next)
        n++;
    return n;
}

// The repaint list holds exactly this rectangle.
inline bool maPrekreslenie(int x, int y, int w, int h) {
    for (Prekreslenie* p = zoznamPrekresli; p; p = p->next)
        if (p->x == x && p->y == y && p->w == w && p->h == h) return true;
    return false;
}

// One field module on its own: no level and no player pictures, players made by hand when a test needs
// them. TearDown frees whatever the test put into the lists.
struct PoleTest : SdlTest {
    Bulanec* hraci[3] = {};

    void SetUp() override {
        SdlTest::SetUp();
        initStrela(P());
    }
    void TearDown() override {
        quitAnimacia(P());
        quitRobot(P());
        quitTeleport(P());
        quitTrubka(P());
        quitVec(P());
        quitStrela(P());
        P()->armadaBulancov = nullptr;
        for (Bulanec* b : hraci)
            free(b);
        quitPrekresli();
        SdlTest::TearDown();
    }
    // Two players of a local game, placed by the test.
    void dvajaHraci(int x0, int y0, int x1, int y1) {
        hraci[0] = novy(0, x0, y0);
        hraci[1] = novy(1, x1, y1);
        P()->armadaBulancov = hraci;
    }
    static Bulanec* novy(int id, int x, int y) {
        Bulanec* b = static_cast<Bulanec*>(calloc(1, sizeof(Bulanec)));
        b->id = id;
        b->x = x;
        b->y = y;
        b->smer = 6;
        b->naboje[0] = 5;
        return b;
    }
    // A projectile flying towards smer at the given speed, at the head of the list.
    static Strela* strela(int x, int y, int smer, int rychlost, int typ = ZBRAN_PISTOL, int w = 5,
                          int h = 5) {
        Strela* s = static_cast<Strela*>(calloc(1, sizeof(Strela)));
        s->x = x;
        s->y = y;
        s->w = w;
        s->h = h;
        s->typ = typ;
        s->smer = smer;
        setSmer(smer, &s->dx, &s->dy);
        s->dx *= rychlost;
        s->dy *= rychlost;
        s->pocetSnimok = typ == ZBRAN_BOMBBALL ? 3 : 1;
        s->next = P()->zoznamStrel;
        P()->zoznamStrel = s;
        return s;
    }
};

struct MatchTest : SdlTest {
    std::vector<std::string> riadky;
    std::vector<char*> ukazovatele;

    void SetUp() override {
        SdlTest::SetUp();
        setSemienkoZapasu(true, 1);
        initHraSa();
        initBulanec();
        setLimitKol(100000); // the round limit is tested on its own
        setNazovLevelu("test");
    }
    void TearDown() override {
        zrusZapas();
        quitImage();
        quitPrekresli();
        quitBulanec();
        quitHraSa(Z());
        setLimitKol(-1);
        SdlTest::TearDown();
    }

    char** pole(std::initializer_list<const char*> l) {
        riadky.assign(l.begin(), l.end());
        ukazovatele.clear();
        for (auto& r : riadky)
            ukazovatele.push_back(&r[0]);
        ukazovatele.push_back(nullptr);
        return ukazovatele.data();
    }
    void nacitaj(std::initializer_list<const char*> l) { nacitajLevel(Z(), pole(l)); }
    // A level of the given lines with two players, unpaused.
    void zapas(std::initializer_list<const char*> l = {}) {
        nacitaj(l);
        vytvorBulancov(Z(), 2, 0);
    }
    // Frees what a match holds without leaving the screen (quitLevel would switch screens).
    static void zrusZapas() { uvolniZapas(Z()); }
    static Bulanec* hrac(int i) { return P()->armadaBulancov[i]; }
    static void postav(Bulanec* b, int x, int y, int smer = 6) {
        b->x = x;
        b->y = y;
        b->smer = smer;
    }
    static int pocetVeci() {
        int n = 0;
        for (Vec* v = P()->zoznamVeci; v; v = v->next)
            n++;
        return n;
    }
    static Vec* vecTypu(int typ) {
        for (Vec* v = P()->zoznamVeci; v; v = v->next)
            if (v->typ == typ) return v;
        return nullptr;
    }
    // A projectile put on the field by hand, at the head of the list.
    static Strela* strela(int typ, int x, int y, int dx, int dy, int smer, Bulanec* autor = nullptr) {
        Strela* s = (Strela*)calloc(1, sizeof(Strela));
        s->typ = typ;
        s->x = x;
        s->y = y;
        s->w = typ == ZBRAN_BOMBBALL ? 20 : 5;
        s->h = typ == ZBRAN_BOMBBALL ? 20 : 5;
        s->dx = dx;
        s->dy = dy;
        s->smer = smer;
        s->pocetSnimok = typ == ZBRAN_BOMBBALL ? 3 : 1;
        s->autor = autor;
        s->next = P()->zoznamStrel;
        P()->zoznamStrel = s;
        return s;
    }
    // Every projectile of the list is still reachable and none is outside the arena.
    static bool zoznamVPoriadku() {
        int n = 0;
        for (Strela* s = P()->zoznamStrel; s; s = s->next) {
            if (++n > 100000) return false;
            if (s->cakanie == 0 && (s->x < 0 || s->x > 639 || s->y < 0 || s->y > 479)) return false;
        }
        return true;
    }
};

// A shipped level loaded as the game loads it, with two players placed by the test.
struct ShippedLevel : MatchTest {
    char** riadkyLevelu = nullptr;
    void nacitajSubor(const char* meno) {
        riadkyLevelu = loadSubor(meno);
        ASSERT_NE(riadkyLevelu, nullptr) << meno;
        nacitajLevel(Z(), riadkyLevelu);
        vytvorBulancov(Z(), 2, 0);
        postav(hrac(0), 600, 400);
        postav(hrac(1), 40, 400);
    }
    void TearDown() override {
        MatchTest::TearDown();
        destroySubor(riadkyLevelu);
    }
};
