#include "vyberLevel.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "nastaveniaHodnoty.h"
#include "nastaveniaSiete.h"
#include "siet.h"
#include "suborLevel.h"
#include "tapeta.h"
#include "widget_button.h"
#include "widget_label.h"

#include <cstdio>

// Previews and titles of the pages seen last, made when a page is first drawn: a folder of thousands of
// levels costs nothing until its pages are turned to. Three pages are kept, so turning back and forth
// decodes nothing again.
struct Nahlad {
    int cislo;                   // the level's index + 1; 0 for an empty entry
    SDL_Surface* g_level;        // bright preview (the selected level)
    SDL_Surface* g_level_shadow; // dimmed preview
    Label* napis;
    unsigned pouzity; // when it was last drawn, for dropping the oldest
};
static const int POCET_NAHLADOV = 3 * 4;
struct VyberLevelStav {
    Nahlad nahlady[POCET_NAHLADOV];
    unsigned hodiny = 0;
    int pocet = 0; // levels the screen was built for
    SDL_Surface* g_hore = nullptr;
    SDL_Surface* g_dole = nullptr;
    Button* cudlikStart = nullptr;
    Button* cudlikSpat = nullptr;
    int vyber = 1;
    int posuvatko = 0;
    int mozeKliknut = 0;
};
static VyberLevelStav s_vyberLevel;
static const int MAX_KLIENTOV = MAX_CLIENTOV;

// Slot of a page: preview corner and title anchor.
static const int slotX[4] = {100, 380, 100, 380};
static const int slotY[4] = {120, 120, 275, 275};
static const int napisX[4] = {180, 460, 180, 460};
static const int napisY[4] = {226, 226, 381, 381};

static SDL_Surface* nahrajNahlad(const char* meno) {
    char cesta[300];
    snprintf(cesta, sizeof cesta, "./image/%s", meno);
    return loadImage(cesta, 0);
}

static void uvolniNahlad(Nahlad* n) {
    if (n->g_level) SDL_FreeSurface(n->g_level);
    if (n->g_level_shadow) SDL_FreeSurface(n->g_level_shadow);
    if (n->napis) destroyLabel(n->napis);
    *n = Nahlad{0, nullptr, nullptr, nullptr, 0};
}

// The preview entry of level i, made now in place of the one drawn longest ago if it is not there.
static Nahlad* nahlad(int i) {
    Nahlad* stary = &s_vyberLevel.nahlady[0];
    for (Nahlad& n : s_vyberLevel.nahlady) {
        if (n.cislo == i + 1) {
            n.pouzity = ++s_vyberLevel.hodiny;
            return &n;
        }
        if (n.pouzity < stary->pouzity) stary = &n;
    }
    uvolniNahlad(stary);
    stary->cislo = i + 1;
    stary->g_level = nahrajNahlad(getScreenLevelu(i));
    stary->g_level_shadow = nahrajNahlad(getScreenShadowLevelu(i));
    stary->napis = newLabel(napisX[i % 4], napisY[i % 4], -1, getNazovLevelu(i));
    stary->pouzity = ++s_vyberLevel.hodiny;
    return stary;
}

void initVyberLevel() {
    s_vyberLevel.g_hore = loadImage("./image/hore.png", 0);
    s_vyberLevel.g_dole = loadImage("./image/dole.png", 0);
    s_vyberLevel.cudlikStart = newButton(340, 430, Text(0));
    s_vyberLevel.cudlikSpat = newButton(190, 430, Text(1));
    s_vyberLevel.vyber = 1;
    s_vyberLevel.posuvatko = 0;
    s_vyberLevel.mozeKliknut = 0;
    s_vyberLevel.pocet = getPocetLevelov();
    s_vyberLevel.hodiny = 0;
    for (Nahlad& n : s_vyberLevel.nahlady)
        uvolniNahlad(&n);
}

void quitVyberLevel() {
    for (Nahlad& n : s_vyberLevel.nahlady)
        uvolniNahlad(&n);
    s_vyberLevel.pocet = 0;
    if (s_vyberLevel.g_hore) SDL_FreeSurface(s_vyberLevel.g_hore);
    if (s_vyberLevel.g_dole) SDL_FreeSurface(s_vyberLevel.g_dole);
    s_vyberLevel.g_hore = s_vyberLevel.g_dole = nullptr;
    destroyButton(s_vyberLevel.cudlikStart);
    destroyButton(s_vyberLevel.cudlikSpat);
    s_vyberLevel.cudlikStart = s_vyberLevel.cudlikSpat = nullptr;
}

int getPocetNahladov() {
    int n = 0;
    for (const Nahlad& x : s_vyberLevel.nahlady)
        if (x.cislo > 0) n++;
    return n;
}

int getVybranyLevel() {
    return s_vyberLevel.vyber - 1;
}

static void kresliObrazok(SDL_Surface* s, int x, int y) {
    if (!s || !screen) return;
    SDL_Rect kam = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_BlitSurface(s, nullptr, screen, &kam);
}

