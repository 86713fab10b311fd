// The program's top: the start-up and shutdown order, the screen table, the event loop with its tick,
// the developer level hook and the choice of the screen that follows a match.
#include "app.h"
#include "ovladac.h"

#include "hudba.h"
#include "ikonky.h"
#include "interface.h"
#include "keytable.h"
#include "kurzor.h"
#include "pisanie.h"
#include "skala.h"
#include "zvuky.h"

#include "bulanec.h"
#include "hraSa.h"
#include "panel.h"

#include "chat.h"
#include "nastaveniaSiete.h"
#include "protokol.h"
#include "siet.h"

#include "autory.h"
#include "dema.h"
#include "demoZapasu.h"
#include "prehravanie.h"
#include "serverBezOkna.h"
#include "spustenie.h"
#include "zvuky.h"
#include "mainMenu.h"
#include "nastavenia.h"
#include "ovladanie.h"
#include "suborLevel.h"
#include "tabulka.h"
#include "vyberLevel.h"
#include "vyhodnotenie.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_textfield.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct AppStav {
    // The level the developer hook started, kept alive for the match until exit.
    char** levelVyvojar = nullptr;
    // A network mode on the command line is for this run: the saved one is written back at exit unless the
    // player chose another on the network screen.
    int stavZoSuboru = -1, stavZRiadku = -1;
    // Keys held down: key repeat sends them again and again; one press toggles once or steps back once.
    struct {
        int f1, escape;
    } drzi = {0, 0};
};
static AppStav s_app;

// ---------------------------------------------------------------- the screens

// The match screen plays the program's one match.
static void akciaZapasu() {
    akciaHraSa(getZapas());
}
static void kresliZapas() {
    kresliHraSa(getZapas());
    kresliNadZapasom();
}

// The menus are drawn only when something changed; the match repaints what changed itself, and the
// credits move every tick.
static const Obrazovka obrazovky[] = {
    {nullptr, nullptr, 0},                            // 0: none yet
    {akciaMainMenu, kresliMainMenu, 1},               // MIESTO_MENU
    {akciaZapasu, kresliZapas, 0},                    // MIESTO_HRA
    {akciaVyberLevel, kresliVyberLevel, 1},           // MIESTO_VYBER_LEVEL
    {akciaNastavenia, kresliNastavenia, 1},           // MIESTO_NASTAVENIA
    {akciaNastaveniaSiete, kresliNastaveniaSiete, 1}, // MIESTO_NASTAVENIA_SIETE
    {akciaTabulka, kresliTabulka, 1},                 // MIESTO_TABULKA
    {akciaAutory, kresliAutory, 0},                   // MIESTO_AUTORY
    {akciaVyhodnotenie, kresliVyhodnotenie, 1},       // MIESTO_VYHODNOTENIE
    {nullptr, nullptr, 0},                            // MIESTO_KONIEC: the program ends
    {akciaOvladanie, kresliOvladanie, 1},             // MIESTO_OVLADANIE
    {akciaDema, kresliDema, 1},                       // MIESTO_DEMA
    {akciaPrehravania, kresliPrehravania, 0},         // MIESTO_PREHRAVANIE
};

static void pripravObrazovku(unsigned int n) {
    if (n == MIESTO_AUTORY) nastavTitulky();
    if (n != MIESTO_NASTAVENIA_SIETE) zastavHladanieHier(); // the search runs only on its screen
    prechodObrazovkySiete(n);
    if (n == MIESTO_DEMA) nacitajDema();
}

// The results of every match; a local one also offers the winner to the high-score table, which Ok
// then shows.
static void ukazVysledky(int lokalny) {
    Bulanec** hraci = getZapas()->pole.armadaBulancov;
    noveVyhodnotenie(getPocetBulancov(&getZapas()->pole));
    for (int i = 0; hraci && hraci[i]; i++)
        pridajVyhodnotenie(lokalny && hraci[i]->ai == 1 ? "Pom-Bot" : hraci[i]->meno, hraci[i]->score);
}

