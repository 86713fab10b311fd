#include "ai.h"

#include "animacia.h"
#include "bulanec.h"
#include "hraSa.h"
#include "prekazka.h"
#include "nastaveniaHodnoty.h"
#include "robot.h"
#include "taktika.h"
#include "oznamy.h"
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

void vystrelPocitaca(Zapas* zapas, Bulanec* p, int predtym) {
    if (p->zbran != predtym) oznamZmenZbran(p);
    zacniVystrel(p);
    oznamStrelu(p);
    strielbaBulanec(zapas, p);
}

static void vystrel(Zapas* zapas, Bulanec* p) {
    if (koliziaVsetko(zapas, p, 0, 0)) return;
    int predtym = p->zbran;
    vyberZbran(p);
    vystrelPocitaca(zapas, p, predtym);
}

const PovahaAI& povahaSily(int sila) {
    static const PovahaAI povahy[POCET_SIL] = {
        {3, 3, 4, false, 8000, 150, false}, // classic: thinks not, but the normal's values stand in
        {1, 2, 4, false, 8000, 200, true},  // normal: reacts in 1 to 3 ticks, does not lead
        {0, 0, 0, true, 12000, 200, true},  // hard: at once, leads and looks further
    };
    return povahy[sila >= 0 && sila < POCET_SIL ? sila : SILA_KLASICKA];
}

static MyselAI* myselHraca(Zapas* zapas, const Bulanec* p) {
    if (p->id < 0 || p->id > 255) return nullptr;
    if (static_cast<size_t>(p->id) >= zapas->mysle.size()) zapas->mysle.resize(p->id + 1);
    return &zapas->mysle[p->id];
}

void initAI(Zapas* zapas) {
    if (!zapas->pole.armadaBulancov) return;
    for (int i = 0; zapas->pole.armadaBulancov[i]; i++) {
        Bulanec* p = zapas->pole.armadaBulancov[i];
        if (p->ai != 1) continue;
        if (MyselAI* m = myselHraca(zapas, p)) {
            resetMysle(m, povahaSily(getNastaveniaSilaAI()));
            aktualizujMapu(&zapas->pole, &m->mapa); // built with the level, not in the first tick of play
        }
        resetBulanca(p, false);
        p->smer = 0; // not drawn until its first turn
        polozNaVolneMiesto(zapas, p);
    }
}

int koliziaVsetko(Zapas* zapas, Bulanec* player, int dx, int dy) {
    return jeZablokovany(&zapas->pole, player, dx, dy, BLOK_AI);
}

void chodNadostrel(Zapas* zapas, Bulanec* player, int x, int y, int w, int h) {
    if (!player) return;
    if (x < player->x && player->x < x + w) {
        if (player->y > y + h)
            player->smer = 8;
        else if (player->y < y)
            player->smer = 2;
        vystrel(zapas, player);
    }
    if (y < player->y && player->y < y + h) {
        if (player->x > x + w)
            player->smer = 4;
        else if (player->x < x)
            player->smer = 6;
        vystrel(zapas, player);
    }
}

void chodNa(Zapas* zapas, Bulanec* player, int x, int y, int w, int h) {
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
    if (koliziaVsetko(zapas, player, dx, 0)) {
        dx = 0;
        if (dy == 0) dy = KROK;
    } else if (koliziaVsetko(zapas, player, 0, dy)) {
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

void zabiPomanca(Zapas* zapas, Bulanec* player, int walk) {
    if (!player || !zapas->pole.armadaBulancov) return;
    for (int i = 0; zapas->pole.armadaBulancov[i]; i++) {
        Bulanec* q = zapas->pole.armadaBulancov[i];
        if (q->ai != 0 || q->mrtvy != 0) continue;
        chodNadostrel(zapas, player, q->x, q->y, 30, 30);
        if (walk == 1) {
            chodNa(zapas, player, q->x, q->y, 30, 30);
            chodNadostrel(zapas, player, q->x, q->y, 30, 30);
            return;
        }
    }
}

// The first living human player, the one the thinking opponent fights.
static Bulanec* prvyClovek(Zapas* zapas) {
    for (Bulanec** a = zapas->pole.armadaBulancov; a && *a; a++)
        if ((*a)->ai == 0 && (*a)->mrtvy == 0) return *a;
    return nullptr;
}

void akciaAI(Zapas* zapas, Bulanec* player) {
    if (!player) return;
    int sila = getNastaveniaSilaAI();
    akciaAISila(zapas, player, sila, sila == SILA_KLASICKA ? nullptr : prvyClovek(zapas),
                myselHraca(zapas, player));
}

void akciaAISila(Zapas* zapas, Bulanec* player, int sila, Bulanec* ciel, MyselAI* mysel) {
    if (!player || player->mrtvy != 0) return;
    if (sila != SILA_KLASICKA && mysel) {
        if (mysel->povaha.rozpocet == 0) resetMysle(mysel, povahaSily(sila));
        akciaMysle(zapas, player, ciel, mysel);
        return;
    }
    zabiPomanca(zapas, player, 0);
    Vec* v = zapas->pole.zoznamVeci;
    while (v && v->mimo) // taken earlier in this tick
        v = v->next;
    if (v && v->typ != ZBRAN_MINA)
        chodNa(zapas, player, v->x, v->y, v->w, v->h);
    else
        zabiPomanca(zapas, player, 1);
}
