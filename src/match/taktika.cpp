#include "taktika.h"

#include "ai.h"
#include "aiUhyb.h"
#include "bulanec.h"
#include "geometria.h"
#include "hraSa.h"
#include "mieranie.h"
#include "oznamy.h"
#include "strela.h"
#include "robot.h"
#include "vec.h"

#include <algorithm>
#include <cstdlib>

// Ticks without a place gained before the path counts as blocked (one second).
static const int CAS_ZASEKNUTIA = 40;
// Ticks a place it got stuck at stays avoided.
static const int CAS_TABU = 200;
// A hunted target that moved this far from where the path was planned gets a new path.
static const int POSUN_CIELA = 24;
// Ticks a target must keep its way before a shot is aimed ahead of it.
static const int ROVNAKO_NA_PREDSTIH = 10;

int nahodneAI(Pole* pole, int n) {
    return n > 0 ? nahodne(&pole->nahoda, n) : 0;
}

void resetMysle(MyselAI* m, const PovahaAI& povaha) {
    m->povaha = povaha;
    m->cesta.x.clear();
    m->cesta.y.clear();
    m->cesta.smer.clear();
    m->dalsi = 0;
    m->druh = CIEL_ZIADNY;
    m->odPlanu = m->bezPokroku = m->vLinii = m->zaseknuti = m->dalsiTabu = 0;
    for (int i = 0; i < MyselAI::POCET_TABU; i++)
        m->tabuCas[i] = 0;
    m->videlX = m->videlY = -1;
    m->videlVx = m->videlVy = m->rovnakoTikov = 0;
    m->potulkaSmer = m->potulkaCas = m->reakciaTeraz = 0;
    m->pockaj = m->cakaNaCestu = m->kotvaCas = 0;
    m->kotvaX = m->kotvaY = -100;
    m->bezUniku = false;
    m->druhHladania = CIEL_ZIADNY;
    m->mapa.hlada = false;
}

static int krokHraca(const Bulanec* p) {
    return p->bonus == BONUS_RYCHLOST ? 8 : 4;
}

static int vzdialenost(int ax, int ay, int bx, int by) {
    return std::abs(ax - bx) + std::abs(ay - by);
}

// What an item is worth to the player: weapons he lacks most, then more rounds; mines and explosions
// are to be kept away from.
static int hodnotaVeci(const Bulanec* p, const Vec* v) {
    static const int hodnoty[16] = {0, 4, 6, 7, 9, 5, 3, -1, 5, 5, 6, 6, 2, 4, -1, -1};
    if (v->typ < 0 || v->typ > 15) return 0;
    int h = hodnoty[v->typ];
    if (v->typ >= ZBRAN_PISTOL_DUAL && v->typ <= ZBRAN_BOMBA && p->naboje[v->typ] > 0) h /= 2;
    return h;
}

static bool maZbran(const Bulanec* p) {
    for (int z = ZBRAN_PISTOL; z <= ZBRAN_BOMBBALL; z++)
        if (p->naboje[z] > 0) return true;
    return false;
}

typedef KontextAI Kontext;

static bool vNebezpeci(const Pole* pole, int x, int y) {
    for (Vec* v = pole->zoznamVeci; v; v = v->next)
        if ((v->typ == ZBRAN_MINA || v->typ == VEC_VYBUCH || v->typ == VEC_MAX_VYBUCH) &&
            koliziaObdlznikov(x - 25, y - 25, 50, 50, v->x, v->y, v->w, v->h))
            return true;
    return false;
}

static int cenaNavyse(const void* k, int x, int y) {
    const Kontext* c = static_cast<const Kontext*>(k);
    if (vNebezpeci(c->m->mapa.pole, x, y)) return -1;
    const MyselAI* m = c->m;
    // Not where it stands now: it must be able to step away from a place it got stuck near.
    for (int i = 0; i < MyselAI::POCET_TABU; i++)
        if (m->tabuCas[i] > 0 && vzdialenost(x, y, m->tabuX[i], m->tabuY[i]) <= 12 &&
            vzdialenost(x, y, c->p->x, c->p->y) > 8)
            return -1;
    for (Bulanec** a = m->mapa.pole->armadaBulancov; a && *a; a++) {
        const Bulanec* q = *a;
        if (q != c->p && q->mrtvy == 0 &&
            koliziaObdlznikov(x - 15, y - 15, 30, 30, q->x - 15, q->y - 15, 30, 30))
            return -1; // players stop a step as walls do
    }
    int cena = jeVLiniiRobota(m->mapa.pole, x - 15, y - 15) ? 8 : 0;
    // A careful opponent walks where the target's shot cannot meet it.
    if (m->povaha.uhyba && c->ciel && c->ciel->mrtvy == 0 && ohrozuje(&m->mapa, c->ciel, c->p, x, y))
        cena += 4;
    return cena;
}