void kresliVyberLevel() {
    kresliObrazok(getTapeta(), 0, 0);
    for (int i = 4 * s_vyberLevel.posuvatko; i < 4 * s_vyberLevel.posuvatko + 4 && i < s_vyberLevel.pocet;
         i++) {
        Nahlad* n = nahlad(i);
        kresliObrazok(i + 1 == s_vyberLevel.vyber ? n->g_level : n->g_level_shadow, slotX[i % 4],
                      slotY[i % 4]);
        kresliLabel(n->napis);
    }
    if (s_vyberLevel.posuvatko > 0) kresliObrazok(s_vyberLevel.g_hore, 590, 100);
    if (4 * s_vyberLevel.posuvatko + 4 < s_vyberLevel.pocet) kresliObrazok(s_vyberLevel.g_dole, 590, 300);
    kresliButton(s_vyberLevel.cudlikStart);
    kresliButton(s_vyberLevel.cudlikSpat);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

// The selected level, or null with a message when there is nothing to play.
static char** vybraneRiadky() {
    int i = s_vyberLevel.vyber - 1;
    if (getPocetLevelov() <= 0 || !level) {
        zobrazSpravu("Ziadny level!");
        return nullptr;
    }
    if (i < 0 || i >= getPocetLevelov() || !level[i].riadkyLevelu || !level[i].riadkyLevelu[0]) {
        zobrazSpravu("Level sa neda nacitat!");
        return nullptr;
    }
    return level[i].riadkyLevelu;
}

// A text from the language file is a format that may hold one integer conversion only (the limit).

static const char* textPoctuHracov() {
    static char text[256];
    const char* f = Text(TEXT_POCET_KLIENTOV);
    int konverzii = 0, ine = 0;
    for (const char* p = f; *p; p++) {
        if (*p != '%') continue;
        if (p[1] == 'd')
            konverzii++;
        else if (p[1] != '%')
            ine++;
        if (p[1]) p++;
    }
    if (!*f || konverzii != 1 || ine) f = "A server takes 0 to %d clients.";
    snprintf(text, sizeof text, f, MAX_KLIENTOV);
    return text;
}

static void spustiHru() {
    int stav = getNastaveniaSieteStav();
    if (stav == 2) return; // a client gets its level from the server
    char** riadky = vybraneRiadky();
    if (!riadky) return;
    // The number of clients is typed text: a negative or absurd count starts no server.
    int klienti = getPocetHracovKtoriSaPripoja();
    if (stav == 1 && (klienti < 0 || klienti > MAX_KLIENTOV)) {
        zobrazSpravu(textPoctuHracov());
        return;
    }
    odstranSpravu();
    setNazovLevelu(level[s_vyberLevel.vyber - 1].menoSuboru);
    nacitajLevel(getZapas(), riadky);
    if (stav == 0) {
        vytvorBulancov(getZapas(), 2, 0);
        pridajZbran(getZapas());
        zapniVypniPauzu(getZapas());
        setMiesto_v_hre(MIESTO_HRA);
    } else if (stav == 1) {
        vytvorBulancov(getZapas(), klienti + 1, 0);
        snprintf(nastaveniaHodnoty.levelServera, sizeof nastaveniaHodnoty.levelServera, "%s",
                 level[s_vyberLevel.vyber - 1].menoSuboru);
        snprintf(nastaveniaHodnoty.titulServera, sizeof nastaveniaHodnoty.titulServera, "%s",
                 getNazovLevelu(s_vyberLevel.vyber - 1));
        initServer();
        setMiesto_v_hre(MIESTO_HRA);
    }
}

void akciaVyberLevel() {
    int mx = 0, my = 0;
    int stlacene = (stavMysi(&mx, &my) & SDL_BUTTON(1)) != 0;
    akciaButton();
    if (s_vyberLevel.mozeKliknut > 0) s_vyberLevel.mozeKliknut--;

    if (stlacene) {
        for (int slot = 0; slot < 4; slot++) {
            int i = 4 * s_vyberLevel.posuvatko + slot;
            if (i >= s_vyberLevel.pocet) break;
            if (slotX[slot] < mx && mx < slotX[slot] + 160 && slotY[slot] < my && my <= slotY[slot] + 105)
                s_vyberLevel.vyber = i + 1;
        }
        if (s_vyberLevel.posuvatko > 0 && 590 < mx && mx < 630 && 100 < my && my < 160) {
            if (s_vyberLevel.mozeKliknut == 0) s_vyberLevel.posuvatko--;
            s_vyberLevel.mozeKliknut = 10;
        }
        if (4 * s_vyberLevel.posuvatko + 4 < s_vyberLevel.pocet && 590 < mx && mx < 630 && 300 < my &&
            my < 360) {
            if (s_vyberLevel.mozeKliknut == 0) s_vyberLevel.posuvatko++;
            s_vyberLevel.mozeKliknut = 10;
        }
    }

    // Start before Back; a Start click locks the buttons, so Back's press of this tick is dropped.
    if (isKlik(s_vyberLevel.cudlikStart)) spustiHru();
    if (isKlik(s_vyberLevel.cudlikSpat)) setMiesto_v_hre(MIESTO_MENU);
}
