// The match screen: the tick and frame of a match, rounds and pause, the keyboard, level loading and the
// end of a match, shooting, mines, spawning and the free-place search.
#include "hraSa.h"

#include "ai.h"
#include "animacia.h"
#include "bulanec.h"
#include "citanie.h"
#include "demoZapasu.h"
#include "geometria.h"
#include "hudba.h"
#include "interface.h"
#include "jazyk.h"
#include "keytable.h"
#include "koniec.h"
#include "nastaveniaHodnoty.h"
#include "obrazky.h"
#include "oznamy.h"
#include "panel.h"
#include "prekazka.h"
#include "robot.h"
#include "snimka.h"
#include "strela.h"
#include "teleport.h"
#include "trubky.h"
#include "vec.h"
#include "zvuky.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static int kolo = 0;
static int pauza = 0;
static int casPauza = 0;
static int casovacKoniec = 0;
static int pom_ktoreho_ovladam = 0;
static SDL_Surface* g_bg = nullptr;
static SDL_Surface* g_pauza = nullptr;

static int limitKol = -1;           // -1: the settings or the network decide
static char menoDalsieho[256] = ""; // name given for the next level load
static char nazovLevelu[256] = "";  // the loaded level's name for messages, "" when not given
static bool hlasilPlnePole = false; // the "no free place" message is printed once per level

static const int KLAVES_PAUZA = 112; // P, fixed: not taken from the key table
static const int KONIEC_ZAPASU = 200;
static const long POKUSOV_NAHODNE = 100000;
// Rectangle tests one free-place search may spend on each of its two phases. A usual level (tens of
// objects) keeps every random draw and looks at every grid place; a level at its object limits draws
// fewer times and looks at every few pixels, so a spawn on a packed field costs tens of milliseconds,
// not seconds.
static const long long ROZPOCET_TESTOV = 20000000;

// --- program lifetime

void initHraSa() {
    static const char* const subory[16] = {nullptr,
                                           "./image/anim.ikonka.pistole-dual.png",
                                           "./image/anim.ikonka.brokovnica.png",
                                           "./image/anim.ikonka.samopal.png",
                                           "./image/anim.ikonka.lasergun.png",
                                           "./image/anim.ikonka.bomb-ball.png",
                                           "./image/anim.ikonka.bomba.png",
                                           "./image/mina.png",
                                           "./image/anim.bonus_rychlost.png",
                                           "./image/anim.bonus_naboje.png",
                                           "./image/anim.bonus_4x.png",
                                           "./image/anim.bonus_teleport.png",
                                           "./image/anim.bonus_duch.png",
                                           "./image/anim.bonus_nevyditelny.png",
                                           "./image/vybuch.png",
                                           "./image/max-vybuch.png"};
    for (int i = 1; i < 16; i++) {
        if (veciSurface[i]) SDL_FreeSurface(veciSurface[i]);
        veciSurface[i] = loadImage(subory[i], 1);
    }
    if (g_pauza) SDL_FreeSurface(g_pauza);
    // By language number: Slovak and Czech share a word; an unknown language reads the English one.
    static const char* const pauzy[6] = {"./image/pauza.en.png",    "./image/pauza.sk-cz.png",
                                         "./image/pauza.sk-cz.png", "./image/pauza.en.png",
                                         "./image/pauza.fr.png",    "./image/pauza.ru.png"};
    int jazyk = getJazyk();
    g_pauza = loadImage(pauzy[jazyk >= 0 && jazyk < 6 ? jazyk : 0], 1);
}

void quitHraSa() {
    for (int i = 0; i < 16; i++) {
        if (veciSurface[i]) SDL_FreeSurface(veciSurface[i]);
        veciSurface[i] = nullptr;
    }
    if (g_pauza) SDL_FreeSurface(g_pauza);
    g_pauza = nullptr;
    demoKoniecZapasu(); // a match cut short by the window's close keeps its demo
    // The program may end in the middle of a match (the window closed): its background goes too.
    if (g_bg) SDL_FreeSurface(g_bg);
    g_bg = nullptr;
}

