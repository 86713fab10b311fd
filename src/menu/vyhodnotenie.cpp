#include "vyhodnotenie.h"
#include "interface.h"
#include "kurzor.h"
#include "mainMenu.h"
#include "widget_button.h"
#include "widget_label.h"

#include <cstdio>
#include <cstdlib>

static Button* cudlikOk = nullptr;
static int pocet = 0;
static Label** mena = nullptr;
static Label** score = nullptr;

void initVyhodnotenie() {
    cudlikOk = newButton(258, 405, "Ok");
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
        if (atoi(score[j - 1]->text) < atoi(score[j]->text)) {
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

void kresliVyhodnotenie() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    for (int i = 0; i < pocet; i++) {
        kresliLabel(mena[i]);
        kresliLabel(score[i]);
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
