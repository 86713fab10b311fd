// Recording and replay of the running match. The match is a function of its level, its seed, the inputs
// of each tick and the network lines applied before each tick: that is all a demo holds.
#include "demoZapasu.h"

#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "nastaveniaHodnoty.h"
#include "oznamy.h"
#include "w32func.h"
#include "zapas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

#ifndef POMANCI_HRA_VERZIA
#define POMANCI_HRA_VERZIA "0.0.0"
#endif

static const char* const PRIPONA = ".pmdemo";

// Only sets the wish: demoZaciatokZapasu copies it into nahrava, so a switch in the middle of a
// match takes effect from the next one.
void demoNahravanie(Zapas* zapas, int zapnute) {
    DemoZapasu& s = zapas->demo;
    s.nahravat = zapnute != 0;
}

const char* demoPoslednySubor(const Zapas* zapas) {
    const DemoZapasu& s = zapas->demo;
    return s.poslednySubor;
}

// ---------------------------------------------------------------- the match's hooks

static const char* bezAdresara(const char* cesta) {
    const char* l = strrchr(cesta, '/');
    return l ? l + 1 : cesta;
}

// Must run before the match draws its first random number, because the seed it returns decides
// whether a replay repeats the recording. In a replay it hands out the demo's seed and leaves the
// recorder's fields alone.
uint64_t demoZaciatokZapasu(Zapas* zapas, char** lines, uint64_t seed) {
    DemoZapasu& s = zapas->demo;
    if (s.prehrava) return s.demo->h.seed;
    s.nahrava = s.nahravat;
    if (!s.nahrava) return seed;
    demoZapisZacni(&s.zapis);
    s.poslednyDigest = 0;
    s.koniecSiete = false;
    s.hlavicka = DemoHlavicka();
    s.hlavicka.verziaFormatu = DEMO_VERZIA_FORMATU;
    snprintf(s.hlavicka.verziaHry, sizeof s.hlavicka.verziaHry, "%s", POMANCI_HRA_VERZIA);
    snprintf(s.hlavicka.level, sizeof s.hlavicka.level, "%s", bezAdresara(zapas->nazovLevelu));
    s.hlavicka.hashLevelu = demoHashLevelu(lines);
    s.hlavicka.seed = seed;
    s.hlavicka.cas = (int64_t)time(nullptr);
    s.hlavicka.siet = getNastaveniaSieteStav();
    s.hlavicka.pocetKol = getLimitKol();
    // Demos made before the strengths were chosen say 1 and replay with the classic rules.
    s.hlavicka.ai = getNastaveniaAI() ? 1 + getNastaveniaSilaAI() : 0;
    // One bit for each item code: with only codes 0 and 3 allowed the mask is 1 | 8 = 9.
    // nastavHodnotyDema unpacks the same 16 codes.
    for (int kod = 0; kod < 16; kod++)
        if (getNastavenia(kod)) s.hlavicka.povolene |= 1u << kod;
    return seed;
}

// vstup works both ways: recording reads the keyboard's values from it, while a replay overwrites
// them with those demoKrok has just moved the cursor to.
void demoVstupy(Zapas* zapas, unsigned vstup[DEMO_SLOTOV]) {
    DemoZapasu& s = zapas->demo;
    if (s.prehrava) {
        for (int i = 0; i < DEMO_SLOTOV; i++)
            vstup[i] = s.kurzor.vstup[i];
        return;
    }
    if (!s.nahrava) return;
    for (int i = 0; i < DEMO_SLOTOV; i++)
        demoZapisVstup(&s.zapis, i, vstup[i]);
}

void demoRiadok(Zapas* zapas, const char* riadok) {
    DemoZapasu& s = zapas->demo;
    // Starting a replay does not clear nahrava, so prehrava is tested too; otherwise lines fed by
    // the replay could end up in a recording.
    if (s.nahrava && !s.prehrava && riadok) demoZapisRiadok(&s.zapis, riadok);
}

