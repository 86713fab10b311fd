// Network demos: the events of the transport in the demo, and the replay of a network match.
#include "prehravanieSiete.h"
#include "tabulkaSkore.h"

#include "bulanec.h"
#include "citanie.h"
#include "demoZapasu.h"
#include "hraSa.h"
#include "protokol.h"
#include "siet.h"
#include "zapas.h"

#include <cstdio>
#include <cstring>
#include <string>

// The events, as the demo keeps them: "ukaz ID 0|1", "odisiel ID" and "zaciatok" (the match's end,
// "koniec", is the demo's own).
static const char* const UKAZ = "ukaz ";
static const char* const ODISIEL = "odisiel ";
static const char* const ZACIATOK = "zaciatok";
static const char* const ODOZVY = "odozvy ";

void zacniZapasServera(Zapas* zapas) {
    demoUdalost(zapas, ZACIATOK);
    pridajZbran(zapas);
    zapniVypniPauzu(zapas);
}

void zalozZapasKlienta(Zapas* zapas, int hracov, int ja, const char* level, char** riadky) {
    zapas->serverRozsireny = false; // until the server says otherwise
    vytvorBulancov(zapas, hracov, ja);
    // A client's players stand at (0, 0) until the server's "pohyb" places them: without a direction
    // they are not drawn, so the first frame leaves no piece of a figure in the corner.
    for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++)
        zapas->pole.armadaBulancov[i]->smer = 0;
    setNazovLevelu(level);
    nacitajLevel(zapas, riadky);
}

void zaznamenajUkazanie(Zapas* zapas, int id, int ukaz) {
    char t[32];
    snprintf(t, sizeof t, "%s%d %d", UKAZ, id, ukaz ? 1 : 0);
    demoUdalost(zapas, t);
}

void zaznamenajOdchod(Zapas* zapas, int id) {
    char t[32];
    snprintf(t, sizeof t, "%s%d", ODISIEL, id);
    demoUdalost(zapas, t);
}

void zaznamenajOdozvy(Zapas* zapas, const int* ms, int pocet) {
    std::string t = ODOZVY;
    for (int i = 0; i < pocet && i < MAX_NA_TABULKE; i++)
        t += (i ? " " : "") + std::to_string(ms[i]);
    demoUdalost(zapas, t.c_str());
}

// ---------------------------------------------------------------- replay

static bool zacni(Zapas* zapas, const DemoHlavicka& h, char** lines, std::string* chyba) {
    bool klient = h.siet == 2;
    if (klient ? h.pocetHracov < 2 || h.ja < 1 : h.ja != 0) {
        if (chyba) *chyba = "the demo's players do not fit a network match";
        return false;
    }
    setPocetKolVSietach(h.pocetKol);
    novyZapasProtokolu();
    if (klient) {
        zalozZapasKlienta(zapas, h.pocetHracov, h.ja, h.level, lines);
    } else {
        // As the level selection starts a server's match; the figures of the clients it waits for are
        // hidden by the events at its start.
        setNazovLevelu(h.level);
        nacitajLevel(zapas, lines);
        vytvorBulancov(zapas, h.pocetHracov, 0);
    }
    // Every player's name, as the match ended; the lines rename them as they did.
    for (int i = 0; zapas->pole.armadaBulancov && zapas->pole.armadaBulancov[i]; i++)
        if (i < (int)h.mena.size() && !h.mena[i].empty())
            snprintf(zapas->pole.armadaBulancov[i]->meno, sizeof zapas->pole.armadaBulancov[i]->meno, "%s",
                     h.mena[i].c_str());
    if (!zapas->pole.armadaBulancov && chyba) *chyba = "the demo's match could not be set up";
    return zapas->pole.armadaBulancov != nullptr;
}

// A demo's match began before its first tick: an "init" in it (never recorded) would start another.
static void riadok(const char* text, int stav) {
    if (strncmp(text, "init", 4) != 0) spracujRiadok(text, stav);
}

// "ID" or "ID 0|1" after the event's word.
static bool cislaUdalosti(const char* text, int* id, int* ukaz) {
    const char* zvysok = nullptr;
    if (textNaCislo(text, 0, DEMO_MAX_HRACOV - 1, id, ukaz ? &zvysok : nullptr) != 1) return false;
    return !ukaz || (zvysok[0] == ' ' && textNaCislo(zvysok + 1, 0, 1, ukaz) == 1);
}

static bool udalost(Zapas* zapas, const char* text) {
    int id = 0, ukaz = 0;
    if (strcmp(text, ZACIATOK) == 0) {
        zacniZapasServera(zapas);
        return true;
    }
    if (strncmp(text, UKAZ, strlen(UKAZ)) == 0 && cislaUdalosti(text + strlen(UKAZ), &id, &ukaz)) {
        ukazHraca(id, ukaz);
        return true;
    }
    int ms[MAX_NA_TABULKE];
    if (strncmp(text, ODOZVY, strlen(ODOZVY)) == 0 && (ukaz = citajOdozvy(text + strlen(ODOZVY), ms)) >= 0) {
        nastavOdozvy(ms, ukaz);
        return true;
    }
    if (strncmp(text, ODISIEL, strlen(ODISIEL)) == 0 && cislaUdalosti(text + strlen(ODISIEL), &id, nullptr)) {
        hracOdisiel(id);
        return true;
    }
    return false;
}

static const DemoSiete prehravanie = {zacni, riadok, udalost};

void zapojPrehravanieSiete() {
    demoNastavSiet(getZapas(), &prehravanie);
}