// A place from which the weapon in mind has a clear shot that meets the target where it stands; near
// enough, when asked, that the target cannot step out of the shot.
static int miestoStrelby(const void* k, int x, int y) {
    const Kontext* c = static_cast<const Kontext*>(k);
    if (c->isty) return smerIstejStrely(&c->m->mapa, c->p, x, y, c->ciel, 0, 0, c->zbran) != 0;
    return smerVystrelu(&c->m->mapa, c->p, x, y, c->ciel, 0, 0, c->zbran, 0) != 0;
}

static int naVeci(const void* k, int x, int y) {
    const Kontext* c = static_cast<const Kontext*>(k);
    return koliziaObdlznikov(x - 15, y - 15, 30, 30, c->vx, c->vy, c->vw, c->vh);
}

// A place well away from the target where it has no line to the figure.
static int ukryt(const void* k, int x, int y) {
    const Kontext* c = static_cast<const Kontext*>(k);
    int tx = c->ciel->x, ty = c->ciel->y;
    if (vzdialenost(x, y, tx, ty) < 160) return 0;
    if (std::abs(y - ty) < 30 && jeCistaLinia(&c->m->mapa, tx, ty, x < tx ? 4 : 6, x, y, c->ciel, c->p))
        return 0;
    if (std::abs(x - tx) < 30 && jeCistaLinia(&c->m->mapa, tx, ty, y < ty ? 8 : 2, x, y, c->ciel, c->p))
        return 0;
    return 1;
}

// The item most worth the walk, and what it is worth for that walk.
static const Vec* najlepsiaVec(const Pole* pole, const Bulanec* p, int* uzitok) {
    const Vec* naj = nullptr;
    *uzitok = 0;
    for (const Vec* v = pole->zoznamVeci; v; v = v->next) {
        if (v->mimo) continue; // taken earlier in this tick
        int h = hodnotaVeci(p, v);
        if (h <= 0) continue;
        int u = h * 1000 / (vzdialenost(p->x, p->y, v->x + v->w / 2, v->y + v->h / 2) + 100);
        if (u > *uzitok) *uzitok = u, naj = v;
    }
    return naj;
}

static int vyberCiel(const Bulanec* p, const Bulanec* ciel, const MyselAI* m, const Vec** vec) {
    int uzitok = 0;
    *vec = najlepsiaVec(m->mapa.pole, p, &uzitok);
    bool zivy = ciel && ciel->mrtvy == 0;
    // An item it walks to stays its goal while worth half what it took to choose it: a walk round a
    // wall first takes it further away.
    if (m->druh == CIEL_VEC && *vec && uzitok > 12) return CIEL_VEC;
    if (!maZbran(p)) {
        if (*vec && uzitok > 5) return CIEL_VEC;
        return zivy ? CIEL_UKRYT : CIEL_ZIADNY;
    }
    if (*vec && uzitok > (zivy ? 25 : 0)) return CIEL_VEC;
    return zivy ? CIEL_LOV : CIEL_ZIADNY;
}

// The weapon a place to fire from is sought for: the one that reaches furthest (the shotgun only when
// alone).
static int zbranNaPlan(const Bulanec* p) {
    int z = zbranNaVzdialenost(p, POLE_SIRKA);
    if (z < 0) z = zbranNaVzdialenost(p, 0);
    return z < 0 ? ZBRAN_PISTOL : z;
}

// Where it stands some weapon of its own has a shot at the target (isty: one it cannot step out of).
static bool strelnePostavenie(const Bulanec* p, const Bulanec* ciel, const MyselAI* m, bool isty) {
    if (isty) {
        int zbran = -1;
        return najlepsiaIstaStrela(&m->mapa, p, ciel, 0, 0, &zbran) != 0;
    }
    Kontext k = {m, p, ciel, 0, 0, 0, 0, zbranNaPlan(p), false};
    return miestoStrelby(&k, p->x, p->y);
}

