/*
 * Runs a best-first search over the positions a 30x30 figure's centre can take, one node per
 * pixel. Walls, pipes, robots and a lone teleport are summed into a table, while animations and
 * two or more teleports are read live from the field. The caller brings the map up to date, starts
 * a search and continues it with the same request until it ends. Heap, costs and links back to the
 * start stay in the map between calls, so one map holds one search at a time.
 */
#include "cesta.h"

#include "animacia.h"
#include "geometria.h"
#include "prekazka.h"
#include "robot.h"
#include "teleport.h"
#include "trubky.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

static const int S = POLE_SIRKA + 1; // a row of the summed-area table
// Ticks a figure is out of play after a teleport, counted as steps of the walk.
static const int CENA_TELEPORTU = 10;

static int pocetTeleportov(const Pole* pole) {
    int n = 0;
    for (Teleport* t = pole->zoznamTeleport; t; t = t->next)
        n++;
    return n;
}

static uint32_t pridajDoPodpisu(uint32_t h, int x, int y, int w, int h2) {
    for (int v : {x, y, w, h2})
        h = (h ^ static_cast<uint32_t>(v)) * 16777619u;
    return h;
}

// Hashes the rectangles in list order as the sign that the table needs rebuilding. Animations are
// left out because pevnaAnimacia looks at them on each query.
static uint32_t podpisPola(const Pole* pole) {
    uint32_t h = 2166136261u;
    for (Prekazka* p = pole->zoznamPrekazok; p; p = p->next)
        if (p->x != -1) h = pridajDoPodpisu(h, p->x, p->y, p->w, p->h);
    // The markers between the lists keep a rectangle that ends one list apart from the same
    // rectangle opening the next.
    h = pridajDoPodpisu(h, -2, -2, -2, -2);
    for (Trubka* t = pole->zoznamTrubka; t; t = t->next)
        if (t->x != -1) h = pridajDoPodpisu(h, t->x, t->y, t->w, t->h);
    h = pridajDoPodpisu(h, -3, -3, -3, -3);
    for (Robot* r = pole->zoznamRobot; r; r = r->next)
        h = pridajDoPodpisu(h, r->x, r->y, r->w, r->h);
    h = pridajDoPodpisu(h, -4, -4, -4, -4);
    for (Teleport* t = pole->zoznamTeleport; t; t = t->next)
        h = pridajDoPodpisu(h, t->x, t->y, t->w, t->h);
    return h;
}

// Marks the rectangle's pixels in the field (clipped) with +1 at its corners of a difference table.
static void vyznac(std::vector<int32_t>& d, int x, int y, int w, int h) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, POLE_SIRKA), y1 = std::min(y + h, POLE_VYSKA);
    if (x0 >= x1 || y0 >= y1) return;
    // Pixels are set to 1, not added to, so two overlapping objects count a shared pixel once.
    for (int yy = y0; yy < y1; yy++)
        for (int xx = x0; xx < x1; xx++)
            d[yy * POLE_SIRKA + xx] = 1;
}

void aktualizujMapu(const Pole* pole, MapaPola* m) {
    // Set even when the table is kept, since animations and teleports are reached through this
    // pointer.
    m->pole = pole;
    uint32_t podpis = podpisPola(pole);
    if (m->hotova && m->podpis == podpis) return;
    std::vector<int32_t> pixely(POLE_SIRKA * POLE_VYSKA, 0);
    for (Prekazka* p = pole->zoznamPrekazok; p; p = p->next)
        if (p->x != -1) vyznac(pixely, p->x, p->y, p->w, p->h);
    for (Trubka* t = pole->zoznamTrubka; t; t = t->next)
        if (t->x != -1) vyznac(pixely, t->x, t->y, t->w, t->h);
    for (Robot* r = pole->zoznamRobot; r; r = r->next)
        vyznac(pixely, r->x, r->y, r->w, r->h);
    if (pocetTeleportov(pole) < 2) // a lone teleport stands in the way like a wall
        for (Teleport* t = pole->zoznamTeleport; t; t = t->next)
            vyznac(pixely, t->x, t->y, t->w, t->h);
    m->suma.assign(S * (POLE_VYSKA + 1), 0);
    // Cell (y + 1, x + 1) counts the marked pixels from the field's corner through (x, y). Row 0
    // and column 0 stay 0, so the edges need no case of their own.
    for (int y = 0; y < POLE_VYSKA; y++)
        for (int x = 0; x < POLE_SIRKA; x++)
            m->suma[(y + 1) * S + x + 1] = pixely[y * POLE_SIRKA + x] + m->suma[y * S + x + 1] +
                                           m->suma[(y + 1) * S + x] - m->suma[y * S + x];
    size_t n = static_cast<size_t>(POLE_SIRKA) * POLE_VYSKA;
    m->znacka.assign(n, 0);
    m->cena.assign(n, 0);
    m->odkial.assign(n, -1);
    m->kolo = 0;
    m->podpis = podpis;
    m->hotova = true;
}

