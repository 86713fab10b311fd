// The match screen: the tick and frame of a match, rounds and pause, the keyboard, level loading and the
// end of a match, shooting, mines, spawning and the free-place search.
#include "hraSa.h"
#include "predstih.h"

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
#include "nadPolom.h"
#include "nastaveniaHodnoty.h"
#include "obrazky.h"
#include "oznamy.h"
#include "panel.h"
#include "prekazka.h"
#include "robot.h"
#include "snimka.h"
#include "sprava.h"
#include "strela.h"
#include "teleport.h"
#include "trubky.h"
#include "vec.h"
#include "zhodaZapasu.h"
#include "zvuky.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct HraSaStav {
    SDL_Surface* g_pauza = nullptr;
    int limitKol = -1;           // -1: the settings or the network decide
    char menoDalsieho[256] = ""; // name given for the next level load
    struct {
        bool pevne;
        uint64_t semienko;
    } semienkoZapasov = {false, 0}; // setSemienkoZapasu
    // Set once while the program wires its layers, before any network thread runs.
    const SietZapasu* siet = nullptr;
    void (*koniecZapasu)(int ako) = nullptr;
};
static HraSaStav s_hraSa;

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
        if (obrazkyVeci()[i]) SDL_FreeSurface(obrazkyVeci()[i]);
        obrazkyVeci()[i] = loadImage(subory[i], 1);
    }
    if (s_hraSa.g_pauza) SDL_FreeSurface(s_hraSa.g_pauza);
    // By language number: Slovak and Czech share a word; an unknown language reads the English one.
    static const char* const pauzy[6] = {"./image/pauza.en.png",    "./image/pauza.sk-cz.png",
                                         "./image/pauza.sk-cz.png", "./image/pauza.en.png",
                                         "./image/pauza.fr.png",    "./image/pauza.ru.png"};
    int jazyk = getJazyk();
    s_hraSa.g_pauza = loadImage(pauzy[jazyk >= 0 && jazyk < 6 ? jazyk : 0], 1);
}

void quitHraSa(Zapas* zapas) {
    for (int i = 0; i < 16; i++) {
        if (obrazkyVeci()[i]) SDL_FreeSurface(obrazkyVeci()[i]);
        obrazkyVeci()[i] = nullptr;
    }
    if (s_hraSa.g_pauza) SDL_FreeSurface(s_hraSa.g_pauza);
    s_hraSa.g_pauza = nullptr;
    demoKoniecZapasu(zapas); // a match cut short by the window's close keeps its demo
    // The program may end in the middle of a match (the window closed): its background goes too.
    if (zapas->pozadie) SDL_FreeSurface(zapas->pozadie);
    zapas->pozadie = nullptr;
}

// --- rounds and pause

void zvysKolo(Zapas* zapas) {
    zapas->kolo++;
    oznamKolo(zapas->kolo);
}

void setKolo(Zapas* zapas, int n) {
    zapas->kolo = n;
}

void zapniVypniPauzu(Zapas* zapas) {
    zapas->pauza = !zapas->pauza;
    zapas->casPauza = 10;
    pridajPrekresli(&zoznamPrekresli, 185, 100, 270, 280);
}

int getPomKtorehoOvladam(Zapas* zapas) {
    return zapas->pomKtorehoOvladam;
}
int getKolo(Zapas* zapas) {
    return zapas->kolo;
}
int getPauza(Zapas* zapas) {
    return zapas->pauza;
}
int getCasovacKoniec(Zapas* zapas) {
    return zapas->casovacKoniec;
}
void setLimitKol(int n) {
    s_hraSa.limitKol = n;
}

void setNazovLevelu(const char* nazov) {
    snprintf(s_hraSa.menoDalsieho, sizeof s_hraSa.menoDalsieho, "%s", nazov ? nazov : "");
}

void setSemienkoZapasu(bool pevne, uint64_t semienko) {
    s_hraSa.semienkoZapasov = {pevne, semienko};
}

// "level NAME", or just "level" when the loader was not told the name.
static const char* oznacenieLevelu(Zapas* zapas) {
    static char text[300];
    snprintf(text, sizeof text, "level%s%s", zapas->nazovLevelu[0] ? " " : "", zapas->nazovLevelu);
    return text;
}

