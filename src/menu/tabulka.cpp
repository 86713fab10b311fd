#include "tabulka.h"
#include "utf8.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "subory.h"
#include "w32func.h"
#include "widget_button.h"
#include "widget_label.h"

#include <SDL/SDL_ttf.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

struct TabulkaStav {
    Zaznam zoznam[11] = {};
    char cesta[DLZKA_CESTY] = "";
    SDL_Surface* g_tapeta = nullptr;
    Button* cudlikOk = nullptr;
    int zvyraznenyRiadok = -1;
};
static TabulkaStav s_tabulka;

Zaznam* zoznamTabulky() {
    return s_tabulka.zoznam;
}

// The starting rows' name in the player's language; the file keeps a name as one word.
static void predvoleneMeno(char* meno, size_t size) {
    snprintf(meno, size, "%s", Text(TEXT_HRAC));
    orezUtf8(meno);
    for (char* c = meno; *c; c++)
        if (isspace((unsigned char)*c)) *c = '_';
    if (!meno[0]) snprintf(meno, size, "player");
}

void initTabulka() {
    s_tabulka.g_tapeta = loadImage("./image/main_menu.png", 0);
    s_tabulka.cudlikOk = newButton(258, 405, Text(TEXT_OK));
    snprintf(s_tabulka.cesta, sizeof s_tabulka.cesta, "%s/hiscore", getDomovskyAdresar());
    // The starting rows stand also where a file that is refused or short gives none.
    for (int i = 0; i < 10; i++) {
        predvoleneMeno(s_tabulka.zoznam[i].meno, sizeof s_tabulka.zoznam[i].meno);
        s_tabulka.zoznam[i].score = 0;
    }
    struct stat st;
    if (lstat(s_tabulka.cesta, &st) != 0) {
        printf("Vytvaram tabulku %s\n", s_tabulka.cesta);
        ulozTabulku();
    }
    s_tabulka.zvyraznenyRiadok = -1;
    nacitajTabulku();
}

void quitTabulka() {
    if (s_tabulka.g_tapeta) SDL_FreeSurface(s_tabulka.g_tapeta);
    s_tabulka.g_tapeta = nullptr;
    destroyButton(s_tabulka.cudlikOk);
    s_tabulka.cudlikOk = nullptr;
}

// Ten lines of "name score"; a short or broken file leaves the rest of the table as it was.
void nacitajTabulku() {
    FILE* f = otvorNaCitanie(s_tabulka.cesta, SUBOR_MALY);
    if (!f) {
        if (errno == ENOENT) fprintf(stderr, "subor %s sa neda otvorit!\n", s_tabulka.cesta);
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
        snprintf(s_tabulka.zoznam[i].meno, sizeof s_tabulka.zoznam[i].meno, "%s", meno);
        orezUtf8(s_tabulka.zoznam[i].meno);
        s_tabulka.zoznam[i].score = s;
    }
    fclose(f);
}

// Written beside the old file and renamed over it, so a failed write keeps the old table.
void ulozTabulku() {
    FILE* f = zacniZapis(s_tabulka.cesta, "subor %s sa neda otvorit pre zapis!\n");
    if (!f) return;
    for (int i = 0; i < 10; i++)
        fprintf(f, "%s %d\n", s_tabulka.zoznam[i].meno, s_tabulka.zoznam[i].score);
    dokonciZapis(f, s_tabulka.cesta);
}

int vlozDoTabulky(const char* name, int score) {
    snprintf(s_tabulka.zoznam[10].meno, sizeof s_tabulka.zoznam[10].meno, "%s", name ? name : "");
    orezUtf8(s_tabulka.zoznam[10].meno);
    s_tabulka.zoznam[10].score = score;
    int uspech = 0;
    for (int i = 10; i >= 1; i--) {
        if (s_tabulka.zoznam[i].score > s_tabulka.zoznam[i - 1].score) {
            Zaznam t = s_tabulka.zoznam[i];
            s_tabulka.zoznam[i] = s_tabulka.zoznam[i - 1];
            s_tabulka.zoznam[i - 1] = t;
            s_tabulka.zvyraznenyRiadok = i - 1;
            uspech = 1;
        }
    }
    return uspech;
}

void vypisTabulku() {
    for (int i = 0; i < 10; i++)
        printf("%2d) %20s %3d\n", i + 1, s_tabulka.zoznam[i].meno, s_tabulka.zoznam[i].score);
}

void kresliTabulka() {
    if (s_tabulka.g_tapeta && screen) kresliPozadie(s_tabulka.g_tapeta);
    kresliRiadokTabulky(&stlpceTabulky, 125, "#", Text(TEXT_MENO), Text(TEXT_SKORE), RIADOK_NADPIS);
    for (int i = 0; i < 10; i++) {
        char poradie[8], skore[16];
        snprintf(poradie, sizeof poradie, "%d.", i + 1);
        snprintf(skore, sizeof skore, "%d", s_tabulka.zoznam[i].score);
        kresliRiadokTabulky(&stlpceTabulky, 150 + 20 * i, poradie, s_tabulka.zoznam[i].meno, skore,
                            i == s_tabulka.zvyraznenyRiadok ? RIADOK_CERVENY : RIADOK_BIELY);
    }
    kresliButton(s_tabulka.cudlikOk);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaTabulka() {
    akciaButton();
    if (isKlik(s_tabulka.cudlikOk)) setMiesto_v_hre(MIESTO_MENU);
}
