#include "widget_textfield.h"
#include "interface.h"
#include "riadokTextu.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>

static SDL_Surface* g_textfield0 = nullptr;
static SDL_Surface* g_textfield1 = nullptr;
static const SDL_Color farba_pisma = {255, 255, 255, 0};
static const SDL_Color farba_pisma2 = {128, 128, 128, 0};

void initTextfield() {
    g_textfield0 = loadImage("./image/textfield0.png", 1);
    g_textfield1 = loadImage("./image/textfield1.png", 1);
}

void quitTextfield() {
    if (g_textfield0) SDL_FreeSurface(g_textfield0);
    if (g_textfield1) SDL_FreeSurface(g_textfield1);
    g_textfield0 = g_textfield1 = nullptr;
}

Textfield* newTextfield(int x, int y, const char* text) {
    Textfield* t = new Textfield;
    t->x = x;
    t->y = y;
    t->zvoleny = 0;
    t->casKlavesy = 0;
    t->blik = 0;
    t->aktivny = 1;
    snprintf(t->text, sizeof t->text, "%s", text ? text : "");
    return t;
}

void destroyTextfield(Textfield* t) {
    delete t;
}

// Appends a whole piece or nothing: a full field stays as it is.
static int pripoj(Textfield* t, const char* kus) {
    size_t n = strlen(t->text), k = strlen(kus);
    if (k == 0 || n + k > sizeof t->text - 1) return 0;
    memcpy(t->text + n, kus, k + 1);
    return 1;
}

void akciaTextfield(Textfield* t) {
    if (!t || t->aktivny == 0) return;
    int mx = 0, my = 0;
    Uint8 tlacidla = stavMysi(&mx, &my);
    if (tlacidla & SDL_BUTTON(1)) t->zvoleny = (t->x < mx && mx < t->x + 110 && t->y < my && my < t->y + 32);
    if (t->zvoleny) oznacZmenu(); // its cursor blinks and held keys type
    if (t->casKlavesy > 0) t->casKlavesy--;
    if (t->zvoleny == 0 || t->casKlavesy > 0) return;

    int pocet = 0;
    Uint8* klavesy = SDL_GetKeyState(&pocet);
    auto drzi = [&](int k) { return k >= 0 && k < pocet && klavesy[k]; };

    if (drzi(SDLK_BACKSPACE)) {
        t->casKlavesy = 5;
        size_t n = strlen(t->text);
        if (n > 0) t->text[n - 1] = 0;
        return;
    }
    int shift = drzi(SDLK_RSHIFT) || drzi(SDLK_LSHIFT);
    for (int k = 32; k <= 122; k++) {
        if (!drzi(k)) continue;
        t->casKlavesy = 5;
        const char* meno = SDL_GetKeyName((SDLKey)k);
        if (!meno || !pripoj(t, meno)) continue;
        // Shift turns the last character into its upper-case neighbour; a control character never
        // gets into the text, so codes below 64 stay as they are.
        size_t n = strlen(t->text);
        if (shift && n > 0 && (unsigned char)t->text[n - 1] >= 64) t->text[n - 1] -= 32;
    }
    for (int k = SDLK_KP0; k <= SDLK_KP9; k++) {
        if (!drzi(k)) continue;
        t->casKlavesy = 5;
        char cislo[4];
        snprintf(cislo, sizeof cislo, "%d", k - SDLK_KP0);
        pripoj(t, cislo);
    }
}

// The room for text inside the field's slot, from its left margin to its right rim.
#define SIRKA_TEXTU 104

void kresliTextfield(Textfield* t) {
    if (!t) return;
    SDL_Surface* obr = t->zvoleny == 1 ? g_textfield1 : g_textfield0;
    if (obr && screen) {
        SDL_Rect kam = {(Sint16)t->x, (Sint16)t->y, 0, 0};
        SDL_BlitSurface(obr, nullptr, screen, &kam);
    }
    pridajPrekresli(&zoznamPrekresli, t->x - 10, t->y - 10, 130, 52);

    int kurzor = t->zvoleny == 1 && t->blik <= 4;
    t->blik++;
    if (t->blik >= 10) t->blik = 0;
    if (!g_font || !screen) return;
    int y = t->y + (32 - TTF_FontHeight(g_font)) / 2 + 3;
    kresliPisanyText(t->text, kurzor, t->x + 10, y, SIRKA_TEXTU,
                     t->aktivny == 1 ? farba_pisma : farba_pisma2);
}