void demoUdalost(Zapas* zapas, const char* udalost) {
    DemoZapasu& s = zapas->demo;
    if (s.nahrava && !s.prehrava && udalost) demoZapisUdalost(&s.zapis, udalost);
}

// In a replay koniec is not called at all; the answer is the flag pouziZaznamy set for this tick.
// While recording, koniecSiete also remembers that the event was written, so a koniec that keeps
// answering yes adds it only once.
int demoKoniecSiete(Zapas* zapas, int (*koniec)()) {
    DemoZapasu& s = zapas->demo;
    if (s.prehrava) return s.koniecSiete;
    int k = koniec ? koniec() : 0;
    if (k && s.nahrava && !s.koniecSiete) demoZapisUdalost(&s.zapis, "koniec");
    if (k) s.koniecSiete = true;
    return k;
}

void demoNastavSiet(Zapas* zapas, const DemoSiete* siet) {
    zapas->demo.siet = siet;
}

static void porovnaj(Zapas* zapas) {
    DemoZapasu& s = zapas->demo;
    DemoDigest ulozeny;
    // Takes every digest stored for this tick, which moves the cursor past them. Only the first
    // difference is kept, since the test on DEMO_BEZI fails from then on.
    while (demoDigestPoTiku(s.demo, &s.kurzor, &ulozeny)) {
        DemoDigest moj = demoDigestZapasu(zapas, s.kurzor.tik);
        int cast = demoRozdiel(ulozeny, moj);
        if (cast >= 0 && s.stavPrehravania == DEMO_BEZI) {
            s.stavPrehravania = DEMO_ROZDIEL;
            s.rozdielDigest = ulozeny;
            s.rozdielCast = cast;
        }
    }
}

void demoPoTiku(Zapas* zapas) {
    DemoZapasu& s = zapas->demo;
    if (s.prehrava) {
        porovnaj(zapas);
        return;
    }
    if (!s.nahrava) return;
    demoZapisTik(&s.zapis);
    // The tick has been counted by now, so the first digest carries tick 40, the next 80. The
    // replay compares after the same tick, with the cursor's count.
    if (s.zapis.tik % DEMO_KAZDYCH_TIKOV == 0) {
        demoZapisDigest(&s.zapis, demoDigestZapasu(zapas, s.zapis.tik));
        s.poslednyDigest = s.zapis.tik;
    }
}

// ---------------------------------------------------------------- files

std::string demoAdresar() {
    const char* domov = getDomovskyAdresar();
    if (!domov || !*domov) return "";
    return std::string(domov) + "/demos";
}

static bool jeDemo(const char* meno) {
    size_t n = strlen(meno), p = strlen(PRIPONA);
    // The length test comes before strcmp because meno + n - p would point before the name if it
    // were shorter than the suffix.
    return meno[0] != '.' && n > p && strcmp(meno + n - p, PRIPONA) == 0;
}

// Names begin with the time the match began, so that the order of names is the order of matches.
std::vector<std::string> demoZoznam() {
    std::vector<std::string> mena;
    std::string adr = demoAdresar();
    DIR* d = adr.empty() ? nullptr : opendir(adr.c_str());
    if (!d) return mena;
    while (dirent* e = readdir(d))
        if (jeDemo(e->d_name) && mena.size() < 10000) mena.push_back(e->d_name);
    closedir(d);
    // Descending, so index 0 is the newest; odstranStare relies on this when it deletes from the
    // tail.
    std::sort(mena.begin(), mena.end(), [](const std::string& a, const std::string& b) { return a > b; });
    return mena;
}

