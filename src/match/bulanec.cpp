// The player character: record, pictures, per-tick update, hits by projectiles, movement and weapon switch.
#include "bulanec.h"

#include "animacia.h"
#include "hraSa.h"
#include "interface.h"
#include "nastaveniaHodnoty.h"
#include "oznamy.h"
#include "prekazka.h"
#include "robot.h"
#include "strela.h"
#include "teleport.h"
#include "trubky.h"
#include "vec.h"
#include "zvuky.h"

#include <cstdio>
#include <cstdlib>

// The pictures belong to this module: initBulanec loads them, quitBulanec frees them, and
// kresliBulanec only passes them to the draw list.
struct BulanecStav {
    // Strips of 8 frames of 40x54, four colour sets per direction.
    SDL_Surface* g_bulanec8[4] = {};
    SDL_Surface* g_bulanec4[4] = {};
    SDL_Surface* g_bulanec2[4] = {};
    SDL_Surface* g_bulanec6[4] = {};
    SDL_Surface* g_kriz = nullptr;
};
static BulanecStav s_bulanec;

static const int CAS_SMRTI = 30; // the death counter's value at which the player comes back

// An explosion reaches a living player: he is drawn once more where he stood, then dies by the one rule.
static void zabityVybuchom(Pole* pole, Bulanec* obet, Bulanec* autor) {
    // A server of ours reports every explosion death with "mrtvy": a client that judged them too would
    // kill a figure the server's copy of the explosion missed.
    if (getNastaveniaSieteStav() == 2 && zapasPola(pole)->serverRozsireny) return;
    // Has to precede zabiBulanca, which sets mrtvy; after that the cross would be drawn instead of
    // the figure.
    kresliBulanec(zapasPola(pole), obet);
    zabiBulanca(pole, obet, autor, SMRT_VYBUCHOM);
}

// Also hands the items their rule for deaths by explosion. It may run again, since a picture
// already held is freed before its successor is loaded.
void initBulanec() {
    nastavSmrtVybuchom(zabityVybuchom);
    SDL_Surface** pasy[4] = {s_bulanec.g_bulanec8, s_bulanec.g_bulanec4, s_bulanec.g_bulanec2,
                             s_bulanec.g_bulanec6};
    char path[64];
    for (int smer = 0; smer < 4; smer++)
        for (int farba = 0; farba < 4; farba++) {
            // The file number follows the order of pasy, the letter the colour: smer 2 and farba 1
            // load pom3b.png into g_bulanec2[1].
            snprintf(path, sizeof path, "./image/pom%d%c.png", smer + 1, 'a' + farba);
            if (pasy[smer][farba]) SDL_FreeSurface(pasy[smer][farba]);
            pasy[smer][farba] = loadImage(path, 1);
        }
    if (s_bulanec.g_kriz) SDL_FreeSurface(s_bulanec.g_kriz);
    s_bulanec.g_kriz = loadImage("./image/kriz.png", 1);
}

// Pointers are nulled after freeing, so a second call or a later initBulanec does not free them
// twice.
void quitBulanec() {
    SDL_Surface** pasy[4] = {s_bulanec.g_bulanec8, s_bulanec.g_bulanec4, s_bulanec.g_bulanec2,
                             s_bulanec.g_bulanec6};
    for (auto pas : pasy)
        for (int farba = 0; farba < 4; farba++) {
            if (pas[farba]) SDL_FreeSurface(pas[farba]);
            pas[farba] = nullptr;
        }
    if (s_bulanec.g_kriz) SDL_FreeSurface(s_bulanec.g_kriz);
    s_bulanec.g_kriz = nullptr;
}

// Compares the stored id instead of indexing with it, so an unknown number gives null and a line
// on stderr, not a read past the end.
Bulanec* getbulanec(Pole* pole, int id) {
    if (!pole->armadaBulancov) {
        fprintf(stderr, "ziadny zaznam o pomankoch nie je\n");
        return nullptr;
    }
    for (int i = 0; pole->armadaBulancov[i]; i++)
        if (pole->armadaBulancov[i]->id == id) return pole->armadaBulancov[i];
    fprintf(stderr, "pomanec s id %d nenajdeny!\n", id);
    return nullptr;
}

int getPocetBulancov(Pole* pole) {
    int n = 0;
    while (pole->armadaBulancov && pole->armadaBulancov[n])
        n++;
    return n;
}

