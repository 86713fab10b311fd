#include "serverBezOkna.h"
#include "spustenie.h"

#include "citanie.h"
#include "hudba.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaHodnoty.h"
#include "subory.h"
#include "takt.h"
#include "zvuky.h"

#include "ai.h"
#include "bulanec.h"
#include "hraSa.h"
#include "oznamy.h"

#include "nastaveniaSiete.h"
#include "siet.h"

#include "suborLevel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The level the server hosts: its lines, the file name the clients look it up by, and its title.
struct LevelServera {
    char** riadky = nullptr;
    bool vlastne = false; // loaded from --level: freed at the end
    std::string subor, nazov;
};

// What the log has said of the running match; the tick compares the match against it.
struct StavServera {
    LevelServera level;
    int klientov = 0;
    bool zacal = false;
    int kolo = 0;
    std::vector<int> pripojeny;          // by client (index 0 is the server): its figure is in
    std::vector<VysledokHraca> vysledky; // the players as last seen, for the line at the end
};

static const char* const PREDPONA = "pomanci server:";

// A name from the network as the log shows it: bounded, control characters as '?'.
static void vypisatelne(char* kam, size_t velkost, const char* meno) {
    size_t n = 0;
    for (const char* c = meno; *c && n + 1 < velkost; c++, n++)
        kam[n] = (unsigned char)*c < 0x20 || *c == 0x7f ? '?' : *c;
    kam[n] = 0;
}

void zoradVysledky(VysledokHraca* hraci, int pocet, char* riadok, int velkost) {
    std::stable_sort(hraci, hraci + pocet,
                     [](const VysledokHraca& a, const VysledokHraca& b) { return a.score > b.score; });
    int n = 0;
    riadok[0] = 0;
    for (int i = 0; i < pocet && n >= 0 && n < velkost; i++)
        n += snprintf(riadok + n, (size_t)(velkost - n), "%s%s %d", i ? ", " : "", hraci[i].meno,
                      hraci[i].score);
}

// ---------------------------------------------------------------- the level and the settings

// A level holds at least one record the loader builds from; a text of another kind holds none.
static bool jeLevel(char** riadky) {
    ZaznamLevelu z;
    for (int i = 0; riadky && riadky[i]; i++)
        if (citajRiadokLevelu(riadky[i], &z) > LEVEL_INY) return true;
    return false;
}

static std::string titulZoSuboru(char** riadky, const std::string& predvoleny) {
    char kluc[32];
    int n = snprintf(kluc, sizeof kluc, "TITLE %s", getJazykStr());
    for (int i = 0; riadky[i]; i++)
        if (const char* t = hlavickaLevelu(riadky[i], kluc, (size_t)n + 1)) return t;
    return predvoleny;
}

static bool levelZoSuboru(LevelServera* l, const char* cesta) {
    const char* lomka = strrchr(cesta, '/');
    l->subor = lomka ? lomka + 1 : cesta;
    // The clients are told the file name in one word of the "init" line and look it up by it.
    if (!jeMenoSuboru(l->subor.c_str()) || l->subor.find_first_of(" \t") != std::string::npos) {
        fprintf(stderr, "pomanci: --level %s: the file name must be one plain word\n", cesta);
        return false;
    }
    l->riadky = loadSubor(cesta, -1, SUBOR_LEVEL); // says itself why a file cannot be read
    l->vlastne = l->riadky != nullptr;
    if (!l->riadky || !jeLevel(l->riadky)) {
        fprintf(stderr, "pomanci: --level %s: not a level file that can be hosted\n", cesta);
        return false;
    }
    int i = getCisloLevelu(l->subor.c_str());
    l->nazov = i >= 0 ? getNazovLevelu(i) : titulZoSuboru(l->riadky, l->subor);
    if (i < 0)
        printf("%s note: %s is not in this game's data folder; each client needs a level of that name\n",
               PREDPONA, l->subor.c_str());
    return true;
}

static bool pripravLevel(LevelServera* l) {
    if (const char* cesta = getLevelServeraBezOkna()) return levelZoSuboru(l, cesta);
    if (getPocetLevelov() < 1 || !level[0].riadkyLevelu) {
        fprintf(stderr, "pomanci: no level in the data folder to host; name one with --level FILE\n");
        return false;
    }
    l->riadky = level[0].riadkyLevelu;
    l->subor = level[0].menoSuboru;
    l->nazov = getNazovLevelu(0);
    return true;
}

static bool pripravServer(StavServera* s) {
    s->klientov = getPocetHracovKtoriSaPripoja();
    if (s->klientov < 1 || s->klientov > MAX_CLIENTOV) {
        fprintf(stderr, "pomanci: pomanci.conf asks for %d clients; a headless server takes 1 to %d\n",
                s->klientov, MAX_CLIENTOV);
        return false;
    }
    int port = getSietovyPortServera();
    if (port < 1 || port > 65535) {
        fprintf(stderr, "pomanci: pomanci.conf names port %d; a server needs 1 to 65535\n", port);
        return false;
    }
    return pripravLevel(&s->level);
}

// ---------------------------------------------------------------- hosting

static void bezVysledkov(int) {} // no results screen: the log has said them

