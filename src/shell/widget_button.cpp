/*
 * Draws image buttons with centred text and turns mouse presses into single clicks. The press is
 * noticed while drawing: kresliButton tests the mouse and sets the button's klik, which stays set
 * until isKlik reads and clears it. A reported click starts a countdown common to all buttons, and
 * akciaButton must be called regularly to run it down, or no further click gets through.
 */
#include "widget_button.h"
#include "interface.h"

#include <SDL/SDL_ttf.h>

struct ButtonStav {
    SDL_Surface* g_button0 = nullptr;
    SDL_Surface* g_button1 = nullptr;
    // Shared by every button of every screen: one press must not count as several clicks.
    int casKliku = 0;
};
static ButtonStav s_button;
static const SDL_Color farba_pisma = {255, 255, 255, 0};

void initButton() {
    s_button.g_button0 = loadImage("./image/button0.png", 1);
    s_button.g_button1 = loadImage("./image/button1.png", 1);
    s_button.casKliku = 0;
}

void quitButton() {
    if (s_button.g_button0) SDL_FreeSurface(s_button.g_button0);
    if (s_button.g_button1) SDL_FreeSurface(s_button.g_button1);
    s_button.g_button0 = s_button.g_button1 = nullptr;
}

Button* newButton(int x, int y, const char* text) {
    Button* b = new Button;
    b->x = x;
    b->y = y;
    b->klik = 0;
    // A null text becomes "", so kresliButton can look at text[0] without a null check.
    b->text = text ? text : "";
    return b;
}

void destroyButton(Button* b) {
    delete b;
}

void akciaButton() {
    if (s_button.casKliku > 0) s_button.casKliku--;
}

void kresliButton(Button* b) {
    if (!b) return;
    int mx = 0, my = 0;
    Uint8 tlacidla = stavMysi(&mx, &my);
    // The edges do not count: a button at x 100 reacts from 101 to 224.
    int nad = b->x < mx && mx < b->x + 125 && b->y < my && my < b->y + 32;
    if (nad && (tlacidla & SDL_BUTTON(1))) b->klik = 1;

    SDL_Surface* obr = nad ? s_button.g_button1 : s_button.g_button0;
    if (obr && screen) {
        SDL_Rect kam = {(Sint16)b->x, (Sint16)b->y, 0, 0};
        SDL_BlitSurface(obr, nullptr, screen, &kam);
    }
    pridajPrekresli(&zoznamPrekresli, b->x - 10, b->y - 10, 145, 145);

    if (!g_font || !screen || !b->text[0]) return;
    int tw = 0, th = 0;
    rozmerTextu(b->text, &tw, &th);
    SDL_Surface* t = renderText(b->text, farba_pisma);
    if (!t) return;
    SDL_Rect kam = {(Sint16)(b->x + (125 - tw) / 2), (Sint16)(b->y + (32 - TTF_FontHeight(g_font)) / 2 + 3),
                    0, 0};
    SDL_BlitSurface(t, nullptr, screen, &kam);
    SDL_FreeSurface(t);
}

int isKlik(Button* b) {
    if (!b) return 0;
    int r = b->klik;
    b->klik = 0;
    // The press is already cleared here, so one made during the lock is dropped, not delayed.
    if (s_button.casKliku != 0) return 0;
    if (r == 1) s_button.casKliku = 10;
    return r;
}