// Starts the search for a walk to the goal of kind m->druh; the walk so far is dropped, the figure
// waits where it stands until the search has its answer.
static void planuj(Bulanec* p, const Bulanec* ciel, const Vec* vec, MyselAI* m) {
    Kontext& k = m->kontext;
    // A place to fire from is sought for the weapon that reaches furthest (the shotgun only when alone).
    // Once it stands where it has a shot the target could step out of, it seeks one nearer.
    bool isty = m->druh == CIEL_LOV && strelnePostavenie(p, ciel, m, false);
    k = Kontext{m, p, ciel, 0, 0, 0, 0, zbranNaPlan(p), isty};
    if (vec) k.vx = vec->x, k.vy = vec->y, k.vw = vec->w, k.vh = vec->h;
    PoziadavkaCesty& r = m->poziadavka;
    r = PoziadavkaCesty{};
    r.cenaNavyse = cenaNavyse;
    r.kontext = &k;
    r.krok = krokHraca(p);
    r.smer = p->smer;
    r.rozpocet = m->povaha.rozpocet;
    if (m->druh == CIEL_VEC) {
        r.dosiahnuty = naVeci;
        r.hx = vec->x + vec->w / 2, r.hy = vec->y + vec->h / 2, r.vaha = 2;
    } else if (m->druh == CIEL_LOV) {
        r.dosiahnuty = miestoStrelby;
        // Towards the target itself, twice weighted: a place to fire from lies on the way, and the
        // search need not look at every place as near to some line through it.
        r.hx = ciel->x, r.hy = ciel->y, r.vaha = 2;
    } else {
        r.dosiahnuty = ukryt;
        r.bezOdhadu = true;
        r.rozpocet = std::min(r.rozpocet, 3000); // any cover near by will do
    }
    m->cielX = r.hx, m->cielY = r.hy;
    m->druhHladania = m->druh;
    zacniCestu(&m->mapa, p->x, p->y, &r);
    m->odPlanu = 0;
    m->bezPokroku = 0;
    m->krokPlanu = r.krok;
}

// Goes on with the search in progress for the strength's share of a tick. The walk found replaces the
// old one from where the figure now stands on it (it kept walking the old one meanwhile); false when
// it stands off the new walk and must look again.
static bool hladaj(const Bulanec* p, MyselAI* m) {
    if (!m->mapa.hlada) return true;
    m->kontext.m = m; // the memory may have moved since the search began
    m->poziadavka.kontext = &m->kontext;
    // Standing with nothing to walk, it does not think for long: the walk nearest to the goal will do.
    bool stoji = m->dalsi >= m->cesta.x.size();
    m->cakaNaCestu = stoji ? m->cakaNaCestu + 1 : 0;
    if (m->cakaNaCestu > CAS_ZASEKNUTIA / 2)
        m->poziadavka.rozpocet = std::min(m->poziadavka.rozpocet, m->mapa.pozretych);
    int r = pokracujCestu(&m->mapa, &m->poziadavka, m->povaha.naTik, &m->nova);
    if (r == 0) return true;
    m->cakaNaCestu = 0;
    m->bezPokroku = 0;
    if (r < 0) { // nowhere to go from here: a few steps anywhere free, then it looks again
        static const int smery[4] = {2, 4, 6, 8};
        m->potulkaSmer = smery[nahodneAI(&m->zapas->pole, 4)];
        m->potulkaCas = 10;
        m->cesta.x.clear(), m->cesta.y.clear(), m->cesta.smer.clear();
        m->dalsi = 0;
        return true;
    }
    std::swap(m->cesta, m->nova);
    m->dalsi = 0;
    if (p->x == m->mapa.start % POLE_SIRKA && p->y == m->mapa.start / POLE_SIRKA) return true;
    for (size_t i = 0; i < m->cesta.x.size(); i++)
        if (m->cesta.x[i] == p->x && m->cesta.y[i] == p->y) {
            m->dalsi = i + 1;
            return true;
        }
    // Off the new walk: the next search starts where it then waits, so its walk starts there too.
    m->cesta.x.clear(), m->cesta.y.clear(), m->cesta.smer.clear();
    return false;
}

// Where the walk stands now: the start or the place last reached.
static bool naCeste(const Bulanec* p, const MyselAI* m) {
    const Cesta& c = m->cesta;
    if (m->dalsi < c.x.size() && p->x == c.x[m->dalsi] && p->y == c.y[m->dalsi])
        return true;                // just got there
    if (m->dalsi == 0) return true; // it stands where it planned (turning costs a tick)
    return p->x == c.x[m->dalsi - 1] && p->y == c.y[m->dalsi - 1];
}

