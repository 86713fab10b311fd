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
#include <csignal>
#include <cstdlib>

unsigned int miesto_v_hre = 0;

struct ObrazovkyStav {
    // What the program's top registered: each screen's tick and frame, the start of a screen, the end.
    const Obrazovka* obrazovky = nullptr;
    int pocetObrazoviek = 0;
    void (*pripravObrazovku)(unsigned int) = nullptr;
    void (*koniecProgramu)() = nullptr;
    void (*predTaktom)() = nullptr;
    // A still menu was drawn again every tick only to find that nothing changed: it costs a background
    // copy and a comparison of the whole screen 40 times a second.
    std::atomic<int> zmena{1};
    int kreslenaMysX = -1, kreslenaMysY = -1;
    Uint8 kreslenaMysTlacidla = 0;
    int bezKreslenia = 0;
    volatile sig_atomic_t signalKonca = 0;
};
static ObrazovkyStav s_obrazovky;

static void naSignalKonca(int) {
    s_obrazovky.signalKonca = 1;
}

void zachytavajKoniec() {
    std::signal(SIGTERM, naSignalKonca);
    std::signal(SIGINT, naSignalKonca);
}

int koniecSignalom() {
    return s_obrazovky.signalKonca != 0;
}

void nastavObrazovky(const Obrazovka* tabulka, int pocet, void (*priprav)(unsigned int), void (*koniec)()) {
    s_obrazovky.obrazovky = tabulka;
    s_obrazovky.pocetObrazoviek = tabulka ? pocet : 0;
    s_obrazovky.pripravObrazovku = priprav;
    s_obrazovky.koniecProgramu = koniec;
}

static const Obrazovka* aktualnaObrazovka() {
    return miesto_v_hre < (unsigned)s_obrazovky.pocetObrazoviek ? &s_obrazovky.obrazovky[miesto_v_hre]
                                                                : nullptr;
}

void nastavPredTaktom(void (*f)()) {
    s_obrazovky.predTaktom = f;
}

int akcia() {
    if (s_obrazovky.predTaktom) s_obrazovky.predTaktom();
    {
        Zamok z(zamky.akcia);
        const Obrazovka* o = aktualnaObrazovka();
        if (o && o->akcia) o->akcia();
    }
    pisanieZahod();
    kresli();
    return 0;
}

// Ticks after which a still menu is drawn anyway: a change nobody marked shows within a second, and
// a frame that changed nothing still pushes nothing.
enum { KRESLI_ASPON_PO = 40 };

void oznacZmenu() {
    s_obrazovky.zmena = 1;
}

static bool trebaKreslit(const Obrazovka* o) {
    if (!o || !o->lenZmeny) return true;
    int mx = 0, my = 0;
    Uint8 tlacidla = stavMysi(&mx, &my);
    // A held button is drawn every tick: buttons take a press from the frame that shows it.
    bool treba = s_obrazovky.zmena.exchange(0) != 0 || tlacidla != 0 ||
                 tlacidla != s_obrazovky.kreslenaMysTlacidla || mx != s_obrazovky.kreslenaMysX ||
                 my != s_obrazovky.kreslenaMysY || ++s_obrazovky.bezKreslenia >= KRESLI_ASPON_PO;
    if (!treba) return false;
    s_obrazovky.kreslenaMysX = mx;
    s_obrazovky.kreslenaMysY = my;
    s_obrazovky.kreslenaMysTlacidla = tlacidla;
    s_obrazovky.bezKreslenia = 0;
    return true;
}

void kresli() {
    Zamok z(zamky.kresli);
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
    if (s_obrazovky.pripravObrazovku) s_obrazovky.pripravObrazovku(n);
    oznacZmenu();
    if (n == MIESTO_KONIEC) {
        if (s_obrazovky.koniecProgramu) s_obrazovky.koniecProgramu();
        exit(0);
    }
    kresli();
    obnovOkno();
}
