#include "zhoda.h"

#include "animacia.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "nastaveniaHodnoty.h"
#include "protokol.h"
#include "siet.h"
#include "tabulkaSkore.h"
#include "takt.h"
#include "vec.h"
#include "zamky.h"
#include "zhodaZapasu.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The tokens of one line: the few numbers each kind carries, every one bounded.
struct Slova {
    int pocet = 0;
    char text[14][16];
};

static void rozdel(const char* riadok, Slova* s) {
    for (const char* c = riadok; *c && s->pocet < 14;) {
        while (*c == ' ')
            c++;
        if (!*c) break;
        int n = 0;
        while (*c && *c != ' ') {
            if (n < 15) s->text[s->pocet][n++] = *c;
            c++;
        }
        s->text[s->pocet++][n] = 0;
    }
}

static bool cislo(const Slova& s, int i, long lo, long hi, long* out) {
    if (i >= s.pocet) return false;
    char* koniec = nullptr;
    errno = 0;
    long v = strtol(s.text[i], &koniec, 10);
    if (koniec == s.text[i] || *koniec || errno || v < lo || v > hi) return false;
    *out = v;
    return true;
}

static bool zla(const char* riadok) {
    char ukazka[80];
    snprintf(ukazka, sizeof ukazka, "%s", riadok);
    for (char* c = ukazka; *c; c++)
        if ((unsigned char)*c < 32 || *c == 127) *c = '?';
    fprintf(stderr, "zla sprava zo siete (hodnota mimo rozsahu): %s\n", ukazka);
    return false;
}

static bool jeMoj(const Bulanec* p) {
    return p && p->id == getPomKtorehoOvladam(getZapas());
}

// The player a line names, when it is another machine's.
static Bulanec* cudzi(long id) {
    Bulanec* b = getbulanec(&getZapas()->pole, (int)id);
    return b && !jeMoj(b) ? b : nullptr;
}

// ---------------------------------------------------------------------------------------------
// sending

void posliZobral(const Bulanec* p, int x, int y, int kod) {
    if (!jeMoj(p)) return; // a plain peer's player: every machine judges him itself, as always
    oznamRiadok("xp zobral %d %d %d %d", p->id, x, y, kod);
    posliNaboje(p);
}

void posliNaboje(const Bulanec* p) {
    if (!jeMoj(p)) return;
    const int32_t* n = p->naboje;
    oznamRiadok("xp naboje %d %d %d %d %d %d %d %d %d %d", p->id, p->zbran, n[0], n[1], n[2], n[3], n[4],
                n[5], n[6], n[7]);
}

void posliZasahAnimacie(int x, int y) {
    if (getNastaveniaSieteStav() == 1) oznamRiadok("xp animacia %d %d", x, y);
}

void posliBod(const Bulanec* autor) {
    if (getNastaveniaSieteStav() == 2) oznamRiadok("xp bod %d", autor->id);
}

void posliKoniecKola(int kolo) {
    if (getNastaveniaSieteStav() == 2) oznamRiadok("xp kolo %d", kolo);
}

// A digest: its number, then each part in decimal, or "-" for a part it does not compare.
static void textDigestu(char* out, int size, const uint32_t casti[], unsigned maska) {
    int n = 0;
    out[0] = 0;
    for (int i = 0; i < ZhodaZapasu::CASTI && n < size; i++)
        n += (maska & (1u << i)) ? snprintf(out + n, size - n, " %u", casti[i])
                                 : snprintf(out + n, size - n, " -");
}

static void posliDigest(Zapas* z, unsigned maska) {
    ZhodaZapasu& h = z->zhoda;
    digestZhody(z, h.poslane);
    h.poslaneCasti = maska;
    h.cisloPorovnania++;
    char casti[128], riadok[160];
    textDigestu(casti, sizeof casti, h.poslane, maska);
    snprintf(riadok, sizeof riadok, "xp digest %d%s", h.cisloPorovnania, casti);
    odosliOstatnymClientom(riadok, nullptr);
}

// ---------------------------------------------------------------------------------------------
// receiving

static const int VEC_OKRAJ = 50; // as the plain "vec" line: an item lies on the field, at least in part
static const long MAX_NABOJOV = 1000000;

static bool prijmiZobral(const char* riadok, const Slova& s, bool kontrola) {
    long id, x, y, kod;
    if (!cislo(s, 2, 0, ZhodaZapasu::HRACOV - 1, &id) || !cislo(s, 3, -VEC_OKRAJ, 639, &x) ||
        !cislo(s, 4, -VEC_OKRAJ, 429, &y) || !cislo(s, 5, 0, POCET_KODOV - 1, &kod) ||
        !jeNaZobratie((int)kod))
        return zla(riadok);
    if (kontrola) return true;
    Bulanec* b = cudzi(id);
    if (!b) return true;
    b->zberZoSiete = 1;
    Pole* pole = &getZapas()->pole;
    for (Vec* v = pole->zoznamVeci; v; v = v->next)
        if (!v->mimo && v->x == x && v->y == y && v->typ == kod) {
            odstranVec(pole, v);
            break;
        }
    // Taken there even when this machine has it no more (it ran out here a little sooner).
    zoberVec(b, (int)kod);
    return true;
}

