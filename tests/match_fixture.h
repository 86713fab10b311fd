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

struct MatchTest : SdlTest {
    std::vector<std::string> riadky;
    std::vector<char*> ukazovatele;

    void SetUp() override {
        SdlTest::SetUp();
        srand(1);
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
        quitHraSa();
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
    void nacitaj(std::initializer_list<const char*> l) { nacitajLevel(pole(l)); }
    // A level of the given lines with two players, unpaused.
    void zapas(std::initializer_list<const char*> l = {}) {
        nacitaj(l);
        vytvorBulancov(2, 0);
    }
    // Frees what a match holds without leaving the screen (quitLevel would switch screens).
    static void zrusZapas() {
        odstranBulancov();
        quitStrela(&zoznamStrel);
        quitPrekazka(&zoznamPrekazok);
        quitVec(&zoznamVeci);
        quitAnimacia(&zoznamAnimacia);
        quitRobot(&zoznamRobot);
        quitTeleport(&zoznamTeleport);
        quitTrubka(&zoznamTrubka);
        quitChat();
        uvolniVlastnuHudbu();
    }
    static Bulanec* hrac(int i) { return armadaBulancov[i]; }
    static void postav(Bulanec* b, int x, int y, int smer = 6) {
        b->x = x;
        b->y = y;
        b->smer = smer;
    }
    static int pocetStriel() {
        int n = 0;
        for (Strela* s = zoznamStrel; s; s = s->next)
            n++;
        return n;
    }
    static int pocetVeci() {
        int n = 0;
        for (Vec* v = zoznamVeci; v; v = v->next)
            n++;
        return n;
    }
    static Vec* vecTypu(int typ) {
        for (Vec* v = zoznamVeci; v; v = v->next)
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
        s->next = zoznamStrel;
        zoznamStrel = s;
        return s;
    }
    // Every projectile of the list is still reachable and none is outside the arena.
    static bool zoznamVPoriadku() {
        int n = 0;
        for (Strela* s = zoznamStrel; s; s = s->next) {
            if (++n > 100000) return false;
            if (s->cakanie == 0 && (s->x < 0 || s->x > 639 || s->y < 0 || s->y > 479)) return false;
        }
        return true;
    }
};
