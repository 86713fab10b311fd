/*
 * Draws the status strip under the field from pictures loaded once and kept in one shared state.
 * Both halves go through the same drawing code, each with its own table of positions. The score is
 * rendered to a surface that is reused from frame to frame until its text or the font changes.
 * Loading starts by releasing what is held, so it can be repeated.
 */
#include "panel.h"

#include "bulanec.h"
#include "ikonky.h"
#include "interface.h"
#include "snimka.h"
#include "vec.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>
#include <initializer_list>

struct PanelStav {
    SDL_Surface* g_panel = nullptr;
    SDL_Surface* g_naboj = nullptr;
    SDL_Surface* g_bonus = nullptr;
    // The score as last rendered: a match frame draws only what changed, and an unchanged text is kept.
    SDL_Surface* g_skore = nullptr;
    char textSkore[48] = "";
    // Taken anew at each rendering and passed along with g_skore when it is drawn.
    unsigned verziaSkore = 0;
    int sirkaSkore = 0; // measured, as the text is placed by
    TTF_Font* pismoSkore = nullptr;
};
static PanelStav s_panel;

static const int PANEL_Y = 430;
static const int SKORE_Y = 447;

// Where one player's half of the panel puts its pictures (top-left corners).
struct PolovicaPanela {
    int zbranX, zbranY;
    int bonusX, bonusY;
    int pruhX, pruhY;
    int nabojX, nabojY; // round mark i at nabojX + 5 i
    int nabijanieX;     // reload mark i at nabijanieX + 4 i, same row
};

static const PolovicaPanela PRAVA = {490, 455, 370, 450, 370, 470, 597, 460, 590};
static const PolovicaPanela LAVA = {100, 455, 160, 450, 160, 470, 20, 460, 9};

static void nakresli(SDL_Surface* obrazok, int zx, int zy, int zw, int zh, int x, int y) {
    // Sizes are checked before the casts below, since a negative one would wrap to a huge Uint16.
    // Zero is ordinary: a bonus with 4 ticks left gives a bar 4 / 5 = 0 pixels wide.
    if (!obrazok || !screen || zw <= 0 || zh <= 0) return;
    SDL_Rect zdroj = {Sint16(zx), Sint16(zy), Uint16(zw), Uint16(zh)};
    kresliObrazok(obrazok, &zdroj, Sint16(x), Sint16(y), 0);
}

static void nakresliCele(SDL_Surface* obrazok, int x, int y) {
    if (obrazok) nakresli(obrazok, 0, 0, obrazok->w, obrazok->h, x, y);
}

static void kresliPolovicu(const Bulanec* p, const PolovicaPanela& m) {
    nakresliCele(getIkonkaZbran(p->zbran), m.zbranX, m.zbranY);

    if (p->bonus != 0) {
        // The filling is 100 pixels at a full 500-tick bonus and loses one pixel every 5 ticks.
        nakresli(s_panel.g_bonus, 0, 0, 102, 4, m.pruhX, m.pruhY);
        nakresli(s_panel.g_bonus, 0, 4, p->casBonus / 5, 4, m.pruhX, m.pruhY);
        nakresliCele(getIkonkaBonus(p->bonus), m.bonusX, m.bonusY);
    }

    // The range check guards the array index; a weapon outside 0 to 7 counts as having no rounds.
    int naboje = (p->zbran >= 0 && p->zbran < 8) ? p->naboje[p->zbran] : 0;
    if (naboje > 0) {
        // Five marks at most: 3 rounds show three from source column 0 and two from column 4,
        // while 5 and 9 rounds look the same. With no rounds the row stays empty.
        for (int i = 0; i < 5; i++)
            nakresli(s_panel.g_naboj, i < naboje ? 0 : 4, 0, 4, 8, m.nabojX + 5 * i, m.nabojY);
    }

    if (p->casNabijania > 0 && p->casNabijania <= 100) {
        // Marks grow as the countdown falls: 100 gives 0, 35 gives 6 and 1 gives 9. Above 100 none
        // are drawn.
        int znacky = (100 - p->casNabijania) / 10;
        for (int i = 0; i < znacky; i++)
            nakresli(s_panel.g_naboj, 8, 0, 4, 8, m.nabijanieX + 4 * i, m.nabojY);
    }
}

void initPanel() {
    quitPanel();
    s_panel.g_panel = loadImage("./image/panel.png", 1);
    s_panel.g_naboj = loadImage("./image/naboj.png", 1);
    s_panel.g_bonus = loadImage("./image/cas_bonus.png", 0);
}

void quitPanel() {
    s_panel.textSkore[0] = 0;
    for (SDL_Surface** s : {&s_panel.g_panel, &s_panel.g_naboj, &s_panel.g_bonus, &s_panel.g_skore}) {
        if (*s) SDL_FreeSurface(*s);
        *s = nullptr;
    }
}

void kresliPanel(Bulanec* player, Bulanec* other) {
    if (!screen) return;
    nakresliCele(s_panel.g_panel, 0, PANEL_Y);
    if (player) kresliPolovicu(player, PRAVA);
    if (other) kresliPolovicu(other, LAVA);
    pridajPrekresli(&zoznamPrekresli, 0, PANEL_Y, 640, 50);

    if (!g_font || !player) return;
    char text[48];
    // The other player's score comes first because his half is on the left.
    if (other)
        snprintf(text, sizeof text, "%d : %d", other->score, player->score);
    else
        snprintf(text, sizeof text, "%d", player->score);
    // A failed rendering leaves g_skore null, so the next call tries again even with the same
    // text.
    if (!s_panel.g_skore || strcmp(text, s_panel.textSkore) != 0 || s_panel.pismoSkore != g_font) {
        if (s_panel.g_skore) SDL_FreeSurface(s_panel.g_skore);
        SDL_Color biela = {255, 255, 255, 0};
        int w = 0, h = 0;
        s_panel.g_skore = rozmerTextu(text, &w, &h) == 0 ? renderText(text, biela) : nullptr;
        snprintf(s_panel.textSkore, sizeof s_panel.textSkore, "%s", text);
        s_panel.verziaSkore = novaVerzia();
        s_panel.pismoSkore = g_font;
        s_panel.sirkaSkore = w;
    }
    if (s_panel.g_skore)
        kresliObrazok(s_panel.g_skore, nullptr, 320 - s_panel.sirkaSkore / 2, SKORE_Y, s_panel.verziaSkore);
}
