/*
 * Drives three settings buttons and their captions. Each tick akciaVolby turns clicks into a new
 * language or display mode, then popisy rewrites the two changing captions from the current state,
 * so a change made elsewhere shows up as well. kresliVolby only draws and adds the hover text. All
 * of it shares s_volby, whose language list and saved display choice are loaded by initVolby, so
 * that has to run first.
 */
#include "volby.h"
#include "interface.h"
#include "jazyk.h"
#include "ovladanie.h"
#include "skala.h"
#include "widget_button.h"
#include "zobrazenie.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// In the gap between the weapons and the bonuses, one button on each row of check boxes.
#define VOLBY_X 275
#define POPIS_X 380
#define POPIS_Y 300

// Only the first pocetJazykov entries of jazyky are valid. The two caption buffers are rewritten
// by popisy, and zobrazenie starts as a window fitted to the screen until a saved choice replaces
// it.
struct VolbyStav {
    Button* cudlikOvladanie = nullptr;
    Button* cudlikJazyk = nullptr;
    Button* cudlikZobrazenie = nullptr;
    VolbaJazyka jazyky[MAX_JAZYKOV];
    int pocetJazykov = 0;
    char popisJazyka[64] = "";
    char popisZobrazenia[128] = "";
    Zobrazenie zobrazenie = {0, SKALA_NA_MIERU};
};
static VolbyStav s_volby;
static const SDL_Color biela = {255, 255, 255, 0};

// Returns -1 when the current language code is not in the list. popisy then shows the bare code,
// and dalsiJazyk steps from -1 to entry 0.
static int aktualnyJazyk() {
    for (int i = 0; i < s_volby.pocetJazykov; i++)
        if (strcmp(s_volby.jazyky[i].kod, getJazykStr()) == 0) return i;
    return -1;
}

// The order of the cases matters: full screen hides the scale, sdl12-compat gets a plain window
// caption, and only then does the scale count. A scale of 2 gives the window text followed by
// "2×", the sign being written as its two UTF-8 bytes.
static void popisy() {
    int j = aktualnyJazyk();
    snprintf(s_volby.popisJazyka, sizeof s_volby.popisJazyka, "%s",
             j >= 0 ? s_volby.jazyky[j].nazov : getJazykStr());
    // The caption follows the window there is (F1 switches it as well).
    s_volby.zobrazenie.celaObrazovka = jeCelaObrazovka();
    if (s_volby.zobrazenie.celaObrazovka)
        snprintf(s_volby.popisZobrazenia, sizeof s_volby.popisZobrazenia, "%s", Text(TEXT_CELA_OBRAZOVKA));
    else if (jeSdl12Compat())
        snprintf(s_volby.popisZobrazenia, sizeof s_volby.popisZobrazenia, "%s", Text(TEXT_OKNO));
    else if (s_volby.zobrazenie.skala == SKALA_NA_MIERU)
        snprintf(s_volby.popisZobrazenia, sizeof s_volby.popisZobrazenia, "%s", Text(TEXT_OKNO_NA_MIERU));
    else
        snprintf(s_volby.popisZobrazenia, sizeof s_volby.popisZobrazenia, "%s %d\xC3\x97", Text(TEXT_OKNO),
                 s_volby.zobrazenie.skala);
}

void initVolby() {
    s_volby.cudlikOvladanie = newButton(VOLBY_X, 147, Text(TEXT_OVLADANIE));
    s_volby.cudlikJazyk = newButton(VOLBY_X, 197, s_volby.popisJazyka);
    s_volby.cudlikZobrazenie = newButton(VOLBY_X, 247, s_volby.popisZobrazenia);
    s_volby.pocetJazykov = zoznamJazykov(s_volby.jazyky, MAX_JAZYKOV);
    // Loaded into a copy, so a failed read leaves the defaults in place.
    Zobrazenie z = s_volby.zobrazenie;
    if (nacitajZobrazenie(&z)) s_volby.zobrazenie = z;
    // The scale the command line asked for rules this run, and the caption says so.
    const char* env = getenv("POMANCI_SCALE");
    // Just one digit from 1 to SKALA_MAX is taken: "2" sets scale 2, while "0", "12" and "2x" are
    // ignored and the loaded scale stays.
    if (env && env[0] >= '1' && env[0] <= '0' + SKALA_MAX && !env[1]) s_volby.zobrazenie.skala = env[0] - '0';
    popisy();
}

