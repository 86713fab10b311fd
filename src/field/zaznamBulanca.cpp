// The player's record and the players of the match.
#include "zaznamBulanca.h"

#include "geometria.h"
#include "vec.h"

#include <cstdio>
#include <cstdlib>

// Memory from calloc is zeroed, so whatever is not set below starts at 0: alive, pistol in hand,
// no bonus, no told shot number.
Bulanec* newBulanec(int x, int y, int id) {
    Bulanec* b = (Bulanec*)calloc(1, sizeof(Bulanec));
    if (!b) return nullptr;
    b->id = id;
    b->x = x;
    b->y = y;
    b->smer = 6;
    b->naboje[ZBRAN_PISTOL] = 5;
    snprintf(b->meno, sizeof b->meno, "%s", "no_name");
    b->fazaZoSiete = -1;
    return b;
}

// A told number is used once: with vystrel 3 and 7 told, this shot is 7 and the next counts on to
// 8.
void zacniVystrel(Bulanec* p) {
    if (!p) return;
    p->vystrel = p->vystrelZoSiete > 0 ? p->vystrelZoSiete : p->vystrel + 1;
    p->vystrelZoSiete = 0;
    p->poradieVystrelu = 0;
}

void destroyBulanec(Bulanec* player) {
    free(player);
}

// Dead players block too, since mrtvy is not tested.
int koliziaBulancov(Pole* pole, Bulanec* p, int dx, int dy) {
    for (int i = 0; pole->armadaBulancov && pole->armadaBulancov[i]; i++) {
        Bulanec* o = pole->armadaBulancov[i];
        if (o == p) continue;
        if (koliziaObdlznikov(p->x - 15 + dx, p->y - 15 + dy, 30, 30, o->x - 15, o->y - 15, 30, 30)) return 1;
    }
    return 0;
}
