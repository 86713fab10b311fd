#include "aiUhyb.h"

#include "bulanec.h"
#include "cesta.h"
#include "geometria.h"
#include "strela.h"
#include "vec.h"

#include <algorithm>
#include <cstdlib>

// Movement steps a shot looks ahead: beyond them it can still be met later.
static const int OBZOR = 40;

// Steps until shot s first overlaps the figure at (px, py) along its flight, -1 when it flies past or
// away; its place across the line then into (bx, by).
static int krokovDoZasahu(const Strela* s, int px, int py, int* bx, int* by) {
    int j;
    if (std::abs(s->dx) >= std::abs(s->dy)) {
        if (s->dx == 0) return -1;
        int medzera = s->dx > 0 ? (px - 15) - (s->x + s->w) : s->x - (px + 15);
        if (medzera < 0) return -1; // beside it already or gone by
        j = medzera / std::abs(s->dx) + 1;
    } else {
        int medzera = s->dy > 0 ? (py - 15) - (s->y + s->h) : s->y - (py + 15);
        if (medzera < 0) return -1;
        j = medzera / std::abs(s->dy) + 1;
    }
    *bx = s->x + s->dx * j, *by = s->y + s->dy * j;
    return j + s->cakanie;
}

// Moves (a turn counted as one) needed to leave the shot's line towards smer, 0 when the way is not free.
static int tahovPrec(const MapaPola* m, const Pole* pole, const Bulanec* p, const Strela* s, int bx, int by,
                     int smer) {
    int k = p->bonus == BONUS_RYCHLOST ? 8 : 4;
    int d;
    switch (smer) {
    case 8:
        d = p->y + 15 - by;
        break;
    case 2:
        d = by + s->h - (p->y - 15);
        break;
    case 4:
        d = p->x + 15 - bx;
        break;
    default:
        d = bx + s->w - (p->x - 15);
        break;
    }
    int krokov = d <= 0 ? 0 : (d + k - 1) / k;
    int dx = 0, dy = 0;
    setSmer(smer, &dx, &dy);
    for (int i = 1; i <= krokov; i++) {
        int x = p->x + dx * k * i, y = p->y + dy * k * i;
        if (!jeVolneMiesto(m, x, y)) return 0;
        for (Vec* v = pole->zoznamVeci; v; v = v->next)
            if ((v->typ == ZBRAN_MINA || v->typ == VEC_VYBUCH || v->typ == VEC_MAX_VYBUCH) &&
                koliziaObdlznikov(x - 15, y - 15, 30, 30, v->x, v->y, v->w, v->h))
                return 0;
    }
    return krokov + (p->smer == smer ? 0 : 1);
}

int smerUhybu(const MapaPola* m, const Pole* pole, const Bulanec* p, int* rezerva, int* prelet) {
    *rezerva = 0;
    *prelet = 0;
    const Strela* naj = nullptr;
    int najKrokov = OBZOR + 1, najX = 0, najY = 0;
    for (const Strela* s = pole->zoznamStrel; s; s = s->next) {
        if (s->mimo != 0 || s->autor == p) continue;
        int bx, by, j = krokovDoZasahu(s, p->x, p->y, &bx, &by);
        if (j < 0 || j >= najKrokov) continue;
        if (!koliziaObdlznikov(bx, by, s->w, s->h, p->x - 15, p->y - 15, 30, 30)) continue;
        naj = s, najKrokov = j, najX = bx, najY = by;
    }
    if (!naj) return 0;
    int tahov = (najKrokov + 1) / 2; // the figure moves before each pair of the shot's steps
    int rychlost = std::max(std::abs(naj->dx), std::abs(naj->dy));
    *prelet = (najKrokov + (30 + std::max(naj->w, naj->h)) / rychlost + 2) / 2 + 1;
    bool vodorovne = std::abs(naj->dx) >= std::abs(naj->dy);
    int a = vodorovne ? 8 : 4, b = vodorovne ? 2 : 6;
    int ta = tahovPrec(m, pole, p, naj, najX, najY, a), tb = tahovPrec(m, pole, p, naj, najX, najY, b);
    if (ta == 0 || (tb != 0 && tb < ta)) a = b, ta = tb;
    if (ta == 0 || ta > tahov) return -1; // it cannot get out in time
    *rezerva = tahov - ta;
    return a;
}