void quitVolby() {
    // The list holds addresses of the pointers, so each pointer in s_volby itself becomes null and
    // not a copy of it.
    for (Button** b : {&s_volby.cudlikOvladanie, &s_volby.cudlikJazyk, &s_volby.cudlikZobrazenie}) {
        destroyButton(*b);
        *b = nullptr;
    }
}

const char* getPopisJazyka() {
    return s_volby.popisJazyka;
}
const char* getPopisZobrazenia() {
    return s_volby.popisZobrazenia;
}

static int dalsiJazyk() {
    // Also keeps the modulo below from dividing by zero.
    if (s_volby.pocetJazykov <= 0) return 0;
    // Wraps round the list: with 3 languages, index 2 gives (2 + 1) % 3 = 0, and an unlisted
    // language (-1) gives 0 too.
    int j = (aktualnyJazyk() + 1) % s_volby.pocetJazykov;
    // The font is reopened only after the language has changed; on failure 0 tells the caller that
    // no texts need a new layout.
    if (!zmenJazyk(s_volby.jazyky[j].kod)) return 0;
    otvorFontJazyka();
    return 1;
}

// Steps on from the window's real state, since full screen can be switched outside this menu. The
// new choice is stored and saved only once it has been applied, so a refused mode reaches neither
// the caption nor the file.
static void dalsieZobrazenieOkna() {
    s_volby.zobrazenie.celaObrazovka = jeCelaObrazovka();
    Zobrazenie z = dalsieZobrazenie(s_volby.zobrazenie, jeSdl12Compat());
    if (!nastavZobrazenie(z.celaObrazovka, z.skala)) return;
    s_volby.zobrazenie = z;
    ulozZobrazenie(&s_volby.zobrazenie);
}

int akciaVolby() {
    int zmena = 0;
    if (isKlik(s_volby.cudlikOvladanie)) otvorOvladanie();
    if (isKlik(s_volby.cudlikJazyk)) zmena = dalsiJazyk();
    if (isKlik(s_volby.cudlikZobrazenie)) dalsieZobrazenieOkna();
    // Comes after the clicks so the captions show their result in the same tick.
    popisy();
    return zmena;
}

// The description of the button under the pointer, in the frame the bonus descriptions use.
static void kresliPopis(const char* text) {
    char prvy[256];
    snprintf(prvy, sizeof prvy, "%s", text);
    // A '<' in the text splits it into two lines: "abc<def" puts "abc" at y 300 and "def" at y
    // 320. Without one druhy stays null and the loop skips the second line.
    char* druhy = strchr(prvy, '<');
    if (druhy) *druhy++ = 0;
    for (int i = 0; i < 2; i++) {
        const char* t = i ? druhy : prvy;
        if (!t || !t[0]) continue;
        SDL_Surface* s = renderText(t, biela);
        if (!s) continue;
        SDL_Rect kam = {POPIS_X, (Sint16)(POPIS_Y + 20 * i), 0, 0};
        SDL_BlitSurface(s, nullptr, screen, &kam);
        SDL_FreeSurface(s);
    }
}

void kresliVolby() {
    kresliButton(s_volby.cudlikOvladanie);
    kresliButton(s_volby.cudlikJazyk);
    kresliButton(s_volby.cudlikZobrazenie);
    int mx = 0, my = 0;
    stavMysi(&mx, &my);
    const Button* b[3] = {s_volby.cudlikOvladanie, s_volby.cudlikJazyk, s_volby.cudlikZobrazenie};
    const int popis[3] = {TEXT_OVLADANIE_POPIS, TEXT_JAZYK_POPIS,
                          jeSdl12Compat() ? TEXT_SKALUJE_KNIZNICA : TEXT_ZOBRAZENIE_POPIS};
    // The edges do not count: for a button with x = 275 the pointer must be at 276 to 399. Missing
    // buttons are skipped.
    for (int i = 0; i < 3; i++)
        if (b[i] && b[i]->x < mx && mx < b[i]->x + 125 && b[i]->y < my && my < b[i]->y + 32)
            kresliPopis(Text(popis[i]));
}
