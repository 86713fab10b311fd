/*
 * Collects the results of a match, keeps them sorted and draws them with the winners marked.
 * noveVyhodnotenie makes a fixed number of placeholder rows, then pridajVyhodnotenie fills them
 * one by one, and Ok frees them and moves on to the chosen screen. The label texts are the only
 * store of names and scores, so sorting and the choice of winners read the numbers back out of
 * them. vyhodnoteniePotom has to be called after noveVyhodnotenie, which resets the target to the
 * main menu.
 */
#include "vyhodnotenie.h"
#include "citanie.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "tapeta.h"
#include "text.h"
#include "widget_button.h"
#include "widget_label.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static struct {
    Button* cudlikOk = nullptr;
    int pocet = 0;
    Label** mena = nullptr;
    Label** score = nullptr;
    unsigned int potom = MIESTO_MENU; // the screen Ok leads to
    // The title's own larger font, opened again when the language names another font or size.
    TTF_Font* velkyFont = nullptr;
    // Name and size velkyFont was last opened with; velkyFont() compares them to tell whether the
    // font still fits the language.
    char fontMeno[256] = "";
    int fontVelkost = 0;
} s_vyhodnotenie;

void initVyhodnotenie() {
    s_vyhodnotenie.cudlikOk = newButton(258, 405, Text(TEXT_OK));
    s_vyhodnotenie.pocet = 0;
}

// Rows and the large font are released here along with the button, so leaving without a click on
// Ok still frees them.
void quitVyhodnotenie() {
    odstranVyhodnotenie();
    destroyButton(s_vyhodnotenie.cudlikOk);
    s_vyhodnotenie.cudlikOk = nullptr;
    if (s_vyhodnotenie.velkyFont) TTF_CloseFont(s_vyhodnotenie.velkyFont);
    s_vyhodnotenie.velkyFont = nullptr;
    s_vyhodnotenie.fontMeno[0] = 0;
}

// Frees the previous rows first. A negative count becomes 0, and the arrays still get one element
// then, though no label is made.
void noveVyhodnotenie(int count) {
    odstranVyhodnotenie();
    if (count < 0) count = 0;
    int pocet = s_vyhodnotenie.pocet = count;
    s_vyhodnotenie.mena = new Label*[pocet > 0 ? pocet : 1];
    s_vyhodnotenie.score = new Label*[pocet > 0 ? pocet : 1];
    for (int i = 0; i < pocet; i++) {
        s_vyhodnotenie.mena[i] = newLabel(220, vyhodnotenieRiadokY(i), -3, "???");
        s_vyhodnotenie.score[i] = newLabel(420, vyhodnotenieRiadokY(i), -3, "-1");
    }
    s_vyhodnotenie.potom = MIESTO_MENU;
}

void vyhodnoteniePotom(unsigned int miesto) {
    s_vyhodnotenie.potom = miesto;
}

// Swaps only the texts, so each label keeps its place on the screen. The copy t is there just to
// hold a's old text; zmenLabel runs on both labels once the texts are final.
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
    int pocet = s_vyhodnotenie.pocet;
    Label **mena = s_vyhodnotenie.mena, **score = s_vyhodnotenie.score;
    if (pocet <= 0 || !mena || !score) return;
    // The last row is overwritten, so no more than pocet results may be added. With three rows,
    // adding 5 gives 5, -1, -1; adding 9 then replaces the last -1 and climbs to give 9, 5, -1.
    snprintf(mena[pocet - 1]->text, sizeof mena[pocet - 1]->text, "%s", name ? name : "");
    snprintf(score[pocet - 1]->text, sizeof score[pocet - 1]->text, "%d", s);
    zmenLabel(mena[pocet - 1]);
    zmenLabel(score[pocet - 1]);
    for (int j = pocet - 1; j >= 1; j--) {
        // Compared as numbers, since as text "10" would sort below "9".
        if (cisloNaZaciatku(score[j - 1]->text) < cisloNaZaciatku(score[j]->text)) {
            prehodTexty(mena[j - 1], mena[j]);
            prehodTexty(score[j - 1], score[j]);
        }
    }
}

// May be called again on an empty table: the loop has no rows to visit and delete[] accepts null.
// The reset count also keeps the drawing code away from the freed labels.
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

// Row 0 is at 182 and row 3 at 182 + 20 * 3 = 242.
int vyhodnotenieRiadokY(int i) {
    return VYHODNOTENIE_PRVY_RIADOK + VYHODNOTENIE_RIADOK * i;
}

static int vyplneny(int i) {
    return strcmp(s_vyhodnotenie.mena[i]->text, "???") != 0;
}

static int skoreRiadku(int i) {
    return cisloNaZaciatku(s_vyhodnotenie.score[i]->text);
}

// Once somebody was beaten every row with the best score wins; with nobody beaten nobody won.
static int jeVitaz(int i) {
    // Row 0 holds the best score because the rows are sorted. Scores 5, 5, 3 make rows 0 and 1
    // winners, while 4, 4 make none. Unfilled rows do not count as beaten.
    int porazeny = 0;
    for (int j = 0; j < s_vyhodnotenie.pocet; j++)
        if (vyplneny(j) && skoreRiadku(j) < skoreRiadku(0)) porazeny = 1;
    return porazeny && vyplneny(i) && skoreRiadku(i) == skoreRiadku(0);
}

