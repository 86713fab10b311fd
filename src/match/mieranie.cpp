#include "mieranie.h"

#include "cesta.h"
#include "geometria.h"
#include "teleport.h"
#include "vec.h"
#include "zaznamBulanca.h"

#include <algorithm>
#include <cstdlib>

// Pixels a projectile of each weapon flies per movement step (two steps a tick).
static const int RYCHLOST[6] = {7, 7, 6, 7, 18, 10};
// Half the width of the band a shot covers across its line, around the figure's centre line.
static const int PAS_OD = -10, PAS_DO = 15;

int dostrelZbrane(int zbran) {
    return zbran == ZBRAN_BROKOVNICA ? 140 : POLE_SIRKA;
}

// The rectangle a shot from (x, y) towards smer sweeps up to the near edge of a box at (tx, ty).
static void pasStrely(int x, int y, int smer, int tx, int ty, int* rx, int* ry, int* rw, int* rh) {
    switch (smer) {
    case 6:
        *rx = x + 15, *rw = tx - 15 - *rx, *ry = y + PAS_OD, *rh = PAS_DO - PAS_OD;
        break;
    case 4:
        *rx = tx + 15, *rw = x - 15 - *rx, *ry = y + PAS_OD, *rh = PAS_DO - PAS_OD;
        break;
    case 2:
        *ry = y + 15, *rh = ty - 15 - *ry, *rx = x + PAS_OD, *rw = PAS_DO - PAS_OD;
        break;
    default:
        *ry = ty + 15, *rh = y - 15 - *ry, *rx = x + PAS_OD, *rw = PAS_DO - PAS_OD;
        break;
    }
}

int jeCistaLinia(const MapaPola* m, int x, int y, int smer, int tx, int ty, const Bulanec* strelec,
                 const Bulanec* ciel) {
    int rx, ry, rw, rh;
    pasStrely(x, y, smer, tx, ty, &rx, &ry, &rw, &rh);
    if (rw <= 0 || rh <= 0) return 1; // face to face: nothing fits between
    if (!jeVolnyObdlznik(m, rx, ry, rw, rh)) return 0;
    // Two teleports or more carry a shot elsewhere; a lone one lies in the map already.
    const Pole* pole = m->pole;
    if (pole->zoznamTeleport && pole->zoznamTeleport->next)
        for (Teleport* t = pole->zoznamTeleport; t; t = t->next)
            if (koliziaObdlznikov(rx, ry, rw, rh, t->x, t->y, t->w, t->h)) return 0;
    for (int i = 0; pole->armadaBulancov && pole->armadaBulancov[i]; i++) {
        const Bulanec* b = pole->armadaBulancov[i];
        if (b == strelec || b == ciel || b->mrtvy != 0) continue;
        if (koliziaObdlznikov(rx, ry, rw, rh, b->x - 15, b->y - 15, 30, 30)) return 0;
    }
    return 1;
}

int zbranNaVzdialenost(const Bulanec* p, int vzdialenost) {
    // Close by the shotgun's five pellets all land; further off the fast and the many shots win.
    static const int blizko[] = {ZBRAN_BROKOVNICA,  ZBRAN_LASSER,   ZBRAN_SAMOPAL,
                                 ZBRAN_PISTOL_DUAL, ZBRAN_BOMBBALL, ZBRAN_PISTOL};
    static const int daleko[] = {ZBRAN_LASSER,   ZBRAN_SAMOPAL, ZBRAN_PISTOL_DUAL,
                                 ZBRAN_BOMBBALL, ZBRAN_PISTOL,  ZBRAN_BROKOVNICA};
    const int* poradie = vzdialenost <= 100 ? blizko : daleko;
    for (int i = 0; i < 6; i++) {
        int z = poradie[i];
        if (p->naboje[z] > 0 && vzdialenost <= dostrelZbrane(z)) return z;
    }
    return -1;
}