static bool prijmiNaboje(const char* riadok, const Slova& s, bool kontrola) {
    long id, zbran, n[8];
    bool ok = cislo(s, 2, 0, ZhodaZapasu::HRACOV - 1, &id) && cislo(s, 3, 0, 7, &zbran);
    for (int i = 0; i < 8 && ok; i++)
        ok = cislo(s, 4 + i, 0, MAX_NABOJOV, &n[i]);
    if (!ok) return zla(riadok);
    if (kontrola) return true;
    Bulanec* b = cudzi(id);
    if (!b) return true;
    b->zbran = (int)zbran;
    for (int i = 0; i < 8; i++)
        b->naboje[i] = (int)n[i];
    return true;
}

static bool prijmiAnimaciu(const char* riadok, const Slova& s, int stav, bool kontrola) {
    long x, y;
    if (kontrola || stav != 2) return false; // only the server judges them
    if (!cislo(s, 2, INT_MIN, INT_MAX, &x) || !cislo(s, 3, INT_MIN, INT_MAX, &y)) return zla(riadok);
    if (Animacia* a = najdiAnimaciu(&getZapas()->pole, (int)x, (int)y)) zacniZasahAnimacie(a);
    return true;
}

// "xp bod P" and "xp kolo N": the plain line that follows is a claim the server counts.
static bool prijmiNarok(const char* riadok, const Slova& s, int stav, bool kontrola, bool bod) {
    long v;
    if (!cislo(s, 2, 0, bod ? ZhodaZapasu::HRACOV - 1 : INT_MAX, &v)) return zla(riadok);
    if (kontrola || stav != 1) return true;
    ZhodaZapasu& h = getZapas()->zhoda;
    int* naCeste = bod ? &h.bodyNaCeste[v] : &h.kolaNaCeste;
    if (*naCeste < 1000) (*naCeste)++;
    return true;
}

int skoreZoSiete(Bulanec* autor, int hodnota) {
    if (getNastaveniaSieteStav() != 1 || autor->id < 0 || autor->id >= ZhodaZapasu::HRACOV) return hodnota;
    int& naCeste = getZapas()->zhoda.bodyNaCeste[autor->id];
    if (naCeste == 0) return hodnota;
    naCeste--;
    int skore = autor->score + 1;
    if (skore != hodnota) { // two claims crossed: the server's count goes to every machine
        char riadok[64];
        snprintf(riadok, sizeof riadok, "score %d %d", autor->id, skore);
        odosliOstatnymClientom(riadok, nullptr);
    }
    return skore;
}

int koloZoSiete(int hodnota) {
    Zapas* z = getZapas();
    if (getNastaveniaSieteStav() != 1 || z->zhoda.kolaNaCeste == 0) return hodnota;
    z->zhoda.kolaNaCeste--;
    int kolo = z->kolo + 1;
    if (kolo != hodnota) {
        char riadok[32];
        snprintf(riadok, sizeof riadok, "kolo %d", kolo);
        odosliOstatnymClientom(riadok, nullptr);
    }
    return kolo;
}

// The server's tick when it sent the line: this machine's is that plus the way the line came.
static bool prijmiTakt(const char* riadok, const Slova& s, int stav, bool kontrola) {
    long t;
    if (kontrola || stav != 2) return false;
    if (!cislo(s, 2, 0, INT_MAX, &t)) return zla(riadok);
    Zapas* z = getZapas();
    if (z->pauza || !z->pole.armadaBulancov) return true;
    int odozva = getOdozva(getPomKtorehoOvladam(z));
    int cesta = odozva > 0 ? odozva / 2 : 0;
    int teraz = (int)t + (cesta * 1000 + TAKT_US / 2) / TAKT_US;
    nastavTakt(z, teraz);
    return true;
}

// The parts of a digest line from token `od` on; false when one is neither a number nor "-".
static bool castiDigestu(const Slova& s, int od, uint32_t casti[], unsigned* maska) {
    *maska = 0;
    for (int i = 0; i < ZhodaZapasu::CASTI; i++) {
        long v;
        if (od + i < s.pocet && strcmp(s.text[od + i], "-") == 0) {
            casti[i] = 0;
            continue;
        }
        if (!cislo(s, od + i, 0, 0xffffffffL, &v)) return false;
        casti[i] = (uint32_t)v;
        *maska |= 1u << i;
    }
    return true;
}

static void hlasRozdiel(const char* kto, int cislo, unsigned rozne) {
    if (!rozne) return;
    char mena[128];
    menaCasti(rozne, mena, sizeof mena);
    printf("stav sa lisi %s (porovnanie %d): %s\n", kto, cislo, mena);
}

