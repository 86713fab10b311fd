// The values of the two settings screens, kept apart from their widgets so that the field, the match
// and the network read them without depending on the menus.
#include "nastaveniaHodnoty.h"

#include <cstdio>

NastaveniaHodnoty nastaveniaHodnoty = {{}, 15, 0, "", "", 0, "", 0, 0, "", "", 0};

int getNastavenia(int code) {
    return code >= 0 && code < 16 ? nastaveniaHodnoty.povolene[code] : 0;
}

int getNastaveniaPocetKol() {
    return nastaveniaHodnoty.pocetKol;
}

int getNastaveniaAI() {
    return nastaveniaHodnoty.ai;
}

int getNastaveniaSilaAI() {
    return nastaveniaHodnoty.silaAI;
}

int isPovolenaNejakaZbran() {
    for (int code = 1; code <= 6; code++)
        if (getNastavenia(code) == 1) return 1;
    return 0;
}

int isPovolenyNejakyBonus() {
    for (int code = 8; code <= 13; code++)
        if (getNastavenia(code) == 1) return 1;
    return 0;
}

void getMena(char* right, char* left) {
    if (right) snprintf(right, 256, "%s", nastaveniaHodnoty.menoVpravo);
    if (left) snprintf(left, 256, "%s", nastaveniaHodnoty.menoVlavo);
}

int getNastaveniaSieteStav() {
    return nastaveniaHodnoty.stavSiete;
}

const char* getIPAdresaServera() {
    return nastaveniaHodnoty.ipServera;
}

int getPocetHracovKtoriSaPripoja() {
    return nastaveniaHodnoty.pocetHracov;
}

int getSietovyPortServera() {
    return nastaveniaHodnoty.port;
}

const char* getLevelServera() {
    return nastaveniaHodnoty.levelServera;
}

const char* getTitulServera() {
    return nastaveniaHodnoty.titulServera;
}
