// Projectiles of every weapon: the patterns of a shot, flight, drawing, the bomb-ball's bounces and its
// pass against other shots, and the transfer through openings (teleports, pipes).
#include "strela.h"

#include "zaznamBulanca.h"
#include "geometria.h"
#include "interface.h"
#include "nastaveniaHodnoty.h"
#include "oznamy.h"
#include "obrazky.h"
#include "teleport.h"
#include "trubky.h"
#include "vec.h"
#include "zvuky.h"

#include <cstdio>
#include <cstdlib>

struct StrelaStav {
    SDL_Surface* g_strela = nullptr;
    SDL_Surface* g_lasserX = nullptr;
    SDL_Surface* g_lasserY = nullptr;
    SDL_Surface* g_bombball = nullptr;
};
static StrelaStav s_strela;
// Lookups of this match that found no projectile. Every machine numbers its projectiles itself, in
// the order it makes them, and removes the ones that hit locally: two machines that fire in the same
// moment, or a projectile already gone here, make ids disagree by the protocol's nature. The first
// miss is reported, the rest counted and reported once when the match ends.
// Removal is one regime: a projectile that leaves the game is only marked (`mimo`), every pass skips
// the marked ones, and one sweep unlinks them: the field's at the end of the tick (zametPole), or, when no
// tick runs (a network message, a single pass), at the end of the walk that marked them. So a walk of
// the list always holds valid pointers.
enum Mimo {
    V_HRE = 0,
    VYLETELA = 1,   // a bounce's extra step carried it out of the arena
    ODSTRANENA = 2, // it hit something, or a peer removed it
    // Hit in the bomb-ball pass: till that pass ends it still bounces the balls it touches, as a plain
    // projectile, and it takes the extra steps of their bounces.
    ZRAZENA = 3
};

static bool vyletela(const Strela* s) {
    return s->mimo == VYLETELA;
}

static void oznac(Pole* pole, Strela* s, Mimo ako) {
    s->mimo = ako;
    pole->pocetOznacenych++;
}

static void uvolniObrazky() {
    SDL_Surface** obr[4] = {&s_strela.g_strela, &s_strela.g_lasserX, &s_strela.g_lasserY,
                            &s_strela.g_bombball};
    for (auto o : obr) {
        if (*o) SDL_FreeSurface(*o);
        *o = nullptr;
    }
}

static void uvolniZoznam(Pole* pole) {
    Strela* s = pole->zoznamStrel;
    while (s) {
        Strela* next = s->next;
        free(s);
        s = next;
    }
    pole->zoznamStrel = nullptr;
}

void initStrela(Pole* pole) {
    // Normally the previous level has freed all of this already; a level loaded twice must not leak.
    uvolniObrazky();
    uvolniZoznam(pole);
    destroyBulanec(pole->anonymous);
    pole->pocetOznacenych = pole->vTahu = pole->vPriechode = 0;
    // Through the match cache: a fuzzer starting thousands of matches decodes them once.
    s_strela.g_strela = obrazokZapasu("./image/strela.png", 1);
    s_strela.g_lasserX = obrazokZapasu("./image/lasserX.png", 1);
    s_strela.g_lasserY = obrazokZapasu("./image/lasserY.png", 1);
    // A round ball over any floor needs its transparency.
    s_strela.g_bombball = obrazokZapasu("./image/bomb-ball.png", 1);
    pole->anonymous = newBulanec(0, 0, 0);
    pole->spustZvuk = 1;
    pole->pocitadloStriel = 0;
    pole->pocitadloRobotich = 0;
    pole->nenajdenych = 0;
    pole->pocetOdstranenych = pole->pocetPresunov = 0;
    for (Pole::ParStrely& z : pole->zmiznute)
        z = {};
    pole->dalsiaZmiznuta = 0;
}

void quitStrela(Pole* pole) {
    if (pole->nenajdenych > 1)
        fprintf(stderr, "Strela s id nenajdena v tomto zapase %d-krat\n", pole->nenajdenych);
    pole->nenajdenych = 0;
    destroyBulanec(pole->anonymous);
    pole->anonymous = nullptr;
    uvolniObrazky();
    uvolniZoznam(pole);
    pole->pocetOznacenych = pole->vTahu = pole->vPriechode = 0;
}