static void poZapase(int ako) {
    if (demoPrehrava(getZapas())) return; // the replay screen leads on
    if (ako == 2) {                       // no results of a match that never began
        setMiesto_v_hre(MIESTO_NASTAVENIA_SIETE);
        return;
    }
    ukazVysledky(ako == 0);
    if (ako == 0) {
        nacitajTabulku();
        int vstupil = 0;
        Bulanec* a = getZapas()->pole.armadaBulancov ? getZapas()->pole.armadaBulancov[0] : nullptr;
        Bulanec* b = a ? getZapas()->pole.armadaBulancov[1] : nullptr;
        if (a && b) {
            if (a->score > b->score)
                vstupil = vlozDoTabulky(a->meno, a->score);
            else if (b->score > a->score)
                vstupil = vlozDoTabulky(b->ai == 1 ? "Pom-Bot" : b->meno, b->score);
        }
        ulozTabulku();
        vyhodnoteniePotom(vstupil == 1 ? MIESTO_TABULKA : MIESTO_MENU);
    }
    setMiesto_v_hre(MIESTO_VYHODNOTENIE);
}

void zapojProgram() {
    nastavObrazovky(obrazovky, (int)(sizeof obrazovky / sizeof obrazovky[0]), pripravObrazovku, vsetkoZabal);
    nastavKoniecZapasu(poZapase);
    zapojSiet();
}

// ---------------------------------------------------------------- start-up and shutdown

static void spustiVyvojarskyLevel() {
    const char* path = getenv("POMANCI_LEVEL");
    if (!path || !*path) return;
    s_app.levelVyvojar = loadSubor(path, -1, SUBOR_LEVEL);
    if (!s_app.levelVyvojar) return;
    setNazovLevelu(path);
    nacitajLevel(getZapas(), s_app.levelVyvojar);
    vytvorBulancov(getZapas(), 2, 0);
    pridajZbran(getZapas());
    zapniVypniPauzu(getZapas());
    setMiesto_v_hre(MIESTO_HRA);
}

static void nastavRezimZRiadku(const char* slovo) {
    const char* const slova[3] = {"-none", "-server", "-client"};
    for (int stav = 0; stav < 3; stav++)
        if (strcmp(slovo, slova[stav]) == 0) {
            s_app.stavZoSuboru = getNastaveniaSieteStav();
            s_app.stavZRiadku = stav;
            setNastaveniaSieteStav(stav);
        }
}

int SDL_main(int argc, char** argv) {
    // Progress lines reach a log file or a pipe as they happen, not only at exit.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    vytvorDomovskyAdresar();
    skalaPredVideom();
    if (!init()) exit(1);

    initSuborLevelov();
    initKeytable();
    initBulanec();
    initIkonky();
    initPanel();
    initKurzor();
    initMainMenu();
    initVyberLevel();
    initHraSa();
    initNastaveniaSiete();
    initNastavenia();
    initTabulka();
    initAutory();
    initVyhodnotenie();
    initOvladanie();
    initButton();
    initCheck();
    initTextfield();
    initAudio();
    initHudba();
    initDema();

    zmenNastavenia();
    zapojProgram();
    const char* demo = getDemoZPrikazovehoRiadku();
    if (demo && getKontrolaDema()) {
        setZvukyStatus(0);
        exit(skontrolujDemo(demo));
    }
    demoNahravanie(getZapas(), 1);
    setMiesto_v_hre(MIESTO_MENU);
    if (demo) prehrajDemo(demo, MIESTO_DEMA);

    if (argc > 1 && argv[1]) nastavRezimZRiadku(argv[1]);
    if (jeServerBezOkna()) exit(hostujBezOkna(vsetkoZabal));

    spustiVyvojarskyLevel();

    for (;;)
        eventAction();
    return 0;
}

