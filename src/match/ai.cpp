#include "ai.h"

#include "animacia.h"
#include "bulanec.h"
#include "hraSa.h"
#include "prekazka.h"
#include "nastaveniaHodnoty.h"
#include "robot.h"
#include "taktika.h"
#include "teleport.h"
#include "trubky.h"
#include "vec.h"

#include <vector>

// Step the opponent plans with, whatever its real step length is.
static const int KROK = 4;

// The pistol, overridden by the sub-machine gun, overridden by the shotgun; nothing loaded: keep the hand.
static void vyberZbran(Bulanec* p) {
    if (p->naboje[ZBRAN_PISTOL] > 0) p->zbran = ZBRAN_PISTOL;
    if (p->naboje[ZBRAN_SAMOPAL] > 0) p->zbran = ZBRAN_SAMOPAL;
    if (p->naboje[ZBRAN_BROKOVNICA] > 0) p->zbran = ZBRAN_BROKOVNICA;
}

static void vystrel(Bulanec* p) {
    if (koliziaVsetko(p, 0, 0)) return;
    vyberZbran(p);
    strielbaBulanec(p);
}

// The memory of the computer-driven players of the running match, by player id.
static std::vector<MyselAI> mysle;

const PovahaAI& povahaSily(int sila) {
    static const PovahaAI povahy[POCET_SIL] = {
        {3, 3, 4, false, 8000, 150, false}, // classic: thinks not, but the normal's values stand in
        {3, 3, 4, false, 8000, 150, false}, // normal: reacts in a tenth of a second or more, does not lead
        {0, 1, 0, true, 20000, 150, true},  // hard: quick, leads, looks further and steps out of shots
    };
    return povahy[sila >= 0 && sila < POCET_SIL ? sila : SILA_KLASICKA];
}

static MyselAI* myselHraca(const Bulanec* p) {
    if (p->id < 0 || p->id > 255) return nullptr;
    if (static_cast<size_t>(p->id) >= mysle.size()) mysle.resize(p->id + 1);
    return &mysle[p->id];
}

void initAI() {
    if (!armadaBulancov) return;
    for (int i = 0; armadaBulancov[i]; i++) {
        Bulanec* p = armadaBulancov[i];
        if (p->ai != 1) continue;
        if (MyselAI* m = myselHraca(p)) {
            resetMysle(m, povahaSily(getNastaveniaSilaAI()));
            aktualizujMapu(&m->mapa); // built with the level, not in the first tick of play
        }
        resetBulanca(p, false);
        p->smer = 0; // not drawn until its first turn
        p->x = -1;   // ignored by the free-space search while it is being placed
        p->y = -1;
        volnyPriestor(&p->x, &p->y, 30, 30);
        p->x += 15;
        p->y += 15;
    }
}

int koliziaVsetko(Bulanec* player, int dx, int dy) {
    return jeZablokovany(player, dx, dy, BLOK_AI);
}

void chodNadostrel(Bulanec* player, int x, int y, int w, int h) {
    if (!player) return;
    if (x < player->x && player->x < x + w) {
        if (player->y > y + h)
            player->smer = 8;
        else if (player->y < y)
            player->smer = 2;
        vystrel(player);
    }
    if (y < player->y && player->y < y + h) {
        if (player->x > x + w)
            player->smer = 4;
        else if (player->x < x)
            player->smer = 6;
        vystrel(player);
    }
}

void chodNa(Bulanec* player, int x, int y, int w, int h) {
    if (!player) return;
    int dx = 0, dy = 0;
    if (player->x < x)
        dx = KROK;
    else if (player->x > x + w)
        dx = -KROK;
    if (player->y < y)
        dy = KROK;
    else if (player->y > y + h)
        dy = -KROK;
    if (dx && dy) dx = 0; // close the vertical distance first

    // The fall-back directions (down, right) are taken without a test: the opponent walks into walls.
    if (koliziaVsetko(player, dx, 0)) {
        dx = 0;
        if (dy == 0) dy = KROK;
    } else if (koliziaVsetko(player, 0, dy)) {
        dy = 0;
        if (dx == 0) dx = KROK;
    }
    if (dx && dy) dx = 0;

    int smer = 2;
    if (dy < 0)
        smer = 8;
    else if (dx > 0)
        smer = 6;
    else if (dx < 0)
        smer = 4;
    pohybBulanec(player, smer);
}

void zabiPomanca(Bulanec* player, int walk) {
    if (!player || !armadaBulancov) return;
    for (int i = 0; armadaBulancov[i]; i++) {
        Bulanec* q = armadaBulancov[i];
        if (q->ai != 0 || q->mrtvy != 0) continue;
        chodNadostrel(player, q->x, q->y, 30, 30);
        if (walk == 1) {
            chodNa(player, q->x, q->y, 30, 30);
            chodNadostrel(player, q->x, q->y, 30, 30);
            return;
        }
    }
}

// The first living human player, the one the thinking opponent fights.
static Bulanec* prvyClovek() {
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++)
        if (armadaBulancov[i]->ai == 0 && armadaBulancov[i]->mrtvy == 0) return armadaBulancov[i];
    return nullptr;
}

void akciaAI(Bulanec* player) {
    if (!player) return;
    int sila = getNastaveniaSilaAI();
    akciaAISila(player, sila, sila == SILA_KLASICKA ? nullptr : prvyClovek(), myselHraca(player));
}

void akciaAISila(Bulanec* player, int sila, Bulanec* ciel, MyselAI* mysel) {
    if (!player || player->mrtvy != 0) return;
    if (sila != SILA_KLASICKA && mysel) {
        if (mysel->povaha.rozpocet == 0) resetMysle(mysel, povahaSily(sila));
        akciaMysle(player, ciel, mysel);
        return;
    }
    zabiPomanca(player, 0);
    Vec* v = zoznamVeci;
    if (v && v->typ != ZBRAN_MINA)
        chodNa(player, v->x, v->y, v->w, v->h);
    else
        zabiPomanca(player, 1);
}