static int r(Pole* pole, int n) {
    return nahodne(&pole->nahoda, n);
}

// Each weapon's pattern in one direction: position, motion and waiting of projectile i of a shot of
// `kind` fired from (px, py); p is the sub-machine gun's spacing (even ones ahead, odd ones behind).
static void strelaHore(Pole* pole, Strela* s, int kind, int i, int p, int px, int py) {
    switch (kind) {
    case 0:
        s->x = px + 5, s->y = py - 20, s->dy = -7;
        break;
    case 1:
        s->x = i == 0 ? px - 10 : px + 10, s->y = py - 20, s->dy = -7;
        break;
    case 2:
        s->x = px, s->y = py - 20, s->dx = i - 2, s->dy = -6;
        break;
    case 3:
        s->x = px - 10 + r(pole, 20), s->y = py - 20 - p, s->dy = -7, s->cakanie = i;
        break;
    case 4:
        s->x = px + 5, s->y = py - 20, s->dy = -18, s->cakanie = i;
        break;
    case 5:
        s->x = px + 5, s->y = py - 20, s->dy = -10;
        break;
    }
}

static void strelaDole(Pole* pole, Strela* s, int kind, int i, int p, int px, int py) {
    switch (kind) {
    case 0:
        s->x = px + 3 + r(pole, 5), s->y = py + 20, s->dy = 7;
        break;
    case 1:
        s->x = i == 0 ? px - 10 : px + 10, s->y = py + 20, s->dy = 7;
        break;
    case 2:
        s->x = px, s->y = py + 20, s->dx = i - 2, s->dy = 6;
        break;
    case 3:
        s->x = px - 10 + r(pole, 20), s->y = py + 20 + p, s->dy = 7, s->cakanie = i;
        break;
    case 4:
        s->x = px + 5, s->y = py + 20, s->dy = 18, s->cakanie = i;
        break;
    case 5:
        s->x = px + 5, s->y = py + 20, s->dy = 10;
        break;
    }
}

static void strelaVpravo(Pole* pole, Strela* s, int kind, int i, int p, int px, int py) {
    switch (kind) {
    case 0:
        s->x = px + 20, s->y = py - 5, s->dx = 7;
        break;
    case 1:
        s->x = px + 20, s->y = i == 0 ? py - 10 : py + 10, s->dx = 7;
        break;
    case 2:
        s->x = px + 20, s->y = py, s->dx = 6, s->dy = i - 2;
        break;
    case 3:
        s->x = px + 20 + p, s->y = py - 10 + r(pole, 20), s->dx = 7, s->cakanie = i;
        break;
    case 4:
        s->x = px + 20, s->y = py - 5, s->dx = 18, s->cakanie = i;
        break;
    case 5:
        s->x = px + 20, s->y = py - 5, s->dx = 10;
        break;
    }
}

static void strelaVlavo(Pole* pole, Strela* s, int kind, int i, int p, int px, int py) {
    switch (kind) {
    case 0:
        s->x = px - 20, s->y = py + 5, s->dx = -7;
        break;
    case 1:
        s->x = px - 20, s->y = i == 0 ? py - 10 : py + 10, s->dx = -7;
        break;
    case 2:
        s->x = px - 20, s->y = py, s->dx = -6, s->dy = i - 2;
        break;
    case 3:
        s->x = px - 20 - p, s->y = py + 10 - r(pole, 20), s->dx = -7, s->cakanie = i;
        break;
    case 4:
        s->x = px - 20, s->y = py + 5, s->dx = -18, s->cakanie = i;
        break;
    case 5:
        s->x = px - 20, s->y = py + 5, s->dx = -10;
        break;
    }
}