void nastavSietZapasu(const SietZapasu* s) {
    s_hraSa.siet = s;
}

static int jeSiet() {
    return getNastaveniaSieteStav() != 0;
}

int getLimitKol() {
    if (s_hraSa.limitKol >= 0) return s_hraSa.limitKol;
    return jeSiet() && s_hraSa.siet ? s_hraSa.siet->pocetKol() : getNastaveniaPocetKol();
}

// --- tick and frame

void krokStriel(Zapas* zapas) {
    akciaStrela(&zapas->pole);
    if (zapas->casovacKoniec == 0) {
        for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++)
            koliziaStrelaBulanec(zapas, zapas->pole.armadaBulancov[i]);
    }
    koliziaStrelaBombBall(&zapas->pole);
    koliziaStrelaTrubka(&zapas->pole);
    koliziaStrelaAnimacia(&zapas->pole);
    koliziaStrelaRobot(&zapas->pole);
    koliziaStrelaStena(&zapas->pole);
    koliziaStrelaTeleport(&zapas->pole);
    koliziaStrelaVec(&zapas->pole);
}

void akciaHraSa(Zapas* zapas) {
    if (!zapas->pole.armadaBulancov) return; // no match runs (it has just ended)
    // Whatever goes during the tick is only marked: every walk skips it, and one sweep frees it.
    zacniTah(&zapas->pole);
    klavesnica(zapas);
    if (!zapas->pauza) {
        for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++) {
            if (zapas->pole.armadaBulancov[i]->ai == 1) akciaAI(zapas, zapas->pole.armadaBulancov[i]);
            akciaBulanec(zapas, zapas->pole.armadaBulancov[i]);
        }
        for (int krok = 0; krok < KROKOV_STRIEL_ZA_TIK; krok++)
            krokStriel(zapas);
        zapas->zhoda.tikov++;
        if (zapas->zhoda.zadrzSnimky > 0) {
            zapas->zhoda.zadrzSnimky--; // ahead of the server: these clocks wait for it
        } else {
            akciaAnimacia(&zapas->pole);
            akciaRobot(&zapas->pole);
        }
        akciaVec(&zapas->pole);
    }
    skonciTah(&zapas->pole);
    predstihTik(zapas);
    if (zapas->casPauza > 0) zapas->casPauza--;
    if (zapas->pauza && jeSiet() && s_hraSa.siet && !demoPrehrava(zapas)) s_hraSa.siet->akciaChat();
    if (zapas->kolo >= getLimitKol()) {
        if (zapas->casovacKoniec == 0) {
            skonciHudbu();
            prehrajZvuk(ZVUK_OPENING);
        }
        zapas->casovacKoniec++;
    }
    if (jeSiet() && s_hraSa.siet && demoKoniecSiete(zapas, s_hraSa.siet->koniec))
        zapas->casovacKoniec = KONIEC_ZAPASU;
    demoPoTiku(zapas);
    if (zapas->casovacKoniec >= KONIEC_ZAPASU) quitLevel(zapas);
}

