/*
 * Runs the screen that picks one of three network states (0 none, 1 server, 2 client) and takes an
 * address, a player count and a port as text. The widgets hold the truth: zapisHodnoty copies the
 * fields into the global nastaveniaHodnoty at the end of init, of quit, of each action tick and of
 * each field setter. The chosen state is kept twice, in stavSiete and in the boxes, and both must
 * be changed together. Joining goes through pripojKServeru, which notes the attempted server;
 * prechodObrazovkySiete stores that attempt once the match screen opens.
 */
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

// The widget pointers are set by init and null again after quit. zoznamHier is touched by neither,
// so the remembered server and the flag that it was read outlive a rebuild of the widgets.
struct NastaveniaSieteStav {
    // One radio group: exactly one box is on, the one of the network state.
    Check* cudlikNic = nullptr;
    Check* cudlikServer = nullptr;
    Check* cudlikClient = nullptr;
    Textfield* pisServer = nullptr;
    Textfield* pisClient = nullptr;
    Textfield* pisPort = nullptr;
    Label* napisStav = nullptr;
    Label* napisNic = nullptr;
    Label* napisServer = nullptr;
    Label* napisClient = nullptr;
    Label* napisNasServer = nullptr;
    Label* napisNasPort = nullptr;
    Label* napisNasClient = nullptr;
    Button* cudlikSpet = nullptr;
    Button* cudlikDalej = nullptr;
    ZoznamHier zoznamHier;
};
static NastaveniaSieteStav s_nastaveniaSiete;

// The values others read follow the text fields after every change.
static void zapisHodnoty() {
    // stavSiete is not written here, because it has no text field; whoever changes the boxes sets
    // it.
    NastaveniaHodnoty& h = nastaveniaHodnoty;
    // The copy is bounded by the destination, so a longer address is cut. A missing field gives an
    // empty address, and below a count or port of 0.
    snprintf(h.ipServera, sizeof h.ipServera, "%s",
             s_nastaveniaSiete.pisClient ? s_nastaveniaSiete.pisClient->text : "");
    h.pocetHracov = s_nastaveniaSiete.pisServer ? cisloNaZaciatku(s_nastaveniaSiete.pisServer->text) : 0;
    h.port = s_nastaveniaSiete.pisPort ? cisloNaZaciatku(s_nastaveniaSiete.pisPort->text) : 0;
}

void initNastaveniaSiete() {
    // Must agree with the box created switched on below, cudlikNic.
    nastaveniaHodnoty.stavSiete = 0;
    s_nastaveniaSiete.napisStav = newLabel(100, 120, -2, Text(27));
    // The layout hangs on measured label heights: with a label 20 high, y is 150 and the boxes
    // stand at 150, 185 and 220.
    int y = 120 + s_nastaveniaSiete.napisStav->h + 10;
    s_nastaveniaSiete.cudlikNic = newCheck(100, y, 1);
    s_nastaveniaSiete.napisNic = newLabel(135, y, -2, Text(28));
    s_nastaveniaSiete.cudlikServer = newCheck(100, y + 35, 0);
    s_nastaveniaSiete.napisServer = newLabel(135, y + 35, -2, Text(29));
    s_nastaveniaSiete.cudlikClient = newCheck(100, y + 70, 0);
    s_nastaveniaSiete.napisClient = newLabel(135, y + 70, -2, Text(30));
    // Server and client share one place: only the pair of the chosen state is shown.
    s_nastaveniaSiete.napisNasClient = newLabel(350, y, -2, Text(33));
    s_nastaveniaSiete.napisNasServer = newLabel(350, y, -2, Text(31));
    s_nastaveniaSiete.pisServer = newTextfield(
        350, s_nastaveniaSiete.napisNasClient->y + s_nastaveniaSiete.napisNasClient->h + 10, "1");
    s_nastaveniaSiete.pisClient = newTextfield(
        350, s_nastaveniaSiete.napisNasServer->y + s_nastaveniaSiete.napisNasServer->h + 10, "127.0.0.1");
    s_nastaveniaSiete.napisNasPort = newLabel(350, s_nastaveniaSiete.pisClient->y + 82, -2, Text(32));
    s_nastaveniaSiete.pisPort =
        newTextfield(350, s_nastaveniaSiete.napisNasPort->y + s_nastaveniaSiete.napisNasPort->h + 10, "2200");
    s_nastaveniaSiete.cudlikSpet = newButton(195, 405, Text(TEXT_SIET_SPAT));
    s_nastaveniaSiete.cudlikDalej = newButton(445, 405, Text(TEXT_SIET_DALEJ));
    zapisHodnoty();
}

