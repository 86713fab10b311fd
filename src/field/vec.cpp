// Items on the field: weapons and bonuses to pick up, laid mines and the explosions they leave.
#include "vec.h"

#include "zaznamBulanca.h"
#include "geometria.h"
#include "interface.h"
#include "nastaveniaHodnoty.h"
#include "oznamy.h"
#include "strela.h"
#include "zvuky.h"

#include <cstdlib>

struct VecStav {
    SDL_Surface* obrazky[16] = {};
    // The death rule belongs to the match, which hands it over when it starts.
    void (*smrtVybuchom)(Pole* pole, Bulanec* obet, Bulanec* autor) = nullptr;
};
static VecStav s_vec;

SDL_Surface** obrazkyVeci() {
    return s_vec.obrazky;
}

void initVec(Pole* pole) {
    // Normally empty here; a level loaded twice must not leak its items.
    quitVec(pole);
}

void quitVec(Pole* pole) {
    Vec* v = pole->zoznamVeci;
    while (v) {
        Vec* next = v->next;
        free(v);
        v = next;
    }
    pole->zoznamVeci = nullptr;
}

// Size, frames and lifetime of an item of code `typ`.
static void rozmeryVeci(int typ, int* w, int* h, int* snimok, int* zivot) {
    if (typ <= ZBRAN_BOMBA)
        *w = 50, *h = 20, *snimok = 8, *zivot = 500;
    else if (typ == ZBRAN_MINA)
        *w = 15, *h = 11, *snimok = 1, *zivot = -1;
    else if (typ <= BONUS_NEVYDITELNY)
        *w = 20, *h = 20, *snimok = 8, *zivot = 500;
    else if (typ == VEC_VYBUCH)
        *w = 40, *h = 40, *snimok = 10, *zivot = -1; // ends after one cycle
    else
        *w = 100, *h = 100, *snimok = 10, *zivot = -1;
}

Vec* pridajVec(Pole* pole, int x, int y, int typ, Bulanec* autor) {
    if (typ < 0 || typ >= POCET_KODOV) return nullptr;
    Vec* v = (Vec*)calloc(1, sizeof(Vec));
    if (!v) return nullptr;
    v->x = x;
    v->y = y;
    v->typ = typ;
    v->autor = autor;
    v->obrazok = s_vec.obrazky[typ];
    rozmeryVeci(typ, &v->w, &v->h, &v->pocetSnimok, &v->zivot);
    if (typ == VEC_VYBUCH || typ == VEC_MAX_VYBUCH) prehrajZvuk(ZVUK_MINA);
    v->next = pole->zoznamVeci;
    pole->zoznamVeci = v;
    return v;
}

// Takes item v (after prev, or the head) out of the game and repaints where it stood: inside the tick
// only marked for the sweep (false), otherwise unlinked and freed at once (true).
static bool zmazVec(Pole* pole, Vec* prev, Vec* v) {
    pridajPrekresli(&zoznamPrekresli, v->x - 10, v->y - 10, v->w + 10, v->h + 10);
    if (odkladaZametanie(pole)) {
        v->mimo = 1;
        pole->pocetOznacenych++;
        return false;
    }
    if (prev)
        prev->next = v->next;
    else
        pole->zoznamVeci = v->next;
    free(v);
    return true;
}

void zametVeci(Pole* pole) {
    Vec** pp = &pole->zoznamVeci;
    while (*pp) {
        Vec* v = *pp;
        if (v->mimo) {
            *pp = v->next;
            free(v);
        } else {
            pp = &v->next;
        }
    }
}

static bool jeVybuch(int typ) {
    return typ == VEC_VYBUCH || typ == VEC_MAX_VYBUCH;
}

void nastavSmrtVybuchom(void (*f)(Pole* pole, Bulanec* obet, Bulanec* autor)) {
    s_vec.smrtVybuchom = f;
}

// An explosion reaches a living player: his place is repainted and the match's rule kills him.
static void zabiVybuchom(Pole* pole, Vec* v, Bulanec* p) {
    pridajPrekresli(&zoznamPrekresli, p->x - 15, p->y - 15, 30, 30);
    if (s_vec.smrtVybuchom) s_vec.smrtVybuchom(pole, p, v->autor);
}

bool jeNaZobratie(int typ) {
    return (typ >= 0 && typ <= ZBRAN_BOMBA) || (typ > ZBRAN_MINA && typ <= BONUS_NEVYDITELNY);
}

