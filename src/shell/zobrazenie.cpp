/*
 * Loads, saves and steps through the choice of window scale or full screen. The file holds two
 * lines, the full-screen flag and then the scale, each a value followed by a "#" comment that
 * slovo strips on reading. Reading and writing take their path from cesta, so they meet at the
 * same file. dalsieZobrazenie touches no file; its result lasts only once it is passed to
 * ulozZobrazenie.
 */
#include "zobrazenie.h"
#include "citanie.h"
#include "interface.h"
#include "skala.h"
#include "w32func.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

static void cesta(char* buf, size_t n) {
    snprintf(buf, n, "%s/display.conf", getDomovskyAdresar());
}

// The first word of a line before its comment.
static int slovo(const char* riadok, char* out, size_t n) {
    char kopia[128];
    snprintf(kopia, sizeof kopia, "%s", riadok);
    // Cutting at "#" comes before the scan, so a line holding only a comment yields no word and
    // counts as missing.
    if (char* m = strchr(kopia, '#')) *m = 0;
    char w[64];
    if (sscanf(kopia, "%63s", w) != 1) return 0;
    snprintf(out, n, "%s", w);
    return 1;
}

int nacitajZobrazenie(Zobrazenie* z) {
    if (!z) return 0;
    char c[512];
    cesta(c, sizeof c);
    struct stat st;
    if (stat(c, &st) != 0) return 0;                            // never chosen: the defaults, without a word
    char** riadky = st.st_size > 0 ? loadSubor(c, 2) : nullptr; // an empty one is only bad, not unreadable
    char a[64] = "", b[64] = "";
    // -1 marks a value not read. Zero cannot, since it means a window in one and SKALA_NA_MIERU in
    // the other.
    int cela = -1, s = -1;
    if (riadky && riadky[0] && slovo(riadky[0], a, sizeof a)) textNaCislo(a, 0, 1, &cela);
    if (riadky && riadky[0] && riadky[1] && slovo(riadky[1], b, sizeof b)) {
        if (strcmp(b, "fit") == 0)
            s = SKALA_NA_MIERU;
        else
            textNaCislo(b, 1, SKALA_MAX, &s);
    }
    destroySubor(riadky);
    if (cela < 0 || s < 0) {
        fprintf(stderr, "subor %s je poskodeny, beriem okno na mieru\n", c);
        *z = {0, SKALA_NA_MIERU};
        return 0;
    }
    *z = {cela, s};
    return 1;
}

int ulozZobrazenie(const Zobrazenie* z) {
    if (!z) return 0;
    char c[512], obsah[160], s[8];
    cesta(c, sizeof c);
    if (z->skala == SKALA_NA_MIERU)
        snprintf(s, sizeof s, "fit");
    else
        snprintf(s, sizeof s, "%d", z->skala);
    snprintf(obsah, sizeof obsah,
             "%d # cela obrazovka (0 okno, 1 cela obrazovka)\n%s # skala okna: 1, 2, 3 alebo fit\n",
             z->celaObrazovka ? 1 : 0, s);
    return zapisSubor(c, obsah, strlen(obsah), "subor %s sa neda otvorit pre zapis!\n");
}

Zobrazenie dalsieZobrazenie(Zobrazenie z, int kniznicaSkaluje) {
    if (kniznicaSkaluje) return {!z.celaObrazovka, z.skala};
    if (z.celaObrazovka) return {0, 1};
    // SKALA_NA_MIERU is 0, so without this case the last line would turn it into scale 1 and full
    // screen would never be reached.
    if (z.skala == SKALA_NA_MIERU) return {1, SKALA_NA_MIERU};
    if (z.skala >= SKALA_MAX) return {0, SKALA_NA_MIERU};
    return {0, z.skala + 1};
}