static void odstranStare() {
    std::vector<std::string> mena = demoZoznam();
    std::string adr = demoAdresar();
    // With 23 demos the indices 20, 21 and 22 are removed; with 20 or fewer the loop does not run.
    // A file that cannot be removed is reported and the rest still go.
    for (size_t i = DEMO_PONECHAT; i < mena.size(); i++)
        if (remove((adr + "/" + mena[i]).c_str()) != 0)
            fprintf(stderr, "demo: nemozem zmazat stare demo %s\n", mena[i].c_str());
}

// "20261221-194803-01-level01-meadow.pmdemo": a second match within the same second gets 02, and the
// names still sort as the matches began.
static std::string menoSuboru(const DemoHlavicka& hlavicka, const std::string& adr) {
    time_t t = (time_t)hlavicka.cas;
    struct tm tm;
    localtime_r(&t, &tm);
    char cas[32];
    strftime(cas, sizeof cas, "%Y%m%d-%H%M%S", &tm);
    std::string level = hlavicka.level;
    size_t bodka = level.rfind('.');
    // Cuts only the last extension, and not a dot that opens the name. "level01.meadow.txt"
    // becomes "level01.meadow", and the loop below turns the remaining dot into "_".
    if (bodka != std::string::npos && bodka > 0) level.resize(bodka);
    for (char& c : level)
        if (!isalnum((unsigned char)c) && c != '-' && c != '_') c = '_';
    // Tries -01- to -99- and takes the first path stat does not find. When all are taken the
    // result is empty and demoKoniecZapasu writes no file.
    for (int k = 1; k < 100; k++) {
        char poradie[8];
        snprintf(poradie, sizeof poradie, "-%02d-", k);
        std::string cesta = adr + "/" + cas + poradie + level + PRIPONA;
        struct stat st;
        if (stat(cesta.c_str(), &st) != 0) return cesta;
    }
    return "";
}

// Call it while the players still exist: their names, their count and the last digest are read
// from the match here. nahrava is cleared first, so a second call for the same match does nothing.
void demoKoniecZapasu(Zapas* zapas) {
    DemoZapasu& s = zapas->demo;
    if (s.prehrava || !s.nahrava) return;
    s.nahrava = false;
    if (s.zapis.tik == 0) return; // a match that never ran a tick
    Bulanec** hraci = zapas->pole.armadaBulancov;
    // Covers the ticks after the last regular digest: a match of 95 ticks has digests at 40 and 80
    // and gets one more at 95. One of exactly 80 already has its last.
    if (s.zapis.tik != s.poslednyDigest && hraci)
        demoZapisDigest(&s.zapis, demoDigestZapasu(zapas, s.zapis.tik));
    s.hlavicka.pocetHracov = getPocetBulancov(&zapas->pole);
    s.hlavicka.pocetKol = getLimitKol(); // a server learns its rounds only after its level has loaded
    s.hlavicka.ja = zapas->pomKtorehoOvladam;
    s.hlavicka.mena.clear();
    for (int i = 0; hraci && hraci[i] && i < DEMO_MAX_HRACOV; i++)
        s.hlavicka.mena.push_back(hraci[i]->meno);
    std::vector<unsigned char> subor = demoZapisSubor(s.hlavicka, &s.zapis);
    s.zapis.data = std::vector<unsigned char>(); // a match's worth of memory back
    std::string adr = demoAdresar();
    if (adr.empty()) return;
    mkdir(adr.c_str(), 0700);
    std::string cesta = menoSuboru(s.hlavicka, adr);
    if (cesta.empty()) return;
    if (!zapisSubor(cesta.c_str(), subor.data(), subor.size(), "demo: nemozem zapisat %s\n")) return;
    // Reached only after a successful write, so a failed one keeps the previous path here and
    // deletes no older demo.
    snprintf(s.poslednySubor, sizeof s.poslednySubor, "%s", cesta.c_str());
    odstranStare();
}

// ---------------------------------------------------------------- replay