void zoberVec(Bulanec* p, int typ) {
    if (typ <= ZBRAN_BOMBA) {
        p->zbran = typ;
        p->naboje[typ] += typ == ZBRAN_BOMBA ? 3 : 5;
        p->casStrelby = 0;
        p->casNabijania = 0;
        prehrajZvuk(ZVUK_ZBRAN);
    } else {
        p->bonus = typ;
        p->casBonus = 500;
        prehrajZvuk(ZVUK_BONUS);
    }
}

bool odstranVec(Pole* pole, Vec* v) {
    Vec* prev = nullptr;
    for (Vec* w = pole->zoznamVeci; w && w != v; w = w->next)
        prev = w;
    return zmazVec(pole, prev, v);
}

void zobrazZbran(Pole* pole, Bulanec* p) {
    if (!p || p->mrtvy != 0) return;
    Vec* prev = nullptr;
    Vec* v = pole->zoznamVeci;
    while (v) {
        Vec* next = v->next;
        if (v->mimo || !koliziaObdlznikov(v->x, v->y, v->w, v->h, p->x - 15, p->y - 15, 30, 30)) {
            prev = v;
            v = next;
            continue;
        }
        bool vzata = false;
        if (jeNaZobratie(v->typ)) {
            // A player whose own machine announces what he takes takes it here only by its line.
            vzata = !p->zberZoSiete;
            if (vzata) {
                zoberVec(p, v->typ);
                oznamZobral(p, v->x, v->y, v->typ);
            }
        } else if (v->typ == ZBRAN_MINA) {
            if (p->bonus != BONUS_DUCH && p->mrtvy == 0 && v->odpocet == 0) {
                prehrajZvuk(ZVUK_MINA_AKTIVOVANA);
                v->odpocet = 1;
                v->vybuchTyp = VEC_VYBUCH;
            }
        } else if (jeVybuch(v->typ)) {
            if (p->mrtvy == 0) zabiVybuchom(pole, v, p);
        }
        if (!vzata || !zmazVec(pole, prev, v)) prev = v;
        v = next;
    }
}

int koliziaStrelaVec(Pole* pole) {
    for (Vec* v = pole->zoznamVeci; v; v = v->next) {
        if (v->typ != ZBRAN_MINA || v->mimo) continue;
        for (Strela* s = pole->zoznamStrel; s && v->odpocet == 0; s = s->next) {
            if (s->mimo != 0 || s->duch || !koliziaObdlznikov(v->x, v->y, v->w, v->h, s->x, s->y, s->w, s->h))
                continue;
            prehrajZvuk(ZVUK_MINA_AKTIVOVANA);
            v->odpocet = 1;
            v->vybuchTyp = VEC_MAX_VYBUCH;
            zmazStrelu(pole, s);
            break; // the mine is set off: one projectile is enough
        }
    }
    return 0;
}

void akciaVec(Pole* pole) {
    Vec* prev = nullptr;
    Vec* v = pole->zoznamVeci;
    while (v) {
        Vec* next = v->next;
        if (v->mimo) {
            prev = v;
            v = next;
            continue;
        }
        v->snimka++;
        if (v->zivot > 0) v->zivot--;
        if (v->snimka == 3 * v->pocetSnimok) {
            v->snimka = 0;
            if (jeVybuch(v->typ)) v->zivot = 0;
        }
        if (v->typ == ZBRAN_MINA && v->odpocet > 0) v->odpocet++;
        if (v->typ == ZBRAN_MINA && v->odpocet == 10) {
            int cx = v->x + v->w / 2, cy = v->y + v->h / 2;
            v->typ = v->vybuchTyp == VEC_MAX_VYBUCH ? VEC_MAX_VYBUCH : VEC_VYBUCH;
            v->snimka = v->odpocet = v->vybuchTyp = 0;
            rozmeryVeci(v->typ, &v->w, &v->h, &v->pocetSnimok, &v->zivot);
            v->obrazok = s_vec.obrazky[v->typ];
            v->x = cx - v->w / 2;
            v->y = cy - v->h / 2;
            v->zivot = -1;
            prehrajZvuk(ZVUK_MINA);
        }
        if (v->zivot != 0 || !zmazVec(pole, prev, v)) prev = v;
        v = next;
    }
}

void kresliVec(Pole* pole) {
    for (Vec* v = pole->zoznamVeci; v; v = v->next) {
        if (v->mimo) continue;
        int vrstva = jeVybuch(v->typ) ? 2 : 1;
        pridajImage(&zoznamImage, v->obrazok, v->x, v->y, v->w, v->h, (v->snimka / 3) * v->w, 0, v->w, v->h,
                    vrstva, 1);
    }
}