// --- rounds and pause

void zvysKolo() {
    kolo++;
    oznamKolo(kolo);
}

void setKolo(int n) {
    kolo = n;
}

void zapniVypniPauzu() {
    pauza = !pauza;
    casPauza = 10;
    pridajPrekresli(&zoznamPrekresli, 185, 100, 270, 280);
}

int getPomKtorehoOvladam() {
    return pom_ktoreho_ovladam;
}
int getKolo() {
    return kolo;
}
int getPauza() {
    return pauza;
}
int getCasovacKoniec() {
    return casovacKoniec;
}
void setLimitKol(int n) {
    limitKol = n;
}

const char* getMenoLevelu() {
    return nazovLevelu;
}

void setNazovLevelu(const char* nazov) {
    snprintf(menoDalsieho, sizeof menoDalsieho, "%s", nazov ? nazov : "");
}

// "level NAME", or just "level" when the loader was not told the name.
static const char* oznacenieLevelu() {
    static char text[300];
    snprintf(text, sizeof text, "level%s%s", nazovLevelu[0] ? " " : "", nazovLevelu);
    return text;
}

// Set once while the program wires its layers, before any network thread runs.
static const SietZapasu* siet = nullptr;

void nastavSietZapasu(const SietZapasu* s) {
    siet = s;
}

static int jeSiet() {
    return getNastaveniaSieteStav() != 0;
}

int getLimitKol() {
    if (limitKol >= 0) return limitKol;
    return jeSiet() && siet ? siet->pocetKol() : getNastaveniaPocetKol();
}

// --- tick and frame

void akciaHraSa() {
    if (!armadaBulancov) return; // no match runs (it has just ended)
    klavesnica();
    if (!pauza) {
        for (int i = 0; armadaBulancov && armadaBulancov[i]; i++) {
            if (armadaBulancov[i]->ai == 1) akciaAI(armadaBulancov[i]);
            akciaBulanec(armadaBulancov[i]);
        }
        for (int krok = 0; krok < 2; krok++) {
            // Projectiles removed in the step are only marked; every pass skips them and they are
            // swept when the step ends.
            zacniKrokStriel();
            akciaStrela(&zoznamStrel);
            if (casovacKoniec == 0) {
                for (int i = 0; armadaBulancov && armadaBulancov[i]; i++)
                    koliziaStrelaBulanec(armadaBulancov[i]);
            }
            koliziaStrelaBombBall();
            koliziaStrelaTrubka();
            koliziaStrelaAnimacia();
            koliziaStrelaRobot();
            koliziaStrelaStena();
            koliziaStrelaTeleport();
            koliziaStrelaVec();
            skonciKrokStriel();
        }
        akciaAnimacia(&zoznamAnimacia);
        akciaRobot(&zoznamRobot);
        akciaVec(&zoznamVeci);
    }
    if (casPauza > 0) casPauza--;
    if (pauza && jeSiet() && siet) siet->akciaChat();
    if (kolo >= getLimitKol()) {
        if (casovacKoniec == 0) {
            skonciHudbu();
            prehrajZvuk(ZVUK_OPENING);
        }
        casovacKoniec++;
    }
    if (jeSiet() && siet && siet->koniec()) casovacKoniec = KONIEC_ZAPASU;
    demoPoTiku();
    if (casovacKoniec >= KONIEC_ZAPASU) quitLevel();
}

