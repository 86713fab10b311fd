#include "vyhodnotenie.h"
#include "citanie.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "tapeta.h"
#include "widget_button.h"
#include "widget_label.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct VyhodnotenieStav {
    Button* cudlikOk = nullptr;
    int pocet = 0;
    Label** mena = nullptr;
    Label** score = nullptr;
};
static VyhodnotenieStav s_vyhodnotenie;

void initVyhodnotenie() {
    s_vyhodnotenie.cudlikOk = newButton(258, 405, Text(TEXT_OK));
    s_vyhodnotenie.pocet = 0;
}

void quitVyhodnotenie() {
    odstranVyhodnotenie();
    destroyButton(s_vyhodnotenie.cudlikOk);
    s_vyhodnotenie.cudlikOk = nullptr;
}

void noveVyhodnotenie(int count) {
    odstranVyhodnotenie();
    if (count < 0) count = 0;
    s_vyhodnotenie.pocet = count;
    s_vyhodnotenie.mena = new Label*[s_vyhodnotenie.pocet > 0 ? s_vyhodnotenie.pocet : 1];
    s_vyhodnotenie.score = new Label*[s_vyhodnotenie.pocet > 0 ? s_vyhodnotenie.pocet : 1];
    for (int i = 0; i < s_vyhodnotenie.pocet; i++) {
        s_vyhodnotenie.mena[i] = newLabel(220, 150 + 20 * i, -3, "???");
        s_vyhodnotenie.score[i] = newLabel(420, 150 + 20 * i, -3, "-1");
    }
}

static void prehodTexty(Label* a, Label* b) {
    Label t = *a;
    snprintf(a->text, sizeof a->text, "%s", b->text);
    snprintf(b->text, sizeof b->text, "%s", t.text);
    zmenLabel(a);
    zmenLabel(b);
}

// One step of a descending insertion sort: the new result starts in the last row and climbs past
// every smaller score; equal scores keep the earlier player above.
void pridajVyhodnotenie(const char* name, int s) {
    if (s_vyhodnotenie.pocet <= 0 || !s_vyhodnotenie.mena || !s_vyhodnotenie.score) return;
    snprintf(s_vyhodnotenie.mena[s_vyhodnotenie.pocet - 1]->text,
             sizeof s_vyhodnotenie.mena[s_vyhodnotenie.pocet - 1]->text, "%s", name ? name : "");
    snprintf(s_vyhodnotenie.score[s_vyhodnotenie.pocet - 1]->text,
             sizeof s_vyhodnotenie.score[s_vyhodnotenie.pocet - 1]->text, "%d", s);
    zmenLabel(s_vyhodnotenie.mena[s_vyhodnotenie.pocet - 1]);
    zmenLabel(s_vyhodnotenie.score[s_vyhodnotenie.pocet - 1]);
    for (int j = s_vyhodnotenie.pocet - 1; j >= 1; j--) {
        if (cisloNaZaciatku(s_vyhodnotenie.score[j - 1]->text) <
            cisloNaZaciatku(s_vyhodnotenie.score[j]->text)) {
            prehodTexty(s_vyhodnotenie.mena[j - 1], s_vyhodnotenie.mena[j]);
            prehodTexty(s_vyhodnotenie.score[j - 1], s_vyhodnotenie.score[j]);
        }
    }
}

void odstranVyhodnotenie() {
    for (int i = 0; i < s_vyhodnotenie.pocet; i++) {
        if (s_vyhodnotenie.mena) destroyLabel(s_vyhodnotenie.mena[i]);
        if (s_vyhodnotenie.score) destroyLabel(s_vyhodnotenie.score[i]);
    }
    delete[] s_vyhodnotenie.mena;
    delete[] s_vyhodnotenie.score;
    s_vyhodnotenie.mena = s_vyhodnotenie.score = nullptr;
    s_vyhodnotenie.pocet = 0;
}

static int vyplneny(int i) {
    return strcmp(s_vyhodnotenie.mena[i]->text, "???") != 0;
}

// The title, centred over the table under the logo.
static void kresliNadpis() {
    if (!g_font || !screen) return;
    static const SDL_Color zlta = {255, 214, 92, 0};
    SDL_Surface* t = renderText(Text(TEXT_VYSLEDKY), zlta);
    if (!t) return;
    SDL_Rect kam = {(Sint16)(320 - t->w / 2), 100, 0, 0};
    SDL_BlitSurface(t, nullptr, screen, &kam);
    SDL_FreeSurface(t);
}

void kresliVyhodnotenie() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    kresliNadpis();
    kresliRiadokTabulky(&stlpceTabulky, 125, "#", Text(TEXT_MENO), Text(TEXT_SKORE), RIADOK_NADPIS);
    int najlepsie = s_vyhodnotenie.pocet > 0 ? cisloNaZaciatku(s_vyhodnotenie.score[0]->text) : 0,
        porazeny = 0;
    for (int i = 0; i < s_vyhodnotenie.pocet; i++)
        if (vyplneny(i) && cisloNaZaciatku(s_vyhodnotenie.score[i]->text) < najlepsie) porazeny = 1;
    for (int i = 0; i < s_vyhodnotenie.pocet; i++) {
        char poradie[16];
        snprintf(poradie, sizeof poradie, "%d.", i + 1);
        // Every row with the best score wins, once somebody was beaten: a draw of all has no winner.
        int vitaz = porazeny && vyplneny(i) && cisloNaZaciatku(s_vyhodnotenie.score[i]->text) == najlepsie;
        kresliRiadokTabulky(&stlpceTabulky, 150 + 20 * i, poradie, s_vyhodnotenie.mena[i]->text,
                            s_vyhodnotenie.score[i]->text, vitaz ? RIADOK_CERVENY : RIADOK_BIELY);
    }
    kresliButton(s_vyhodnotenie.cudlikOk);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaVyhodnotenie() {
    akciaButton();
    if (isKlik(s_vyhodnotenie.cudlikOk)) {
        odstranVyhodnotenie();
        setMiesto_v_hre(MIESTO_MENU);
    }
}