static void hostuj(StavServera* s) {
    Zamok z(zamky.akcia); // as the level screen's action holds it when it starts a server
    setNastaveniaSieteStav(1);
    setNazovLevelu(s->level.subor.c_str());
    nacitajLevel(getZapas(), s->level.riadky);
    vytvorBulancov(getZapas(), s->klientov + 1, 0);
    NastaveniaHodnoty& h = nastaveniaHodnoty;
    snprintf(h.levelServera, sizeof h.levelServera, "%s", s->level.subor.c_str());
    snprintf(h.titulServera, sizeof h.titulServera, "%s", s->level.nazov.c_str());
    initServer();
    if (Bulanec* ja = getbulanec(&getZapas()->pole, 0)) {
        ja->ai = 1;
        initAI(getZapas());
        ja->smer = 6; // the clients place and draw him from the start sequence, which needs a direction
    }
    setMiesto_v_hre(MIESTO_HRA);
    s->zacal = false;
    s->kolo = 0;
    s->pripojeny.assign((size_t)s->klientov + 1, 0);
    s->vysledky.clear();
    const char* nazov = s->level.nazov.c_str();
    printf("%s hosting %s (%s) on port %d for %d clients\n", PREDPONA, s->level.subor.c_str(),
           nazov + strspn(nazov, " "), getSietovyPortServera(), s->klientov);
}

static void zapamatajVysledky(StavServera* s, Bulanec** hraci) {
    s->vysledky.clear();
    for (int i = 0; hraci[i]; i++) {
        if (i > 0 && !s->pripojeny[(size_t)i]) continue; // gone: no longer in the match
        VysledokHraca v;
        vypisatelne(v.meno, sizeof v.meno, hraci[i]->meno);
        v.score = hraci[i]->score;
        s->vysledky.push_back(v);
    }
}

static void vypisVysledky(StavServera* s, const char* co) {
    char riadok[4096];
    std::vector<VysledokHraca> v = s->vysledky;
    zoradVysledky(v.data(), (int)v.size(), riadok, sizeof riadok);
    printf("%s %s: %s\n", PREDPONA, co, riadok);
}

// Before the start a client's figure shows while its slot is taken; after it, a figure that goes is a
// client that left.
static int sledujKlientov(StavServera* s, Bulanec** hraci) {
    int pripojenych = 0;
    for (int i = 1; i <= s->klientov && hraci[i]; i++) {
        int je = hraci[i]->smer != 0;
        if (s->zacal && !s->pripojeny[(size_t)i]) continue; // left: never back in this match
        if (je != s->pripojeny[(size_t)i]) {
            char meno[64];
            vypisatelne(meno, sizeof meno, hraci[i]->meno);
            if (s->zacal)
                printf("%s client %d (%s) left\n", PREDPONA, i, meno);
            else
                printf("%s client %d %s\n", PREDPONA, i, je ? "joined" : "left");
            s->pripojeny[(size_t)i] = je;
        }
        pripojenych += je;
    }
    return pripojenych;
}

static void sledujZapas(StavServera* s, Bulanec** hraci) {
    Zapas* z = getZapas();
    int pripojenych = sledujKlientov(s, hraci);
    if (!s->zacal && getSietovyZapasZacal()) {
        s->zacal = true;
        zapamatajVysledky(s, hraci);
        // A match starts paused until a player presses P; nobody sits at this one, so it goes at once.
        Zamok zamok(zamky.akcia);
        if (z->pauza) {
            zapniVypniPauzu(z);
            oznamPauzu(z->pauza);
        }
        printf("%s match started: %d players, %d rounds\n", PREDPONA, s->klientov + 1, getLimitKol());
    }
    if (!s->zacal) return;
    zapamatajVysledky(s, hraci);
    if (z->kolo > s->kolo) {
        s->kolo = z->kolo;
        char co[64];
        snprintf(co, sizeof co, "round %d of %d", s->kolo, getLimitKol());
        vypisVysledky(s, co);
    }
    // Nobody left to play against: the match ends and the next one waits for players.
    if (pripojenych == 0 && !getKoniecSiete()) {
        printf("%s every client has left\n", PREDPONA);
        rozpojSiet(1);
    }
}

static void sleduj(StavServera* s) {
    Bulanec** hraci = getZapas()->pole.armadaBulancov;
    if (hraci) return sledujZapas(s, hraci);
    if (s->zacal)
        vypisVysledky(s, "match over");
    else
        printf("%s the match ended before it began\n", PREDPONA);
    hostuj(s);
}

int hostujBezOkna(void (*zabal)()) {
    StavServera s;
    int stav = 1;
    if (pripravServer(&s)) {
        setZvukyStatus(0);
        setHudbaStatus(0);
        nastavKoniecZapasu(bezVysledkov);
        hostuj(&s);
        // SIGTERM and SIGINT are noted by the game (obrazovky.h), a closed window comes as SDL_QUIT; the
        // ticks keep the real clock, 40 a second.
        for (bool koniec = false; !koniec;) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                koniec = koniec || e.type == SDL_QUIT;
            koniec = koniec || koniecSignalom();
            Uint64 zostava = 0;
            if (koniec) break;
            if (taktNaRade(teraz(), &zostava)) {
                akcia();
                sleduj(&s);
            } else {
                cakajNaVstup(zostava);
            }
        }
        printf("%s stopping\n", PREDPONA);
        rozpojSiet(1); // the clients are told "quit"
        stav = 0;
    }
    if (zabal) zabal();
    if (s.level.vlastne) destroySubor(s.level.riadky);
    if (stav == 0) printf("%s stopped\n", PREDPONA);
    return stav;
}