// Recorded: only what changed since the last frame reaches the screen's pixels (shell/snimka).
void kresliHraSa() {
    zacniSnimku();
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++)
        kresliBulanec(armadaBulancov[i]);
    kresliVec(&zoznamVeci);
    kresliTeleport(&zoznamTeleport);
    kresliTrubka(&zoznamTrubka);
    kresliStrela(&zoznamStrel);
    kresliPrekazka(&zoznamPrekazok);
    kresliAnimacia(&zoznamAnimacia);
    kresliRobot(&zoznamRobot);
    zoznamImageShow(&zoznamImage);
    if (pauza) {
        if (jeSiet()) {
            if (siet) siet->kresliChat();
        } else {
            kresliObrazok(g_pauza, nullptr, 211, 217, 0);
        }
    }
    pridajPrekresli(&zoznamPrekresli, 211, 217, 219, 46);
    if (armadaBulancov && armadaBulancov[0]) {
        if (jeSiet()) {
            if (pom_ktoreho_ovladam >= 0 && pom_ktoreho_ovladam < getPocetBulancov())
                kresliPanel(armadaBulancov[pom_ktoreho_ovladam], nullptr);
        } else {
            kresliPanel(armadaBulancov[0], armadaBulancov[1]);
        }
    }
    dokonciSnimku(g_bg);
}

// --- keyboard

// The held actions of one player, from the up key to the weapon switch, starting at key action `prva`:
// bit i for action prva + i (the DEMO_* bits).
static unsigned citajKlavesyHraca(int prva) {
    unsigned v = 0;
    for (int i = 0; i < 6; i++)
        if (isStlacilKlaves(prva + i)) v |= 1u << i;
    return v;
}

static void klavesyHraca(Bulanec* p, unsigned v) {
    static const int smery[4] = {8, 6, 4, 2};
    for (int i = 0; i < 4; i++)
        if (v & (1u << i)) klavesaAkcia(p, smery[i]);
    if (v & DEMO_STRELA) klavesaAkcia(p, 0);
    if ((v & DEMO_PREHOD) && p->casPrehodenia == 0) {
        prehodZbran(p);
        p->casPrehodenia = 10;
    }
}

// Inputs go through the demo: recorded as they are, or the demo's in their place in a replay.
void klavesnica() {
    int pocet = 0;
    Uint8* klavesy = SDL_GetKeyState(&pocet);
    unsigned vstup[DEMO_SLOTOV] = {citajKlavesyHraca(POM_RIGHT_MOVE_UP),
                                   jeSiet() ? 0u : citajKlavesyHraca(POM_LEFT_MOVE_UP)};
    if (klavesy && KLAVES_PAUZA < pocet && klavesy[KLAVES_PAUZA]) vstup[0] |= DEMO_VSTUP_PAUZA;
    demoVstupy(vstup);
    if (armadaBulancov) {
        if (jeSiet()) {
            if (pom_ktoreho_ovladam >= 0 && pom_ktoreho_ovladam < getPocetBulancov())
                klavesyHraca(armadaBulancov[pom_ktoreho_ovladam], vstup[0]);
        } else if (armadaBulancov[0]) {
            klavesyHraca(armadaBulancov[0], vstup[0]);
            if (armadaBulancov[1]) klavesyHraca(armadaBulancov[1], vstup[1]);
        }
    }
    if (casPauza == 0 && (vstup[0] & DEMO_VSTUP_PAUZA)) {
        zapniVypniPauzu();
        oznamPauzu(pauza);
    }
}

void klavesaAkcia(Bulanec* p, int akcia) {
    if (!p || pauza || p->mrtvy != 0 || p->casTeleport != 0) return;
    if (akcia == 0) {
        oznamStrelu(p);
        strielbaBulanec(p);
        return;
    }
    if (akcia != p->smer) {
        int gx, gy, gw, gh;
        getRozmeryGrafika(p, &gx, &gy, &gw, &gh);
        int stary = p->smer;
        p->smer = akcia;
        if (jeZablokovany(p, 0, 0, BLOK_OTOCENIE)) p->smer = stary;
        oznamPohyb(p);
        pridajPrekresli(&zoznamPrekresli, gx, gy, gw, gh);
        return;
    }
    int dx = 0, dy = 0;
    setSmer(akcia, &dx, &dy);
    int krok = p->bonus == BONUS_RYCHLOST ? 8 : 4;
    dx *= krok;
    dy *= krok;
    if (jeZablokovany(p, dx, dy, BLOK_KROK)) return;
    pohybBulanec(p, akcia);
    oznamPohyb(p);
}

// --- level loading