// Recorded: only what changed since the last frame reaches the screen's pixels (shell/snimka).
void kresliHraSa(Zapas* zapas) {
    zacniSnimku();
    for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++)
        kresliPredbehnuteho(zapas, zapas->pole.armadaBulancov[i]);
    kresliVec(&zapas->pole);
    kresliTeleport(&zapas->pole);
    kresliTrubka(&zapas->pole);
    kresliStrela(&zapas->pole);
    kresliPrekazka(&zapas->pole);
    kresliAnimacia(&zapas->pole);
    kresliRobot(&zapas->pole);
    zoznamImageShow(&zoznamImage);
    SDL_Rect pauza = {0, 0, 0, 0};
    if (zapas->pauza) {
        if (jeSiet()) {
            if (s_hraSa.siet) s_hraSa.siet->kresliChat();
        } else if (s_hraSa.g_pauza) {
            pauza = miestoNadPolom(&zapas->pole, s_hraSa.g_pauza->w, s_hraSa.g_pauza->h, 240, nullptr, false);
            kresliObrazok(s_hraSa.g_pauza, nullptr, pauza.x, pauza.y, 0);
        }
    }
    // The message line, too, leaves every figure in sight (and the pause picture).
    SDL_Rect sprava = miestoNadPolom(&zapas->pole, 440, 32, 250, pauza.w ? &pauza : nullptr, true);
    spravaNaRiadku(sprava.y + 6);
    // It is drawn past the recorded frame: where it stood before is known only to a whole frame.
    if (zapas->riadokSpravy >= 0 && zapas->riadokSpravy != sprava.y) prekresliCeluSnimku();
    zapas->riadokSpravy = sprava.y;
    // Held Tab shows everybody's score; the pause shows it beside the chat. A board that goes or
    // moves leaves pixels the recorded frame does not know of: the next frame draws everything.
    static int tabulkaKde = -1;
    int kde = !jeSiet() || !s_hraSa.siet || !s_hraSa.siet->kresliTabulku ? -1
              : zapas->pauza                                             ? 1
              : SDL_GetKeyState(nullptr)[SDLK_TAB]                       ? 0
                                                                         : -1;
    if (kde != tabulkaKde) prekresliCeluSnimku();
    tabulkaKde = kde;
    if (kde >= 0) s_hraSa.siet->kresliTabulku(kde);
    pridajPrekresli(&zoznamPrekresli, 211, 217, 219, 46);
    if (zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[0]) {
        if (jeSiet()) {
            if (zapas->pomKtorehoOvladam >= 0 && zapas->pomKtorehoOvladam < getPocetBulancov(&zapas->pole))
                kresliPanel(zapas->pole.armadaBulancov[zapas->pomKtorehoOvladam], nullptr);
        } else {
            kresliPanel(zapas->pole.armadaBulancov[0], zapas->pole.armadaBulancov[1]);
        }
    }
    dokonciSnimku(zapas->pozadie);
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

static void klavesyHraca(Zapas* zapas, Bulanec* p, unsigned v) {
    static const int smery[4] = {8, 6, 4, 2};
    for (int i = 0; i < 4; i++)
        if (v & (1u << i)) klavesaAkcia(zapas, p, smery[i]);
    if (v & DEMO_STRELA) klavesaAkcia(zapas, p, 0);
    if ((v & DEMO_PREHOD) && p->casPrehodenia == 0) {
        prehodZbran(p);
        p->casPrehodenia = 10;
    }
}

// Inputs go through the demo: recorded as they are, or the demo's in their place in a replay.
void klavesnica(Zapas* zapas) {
    unsigned vstup[DEMO_SLOTOV] = {citajKlavesyHraca(POM_RIGHT_MOVE_UP),
                                   jeSiet() ? 0u : citajKlavesyHraca(POM_LEFT_MOVE_UP)};
    // P types into the chat while it has the keyboard: then it is no pause.
    bool pise = s_hraSa.siet && s_hraSa.siet->chatPise && s_hraSa.siet->chatPise();
    if (!pise && isStlacilKlaves(POM_PAUSE)) vstup[0] |= DEMO_VSTUP_PAUZA;
    demoVstupy(zapas, vstup);
    Bulanec** hraci = zapas->pole.armadaBulancov;
    if (hraci) {
        if (jeSiet()) {
            if (zapas->pomKtorehoOvladam >= 0 && zapas->pomKtorehoOvladam < getPocetBulancov(&zapas->pole))
                klavesyHraca(zapas, hraci[zapas->pomKtorehoOvladam], vstup[0]);
        } else if (hraci[0]) {
            klavesyHraca(zapas, hraci[0], vstup[0]);
            if (hraci[1]) klavesyHraca(zapas, hraci[1], vstup[1]);
        }
    }
    if (zapas->casPauza == 0 && (vstup[0] & DEMO_VSTUP_PAUZA)) {
        zapniVypniPauzu(zapas);
        oznamPauzu(zapas->pauza);
    }
}

