/*
 * Shows a screen of text lines that scroll up one pixel a tick behind an OK button leading back to
 * the menu. A line stops at height 0 and waits there; once the last one arrives, all are set below
 * again and the scroll repeats.
 */
#include "autory.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "tapeta.h"
#include "widget_button.h"
#include "widget_label.h"

enum { POCET_RIADKOV = 23 };

struct AutoryStav {
    Button* cudlikOk = nullptr;
    Label* napis[POCET_RIADKOV] = {};
};
static AutoryStav s_autory;

void initAutory() {
    s_autory.cudlikOk = newButton(258, 405, Text(TEXT_OK));
    // Takes the texts numbered 36 to 58, so these must stay in one unbroken run.
    for (int i = 0; i < POCET_RIADKOV; i++)
        s_autory.napis[i] = newLabel(-1, 0, -2, Text(36 + i));
}

void quitAutory() {
    destroyButton(s_autory.cudlikOk);
    s_autory.cudlikOk = nullptr;
    for (Label*& l : s_autory.napis) {
        destroyLabel(l);
        l = nullptr;
    }
}

// Groups of three lines 20 pixels apart, 40 pixels between groups; the last three after one more step.
void nastavTitulky() {
    int y = 330;
    // The first line starts at 370, the next two at 390 and 410, the second group at 450; the last
    // line starts at 950.
    for (int i = 0; i < POCET_RIADKOV; i++) {
        y += 20;
        if (i <= 19 && i % 3 == 0) y += 20;
        if (i == 20) y += 20;
        if (s_autory.napis[i]) s_autory.napis[i]->y = y;
    }
}

void akciaAutory() {
    for (Label* l : s_autory.napis)
        if (l && l->y > 0) l->y--;
    if (s_autory.napis[POCET_RIADKOV - 1] && s_autory.napis[POCET_RIADKOV - 1]->y <= 0) nastavTitulky();
    akciaButton();
    if (isKlik(s_autory.cudlikOk) == 1) setMiesto_v_hre(MIESTO_MENU);
}

void kresliAutory() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    for (Label* l : s_autory.napis)
        if (l && l->y > 100 && l->y <= 379) kresliLabel(l);
    kresliButton(s_autory.cudlikOk);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}