// Position, motion and waiting of projectile i of a shot of `kind`, fired from (px, py) towards `smer`.
static bool nastavStrelu(Pole* pole, Strela* s, int kind, int i, int px, int py, int smer) {
    int p = (i % 2 == 0) ? 4 * i : -4 * i; // sub-machine gun: even ones ahead, odd ones behind
    switch (smer) {
    case 8:
        strelaHore(pole, s, kind, i, p, px, py);
        return true;
    case 2:
        strelaDole(pole, s, kind, i, p, px, py);
        return true;
    case 6:
        strelaVpravo(pole, s, kind, i, p, px, py);
        return true;
    case 4:
        strelaVlavo(pole, s, kind, i, p, px, py);
        return true;
    default:
        return false;
    }
}

// Players' shots run through the shared ids 0..1000 in the order every machine makes them. A robot
// fires by this machine's own chances: its shots take ids above that range, so they never shift the
// players' ids and no peer's line can name them.
static const int MAX_ID_HRACA = 1000;
static const int MAX_ID_ROBOTA = 1000000;

static void oznacVystrel(Pole* pole, Strela* s, Bulanec* autor) {
    if (autor == pole->anonymous) {
        if (++pole->pocitadloRobotich > MAX_ID_ROBOTA - MAX_ID_HRACA) pole->pocitadloRobotich = 1;
        s->id = MAX_ID_HRACA + pole->pocitadloRobotich;
        s->strelec = -1;
        return;
    }
    pole->pocitadloStriel++;
    if (pole->pocitadloStriel > MAX_ID_HRACA) pole->pocitadloStriel = 0;
    s->id = pole->pocitadloStriel;
    s->strelec = autor->id;
    s->vystrel = autor->vystrel;
    s->poradie = autor->poradieVystrelu++;
}

int pridajStrela(Pole* pole, Bulanec* autor, int kind) {
    static const int pocty[6] = {1, 2, 5, 5, 20, 1};
    static const int zvuky[6] = {ZVUK_ZVUK1, ZVUK_ZVUK1, ZVUK_ZVUK3, ZVUK_ZVUK2, ZVUK_LASSER, 0};
    if (!autor || kind < 0 || kind > 5) return 0;
    int smer = autor->smer;
    if (smer != 2 && smer != 4 && smer != 6 && smer != 8)
        return 0; // a figure without direction fires nothing
    if (pole->spustZvuk && zvuky[kind]) {
        prehrajZvuk(zvuky[kind]);
        if (kind == 1) prehrajZvuk(zvuky[kind]);
    }
    int n = pocty[kind];
    for (int i = 0; i < n; i++) {
        Strela* s = (Strela*)calloc(1, sizeof(Strela));
        if (!s) return i;
        oznacVystrel(pole, s, autor);
        s->smer = smer;
        s->duch = autor->bonus == BONUS_DUCH && autor->casBonus > 0;
        s->autor = autor;
        s->typ = kind;
        s->pocetSnimok = kind == 5 ? 3 : 1;
        if (kind == 4) {
            bool vodorovne = smer == 6 || smer == 4;
            s->w = vodorovne ? 20 : 5;
            s->h = vodorovne ? 5 : 20;
        } else if (kind == 5) {
            s->w = s->h = 20;
        } else {
            s->w = s->h = 5;
        }
        nastavStrelu(pole, s, kind, i, autor->x, autor->y, smer);
        s->next = pole->zoznamStrel;
        pole->zoznamStrel = s;
    }
    return n;
}

void pridajStrelaAnonymous(Pole* pole, int kind, int x, int y, int smer) {
    if (!pole->anonymous) return;
    pole->anonymous->x = x;
    pole->anonymous->y = y;
    pole->anonymous->smer = smer;
    pole->anonymous->zbran = kind;
    pridajStrela(pole, pole->anonymous, kind);
}

void zapniZvukvPriStrielani(Pole* pole) {
    pole->spustZvuk = 1;
}
void vypniZvukvPriStrielani(Pole* pole) {
    pole->spustZvuk = 0;
}

static bool mimoAreny(const Strela* s) {
    return s->x > 639 || s->x < 0 || s->y > 479 || s->y < 0;
}