void quitNastaveniaSiete() {
    // The loops go over the addresses of the members, so that each pointer itself becomes null;
    // looping over copies would leave the members dangling.
    for (Label** l :
         {&s_nastaveniaSiete.napisStav, &s_nastaveniaSiete.napisNic, &s_nastaveniaSiete.napisServer,
          &s_nastaveniaSiete.napisClient, &s_nastaveniaSiete.napisNasServer, &s_nastaveniaSiete.napisNasPort,
          &s_nastaveniaSiete.napisNasClient}) {
        destroyLabel(*l);
        *l = nullptr;
    }
    for (Check** c :
         {&s_nastaveniaSiete.cudlikNic, &s_nastaveniaSiete.cudlikServer, &s_nastaveniaSiete.cudlikClient}) {
        destroyCheck(*c);
        *c = nullptr;
    }
    for (Textfield** t :
         {&s_nastaveniaSiete.pisServer, &s_nastaveniaSiete.pisClient, &s_nastaveniaSiete.pisPort}) {
        destroyTextfield(*t);
        *t = nullptr;
    }
    destroyButton(s_nastaveniaSiete.cudlikSpet);
    destroyButton(s_nastaveniaSiete.cudlikDalej);
    s_nastaveniaSiete.cudlikSpet = s_nastaveniaSiete.cudlikDalej = nullptr;
    // With the fields gone this empties the address and sets count and port to 0, so the values
    // have to be used before quit. stavSiete stays as it was.
    zapisHodnoty();
}

// The connection's message: below the port field, above the buttons.
static const int RIADOK_SPRAVY_SIETE = 362;

// Later calls paint over earlier ones, so the background comes first and the cursor follows the
// widgets.
void kresliNastaveniaSiete() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    kresliLabel(s_nastaveniaSiete.napisStav);
    kresliLabel(s_nastaveniaSiete.napisNic);
    kresliLabel(s_nastaveniaSiete.napisClient);
    kresliLabel(s_nastaveniaSiete.napisServer);
    kresliCheck(s_nastaveniaSiete.cudlikNic);
    kresliCheck(s_nastaveniaSiete.cudlikServer);
    kresliCheck(s_nastaveniaSiete.cudlikClient);
    // The port label and field belong to both the client and the server view, hence their drawing
    // in both branches; state 0 shows neither.
    if (getStatus(s_nastaveniaSiete.cudlikClient)) {
        kresliLabel(s_nastaveniaSiete.napisNasClient);
        kresliTextfield(s_nastaveniaSiete.pisClient);
        kresliLabel(s_nastaveniaSiete.napisNasPort);
        kresliTextfield(s_nastaveniaSiete.pisPort);
        kresliZoznamHier(&s_nastaveniaSiete.zoznamHier);
    }
    if (getStatus(s_nastaveniaSiete.cudlikServer)) {
        kresliLabel(s_nastaveniaSiete.napisNasServer);
        kresliTextfield(s_nastaveniaSiete.pisServer);
        kresliLabel(s_nastaveniaSiete.napisNasPort);
        kresliTextfield(s_nastaveniaSiete.pisPort);
    }
    kresliButton(s_nastaveniaSiete.cudlikSpet);
    kresliButton(s_nastaveniaSiete.cudlikDalej);
    kresliKurzor();
    // What the connection says stands between the fields and the buttons, covering neither.
    spravaNaRiadku(RIADOK_SPRAVY_SIETE);
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

// Switches on the given box and the other two off; null matches no existing box and so clears all
// three. The caller sets stavSiete itself.
static void zapniLen(Check* zapnuty) {
    for (Check* c :
         {s_nastaveniaSiete.cudlikNic, s_nastaveniaSiete.cudlikServer, s_nastaveniaSiete.cudlikClient})
        if (c) c->stav = c == zapnuty ? 1 : 0;
}

// The buttons are handled before the boxes, so Next acts on the stavSiete left by an earlier tick
// or a setter, not on a box changed in this one.
void akciaNastaveniaSiete() {
    akciaButton();
    if (isKlik(s_nastaveniaSiete.cudlikSpet)) setMiesto_v_hre(MIESTO_MENU);
    if (isKlik(s_nastaveniaSiete.cudlikDalej)) {
        if (nastaveniaHodnoty.stavSiete == 2)
            pripojKServeru();
        else
            setMiesto_v_hre(MIESTO_VYBER_LEVEL);
    }
    akciaCheck(s_nastaveniaSiete.cudlikNic);
    akciaCheck(s_nastaveniaSiete.cudlikServer);
    akciaCheck(s_nastaveniaSiete.cudlikClient);
    // Only fields of a box that is on get input, so a hidden one cannot be edited; the port takes
    // it whenever cudlikNic is off.
    if (getStatus(s_nastaveniaSiete.cudlikClient)) akciaTextfield(s_nastaveniaSiete.pisClient);
    if (getStatus(s_nastaveniaSiete.cudlikServer)) akciaTextfield(s_nastaveniaSiete.pisServer);
    if (!getStatus(s_nastaveniaSiete.cudlikNic)) akciaTextfield(s_nastaveniaSiete.pisPort);

    // The first box that changed wins; clicking the box already on turns it back on.
    int nic = isZmenilStav(s_nastaveniaSiete.cudlikNic),
        klient = isZmenilStav(s_nastaveniaSiete.cudlikClient),
        server = isZmenilStav(s_nastaveniaSiete.cudlikServer);
    // Example: in state 2 a change of the server box alone sets stavSiete to 1, and zapniLen then
    // switches the client box off.
    if (nic) {
        nastaveniaHodnoty.stavSiete = 0;
        zapniLen(s_nastaveniaSiete.cudlikNic);
    } else if (klient) {
        nastaveniaHodnoty.stavSiete = 2;
        zapniLen(s_nastaveniaSiete.cudlikClient);
    } else if (server) {
        nastaveniaHodnoty.stavSiete = 1;
        zapniLen(s_nastaveniaSiete.cudlikServer);
    }
    zapisHodnoty();
    // Comes after the boxes are settled, so the list is told the final choice: leaving client
    // state passes 0 in the same tick.
    akciaZoznamHier(&s_nastaveniaSiete.zoznamHier, getStatus(s_nastaveniaSiete.cudlikClient));
}