// Where across its line a weapon's shot towards smer flies, from lo up to (not including) hi pixels
// from the shooter's centre line; the dual pistol's second barrel in lo2..hi2 (else empty).
static void pasZbrane(int zbran, int smer, int dlzka, int* lo, int* hi, int* lo2, int* hi2) {
    *lo2 = *hi2 = 0;
    bool vodorovne = smer == 6 || smer == 4;
    switch (zbran) {
    case ZBRAN_PISTOL_DUAL:
        *lo = -10, *hi = -5, *lo2 = 10, *hi2 = 15;
        return;
    case ZBRAN_BROKOVNICA: { // the pellets fan out two pixels a step from where they meet the box
        int kroky = dlzka > 35 ? (dlzka - 35) / 6 : 0;
        *lo = -2 * kroky, *hi = 5 + 2 * kroky;
        return;
    }
    case ZBRAN_SAMOPAL: // a random spread: only its middle is sure
        *lo = -5, *hi = 10;
        return;
    case ZBRAN_BOMBBALL:
        *lo = smer == 6 ? -5 : 5, *hi = *lo + 20;
        return;
    default: // the pistol and the laser; the pistol's shot down starts 3 to 7 pixels right: sure is 7..8
        if (vodorovne)
            *lo = smer == 6 ? -5 : 5, *hi = *lo + 5;
        else if (smer == 2 && zbran == ZBRAN_PISTOL)
            *lo = 7, *hi = 8;
        else
            *lo = 5, *hi = 10;
        return;
    }
}

// A shot flying lo..hi off the line meets a box `vedla` pixels off it (30 wide), `okraj` pixels inside.
static bool trafi(int lo, int hi, int vedla, int okraj) {
    return lo < hi && vedla >= lo - 15 + okraj && vedla <= hi + 15 - okraj;
}

// The direction from (x, y) along which a shot meets a box at (tx, ty) that moves (vx, vy) a tick.
static int smerNaMiesto(const MapaPola* m, const Bulanec* p, int x, int y, const Bulanec* ciel, int tx,
                        int ty, int vx, int vy, int zbran, int okraj) {
    int dx = tx - x, dy = ty - y;
    for (int vodorovne = 0; vodorovne < 2; vodorovne++) {
        int dlzka = std::abs(vodorovne ? dx : dy);
        if (dlzka > dostrelZbrane(zbran)) continue;
        int letiTikov = (dlzka > 30 ? dlzka - 30 : 0) / (2 * RYCHLOST[zbran]);
        int vedla = vodorovne ? dy + vy * letiTikov : dx + vx * letiTikov;
        int smer = vodorovne ? (dx > 0 ? 6 : 4) : (dy > 0 ? 2 : 8);
        int lo, hi, lo2, hi2;
        pasZbrane(zbran, smer, dlzka, &lo, &hi, &lo2, &hi2);
        if (!trafi(lo, hi, vedla, okraj) && !trafi(lo2, hi2, vedla, okraj)) continue;
        if (jeCistaLinia(m, x, y, smer, tx, ty, p, ciel)) return smer;
    }
    return 0;
}

// Ticks the target steps before the first projectile of a shot fired now reaches its box `dlzka`
// away: two flight steps a tick, the target's step before each pair (0: it meets the box at once).
static int tikovLetu(int zbran, int smer, int dlzka) {
    static const int DLZKA[6] = {5, 5, 5, 5, 20, 20}; // the projectile's size along its flight
    int cesta = dlzka - 35 - (smer == 6 || smer == 2 ? DLZKA[zbran] : 0);
    if (cesta < 0) return 0;
    return (cesta / RYCHLOST[zbran] + 2) / 2;
}

// A shot meets the box `vedla` off its line whichever way the target, facing smerCiela and stepping
// krok a tick, goes in the ticks of flight: a step the other way costs it a turn first.
// Steps of krok pixels the figure at (x, y) can walk towards smer, up to najviac: walls stop it.
static int volnychKrokov(const MapaPola* m, int x, int y, int smer, int krok, int najviac) {
    int dx = 0, dy = 0;
    setSmer(smer, &dx, &dy);
    int n = 0;
    while (n < najviac && jeVolneMiesto(m, x + dx * krok * (n + 1), y + dy * krok * (n + 1)))
        n++;
    return n;
}

