// Projectiles of a late shot flown on to where the shooter's copies are.
#include "predstih.h"
#include "bulanec.h"
#include "hraSa.h"
#include "strela.h"
#include "takt.h"
#include "zaznamBulanca.h"
#include "zapas.h"

#include <algorithm>
#include <cstdlib>

// More than this is no link a match is played over: the shot then starts half a second on.
static const int MAX_KROKOV = 40;

int krokovZaMs(int ms) {
    if (ms <= 0) return 0;
    long long krokUs = TAKT_US / KROKOV_STRIEL_ZA_TIK;
    long long n = ((long long)ms * 1000 + krokUs / 2) / krokUs;
    return (int)std::min<long long>(n, MAX_KROKOV);
}

void predbehniStrely(Zapas* zapas, Strela* stare, int krokov) {
    Pole* pole = &zapas->pole;
    if (krokov <= 0 || !pole->zoznamStrel || pole->zoznamStrel == stare) return;
    Strela* posledna = pole->zoznamStrel;
    while (posledna->next && posledna->next != stare)
        posledna = posledna->next;
    if (posledna->next != stare) return; // the shot's projectiles are not in front: leave them all be
    posledna->next = nullptr;            // the older ones sit this out
    bool vTahu = pole->vTahu != 0;       // a line applied inside a tick leaves the sweep to that tick
    for (int i = 0; i < krokov && pole->zoznamStrel; i++) {
        if (!vTahu) zacniTah(pole);
        krokStriel(zapas);
        if (!vTahu) skonciTah(pole);
    }
    Strela** koniec = &pole->zoznamStrel;
    while (*koniec)
        koniec = &(*koniec)->next;
    *koniec = stare;
}

void strelaZoSiete(Zapas* zapas, Bulanec* b) {
    bool nasa = b->vystrelZoSiete > 0; // a plain peer's shots start as they came
    // As a tick: what the shot hits at once is only marked, so the older ones stay listed to the end.
    bool vTahu = zapas->pole.vTahu != 0;
    if (!vTahu) zacniTah(&zapas->pole);
    Strela* stare = zapas->pole.zoznamStrel;
    zacniVystrel(b);
    strielbaBulanec(zapas, b);
    if (nasa && b->id >= 0 && (size_t)b->id < zapas->oneskorenie.size())
        predbehniStrely(zapas, stare, krokovZaMs(zapas->oneskorenie[(size_t)b->id]));
    if (!vTahu) skonciTah(&zapas->pole);
}

// A step of a walking figure is at most this long (the speed bonus); anything longer is a jump.
static const int MAX_KROK = 8;
// A figure whose lines showed no step for this many ticks has stopped (or its lines are late).
static const int TIKOV_ZASTAVENIA = 2;
// The furthest a figure is drawn from where its lines put it.
static const int MAX_PREDSTIH = 64;

static PredstihHraca* predstih(Zapas* zapas, int id) {
    if (id < 0 || id >= 256) return nullptr;
    if ((size_t)id >= zapas->predstih.size()) zapas->predstih.resize((size_t)id + 1);
    return &zapas->predstih[(size_t)id];
}

static int oneskorenieHraca(const Zapas* zapas, int id) {
    return id >= 0 && (size_t)id < zapas->oneskorenie.size() ? zapas->oneskorenie[(size_t)id] : -1;
}

void predstihPohybu(Zapas* zapas, const Bulanec* b, int x, int y, int smer) {
    PredstihHraca* p = predstih(zapas, b->id);
    if (!p) return;
    int dx = x - b->x, dy = y - b->y, ms = oneskorenieHraca(zapas, b->id);
    bool krok = smer == b->smer && (dx == 0) != (dy == 0) && abs(dx + dy) <= MAX_KROK && !b->mrtvy;
    if (!krok || ms <= 0) {
        *p = PredstihHraca();
        return;
    }
    // The figure stays where it was drawn; from there it catches up with its aim tick by tick.
    p->ox = std::max(-MAX_PREDSTIH, std::min(MAX_PREDSTIH, p->ox - dx));
    p->oy = std::max(-MAX_PREDSTIH, std::min(MAX_PREDSTIH, p->oy - dy));
    int tikovUs = TAKT_US;
    p->cielX = std::max(-MAX_PREDSTIH, std::min(MAX_PREDSTIH, (int)((long long)dx * ms * 1000 / tikovUs)));
    p->cielY = std::max(-MAX_PREDSTIH, std::min(MAX_PREDSTIH, (int)((long long)dy * ms * 1000 / tikovUs)));
    p->krokX = dx;
    p->krokY = dy;
    p->tikovBezKroku = 0;
}

// One axis of the offset one tick nearer its aim, a little faster than the figure walks.
static int bliz(int o, int ciel, int krok) {
    int max = abs(krok) + abs(krok) / 2 + 1;
    return o + std::max(-max, std::min(max, ciel - o));
}

void predstihTik(Zapas* zapas) {
    for (PredstihHraca& p : zapas->predstih) {
        if (++p.tikovBezKroku > TIKOV_ZASTAVENIA) p.cielX = p.cielY = 0;
        int krok = std::max(abs(p.krokX), abs(p.krokY));
        p.ox = bliz(p.ox, p.cielX, krok);
        p.oy = bliz(p.oy, p.cielY, krok);
    }
}

void kreslenaPoloha(const Zapas* zapas, const Bulanec* b, int* x, int* y) {
    *x = b->x;
    *y = b->y;
    if (b->id < 0 || (size_t)b->id >= zapas->predstih.size() || b->mrtvy) return;
    *x += zapas->predstih[(size_t)b->id].ox;
    *y += zapas->predstih[(size_t)b->id].oy;
}

void kresliPredbehnuteho(Zapas* zapas, Bulanec* b) {
    if (!b) return;
    int x = b->x, y = b->y, kx, ky;
    kreslenaPoloha(zapas, b, &kx, &ky);
    // The frame's drawing reads the figure's place: for the picture it stands where it is drawn.
    b->x = kx;
    b->y = ky;
    kresliBulanec(zapas, b);
    b->x = x;
    b->y = y;
}
