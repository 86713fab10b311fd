/*
 * Runs one-line text fields that take focus from the mouse and text from the key events.
 * akciaTextfield sets zvoleny and, while it is set, passes each pending key to upravRiadok, which
 * works on the field's own text and cursor. kresliTextfield then shows that text, with the image
 * and the blinking cursor depending on the same zvoleny.
 */
#include "widget_textfield.h"
#include "interface.h"
#include "pisanie.h"
#include "riadokTextu.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>

struct TextfieldStav {
    SDL_Surface* g_textfield0 = nullptr;
    SDL_Surface* g_textfield1 = nullptr;
};
static TextfieldStav s_textfield;
static const SDL_Color farba_pisma = {255, 255, 255, 0};
static const SDL_Color farba_pisma2 = {128, 128, 128, 0};

void initTextfield() {
    s_textfield.g_textfield0 = loadImage("./image/textfield0.png", 1);
    s_textfield.g_textfield1 = loadImage("./image/textfield1.png", 1);
}

void quitTextfield() {
    if (s_textfield.g_textfield0) SDL_FreeSurface(s_textfield.g_textfield0);
    if (s_textfield.g_textfield1) SDL_FreeSurface(s_textfield.g_textfield1);
    s_textfield.g_textfield0 = s_textfield.g_textfield1 = nullptr;
}

Textfield* newTextfield(int x, int y, const char* text) {
    Textfield* t = new Textfield;
    t->x = x;
    t->y = y;
    t->zvoleny = 0;
    t->blik = 0;
    t->aktivny = 1;
    t->kurzor = -1;
    snprintf(t->text, sizeof t->text, "%s", text ? text : "");
    return t;
}

void destroyTextfield(Textfield* t) {
    delete t;
}

void akciaTextfield(Textfield* t) {
    if (!t || t->aktivny == 0) return;
    int mx = 0, my = 0;
    Uint8 tlacidla = stavMysi(&mx, &my);
    // Focus is decided only while the left button is down: a press inside selects, a press
    // elsewhere deselects, and releasing the button or moving away changes nothing.
    if (tlacidla & SDL_BUTTON(1)) t->zvoleny = (t->x < mx && mx < t->x + 110 && t->y < my && my < t->y + 32);
    if (t->zvoleny == 0) return;
    oznacZmenu(); // its cursor blinks
    for (int i = 0; i < pisaniePocet(); i++)
        upravRiadok(t->text, sizeof t->text, (int)sizeof t->text - 1, &t->kurzor, pisanieKlaves(i));
}

// The room for text inside the field's slot, from its left margin to its right rim.
#define SIRKA_TEXTU 104

void kresliTextfield(Textfield* t) {
    if (!t) return;
    SDL_Surface* obr = t->zvoleny == 1 ? s_textfield.g_textfield1 : s_textfield.g_textfield0;
    if (obr && screen) {
        SDL_Rect kam = {(Sint16)t->x, (Sint16)t->y, 0, 0};
        SDL_BlitSurface(obr, nullptr, screen, &kam);
    }
    // The field's 110x32 area with a margin of 10 pixels on every side.
    pridajPrekresli(&zoznamPrekresli, t->x - 10, t->y - 10, 130, 52);

    // blik runs from 0 to 9, one step per draw, so the cursor shows for five draws and hides for
    // five. It also advances in unselected fields.
    int kurzor = t->zvoleny == 1 && t->blik <= 4;
    t->blik++;
    if (t->blik >= 10) t->blik = 0;
    if (!g_font || !screen) return;
    // Centres the line in the height of 32, then lowers it by 3: a font 20 high starts at 6 + 3 =
    // 9.
    int y = t->y + (32 - TTF_FontHeight(g_font)) / 2 + 3;
    kresliPisanyRiadok(t->text, t->kurzor, kurzor, t->x + 10, y, SIRKA_TEXTU,
                       t->aktivny == 1 ? farba_pisma : farba_pisma2);
}
