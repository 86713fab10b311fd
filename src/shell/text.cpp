// Text measured and rendered safely with the game's font.
#include "text.h"

#include <cstdlib>
#include <cstring>

TTF_Font* g_font = nullptr;

// SDL_ttf writes outside the picture it renders into when a glyph's ink reaches left of the text's
// start from a later position (U+0488 after one letter: 17 px left of a 9 px pen), which corrupts
// the heap. Such a letter becomes '?'; the first one SDL_ttf shifts itself.
static void bezPresahuVlavo(char* text) {
    if (!g_font) return;
    unsigned char* s = (unsigned char*)text;
    int x = 0;
    for (bool prvy = true; *s; prvy = false) {
        int n = dlzkaUtf8Znaku((const char*)s);
        Uint32 ch = n == 1 ? s[0] : n == 2 ? (s[0] & 0x1Fu) << 6 | (s[1] & 0x3F) : 0;
        if (n == 3) ch = (s[0] & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3F);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, krok = 0;
        if (n < 1 || n > 3 || TTF_GlyphMetrics(g_font, (Uint16)ch, &minx, &maxx, &miny, &maxy, &krok) != 0) {
            s += n > 0 ? n : 1;
            continue;
        }
        if (!prvy && x + minx < 0) {
            *s = '?';
            memmove(s + 1, s + n, strlen((char*)s + n) + 1);
            TTF_GlyphMetrics(g_font, '?', &minx, &maxx, &miny, &maxy, &krok);
            n = 1;
        }
        x += krok;
        s += n;
    }
}

// Runs f on a checked copy of text (on the stack when it is short).
template <typename F> static auto sPlatnymTextom(const char* text, F f) -> decltype(f("")) {
    char kratky[512];
    size_t n = strlen(text);
    char* kopia = n < sizeof kratky ? kratky : (char*)malloc(n + 1);
    if (!kopia) return f("");
    memcpy(kopia, text, n + 1);
    platneUtf8(kopia);
    bezPresahuVlavo(kopia);
    auto vysledok = f(kopia);
    if (kopia != kratky) free(kopia);
    return vysledok;
}

SDL_Surface* renderText(const char* text, SDL_Color farba) {
    if (!g_font || !text) return nullptr;
    return sPlatnymTextom(text, [farba](const char* t) { return TTF_RenderUTF8_Blended(g_font, t, farba); });
}

SDL_Surface* renderTextFontom(TTF_Font* font, const char* text, SDL_Color farba) {
    if (!font || !text) return nullptr;
    return sPlatnymTextom(text,
                          [font, farba](const char* t) { return TTF_RenderUTF8_Blended(font, t, farba); });
}

int rozmerTextu(const char* text, int* w, int* h) {
    if (!g_font || !text) return -1;
    return sPlatnymTextom(text, [w, h](const char* t) { return TTF_SizeUTF8(g_font, t, w, h); });
}