// The count is checked before vyplneny(0) touches the first label. A single filled row is a draw
// too, as nobody was beaten.
static int jeRemiza() {
    if (s_vyhodnotenie.pocet <= 0 || !vyplneny(0)) return 0;
    for (int i = 0; i < s_vyhodnotenie.pocet; i++)
        if (jeVitaz(i)) return 0;
    return 1;
}

// Gives the language's font at twice its size, reopened only when name or size differs from the
// last call. After a failed opening the pointer is null, so the next call tries again and the
// caller uses the menu font meanwhile.
static TTF_Font* velkyFont() {
    const char* meno = getJazykFont();
    int velkost = getJazykFontSize() * 2;
    if (s_vyhodnotenie.velkyFont && strcmp(meno, s_vyhodnotenie.fontMeno) == 0 &&
        velkost == s_vyhodnotenie.fontVelkost)
        return s_vyhodnotenie.velkyFont;
    if (s_vyhodnotenie.velkyFont) TTF_CloseFont(s_vyhodnotenie.velkyFont);
    char cesta[512];
    snprintf(cesta, sizeof cesta, "./fonts/%s", meno);
    s_vyhodnotenie.velkyFont = TTF_OpenFont(cesta, velkost);
    snprintf(s_vyhodnotenie.fontMeno, sizeof s_vyhodnotenie.fontMeno, "%s", meno);
    s_vyhodnotenie.fontVelkost = velkost;
    return s_vyhodnotenie.velkyFont;
}

// A large text centred on y, with a dark shadow so that it stands off the background; in the menu
// font when the large one cannot be opened.
static void kresliVelkyText(const char* text, int y) {
    static const SDL_Color zlta = {255, 214, 92, 0}, tien = {20, 10, 30, 0};
    TTF_Font* f = velkyFont();
    SDL_Surface* t = f ? renderTextFontom(f, text, zlta) : renderText(text, zlta);
    SDL_Surface* s = f ? renderTextFontom(f, text, tien) : renderText(text, tien);
    if (t && s) {
        // The shadow lies 2 pixels right and down and is drawn first, so the letters cover it. A
        // text 100 pixels wide starts at 320 - 50 = 270, its shadow at 272.
        SDL_Rect kamTien = {(Sint16)(322 - s->w / 2), (Sint16)(y - s->h / 2 + 2), 0, 0};
        SDL_BlitSurface(s, nullptr, screen, &kamTien);
        SDL_Rect kam = {(Sint16)(320 - t->w / 2), (Sint16)(y - t->h / 2), 0, 0};
        SDL_BlitSurface(t, nullptr, screen, &kam);
    }
    // Freed separately, because one of the two may have failed to render.
    if (t) SDL_FreeSurface(t);
    if (s) SDL_FreeSurface(s);
}

// Reaches from 30 pixels left of the rank column to 10 right of skoreX: with poradieX 180 and
// skoreX 440 it would start at 150 and be 300 wide. Its height equals the row step, so the bands
// of neighbouring winners meet without a gap.
SDL_Rect vyhodnoteniePasVitaza(int i) {
    return {(Sint16)(stlpceTabulky.poradieX - 30), (Sint16)(vyhodnotenieRiadokY(i) - 1),
            (Uint16)(stlpceTabulky.skoreX - stlpceTabulky.poradieX + 40), (Uint16)VYHODNOTENIE_RIADOK};
}

// The winner's row: white letters on a deep red band, readable on any part of the background.
static void kresliRiadok(int i) {
    char poradie[16];
    snprintf(poradie, sizeof poradie, "%d.", i + 1);
    int vitaz = jeVitaz(i);
    if (vitaz) {
        SDL_Rect pas = vyhodnoteniePasVitaza(i);
        SDL_FillRect(screen, &pas,
                     SDL_MapRGB(screen->format, VYHODNOTENIE_PAS_R, VYHODNOTENIE_PAS_G, VYHODNOTENIE_PAS_B));
    }
    kresliRiadokTabulky(&stlpceTabulky, vyhodnotenieRiadokY(i), poradie, s_vyhodnotenie.mena[i]->text,
                        s_vyhodnotenie.score[i]->text, RIADOK_BIELY);
}

void kresliVyhodnotenie() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    // Without a font or screen the texts are left out, but the button and cursor are still handled
    // below.
    if (g_font && screen) {
        kresliVelkyText(Text(TEXT_VYSLEDKY), VYHODNOTENIE_NADPIS_Y);
        kresliRiadokTabulky(&stlpceTabulky, VYHODNOTENIE_PRVY_RIADOK - 26, "#", Text(TEXT_MENO),
                            Text(TEXT_SKORE), RIADOK_NADPIS);
        for (int i = 0; i < s_vyhodnotenie.pocet; i++)
            kresliRiadok(i);
        // The draw text is centred 24 pixels below the end of the last row: two rows give 222 + 24
        // = 246.
        if (jeRemiza()) kresliVelkyText(Text(TEXT_REMIZA), vyhodnotenieRiadokY(s_vyhodnotenie.pocet) + 24);
    }
    kresliButton(s_vyhodnotenie.cudlikOk);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaVyhodnotenie() {
    akciaButton();
    if (isKlik(s_vyhodnotenie.cudlikOk)) {
        // Clears the rows but not potom, which the next line still needs.
        odstranVyhodnotenie();
        setMiesto_v_hre(s_vyhodnotenie.potom);
    }
}
