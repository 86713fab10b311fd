// Recording and replay of the running match. The match is a function of its level, its seed, the inputs
// of each tick and the network lines applied before each tick: that is all a demo holds.
#include "demoZapasu.h"

#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "nastaveniaHodnoty.h"
#include "w32func.h"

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

// The recording of the running match.
static bool nahravat = false; // the game switches it on; tests and fuzzers start many matches
static bool nahrava = false;
static DemoZapis zapis;
static DemoHlavicka hlavicka;
static uint32_t poslednyDigest = 0;
static char poslednySubor[512] = "";
static uint32_t dalsiSeed = 0;

// The replay.
static bool prehrava = false;
static const Demo* demo = nullptr;
static DemoPrehravanie kurzor;
static std::vector<std::string> riadkyTiku;
static int stavPrehravania = DEMO_BEZI;
static DemoDigest rozdielDigest = {};
static int rozdielCast = -1;
static NastaveniaHodnoty nastaveniaPouzivatela;
static void (*spracujRiadok)(const char* riadok) = nullptr;

void demoNahravanie(int zapnute) {
    nahravat = zapnute != 0;
}

void demoNastavSeed(uint32_t seed) {
    dalsiSeed = seed;
}

const char* demoPoslednySubor() {
    return poslednySubor;
}

void nastavDemoRiadky(void (*f)(const char* riadok)) {
    spracujRiadok = f;
}

// ---------------------------------------------------------------- the match's hooks

static uint32_t novySeed() {
    static uint32_t pocitadlo = 0;
    uint64_t t = (uint64_t)time(nullptr) ^ ((uint64_t)SDL_GetTicks() << 20) ^ ((uint64_t)rand() << 7);
    return (uint32_t)(t * 2654435761u) ^ (++pocitadlo * 40503u);
}

static const char* bezAdresara(const char* cesta) {
    const char* l = strrchr(cesta, '/');
    return l ? l + 1 : cesta;
}

void demoZaciatokZapasu(char** lines) {
    if (prehrava) {
        srand(demo->h.seed);
        return;
    }
    nahrava = nahravat;
    if (!nahrava) return;
    uint32_t seed = dalsiSeed ? dalsiSeed : novySeed();
    dalsiSeed = 0;
    srand(seed);
    demoZapisZacni(&zapis);
    poslednyDigest = 0;
    hlavicka = DemoHlavicka();
    hlavicka.verziaFormatu = DEMO_VERZIA_FORMATU;
    snprintf(hlavicka.verziaHry, sizeof hlavicka.verziaHry, "%s", POMANCI_HRA_VERZIA);
    snprintf(hlavicka.level, sizeof hlavicka.level, "%s", bezAdresara(getMenoLevelu()));
    hlavicka.hashLevelu = demoHashLevelu(lines);
    hlavicka.seed = seed;
    hlavicka.cas = (int64_t)time(nullptr);
    hlavicka.siet = getNastaveniaSieteStav();
    hlavicka.pocetKol = getLimitKol();
    hlavicka.ai = getNastaveniaAI();
    for (int kod = 0; kod < 16; kod++)
        if (getNastavenia(kod)) hlavicka.povolene |= 1u << kod;
}

void demoVstupy(unsigned vstup[DEMO_SLOTOV]) {
    if (prehrava) {
        for (int i = 0; i < DEMO_SLOTOV; i++)
            vstup[i] = kurzor.vstup[i];
        return;
    }
    if (!nahrava) return;
    for (int i = 0; i < DEMO_SLOTOV; i++)
        demoZapisVstup(&zapis, i, vstup[i]);
}

void demoRiadok(const char* riadok) {
    if (nahrava && !prehrava && riadok) demoZapisRiadok(&zapis, riadok);
}

static void porovnaj() {
    DemoDigest ulozeny;
    while (demoDigestPoTiku(demo, &kurzor, &ulozeny)) {
        DemoDigest moj = demoDigestZapasu(kurzor.tik);
        int cast = demoRozdiel(ulozeny, moj);
        if (cast >= 0 && stavPrehravania == DEMO_BEZI) {
            stavPrehravania = DEMO_ROZDIEL;
            rozdielDigest = ulozeny;
            rozdielCast = cast;
        }
    }
}

