// The message line.
#include "sprava.h"

#include "obrazovky.h"
#include "okno.h"
#include "skala.h"
#include "snimka.h"
#include "text.h"

#include <cstdio>
#include <cstring>

static char sprava[256] = "";
static const SDL_Color farba_pisma = {255, 255, 255, 0};

// The rendered message, kept until the text changes: rendering non-Latin-1 text costs every call.
static SDL_Surface* g_sprava = nullptr;
static char spravaVykreslena[256] = "";

void zobrazSpravu(const char* text) {
    // The line is drawn over a match after its frame: the match must draw its old place again.
    if (strcmp(sprava, text ? text : "") != 0) prekresliCeluSnimku();
    snprintf(sprava, sizeof sprava, "%s", text ? text : "");
    oznacZmenu();
    if (sprava[0]) printf("Message: %s\n", sprava);
}

void odstranSpravu() {
    zobrazSpravu("");
}

static const int RIADOK_SPRAVY = 240;
static int riadokSpravy = RIADOK_SPRAVY;

void spravaNaRiadku(int y) {
    riadokSpravy = y;
}

void kresliSpravu() {
    int y = riadokSpravy;
    riadokSpravy = RIADOK_SPRAVY;
    if (!g_font || !screen) return;
    int w = 0, h = 0;
    rozmerTextu(sprava, &w, &h);
    if (sprava[0]) {
        if (!g_sprava || strcmp(spravaVykreslena, sprava) != 0) {
            if (g_sprava) SDL_FreeSurface(g_sprava);
            g_sprava = renderText(sprava, farba_pisma);
            snprintf(spravaVykreslena, sizeof spravaVykreslena, "%s", sprava);
        }
        // A dark plate under the text reads over any level; it stays inside the rectangle below.
        int pw = w + 24 < 440 ? w + 24 : 440;
        SDL_Rect doska = {naSint16((640 - pw) / 2), naSint16(y - 6), naUint16(pw), naUint16(h + 12)};
        SDL_FillRect(screen, &doska, SDL_MapRGB(screen->format, 16, 20, 28));
        SDL_Rect ciel = {naSint16((640 - w) / 2), naSint16(y), 0, 0};
        if (g_sprava) SDL_BlitSurface(g_sprava, nullptr, screen, &ciel);
    }
    // Queued also without a text: a match repaints only what changes, so a message just removed
    // must leave the display through this rectangle.
    pridajPrekresli(&zoznamPrekresli, 100, y - 10, 440, h + 20);
}

void zabudniSpravu() {
    if (g_sprava) SDL_FreeSurface(g_sprava);
    g_sprava = nullptr;
}