void getRozmery(Bulanec* p, int* x, int* y, int* w, int* h) {
    *x = p->x - 15;
    *y = p->y - 15;
    *w = 30;
    *h = 30;
}

// The picture ends at y - 39 + 54 = y + 15, level with the bottom of the collision box: the feet
// match and the head rises above the box.
void getRozmeryGrafika(Bulanec* p, int* x, int* y, int* w, int* h) {
    *x = p->x - 20;
    *y = p->y - 39;
    *w = 40;
    *h = 54;
}

static int jeSiet() {
    return getNastaveniaSieteStav() != 0;
}

typedef int (*Prekazka_f)(Pole*, Bulanec*, int, int);
// Shorter rows are filled up with null, which jeZablokovany skips.
static const int MAX_PREKAZOK = 6;
// One row per caller, tried in this order until one blocks.
static const Prekazka_f PORADIE[][MAX_PREKAZOK] = {
    /* BLOK_KROK */
    {koliziaBulanecStena, koliziaBulancov, koliziaBulanecRobot, koliziaBulanecAnimacia, koliziaBulanecTrubka,
     koliziaBulanecTeleport},
    /* BLOK_OTOCENIE */
    {koliziaBulanecStena, koliziaBulanecAnimacia, koliziaBulanecRobot, koliziaBulanecTrubka},
    /* BLOK_STOJI */
    {koliziaBulanecStena, koliziaBulanecAnimacia, koliziaBulanecTrubka, koliziaBulanecRobot},
    /* BLOK_AI */
    {koliziaBulancov, koliziaBulanecStena, koliziaBulanecAnimacia, koliziaBulanecTeleport,
     koliziaBulanecTrubka, koliziaBulanecRobot},
};

// The rows of PORADIE must keep the order of SkuskaBlokovania, whose value is the index. A null
// player or an unknown check counts as not blocked.
int jeZablokovany(Pole* pole, Bulanec* p, int dx, int dy, SkuskaBlokovania skuska) {
    if (!p || skuska < BLOK_KROK || skuska > BLOK_AI) return 0;
    for (Prekazka_f f : PORADIE[skuska])
        if (f && f(pole, p, dx, dy)) return 1;
    return 0;
}

// With naboje false the ammunition is kept. Position, score and casTeleport stay as they are in
// both cases.
void resetBulanca(Bulanec* p, bool naboje) {
    if (!p) return;
    for (int i = 0; naboje && i < 8; i++)
        p->naboje[i] = i == ZBRAN_PISTOL ? 5 : 0;
    p->zbran = ZBRAN_PISTOL;
    p->smer = 6;
    p->casStrelby = p->casNabijania = p->mrtvy = p->bonus = p->casBonus = p->casPrehodenia = 0;
}

void akciaBulanec(Zapas* zapas, Bulanec* p) {
    Pole* pole = &zapas->pole;
    if (!p) return;
    zobrazZbran(pole, p);
    if (p->casTeleport > 0) p->casTeleport--;
    if (p->casStrelby > 0) p->casStrelby--;
    if (p->casPrehodenia > 0) p->casPrehodenia--;
    if (p->casBonus > 0) p->casBonus--;
    // The bonus is cleared before the test, so that the player is judged without it. While he is
    // stuck casBonus stays 0, so this repeats each tick until he is free. BLOK_STOJI does not ask
    // about other players, so standing on one does not keep him a ghost.
    if (p->casBonus == 0 && p->bonus != 0) {
        p->bonus = 0;
        if (jeZablokovany(pole, p, 0, 0, BLOK_STOJI))
            p->bonus = BONUS_DUCH; // stuck ghost until he stands free
    }
    // Slots 1 and 7 are left out, so a player with nothing but mines still gets his pistol
    // reloaded.
    bool prazdny = p->naboje[0] == 0 && p->naboje[2] == 0 && p->naboje[3] == 0 && p->naboje[4] == 0 &&
                   p->naboje[5] == 0 && p->naboje[6] == 0;
    if (prazdny && p->casNabijania > 0) {
        p->casNabijania--;
        // The refill happens only on the step from 1 to 0, hence once for each reload time that
        // was set.
        if (p->casNabijania == 0) {
            p->zbran = ZBRAN_PISTOL;
            p->naboje[ZBRAN_PISTOL] = 5;
            prehrajZvuk(ZVUK_NABYJA_SA);
            oznamNaboje(p);
        }
    }
    // In a network match each machine counts only its own player's death on. From 1 at death the
    // counter reaches 30 after 29 ticks.
    if (p->mrtvy > 0 && (!jeSiet() || p->id == getPomKtorehoOvladam(zapas))) p->mrtvy++;
    if (p->mrtvy >= CAS_SMRTI) {
        zvysKolo(zapas);
        resetBulanca(p, true);
        // The old place, as large as the cross, must be marked for redrawing before
        // polozNaVolneMiesto changes x and y; the move is announced after it, with the new ones.
        pridajPrekresli(&zoznamPrekresli, p->x - 15, p->y - 15, 30, 40);
        oznamPrekresli(p->x - 15, p->y - 15, 30, 40);
        polozNaVolneMiesto(zapas, p);
        pridajZbran(zapas);
        oznamPohyb(p);
    }
}