void klavesaAkcia(Zapas* zapas, Bulanec* p, int akcia) {
    if (!p || zapas->pauza || p->mrtvy != 0 || p->casTeleport != 0) return;
    if (akcia == 0) {
        zacniVystrel(p);
        oznamStrelu(p);
        strielbaBulanec(zapas, p);
        return;
    }
    if (akcia != p->smer) {
        int gx, gy, gw, gh;
        getRozmeryGrafika(p, &gx, &gy, &gw, &gh);
        int stary = p->smer;
        p->smer = akcia;
        if (jeZablokovany(&zapas->pole, p, 0, 0, BLOK_OTOCENIE)) p->smer = stary;
        oznamPohyb(p);
        pridajPrekresli(&zoznamPrekresli, gx, gy, gw, gh);
        return;
    }
    int dx = 0, dy = 0;
    setSmer(akcia, &dx, &dy);
    int krok = p->bonus == BONUS_RYCHLOST ? 8 : 4;
    dx *= krok;
    dy *= krok;
    if (jeZablokovany(&zapas->pole, p, dx, dy, BLOK_KROK)) return;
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
static void vytvorObjekt(Zapas* zapas, const ZaznamLevelu& z) {
    const int* c = z.cisla;
    char path[300];
    cesta(path, sizeof path, z.druh == LEVEL_SETMUSIC ? "./music/" : "./image/", z.meno);
    switch (z.druh) {
    case LEVEL_SETPLOCHA:
        if (zapas->pozadie) SDL_FreeSurface(zapas->pozadie);
        zapas->pozadie = obrazokZapasu(path, 0);
        break;
    case LEVEL_ADD:
        pridajPrekazku(&zapas->pole, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], path);
        break;
    case LEVEL_ANIMACIA:
    case LEVEL_ROBOT: {
        SDL_Surface* obr = obrazokZapasu(path, 0);
        bool vzal = z.druh == LEVEL_ANIMACIA ? pridajAnimacia(&zapas->pole, c[0], c[1], c[2], c[3], obr, c[4],
                                                              c[5], c[6], c[7], c[8], c[9], c[10]) != nullptr
                                             : pridajRobot(&zapas->pole, c[0], c[1], c[2], c[3], obr, c[4],
                                                           c[5], c[6], c[7], c[8], c[9], c[10]) != nullptr;
        if (!vzal && obr) SDL_FreeSurface(obr); // nobody took this reference
        break;
    }
    case LEVEL_TELEPORT:
        pridajTeleport(&zapas->pole, c[0], c[1], c[2], c[3], path);
        break;
    case LEVEL_TRUBKA:
        pridajTrubka(&zapas->pole, c[0], c[1], c[2], c[3], c[4], c[5], c[6], path);
        break;
    case LEVEL_SETMUSIC:
        nacitajVlastnuHudbu(path);
        break;
    }
}

// Reads the lines into objects, within the limits; stops early when the player quits the game.
static void nacitajRiadky(Zapas* zapas, char** lines) {
    int pocet[LEVEL_POCET_DRUHOV] = {0};
    bool pumpuj = getNastaveniaSieteStav() != 2; // a client loads on its network thread
    int i = 0;
    for (; lines && lines[i] && i < MAX_RIADKOV_LEVELU; i++) {
        if ((i & 255) == 255 && koniecPoziadany(pumpuj)) {
            fprintf(stderr, "%s: nacitanie prerusene, hra konci\n", oznacenieLevelu(zapas));
            return;
        }
        ZaznamLevelu z;
        int druh = citajRiadokLevelu(lines[i], &z);
        if (druh < 0) {
            if (z.meno[0] && !jeMenoSuboru(z.meno))
                fprintf(stderr, "%s: riadok %d: %s nie je subor v adresari dat, preskakujem ho\n",
                        oznacenieLevelu(zapas), i + 1, z.meno);
            else
                fprintf(stderr, "%s: riadok %d je zly, preskakujem ho\n", oznacenieLevelu(zapas), i + 1);
            continue;
        }
        if (druh == LEVEL_INY) continue;
        if (++pocet[druh] > MAX_OBJEKTOV[druh]) {
            if (pocet[druh] == MAX_OBJEKTOV[druh] + 1)
                fprintf(stderr, "%s: viac ako %d riadkov %s, dalsie preskakujem\n", oznacenieLevelu(zapas),
                        MAX_OBJEKTOV[druh], nazovDruhuLevelu(druh));
            continue;
        }
        vytvorObjekt(zapas, z);
    }
    if (lines && i == MAX_RIADKOV_LEVELU && lines[i])
        fprintf(stderr, "%s: viac ako %d riadkov, zvysok preskakujem\n", oznacenieLevelu(zapas),
                MAX_RIADKOV_LEVELU);
}

