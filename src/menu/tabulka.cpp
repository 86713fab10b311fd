#include "tabulka.h"
#include "interface.h"
#include "kurzor.h"
#include "w32func.h"
#include "widget_button.h"

#include <SDL/SDL_ttf.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

Zaznam zoznamTabulka[11] = {};

static char cesta[256] = "";
static SDL_Surface* g_tapeta = nullptr;
static Button* cudlikOk = nullptr;
static int zvyraznenyRiadok = -1;
static const SDL_Color farba_pisma = {255, 255, 255, 0};
static const SDL_Color farba_pisma_cervena = {255, 0, 0, 0};

void initTabulka() {
    g_tapeta = loadImage("./image/main_menu.png", 0);
    cudlikOk = newButton(258, 405, "Ok");
    snprintf(cesta, sizeof cesta, "%s/hiscore", getDomovskyAdresar());
    struct stat st;
    if (stat(cesta, &st) != 0) {
        printf("Vytvaram tabulku %s\n", cesta);
        for (int i = 0; i < 10; i++) {
            snprintf(zoznamTabulka[i].meno, sizeof zoznamTabulka[i].meno, "player");
            zoznamTabulka[i].score = 0;
        }
        ulozTabulku();
    }
    zvyraznenyRiadok = -1;
    nacitajTabulku();
}

void quitTabulka() {
    if (g_tapeta) SDL_FreeSurface(g_tapeta);
    g_tapeta = nullptr;
    destroyButton(cudlikOk);
    cudlikOk = nullptr;
}

// A name cut to 31 bytes may end inside a UTF-8 letter: drop that broken tail.
static void odstranNeuplnyZnak(char* s) {
    size_t n = strlen(s), i = n;
    while (i > 0 && ((unsigned char)s[i - 1] & 0xC0) == 0x80)
        i--;
    if (i == 0) return;
    unsigned char lead = (unsigned char)s[i - 1];
    size_t dlzka = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (n - (i - 1) < dlzka) s[i - 1] = 0;
}

// Ten lines of "name score"; a short or broken file leaves the rest of the table as it was.
void nacitajTabulku() {
    FILE* f = fopen(cesta, "r");
    if (!f) {
        fprintf(stderr, "subor %s sa neda otvorit!\n", cesta);
        return;
    }
    for (int i = 0; i < 10; i++) {
        char meno[32];
        int s = 0;
        if (fscanf(f, "%31s", meno) != 1) break;
        // A longer name is cut to 31 characters; the rest of the word is not the score.
        int c;
        while ((c = fgetc(f)) != EOF && !isspace(c)) {
        }
        if (fscanf(f, "%d", &s) != 1) break;
        snprintf(zoznamTabulka[i].meno, sizeof zoznamTabulka[i].meno, "%s", meno);
        odstranNeuplnyZnak(zoznamTabulka[i].meno);
        zoznamTabulka[i].score = s;
    }
    fclose(f);
}

// Written beside the old file and renamed over it, so a failed write keeps the old table.
void ulozTabulku() {
    FILE* f = zacniZapis(cesta, "subor %s sa neda otvorit pre zapis!\n");
    if (!f) return;
    for (int i = 0; i < 10; i++)
        fprintf(f, "%s %d\n", zoznamTabulka[i].meno, zoznamTabulka[i].score);
    dokonciZapis(f, cesta);
}

int vlozDoTabulky(const char* name, int score) {
    snprintf(zoznamTabulka[10].meno, sizeof zoznamTabulka[10].meno, "%s", name ? name : "");
    odstranNeuplnyZnak(zoznamTabulka[10].meno);
    zoznamTabulka[10].score = score;
    int uspech = 0;
    for (int i = 10; i >= 1; i--) {
        if (zoznamTabulka[i].score > zoznamTabulka[i - 1].score) {
            Zaznam t = zoznamTabulka[i];
            zoznamTabulka[i] = zoznamTabulka[i - 1];
            zoznamTabulka[i - 1] = t;
            zvyraznenyRiadok = i - 1;
            uspech = 1;
        }
    }
    return uspech;
}

void vypisTabulku() {
    for (int i = 0; i < 10; i++)
        printf("%2d) %20s %3d\n", i + 1, zoznamTabulka[i].meno, zoznamTabulka[i].score);
}

// Characters of a UTF-8 text: every byte but the continuation bytes starts one.
static int pocetZnakov(const char* s) {
    int n = 0;
    for (; *s; s++)
        if (((unsigned char)*s & 0xC0) != 0x80) n++;
    return n;
}

// One row as drawn: the name right-aligned in ten characters, not bytes, so that a name with
// accents or in Cyrillic stands where an ASCII name of the same length does.
static void riadokTabulky(int i, char* out, size_t size) {
    const char* meno = zoznamTabulka[i].meno;
    int medzery = 10 - pocetZnakov(meno);
    if (medzery < 0) medzery = 0;
    snprintf(out, size, "%2d) %*s%.31s %3d", i + 1, medzery, "", meno, zoznamTabulka[i].score);
}

void kresliTabulka() {
    if (g_tapeta && screen) SDL_BlitSurface(g_tapeta, nullptr, screen, nullptr);
    for (int i = 0; i < 10 && g_font && screen; i++) {
        char riadok[128];
        riadokTabulky(i, riadok, sizeof riadok);
        SDL_Surface* t = renderText(riadok, i == zvyraznenyRiadok ? farba_pisma_cervena : farba_pisma);
        if (!t) continue;
        SDL_Rect kam = {(Sint16)(320 - t->w / 2), (Sint16)(150 + 20 * i), 0, 0};
        SDL_BlitSurface(t, nullptr, screen, &kam);
        SDL_FreeSurface(t);
    }
    kresliButton(cudlikOk);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaTabulka() {
    akciaButton();
    if (isKlik(cudlikOk)) setMiesto_v_hre(MIESTO_MENU);
}