void vsetkoZabal() {
    // Network threads use the locks and the match: stop and join them before anything is freed.
    quitSiet();
    // A replay stands the demo's settings in for the user's: his own are saved, not the demo's.
    demoSkonciPrehravanie(getZapas());

    zavriShell();

    if (s_app.stavZRiadku >= 0 && getNastaveniaSieteStav() == s_app.stavZRiadku)
        setNastaveniaSieteStav(s_app.stavZoSuboru);

    quitSuborLevel();
    quitKeytable();
    quitBulanec();
    quitIkonky();
    quitPanel();
    quitKurzor();
    quitMainMenu();
    quitVyberLevel();
    quitHraSa(getZapas());
    quitNastavenia();
    quitNastaveniaSiete();
    quitTabulka();
    quitAutory();
    quitVyhodnotenie();
    quitOvladanie();
    quitButton();
    quitCheck();
    quitTextfield();
    quitAudio();
    quitHudba();
    quitDema();

    if (s_app.levelVyvojar) destroySubor(s_app.levelVyvojar);
    s_app.levelVyvojar = nullptr;

    zavriKniznice();
}

// ---------------------------------------------------------------- the loop

static void stlacenyEscape() {
    if (miesto_v_hre == MIESTO_HRA && chatMaKlavesnicu()) {
        chatPustiKlavesnicu(); // the chat gives the keyboard back; the match goes on
        return;
    }
    if (miesto_v_hre == MIESTO_HRA) {
        if (getNastaveniaSieteStav() != 0) rozpojSiet(1);
        if (getNastaveniaSieteStav() == 0) {
            Zamok z(zamky.akcia);
            quitLevel(getZapas());
        }
    }
    if (miesto_v_hre == MIESTO_VYBER_LEVEL || miesto_v_hre == MIESTO_DEMA) setMiesto_v_hre(MIESTO_MENU);
    if (miesto_v_hre == MIESTO_PREHRAVANIE) {
        Zamok z(zamky.akcia);
        opustiPrehravanie();
    }
}

int spracujUdalost(const SDL_Event* e) {
    if (!e) return 1;
    oznacZmenu(); // a key or a pad may change what a menu shows
    spracujJoystick(e);
    udalostOvladanie(e);
    switch (e->type) {
    case SDL_QUIT:
        setMiesto_v_hre(MIESTO_KONIEC);
        break;
    case SDL_USEREVENT:
        if (e->user.code == 0) {
            akcia();
            zabudniStlacenia();
        }
        break;
    case SDL_VIDEOEXPOSE:
        obnovOkno();
        break;
    case SDL_VIDEORESIZE:
        if (!zmenVelkostOkna(e->resize.w, e->resize.h)) return 0;
        break;
    case SDL_KEYDOWN:
        zaznamenajStlacenie(e->key.keysym.sym);
        pisaniePridaj(&e->key.keysym);
        if (e->key.keysym.sym == SDLK_ESCAPE) {
            if (!s_app.drzi.escape) stlacenyEscape();
            s_app.drzi.escape = 1;
        } else if (e->key.keysym.sym == SDLK_F1 && !s_app.drzi.f1) {
            // Key repeat sends F1 again and again while it is held: one press, one switch.
            s_app.drzi.f1 = 1;
            if (!toggleFullscreen()) return 0;
        }
        break;
    case SDL_KEYUP:
        if (e->key.keysym.sym == SDLK_F1) s_app.drzi.f1 = 0;
        if (e->key.keysym.sym == SDLK_ESCAPE) s_app.drzi.escape = 0;
        break;
    default:
        break;
    }
    return 1;
}

int krokSlucky() {
    // Every event is taken each round, so the queue never fills and no key is dropped, however slow
    // a frame was.
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!spracujUdalost(&e)) return 0;
    if (koniecSignalom()) setMiesto_v_hre(MIESTO_KONIEC);
    Uint64 zostava = 0;
    if (taktNaRade(teraz(), &zostava)) {
        akcia();
        zabudniStlacenia();
        return 1;
    }
    cakajNaVstup(zostava);
    return 1;
}

int eventAction() {
    while (krokSlucky()) {
    }
    return 0;
}