void nacitajLevel(Zapas* zapas, char** lines) {
    zapas->kolo = 0;
    zapas->pauza = 0;
    zapas->casPauza = 0;
    zapas->casovacKoniec = 0;
    zapas->hlasilPlnePole = false;
    zapas->zhoda = ZhodaZapasu{};
    zapas->pole.zasahyZoServera = false;
    snprintf(zapas->nazovLevelu, sizeof zapas->nazovLevelu, "%s", s_hraSa.menoDalsieho);
    s_hraSa.menoDalsieho[0] = 0; // a name belongs to one load only
    // The demo keeps the seed (a replay gives its own).
    uint64_t semienko = s_hraSa.semienkoZapasov.pevne ? s_hraSa.semienkoZapasov.semienko : noveSemienko();
    zasejZapas(zapas, demoZaciatokZapasu(zapas, lines, semienko));
    // A background left over from a level that was never ended must not leak or show through.
    if (zapas->pozadie) SDL_FreeSurface(zapas->pozadie);
    zapas->pozadie = nullptr;
    uvolniObrazkyZapasu();
    prekresliCeluSnimku(); // the pictures of the last frame are gone, new ones may take their addresses
    initStrela(&zapas->pole);
    initPrekazka(&zapas->pole);
    initVec(&zapas->pole);
    initAnimacia(&zapas->pole);
    initRobot(&zapas->pole);
    initTeleport(&zapas->pole);
    initTrubka(&zapas->pole);
    if (s_hraSa.siet) s_hraSa.siet->initChat();
    nacitajRiadky(zapas, lines);
    prehrajHudbu(HUDBA_VLASTNA);
}

void vytvorBulancov(Zapas* zapas, int pocet, int id) {
    if (zapas->pole.armadaBulancov) odstranBulancov(zapas);
    if (pocet < 1) pocet = 1;
    if (pocet > 64) pocet = 64;
    int stav = getNastaveniaSieteStav();
    zapas->pole.armadaBulancov = (Bulanec**)calloc((size_t)pocet + 1, sizeof(Bulanec*));
    if (!zapas->pole.armadaBulancov) return;
    for (int i = 0; i < pocet; i++) {
        // Not placed yet (-1): the free-place search ignores the ones after him.
        Bulanec* b = stav != 2 ? newBulanec(-1, -1, i) : newBulanec(0, 0, i);
        if (!b) break;
        zapas->pole.armadaBulancov[i] = b;
    }
    bool sPocitacom =
        stav == 0 && getNastaveniaAI() && zapas->pole.armadaBulancov[0] && zapas->pole.armadaBulancov[1];
    // A client's players stand where the server's lines put them; the computer opponent finds his own.
    for (int i = 0; stav != 2 && zapas->pole.armadaBulancov[i]; i++)
        if (!(sPocitacom && i == 1)) polozNaVolneMiesto(zapas, zapas->pole.armadaBulancov[i]);
    if (sPocitacom) {
        zapas->pole.armadaBulancov[1]->ai = 1;
        initAI(zapas);
    }
    char prave[256], lave[256];
    snprintf(prave, sizeof prave, "%s", "");
    snprintf(lave, sizeof lave, "%s", "");
    getMena(prave, lave);
    if (stav != 0) {
        zapas->pomKtorehoOvladam = id;
        Bulanec* ja = (id >= 0 && id < pocet) ? zapas->pole.armadaBulancov[id] : nullptr;
        if (ja && prave[0]) snprintf(ja->meno, sizeof ja->meno, "%s", prave);
    } else {
        zapas->pomKtorehoOvladam = 0;
        if (zapas->pole.armadaBulancov[0] && prave[0])
            snprintf(zapas->pole.armadaBulancov[0]->meno, sizeof zapas->pole.armadaBulancov[0]->meno, "%s",
                     prave);
        if (zapas->pole.armadaBulancov[0] && zapas->pole.armadaBulancov[1] && lave[0])
            snprintf(zapas->pole.armadaBulancov[1]->meno, sizeof zapas->pole.armadaBulancov[1]->meno, "%s",
                     lave);
    }
}

void odstranBulancov(Zapas* zapas) {
    if (!zapas->pole.armadaBulancov) return;
    for (int i = 0; zapas->pole.armadaBulancov[i]; i++)
        destroyBulanec(zapas->pole.armadaBulancov[i]);
    free(zapas->pole.armadaBulancov);
    zapas->pole.armadaBulancov = nullptr;
}

