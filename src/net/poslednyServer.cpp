#include "poslednyServer.h"
#include "citanie.h"
#include "subory.h"
#include "w32func.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// More than the two lines ever take: a longer file is not ours.
static const int MAX_SUBOR = 512;

static void cestaSuboru(char* cesta, size_t n) {
    snprintf(cesta, n, "%s/lastserver.conf", getDomovskyAdresar());
}

int jeAdresaServera(const char* adresa) {
    if (!adresa || !adresa[0]) return 0;
    size_t n = 0;
    for (const char* c = adresa; *c; c++, n++) {
        unsigned char z = (unsigned char)*c;
        if (n >= (size_t)MAX_ADRESA_SERVERA || !(isalnum(z) || z == '.' || z == '-' || z == '_')) return 0;
    }
    return 1;
}

// Cuts the line at *text (ended by "\n", "\r\n" or the end of the text) and returns what follows it.
static char* odrezRiadok(char* text) {
    size_t n = strcspn(text, "\n");
    char* dalej = text + n + (text[n] ? 1 : 0);
    if (n > 0 && text[n - 1] == '\r') n--;
    text[n] = 0;
    return dalej;
}

// The two lines of text into *p; 0 when malformed (empty lines may follow them, nothing else).
static int rozober(char* text, PoslednyServer* p) {
    char* port = odrezRiadok(text);
    const char* zvysok = odrezRiadok(port);
    while (*zvysok == '\r' || *zvysok == '\n')
        zvysok++;
    int n = 0;
    if (*zvysok || !jeAdresaServera(text) || textNaCislo(port, 1, 65535, &n) != 1) return 0;
    snprintf(p->adresa, sizeof p->adresa, "%s", text);
    p->port = n;
    return 1;
}

int citajPoslednyServer(PoslednyServer* p) {
    *p = PoslednyServer();
    char cesta[DLZKA_CESTY];
    cestaSuboru(cesta, sizeof cesta);
    FILE* f = otvorNaCitanie(cesta, MAX_SUBOR); // it names a refused file itself
    if (!f) return 0;
    char text[MAX_SUBOR + 1];
    size_t n = fread(text, 1, MAX_SUBOR, f);
    fclose(f);
    text[n] = 0;
    if (n == strlen(text) && rozober(text, p)) return 1;
    *p = PoslednyServer();
    fprintf(stderr, "subor %s nema adresu a port servera, neponukam ziadny\n", cesta);
    return 0;
}

int ulozPoslednyServer(const char* adresa, int port) {
    if (!jeAdresaServera(adresa) || port < 1 || port > 65535) return 0;
    char cesta[DLZKA_CESTY], text[MAX_ADRESA_SERVERA + 16];
    cestaSuboru(cesta, sizeof cesta);
    // Looked at first, even when never read in this run: what is there may be no file of ours.
    if (FILE* f = otvorNaCitanie(cesta, MAX_SUBOR)) fclose(f);
    if (jeOdmietnuty(cesta)) return 0; // then it stays
    int n = snprintf(text, sizeof text, "%s\n%d\n", adresa, port);
    return zapisSubor(cesta, text, (size_t)n, "subor %s sa neda otvorit pre zapis!\n");
}