// Counts marked pixels from four cells: for x 10 and w 30 the columns used are 10 and 40. A
// rectangle wholly outside the field counts 0 and so passes as empty.
static int sucet(const MapaPola* m, int x, int y, int w, int h) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, POLE_SIRKA), y1 = std::min(y + h, POLE_VYSKA);
    if (x0 >= x1 || y0 >= y1) return 0;
    return m->suma[y1 * S + x1] - m->suma[y0 * S + x1] - m->suma[y1 * S + x0] + m->suma[y0 * S + x0];
}

// Before frame slucka priechodnaPred decides, from it on priechodnaPo, and 0 means solid. This can
// change while the signature stays the same, hence the live test.
static int pevnaAnimacia(const Pole* pole, int x, int y, int w, int h) {
    for (Animacia* a = pole->zoznamAnimacia; a; a = a->next) {
        bool pevna = a->snimka < a->slucka ? a->priechodnaPred == 0 : a->priechodnaPo == 0;
        if (pevna && koliziaObdlznikov(x, y, w, h, a->x, a->y, a->w, a->h)) return 1;
    }
    return 0;
}

int jeVolnyObdlznik(const MapaPola* m, int x, int y, int w, int h) {
    if (!m->hotova) return 0;
    return sucet(m, x, y, w, h) == 0 && !pevnaAnimacia(m->pole, x, y, w, h);
}

int jeVolneMiesto(const MapaPola* m, int x, int y) {
    // The centre may range over 15..625 by 15..415: at x 625 the box takes columns 610 to 639, the
    // last of the field.
    if (x < 15 || y < 15 || x > POLE_SIRKA - 15 || y > POLE_VYSKA - 15) return 0;
    return jeVolnyObdlznik(m, x - 15, y - 15, 30, 30);
}

// The teleport a figure centred at (x, y) would enter, when two or more lead somewhere.
static Teleport* teleportNa(const Pole* pole, int x, int y) {
    if (pocetTeleportov(pole) < 2) return nullptr;
    for (Teleport* t = pole->zoznamTeleport; t; t = t->next)
        if (koliziaObdlznikov(x - 15, y - 15, 30, 30, t->x, t->y, t->w, t->h)) return t;
    return nullptr;
}

// Where a figure stepping towards smer comes out of teleport d.
static void vystupTeleportu(const Teleport* d, int smer, int* x, int* y) {
    // The exit sets the figure's box against the teleport's edge. With x 100, w 40 and direction 6
    // the centre comes to 155, so the box starts at 140.
    switch (smer) {
    case 8:
        *x = d->x + d->w / 2, *y = d->y - 15;
        break;
    case 2:
        *x = d->x + d->w / 2, *y = d->y + d->h + 15;
        break;
    case 6:
        *x = d->x + d->w + 15, *y = d->y + d->h / 2;
        break;
    default:
        *x = d->x - 15, *y = d->y + d->h / 2;
        break;
    }
}

static int odhad(const PoziadavkaCesty* p, int x, int y) {
    if (p->bezOdhadu) return 0;
    int dx = std::abs(x - p->hx), dy = std::abs(y - p->hy);
    int d = p->naLiniu ? std::min(dx, dy) : dx + dy;
    // Whole steps, rounded down before the weight is applied: dx 20 and dy 9 with krok 4 give 29 /
    // 4 = 7, or 9 / 4 = 2 with naLiniu.
    return d / p->krok * (p->vaha > 1 ? p->vaha : 1);
}