// One movement step of one projectile; true when it has left the arena.
static bool krok(Pole* pole, Strela* s) {
    if (s->cakanie > 0) {
        s->cakanie--;
        return false;
    }
    s->snimka++;
    if (s->snimka >= s->pocetSnimok) s->snimka = 0;
    // Once a step: a bounce's extra steps pass places that were never drawn.
    if (s->prekreslenyKrok != pole->krokStriel) {
        s->prekreslenyKrok = pole->krokStriel;
        pridajPrekresli(&zoznamPrekresli, s->x - 10, s->y - 10, s->w + 20, s->h + 20);
    }
    s->x += s->dx;
    s->y += s->dy;
    return mimoAreny(s);
}

// Unlinks and frees every projectile of the list for which `prec` says so, in list order.
static void odstranStrelyAk(Pole* pole, bool (*prec)(Strela*)) {
    Strela** pp = &pole->zoznamStrel;
    while (*pp) {
        Strela* s = *pp;
        if (prec(s)) {
            *pp = s->next;
            if (s->strelec >= 0) {
                pole->zmiznute[pole->dalsiaZmiznuta] = {s->id, s->strelec, s->vystrel, s->poradie};
                pole->dalsiaZmiznuta = (pole->dalsiaZmiznuta + 1) % Pole::MAX_ZMIZNUTYCH;
            }
            free(s);
        } else {
            pp = &s->next;
        }
    }
}

static bool oznacena(Strela* s) {
    return s->mimo != V_HRE;
}

void zametStrely(Pole* pole) {
    odstranStrelyAk(pole, oznacena);
}

// The sweep of a walk that ends outside the tick.
static void zametMimoTahu(Pole* pole) {
    if (!odkladaZametanie(pole)) zametPole(pole);
}

void akciaStrela(Pole* pole) {
    if (++pole->krokStriel <= 0) pole->krokStriel = 1;
    for (Strela* s = pole->zoznamStrel; s; s = s->next)
        if (s->mimo == V_HRE && krok(pole, s)) oznac(pole, s, VYLETELA);
    zametMimoTahu(pole);
}

void kresliStrela(Pole* pole) {
    for (Strela* s = pole->zoznamStrel; s; s = s->next) {
        if (s->cakanie != 0 || s->mimo != V_HRE) continue;
        SDL_Surface* obr = s_strela.g_strela;
        int zdrojX = 0;
        if (s->typ == ZBRAN_LASSER) {
            obr = (s->smer == 6 || s->smer == 4) ? s_strela.g_lasserX : s_strela.g_lasserY;
        } else if (s->typ == ZBRAN_BOMBBALL) {
            obr = s_strela.g_bombball;
            zdrojX = s->w * s->snimka;
        } else if (obr) {
            // A bullet's picture is larger than its box, centred on it: only the drawing grows.
            int w = obr->w, h = obr->h;
            pridajImage(&zoznamImage, obr, s->x - (w - s->w) / 2, s->y - (h - s->h) / 2, w, h, 0, 0, w, h, 1,
                        1);
            continue;
        }
        pridajImage(&zoznamImage, obr, s->x, s->y, s->w, s->h, zdrojX, 0, s->w, s->h, 1, 1);
    }
}

int nahodnySmer(Pole* pole, int a) {
    int v;
    do {
        v = nahodne(&pole->nahoda, 3) - 1;
    } while (v == a);
    return v;
}

void odrazBombBall(Pole* pole, Strela* s) {
    if (!s) return;
    switch (s->smer) {
    case 8:
        s->dx = 10 * nahodnySmer(pole, s->dx), s->dy = 10, s->smer = 2;
        prehrajZvuk(ZVUK_ODRAZ_R);
        break;
    case 6:
        s->dx = -10, s->dy = 10 * nahodnySmer(pole, s->dy), s->smer = 4;
        prehrajZvuk(ZVUK_ODRAZ_R);
        break;
    case 4:
        s->dx = 10, s->dy = 10 * nahodnySmer(pole, s->dy), s->smer = 6;
        prehrajZvuk(ZVUK_ODRAZ_L);
        break;
    case 2:
        s->dx = 10 * nahodnySmer(pole, s->dx), s->dy = -10, s->smer = 8;
        prehrajZvuk(ZVUK_ODRAZ_L);
        break;
    default:
        break;
    }
    // The extra step carries the ball out of what it hit. It runs inside collision passes that walk the
    // list, so nothing is unlinked here: projectiles that leave the arena are marked and wait for a sweep.
    for (Strela* t = pole->zoznamStrel; t; t = t->next)
        if ((t->mimo == V_HRE || t->mimo == ZRAZENA) && krok(pole, t)) oznac(pole, t, VYLETELA);
    if (getNastaveniaSieteStav() == 1 && s->strelec >= 0) oznamPresunStrelu(s, false);
}