void demoPoTiku() {
    if (prehrava) {
        porovnaj();
        return;
    }
    if (!nahrava) return;
    demoZapisTik(&zapis);
    if (zapis.tik % DEMO_KAZDYCH_TIKOV == 0) {
        demoZapisDigest(&zapis, demoDigestZapasu(zapis.tik));
        poslednyDigest = zapis.tik;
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
    std::sort(mena.begin(), mena.end(), [](const std::string& a, const std::string& b) { return a > b; });
    return mena;
}

static void odstranStare() {
    std::vector<std::string> mena = demoZoznam();
    std::string adr = demoAdresar();
    for (size_t i = DEMO_PONECHAT; i < mena.size(); i++)
        if (remove((adr + "/" + mena[i]).c_str()) != 0)
            fprintf(stderr, "demo: nemozem zmazat stare demo %s\n", mena[i].c_str());
}

// "20261221-194803-01-level01-meadow.pmdemo": a second match within the same second gets 02, and the
// names still sort as the matches began.
static std::string menoSuboru(const std::string& adr) {
    time_t t = (time_t)hlavicka.cas;
    struct tm tm;
    localtime_r(&t, &tm);
    char cas[32];
    strftime(cas, sizeof cas, "%Y%m%d-%H%M%S", &tm);
    std::string level = hlavicka.level;
    size_t bodka = level.rfind('.');
    if (bodka != std::string::npos && bodka > 0) level.resize(bodka);
    for (char& c : level)
        if (!isalnum((unsigned char)c) && c != '-' && c != '_') c = '_';
    for (int k = 1; k < 100; k++) {
        char poradie[8];
        snprintf(poradie, sizeof poradie, "-%02d-", k);
        std::string cesta = adr + "/" + cas + poradie + level + PRIPONA;
        struct stat st;
        if (stat(cesta.c_str(), &st) != 0) return cesta;
    }
    return "";
}

void demoKoniecZapasu() {
    if (prehrava || !nahrava) return;
    nahrava = false;
    if (zapis.tik == 0) return; // a match that never ran a tick
    if (zapis.tik != poslednyDigest && armadaBulancov) demoZapisDigest(&zapis, demoDigestZapasu(zapis.tik));
    hlavicka.pocetHracov = getPocetBulancov();
    hlavicka.ja = getPomKtorehoOvladam();
    hlavicka.mena.clear();
    for (int i = 0; armadaBulancov && armadaBulancov[i] && i < DEMO_MAX_HRACOV; i++)
        hlavicka.mena.push_back(armadaBulancov[i]->meno);
    std::vector<unsigned char> subor = demoZapisSubor(hlavicka, &zapis);
    zapis.data = std::vector<unsigned char>(); // a match's worth of memory back
    std::string adr = demoAdresar();
    if (adr.empty()) return;
    mkdir(adr.c_str(), 0700);
    std::string cesta = menoSuboru(adr);
    if (cesta.empty()) return;
    if (!zapisSubor(cesta.c_str(), subor.data(), subor.size(), "demo: nemozem zapisat %s\n")) return;
    snprintf(poslednySubor, sizeof poslednySubor, "%s", cesta.c_str());
    odstranStare();
}

// ---------------------------------------------------------------- replay

static void nastavHodnotyDema(const DemoHlavicka& h) {
    nastaveniaPouzivatela = nastaveniaHodnoty;
    for (int kod = 0; kod < 16; kod++)
        nastaveniaHodnoty.povolene[kod] = (h.povolene >> kod) & 1;
    nastaveniaHodnoty.pocetKol = h.pocetKol;
    nastaveniaHodnoty.ai = h.ai;
    nastaveniaHodnoty.stavSiete = 0;
    const char* prave = h.mena.size() > 0 ? h.mena[0].c_str() : "";
    const char* lave = h.mena.size() > 1 ? h.mena[1].c_str() : "";
    snprintf(nastaveniaHodnoty.menoVpravo, sizeof nastaveniaHodnoty.menoVpravo, "%s", prave);
    snprintf(nastaveniaHodnoty.menoVlavo, sizeof nastaveniaHodnoty.menoVlavo, "%s", lave);
}

int demoSpustiPrehravanie(const Demo* d, char** lines, std::string* chyba) {
    if (prehrava) demoSkonciPrehravanie();
    if (d->h.siet != 0) {
        if (chyba) *chyba = "network demos cannot be replayed by this version";
        return 0;
    }
    if (demoHashLevelu(lines) != d->h.hashLevelu) {
        if (chyba)
            *chyba = std::string("the level ") + d->h.level + " is not the one the demo was recorded on";
        return 0;
    }
    demo = d;
    prehrava = true;
    stavPrehravania = DEMO_BEZI;
    rozdielCast = -1;
    riadkyTiku.clear();
    demoPrehravanieZacni(d, &kurzor);
    nastavHodnotyDema(d->h);
    // As the level selection starts a local match.
    setNazovLevelu(d->h.level);
    nacitajLevel(lines);
    vytvorBulancov(d->h.pocetHracov < 2 ? 2 : d->h.pocetHracov, 0);
    pridajZbran();
    zapniVypniPauzu();
    return 1;
}

int demoKrok() {
    if (!prehrava || stavPrehravania != DEMO_BEZI) return prehrava ? stavPrehravania : DEMO_SKONCIL;
    if (!armadaBulancov) {
        // The replayed match ended before the recorded one: the digests still to come were not met.
        if (kurzor.tik >= demo->h.tikov) return stavPrehravania = DEMO_SKONCIL;
        rozdielDigest.tik = kurzor.tik;
        rozdielCast = DIGEST_ZAPAS;
        return stavPrehravania = DEMO_ROZDIEL;
    }
    riadkyTiku.clear();
    if (!demoDalsiTik(demo, &kurzor, &riadkyTiku)) return stavPrehravania = DEMO_SKONCIL;
    for (const std::string& r : riadkyTiku)
        if (spracujRiadok) spracujRiadok(r.c_str());
    akciaHraSa();
    return stavPrehravania;
}

void demoSkonciPrehravanie() {
    if (!prehrava) return;
    uvolniZapas();
    prehrava = false;
    demo = nullptr;
    nastaveniaHodnoty = nastaveniaPouzivatela;
}

int demoPrehrava() {
    return prehrava ? 1 : 0;
}
uint32_t demoTik() {
    return prehrava ? kurzor.tik : 0;
}
uint32_t demoTikov() {
    return prehrava ? demo->h.tikov : 0;
}
void demoRozdielPrehravania(uint32_t* tik, int* cast) {
    if (tik) *tik = rozdielDigest.tik;
    if (cast) *cast = rozdielCast;
}
