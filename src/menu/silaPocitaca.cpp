/*
 * Keeps one choice in three places: nastaveniaHodnoty.silaAI, the word on the label and the file
 * ai.conf. initSilaPocitaca reads the file and makes the label, a press in akciaSilaPocitaca moves
 * to the next strength and saves it at once, and quitSilaPocitaca saves it again. Changes go
 * through nastavSilu, so the value and the word stay together.
 */
#include "silaPocitaca.h"

#include "ai.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaHodnoty.h"
#include "subory.h"
#include "w32func.h"
#include "widget_label.h"

#include <cstdio>
#include <cstring>

// The strength is the index here and in TEXTY, so both must keep the same order. These words go
// into the file and are not translated.
static const char* const SLOVA[POCET_SIL] = {"classic", "normal", "hard"};
static const int TEXTY[POCET_SIL] = {TEXT_SILA_KLASICKA, TEXT_SILA_NORMALNA, TEXT_SILA_TAZKA};
// More than any line the file holds: a longer file is not ours.
static const int MAX_SUBOR = 64;

static struct {
    Label* napis = nullptr;
    int stlacene = 0; // the mouse button was down the tick before
} s_sila;

static void cestaSuboru(char* cesta, size_t n) {
    snprintf(cesta, n, "%s/ai.conf", getDomovskyAdresar());
}

int silaZTextu(const char* text) {
    if (!text) return -1;
    // Only the first line counts: "hard\r\n" gives 4. The lengths must be equal as well, so
    // neither "har" nor "harder" passes for "hard".
    size_t n = strcspn(text, "\r\n");
    for (int s = 0; s < POCET_SIL; s++)
        if (n == strlen(SLOVA[s]) && strncmp(text, SLOVA[s], n) == 0) return s;
    return -1;
}

int citajSiluPocitaca() {
    char cesta[600];
    cestaSuboru(cesta, sizeof cesta);
    FILE* f = otvorNaCitanie(cesta, MAX_SUBOR); // it names a refused file itself
    if (!f) return -1;
    char text[MAX_SUBOR + 1] = "";
    // Reads at most MAX_SUBOR bytes, which leaves the last place in text for the closing zero.
    size_t n = fread(text, 1, MAX_SUBOR, f);
    text[n] = 0;
    fclose(f);
    int sila = silaZTextu(text);
    if (sila < 0) fprintf(stderr, "subor %s nehovori classic, normal ani hard, beriem normal\n", cesta);
    return sila;
}

int ulozSiluPocitaca(int sila) {
    if (sila < 0 || sila >= POCET_SIL) return 0;
    char cesta[600], text[32];
    cestaSuboru(cesta, sizeof cesta);
    if (jeOdmietnuty(cesta)) return 0; // what is there is no file of ours: it stays
    int n = snprintf(text, sizeof text, "%s\n", SLOVA[sila]);
    return zapisSubor(cesta, text, (size_t)n, "subor %s sa neda otvorit pre zapis!\n");
}

static void nastavSilu(int sila) {
    nastaveniaHodnoty.silaAI = sila;
    // Without a label the value is still set; only the word is skipped.
    if (!s_sila.napis) return;
    snprintf(s_sila.napis->text, sizeof s_sila.napis->text, "%s", Text(TEXTY[sila]));
    zmenLabel(s_sila.napis);
}

void initSilaPocitaca(int x, int y) {
    // A second init replaces the label instead of leaving the old one behind.
    destroyLabel(s_sila.napis);
    s_sila.napis = newLabel(x, y, -2, "");
    int sila = citajSiluPocitaca();
    nastavSilu(sila >= 0 ? sila : SILA_NORMALNA);
    s_sila.stlacene = 0;
}

void posunSilaPocitaca(int x, int y) {
    if (!s_sila.napis) return;
    s_sila.napis->x = x;
    s_sila.napis->y = y;
    nastavSilu(nastaveniaHodnoty.silaAI); // the word in the language now chosen
}

void quitSilaPocitaca() {
    ulozSiluPocitaca(nastaveniaHodnoty.silaAI);
    destroyLabel(s_sila.napis);
    s_sila.napis = nullptr;
}

void akciaSilaPocitaca(int aktivny) {
    if (!s_sila.napis) return;
    s_sila.napis->aktivny = aktivny;
    int mx = 0, my = 0;
    int dole = (stavMysi(&mx, &my) & SDL_BUTTON(1)) != 0;
    // The word can be hit four pixels above and below its box too.
    bool nad = s_sila.napis->x <= mx && mx < s_sila.napis->x + s_sila.napis->w && s_sila.napis->y - 4 <= my &&
               my < s_sila.napis->y + s_sila.napis->h + 4;
    if (dole && !s_sila.stlacene && nad && aktivny) {
        // Goes round: after the last strength, (2 + 1) % 3 gives 0, the classic one.
        nastavSilu((nastaveniaHodnoty.silaAI + 1) % POCET_SIL);
        ulozSiluPocitaca(nastaveniaHodnoty.silaAI);
    }
    // Noted even while inactive or outside the word, so a button already held does not count as a
    // press when it is dragged in.
    s_sila.stlacene = dole;
}

void kresliSilaPocitaca() {
    kresliLabel(s_sila.napis);
}
