#include "riadokTextu.h"
#include "interface.h"

#include <cstdio>

int posunPisanehoTextu(const char* text, int sirka) {
    char sKurzorom[264];
    snprintf(sKurzorom, sizeof sKurzorom, "%s>", text ? text : "");
    int w = 0, h = 0;
    if (!g_font || rozmerTextu(sKurzorom, &w, &h) != 0) return 0;
    return w > sirka ? w - sirka : 0;
}

void kresliPisanyText(const char* text, int kurzor, int x, int y, int sirka, SDL_Color farba) {
    if (!screen || !g_font || !text || sirka <= 0) return;
    char zobraz[264];
    snprintf(zobraz, sizeof zobraz, kurzor ? "%s>" : "%s", text);
    if (!zobraz[0]) return;
    SDL_Surface* s = renderText(zobraz, farba);
    if (!s) return;
    int posun = posunPisanehoTextu(text, sirka);
    if (posun < s->w) {
        int w = s->w - posun < sirka ? s->w - posun : sirka;
        SDL_Rect zdroj = {(Sint16)posun, 0, (Uint16)w, (Uint16)s->h};
        SDL_Rect kam = {(Sint16)x, (Sint16)y, 0, 0};
        SDL_BlitSurface(s, &zdroj, screen, &kam);
    }
    SDL_FreeSurface(s);
}