int koliziaStrelaBombBall(Pole* pole) {
    pole->vPriechode++;
    bool zrazene = false;
    for (Strela* a = pole->zoznamStrel; a; a = a->next) {
        for (Strela* b = pole->zoznamStrel; b && a->typ == ZBRAN_BOMBBALL && a->mimo == V_HRE; b = b->next) {
            if (b->mimo == VYLETELA || b->mimo == ODSTRANENA) continue;
            int druh = b->mimo == ZRAZENA ? -1 : b->typ; // a ball hit here bounces others as a bullet
            if (druh == ZBRAN_BOMBBALL || !koliziaObdlznikov(a->x, a->y, a->w, a->h, b->x, b->y, b->w, b->h))
                continue;
            if (druh == ZBRAN_LASSER) {
                oznac(pole, a, ZRAZENA);
                pridajVec(pole, a->x - 50, a->y - 50, VEC_MAX_VYBUCH, nullptr);
            } else {
                oznac(pole, b, ZRAZENA);
                odrazBombBall(pole, a);
                prehrajZvuk(ZVUK_ODRAZ_ZBRAN);
            }
            zrazene = true;
        }
    }
    if (zrazene)
        for (Strela* s = pole->zoznamStrel; s; s = s->next)
            if (s->mimo == ZRAZENA) s->mimo = ODSTRANENA;
    pole->vPriechode--;
    zametMimoTahu(pole);
    return 0;
}

int presunStrelu(Pole* pole, Strela* s, int smerVstupu, int smerVystupu, int X, int Y, int W, int H) {
    if (!s || s->mimo != V_HRE || s->smer != negujSmer(smerVstupu)) return 0;
    // The server's message moves the client's copy of a player's shot; robot shots are this machine's.
    if (getNastaveniaSieteStav() == 2 && s->strelec >= 0) return 1;
    int rychlost = 0;
    if (abs(s->dy) > 5)
        rychlost = abs(s->dy);
    else if (abs(s->dx) > 5)
        rychlost = abs(s->dx);
    int ux = 0, uy = 0;
    setSmer(smerVystupu, &ux, &uy);
    s->dx = rychlost * ux;
    s->dy = rychlost * uy;
    bool staraVodorovne = s->smer == 4 || s->smer == 6;
    bool novaVodorovne = smerVystupu == 4 || smerVystupu == 6;
    bool novaZvisla = smerVystupu == 2 || smerVystupu == 8;
    if ((staraVodorovne && novaZvisla) || (!staraVodorovne && novaVodorovne)) prehod(&s->w, &s->h);
    switch (smerVystupu) {
    case 8:
        s->x = X + r(pole, W), s->y = Y - s->h - 5;
        break;
    case 2:
        s->x = X + r(pole, W), s->y = Y + H + 5;
        break;
    case 6:
        s->x = X + W + 5, s->y = Y + r(pole, H) / 2;
        break;
    case 4:
        s->x = X - s->w - 5, s->y = Y + r(pole, H);
        break;
    default:
        break;
    }
    s->smer = smerVystupu;
    s->cakanie = 40;
    if (getNastaveniaSieteStav() == 1 && s->strelec >= 0) oznamPresunStrelu(s, true);
    return 1;
}

void strelaNenajdena(Pole* pole, int id) {
    if (pole->nenajdenych++ == 0) fprintf(stderr, "Strela s id %d nenajdena!\n", id);
}

Strela* getStrela(Pole* pole, int id) {
    // Robot shots are this machine's own: no peer's line means one of them.
    for (Strela* s = pole->zoznamStrel; s; s = s->next)
        if (s->id == id && s->mimo == V_HRE && s->strelec >= 0) return s;
    strelaNenajdena(pole, id);
    return nullptr;
}

