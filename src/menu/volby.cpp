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

static Button* cudlikOvladanie = nullptr;
static Button* cudlikJazyk = nullptr;
static Button* cudlikZobrazenie = nullptr;
static VolbaJazyka jazyky[MAX_JAZYKOV];
static int pocetJazykov = 0;
static char popisJazyka[64] = "";
static char popisZobrazenia[128] = "";
static Zobrazenie zobrazenie = {0, SKALA_NA_MIERU};
static const SDL_Color biela = {255, 255, 255, 0};

static int aktualnyJazyk() {
    for (int i = 0; i < pocetJazykov; i++)
        if (strcmp(jazyky[i].kod, getJazykStr()) == 0) return i;
    return -1;
}

static void popisy() {
    int j = aktualnyJazyk();
    snprintf(popisJazyka, sizeof popisJazyka, "%s", j >= 0 ? jazyky[j].nazov : getJazykStr());
    // The caption follows the window there is (F1 switches it as well).
    zobrazenie.celaObrazovka = jeCelaObrazovka();
    if (zobrazenie.celaObrazovka)
        snprintf(popisZobrazenia, sizeof popisZobrazenia, "%s", Text(TEXT_CELA_OBRAZOVKA));
    else if (jeSdl12Compat())
        snprintf(popisZobrazenia, sizeof popisZobrazenia, "%s", Text(TEXT_OKNO));
    else if (zobrazenie.skala == SKALA_NA_MIERU)
        snprintf(popisZobrazenia, sizeof popisZobrazenia, "%s", Text(TEXT_OKNO_NA_MIERU));
    else
        snprintf(popisZobrazenia, sizeof popisZobrazenia, "%s %d\xC3\x97", Text(TEXT_OKNO), zobrazenie.skala);
}

void initVolby() {
    cudlikOvladanie = newButton(VOLBY_X, 147, Text(TEXT_OVLADANIE));
    cudlikJazyk = newButton(VOLBY_X, 197, popisJazyka);
    cudlikZobrazenie = newButton(VOLBY_X, 247, popisZobrazenia);
    pocetJazykov = zoznamJazykov(jazyky, MAX_JAZYKOV);
    Zobrazenie z = zobrazenie;
    if (nacitajZobrazenie(&z)) zobrazenie = z;
    // The scale the command line asked for rules this run, and the caption says so.
    const char* env = getenv("POMANCI_SCALE");
    if (env && env[0] >= '1' && env[0] <= '0' + SKALA_MAX && !env[1]) zobrazenie.skala = env[0] - '0';
    popisy();
}

void quitVolby() {
    for (Button** b : {&cudlikOvladanie, &cudlikJazyk, &cudlikZobrazenie}) {
        destroyButton(*b);
        *b = nullptr;
    }
}

const char* getPopisJazyka() {
    return popisJazyka;
}
const char* getPopisZobrazenia() {
    return popisZobrazenia;
}

static int dalsiJazyk() {
    if (pocetJazykov <= 0) return 0;
    int j = (aktualnyJazyk() + 1) % pocetJazykov;
    if (!zmenJazyk(jazyky[j].kod)) return 0;
    otvorFontJazyka();
    return 1;
}

static void dalsieZobrazenieOkna() {
    zobrazenie.celaObrazovka = jeCelaObrazovka();
    Zobrazenie z = dalsieZobrazenie(zobrazenie, jeSdl12Compat());
    if (!nastavZobrazenie(z.celaObrazovka, z.skala)) return;
    zobrazenie = z;
    ulozZobrazenie(&zobrazenie);
}

int akciaVolby() {
    int zmena = 0;
    if (isKlik(cudlikOvladanie)) otvorOvladanie();
    if (isKlik(cudlikJazyk)) zmena = dalsiJazyk();
    if (isKlik(cudlikZobrazenie)) dalsieZobrazenieOkna();
    popisy();
    return zmena;
}

// The description of the button under the pointer, in the frame the bonus descriptions use.
static void kresliPopis(const char* text) {
    char prvy[256];
    snprintf(prvy, sizeof prvy, "%s", text);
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
    kresliButton(cudlikOvladanie);
    kresliButton(cudlikJazyk);
    kresliButton(cudlikZobrazenie);
    int mx = 0, my = 0;
    stavMysi(&mx, &my);
    const Button* b[3] = {cudlikOvladanie, cudlikJazyk, cudlikZobrazenie};
    const int popis[3] = {TEXT_OVLADANIE_POPIS, TEXT_JAZYK_POPIS,
                          jeSdl12Compat() ? TEXT_SKALUJE_KNIZNICA : TEXT_ZOBRAZENIE_POPIS};
    for (int i = 0; i < 3; i++)
        if (b[i] && b[i]->x < mx && mx < b[i]->x + 125 && b[i]->y < my && my < b[i]->y + 32)
            kresliPopis(Text(popis[i]));
}