static void nastavHodnotyDema(DemoZapasu& s, const DemoHlavicka& h) {
    // Must come before the first overwrite below. A second call without demoSkonciPrehravanie in
    // between would save the demo's values as the user's, which is why demoSpustiPrehravanie ends
    // a running replay first.
    s.nastaveniaPouzivatela = nastaveniaHodnoty;
    for (int kod = 0; kod < 16; kod++)
        nastaveniaHodnoty.povolene[kod] = (h.povolene >> kod) & 1;
    nastaveniaHodnoty.pocetKol = h.pocetKol;
    nastaveniaHodnoty.ai = h.ai != 0;
    if (h.ai) nastaveniaHodnoty.silaAI = h.ai - 1;
    // A network match replays as the machine it was recorded on played it, with nobody to talk to.
    nastaveniaHodnoty.stavSiete = h.siet;
    // A network demo puts the recording player's own name on the right and leaves the left empty;
    // a local one uses players 0 and 1. Names missing from the list become empty.
    size_t prvy = h.siet ? (size_t)h.ja : 0;
    const char* prave = h.mena.size() > prvy ? h.mena[prvy].c_str() : "";
    const char* lave = !h.siet && h.mena.size() > 1 ? h.mena[1].c_str() : "";
    snprintf(nastaveniaHodnoty.menoVpravo, sizeof nastaveniaHodnoty.menoVpravo, "%s", prave);
    snprintf(nastaveniaHodnoty.menoVlavo, sizeof nastaveniaHodnoty.menoVlavo, "%s", lave);
}

// Why a demo cannot be replayed at all, "" when it can.
static std::string nehratelne(const DemoZapasu& s, const Demo* d, char** lines) {
    if (d->h.siet != 0 && d->h.verziaFormatu < 2)
        return "network demos of format 1 lack the network's own events and cannot be replayed";
    // This refusal is what lets the later code use s.siet without a null test whenever the demo's
    // siet is not 0.
    if (d->h.siet != 0 && !s.siet) return "this program cannot replay network demos";
    if (demoHashLevelu(lines) != d->h.hashLevelu)
        return std::string("the level ") + d->h.level + " is not the one the demo was recorded on";
    return "";
}

int demoSpustiPrehravanie(Zapas* zapas, const Demo* d, char** lines, std::string* chyba) {
    DemoZapasu& s = zapas->demo;
    if (s.prehrava) demoSkonciPrehravanie(zapas);
    // Decided before any setting or replay field changes, so a refused demo needs nothing undone.
    std::string preco = nehratelne(s, d, lines);
    if (!preco.empty()) {
        if (chyba) *chyba = preco;
        return 0;
    }
    // Only the pointer is kept: the caller's demo has to stay alive and unchanged until
    // demoSkonciPrehravanie.
    s.demo = d;
    // Set before the level loads, so that demoZaciatokZapasu returns the demo's seed and starts no
    // recording.
    s.prehrava = true;
    s.stavPrehravania = DEMO_BEZI;
    s.rozdielCast = -1;
    s.koniecSiete = false;
    demoPrehravanieZacni(d, &s.kurzor);
    nastavHodnotyDema(s, d->h);
    if (d->h.siet != 0) {
        // The match tells its events to nobody: no line of a replay reaches any socket.
        s.oznamyPred = getOznamy();
        nastavOznamy(nullptr);
        if (!s.siet->zacni(zapas, d->h, lines, chyba)) {
            // Undoes what has been set so far: frees the match and gives back the notices and the
            // user's settings.
            demoSkonciPrehravanie(zapas);
            return 0;
        }
        return 1;
    }
    // As the level selection starts a local match.
    setNazovLevelu(d->h.level);
    nacitajLevel(zapas, lines);
    vytvorBulancov(zapas, d->h.pocetHracov < 2 ? 2 : d->h.pocetHracov, 0);
    pridajZbran(zapas);
    zapniVypniPauzu(zapas);
    return 1;
}

