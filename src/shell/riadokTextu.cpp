#include "riadokTextu.h"
#include "interface.h"
#include "snimka.h"

#include <cstdio>
#include <cstring>

int posunPisanehoTextu(const char* text, int sirka) {
    char sKurzorom[264];
    snprintf(sKurzorom, sizeof sKurzorom, "%s>", text ? text : "");
    int w = 0, h = 0;
    if (!g_font || rozmerTextu(sKurzorom, &w, &h) != 0) return 0;
    return w > sirka ? w - sirka : 0;
}

// The line as last rendered: a match frame draws only what changed, so the same text keeps its picture.
static SDL_Surface* g_pisany = nullptr;
static char textPisany[264] = "";
static Uint32 farbaPisaneho = 0;
static TTF_Font* pismoPisaneho = nullptr;
static unsigned verziaPisaneho = 0;

void kresliPisanyText(const char* text, int kurzor, int x, int y, int sirka, SDL_Color farba) {
    if (!screen || !g_font || !text || sirka <= 0) return;
    char zobraz[264];
    snprintf(zobraz, sizeof zobraz, kurzor ? "%s>" : "%s", text);
    if (!zobraz[0]) return;
    Uint32 f = (Uint32)farba.r << 16 | (Uint32)farba.g << 8 | farba.b;
    if (!g_pisany || strcmp(zobraz, textPisany) != 0 || f != farbaPisaneho || pismoPisaneho != g_font) {
        if (g_pisany) SDL_FreeSurface(g_pisany);
        g_pisany = renderText(zobraz, farba);
        snprintf(textPisany, sizeof textPisany, "%s", zobraz);
        farbaPisaneho = f;
        pismoPisaneho = g_font;
        verziaPisaneho = novaVerzia();
    }
    SDL_Surface* s = g_pisany;
    if (!s) return;
    int posun = posunPisanehoTextu(text, sirka);
    if (posun < s->w) {
        int w = s->w - posun < sirka ? s->w - posun : sirka;
        SDL_Rect zdroj = {(Sint16)posun, 0, (Uint16)w, (Uint16)s->h};
        kresliObrazok(s, &zdroj, x, y, verziaPisaneho);
    }
}

void kresliPisanyRiadok(const char* text, int kurzor, int vidno, int x, int y, int sirka, SDL_Color farba) {
    if (!text) return;
    int n = (int)strlen(text);
    if (kurzor < 0 || kurzor >= n) return kresliPisanyText(text, vidno, x, y, sirka, farba);
    kresliPisanyText(text, 0, x, y, sirka, farba);
    if (!vidno || !screen || !g_font) return;
    char pred[264];
    snprintf(pred, sizeof pred, "%.*s", kurzor, text);
    int w = 0, h = 0;
    if (rozmerTextu(pred, &w, &h) != 0) return;
    int kde = x + w - posunPisanehoTextu(text, sirka);
    if (kde < x || kde > x + sirka) return;
    SDL_Rect ciara = {(Sint16)kde, (Sint16)(y + 2), 2, (Uint16)(TTF_FontHeight(g_font) - 4)};
    SDL_FillRect(screen, &ciara, SDL_MapRGB(screen->format, farba.r, farba.g, farba.b));
    pridajPrekresli(&zoznamPrekresli, ciara.x, ciara.y, ciara.w, ciara.h);
}

void zabudniPisanyText() {
    if (g_pisany) SDL_FreeSurface(g_pisany);
    g_pisany = nullptr;
}