void nastavKoniecZapasu(void (*f)(int ako)) {
    s_hraSa.koniecZapasu = f;
}

void quitLevel(Zapas* zapas) {
    // 0 a local match, 1 a network one, 2 a network one left while the server still waited for clients.
    int ako = !jeSiet() ? 0 : s_hraSa.siet && s_hraSa.siet->zacal() ? 1 : 2;
    if (ako && s_hraSa.siet && !demoPrehrava(zapas)) s_hraSa.siet->rozpoj(0);
    // The program's top chooses what follows, while the players and their scores still exist.
    if (s_hraSa.koniecZapasu) s_hraSa.koniecZapasu(ako);
    uvolniZapas(zapas);
}

void uvolniZapas(Zapas* zapas) {
    if (jeSiet() && zapas->pole.armadaBulancov) vypisZhodu(zapas);
    demoKoniecZapasu(zapas);
    odstranBulancov(zapas);
    zapas->mysle.clear(); // a search in progress points at the players just freed
    quitStrela(&zapas->pole);
    quitPrekazka(&zapas->pole);
    quitVec(&zapas->pole);
    quitAnimacia(&zapas->pole);
    quitRobot(&zapas->pole);
    quitTeleport(&zapas->pole);
    quitTrubka(&zapas->pole);
    if (s_hraSa.siet) s_hraSa.siet->quitChat();
    if (zapas->pozadie) SDL_FreeSurface(zapas->pozadie);
    zapas->pozadie = nullptr;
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

void strielbaBulanec(Zapas* zapas, Bulanec* p) {
    if (!p || jeZaseknutyDuch(p) || zapas->casovacKoniec != 0 || p->casStrelby != 0) return;
    if (p->zbran < 0 || p->zbran > 7 || p->naboje[p->zbran] <= 0) return;
    if (p->zbran == ZBRAN_BOMBA) {
        pridajMinu(zapas, p);
    } else {
        if (p->bonus == BONUS_4X) {
            int smer = p->smer;
            vypniZvukvPriStrielani(&zapas->pole);
            static const int smery[3] = {8, 6, 4};
            for (int s : smery) {
                p->smer = s;
                pridajStrela(&zapas->pole, p, p->zbran);
            }
            zapniZvukvPriStrielani(&zapas->pole);
            p->smer = 2;
            pridajStrela(&zapas->pole, p, p->zbran);
            p->smer = smer;
        } else {
            pridajStrela(&zapas->pole, p, p->zbran);
        }
        if (p->bonus != BONUS_NABOJE) p->naboje[p->zbran]--;
    }
    for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++)
        koliziaStrelaBulanec(zapas, zapas->pole.armadaBulancov[i]);
    p->casStrelby = p->zbran == ZBRAN_BROKOVNICA ? 40 : 10;
    if (p->naboje[p->zbran] <= 0) prehodZbran(p);
    if (!maNejakeNaboje(p)) {
        p->zbran = ZBRAN_PISTOL;
        p->casNabijania = 100;
    }
}

void pridajMinu(Zapas* zapas, Bulanec* p) {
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
    if (isVolnyPriestor(zapas, mx, my, 15, 11)) {
        pridajVec(&zapas->pole, mx, my, ZBRAN_MINA, p);
        pridajPrekresli(&zoznamPrekresli, mx - 10, my - 10, 35, 31);
        p->naboje[ZBRAN_BOMBA]--;
    }
    p->x = x;
    p->y = y;
}

// Draws codes from `od` to `od` + 5 until one is switched on; 0 when none is (bounded: the settings
// getters could disagree with each other).
static int vyberKod(Zapas* zapas, int od) {
    for (int pokus = 0; pokus < 1000; pokus++) {
        int kod = od + nahodne(&zapas->pole.nahoda, 6);
        if (getNastavenia(kod)) return kod;
    }
    for (int kod = od; kod < od + 6; kod++)
        if (getNastavenia(kod)) return kod;
    return ZBRAN_PISTOL;
}

