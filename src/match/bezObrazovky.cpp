/*
 * Plays two controllers against each other on a loaded match and counts how they fare, with no
 * drawing or waiting of its own. zacniBeh has to come first: it ties the run to the match and
 * clears the figures. Each tikBehu then lets both controllers act, runs the match's tick and
 * compares the field with what BehZapasu remembers of earlier ticks: projectiles, scores, shooting
 * delays and positions. hrajBeh repeats this until enough rounds are over.
 */
#include "bezObrazovky.h"

#include "ai.h"
#include "bulanec.h"
#include "geometria.h"
#include "hraSa.h"
#include "mieranie.h"
#include "nastaveniaHodnoty.h"
#include "strela.h"
#include "vec.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

// Indexed by enum Ovladac, so the order of the names must follow it.
static const char* const MENA[POCET_OVLADACOV] = {"classic", "normal", "hard", "hider", "random", "none"};
// Ticks of standing still (one second) after which a player with a way to a shot counts as stuck.
static const int OKNO = 40;

const char* menoOvladaca(int ovladac) {
    return ovladac >= 0 && ovladac < POCET_OVLADACOV ? MENA[ovladac] : "";
}

// A null name ends the loop before the first comparison and gives -1 too.
int ovladacPodlaMena(const char* meno) {
    for (int i = 0; meno && i < POCET_OVLADACOV; i++)
        if (strcmp(meno, MENA[i]) == 0) return i;
    return -1;
}

// Keeps only the pointer to the match, which must therefore outlive the run.
void zacniBeh(BehZapasu* b, Zapas* zapas, int ovladac0, int ovladac1) {
    b->zapas = zapas;
    Bulanec** armada = zapas->pole.armadaBulancov;
    b->ovladac[0] = ovladac0;
    b->ovladac[1] = ovladac1;
    // These are the global settings, so the choice outlasts the run: codes 1 to 13 are allowed
    // except the mine.
    for (int code = 1; code <= 13; code++)
        nastaveniaHodnoty.povolene[code] = code != ZBRAN_MINA;
    for (int i = 0; i < 2; i++) {
        // Only the hard controller gets the hard nature. The classic and scripted ones get the
        // normal one, of which the hider uses just the map kept beside it.
        int sila = b->ovladac[i] == OVLADAC_TAZKY ? SILA_TAZKA : SILA_NORMALNA;
        resetMysle(&b->mysel[i], povahaSily(sila));
        aktualizujMapu(&zapas->pole, &b->mysel[i].mapa);
        b->stat[i] = StatistikaHraca();
        b->lietajuce[i].clear();
        b->salvy[i].clear();
        b->historiaX[i].clear();
        b->historiaY[i].clear();
        if (armada && armada[i]) armada[i]->ai = 0; // the run drives both
    }
    aktualizujMapu(&zapas->pole, &b->mapa);
    b->remizy = 0;
    b->tikov = 0;
    b->tikovKola = 0;
    if (getPauza(zapas)) zapniVypniPauzu(zapas);
}

