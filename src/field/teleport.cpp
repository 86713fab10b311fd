/*
 * Teleports form a singly linked list hanging from the field, and touching one moves a player or
 * projectile to a different, randomly drawn one. Players are tested one at a time against a
 * planned step, and the result tells the caller whether that step is used up. Projectiles are
 * handled in one sweep over all teleports, which hands the actual move to presunStrelu. Both paths
 * need at least two teleports and check this before drawing a destination.
 */
#include "teleport.h"

#include "zaznamBulanca.h"
#include "geometria.h"
#include "interface.h"
#include "obrazky.h"
#include "oznamy.h"
#include "strela.h"
#include "zvuky.h"

#include <cstdio>
#include <cstdlib>

// Ticks a player stays out of play after passing a teleport.
static const int CAS_TELEPORTU = 10;

static int pocetTeleportov(Pole* pole) {
    int n = 0;
    for (Teleport* t = pole->zoznamTeleport; t; t = t->next)
        n++;
    return n;
}

// A destination other than t; only called with at least two teleports in the list.
static Teleport* vyberCiel(Pole* pole, const Teleport* t) {
    // Redraws until the result differs from t, so with a single teleport this loop would never
    // end.
    Teleport* d = vyberTeleport(pole);
    while (d == t)
        d = vyberTeleport(pole);
    return d;
}

void initTeleport(Pole* pole) {
    quitTeleport(pole);
}

void quitTeleport(Pole* pole) {
    if (!pole) return;
    Teleport* t = pole->zoznamTeleport;
    while (t) {
        Teleport* next = t->next;
        // The picture is freed with its teleport, so each entry needs a surface reference of its
        // own.
        if (t->obrazok) SDL_FreeSurface(t->obrazok);
        free(t);
        t = next;
    }
    pole->zoznamTeleport = nullptr;
}

Teleport* pridajTeleport(Pole* pole, int x, int y, int w, int h, const char* path) {
    if (!pole) return nullptr;
    Teleport* t = static_cast<Teleport*>(calloc(1, sizeof(Teleport)));
    if (!t) {
        fprintf(stderr, "teleport: malo pamate\n");
        return nullptr;
    }
    t->x = x;
    t->y = y;
    t->w = w;
    t->h = h;
    t->obrazok = path ? obrazokZapasu(path, 1) : nullptr;
    t->next = pole->zoznamTeleport;
    pole->zoznamTeleport = t;
    return t;
}

Teleport* vyberTeleport(Pole* pole) {
    int n = pocetTeleportov(pole);
    if (n == 0) return nullptr;
    // The draw must stay below n, as the walk has no null check: with n = 3, a k of 2 ends on the
    // last entry.
    int k = nahodne(&pole->nahoda, n);
    Teleport* t = pole->zoznamTeleport;
    for (int i = 0; i < k; i++)
        t = t->next;
    return t;
}

void kresliTeleport(Pole* pole) {
    if (!pole) return;
    for (Teleport* t = pole->zoznamTeleport; t; t = t->next) {
        if (!t->obrazok) continue;
        pridajImage(&zoznamImage, t->obrazok, t->x, t->y, t->w, t->h, 0, 0, t->w, t->h, 0, 1);
    }
}

int koliziaBulanecTeleport(Pole* pole, Bulanec* player, int dx, int dy) {
    if (!player) return 0;
    // The player's x and y are the centre of a 30 by 30 box; bx and by are its corner after the
    // step.
    int bx = player->x - 15 + dx, by = player->y - 15 + dy;
    Teleport* t = pole->zoznamTeleport;
    while (t && !koliziaObdlznikov(bx, by, 30, 30, t->x, t->y, t->w, t->h))
        t = t->next;
    if (!t) return 0;
    // A lone teleport leads nowhere: it stands in the way like a wall.
    if (pocetTeleportov(pole) < 2) return 1;

    // The exit side follows the facing; a player who faces nowhere yet goes the way of the step.
    int smer = player->smer;
    if (smer != 2 && smer != 4 && smer != 6 && smer != 8) {
        if (dx > 0)
            smer = 6;
        else if (dx < 0)
            smer = 4;
        else if (dy > 0)
            smer = 2;
        else if (dy < 0)
            smer = 8;
        else
            return 1;
    }
    Teleport* d = vyberCiel(pole, t);
    int staryX = player->x, staryY = player->y;
    // The 15 is half the player's box, so he lands flush against the exit side. With d at (200,
    // 100) sized 40 by 60, smer 6 gives (255, 130) and his box starts at x 240, the right edge.
    switch (smer) {
    case 8:
        player->x = d->x + d->w / 2;
        player->y = d->y - 15;
        break;
    case 2:
        player->x = d->x + d->w / 2;
        player->y = d->y + d->h + 15;
        break;
    case 6:
        player->x = d->x + d->w + 15;
        player->y = d->y + d->h / 2;
        break;
    default: // 4
        player->x = d->x - 15;
        player->y = d->y + d->h / 2;
        break;
    }
    // An occupied exit puts the player back, yet the function still returns 1.
    if (koliziaBulancov(pole, player, 0, 0)) {
        player->x = staryX;
        player->y = staryY;
    } else {
        player->casTeleport = CAS_TELEPORTU;
        prehrajZvuk(ZVUK_TELEPORT);
    }
    oznamPohyb(player);
    // Covers the place he left: 40 + 30 + 40 wide and 54 + 30 + 54 high around the old box.
    oznamPrekresli(bx - 40, by - 54, 110, 138);
    pridajPrekresli(&zoznamPrekresli, bx - 40, by - 54, 110, 138);
    return 1;
}

int koliziaStrelaTeleport(Pole* pole) {
    // With fewer than two teleports there is nowhere to go: projectiles pass unchanged.
    if (pocetTeleportov(pole) < 2) return 0;
    static const int vystupy[4] = {8, 6, 4, 2};
    for (Teleport* t = pole->zoznamTeleport; t; t = t->next) {
        for (Strela* s = pole->zoznamStrel; s; s = s->next) {
            if (s->mimo != 0 || !koliziaObdlznikov(s->x, s->y, s->w, s->h, t->x, t->y, t->w, t->h)) continue;
            Teleport* d = vyberCiel(pole, t);
            int vystup = vystupy[nahodne(&pole->nahoda, 4)];
            // The entry side is the reverse of the flight, so a projectile may enter from any
            // side, unlike at a pipe mouth.
            presunStrelu(pole, s, negujSmer(s->smer), vystup, d->x, d->y, d->w, d->h);
        }
    }
    return 0;
}