// The opponent of a local game: player 1 for player 0 and player 0 for player 1.
static Bulanec* supernik(Pole* pole, Bulanec* obet) {
    // Null as well for a player beyond the first two, whose death then brings nobody a point.
    if (!pole->armadaBulancov || !pole->armadaBulancov[0] || !pole->armadaBulancov[1]) return nullptr;
    if (obet == pole->armadaBulancov[0]) return pole->armadaBulancov[1];
    if (obet == pole->armadaBulancov[1]) return pole->armadaBulancov[0];
    return nullptr;
}

// Robot shots carry the projectile module's anonymous author, who is no player of the match.
static bool jeHrac(Pole* pole, const Bulanec* b) {
    // Compares addresses only and never reads through b.
    for (Bulanec** a = pole->armadaBulancov; a && *a; a++)
        if (*a == b) return true;
    return false;
}

// Scores a death, tells the peers and starts the death counter. In a local game the opponent gets
// the point even if the victim blew himself up; in a network match only a killer who is another
// player does. SMRT_OZNAMENA just marks the death, with no score and no message. The victim must
// still be alive, as a second call would score again and restart the counter.
void zabiBulanca(Pole* pole, Bulanec* obet, Bulanec* vrah, SposobSmrti sposob) {
    if (!obet) return;
    if (vrah && !jeHrac(pole, vrah)) vrah = nullptr; // a robot's shot
    int stav = getNastaveniaSieteStav();
    if (sposob != SMRT_OZNAMENA && stav == 0) {
        if (Bulanec* o = supernik(pole, obet)) o->score++; // whoever killed him
    } else if (sposob != SMRT_OZNAMENA) {
        bool bod = vrah && vrah != obet;
        if (bod) vrah->score++;
        // Explosions are the server's to report, with the author's score even when it did not change.
        bool hlasi = sposob == SMRT_STRELOU || stav == 1;
        // A shot's score is sent only if a point was given, an explosion's whenever it has an
        // author. A machine whose state is not 1 sends nothing about explosions.
        if (hlasi && (sposob == SMRT_VYBUCHOM ? vrah != nullptr : bod)) oznamScore(vrah);
        if (hlasi) oznamMrtvy(obet);
    }
    obet->mrtvy = 1;
    prehrajZvuk(ZVUK_SMRT);
}

int koliziaStrelaBulanec(Zapas* zapas, Bulanec* p) {
    Pole* pole = &zapas->pole;
    if (!p) return 0;
    int stav = getNastaveniaSieteStav();
    if (stav != 0 && p->id != getPomKtorehoOvladam(zapas)) return 0; // each machine judges its own player
    Strela* s = pole->zoznamStrel;
    while (s) {
        // Read first, because s may not be used any more after zmazStrelu.
        Strela* next = s->next;
        if (s->mimo != 0 || s->autor == p || s->cakanie != 0 ||
            !koliziaObdlznikov(s->x, s->y, s->w, s->h, p->x - 15, p->y - 15, 30, 30)) {
            s = next;
            continue;
        }
        // The move changes p->x and p->y, so the remaining projectiles are tested against the new
        // place. The redrawn area is the 40x54 picture with a wide margin, marked before the move.
        if (p->bonus == BONUS_TELEPORT) {
            pridajPrekresli(&zoznamPrekresli, p->x - 55, p->y - 69, 110, 138);
            oznamPrekresli(p->x - 55, p->y - 69, 110, 138);
            polozNaVolneMiesto(zapas, p);
            oznamPohyb(p);
            s = next; // the projectile flies on
            continue;
        }
        // A dead or teleporting player is not killed, yet the projectile is still used up on him.
        if (p->mrtvy == 0 && p->casTeleport == 0) {
            zabiBulanca(pole, p, s->autor, SMRT_STRELOU);
            if (s->typ == ZBRAN_BOMBBALL) {
                oznamVec(s->x - 10, s->y - 10, VEC_VYBUCH);
                pridajVec(pole, s->x - 10, s->y - 10, VEC_VYBUCH, nullptr);
            }
        }
        // The peers are told while s still exists.
        if (stav != 0) oznamOdstranStrelu(s);
        zmazStrelu(pole, s);
        s = next;
    }
    return 0;
}

