/*
 * Keeps check boxes that toggle under a held left button and show a description while the mouse is
 * over them. akciaCheck changes the state and raises zmenil, which isZmenilStav hands out once;
 * kresliCheck only reads the state and picks the matching cell of the shared image. Both use
 * mysNad, so the area that toggles is also the one that shows the description.
 */
#include "widget_check.h"
#include "interface.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>

// Four 25x25 cells side by side: ticked, not ticked, ticked disabled, not ticked disabled.
static SDL_Surface* g_check = nullptr;
static const SDL_Color farba_pisma = {255, 255, 255, 0};

void initCheck() {
    g_check = loadImage("./image/skrk.png", 1);
}

void quitCheck() {
    if (g_check) SDL_FreeSurface(g_check);
    g_check = nullptr;
}

Check* newCheck(int x, int y, int stav) {
    Check* c = new Check;
    c->x = x;
    c->y = y;
    c->stav = stav;
    c->casZmeny = 0;
    c->zmenil = 0;
    c->aktivny = 1;
    c->popisX = -1;
    c->popisY = -1;
    c->popis[0] = 0;
    return c;
}

void destroyCheck(Check* c) {
    delete c;
}

void setCheckPopis(Check* c, int x, int y, const char* text) {
    if (!c) return;
    c->popisX = x;
    c->popisY = y;
    snprintf(c->popis, sizeof c->popis, "%s", text ? text : "");
}

static int mysNad(Check* c, Uint8* tlacidla) {
    int mx = 0, my = 0;
    Uint8 t = stavMysi(&mx, &my);
    if (tlacidla) *tlacidla = t;
    return c->x < mx && mx < c->x + 25 && c->y < my && my < c->y + 25;
}

void akciaCheck(Check* c) {
    if (!c || c->aktivny == 0) return;
    if (c->casZmeny > 0) c->casZmeny--;
    // After a toggle sets 10, the next nine calls stop here and the tenth may toggle again, so a
    // button held down flips the box every tenth call.
    if (c->casZmeny != 0) return;
    Uint8 tlacidla = 0;
    if (mysNad(c, &tlacidla) && (tlacidla & SDL_BUTTON(1))) {
        c->stav = c->stav == 1 ? 0 : 1;
        c->zmenil = 1;
        c->casZmeny = 10;
    }
}

static void kresliRiadok(const char* text, int x, int y) {
    if (!text[0] || !g_font || !screen) return;
    SDL_Surface* t = renderText(text, farba_pisma);
    if (!t) return;
    SDL_Rect kam = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_BlitSurface(t, nullptr, screen, &kam);
    SDL_FreeSurface(t);
}

void kresliCheck(Check* c) {
    if (!c) return;
    // Ticked gives 0 and unticked 25, and disabled adds 50: a disabled unticked box takes the cell
    // at 75.
    int bunka = (c->stav == 1 ? 0 : 25) + (c->aktivny == 0 ? 50 : 0);
    if (g_check && screen) {
        SDL_Rect zdroj = {(Sint16)bunka, 0, 25, 25};
        SDL_Rect kam = {(Sint16)c->x, (Sint16)c->y, 0, 0};
        SDL_BlitSurface(g_check, &zdroj, screen, &kam);
    }
    if (c->aktivny != 1 || !mysNad(c, nullptr)) return;
    char prvy[256], druhy[256] = "";
    // The line is split in a copy, because writing the zero into c->popis would lose the second
    // line for the next draw.
    snprintf(prvy, sizeof prvy, "%s", c->popis);
    char* zlom = strchr(prvy, '<');
    if (zlom) {
        *zlom = 0;
        // Only the first "<" splits; a later one is drawn as part of the second line.
        snprintf(druhy, sizeof druhy, "%s", zlom + 1);
    }
    kresliRiadok(prvy, c->popisX, c->popisY);
    kresliRiadok(druhy, c->popisX, c->popisY + 20);
}

int getStatus(Check* c) {
    return c ? c->stav : 0;
}

int isZmenilStav(Check* c) {
    if (!c) return 0;
    int r = c->zmenil;
    c->zmenil = 0;
    return r;
}