// Limits of what one level file makes the match hold. The field is 640x430: a few thousand objects
// cover it many times over, and every tick and frame walks every object. A file asking for more keeps
// the first ones and says once per kind what it dropped.
static const int MAX_OBJEKTOV[LEVEL_POCET_DRUHOV] = {
    0,    // other lines
    1000, // SETPLOCHA: each replaces the background; a bound on the decoding work
    5000, // walls
    1000, // animations
    256,  // robots (each can fire every tick)
    128,  // teleports
    256,  // pipe mouths
    100,  // SETMUSIC: each replaces the music
};
// Lines of one level the loader reads at most (the level index keeps no more either).
static const int MAX_RIADKOV_LEVELU = 40000;

static void cesta(char* out, size_t size, const char* predpona, const char* meno) {
    snprintf(out, size, "%s%s", predpona, meno);
}

// Creates the object of one read record.
static void vytvorObjekt(const ZaznamLevelu& z) {
    const int* c = z.cisla;
    char path[300];
    cesta(path, sizeof path, z.druh == LEVEL_SETMUSIC ? "./music/" : "./image/", z.meno);
    switch (z.druh) {
    case LEVEL_SETPLOCHA:
        if (g_bg) SDL_FreeSurface(g_bg);
        g_bg = obrazokZapasu(path, 0);
        break;
    case LEVEL_ADD:
        pridajPrekazku(&zoznamPrekazok, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], path);
        break;
    case LEVEL_ANIMACIA:
    case LEVEL_ROBOT: {
        SDL_Surface* obr = obrazokZapasu(path, 0);
        bool vzal = z.druh == LEVEL_ANIMACIA
                        ? pridajAnimacia(&zoznamAnimacia, c[0], c[1], c[2], c[3], obr, c[4], c[5], c[6], c[7],
                                         c[8], c[9], c[10]) != nullptr
                        : pridajRobot(&zoznamRobot, c[0], c[1], c[2], c[3], obr, c[4], c[5], c[6], c[7], c[8],
                                      c[9], c[10]) != nullptr;
        if (!vzal && obr) SDL_FreeSurface(obr); // nobody took this reference
        break;
    }
    case LEVEL_TELEPORT:
        pridajTeleport(&zoznamTeleport, c[0], c[1], c[2], c[3], path);
        break;
    case LEVEL_TRUBKA:
        pridajTrubka(&zoznamTrubka, c[0], c[1], c[2], c[3], c[4], c[5], c[6], path);
        break;
    case LEVEL_SETMUSIC:
        nacitajVlastnuHudbu(path);
        break;
    }
}

// Reads the lines into objects, within the limits; stops early when the player quits the game.
static void nacitajRiadky(char** lines) {
    int pocet[LEVEL_POCET_DRUHOV] = {0};
    bool pumpuj = getNastaveniaSieteStav() != 2; // a client loads on its network thread
    int i = 0;
    for (; lines && lines[i] && i < MAX_RIADKOV_LEVELU; i++) {
        if ((i & 255) == 255 && koniecPoziadany(pumpuj)) {
            fprintf(stderr, "%s: nacitanie prerusene, hra konci\n", oznacenieLevelu());
            return;
        }
        ZaznamLevelu z;
        int druh = citajRiadokLevelu(lines[i], &z);
        if (druh < 0) {
            fprintf(stderr, "%s: riadok %d je zly, preskakujem ho\n", oznacenieLevelu(), i + 1);
            continue;
        }
        if (druh == LEVEL_INY) continue;
        if (++pocet[druh] > MAX_OBJEKTOV[druh]) {
            if (pocet[druh] == MAX_OBJEKTOV[druh] + 1)
                fprintf(stderr, "%s: viac ako %d riadkov %s, dalsie preskakujem\n", oznacenieLevelu(),
                        MAX_OBJEKTOV[druh], nazovDruhuLevelu(druh));
            continue;
        }
        vytvorObjekt(z);
    }
    if (lines && i == MAX_RIADKOV_LEVELU && lines[i])
        fprintf(stderr, "%s: viac ako %d riadkov, zvysok preskakujem\n", oznacenieLevelu(),
                MAX_RIADKOV_LEVELU);
}

