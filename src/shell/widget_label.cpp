#include "widget_label.h"
#include "interface.h"
#include "jazyk.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>

static const SDL_Color farba_pisma = {255, 255, 255, 0};
static const SDL_Color farba_pisma2 = {128, 128, 128, 0};
static const SDL_Color farba_cervena = {255, 0, 0, 0};
static const SDL_Color farba_nadpisu = {255, 214, 92, 0};

// Both ranked screens share one set of columns, over the stripes of their background.
const StlpceTabulky stlpceTabulky = {190, 205, 220, 500};

// Measures the text and turns the special anchors -1, -2, -3 into screen positions.
static void zmerajLabel(Label* l) {
    l->w = l->h = 0;
    if (g_font && l->text[0]) rozmerTextu(l->text, &l->w, &l->h);
    if (g_font && !l->text[0]) l->h = TTF_FontHeight(g_font);
    if (l->x == -1) l->x = 320 - l->w / 2;
    if (l->x == -2) l->x = 0;
    if (l->x == -3) l->x = 640 - l->w;
    if (l->y == -1) l->y = 240 - l->h / 2;
    if (l->y == -2) l->y = 0;
    if (l->y == -3) l->y = 480 - l->h;
}

Label* newLabel(int x, int y, int zarovnanie, const char* text) {
    Label* l = new Label;
    l->x = x;
    l->y = y;
    l->zarovnanie = zarovnanie;
    snprintf(l->text, sizeof l->text, "%s", text ? text : "");
    l->aktivny = 1;
    l->idTextu = idTextu(text);
    zmerajLabel(l);
    return l;
}

void zmenLabel(Label* l) {
    if (l) zmerajLabel(l);
}

int obnovLabel(Label* l) {
    if (!l || l->idTextu < 0 || strcmp(l->text, Text(l->idTextu)) == 0) return 0;
    snprintf(l->text, sizeof l->text, "%s", Text(l->idTextu));
    zmerajLabel(l);
    return 1;
}

void kresliLabel(Label* l) {
    obnovLabel(l);
    if (!l || !g_font || !screen || !l->text[0]) return;
    int x = l->x;
    if (l->zarovnanie == -1) x = l->x - l->w / 2;
    if (l->zarovnanie == -3) x = l->x - l->w;
    SDL_Surface* t = renderText(l->text, l->aktivny == 1 ? farba_pisma : farba_pisma2);
    if (!t) return;
    SDL_Rect kam = {(Sint16)x, (Sint16)l->y, 0, 0};
    SDL_BlitSurface(t, nullptr, screen, &kam);
    SDL_FreeSurface(t);
}

void destroyLabel(Label* l) {
    delete l;
}

// One text of a table row: its left edge at x (or its right edge, when doprava), at most sirka wide.
static void kresliBunku(const char* text, int x, int y, int sirka, int doprava, SDL_Color farba) {
    if (!text || !text[0]) return;
    SDL_Surface* t = renderText(text, farba);
    if (!t) return;
    SDL_Rect zdroj = {0, 0, (Uint16)(t->w < sirka ? t->w : sirka), (Uint16)t->h};
    SDL_Rect kam = {(Sint16)(doprava ? x - zdroj.w : x), (Sint16)y, 0, 0};
    SDL_BlitSurface(t, &zdroj, screen, &kam);
    SDL_FreeSurface(t);
}

void kresliRiadokTabulky(const StlpceTabulky* s, int y, const char* poradie, const char* meno,
                         const char* skore, int farba) {
    if (!s || !g_font || !screen) return;
    SDL_Color f = farba == RIADOK_CERVENY  ? farba_cervena
                  : farba == RIADOK_NADPIS ? farba_nadpisu
                                           : farba_pisma;
    kresliBunku(poradie, s->poradieX, y, s->menoX - 4, 1, f);
    kresliBunku(meno, s->menoX, y, s->menoSirka, 0, f);
    // The score keeps its whole width; a name never reaches into it.
    kresliBunku(skore, s->skoreX, y, s->skoreX - s->menoX - s->menoSirka, 1, f);
}