static bool istyZasah(const MapaPola* m, const Bulanec* ciel, int zbran, int smer, int dlzka, int vedla,
                      int krok) {
    int smerCiela = ciel->smer;
    int lo, hi, lo2, hi2;
    pasZbrane(zbran, smer, dlzka, &lo, &hi, &lo2, &hi2);
    if (lo2 < hi2) hi = hi2; // the two barrels' bands meet across a box
    int t = tikovLetu(zbran, smer, dlzka);
    t = tikovLetu(zbran, smer, dlzka + t * krok); // walking away along the line
    bool vodorovne = smer == 6 || smer == 4;
    int plus = vodorovne ? 2 : 6, minus = vodorovne ? 8 : 4;
    int doPlus = std::max(0, t - (smerCiela == plus ? 0 : 1));
    int doMinus = std::max(0, t - (smerCiela == minus ? 0 : 1));
    doPlus = volnychKrokov(m, ciel->x, ciel->y, plus, krok, doPlus) * krok;
    doMinus = volnychKrokov(m, ciel->x, ciel->y, minus, krok, doMinus) * krok;
    return vedla - doMinus >= lo - 14 && vedla + doPlus <= hi + 14;
}

// A figure left inside a wall (a teleport may put it there) cannot turn: it fires the way it faces.
static bool uvazneny(const MapaPola* m, const Bulanec* p, int x, int y, int smer) {
    return x == p->x && y == p->y && smer != p->smer && !jeVolneMiesto(m, x, y);
}

int smerIstejStrely(const MapaPola* m, const Bulanec* p, int x, int y, const Bulanec* ciel, int vx, int vy,
                    int zbran) {
    if (zbran < 0 || zbran > 5) return 0;
    int dx = ciel->x - x, dy = ciel->y - y;
    int krok = ciel->bonus == BONUS_RYCHLOST ? 8 : 4;
    for (int vodorovne = 0; vodorovne < 2; vodorovne++) {
        int dlzka = std::abs(vodorovne ? dx : dy);
        if (dlzka > dostrelZbrane(zbran)) continue;
        int smer = vodorovne ? (dx > 0 ? 6 : 4) : (dy > 0 ? 2 : 8);
        int vedla = vodorovne ? dy : dx, ide = vodorovne ? vy : vx;
        bool zasah;
        if (ide != 0) { // a target on its way keeps going: where it will be must lie well in the band
            int lo, hi, lo2, hi2;
            pasZbrane(zbran, smer, dlzka, &lo, &hi, &lo2, &hi2);
            int kam = vedla + ide * tikovLetu(zbran, smer, dlzka);
            zasah = trafi(lo, hi, kam, 4) || trafi(lo2, hi2, kam, 4);
        } else {
            zasah = istyZasah(m, ciel, zbran, smer, dlzka, vedla, krok);
        }
        if (zasah && !uvazneny(m, p, x, y, smer) && jeCistaLinia(m, x, y, smer, ciel->x, ciel->y, p, ciel))
            return smer;
    }
    return 0;
}

int najlepsiaIstaStrela(const MapaPola* m, const Bulanec* p, const Bulanec* ciel, int vx, int vy,
                        int* zbran) {
    static const int poradie[] = {ZBRAN_BROKOVNICA,  ZBRAN_LASSER,   ZBRAN_SAMOPAL,
                                  ZBRAN_PISTOL_DUAL, ZBRAN_BOMBBALL, ZBRAN_PISTOL};
    for (int z : poradie) {
        if (p->naboje[z] <= 0) continue;
        int smer = smerIstejStrely(m, p, p->x, p->y, ciel, vx, vy, z);
        if (smer) {
            *zbran = z;
            return smer;
        }
    }
    return 0;
}

int smerVystrelu(const MapaPola* m, const Bulanec* p, int x, int y, const Bulanec* ciel, int vx, int vy,
                 int zbran, int volnost) {
    if (zbran < 0 || zbran > 5) return 0;
    return smerNaMiesto(m, p, x, y, ciel, ciel->x, ciel->y, vx, vy, zbran, 4 - volnost);
}

int ohrozuje(const MapaPola* m, const Bulanec* strelec, const Bulanec* ciel, int x, int y) {
    int zbran = strelec->zbran >= 0 && strelec->zbran <= 5 && strelec->naboje[strelec->zbran] > 0
                    ? strelec->zbran
                    : ZBRAN_PISTOL;
    return smerNaMiesto(m, strelec, strelec->x, strelec->y, ciel, x, y, 0, 0, zbran, 0) != 0;
}