static bool trebaPlanovat(const Bulanec* p, const Bulanec* ciel, const Vec* vec, int druh, const MyselAI* m) {
    if (druh != m->druh || !naCeste(p, m) || krokHraca(p) != m->krokPlanu) return true;
    if (m->odPlanu < 8) return false; // a goal that moves gets a new path a few times a second at most
    if (druh == CIEL_VEC && (vec->x + vec->w / 2 != m->cielX || vec->y + vec->h / 2 != m->cielY)) return true;
    if (druh == CIEL_LOV && vzdialenost(ciel->x, ciel->y, m->cielX, m->cielY) > POSUN_CIELA) return true;
    // At the end of the walk (or with none): a hunt looks again unless it can fire, an item always.
    if (m->dalsi >= m->cesta.x.size())
        return druh == CIEL_LOV ? !strelnePostavenie(p, ciel, m, true) : druh == CIEL_VEC;
    return m->odPlanu > CAS_ZASEKNUTIA / 2 && !m->cesta.cela;
}

// One step along the path; a path that brings it no place further for a second is given up and the
// place it stuck at avoided.
static void nasleduj(Bulanec* p, MyselAI* m) {
    Cesta& c = m->cesta;
    if (m->dalsi < c.x.size() && p->x == c.x[m->dalsi] && p->y == c.y[m->dalsi]) {
        m->dalsi++;
        m->bezPokroku = 0;
    }
    if (m->dalsi >= c.x.size()) return;
    if (++m->bezPokroku > CAS_ZASEKNUTIA) {
        int k = m->dalsiTabu++ % MyselAI::POCET_TABU;
        m->tabuX[k] = c.x[m->dalsi], m->tabuY[k] = c.y[m->dalsi], m->tabuCas[k] = CAS_TABU;
        m->zaseknuti++;
        c.x.clear(), c.y.clear(), c.smer.clear();
        m->dalsi = 0;
        m->druh = CIEL_ZIADNY; // plans again next tick
        return;
    }
    klavesaAkcia(m->zapas, p, c.smer[m->dalsi]);
}

// Steps across an incoming shot's line when it must now to be out in time; with time to spare it
// may fire first. True when the tick went on it.
static bool uhni(Bulanec* p, MyselAI* m, bool len) {
    int rezerva = 0, prelet = 0, smer = smerUhybu(&m->mapa, &m->zapas->pole, p, &rezerva, &prelet);
    if (smer < 0) { // no way out: a shot of its own, if any meets the shooter, makes it even
        m->bezUniku = true;
        return false;
    }
    if (!smer || (len && rezerva > 0)) return false;
    klavesaAkcia(m->zapas, p, smer);
    m->druh = CIEL_ZIADNY; // the path starts from the new place
    m->pockaj = prelet;    // and waits until the shot has flown by: the path may lead back across
    return true;
}

// A figure that has not got a step and more from one place for most of a second walks off a few
// steps the way that is free: the plans that held it there start again from elsewhere.
static void preslapuje(Bulanec* p, MyselAI* m) {
    if (std::abs(p->x - m->kotvaX) + std::abs(p->y - m->kotvaY) >= 8) {
        m->kotvaX = p->x, m->kotvaY = p->y, m->kotvaCas = 0;
        return;
    }
    if (++m->kotvaCas < CAS_ZASEKNUTIA * 3 / 4) return;
    m->kotvaCas = 0;
    m->zaseknuti++;
    static const int smery[4] = {2, 4, 6, 8};
    int z = nahodneAI(&m->zapas->pole, 4), k = krokHraca(p);
    for (int i = 0; i < 4; i++) {
        int s = smery[(z + i) % 4], dx = 0, dy = 0;
        setSmer(s, &dx, &dy);
        if (!jeVolneMiesto(&m->mapa, p->x + dx * k * 3, p->y + dy * k * 3)) continue;
        m->potulkaSmer = s, m->potulkaCas = 6;
        m->cesta.x.clear(), m->cesta.y.clear(), m->cesta.smer.clear();
        m->dalsi = 0;
        return;
    }
}