bool strelaZmizla(const Pole* pole, int strelec, int vystrel, int poradie) {
    for (const Pole::ParStrely& z : pole->zmiznute)
        if (z.strelec == strelec && z.vystrel == vystrel && z.poradie == poradie && z.vystrel > 0) return true;
    return false;
}

Strela* najdiVystrel(Pole* pole, int strelec, int vystrel, int poradie) {
    for (Strela* s = pole->zoznamStrel; s; s = s->next)
        if (s->mimo == V_HRE && s->strelec == strelec && s->vystrel == vystrel && s->poradie == poradie)
            return s;
    return nullptr;
}

// How far a peer's copy may be from ours: it trails or leads by up to two one-way delays of flight
// (18 px per step, two steps a tick), and a player or an opening is not a point.
static const int VIEROHODNA_VZDIALENOST = 160;

static bool blizko(const Strela* s, int x, int y, int w, int h) {
    int d = VIEROHODNA_VZDIALENOST;
    return s->x + s->w > x - d && s->x < x + w + d && s->y + s->h > y - d && s->y < y + h + d;
}

static bool priHracovi(Pole* pole, const Strela* s) {
    for (Bulanec** b = pole->armadaBulancov; b && *b; b++)
        if (*b != s->autor && blizko(s, (*b)->x - 15, (*b)->y - 15, 30, 30)) return true;
    return false;
}

static bool priOtvore(Pole* pole, const Strela* s) {
    for (Teleport* t = pole->zoznamTeleport; t; t = t->next)
        if (blizko(s, t->x, t->y, t->w, t->h)) return true;
    for (Trubka* t = pole->zoznamTrubka; t; t = t->next)
        if (blizko(s, t->x, t->y, t->w, t->h)) return true;
    return false;
}

bool strelaVierohodna(Pole* pole, Strela* s, Vierohodnost kde, int x, int y) {
    bool ok = false;
    switch (kde) {
    case PRI_HRACOVI:
        ok = priHracovi(pole, s);
        break;
    case PRI_POLOHE:
        ok = blizko(s, x, y, 0, 0);
        break;
    case PRI_OTVORE:
        ok = priOtvore(pole, s);
        break;
    }
    if (!ok) strelaNenajdena(pole, s->id);
    return ok;
}

void odstranStrelu(Pole* pole, int id) {
    for (Strela* s = pole->zoznamStrel; s; s = s->next) {
        if (s->id != id || s->mimo != V_HRE) continue;
        zmazStrelu(pole, s);
        return;
    }
}

bool jeStrelaVZozname(Pole* pole, const Strela* strela) {
    for (const Strela* s = pole->zoznamStrel; s; s = s->next)
        if (s == strela) return true;
    return false;
}

// Projectiles are allocated here with calloc and freed by the sweep.
void zmazStrelu(Pole* pole, Strela* strela) {
    if (!strela) return;
    if (odkladaZametanie(pole)) {
        oznac(pole, strela, ODSTRANENA); // it comes from a walk of the tick, so it is listed
        return;
    }
    if (!jeStrelaVZozname(pole, strela)) return;
    oznac(pole, strela, ODSTRANENA);
    zametPole(pole);
}

bool narazStrely(Pole* pole, Strela* strela) {
    if (strela->typ == ZBRAN_BOMBBALL && !vyletela(strela)) {
        odrazBombBall(pole, strela);
        return true;
    }
    zmazStrelu(pole, strela); // inside a pass only marked: gone for the game now, unlinked when it ends
    return false;
}

void prejdiStrely(Pole* pole, bool (*zasah)(Pole*, Strela*, void*), void* prekazka) {
    // Nothing is unlinked while the pass runs, so the list itself can be walked.
    pole->vPriechode++;
    for (Strela* s = pole->zoznamStrel; s; s = s->next)
        if (s->mimo == V_HRE) zasah(pole, s, prekazka);
    pole->vPriechode--;
    zametMimoTahu(pole);
}