static int rozdiel(DemoZapasu& s, uint32_t tik, int cast) {
    s.rozdielDigest.tik = tik;
    s.rozdielCast = cast;
    return s.stavPrehravania = DEMO_ROZDIEL;
}

// The lines and events recorded before the next tick, applied in their order; false when an event is
// not known here (the demo needs a later version).
static bool pouziZaznamy(Zapas* zapas, const std::vector<DemoZaznamTiku>& zaznamy) {
    DemoZapasu& s = zapas->demo;
    // The end holds only for the tick it was recorded in, so the flag starts each tick as false.
    s.koniecSiete = false;
    for (const DemoZaznamTiku& z : zaznamy) {
        if (!z.udalost)
            s.siet->riadok(z.text.c_str(), s.demo->h.siet);
        else if (z.text == "koniec")
            s.koniecSiete = true;
        else if (!s.siet->udalost(zapas, z.text.c_str()))
            return false;
    }
    return true;
}

int demoKrok(Zapas* zapas) {
    DemoZapasu& s = zapas->demo;
    // A finished or differing replay stays in that state: further calls return it and move
    // nothing.
    if (!s.prehrava || s.stavPrehravania != DEMO_BEZI) return s.prehrava ? s.stavPrehravania : DEMO_SKONCIL;
    if (!zapas->pole.armadaBulancov) {
        // The replayed match ended before the recorded one: the digests still to come were not met.
        if (s.kurzor.tik >= s.demo->h.tikov) return s.stavPrehravania = DEMO_SKONCIL;
        return rozdiel(s, s.kurzor.tik, DIGEST_ZAPAS);
    }
    // Kept between calls so its memory is reused; hence the clear before each tick.
    static thread_local std::vector<DemoZaznamTiku> zaznamy;
    zaznamy.clear();
    bool siet = s.demo->h.siet != 0; // a local match applies no lines
    if (!demoDalsiTikSUdalostami(s.demo, &s.kurzor, siet ? &zaznamy : nullptr))
        return s.stavPrehravania = DEMO_SKONCIL;
    if (siet && !pouziZaznamy(zapas, zaznamy)) return rozdiel(s, s.kurzor.tik, DIGEST_ZAPAS);
    // The records just applied may have ended the match, so the players are tested again. The
    // state is returned after the tick because porovnaj may have changed it to DEMO_ROZDIEL.
    if (zapas->pole.armadaBulancov) akciaHraSa(zapas);
    return s.stavPrehravania;
}

void demoSkonciPrehravanie(Zapas* zapas) {
    DemoZapasu& s = zapas->demo;
    if (!s.prehrava) return;
    // The match is freed while prehrava, the demo's settings and the silenced notices still hold,
    // so a demoKoniecZapasu reached from here writes nothing. The demo's header is needed once
    // more below, before the pointer is dropped.
    uvolniZapas(zapas);
    if (s.demo && s.demo->h.siet != 0) nastavOznamy(s.oznamyPred);
    s.prehrava = false;
    s.demo = nullptr;
    nastaveniaHodnoty = s.nastaveniaPouzivatela;
}

int demoPrehrava(const Zapas* zapas) {
    const DemoZapasu& s = zapas->demo;
    return s.prehrava ? 1 : 0;
}
uint32_t demoTik(const Zapas* zapas) {
    const DemoZapasu& s = zapas->demo;
    return s.prehrava ? s.kurzor.tik : 0;
}
uint32_t demoTikov(const Zapas* zapas) {
    const DemoZapasu& s = zapas->demo;
    return s.prehrava ? s.demo->h.tikov : 0;
}
// Either pointer may be null. cast is -1 until something differs, and tik has a meaning only once
// it is not.
void demoRozdielPrehravania(const Zapas* zapas, uint32_t* tik, int* cast) {
    const DemoZapasu& s = zapas->demo;
    if (tik) *tik = s.rozdielDigest.tik;
    if (cast) *cast = s.rozdielCast;
}
