/*
 * Draws a line of text being typed into a box of fixed width, with its cursor. For a cursor at the
 * end kresliPisanyRiadok hands over to kresliPisanyText; inside the text it adds a bar over the
 * plain line. Both take the scroll from posunPisanehoTextu, so text and bar stay aligned. One
 * rendered line is kept, so two different lines drawn in turn replace each other's picture.
 */
#include "riadokTextu.h"
#include "interface.h"
#include "snimka.h"

#include <cstdio>
#include <cstring>

// With text and ">" 250 pixels wide and sirka 200 the shift is 50; without a font or a measurement
// it is 0.
int posunPisanehoTextu(const char* text, int sirka) {
    char sKurzorom[264];
    snprintf(sKurzorom, sizeof sKurzorom, "%s>", text ? text : "");
    int w = 0, h = 0;
    if (!g_font || rozmerTextu(sKurzorom, &w, &h) != 0) return 0;
    return w > sirka ? w - sirka : 0;
}

struct RiadokTextuStav {
    // The line as last rendered: a match frame draws only what changed, so the same text keeps its picture.
    SDL_Surface* g_pisany = nullptr;
    char textPisany[264] = "";
    Uint32 farbaPisaneho = 0;
    TTF_Font* pismoPisaneho = nullptr;
    unsigned verziaPisaneho = 0;
};
static RiadokTextuStav s_riadokTextu;

void kresliPisanyText(const char* text, int kurzor, int x, int y, int sirka, SDL_Color farba) {
    if (!screen || !g_font || !text || sirka <= 0) return;
    char zobraz[264];
    snprintf(zobraz, sizeof zobraz, kurzor ? "%s>" : "%s", text);
    if (!zobraz[0]) return;
    Uint32 f = (Uint32)farba.r << 16 | (Uint32)farba.g << 8 | farba.b;
    if (!s_riadokTextu.g_pisany || strcmp(zobraz, s_riadokTextu.textPisany) != 0 ||
        f != s_riadokTextu.farbaPisaneho || s_riadokTextu.pismoPisaneho != g_font) {
        if (s_riadokTextu.g_pisany) SDL_FreeSurface(s_riadokTextu.g_pisany);
        s_riadokTextu.g_pisany = renderText(zobraz, farba);
        snprintf(s_riadokTextu.textPisany, sizeof s_riadokTextu.textPisany, "%s", zobraz);
        s_riadokTextu.farbaPisaneho = f;
        s_riadokTextu.pismoPisaneho = g_font;
        // A new surface may get the freed one's address; the new version still makes the frame
        // comparison see a change.
        s_riadokTextu.verziaPisaneho = novaVerzia();
    }
    SDL_Surface* s = s_riadokTextu.g_pisany;
    if (!s) return;
    int posun = posunPisanehoTextu(text, sirka);
    if (posun < s->w) {
        // At shift 50 and sirka 200, a 250 pixel picture shows 200; without ">", at 240, it shows
        // 190.
        int w = s->w - posun < sirka ? s->w - posun : sirka;
        SDL_Rect zdroj = {(Sint16)posun, 0, (Uint16)w, (Uint16)s->h};
        kresliObrazok(s, &zdroj, x, y, s_riadokTextu.verziaPisaneho);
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
    // A prefix 120 wide, shifted by 50, puts the bar at x + 70.
    int kde = x + w - posunPisanehoTextu(text, sirka);
    if (kde < x || kde > x + sirka) return;
    SDL_Rect ciara = {(Sint16)kde, (Sint16)(y + 2), 2, (Uint16)(TTF_FontHeight(g_font) - 4)};
    SDL_FillRect(screen, &ciara, SDL_MapRGB(screen->format, farba.r, farba.g, farba.b));
    pridajPrekresli(&zoznamPrekresli, ciara.x, ciara.y, ciara.w, ciara.h);
}

// The null pointer makes the next draw render afresh, even for the same text.
void zabudniPisanyText() {
    if (s_riadokTextu.g_pisany) SDL_FreeSurface(s_riadokTextu.g_pisany);
    s_riadokTextu.g_pisany = nullptr;
}