void nacitajLevel(char** lines) {
    kolo = 0;
    pauza = 0;
    casPauza = 0;
    casovacKoniec = 0;
    hlasilPlnePole = false;
    snprintf(nazovLevelu, sizeof nazovLevelu, "%s", menoDalsieho);
    menoDalsieho[0] = 0; // a name belongs to one load only
    demoZaciatokZapasu(lines);
    // A background left over from a level that was never ended must not leak or show through.
    if (g_bg) SDL_FreeSurface(g_bg);
    g_bg = nullptr;
    uvolniObrazkyZapasu();
    prekresliCeluSnimku(); // the pictures of the last frame are gone, new ones may take their addresses
    initStrela();
    initPrekazka();
    initVec();
    initAnimacia();
    initRobot();
    initTeleport();
    initTrubka();
    if (siet) siet->initChat();
    nacitajRiadky(lines);
    prehrajHudbu(HUDBA_VLASTNA);
}

void vytvorBulancov(int pocet, int id) {
    if (armadaBulancov) odstranBulancov();
    if (pocet < 1) pocet = 1;
    if (pocet > 64) pocet = 64;
    int stav = getNastaveniaSieteStav();
    armadaBulancov = (Bulanec**)calloc((size_t)pocet + 1, sizeof(Bulanec*));
    if (!armadaBulancov) return;
    for (int i = 0; i < pocet; i++) {
        Bulanec* b = newBulanec(0, 0, i);
        if (!b) break;
        armadaBulancov[i] = b;
        if (stav != 2) {
            b->x = -1; // not yet placed: the free-space test ignores him
            b->y = -1;
            int x = 0, y = 0;
            volnyPriestor(&x, &y, 30, 30);
            b->x = x + 15;
            b->y = y + 15;
        }
    }
    if (stav == 0 && getNastaveniaAI() && armadaBulancov[0] && armadaBulancov[1]) {
        armadaBulancov[1]->ai = 1;
        initAI();
    }
    char prave[256], lave[256];
    snprintf(prave, sizeof prave, "%s", "");
    snprintf(lave, sizeof lave, "%s", "");
    getMena(prave, lave);
    if (stav != 0) {
        pom_ktoreho_ovladam = id;
        Bulanec* ja = (id >= 0 && id < pocet) ? armadaBulancov[id] : nullptr;
        if (ja && prave[0]) snprintf(ja->meno, sizeof ja->meno, "%s", prave);
    } else {
        pom_ktoreho_ovladam = 0;
        if (armadaBulancov[0] && prave[0])
            snprintf(armadaBulancov[0]->meno, sizeof armadaBulancov[0]->meno, "%s", prave);
        if (armadaBulancov[0] && armadaBulancov[1] && lave[0])
            snprintf(armadaBulancov[1]->meno, sizeof armadaBulancov[1]->meno, "%s", lave);
    }
}

void odstranBulancov() {
    if (!armadaBulancov) return;
    for (int i = 0; armadaBulancov[i]; i++)
        destroyBulanec(armadaBulancov[i]);
    free(armadaBulancov);
    armadaBulancov = nullptr;
}

static void (*koniecZapasu)(int ako) = nullptr;

void nastavKoniecZapasu(void (*f)(int ako)) {
    koniecZapasu = f;
}

void quitLevel() {
    // 0 a local match, 1 a network one, 2 a network one left while the server still waited for clients.
    int ako = !jeSiet() ? 0 : siet && siet->zacal() ? 1 : 2;
    if (ako && siet) siet->rozpoj(0);
    // The program's top chooses what follows, while the players and their scores still exist.
    if (koniecZapasu) koniecZapasu(ako);
    uvolniZapas();
}

