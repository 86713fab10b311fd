// Network play as the game sees it: starting and ending a network game, handing lines to its network
// thread (slucka.h), and the main thread's side of what that thread receives. Nothing here waits for
// a socket; the game only hands over blocks.
#include "siet.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaHodnoty.h"
#include "objavovanie.h"
#include "prehravanieSiete.h"
#include "schranka.h"
#include "slucka.h"
#include "tabulkaSkore.h"
#include "vec.h"
#include "widget_button.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// How long a disconnect waits for the network thread to finish before it leaves it to a later
// clean-up (ms).
static const int CAKANIE_ROZPOJ_MS = 300;
// A message shown for a while (main thread): ticks it stays.
static const int CHVILA_TIKOV = 3 * 40;
// How often the server pings its clients and tells them the round trips (ms).
static const Uint32 PING_MS = 1000;

struct SietStav {
    std::mutex zamok; // guards aktualne and naUpratanie; never held while a socket is used
    Spojenie* aktualne = nullptr;
    std::vector<Spojenie*> naUpratanie; // ended games whose network thread may still run
    std::atomic<int> caka{0};           // entries in naUpratanie
    std::atomic<int> koniec{0};
    // The main thread's screen is the network settings, as it saw it at its last tick: a client
    // waiting for "init" gives up when the user has left it.
    std::atomic<int> naObrazovkeSiete{0};
    std::atomic<int> zapasZacal{0};
    std::atomic<int> pocetKol{0};
    int hier = 0;            // network games started; each one's inbox items carry its number
    Uint32 poslednyPing = 0; // main thread
    struct {
        int tikov;
        bool potomKoniec;
        Button* ok; // the Ok of a notice that ends the game, made when first shown
    } chvila{};
};
// Never destroyed: the program may exit while a network thread still runs.
static SietStav& s_siet = *new SietStav();

// ---------------------------------------------------------------------------------------------
// what the network thread hands to the main thread

static bool sietKonci() {
    return s_siet.koniec != 0;
}
static bool sietZapasZacal() {
    return s_siet.zapasZacal != 0;
}
static bool odisielZoSiete() {
    return !s_siet.naObrazovkeSiete;
}

// A client's line, applied by the main thread.
static void naServeri(const char* riadok) {
    spracujRiadok(riadok, 1);
}

// The server's line, applied by the main thread; "init" starts the match.
static void naKlientovi(const char* riadok) {
    if (!spracujRiadok(riadok, 2)) return;
    s_siet.zapasZacal = 1;
    std::lock_guard<std::mutex> lock(s_siet.zamok);
    if (s_siet.aktualne) s_siet.aktualne->maInit = 1;
}

// A client went in the middle of the match (main thread).
static void klientOdisiel(const char* id) {
    hracOdisiel(atoi(id));
}

// The server went without a "quit" in the middle of the match: the user sees it, the scores stay, and
// the results follow.
static void serverStratil(const char*) {
    printf("spojenie so serverom sa stratilo\n");
    ukazNaChvilu(Text(TEXT_SERVER_STRATENY), true);
}

// The messages of the transport, shown and taken away by the main thread.
static void ukazSpravu(const char* text) {
    zobrazSpravu(text);
}
static void bezSpravy(const char*) {
    odstranSpravu();
}

// The waiting server's count: the message, a line, then one '1' or '0' per slot (taken or free).
static void ukazCakanie(const char* text) {
    const char* nl = strchr(text, '\n');
    if (!nl) return;
    std::string sprava(text, (size_t)(nl - text));
    zobrazSpravu(sprava.c_str());
    for (int i = 0; nl[1 + i]; i++)
        ukazHraca(i + 1, nl[1 + i] == '1');
}

