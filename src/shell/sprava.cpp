// The message line.
#include "sprava.h"

#include "obrazovky.h"
#include "okno.h"
#include "skala.h"
#include "snimka.h"
#include "text.h"

#include <cstdio>
#include <cstring>

static const int RIADOK_SPRAVY = 240;

struct SpravaStav {
    char sprava[256] = "";
    // The rendered message, kept until the text changes: rendering non-Latin-1 text costs every call.
    SDL_Surface* g_sprava = nullptr;
    char spravaVykreslena[256] = "";
    int riadokSpravy = RIADOK_SPRAVY;
};
static SpravaStav s_sprava;
static const SDL_Color farba_pisma = {255, 255, 255, 0};

void zobrazSpravu(const char* text) {
    // The line is drawn over a match after its frame: the match must draw its old place again.
    if (strcmp(s_sprava.sprava, text ? text : "") != 0) prekresliCeluSnimku();
    snprintf(s_sprava.sprava, sizeof s_sprava.sprava, "%s", text ? text : "");
    oznacZmenu();
    if (s_sprava.sprava[0]) printf("Message: %s\n", s_sprava.sprava);
}

void odstranSpravu() {
    zobrazSpravu("");
}

void spravaNaRiadku(int y) {
    s_sprava.riadokSpravy = y;
}

void kresliSpravu() {
    int y = s_sprava.riadokSpravy;
    s_sprava.riadokSpravy = RIADOK_SPRAVY;
    if (!g_font || !screen) return;
    int w = 0, h = 0;
    rozmerTextu(s_sprava.sprava, &w, &h);
    if (s_sprava.sprava[0]) {
        if (!s_sprava.g_sprava || strcmp(s_sprava.spravaVykreslena, s_sprava.sprava) != 0) {
            if (s_sprava.g_sprava) SDL_FreeSurface(s_sprava.g_sprava);
            s_sprava.g_sprava = renderText(s_sprava.sprava, farba_pisma);
            snprintf(s_sprava.spravaVykreslena, sizeof s_sprava.spravaVykreslena, "%s", s_sprava.sprava);
        }
        // A dark plate under the text reads over any level; it stays inside the rectangle below.
        int pw = w + 24 < 440 ? w + 24 : 440;
        SDL_Rect doska = {naSint16((640 - pw) / 2), naSint16(y - 6), naUint16(pw), naUint16(h + 12)};
        SDL_FillRect(screen, &doska, SDL_MapRGB(screen->format, 16, 20, 28));
        SDL_Rect ciel = {naSint16((640 - w) / 2), naSint16(y), 0, 0};
        if (s_sprava.g_sprava) SDL_BlitSurface(s_sprava.g_sprava, nullptr, screen, &ciel);
    }
    // Queued also without a text: a match repaints only what changes, so a message just removed
    // must leave the display through this rectangle.
    pridajPrekresli(&zoznamPrekresli, 100, y - 10, 440, h + 20);
}

void zabudniSpravu() {
    if (s_sprava.g_sprava) SDL_FreeSurface(s_sprava.g_sprava);
    s_sprava.g_sprava = nullptr;
}
