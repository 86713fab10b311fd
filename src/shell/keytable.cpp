// Key bindings: the user's keytable.conf names its keys with key definition lines and binds up to
// five of them to each of the twelve player actions.
#include "keytable.h"

#include "interface.h"
#include "ovladac.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#define KLAVESY_NA_AKCIU 5
#define NAJVYSSI_KOD 322
#define PREDVOLENA_TABULKA "./data/keytable.conf"

static int keytable[POCET_AKCII][KLAVESY_NA_AKCIU];
static char** keyTableConfig = nullptr;
static int nacitane = 0;  // the slots hold -1 or a key only after initKeytable
static int maOvladac = 0; // the key table binds a pad entry: the default pad binding is off

static const char* const nazvyAkcii[POCET_AKCII] = {
    "POM_RIGHT_MOVE_UP",  "POM_RIGHT_MOVE_RIGHT",    "POM_RIGHT_MOVE_LEFT", "POM_RIGHT_MOVE_DOWN",
    "POM_RIGHT_SHOOT",    "POM_RIGHT_SWITCH_WEAPON", "POM_LEFT_MOVE_UP",    "POM_LEFT_MOVE_RIGHT",
    "POM_LEFT_MOVE_LEFT", "POM_LEFT_MOVE_DOWN",      "POM_LEFT_SHOOT",      "POM_LEFT_SWITCH_WEAPON"};

static void vymazKlavesy() {
    for (int a = 0; a < POCET_AKCII; a++)
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
            keytable[a][k] = -1;
}

static int maKlaves(int akcia) {
    for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
        if (keytable[akcia][k] >= 0) return 1;
    return 0;
}

// A truncated or garbled table would leave a player unable to move or shoot: every action the
// table leaves without a key gets the default table's keys, said once.
static void doplnPredvolene(const char* cesta) {
    int chyba = 0;
    for (int a = 0; a < POCET_AKCII; a++)
        chyba += !maKlaves(a);
    if (!chyba) return;
    char** vlastna = keyTableConfig;
    keyTableConfig = loadSubor(PREDVOLENA_TABULKA);
    if (keyTableConfig) {
        // Its names are looked up in its own key definitions, whatever the user's file defines.
        for (int a = 0; a < POCET_AKCII; a++)
            if (!maKlaves(a)) setKeytable(nazvyAkcii[a], a);
        fprintf(stderr, "Tabulka klaves %s necha %d akcii bez klavesy: dostali predvolene klavesy z %s\n",
                cesta, chyba, PREDVOLENA_TABULKA);
    }
    destroySubor(keyTableConfig);
    keyTableConfig = vlastna;
}

void initKeytable() {
    char cesta[DLZKA_CESTY];
    snprintf(cesta, sizeof cesta, "%s/keytable.conf", getDomovskyAdresar());

    struct stat st;
    if (stat(cesta, &st) != 0) {
        prekopirujSubor(PREDVOLENA_TABULKA, cesta);
        printf("vytvaram subor %s\n", cesta);
    }

    if (keyTableConfig) destroySubor(keyTableConfig);
    keyTableConfig = loadSubor(cesta);
    if (!keyTableConfig) {
        fprintf(stderr, "Tabulka klaves %s sa neda nacitat, beriem " PREDVOLENA_TABULKA "\n", cesta);
        keyTableConfig = loadSubor(PREDVOLENA_TABULKA);
    }

    initOvladac();
    vymazKlavesy();
    maOvladac = 0;
    nacitane = 1;
    if (!keyTableConfig) {
        fprintf(stderr, "Ziadna tabulka klaves: hraci nemaju klavesy\n");
        return;
    }
    for (int a = 0; a < POCET_AKCII; a++)
        setKeytable(nazvyAkcii[a], a);
    doplnPredvolene(cesta);
}

void quitKeytable() {
    quitOvladac();
    destroySubor(keyTableConfig);
    keyTableConfig = nullptr;
}

// The next key name ("SDLK...") or pad entry ("JOY...") of an action line, whichever comes first.
static const char* dalsiVstup(const char* p) {
    const char* k = strstr(p, "SDLK");
    const char* j = strstr(p, "JOY");
    if (!k) return j;
    if (!j) return k;
    return k < j ? k : j;
}

static int kodVstupu(const char* meno) {
    if (strncmp(meno, "SDLK", 4) == 0) return getKeySDLCode(meno);
    int kod = kodOvladaca(meno);
    if (kod < 0)
        fprintf(stderr, "Kod ovladaca %s nenajdeny !\n", meno);
    else
        maOvladac = 1;
    return kod;
}

void setKeytable(const char* keyword, int code) {
    if (!keyword || code < 0 || code >= POCET_AKCII || !keyTableConfig) return;
    size_t dlzka = strlen(keyword);
    int pocet = 0;
    for (char** l = keyTableConfig; *l; l++) {
        if (strncmp(*l, keyword, dlzka) != 0) continue;
        const char* p = *l;
        while ((p = dalsiVstup(p)) != nullptr) {
            char meno[64];
            size_t n = strcspn(p, " \t\r\n\v\f");
            if (n >= sizeof meno) n = sizeof meno - 1;
            memcpy(meno, p, n);
            meno[n] = 0;
            keytable[code][pocet++] = kodVstupu(meno);
            if (pocet == KLAVESY_NA_AKCIU) {
                printf("prilis velka klaves definovanych v %s\n", *l);
                return;
            }
            p += 3;
        }
    }
    if (pocet == 0) fprintf(stderr, "Kod akcie %s nenajdeny !\n", keyword);
}

int getKeySDLCode(const char* name) {
    if (name && keyTableConfig) {
        for (char** l = keyTableConfig; *l; l++) {
            if (strncmp(*l, "keycode", 7) != 0) continue;
            char slovo[64], meno[64], dalsie[64];
            int kod = 0;
            if (sscanf(*l, "%63s %63s %63s %d", slovo, meno, dalsie, &kod) != 4) continue;
            if (strcmp(meno, name) == 0) return kod;
        }
    }
    fprintf(stderr, "Kod klavesy %s nenajdeny !\n", name ? name : "(null)");
    return -1;
}

int getKlaves(int code, int slot) {
    if (!nacitane || code < 0 || code >= POCET_AKCII || slot < 0 || slot >= KLAVESY_NA_AKCIU) return -1;
    return keytable[code][slot];
}

int isStlacilKlaves(int code) {
    if (!nacitane || code < 0 || code >= POCET_AKCII) return 0;
    int pocet = 0;
    Uint8* klavesy = SDL_GetKeyState(&pocet);
    if (!klavesy) return 0;
    for (int k = 0; k < KLAVESY_NA_AKCIU; k++) {
        int kod = keytable[code][k];
        if (kod >= OVLADAC_ZAKLAD && isStlacenyOvladac(kod)) return 1;
        if (kod < 0 || kod > NAJVYSSI_KOD || kod >= pocet) continue;
        if (klavesy[kod]) return 1;
    }
    return !maOvladac && predvolenyOvladac(code);
}