void uvolniZapas() {
    demoKoniecZapasu();
    odstranBulancov();
    quitStrela(&zoznamStrel);
    quitPrekazka(&zoznamPrekazok);
    quitVec(&zoznamVeci);
    quitAnimacia(&zoznamAnimacia);
    quitRobot(&zoznamRobot);
    quitTeleport(&zoznamTeleport);
    quitTrubka(&zoznamTrubka);
    if (siet) siet->quitChat();
    if (g_bg) SDL_FreeSurface(g_bg);
    g_bg = nullptr;
    uvolniVlastnuHudbu();
    uvolniObrazkyZapasu();
}

// --- shooting and spawning

static int jeZaseknutyDuch(const Bulanec* p) {
    return p->bonus == BONUS_DUCH && p->casBonus == 0;
}

// Weapons whose rounds hold off the reload: every weapon but the dual pistol (and the mine slot).
static int maNejakeNaboje(const Bulanec* p) {
    static const int zbrane[6] = {ZBRAN_PISTOL, ZBRAN_SAMOPAL, ZBRAN_BROKOVNICA,
                                  ZBRAN_BOMBA,  ZBRAN_LASSER,  ZBRAN_BOMBBALL};
    for (int z : zbrane)
        if (p->naboje[z] != 0) return 1;
    return 0;
}

void strielbaBulanec(Bulanec* p) {
    if (!p || jeZaseknutyDuch(p) || casovacKoniec != 0 || p->casStrelby != 0) return;
    if (p->zbran < 0 || p->zbran > 7 || p->naboje[p->zbran] <= 0) return;
    if (p->zbran == ZBRAN_BOMBA) {
        pridajMinu(p);
    } else {
        if (p->bonus == BONUS_4X) {
            int smer = p->smer;
            vypniZvukvPriStrielani();
            static const int smery[3] = {8, 6, 4};
            for (int s : smery) {
                p->smer = s;
                pridajStrela(&zoznamStrel, p, p->zbran);
            }
            zapniZvukvPriStrielani();
            p->smer = 2;
            pridajStrela(&zoznamStrel, p, p->zbran);
            p->smer = smer;
        } else {
            pridajStrela(&zoznamStrel, p, p->zbran);
        }
        if (p->bonus != BONUS_NABOJE) p->naboje[p->zbran]--;
    }
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++)
        koliziaStrelaBulanec(armadaBulancov[i]);
    p->casStrelby = p->zbran == ZBRAN_BROKOVNICA ? 40 : 10;
    if (p->naboje[p->zbran] <= 0) prehodZbran(p);
    if (!maNejakeNaboje(p)) {
        p->zbran = ZBRAN_PISTOL;
        p->casNabijania = 100;
    }
}

void pridajMinu(Bulanec* p) {
    if (!p) return;
    int mx = p->x, my = p->y;
    switch (p->smer) {
    case 2:
        my = p->y - 31;
        break;
    case 4:
        mx = p->x + 19;
        break;
    case 6:
        mx = p->x - 35;
        break;
    case 8:
        my = p->y + 15;
        break;
    default:
        break;
    }
    int x = p->x, y = p->y;
    p->x = -1;
    p->y = -1;
    if (isVolnyPriestor(mx, my, 15, 11)) {
        pridajVec(&zoznamVeci, mx, my, ZBRAN_MINA, p);
        pridajPrekresli(&zoznamPrekresli, mx - 10, my - 10, 35, 31);
        p->naboje[ZBRAN_BOMBA]--;
    }
    p->x = x;
    p->y = y;
}

// Draws codes from `od` to `od` + 5 until one is switched on; 0 when none is (bounded: the settings
// getters could disagree with each other).
static int vyberKod(int od) {
    for (int pokus = 0; pokus < 1000; pokus++) {
        int kod = od + rand() % 6;
        if (getNastavenia(kod)) return kod;
    }
    for (int kod = od; kod < od + 6; kod++)
        if (getNastavenia(kod)) return kod;
    return ZBRAN_PISTOL;
}

