/*
 * Turns the match state into one 32-bit hash per part, so that two machines can find which part
 * they disagree on by comparing a few numbers. Each part is gathered as lines of text, and those
 * are hashed together; the comparison looks only at the parts in its mask and keeps running counts
 * in the match's zhoda record, which the closing line prints. The same record holds the tick count
 * that the clock adjustment moves.
 */
#include "zhodaZapasu.h"

#include "animacia.h"
#include "demo.h"
#include "robot.h"
#include "strela.h"
#include "vec.h"
#include "zaznamBulanca.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// A part is hashed as its lines of text, sorted: machines add the same objects in different orders.
static uint32_t hashRiadkov(std::vector<std::string>* riadky) {
    // Sorting makes the hash independent of list order. The pointers lead into the strings
    // themselves, so the vector must stay unchanged until the hash is taken; the null marks the
    // end.
    std::sort(riadky->begin(), riadky->end());
    std::vector<char*> ukazovatele;
    for (std::string& r : *riadky)
        ukazovatele.push_back(&r[0]);
    ukazovatele.push_back(nullptr);
    uint64_t h = demoHashLevelu(ukazovatele.data());
    return (uint32_t)(h ^ (h >> 32));
}

static std::string cisla(std::initializer_list<int> v) {
    std::string s;
    for (int x : v)
        s += std::to_string(x) + " ";
    return s;
}

static void digestHracov(const Pole* pole, std::vector<std::string>* zapas, std::vector<std::string>* hraci) {
    for (Bulanec** b = pole->armadaBulancov; b && *b; b++) {
        const Bulanec* p = *b;
        // Scores go to the match part, not the players part, so they can be compared while figures
        // are still moving.
        zapas->push_back("score " + cisla({p->id, p->score}));
        std::string r = cisla({p->id, p->x, p->y, p->smer, p->mrtvy != 0, p->zbran, p->bonus});
        for (int n : p->naboje)
            r += std::to_string(n) + " ";
        hraci->push_back(r);
    }
}

void digestZhody(const Zapas* z, uint32_t out[ZhodaZapasu::CASTI]) {
    std::vector<std::string> casti[ZhodaZapasu::CASTI];
    casti[ZHODA_ZAPAS].push_back("kolo " + std::to_string(z->kolo));
    digestHracov(&z->pole, &casti[ZHODA_ZAPAS], &casti[ZHODA_HRACI]);
    for (const Vec* v = z->pole.zoznamVeci; v; v = v->next)
        if (!v->mimo && (jeNaZobratie(v->typ) || v->typ == ZBRAN_MINA)) // an explosion lasts a moment
            casti[ZHODA_VECI].push_back(cisla({v->x, v->y, v->typ}));
    for (const Strela* s = z->pole.zoznamStrel; s; s = s->next)
        if (!s->mimo && s->strelec >= 0)
            casti[ZHODA_STRELY].push_back(cisla({s->strelec, s->vystrel, s->poradie}));
    // Only whether the animation has reached its loop frame counts, not the exact frame, which may
    // differ between machines.
    for (const Animacia* a = z->pole.zoznamAnimacia; a; a = a->next)
        if (!a->mimo)
            casti[ZHODA_PREKAZKY].push_back(cisla({a->x, a->y, a->w, a->h, a->snimka >= a->slucka}));
    for (int i = 0; i < ZhodaZapasu::CASTI; i++)
        out[i] = hashRiadkov(&casti[i]);
}

const char* nazovCastiZhody(int cast) {
    if (cast == ZHODA_PREKAZKY) return "obstacles";
    return demoNazovCasti(cast); // the demo's own digest names its first four parts alike
}

unsigned porovnajZhodu(Zapas* z, const uint32_t moje[], const uint32_t ine[], unsigned maska) {
    unsigned rozne = 0;
    for (int i = 0; i < ZhodaZapasu::CASTI; i++)
        if ((maska & (1u << i)) && moje[i] != ine[i]) {
            rozne |= 1u << i;
            z->zhoda.rozdielyCasti[i]++;
        }
    // Counts once per call, however many parts differed; rozdielyCasti counts them one by one.
    z->zhoda.porovnani++;
    if (rozne) z->zhoda.rozdielov++;
    return rozne;
}

void menaCasti(unsigned bity, char* out, int size) {
    int n = 0;
    out[0] = 0;
    // snprintf returns the length it wanted, so n can pass size when a name is cut; the loop test
    // then stops before size - n turns negative. The buffer needs room for at least one character.
    for (int i = 0; i < ZhodaZapasu::CASTI && n < size; i++)
        if (bity & (1u << i)) n += snprintf(out + n, size - n, "%s%s", n ? ", " : "", nazovCastiZhody(i));
}

// Further off than this the clocks are moved the rest of the way by the next lines.
static const int MAX_POSUN = 400;

void nastavTakt(Zapas* z, int teraz) {
    ZhodaZapasu& h = z->zhoda;
    int kroky = h.tikov + h.zadrzSnimky; // the ticks the clocks have run
    int rozdiel = teraz - kroky;
    // The clocks cannot run backwards, so the surplus becomes ticks to hold: with 100 run and
    // teraz 95, zadrzSnimky is 5 and tikov 95, their sum still 100. If teraz is then 98 the hold
    // shrinks to 2; if 103, three steps are run and the hold ends.
    if (rozdiel < 0) {
        h.zadrzSnimky = std::min(-rozdiel, MAX_POSUN);
        h.tikov = kroky - h.zadrzSnimky;
        return;
    }
    int posun = std::min(rozdiel, MAX_POSUN);
    for (int i = 0; i < posun; i++) {
        akciaAnimacia(&z->pole);
        akciaRobot(&z->pole);
    }
    h.zadrzSnimky = 0;
    h.tikov = kroky + posun;
}

void vypisZhodu(const Zapas* z) {
    const ZhodaZapasu& h = z->zhoda;
    std::string casti;
    for (int i = 0; i < ZhodaZapasu::CASTI; i++)
        casti += std::string(i ? ", " : "") + nazovCastiZhody(i) + " " + std::to_string(h.rozdielyCasti[i]);
    printf("porovnania stavu so sietou: %d, rozdielnych %d (%s)\n", h.porovnani, h.rozdielov, casti.c_str());
}
