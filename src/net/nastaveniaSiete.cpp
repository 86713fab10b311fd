#include "nastaveniaSiete.h"
#include "citanie.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "nastaveniaHodnoty.h"
#include "siet.h"
#include "tapeta.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_label.h"
#include "widget_textfield.h"
#include "zoznamHier.h"

#include <cstdio>
#include <initializer_list>
#include <cstdlib>

// One radio group: exactly one box is on, the one of the network state.
static Check* cudlikNic = nullptr;
static Check* cudlikServer = nullptr;
static Check* cudlikClient = nullptr;
static Textfield* pisServer = nullptr;
static Textfield* pisClient = nullptr;
static Textfield* pisPort = nullptr;
static Label* napisStav = nullptr;
static Label* napisNic = nullptr;
static Label* napisServer = nullptr;
static Label* napisClient = nullptr;
static Label* napisNasServer = nullptr;
static Label* napisNasPort = nullptr;
static Label* napisNasClient = nullptr;
static Button* cudlikSpet = nullptr;
static Button* cudlikDalej = nullptr;
static ZoznamHier zoznamHier;

// The values others read follow the text fields after every change.
static void zapisHodnoty() {
    NastaveniaHodnoty& h = nastaveniaHodnoty;
    snprintf(h.ipServera, sizeof h.ipServera, "%s", pisClient ? pisClient->text : "");
    h.pocetHracov = pisServer ? cisloNaZaciatku(pisServer->text) : 0;
    h.port = pisPort ? cisloNaZaciatku(pisPort->text) : 0;
}

void initNastaveniaSiete() {
    nastaveniaHodnoty.stavSiete = 0;
    napisStav = newLabel(100, 120, -2, Text(27));
    int y = 120 + napisStav->h + 10;
    cudlikNic = newCheck(100, y, 1);
    napisNic = newLabel(135, y, -2, Text(28));
    cudlikServer = newCheck(100, y + 35, 0);
    napisServer = newLabel(135, y + 35, -2, Text(29));
    cudlikClient = newCheck(100, y + 70, 0);
    napisClient = newLabel(135, y + 70, -2, Text(30));
    // Server and client share one place: only the pair of the chosen state is shown.
    napisNasClient = newLabel(350, y, -2, Text(33));
    napisNasServer = newLabel(350, y, -2, Text(31));
    pisServer = newTextfield(350, napisNasClient->y + napisNasClient->h + 10, "1");
    pisClient = newTextfield(350, napisNasServer->y + napisNasServer->h + 10, "127.0.0.1");
    napisNasPort = newLabel(350, pisClient->y + 82, -2, Text(32));
    pisPort = newTextfield(350, napisNasPort->y + napisNasPort->h + 10, "2200");
    cudlikSpet = newButton(195, 405, Text(TEXT_SIET_SPAT));
    cudlikDalej = newButton(445, 405, Text(TEXT_SIET_DALEJ));
    zapisHodnoty();
}

void quitNastaveniaSiete() {
    for (Label** l : {&napisStav, &napisNic, &napisServer, &napisClient, &napisNasServer, &napisNasPort,
                      &napisNasClient}) {
        destroyLabel(*l);
        *l = nullptr;
    }
    for (Check** c : {&cudlikNic, &cudlikServer, &cudlikClient}) {
        destroyCheck(*c);
        *c = nullptr;
    }
    for (Textfield** t : {&pisServer, &pisClient, &pisPort}) {
        destroyTextfield(*t);
        *t = nullptr;
    }
    destroyButton(cudlikSpet);
    destroyButton(cudlikDalej);
    cudlikSpet = cudlikDalej = nullptr;
    zapisHodnoty();
}

// The connection's message: below the port field, above the buttons.
static const int RIADOK_SPRAVY_SIETE = 362;

void kresliNastaveniaSiete() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    kresliLabel(napisStav);
    kresliLabel(napisNic);
    kresliLabel(napisClient);
    kresliLabel(napisServer);
    kresliCheck(cudlikNic);
    kresliCheck(cudlikServer);
    kresliCheck(cudlikClient);
    if (getStatus(cudlikClient)) {
        kresliLabel(napisNasClient);
        kresliTextfield(pisClient);
        kresliLabel(napisNasPort);
        kresliTextfield(pisPort);
        kresliZoznamHier(&zoznamHier);
    }
    if (getStatus(cudlikServer)) {
        kresliLabel(napisNasServer);
        kresliTextfield(pisServer);
        kresliLabel(napisNasPort);
        kresliTextfield(pisPort);
    }
    kresliButton(cudlikSpet);
    kresliButton(cudlikDalej);
    kresliKurzor();
    // What the connection says stands between the fields and the buttons, covering neither.
    spravaNaRiadku(RIADOK_SPRAVY_SIETE);
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