// The server's digest: compared with this machine's, which goes back for the server to compare.
static bool prijmiDigest(const char* riadok, const Slova& s, int stav, bool kontrola) {
    long n;
    uint32_t ine[ZhodaZapasu::CASTI], moje[ZhodaZapasu::CASTI];
    unsigned maska;
    if (kontrola || stav != 2) return false;
    if (!cislo(s, 2, 1, INT_MAX, &n) || !castiDigestu(s, 3, ine, &maska)) return zla(riadok);
    Zapas* z = getZapas();
    if (!z->pole.armadaBulancov) return true;
    digestZhody(z, moje);
    hlasRozdiel("od servera", (int)n, porovnajZhodu(z, moje, ine, maska));
    z->zhoda.cisloPorovnania = (int)n;
    z->zhoda.porovnaneCasti = maska;
    char casti[128], odpoved[192];
    textDigestu(casti, sizeof casti, moje, maska);
    snprintf(odpoved, sizeof odpoved, "xp digesthraca %d %ld%s", getPomKtorehoOvladam(z), n, casti);
    odosliServeru(odpoved);
    return true;
}

// A client's answer to the server's last digest; one to an older digest is not compared.
static bool prijmiDigestHraca(const char* riadok, const Slova& s, int stav, bool kontrola) {
    long id, n;
    uint32_t ine[ZhodaZapasu::CASTI];
    unsigned maska;
    if (!cislo(s, 2, 1, ZhodaZapasu::HRACOV - 1, &id) || !cislo(s, 3, 1, INT_MAX, &n) ||
        !castiDigestu(s, 4, ine, &maska))
        return zla(riadok);
    if (kontrola || stav != 1) return true;
    Zapas* z = getZapas();
    if (n != z->zhoda.cisloPorovnania || !z->pole.armadaBulancov) return true;
    char kto[32];
    snprintf(kto, sizeof kto, "u hraca %ld", id);
    hlasRozdiel(kto, (int)n, porovnajZhodu(z, z->zhoda.poslane, ine, maska & z->zhoda.poslaneCasti));
    return true;
}

int prijmiZhodu(const char* riadok, int stav, bool kontrola) {
    Slova s;
    rozdel(riadok, &s);
    if (s.pocet < 2) return -1;
    const char* druh = s.text[1];
    if (strcmp(druh, "zobral") == 0) return prijmiZobral(riadok, s, kontrola);
    if (strcmp(druh, "naboje") == 0) return prijmiNaboje(riadok, s, kontrola);
    if (strcmp(druh, "animacia") == 0) return prijmiAnimaciu(riadok, s, stav, kontrola);
    if (strcmp(druh, "bod") == 0) return prijmiNarok(riadok, s, stav, kontrola, true);
    if (strcmp(druh, "kolo") == 0) return prijmiNarok(riadok, s, stav, kontrola, false);
    if (strcmp(druh, "takt") == 0) return prijmiTakt(riadok, s, stav, kontrola);
    if (strcmp(druh, "digest") == 0) return prijmiDigest(riadok, s, stav, kontrola);
    if (strcmp(druh, "digesthraca") == 0) return prijmiDigestHraca(riadok, s, stav, kontrola);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// the server's tick

static const Uint32 TAKT_KAZDYCH_MS = 1000;

// A pause is compared once the lines on the way when it began have come: twice the slowest round
// trip, and never sooner than half a second.
static int tikovDoPorovnania() {
    int najdlhsia = 0;
    for (int id = 1; id < MAX_NA_TABULKE; id++)
        najdlhsia = getOdozva(id) > najdlhsia ? getOdozva(id) : najdlhsia;
    int ms = 2 * najdlhsia + 500;
    return ms * 1000 / TAKT_US + 1;
}

void taktZhody() {
    if (getNastaveniaSieteStav() != 1 || miesto_v_hre != MIESTO_HRA || !getSietovyZapasZacal()) return;
    zamkniHru();
    Zapas* z = getZapas();
    ZhodaZapasu& h = z->zhoda;
    if (z->pole.armadaBulancov) {
        Uint32 t = SDL_GetTicks();
        if (!z->pauza && t - h.taktPoslanyMs >= TAKT_KAZDYCH_MS) {
            h.taktPoslanyMs = t;
            char riadok[32];
            snprintf(riadok, sizeof riadok, "xp takt %d", h.tikov);
            odosliOstatnymClientom(riadok, nullptr);
        }
        // A round's end is compared once the claims on the way have come, a pause once the lines sent
        // before it have: a pause compares everything, the round with it.
        int doPorovnania = tikovDoPorovnania();
        h.tikovPauzy = z->pauza ? h.tikovPauzy + 1 : 0;
        if (!z->pauza) h.pauzaPorovnana = false;
        h.tikovKola = z->kolo == h.koloCakajuce ? h.tikovKola + 1 : 0;
        h.koloCakajuce = z->kolo;
        if (z->pauza && !h.pauzaPorovnana && h.tikovPauzy >= doPorovnania) {
            h.pauzaPorovnana = true;
            h.koloPorovnane = z->kolo;
            posliDigest(z, ZHODA_VSETKO);
        } else if (!z->pauza && z->kolo != h.koloPorovnane && h.tikovKola >= doPorovnania) {
            h.koloPorovnane = z->kolo;
            posliDigest(z, ZHODA_POCAS_HRY);
        }
    }
    odomkniHru();
}
