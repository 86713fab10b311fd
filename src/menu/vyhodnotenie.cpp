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

static Button* cudlikOk = nullptr;
static int pocet = 0;
static Label** mena = nullptr;
static Label** score = nullptr;

void initVyhodnotenie() {
    cudlikOk = newButton(258, 405, Text(TEXT_OK));
    pocet = 0;
}

void quitVyhodnotenie() {
    odstranVyhodnotenie();
    destroyButton(cudlikOk);
    cudlikOk = nullptr;
}

void noveVyhodnotenie(int count) {
    odstranVyhodnotenie();
    if (count < 0) count = 0;
    pocet = count;
    mena = new Label*[pocet > 0 ? pocet : 1];
    score = new Label*[pocet > 0 ? pocet : 1];
    for (int i = 0; i < pocet; i++) {
        mena[i] = newLabel(220, 150 + 20 * i, -3, "???");
        score[i] = newLabel(420, 150 + 20 * i, -3, "-1");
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
    if (pocet <= 0 || !mena || !score) return;
    snprintf(mena[pocet - 1]->text, sizeof mena[pocet - 1]->text, "%s", name ? name : "");
    snprintf(score[pocet - 1]->text, sizeof score[pocet - 1]->text, "%d", s);
    zmenLabel(mena[pocet - 1]);
    zmenLabel(score[pocet - 1]);
    for (int j = pocet - 1; j >= 1; j--) {
        if (cisloNaZaciatku(score[j - 1]->text) < cisloNaZaciatku(score[j]->text)) {
            prehodTexty(mena[j - 1], mena[j]);
            prehodTexty(score[j - 1], score[j]);
        }
    }
}

void odstranVyhodnotenie() {
    for (int i = 0; i < pocet; i++) {
        if (mena) destroyLabel(mena[i]);
        if (score) destroyLabel(score[i]);
    }
    delete[] mena;
    delete[] score;
    mena = score = nullptr;
    pocet = 0;
}

static int vyplneny(int i) {
    return strcmp(mena[i]->text, "???") != 0;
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
    int najlepsie = pocet > 0 ? cisloNaZaciatku(score[0]->text) : 0, porazeny = 0;
    for (int i = 0; i < pocet; i++)
        if (vyplneny(i) && cisloNaZaciatku(score[i]->text) < najlepsie) porazeny = 1;
    for (int i = 0; i < pocet; i++) {
        char poradie[16];
        snprintf(poradie, sizeof poradie, "%d.", i + 1);
        // Every row with the best score wins, once somebody was beaten: a draw of all has no winner.
        int vitaz = porazeny && vyplneny(i) && cisloNaZaciatku(score[i]->text) == najlepsie;
        kresliRiadokTabulky(&stlpceTabulky, 150 + 20 * i, poradie, mena[i]->text, score[i]->text,
                            vitaz ? RIADOK_CERVENY : RIADOK_BIELY);
    }
    kresliButton(cudlikOk);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaVyhodnotenie() {
    akciaButton();
    if (isKlik(cudlikOk)) {
        odstranVyhodnotenie();
        setMiesto_v_hre(MIESTO_MENU);
    }
}