// Keeps out of the other's lines and fires only when the other stands in its own.
static void skryvac(Zapas* zapas, Bulanec* p, const Bulanec* o, MapaPola* m) {
    // The line and space tests below read this map, so it must be current before them.
    aktualizujMapu(&zapas->pole, m);
    if (o->mrtvy != 0) return;
    // With no usable weapon zbran is negative and smer stays 0, so the player goes straight on to
    // hiding.
    int zbran = zbranNaVzdialenost(p, std::abs(p->x - o->x) + std::abs(p->y - o->y));
    int smer = zbran >= 0 ? smerVystrelu(m, p, p->x, p->y, o, 0, 0, zbran, 0) : 0;
    if (smer) {
        // Turning takes this tick; the shot follows in a later one, when the figure already faces
        // smer.
        if (p->smer != smer) {
            klavesaAkcia(zapas, p, smer);
        } else {
            p->zbran = zbran;
            klavesaAkcia(zapas, p, 0);
        }
        return;
    }
    // Looked at from the other's side: direction 4 when this player stands left of him. Centres
    // less than 30 apart mean that the two 30-pixel boxes share a row.
    bool riadok =
        std::abs(p->y - o->y) < 30 && jeCistaLinia(m, o->x, o->y, p->x < o->x ? 4 : 6, p->x, p->y, o, p);
    bool stlpec =
        std::abs(p->x - o->x) < 30 && jeCistaLinia(m, o->x, o->y, p->y < o->y ? 8 : 2, p->x, p->y, o, p);
    if (!riadok && !stlpec) return;
    // Steps across the line, first away from the other, then the opposite way. In a shared row at
    // y 100 against his 110, up is tried before down. When both row and column are shared, the row
    // decides.
    int kandidati[2] = {riadok ? (p->y < o->y ? 8 : 2) : (p->x < o->x ? 4 : 6), 0};
    kandidati[1] = negujSmer(kandidati[0]);
    for (int s : kandidati) {
        int dx = 0, dy = 0;
        setSmer(s, &dx, &dy);
        // Looks 12 pixels ahead, three ordinary steps, so a gap too shallow to hide in is not
        // entered.
        if (jeVolneMiesto(m, p->x + dx * 12, p->y + dy * 12)) {
            klavesaAkcia(zapas, p, s);
            return;
        }
    }
}

// Holds a direction for 10 to 39 ticks, then draws another, and fires in about one tick of 15 on
// top of walking. The draws come from the field's own source through nahodneAI, which must stay
// below its limit because it indexes smery.
static void nahodny(BehZapasu* b, int i, Bulanec* p) {
    Zapas* zapas = b->zapas;
    if (--b->nahodnyCas[i] <= 0) {
        static const int smery[4] = {2, 4, 6, 8};
        b->nahodnySmer[i] = smery[nahodneAI(&zapas->pole, 4)];
        b->nahodnyCas[i] = 10 + nahodneAI(&zapas->pole, 30);
    }
    klavesaAkcia(zapas, p, b->nahodnySmer[i]);
    if (nahodneAI(&zapas->pole, 15) == 0) klavesaAkcia(zapas, p, 0);
}

// akciaAISila turns a dead player away itself, so only the two scripted controllers are tested for
// it here.
static void ovladaj(BehZapasu* b, int i) {
    Zapas* zapas = b->zapas;
    Bulanec* p = zapas->pole.armadaBulancov[i];
    Bulanec* o = zapas->pole.armadaBulancov[1 - i];
    switch (b->ovladac[i]) {
    case OVLADAC_KLASICKY: // the classic rules hunt the players whose ai is 0
        // Raised for the call so that the player does not hunt himself, and lowered again so that
        // a classic rival still finds him.
        p->ai = 1;
        akciaAISila(zapas, p, SILA_KLASICKA, o, nullptr);
        p->ai = 0;
        break;
    case OVLADAC_NORMALNY:
        akciaAISila(zapas, p, SILA_NORMALNA, o, &b->mysel[i]);
        break;
    case OVLADAC_TAZKY:
        akciaAISila(zapas, p, SILA_TAZKA, o, &b->mysel[i]);
        break;
    case OVLADAC_SKRYVAC:
        if (p->mrtvy == 0) skryvac(zapas, p, o, &b->mysel[i].mapa);
        break;
    case OVLADAC_NAHODNY:
        if (p->mrtvy == 0) nahodny(b, i, p);
        break;
    default:
        break;
    }
}

// A projectile gone from the field ended on a player when its last place, one tick of flight on, met
// a figure; otherwise a wall or an obstacle stopped it.
static bool skoncilaNaHracovi(const Pole* pole, const StopaStrely& s) {
    // The box grows by two flight steps and 2 pixels on every side: dx 10, dy 0 gives 22 across
    // and 2 up and down. The dead are not left out, because a player this shot has just killed
    // already has mrtvy set.
    int ax = std::abs(s.dx) * 2 + 2, ay = std::abs(s.dy) * 2 + 2;
    for (int i = 0; pole->armadaBulancov && pole->armadaBulancov[i]; i++) {
        const Bulanec* q = pole->armadaBulancov[i];
        if (koliziaObdlznikov(s.x - ax, s.y - ay, s.w + 2 * ax, s.h + 2 * ay, q->x - 15, q->y - 15, 30, 30))
            return true;
    }
    return false;
}