void zmenNastaveniaSiete() {}

void pripojKServeru() {
    // The attempt is noted before initClient starts it, since the switch to the match reads the
    // server from here, not from fields that may have been edited meanwhile.
    snprintf(s_nastaveniaSiete.zoznamHier.pokus.adresa, sizeof s_nastaveniaSiete.zoznamHier.pokus.adresa,
             "%s", getIPAdresaServera());
    s_nastaveniaSiete.zoznamHier.pokus.port = getSietovyPortServera();
    initClient();
}

void prechodObrazovkySiete(unsigned int miesto) {
    // Read once, when the screen first opens: the fields then hold what the configuration gave.
    if (miesto == MIESTO_NASTAVENIA_SIETE && !s_nastaveniaSiete.zoznamHier.poslednyNacitany) {
        // Set before reading, so a failed read is not repeated and the fields keep what they hold.
        s_nastaveniaSiete.zoznamHier.poslednyNacitany = true;
        if (citajPoslednyServer(&s_nastaveniaSiete.zoznamHier.posledny)) {
            setIPAdresaServera(s_nastaveniaSiete.zoznamHier.posledny.adresa);
            setSietovyPortServera(s_nastaveniaSiete.zoznamHier.posledny.port);
        }
    }
    // A client enters the match only on the server's "init": the attempt has joined.
    if (miesto == MIESTO_HRA && getNastaveniaSieteStav() == 2 && s_nastaveniaSiete.zoznamHier.pokus.port) {
        // A nonzero port in pokus marks an attempt waiting to be remembered. posledny changes only
        // when saving succeeded.
        if (ulozPoslednyServer(s_nastaveniaSiete.zoznamHier.pokus.adresa,
                               s_nastaveniaSiete.zoznamHier.pokus.port)) {
            s_nastaveniaSiete.zoznamHier.posledny = s_nastaveniaSiete.zoznamHier.pokus;
            s_nastaveniaSiete.zoznamHier.poslednyNacitany = true;
        }
        // Dropped even when saving failed, so one attempt is stored at most once.
        s_nastaveniaSiete.zoznamHier.pokus = PoslednyServer();
    }
}

// Passes the same 0 that a tick passes when the client box is off.
void zastavHladanieHier() {
    akciaZoznamHier(&s_nastaveniaSiete.zoznamHier, 0);
}

void setNastaveniaSieteStav(int n) {
    nastaveniaHodnoty.stavSiete = n;
    // All boxes go off first, so an n outside 0..2 leaves none on, though stavSiete still takes
    // it.
    zapniLen(nullptr);
    if (n == 0) zapniLen(s_nastaveniaSiete.cudlikNic);
    if (n == 1) zapniLen(s_nastaveniaSiete.cudlikServer);
    if (n == 2) zapniLen(s_nastaveniaSiete.cudlikClient);
}

// Null text counts as empty. Works only between init and quit: without the field the text is lost
// and zapisHodnoty publishes an empty address.
void setIPAdresaServera(const char* text) {
    if (s_nastaveniaSiete.pisClient)
        snprintf(s_nastaveniaSiete.pisClient->text, sizeof s_nastaveniaSiete.pisClient->text, "%s",
                 text ? text : "");
    zapisHodnoty();
}

// The number travels through the field: 3 is written as "3" and parsed back by zapisHodnoty, so
// screen and value agree.
void setPocetHracovKtoriSaPripoja(int n) {
    if (s_nastaveniaSiete.pisServer)
        snprintf(s_nastaveniaSiete.pisServer->text, sizeof s_nastaveniaSiete.pisServer->text, "%d", n);
    zapisHodnoty();
}

// Needs the port field to exist; otherwise n is dropped and the published port becomes 0.
void setSietovyPortServera(int n) {
    if (s_nastaveniaSiete.pisPort)
        snprintf(s_nastaveniaSiete.pisPort->text, sizeof s_nastaveniaSiete.pisPort->text, "%d", n);
    zapisHodnoty();
}
