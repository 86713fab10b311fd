/*
 * Holds one volume step for the effects and one for the music, draws each as a bar and passes them
 * to the sound and music modules as a fraction of KROKOV_HLASITOSTI. All functions share
 * s_hlasitost: initHlasitost sets the file path and corners, loads the steps and applies them,
 * akciaHlasitost changes them by mouse, and quitHlasitost saves them. Loading alone does not
 * change what is heard; pouziHlasitost has to follow it.
 */
#include "hlasitost.h"
#include "citanie.h"
#include "hudba.h"
#include "interface.h"
#include "subory.h"
#include "w32func.h"
#include "zvuky.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// One bar: eight rising cells, lit up to the step.
struct Hlasitost {
    // x and y are the top left corner; krok counts the lit cells, 1..KROKOV_HLASITOSTI.
    int x, y, krok;
};

#define SIRKA_BUNKY 6
#define VYSKA_PRUHU 12

struct HlasitostStav {
    Hlasitost zvuky = {0, 0, KROKOV_HLASITOSTI};
    Hlasitost hudba = {0, 0, KROKOV_HLASITOSTI};
    // Empty until initHlasitost; ulozHlasitost then writes nothing.
    char cesta[DLZKA_CESTY] = "";
};
static HlasitostStav s_hlasitost;

static void pouziHlasitost() {
    setZvukyHlasitost(s_hlasitost.zvuky.krok, KROKOV_HLASITOSTI);
    setHudbaHlasitost(s_hlasitost.hudba.krok, KROKOV_HLASITOSTI);
}

void initHlasitost(int zvukyX, int hudbaX, int y) {
    snprintf(s_hlasitost.cesta, sizeof s_hlasitost.cesta, "%s/volume.conf", getDomovskyAdresar());
    // Full steps go in before the file is read, because a missing file leaves them untouched.
    s_hlasitost.zvuky = {zvukyX, y, KROKOV_HLASITOSTI};
    s_hlasitost.hudba = {hudbaX, y, KROKOV_HLASITOSTI};
    nacitajHlasitost();
    pouziHlasitost();
}

void posunHlasitost(int zvukyX, int hudbaX, int y) {
    s_hlasitost.zvuky.x = zvukyX;
    s_hlasitost.hudba.x = hudbaX;
    s_hlasitost.zvuky.y = s_hlasitost.hudba.y = y;
}

void quitHlasitost() {
    ulozHlasitost();
}

// The number before the line's comment, or 0 when the line holds none in 1..KROKOV_HLASITOSTI.
static int citajKrok(FILE* f) {
    char riadok[256];
    if (!fgets(riadok, sizeof riadok, f)) return 0;
    char* mriezka = strchr(riadok, '#');
    if (mriezka) *mriezka = 0;
    int n = 0;
    const char* koniec = nullptr;
    // The range is checked here and the rest of the line below: "5 # text" gives 5, while "9" and
    // "5x" give 0.
    if (textNaCislo(riadok, 1, KROKOV_HLASITOSTI, &n, &koniec) != 1) return 0;
    while (*koniec == ' ' || *koniec == '\t' || *koniec == '\r' || *koniec == '\n')
        koniec++;
    return *koniec ? 0 : n;
}

void nacitajHlasitost() {
    FILE* f = otvorNaCitanie(s_hlasitost.cesta, SUBOR_MALY);
    if (!f) return;
    // The file has no keys, so the order counts: effects on the first line, music on the second,
    // as ulozHlasitost writes them.
    int z = citajKrok(f), h = citajKrok(f);
    fclose(f);
    // One bad line resets both steps, not just its own.
    if (!z || !h) {
        fprintf(stderr, "subor %s je poskodeny, beriem plnu hlasitost\n", s_hlasitost.cesta);
        z = h = KROKOV_HLASITOSTI;
    }
    s_hlasitost.zvuky.krok = z;
    s_hlasitost.hudba.krok = h;
}

int ulozHlasitost() {
    if (!s_hlasitost.cesta[0]) return 0;
    FILE* f = zacniZapis(s_hlasitost.cesta, "subor %s sa neda otvorit pre zapis!\n");
    if (!f) return 0;
    fprintf(f, "%d # hlasitost zvukov 1..%d\n", s_hlasitost.zvuky.krok, KROKOV_HLASITOSTI);
    fprintf(f, "%d # hlasitost hudby 1..%d\n", s_hlasitost.hudba.krok, KROKOV_HLASITOSTI);
    return dokonciZapis(f, s_hlasitost.cesta);
}

// The step under the pointer, or 0 when it is not over the bar.
static int krokPodMysou(const Hlasitost* h, int mx, int my) {
    if (mx < h->x || mx >= h->x + KROKOV_HLASITOSTI * SIRKA_BUNKY || my < h->y || my >= h->y + VYSKA_PRUHU)
        return 0;
    // Cells are SIRKA_BUNKY wide and steps start at 1: with the bar at x = 100, mx = 113 gives 13
    // / 6 + 1 = 3.
    return (mx - h->x) / SIRKA_BUNKY + 1;
}

void akciaHlasitost() {
    int mx = 0, my = 0;
    if (!(stavMysi(&mx, &my) & SDL_BUTTON(1))) return;
    int z = krokPodMysou(&s_hlasitost.zvuky, mx, my), h = krokPodMysou(&s_hlasitost.hudba, mx, my);
    if (z) s_hlasitost.zvuky.krok = z;
    if (h) s_hlasitost.hudba.krok = h;
    // Applied on every pass while the button is held over a bar, so dragging along it is heard at
    // once.
    if (z || h) pouziHlasitost();
}

static void kresliPruh(const Hlasitost* h) {
    if (!screen) return;
    Uint32 tma = SDL_MapRGB(screen->format, 20, 18, 30);
    Uint32 svieti = SDL_MapRGB(screen->format, 255, 214, 92);
    Uint32 zhasnuta = SDL_MapRGB(screen->format, 80, 84, 110);
    for (int i = 0; i < KROKOV_HLASITOSTI; i++) {
        // Heights run from 4 to 11 pixels and all cells stand on the same base line, y +
        // VYSKA_PRUHU. Each is 5 pixels wide, which leaves a gap of one before the next.
        int vyska = 4 + i;
        SDL_Rect obrys = {(Sint16)(h->x + i * SIRKA_BUNKY), (Sint16)(h->y + VYSKA_PRUHU - vyska),
                          SIRKA_BUNKY - 1, (Uint16)vyska};
        SDL_FillRect(screen, &obrys, tma);
        SDL_Rect vnutro = {(Sint16)(obrys.x + 1), (Sint16)(obrys.y + 1), (Uint16)(obrys.w - 2),
                           (Uint16)(obrys.h - 2)};
        SDL_FillRect(screen, &vnutro, i < h->krok ? svieti : zhasnuta);
    }
}

void kresliHlasitost() {
    kresliPruh(&s_hlasitost.zvuky);
    kresliPruh(&s_hlasitost.hudba);
}

int getHlasitostZvukov() {
    return s_hlasitost.zvuky.krok;
}
int getHlasitostHudby() {
    return s_hlasitost.hudba.krok;
}
