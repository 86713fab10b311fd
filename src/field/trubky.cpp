/*
 * Pipes are kept in a linked list on the field and refer to each other by id rather than by
 * pointer, so a target is looked up at the moment a shot arrives. Players are merely blocked by
 * them, while shots go through prejdiStrely, once per pipe, with zasahTrubky deciding between
 * transfer and impact.
 */
#include "trubky.h"

#include "zaznamBulanca.h"
#include "geometria.h"
#include "interface.h"
#include "obrazky.h"
#include "strela.h"
#include "vec.h"

#include <cstdio>
#include <cstdlib>

void initTrubka(Pole* pole) {
    quitTrubka(pole);
}

void quitTrubka(Pole* pole) {
    if (!pole) return;
    Trubka* t = pole->zoznamTrubka;
    while (t) {
        Trubka* next = t->next;
        if (t->obrazok) SDL_FreeSurface(t->obrazok);
        free(t);
        t = next;
    }
    pole->zoznamTrubka = nullptr;
}

Trubka* pridajTrubka(Pole* pole, int x, int y, int w, int h, int smer, int id, int ciel, const char* path) {
    if (!pole) return nullptr;
    Trubka* t = static_cast<Trubka*>(calloc(1, sizeof(Trubka)));
    if (!t) {
        fprintf(stderr, "trubka: malo pamate\n");
        return nullptr;
    }
    t->x = x;
    t->y = y;
    t->w = w;
    t->h = h;
    t->smer = smer;
    t->id = id;
    t->ciel = ciel;
    t->obrazok = path ? obrazokZapasu(path, 1) : nullptr;
    // New pipes go to the front, so if two share an id, vyberTrubku finds the one added last.
    t->next = pole->zoznamTrubka;
    pole->zoznamTrubka = t;
    return t;
}

Trubka* vyberTrubku(Pole* pole, int id) {
    for (Trubka* t = pole->zoznamTrubka; t; t = t->next)
        if (t->id == id) return t;
    return nullptr;
}

void kresliTrubka(Pole* pole) {
    if (!pole) return;
    for (Trubka* t = pole->zoznamTrubka; t; t = t->next) {
        if (!t->obrazok) continue;
        pridajImage(&zoznamImage, t->obrazok, t->x, t->y, t->w, t->h, 0, 0, t->w, t->h, 1, 0);
    }
}

int koliziaBulanecTrubka(Pole* pole, Bulanec* player, int dx, int dy) {
    // A player with the ghost bonus walks through pipes, just as zasahTrubky lets ghost shots
    // pass.
    if (!player || player->bonus == BONUS_DUCH) return 0;
    int bx = player->x - 15 + dx, by = player->y - 15 + dy;
    for (Trubka* t = pole->zoznamTrubka; t; t = t->next) {
        if (t->x == -1) continue;
        if (koliziaObdlznikov(bx, by, 30, 30, t->x, t->y, t->w, t->h)) return 1;
    }
    return 0;
}

// A shot that reaches a mouth from the front goes on from the target mouth; otherwise it hits the pipe.
// True when it was a bomb-ball that bounced.
static bool zasahTrubky(Pole* pole, Strela* s, void* prekazka) {
    Trubka* p = static_cast<Trubka*>(prekazka);
    if (s->duch != 0) return false;
    if (!koliziaObdlznikov(s->x, s->y, s->w, s->h, p->x, p->y, p->w, p->h)) return false;
    // A mouth leading to no pipe is closed: it acts like the back of a pipe.
    Trubka* t = vyberTrubku(pole, p->ciel);
    // The order matters: the transfer is tried first, and only a refused one falls through to the
    // impact. A carried shot returns false because it did not bounce.
    if (t && presunStrelu(pole, s, p->smer, t->smer, t->x, t->y, t->w, t->h)) return false;
    return narazStrely(pole, s);
}

int koliziaStrelaTrubka(Pole* pole) {
    // A shot removed at one pipe is marked, so the passes for later pipes skip it.
    for (Trubka* p = pole->zoznamTrubka; p; p = p->next)
        prejdiStrely(pole, zasahTrubky, p);
    return 0;
}