struct Hladanie {
    MapaPola* m;
    const PoziadavkaCesty* p;
    int najlepsi, najlepsiOdhad;
};

static void vloz(Hladanie* h, int odkial, int x, int y, int cena) {
    MapaPola* m = h->m;
    if (!jeVolneMiesto(m, x, y)) return;
    int navyse = h->p->cenaNavyse ? h->p->cenaNavyse(h->p->kontext, x, y) : 0;
    if (navyse < 0) return;
    cena += navyse;
    int i = y * POLE_SIRKA + x;
    // A mark from an older round means the cost stored there does not count. A dearer entry
    // already on the heap is not removed; pokracujCestu drops it when it surfaces.
    if (m->znacka[i] == m->kolo && m->cena[i] <= cena) return;
    m->znacka[i] = m->kolo;
    m->cena[i] = cena;
    m->odkial[i] = odkial;
    int64_t f = cena + odhad(h->p, x, y);
    // The total sits in the upper 32 bits and the place in the lower, so the heap orders by total
    // and breaks ties by the lower index.
    m->halda.push_back((f << 32) | i);
    std::push_heap(m->halda.begin(), m->halda.end(), std::greater<int64_t>());
}

// The four steps from place i, a step onto a teleport leading out of every other one.
static void rozvin(Hladanie* h, int i) {
    static const int smery[4] = {8, 2, 6, 4};
    int x = i % POLE_SIRKA, y = i / POLE_SIRKA, k = h->p->krok, cena = h->m->cena[i];
    // Standing inside something (a teleport may leave a figure in a wall) it cannot even turn.
    bool uvazneny = i == h->m->start && !jeVolneMiesto(h->m, x, y);
    for (int smer : smery) {
        if (uvazneny && smer != h->p->smer) continue;
        int dx = 0, dy = 0;
        setSmer(smer, &dx, &dy);
        int nx = x + dx * k, ny = y + dy * k;
        if (!jeVolneMiesto(h->m, nx, ny)) continue;
        Teleport* t = teleportNa(h->m->pole, nx, ny);
        if (!t) {
            vloz(h, i, nx, ny, cena + 1);
            continue;
        }
        // The teleport picks the exit: one of them in a wall would hold the figure for good.
        bool vsetkyVolne = true;
        for (Teleport* d = h->m->pole->zoznamTeleport; d && vsetkyVolne; d = d->next) {
            int vx = 0, vy = 0;
            vystupTeleportu(d, smer, &vx, &vy);
            vsetkyVolne = d == t || jeVolneMiesto(h->m, vx, vy);
        }
        for (Teleport* d = h->m->pole->zoznamTeleport; d && vsetkyVolne; d = d->next) {
            if (d == t) continue;
            int vx = 0, vy = 0;
            vystupTeleportu(d, smer, &vx, &vy);
            // An exit that lands on another teleport is not followed. A jump costs 1 + 10 = 11, so
            // without extra costs a plain walk of 10 steps is cheaper.
            if (!teleportNa(h->m->pole, vx, vy)) vloz(h, i, vx, vy, cena + 1 + CENA_TELEPORTU);
        }
    }
}

// The step from place a to place b: a plain step, or the one into a teleport for a jump.
static int krokMedzi(const Pole* pole, int a, int b, int k) {
    int ax = a % POLE_SIRKA, ay = a / POLE_SIRKA, bx = b % POLE_SIRKA, by = b / POLE_SIRKA;
    if (ay == by && std::abs(bx - ax) == k) return bx > ax ? 6 : 4;
    if (ax == bx && std::abs(by - ay) == k) return by > ay ? 2 : 8;
    static const int smery[4] = {8, 2, 6, 4};
    // The places are not one step apart, so the way led through a teleport: look for the direction
    // that enters one.
    for (int smer : smery) {
        int dx = 0, dy = 0;
        setSmer(smer, &dx, &dy);
        if (teleportNa(pole, ax + dx * k, ay + dy * k)) return smer;
    }
    return 0;
}