// Settles a shot when its last projectile is gone: if four of five pellets hit a wall and one a
// player, it is no miss. The caller must erase the trace only afterwards, since s refers into that
// map.
static void skoncilaStrela(BehZapasu* b, int i, const StopaStrely& s) {
    Salva& v = b->salvy[i][s.salva];
    if (skoncilaNaHracovi(&b->zapas->pole, s)) v.zasiahla = true;
    if (--v.letiacich > 0) return;
    if (!v.zasiahla) b->stat[i].doPrekazky++;
    b->salvy[i].erase(s.salva);
}

// Every projectile in flight is stamped with the current tick, so an entry with an older stamp has
// left the field and is settled in the second loop.
static void spocitajStrely(BehZapasu* b) {
    Bulanec** armadaBulancov = b->zapas->pole.armadaBulancov;
    for (Strela* s = b->zapas->pole.zoznamStrel; s; s = s->next) {
        if (s->mimo != 0) continue;
        for (int i = 0; i < 2; i++) {
            if (s->autor != armadaBulancov[i]) continue;
            auto it = b->lietajuce[i].find(s);
            long salva = b->tikov;
            // The address alone does not identify a projectile, as memory can be used again after
            // a free; the id must match too.
            if (it == b->lietajuce[i].end() || it->second.id != s->id) {
                b->salvy[i][salva].letiacich++;
            } else {
                salva = it->second.salva;
            }
            b->lietajuce[i][s] = StopaStrely{s->id, s->x, s->y, s->w, s->h, s->dx, s->dy, b->tikov, salva};
        }
    }
    for (int i = 0; i < 2; i++)
        for (auto it = b->lietajuce[i].begin(); it != b->lietajuce[i].end();) {
            if (it->second.tik == b->tikov) {
                ++it;
                continue;
            }
            skoncilaStrela(b, i, it->second);
            it = b->lietajuce[i].erase(it);
        }
}

// What miestoNaStrelu needs, passed through the path search as an untyped pointer. It only borrows
// its pointers and lives for one call of zaseknuty.
struct CielCounting {
    MapaPola* m;
    const Bulanec* p;
    const Bulanec* o;
    int zbran;
};

// The place comes as x, y and not from p, because the path search asks about places where the
// player does not stand yet.
static int miestoNaStrelu(const void* k, int x, int y) {
    const CielCounting* c = static_cast<const CielCounting*>(k);
    return smerVystrelu(c->m, c->p, x, y, c->o, 0, 0, c->zbran, 0) != 0;
}

// Standing a second without a shot, armed, while a walk to a place with a shot exists.
static bool zaseknuty(BehZapasu* b, int i) {
    Bulanec** armadaBulancov = b->zapas->pole.armadaBulancov;
    const Bulanec* p = armadaBulancov[i];
    const Bulanec* o = armadaBulancov[1 - i];
    std::vector<int>& hx = b->historiaX[i];
    std::vector<int>& hy = b->historiaY[i];
    // A death on either side empties the history, so the second of standing starts anew after the
    // respawn.
    if (p->mrtvy != 0 || o->mrtvy != 0) {
        hx.clear(), hy.clear();
        return false;
    }
    hx.push_back(p->x), hy.push_back(p->y);
    // Keeps 41 positions, which span 40 ticks; until that many are gathered nobody counts as
    // stuck.
    if (hx.size() > OKNO + 1) hx.erase(hx.begin()), hy.erase(hy.begin());
    if (hx.size() <= OKNO) return false;
    // Every remembered place must lie less than 8 pixels from the present one, so swaying by a
    // single step of 4 still counts as standing.
    for (size_t k = 0; k < hx.size(); k++)
        if (std::abs(hx[k] - p->x) + std::abs(hy[k] - p->y) >= 8) return false;
    int zbran = zbranNaVzdialenost(p, 0);
    if (zbran < 0) return false;         // reloading: standing in cover is what it should do
    if (p->casStrelby > 0) return false; // it fires: standing to shoot is no standing stuck
    // The map update and the path search come last, after the cheap tests have ruled out most
    // ticks.
    aktualizujMapu(&b->zapas->pole, &b->mapa);
    CielCounting c = {&b->mapa, p, o, zbran};
    if (miestoNaStrelu(&c, p->x, p->y)) return false;
    PoziadavkaCesty r = {};
    r.dosiahnuty = miestoNaStrelu;
    r.kontext = &c;
    r.hx = o->x, r.hy = o->y, r.naLiniu = true;
    r.krok = p->bonus == BONUS_RYCHLOST ? 8 : 4;
    r.smer = p->smer;
    r.rozpocet = 40000;
    Cesta cesta;
    return najdiCestu(&b->mapa, p->x, p->y, &r, &cesta) && cesta.cela;
}