// Fires at the target when a shot would meet it, after the strength's reaction time; turns first when
// facing elsewhere. True when this tick went on the shot.
static bool strielaj(Bulanec* p, const Bulanec* ciel, MyselAI* m) {
    int vx = m->videlX >= 0 ? ciel->x - m->videlX : 0, vy = m->videlY >= 0 ? ciel->y - m->videlY : 0;
    if (std::abs(vx) > 8 || std::abs(vy) > 8) vx = vy = 0; // a jump is no walk
    m->rovnakoTikov = vx == m->videlVx && vy == m->videlVy ? m->rovnakoTikov + 1 : 0;
    m->videlVx = vx, m->videlVy = vy;
    // Aimed ahead only at a target that has kept its way for a while: one that just turned may turn again.
    if (!m->povaha.predvida || m->rovnakoTikov < ROVNAKO_NA_PREDSTIH) vx = vy = 0;
    int zbran = -1;
    int smer = najlepsiaIstaStrela(&m->mapa, p, ciel, vx, vy, &zbran);
    for (int z = ZBRAN_PISTOL; !smer && m->bezUniku && z <= ZBRAN_BOMBBALL; z++)
        if (p->naboje[z] > 0 && (smer = smerVystrelu(&m->mapa, p, p->x, p->y, ciel, 0, 0, z, 0))) zbran = z;
    if (!smer) {
        m->vLinii = 0;
        return false;
    }
    if (m->vLinii++ == 0)
        m->reakciaTeraz = m->povaha.reakcia + nahodneAI(&m->zapas->pole, m->povaha.reakciaNavyse + 1);
    if (m->vLinii <= m->reakciaTeraz) return false;
    if (p->smer != smer) {
        klavesaAkcia(m->zapas, p, smer);
        return true;
    }
    if (p->casStrelby > 10) return false; // a long reload: better move meanwhile
    int predtym = p->zbran;
    p->zbran = zbran;
    vystrelPocitaca(m->zapas, p, predtym);
    return true;
}

// A mine laid behind it while it walks away from a target close on its heels.
static void polozMinu(Bulanec* p, const Bulanec* ciel, const MyselAI* m) {
    if (p->naboje[ZBRAN_BOMBA] <= 0 || p->casStrelby != 0 || m->druh == CIEL_LOV) return;
    if (vzdialenost(p->x, p->y, ciel->x, ciel->y) > 200) return;
    int stara = p->zbran;
    p->zbran = ZBRAN_BOMBA;
    vystrelPocitaca(m->zapas, p, stara);
    if (p->naboje[stara] > 0) p->zbran = stara;
    if (p->zbran != ZBRAN_BOMBA) oznamZmenZbran(p);
}

void akciaMysle(Zapas* zapas, Bulanec* p, Bulanec* ciel, MyselAI* m) {
    if (!zapas || !p || !m || p->mrtvy != 0) return;
    m->zapas = zapas;
    aktualizujMapu(&zapas->pole, &m->mapa);
    for (int& cas : m->tabuCas)
        if (cas > 0) cas--;
    m->odPlanu++;
    bool zivy = ciel && ciel->mrtvy == 0;
    if (!zivy) m->videlX = m->videlY = -1;
    m->bezUniku = false;
    if (m->pockaj > 0) m->pockaj--;
    if (m->povaha.uhyba && uhni(p, m, true)) return;
    if (zivy && strielaj(p, ciel, m)) {
        m->videlX = ciel->x, m->videlY = ciel->y;
        return;
    }
    if (m->povaha.uhyba && uhni(p, m, false)) return;
    if (m->pockaj > 0) return; // out of a shot's way until it has flown by
    preslapuje(p, m);
    const Vec* vec = nullptr;
    int druh = vyberCiel(p, ciel, m, &vec);
    if (druh == CIEL_ZIADNY) {
        m->druh = druh;
        return;
    }
    if (!m->mapa.hlada && trebaPlanovat(p, ciel, vec, druh, m)) {
        m->druh = druh;
        planuj(p, ciel, vec, m);
    } else if (m->mapa.hlada && druh != m->druhHladania) {
        m->druh = druh;
        planuj(p, ciel, vec, m);
    }
    if (!hladaj(p, m)) planuj(p, ciel, vec, m);
    if (zivy) polozMinu(p, ciel, m);
    if (m->potulkaCas > 0 && m->cesta.x.empty()) {
        m->potulkaCas--;
        klavesaAkcia(m->zapas, p, m->potulkaSmer);
    } else {
        nasleduj(p, m);
    }
    if (zivy) m->videlX = ciel->x, m->videlY = ciel->y;
}