static void zlozCestu(const MapaPola* m, int ciel, int start, int k, Cesta* out) {
    out->x.clear();
    out->y.clear();
    out->smer.clear();
    // Follows the links back from the goal, hence the reversal below. A goal met at the start
    // gives an empty walk.
    for (int i = ciel; i != start && i >= 0; i = m->odkial[i]) {
        out->x.push_back(static_cast<int16_t>(i % POLE_SIRKA));
        out->y.push_back(static_cast<int16_t>(i / POLE_SIRKA));
        out->smer.push_back(
            static_cast<int8_t>(m->odkial[i] >= 0 ? krokMedzi(m->pole, m->odkial[i], i, k) : 0));
    }
    std::reverse(out->x.begin(), out->x.end());
    std::reverse(out->y.begin(), out->y.end());
    std::reverse(out->smer.begin(), out->smer.end());
}

int zacniCestu(MapaPola* m, int sx, int sy, const PoziadavkaCesty* p) {
    m->hlada = false;
    // The start need not be free, only inside the field. After a refusal hlada stays false and
    // pokracujCestu answers -1.
    if (!m->hotova || sx < 0 || sy < 0 || sx >= POLE_SIRKA || sy >= POLE_VYSKA || p->krok <= 0) return 0;
    // A new round puts all earlier marks out of date at once, without clearing arrays of 275200
    // cells.
    m->kolo++;
    m->halda.clear();
    int start = sy * POLE_SIRKA + sx;
    m->znacka[start] = m->kolo;
    m->cena[start] = 0;
    m->odkial[start] = -1;
    m->halda.push_back(static_cast<int64_t>(odhad(p, sx, sy)) << 32 | start);
    m->start = m->najlepsi = start;
    m->najlepsiOdhad = odhad(p, sx, sy);
    m->pozretych = 0;
    m->hlada = true;
    return 1;
}

int pokracujCestu(MapaPola* m, const PoziadavkaCesty* p, int najviac, Cesta* out) {
    if (!m->hlada) return -1;
    Hladanie h = {m, p, m->najlepsi, m->najlepsiOdhad};
    int vysledok = 0;
    // n counts heap entries taken in this call, stale ones too; pozretych counts places looked at
    // over the whole search.
    for (int n = 0; n < najviac; n++) {
        if (m->halda.empty() || m->pozretych >= p->rozpocet) {
            vysledok = -1;
            break;
        }
        std::pop_heap(m->halda.begin(), m->halda.end(), std::greater<int64_t>());
        int64_t v = m->halda.back();
        m->halda.pop_back();
        int i = static_cast<int>(v & 0xffffffff), f = static_cast<int>(v >> 32);
        // The place was reached more cheaply after this entry went in. The estimate is computed
        // afresh, so a request changed midway would make valid entries look stale.
        if (f != m->cena[i] + odhad(p, i % POLE_SIRKA, i / POLE_SIRKA)) continue; // a stale entry
        m->pozretych++;
        int x = i % POLE_SIRKA, y = i / POLE_SIRKA;
        // Tested on leaving the heap rather than on entering, when a cheaper way could still turn
        // up.
        if (p->dosiahnuty(p->kontext, x, y)) {
            zlozCestu(m, i, m->start, p->krok, out);
            out->cela = true;
            m->hlada = false;
            return 1;
        }
        int o = odhad(p, x, y);
        if (o < h.najlepsiOdhad) h.najlepsiOdhad = o, h.najlepsi = i;
        rozvin(&h, i);
    }
    m->najlepsi = h.najlepsi;
    m->najlepsiOdhad = h.najlepsiOdhad;
    if (vysledok == 0) return 0;
    // Nothing answers within reach: the walk to the place nearest to the goal, if it leads anywhere.
    m->hlada = false;
    // With bezOdhadu every estimate is 0, none is below the start's, and a failed search therefore
    // ends here.
    if (m->najlepsi == m->start) return -1;
    zlozCestu(m, m->najlepsi, m->start, p->krok, out);
    out->cela = false;
    return 1;
}

int najdiCestu(MapaPola* m, int sx, int sy, const PoziadavkaCesty* p, Cesta* out) {
    out->x.clear();
    out->y.clear();
    out->smer.clear();
    out->cela = false;
    if (!zacniCestu(m, sx, sy, p)) return 0;
    // In practice rozpocet or an empty heap ends the search, not this limit. A partial walk also
    // returns 1, so the caller has to look at cela.
    return pokracujCestu(m, p, 1 << 30, out) == 1;
}
