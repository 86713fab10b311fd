// The screen table, the switch between screens, and the tick's action and frame of the current one.
#include "obrazovky.h"

#include "hudba.h"
#include "mys.h"
#include "okno.h"
#include "pisanie.h"
#include "snimka.h"
#include "sprava.h"
#include "zamky.h"

#include <atomic>
#include <cstdlib>

unsigned int miesto_v_hre = 0;

// What the program's top registered: each screen's tick and frame, the start of a screen, the end.
static const Obrazovka* obrazovky = nullptr;
static int pocetObrazoviek = 0;
static void (*pripravObrazovku)(unsigned int) = nullptr;
static void (*koniecProgramu)() = nullptr;

void nastavObrazovky(const Obrazovka* tabulka, int pocet, void (*priprav)(unsigned int), void (*koniec)()) {
    obrazovky = tabulka;
    pocetObrazoviek = tabulka ? pocet : 0;
    pripravObrazovku = priprav;
    koniecProgramu = koniec;
}

static const Obrazovka* aktualnaObrazovka() {
    return miesto_v_hre < (unsigned)pocetObrazoviek ? &obrazovky[miesto_v_hre] : nullptr;
}

static void (*predTaktom)() = nullptr;

void nastavPredTaktom(void (*f)()) {
    predTaktom = f;
}

int akcia() {
    if (predTaktom) predTaktom();
    {
        Zamok z(mutex_akcia);
        const Obrazovka* o = aktualnaObrazovka();
        if (o && o->akcia) o->akcia();
    }
    pisanieZahod();
    kresli();
    return 0;
}

// A still menu was drawn again every tick only to find that nothing changed: it costs a background
// copy and a comparison of the whole screen 40 times a second.
static std::atomic<int> zmena{1};
static int kreslenaMysX = -1, kreslenaMysY = -1;
static Uint8 kreslenaMysTlacidla = 0;
static int bezKreslenia = 0;
// Ticks after which a still menu is drawn anyway: a change nobody marked shows within a second, and
// a frame that changed nothing still pushes nothing.
enum { KRESLI_ASPON_PO = 40 };

void oznacZmenu() {
    zmena = 1;
}

static bool trebaKreslit(const Obrazovka* o) {
    if (!o || !o->lenZmeny) return true;
    int mx = 0, my = 0;
    Uint8 tlacidla = stavMysi(&mx, &my);
    // A held button is drawn every tick: buttons take a press from the frame that shows it.
    bool treba = zmena.exchange(0) != 0 || tlacidla != 0 || tlacidla != kreslenaMysTlacidla ||
                 mx != kreslenaMysX || my != kreslenaMysY || ++bezKreslenia >= KRESLI_ASPON_PO;
    if (!treba) return false;
    kreslenaMysX = mx;
    kreslenaMysY = my;
    kreslenaMysTlacidla = tlacidla;
    bezKreslenia = 0;
    return true;
}

void kresli() {
    Zamok z(mutex_kresli);
    if (screen) {
        const Obrazovka* o = aktualnaObrazovka();
        if (trebaKreslit(o)) {
            int pred = pocetOznameni();
            if (o && o->kresli) o->kresli();
            if (pocetOznameni() == pred) kresliloBezOznamenia();
            kresliSpravu();
        }
    }
    akciaPrekresli(&zoznamPrekresli);
}

void setMiesto_v_hre(unsigned int n) {
    miesto_v_hre = n;
    prekresliCeluSnimku();
    if (n == MIESTO_MENU || n == MIESTO_TABULKA) prehrajHudbu(HUDBA_MENU);
    if (pripravObrazovku) pripravObrazovku(n);
    oznacZmenu();
    if (n == MIESTO_KONIEC) {
        if (koniecProgramu) koniecProgramu();
        exit(0);
    }
    kresli();
    obnovOkno();
}