void kresliBulanec(Zapas* zapas, Bulanec* p) {
    if (!p || p->casTeleport > 0 || p->smer == 0) return;
    int gx, gy, gw, gh;
    getRozmeryGrafika(p, &gx, &gy, &gw, &gh);
    // Tested before the invisibility bonus, so the cross shows for an invisible player too.
    if (p->mrtvy != 0) {
        pridajPrekresli(&zoznamPrekresli, gx, gy, gw, gh);
        pridajImage(&zoznamImage, s_bulanec.g_kriz, p->x - 15, p->y - 15, 30, 40, 0, 0, 30, 40, 1, 1);
        return;
    }
    // The remainder of a negative number is not positive in C++, so 4 is added: id -1 gives -1,
    // then 3, a valid index.
    int farba = ((p->id % 4) + 4) % 4;
    SDL_Surface* pas = nullptr;
    switch (p->smer) {
    case 8:
        pas = s_bulanec.g_bulanec8[farba];
        break;
    case 4:
        pas = s_bulanec.g_bulanec4[farba];
        break;
    case 2:
        pas = s_bulanec.g_bulanec2[farba];
        break;
    case 6:
        pas = s_bulanec.g_bulanec6[farba];
        break;
    default:
        break;
    }
    // Hidden only on the other machines of a network match: he sees himself, and a local game
    // shows him to both. The redraw wipes his last picture.
    if (p->bonus == BONUS_NEVYDITELNY && jeSiet() && p->id != getPomKtorehoOvladam(zapas)) {
        pridajPrekresli(&zoznamPrekresli, gx, gy, gw, gh);
        return;
    }
    // Each of the 8 frames lasts two steps: faza 5 gives frame 2, which starts at column 80.
    pridajImage(&zoznamImage, pas, gx, gy, gw, gh, (p->faza / 2) * 40, 0, 40, 54, 1, 1);
}

// A call with a new direction only turns the figure; the next one walks. Obstacles are not tested
// here, so the caller has to ask jeZablokovany first if they matter.
void pohybBulanec(Bulanec* p, int smer) {
    if (!p) return;
    if (smer != p->smer) {
        p->smer = smer;
        return;
    }
    p->faza++;
    if (p->faza >= 16) p->faza = 0;
    int krok = p->bonus == BONUS_RYCHLOST ? 8 : 4;
    // The border is compared with the centre before the step, so a step of 8 from x 636 ends at
    // 644.
    switch (smer) {
    case 8:
        if (p->y > 0) p->y -= krok;
        break;
    case 6:
        if (p->x < 640) p->x += krok;
        break;
    case 4:
        if (p->x > 0) p->x -= krok;
        break;
    case 2:
        if (p->y < 480) p->y += krok;
        break;
    default:
        break;
    }
}

// Looks through the higher codes first, then from 0 up: holding 3 with only 0 and 2 loaded gives
// 0. If just the held weapon is loaded it is found again and still announced; with nothing loaded
// the hand stays and nothing is sent.
void prehodZbran(Bulanec* p) {
    if (!p) return;
    int najdena = -1;
    for (int k = p->zbran + 1; k <= 7 && najdena < 0; k++)
        if (k >= 0 && p->naboje[k] > 0) najdena = k;
    for (int k = 0; k <= 7 && najdena < 0; k++)
        if (p->naboje[k] > 0) najdena = k;
    if (najdena < 0) return;
    p->zbran = najdena;
    oznamZmenZbran(p);
}