void pridajZbran(Zapas* zapas) {
    int stav = getNastaveniaSieteStav();
    if (stav == 2) return; // a client's items come only from the server
    int x = 0, y = 0;
    volnyPriestor(zapas, &x, &y, 50, 50);
    int zbrane = isPovolenaNejakaZbran();
    int bonusy = isPovolenyNejakyBonus();
    int kod = ZBRAN_PISTOL;
    if (zbrane && bonusy)
        kod = nahodne(&zapas->pole.nahoda, 5) == 0 ? vyberKod(zapas, BONUS_RYCHLOST)
                                                   : vyberKod(zapas, ZBRAN_PISTOL_DUAL);
    else if (zbrane)
        kod = vyberKod(zapas, ZBRAN_PISTOL_DUAL);
    else if (bonusy)
        kod = vyberKod(zapas, BONUS_RYCHLOST);
    if (stav == 1) oznamVec(x, y, kod);
    pridajVec(&zapas->pole, x, y, kod, nullptr);
}

void polozNaVolneMiesto(Zapas* zapas, Bulanec* p) {
    p->x = -1; // not placed: the free-space test ignores him
    p->y = -1;
    int x = 0, y = 0;
    volnyPriestor(zapas, &x, &y, 30, 30);
    p->x = x + 15;
    p->y = y + 15;
}

int isVolnyPriestor(Zapas* zapas, int x, int y, int w, int h) {
    x -= 10;
    y -= 10;
    w += 20;
    h += 20;
    for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++) {
        Bulanec* b = zapas->pole.armadaBulancov[i];
        if (b->x == -1) continue;
        if (koliziaObdlznikov(x, y, w, h, b->x - 15, b->y - 15, 30, 30)) return 0;
    }
    for (Prekazka* p = zapas->pole.zoznamPrekazok; p; p = p->next)
        if (koliziaObdlznikov(x, y, w, h, p->x, p->y, p->w, p->h)) return 0;
    for (Vec* v = zapas->pole.zoznamVeci; v; v = v->next)
        if (!v->mimo && koliziaObdlznikov(x, y, w, h, v->x, v->y, v->w, v->h)) return 0;
    for (Animacia* a = zapas->pole.zoznamAnimacia; a; a = a->next)
        if (!a->mimo && koliziaObdlznikov(x, y, w, h, a->x, a->y, a->w, a->h)) return 0;
    for (Robot* r = zapas->pole.zoznamRobot; r; r = r->next)
        if (koliziaObdlznikov(x, y, w, h, r->x, r->y, r->w, r->h)) return 0;
    for (Teleport* t = zapas->pole.zoznamTeleport; t; t = t->next)
        if (koliziaObdlznikov(x, y, w, h, t->x, t->y, t->w, t->h)) return 0;
    for (Trubka* t = zapas->pole.zoznamTrubka; t; t = t->next)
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

static long pocetPrekazok(Zapas* zapas) {
    long n = 1;
    for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++)
        n++;
    return n + dlzka(zapas->pole.zoznamPrekazok) + dlzka(zapas->pole.zoznamVeci) +
           dlzka(zapas->pole.zoznamAnimacia) + dlzka(zapas->pole.zoznamRobot) +
           dlzka(zapas->pole.zoznamTeleport) + dlzka(zapas->pole.zoznamTrubka);
}

void volnyPriestor(Zapas* zapas, int* x, int* y, int w, int h) {
    int rozsahX = 640 - w, rozsahY = 430 - h;
    int nx = 0, ny = 0;
    long objektov = pocetPrekazok(zapas);
    long pokusov = std::min<long>(POKUSOV_NAHODNE, std::max<long>(1000, (long)(ROZPOCET_TESTOV / objektov)));
    for (long pokus = 0; pokus < pokusov; pokus++) {
        nx = nahodne(&zapas->pole.nahoda, rozsahX);
        ny = nahodne(&zapas->pole.nahoda, rozsahY);
        if (isVolnyPriestor(zapas, nx, ny, w, h)) {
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
            if (isVolnyPriestor(zapas, gx, gy, w, h)) {
                *x = gx;
                *y = gy;
                return;
            }
    if (!zapas->hlasilPlnePole) {
        fprintf(stderr, "%s: ziadne volne miesto %dx%d na ploche, beriem posledne nahodne\n",
                oznacenieLevelu(zapas), w, h);
        zapas->hlasilPlnePole = true;
    }
    *x = nx;
    *y = ny;
}
