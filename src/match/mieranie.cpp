#include "mieranie.h"

#include "cesta.h"
#include "geometria.h"
#include "teleport.h"
#include "vec.h"
#include "zaznamBulanca.h"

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
    if (zoznamTeleport && zoznamTeleport->next)
        for (Teleport* t = zoznamTeleport; t; t = t->next)
            if (koliziaObdlznikov(rx, ry, rw, rh, t->x, t->y, t->w, t->h)) return 0;
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++) {
        const Bulanec* b = armadaBulancov[i];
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

int smerVystrelu(const MapaPola* m, const Bulanec* p, int x, int y, const Bulanec* ciel, int vx, int vy,
                 int zbran, int volnost) {
    if (zbran < 0 || zbran > 5) return 0;
    int tx = ciel->x, ty = ciel->y;
    int dx = tx - x, dy = ty - y;
    // Along a row the target's height at the shot's arrival counts, along a column its side.
    for (int vodorovne = 0; vodorovne < 2; vodorovne++) {
        int dlzka = std::abs(vodorovne ? dx : dy);
        int letiTikov = (dlzka > 30 ? dlzka - 30 : 0) / (2 * RYCHLOST[zbran]);
        int vedla = vodorovne ? dy + vy * letiTikov : dx + vx * letiTikov;
        if (std::abs(vedla) > 10 + volnost || dlzka > dostrelZbrane(zbran)) continue;
        int smer = vodorovne ? (dx > 0 ? 6 : 4) : (dy > 0 ? 2 : 8);
        if (jeCistaLinia(m, x, y, smer, tx, ty, p, ciel)) return smer;
    }
    return 0;
}