// steady_clock is not moved by changes of the system time, so a difference of two readings cannot
// be negative.
static long nanosekundy() {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count());
}

void tikBehu(BehZapasu* b, int limitKola) {
    Zapas* zapas = b->zapas;
    Bulanec** armadaBulancov = zapas ? zapas->pole.armadaBulancov : nullptr;
    if (!armadaBulancov || !armadaBulancov[0] || !armadaBulancov[1]) return;
    // Read before the controllers act, because their shots as well as the match's tick can raise a
    // score.
    int skore[2] = {armadaBulancov[0]->score, armadaBulancov[1]->score};
    int kolo = getKolo(zapas);
    for (int i = 0; i < 2; i++) {
        long t0 = nanosekundy();
        ovladaj(b, i);
        // Relies on the three strengths standing first in enum Ovladac.
        if (b->ovladac[i] <= OVLADAC_TAZKY)
            b->stat[i].casMyslenia.push_back(static_cast<int>(nanosekundy() - t0));
    }
    akciaHraSa(zapas);
    // Must rise before spocitajStrely: shots fired in this tick are filed under the new number, by
    // which the loop below looks them up.
    b->tikov++;
    spocitajStrely(b);
    for (int i = 0; i < 2; i++) {
        // A projectile that met the other in the tick it was fired was never seen flying: the rest
        // of its shot (the second barrel, the other directions of the 4x bonus) did not miss.
        auto salva = b->salvy[i].find(b->tikov);
        if (armadaBulancov[i]->score > skore[i] && salva != b->salvy[i].end()) salva->second.zasiahla = true;
        if (armadaBulancov[i]->casStrelby > b->casStrelby[i]) b->stat[i].strely++;
        b->casStrelby[i] = armadaBulancov[i]->casStrelby;
        if (armadaBulancov[i]->score > skore[i]) b->stat[i].vyhry += armadaBulancov[i]->score - skore[i];
        if (b->ovladac[i] <= OVLADAC_TAZKY && zaseknuty(b, i)) b->stat[i].zaseknutyTikov++;
    }
    // The round number rises when a dead player comes back, not at his death, so the dying time
    // still belongs to the old round.
    b->tikovKola = getKolo(zapas) != kolo ? 0 : b->tikovKola + 1;
    if (b->tikovKola > limitKola) {
        b->remizy++;
        b->tikovKola = 0;
        for (int i = 0; i < 2; i++) {
            Bulanec* p = armadaBulancov[i];
            // Taken off his old place first, so that he does not stand in the way of the search
            // for a new one. The search gives a corner, and adding 15 makes it the centre.
            p->x = p->y = -1;
            int x = 0, y = 0;
            volnyPriestor(zapas, &x, &y, 30, 30);
            p->x = x + 15, p->y = y + 15;
        }
    }
}

// A draw does not raise the match's round number and is added separately: for 10 rounds, 8
// finished and 2 drawn are enough.
void hrajBeh(BehZapasu* b, int kol, int limitKola) {
    int zaciatok = getKolo(b->zapas);
    while (b->zapas->pole.armadaBulancov && getKolo(b->zapas) - zaciatok + b->remizy < kol)
        tikBehu(b, limitKola);
}