void pridajZbran() {
    int stav = getNastaveniaSieteStav();
    if (stav == 2) return; // a client's items come only from the server
    int x = 0, y = 0;
    volnyPriestor(&x, &y, 50, 50);
    int zbrane = isPovolenaNejakaZbran();
    int bonusy = isPovolenyNejakyBonus();
    int kod = ZBRAN_PISTOL;
    if (zbrane && bonusy)
        kod = rand() % 5 == 0 ? vyberKod(BONUS_RYCHLOST) : vyberKod(ZBRAN_PISTOL_DUAL);
    else if (zbrane)
        kod = vyberKod(ZBRAN_PISTOL_DUAL);
    else if (bonusy)
        kod = vyberKod(BONUS_RYCHLOST);
    if (stav == 1) oznamVec(x, y, kod);
    pridajVec(&zoznamVeci, x, y, kod, nullptr);
}

int isVolnyPriestor(int x, int y, int w, int h) {
    x -= 10;
    y -= 10;
    w += 20;
    h += 20;
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++) {
        Bulanec* b = armadaBulancov[i];
        if (b->x == -1) continue;
        if (koliziaObdlznikov(x, y, w, h, b->x - 15, b->y - 15, 30, 30)) return 0;
    }
    for (Prekazka* p = zoznamPrekazok; p; p = p->next)
        if (koliziaObdlznikov(x, y, w, h, p->x, p->y, p->w, p->h)) return 0;
    for (Vec* v = zoznamVeci; v; v = v->next)
        if (koliziaObdlznikov(x, y, w, h, v->x, v->y, v->w, v->h)) return 0;
    for (Animacia* a = zoznamAnimacia; a; a = a->next)
        if (koliziaObdlznikov(x, y, w, h, a->x, a->y, a->w, a->h)) return 0;
    for (Robot* r = zoznamRobot; r; r = r->next)
        if (koliziaObdlznikov(x, y, w, h, r->x, r->y, r->w, r->h)) return 0;
    for (Teleport* t = zoznamTeleport; t; t = t->next)
        if (koliziaObdlznikov(x, y, w, h, t->x, t->y, t->w, t->h)) return 0;
    for (Trubka* t = zoznamTrubka; t; t = t->next)
        if (koliziaObdlznikov(x, y, w, h, t->x, t->y, t->w, t->h)) return 0;
    return 1;
}

// Objects the free-space test compares a place with.
template <typename T> static long dlzka(const T* z) {
    long n = 0;
    for (; z; z = z->next)
        n++;
    return n;
}

static long pocetPrekazok() {
    long n = 1;
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++)
        n++;
    return n + dlzka(zoznamPrekazok) + dlzka(zoznamVeci) + dlzka(zoznamAnimacia) + dlzka(zoznamRobot) +
           dlzka(zoznamTeleport) + dlzka(zoznamTrubka);
}

void volnyPriestor(int* x, int* y, int w, int h) {
    int rozsahX = 640 - w, rozsahY = 430 - h;
    int nx = 0, ny = 0;
    long objektov = pocetPrekazok();
    long pokusov = std::min<long>(POKUSOV_NAHODNE, std::max<long>(1000, (long)(ROZPOCET_TESTOV / objektov)));
    for (long pokus = 0; pokus < pokusov; pokus++) {
        nx = rozsahX > 0 ? rand() % rozsahX : 0;
        ny = rozsahY > 0 ? rand() % rozsahY : 0;
        if (isVolnyPriestor(nx, ny, w, h)) {
            *x = nx;
            *y = ny;
            return;
        }
    }
    // Random draws keep missing: look at the places in a fixed order before giving up.
    int krok = 1;
    while ((long long)(rozsahX / krok + 1) * (rozsahY / krok + 1) * objektov > ROZPOCET_TESTOV && krok < 64)
        krok++;
    for (int gy = 0; gy < rozsahY; gy += krok)
        for (int gx = 0; gx < rozsahX; gx += krok)
            if (isVolnyPriestor(gx, gy, w, h)) {
                *x = gx;
                *y = gy;
                return;
            }
    if (!hlasilPlnePole) {
        fprintf(stderr, "%s: ziadne volne miesto %dx%d na ploche, beriem posledne nahodne\n",
                oznacenieLevelu(), w, h);
        hlasilPlnePole = true;
    }
    *x = nx;
    *y = ny;
}