static void zapniLen(Check* zapnuty) {
    for (Check* c : {cudlikNic, cudlikServer, cudlikClient})
        if (c) c->stav = c == zapnuty ? 1 : 0;
}

void akciaNastaveniaSiete() {
    akciaButton();
    if (isKlik(cudlikSpet)) setMiesto_v_hre(MIESTO_MENU);
    if (isKlik(cudlikDalej)) {
        if (nastaveniaHodnoty.stavSiete == 2)
            pripojKServeru();
        else
            setMiesto_v_hre(MIESTO_VYBER_LEVEL);
    }
    akciaCheck(cudlikNic);
    akciaCheck(cudlikServer);
    akciaCheck(cudlikClient);
    if (getStatus(cudlikClient)) akciaTextfield(pisClient);
    if (getStatus(cudlikServer)) akciaTextfield(pisServer);
    if (!getStatus(cudlikNic)) akciaTextfield(pisPort);

    // The first box that changed wins; clicking the box already on turns it back on.
    int nic = isZmenilStav(cudlikNic), klient = isZmenilStav(cudlikClient),
        server = isZmenilStav(cudlikServer);
    if (nic) {
        nastaveniaHodnoty.stavSiete = 0;
        zapniLen(cudlikNic);
    } else if (klient) {
        nastaveniaHodnoty.stavSiete = 2;
        zapniLen(cudlikClient);
    } else if (server) {
        nastaveniaHodnoty.stavSiete = 1;
        zapniLen(cudlikServer);
    }
    zapisHodnoty();
    akciaZoznamHier(&zoznamHier, getStatus(cudlikClient));
}

void zmenNastaveniaSiete() {}

void pripojKServeru() {
    snprintf(zoznamHier.pokus.adresa, sizeof zoznamHier.pokus.adresa, "%s", getIPAdresaServera());
    zoznamHier.pokus.port = getSietovyPortServera();
    initClient();
}

void prechodObrazovkySiete(unsigned int miesto) {
    // Read once, when the screen first opens: the fields then hold what the configuration gave.
    if (miesto == MIESTO_NASTAVENIA_SIETE && !zoznamHier.poslednyNacitany) {
        zoznamHier.poslednyNacitany = true;
        if (citajPoslednyServer(&zoznamHier.posledny)) {
            setIPAdresaServera(zoznamHier.posledny.adresa);
            setSietovyPortServera(zoznamHier.posledny.port);
        }
    }
    // A client enters the match only on the server's "init": the attempt has joined.
    if (miesto == MIESTO_HRA && getNastaveniaSieteStav() == 2 && zoznamHier.pokus.port) {
        if (ulozPoslednyServer(zoznamHier.pokus.adresa, zoznamHier.pokus.port)) {
            zoznamHier.posledny = zoznamHier.pokus;
            zoznamHier.poslednyNacitany = true;
        }
        zoznamHier.pokus = PoslednyServer();
    }
}

void zastavHladanieHier() {
    akciaZoznamHier(&zoznamHier, 0);
}

void setNastaveniaSieteStav(int n) {
    nastaveniaHodnoty.stavSiete = n;
    zapniLen(nullptr);
    if (n == 0) zapniLen(cudlikNic);
    if (n == 1) zapniLen(cudlikServer);
    if (n == 2) zapniLen(cudlikClient);
}

void setIPAdresaServera(const char* text) {
    if (pisClient) snprintf(pisClient->text, sizeof pisClient->text, "%s", text ? text : "");
    zapisHodnoty();
}

void setPocetHracovKtoriSaPripoja(int n) {
    if (pisServer) snprintf(pisServer->text, sizeof pisServer->text, "%d", n);
    zapisHodnoty();
}

void setSietovyPortServera(int n) {
    if (pisPort) snprintf(pisPort->text, sizeof pisPort->text, "%d", n);
    zapisHodnoty();
}
