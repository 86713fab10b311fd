#include "animacia.h"

#include "zaznamBulanca.h"
#include "geometria.h"
#include "interface.h"
#include "oznamy.h"
#include "strela.h"
#include "vec.h"

#include <cstdio>
#include <cstdlib>

static void znicAnimacia(Animacia* a) {
    if (a->obrazok) SDL_FreeSurface(a->obrazok);
    free(a);
}

void initAnimacia(Pole* pole) {
    quitAnimacia(pole);
}

void quitAnimacia(Pole* pole) {
    if (!pole) return;
    Animacia* a = pole->zoznamAnimacia;
    while (a) {
        Animacia* next = a->next;
        znicAnimacia(a);
        a = next;
    }
    pole->zoznamAnimacia = nullptr;
}

Animacia* pridajAnimacia(Pole* pole, int x, int y, int w, int h, SDL_Surface* obrazok, int casSnimky,
                         int slucka, int koncovaSnimka, int vrstva, int priechodnaPred, int priechodnaPo,
                         int zanikne) {
    if (!pole) return nullptr;
    Animacia* a = static_cast<Animacia*>(calloc(1, sizeof(Animacia)));
    if (!a) {
        fprintf(stderr, "animacia: malo pamate\n");
        return nullptr; // the picture stays the caller's
    }
    if (koncovaSnimka == 0) {
        // The frame before the end frame must exist: an end frame of 0 would freeze on frame -1.
        fprintf(stderr, "animacia na %d %d: koncova snimka 0 citam ako 1\n", x, y);
        koncovaSnimka = 1;
    }
    a->x = x;
    a->y = y;
    a->w = w;
    a->h = h;
    a->obrazok = obrazok;
    a->casSnimky = casSnimky;
    a->slucka = slucka;
    a->koncovaSnimka = koncovaSnimka;
    a->vrstva = vrstva;
    a->priechodnaPred = priechodnaPred;
    a->priechodnaPo = priechodnaPo;
    a->zanikne = zanikne;
    a->next = pole->zoznamAnimacia;
    pole->zoznamAnimacia = a;
    return a;
}

void akciaAnimacia(Pole* pole) {
    if (!pole) return;
    Animacia* prev = nullptr;
    Animacia* a = pole->zoznamAnimacia;
    while (a) {
        Animacia* next = a->next;
        if (a->mimo) {
            prev = a;
            a = next;
            continue;
        }
        // The end frame is looked at only when the frame changes, so that the first frame of a hit run
        // (set by a shot) is shown for its full time.
        if (dalsiaSnimka(a)) {
            if (a->snimka == a->koncovaSnimka) {
                if (a->zanikne == 1) {
                    pridajPrekresli(&zoznamPrekresli, a->x - 10, a->y - 10, a->w + 20, a->h + 20);
                    if (odkladaZametanie(pole)) {
                        a->mimo = 1;
                        pole->pocetOznacenych++;
                        prev = a;
                        a = next;
                        continue;
                    }
                    if (prev)
                        prev->next = next;
                    else
                        pole->zoznamAnimacia = next;
                    znicAnimacia(a);
                    a = next;
                    continue;
                }
                a->snimka = a->koncovaSnimka - 1;
            }
        }
        prev = a;
        a = next;
    }
}

void kresliAnimacia(Pole* pole) {
    if (!pole) return;
    for (Animacia* a = pole->zoznamAnimacia; a; a = a->next)
        if (!a->mimo) kresliSnimku(a);
}

void zametAnimacie(Pole* pole) {
    Animacia** pp = &pole->zoznamAnimacia;
    while (*pp) {
        Animacia* a = *pp;
        if (a->mimo) {
            *pp = a->next;
            znicAnimacia(a);
        } else {
            pp = &a->next;
        }
    }
}

int koliziaBulanecAnimacia(Pole* pole, Bulanec* player, int dx, int dy) {
    if (!player || player->bonus == BONUS_DUCH) return 0;
    int bx = player->x - 15 + dx, by = player->y - 15 + dy;
    for (Animacia* a = pole->zoznamAnimacia; a; a = a->next) {
        if (a->mimo) continue;
        bool pevna = a->snimka < a->slucka ? a->priechodnaPred == 0 : a->priechodnaPo == 0;
        if (pevna && koliziaObdlznikov(bx, by, 30, 30, a->x, a->y, a->w, a->h)) return 1;
    }
    return 0;
}

// A shot that reaches the animation starts its hit run; true when it was a bomb-ball that bounced.
static bool zasahAnimacie(Pole* pole, Strela* s, void* prekazka) {
    Animacia* a = static_cast<Animacia*>(prekazka);
    if (a->mimo || s->duch != 0 || s->cakanie != 0) return false;
    if (!koliziaObdlznikov(s->x, s->y, s->w, s->h, a->x, a->y, a->w, a->h)) return false;
    // A server of ours judges the hits of animations (a destroyed urn stays gone on every machine): a
    // client only stops the projectile and waits for its line.
    if (a->snimka < a->slucka && !pole->zasahyZoServera) {
        zacniZasahAnimacie(a);
        oznamZasahAnimacie(a->x, a->y);
    }
    return narazStrely(pole, s);
}

void zacniZasahAnimacie(Animacia* a) {
    if (a->mimo || a->snimka >= a->slucka) return;
    a->snimka = a->slucka;
    a->casovac = 0;
}

Animacia* najdiAnimaciu(Pole* pole, int x, int y) {
    for (Animacia* a = pole->zoznamAnimacia; a; a = a->next)
        if (!a->mimo && a->x == x && a->y == y) return a;
    return nullptr;
}

int koliziaStrelaAnimacia(Pole* pole) {
    for (Animacia* a = pole->zoznamAnimacia; a; a = a->next)
        prejdiStrely(pole, zasahAnimacie, a);
    return 0;
}