// The start sequence to every client, the first item and the pause; on the main thread.
static void zacniHru(const char*) {
    char menoLevelu[256];
    int klientov;
    {
        std::lock_guard<std::mutex> lock(s_siet.zamok);
        if (!s_siet.aktualne || s_siet.aktualne->stav != 1) return;
        klientov = s_siet.aktualne->pocetClientov;
        snprintf(menoLevelu, sizeof menoLevelu, "%s", s_siet.aktualne->menoLevelu);
    }
    s_siet.zapasZacal = 1;
    for (int i = 0; i < klientov; i++)
        ukazHraca(i + 1, 1);
    for (int i = 0; i < klientov; i++)
        posliZaciatok(i, menoLevelu, (int)s_siet.pocetKol, klientov + 1);
    zacniZapasServera(getZapas());
    odstranSpravu();
    // The match repaints only what changes; the place of the waiting message must be refreshed too.
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

static const AkcieHry akcie = {naServeri,     naKlientovi,    zacniHru,      ukazCakanie,
                               klientOdisiel, serverStratil,  ukazSpravu,    bezSpravy,
                               sietKonci,     sietZapasZacal, odisielZoSiete};

// ---------------------------------------------------------------------------------------------
// start and end

// Frees the ended games whose network thread has finished, waiting up to ms for them.
static void upratuj(int ms) {
    Uint32 koniecCakania = SDL_GetTicks() + (Uint32)ms;
    for (;;) {
        std::vector<Spojenie*> hotove;
        bool zostava = false;
        {
            std::lock_guard<std::mutex> lock(s_siet.zamok);
            auto& v = s_siet.naUpratanie;
            for (size_t i = 0; i < v.size();) {
                if (v[i]->hotovo) {
                    hotove.push_back(v[i]);
                    v.erase(v.begin() + (long)i);
                } else {
                    zostava = true;
                    i++;
                }
            }
            s_siet.caka = (int)v.size();
        }
        for (Spojenie* s : hotove)
            znicSpojenie(s);
        if (!zostava || (Sint32)(SDL_GetTicks() - koniecCakania) >= 0) return;
        SDL_Delay(2);
    }
}

// Ends the current game (if it is s, or any when s is null) and leaves it to the clean-up: its
// network thread delivers what waits and leaves.
static void ukonci(Spojenie* s) {
    std::lock_guard<std::mutex> lock(s_siet.zamok);
    Spojenie* a = s_siet.aktualne;
    if (!a || (s && s != a)) return;
    zastavOdpovedac(a->odpovedac);
    a->zastav = 1;
    schrankaOtvor(0);
    zobudSpojenie(a);
    s_siet.naUpratanie.push_back(a);
    s_siet.caka = (int)s_siet.naUpratanie.size();
    s_siet.aktualne = nullptr;
}

static Spojenie* zacniSpojenie(int stav) {
    novyZapasProtokolu();
    s_siet.zapasZacal = 0;
    ukonci(nullptr);
    upratuj(0);
    s_siet.koniec = 0;
    Spojenie* s = noveSpojenie(stav, ++s_siet.hier);
    schrankaOtvor(s->cislo);
    s->port = (Uint16)getSietovyPortServera();
    return s;
}

static void spusti(Spojenie* s) {
    std::lock_guard<std::mutex> lock(s_siet.zamok);
    s_siet.aktualne = s;
    spustiSlucku(s, &akcie);
}

void initServer() {
    int n = getPocetHracovKtoriSaPripoja();
    if (n < 0 || n > MAX_CLIENTOV) {
        fprintf(stderr, "pocet hracov %d mimo rozsahu 0..%d\n", n, MAX_CLIENTOV);
        n = n < 0 ? 0 : MAX_CLIENTOV;
    }
    Spojenie* s = zacniSpojenie(1);
    s_siet.pocetKol = getNastaveniaPocetKol();
    s->pocetClientov = n;
    s->klienti.reset(new Linka[n > 0 ? n : 1]);
    snprintf(s->menoLevelu, sizeof s->menoLevelu, "%s", getLevelServera());
    // The figures of the clients show as they join; the caller (the level screen's action) holds the
    // game locks, and no thread of this game runs yet.
    for (int i = 1; i <= n; i++)
        ukazHraca(i, 0);
    s->odpovedac = spustiOdpovedac(s->port, n, s->menoLevelu);
    otvorPortServera(s, false);
    spusti(s);
}

void initClient() {
    // A new attempt cancels the earlier one, connecting or waiting for "init".
    Spojenie* s = zacniSpojenie(2);
    const char* adresa = getIPAdresaServera();
    snprintf(s->adresa, sizeof s->adresa, "%s", adresa ? adresa : "");
    s_siet.naObrazovkeSiete = miesto_v_hre == MIESTO_NASTAVENIA_SIETE;
    spusti(s);
}

// The disconnect; quiet at program end, where no network game may have run at all.
static void rozpoj(int flag, bool vypis) {
    if (s_siet.koniec.exchange(1)) return;
    if (vypis) printf("rozpajam siet..\n");
    Spojenie* s;
    {
        std::lock_guard<std::mutex> lock(s_siet.zamok);
        s = s_siet.aktualne;
        // "quit" is the last line the queues deliver before they close.
        if (s && flag) posliZHry(s, VSETKYM, "quit\n", 5);
    }
    ukonci(s);
    upratuj(CAKANIE_ROZPOJ_MS);
}

void rozpojSiet(int flag) {
    rozpoj(flag, true);
}

void quitSiet() {
    rozpoj(0, false);
    upratuj(3000);
}

// ---------------------------------------------------------------------------------------------
// sending

// Copies the text with its "\n" into line; -1 (and a message) when it does not fit a wire line.
static int spravRiadok(char* line, const char* text) {
    size_t n = strnlen(text, MAX_RIADOK + 1);
    if (n > (size_t)MAX_RIADOK) {
        fprintf(stderr, "sprava je prilis dlha, neodoslana\n");
        return -1;
    }
    memcpy(line, text, n);
    line[n] = '\n';
    line[n + 1] = 0;
    return (int)n + 1;
}

// Hands a line to the current game's network thread if this machine plays that role.
static void posli(int stav, int komu, const char* text) {
    char line[MAX_RIADOK + 2];
    int len = spravRiadok(line, text);
    if (len < 0) return;
    std::lock_guard<std::mutex> lock(s_siet.zamok);
    Spojenie* s = s_siet.aktualne;
    if (s_siet.koniec || !s || s->stav != stav || s->zastav) return;
    if (komu != VSETKYM && (komu < 0 || komu >= s->pocetClientov)) return;
    posliZHry(s, komu, line, (size_t)len);
}

void odosliServeru(char* text) {
    posli(2, VSETKYM, text);
}

// Every line the server sends goes to all of its clients: no connection is left out.
void odosliOstatnymClientom(char* text, TCPsocket) {
    posli(1, VSETKYM, text);
}

void odosliJednemuClientovy(char* text, int index) {
    posli(1, index, text);
}

int getKoniecSiete() {
    // Ended games are freed here only once their thread is gone, so a tick never waits.
    if (s_siet.caka) upratuj(0);
    return s_siet.koniec;
}

int getPocetkolVSietach() {
    return s_siet.pocetKol;
}

void setPocetKolVSietach(int kol) {
    s_siet.pocetKol = kol;
}

int getSietovyZapasZacal() {
    return s_siet.zapasZacal;
}

// ---------------------------------------------------------------------------------------------
// the tick

void ukazNaChvilu(const char* text, bool potomKoniec) {
    zobrazSpravu(text);
    s_siet.chvila.tikov = CHVILA_TIKOV;
    s_siet.chvila.potomKoniec = s_siet.chvila.potomKoniec || potomKoniec;
}

// The notice that ends the game goes at once on its Ok, below the message line.
void kresliNadZapasom() {
    auto& chvila = s_siet.chvila;
    if (chvila.tikov == 0 || !chvila.potomKoniec) return;
    if (!chvila.ok) chvila.ok = newButton(257, 274, Text(TEXT_OK));
    kresliButton(chvila.ok);
}

static void chvilaUplynula() {
    auto& chvila = s_siet.chvila;
    if (chvila.potomKoniec && chvila.tikov > 1 && chvila.ok && isKlik(chvila.ok)) chvila.tikov = 1;
    if (chvila.tikov == 0 || --chvila.tikov > 0) return;
    odstranSpravu();
    if (chvila.potomKoniec) rozpojSiet(0);
    chvila.potomKoniec = false;
}

// The server's own player has no round trip (0); a client that has gone or not answered yet has -1.
static void pingniClientov() {
    Uint32 t = SDL_GetTicks();
    if (!s_siet.zapasZacal || t - s_siet.poslednyPing < PING_MS) return;
    s_siet.poslednyPing = t;
    int ms[MAX_NA_TABULKE] = {0};
    int n = 1;
    std::string tabulka = "xp odozva 0";
    {
        std::lock_guard<std::mutex> lock(s_siet.zamok);
        Spojenie* s = s_siet.aktualne;
        if (!s || s->stav != 1 || !s->klienti || s->zastav) return;
        for (int i = 0; i < s->pocetClientov && n < MAX_NA_TABULKE; i++, n++) {
            ms[n] = s->klienti[i].pripojena ? (int)s->klienti[i].odozva : -1;
            tabulka += " " + std::to_string(ms[n]);
        }
        tabulka += "\nxp ping " + std::to_string(t) + "\n";
        posliZHry(s, VSETKYM, tabulka.data(), tabulka.size());
    }
    Zamok z(zamky.akcia); // the board is the match's, as the client's table applied under its lock
    zaznamenajOdozvy(getZapas(), ms, n);
    nastavOdozvy(ms, n);
}

void taktSiete() {
    chvilaUplynula();
    pingniClientov();
    bool cakaNaInit;
    {
        std::lock_guard<std::mutex> lock(s_siet.zamok);
        cakaNaInit = s_siet.aktualne && s_siet.aktualne->stav == 2 && !s_siet.aktualne->maInit;
    }
    // Only a client that waits for "init" asks which screen is up.
    if (cakaNaInit) {
        Zamok z(zamky.akcia);
        s_siet.naObrazovkeSiete = miesto_v_hre == MIESTO_NASTAVENIA_SIETE;
    }
    schrankaVyprazdni();
}
