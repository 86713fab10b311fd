#include "zoznamHier.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaHodnoty.h"
#include "nastaveniaSiete.h"
#include "objavovanie.h"
#include "siet.h"

#include <cstdio>

// A second press on the same row within this many ticks is a double click (400 ms).
static const int DVOJKLIK_TAKTOV = 16;

static const SDL_Color biela = {255, 255, 255, 0};
static const SDL_Color seda = {128, 128, 128, 0};
static const SDL_Color nadpis = {255, 214, 92, 0};

static bool daSaPripojit(const Ponuka& p) {
    return !p.zacal && p.hraci < p.miesta;
}

// The row under the point, or -1.
static int riadokNa(const ZoznamHier* z, int x, int y) {
    int prvy = ZOZNAM_Y + ZOZNAM_RIADOK;
    if (x < ZOZNAM_X || x >= ZOZNAM_X + ZOZNAM_W || y < prvy) return -1;
    int r = (y - prvy) / ZOZNAM_RIADOK;
    int pocet = (int)z->hladanie.najdene.size();
    return r < ZOZNAM_RIADKOV && r < pocet ? r : -1;
}

static void klik(ZoznamHier* z, int r) {
    const NajdenaHra& h = z->hladanie.najdene[(size_t)r];
    bool dvojklik =
        r == z->posledneKliknuty && z->taktovOdKliku < DVOJKLIK_TAKTOV && h.ponuka.id == z->vybrana;
    z->vybrana = h.ponuka.id;
    setIPAdresaServera(h.adresa);
    setSietovyPortServera(h.ponuka.port);
    z->posledneKliknuty = r;
    z->taktovOdKliku = 0;
    oznacZmenu();
    if (dvojklik && daSaPripojit(h.ponuka)) {
        z->posledneKliknuty = -1;
        initClient();
    }
}

void akciaZoznamHier(ZoznamHier* z, int ukazany) {
    if (!ukazany) {
        zastavHladanie(&z->hladanie);
        z->vybrana = 0;
        return;
    }
    if (akciaHladania(&z->hladanie, getIPAdresaServera(), getSietovyPortServera())) oznacZmenu();
    if (z->taktovOdKliku < DVOJKLIK_TAKTOV) z->taktovOdKliku++;
    int x = 0, y = 0;
    int stlaceny = (stavMysi(&x, &y) & SDL_BUTTON(1)) != 0;
    if (stlaceny && !z->bolStlaceny) {
        int r = riadokNa(z, x, y);
        if (r >= 0) klik(z, r);
    }
    z->bolStlaceny = stlaceny;
}

// One text at (x, y), cut at sirka pixels; doprava: its right edge at x.
static void text(const char* t, int x, int y, int sirka, int doprava, SDL_Color farba) {
    if (!t || !t[0] || !screen) return;
    SDL_Surface* s = renderText(t, farba);
    if (!s) return;
    SDL_Rect zdroj = {0, 0, (Uint16)(s->w < sirka ? s->w : sirka), (Uint16)s->h};
    SDL_Rect kam = {(Sint16)(doprava ? x - zdroj.w : x), (Sint16)y, 0, 0};
    SDL_BlitSurface(s, &zdroj, screen, &kam);
    SDL_FreeSurface(s);
}

static void kresliHru(const NajdenaHra& h, int y, unsigned vybrana) {
    const Ponuka& p = h.ponuka;
    if (p.id == vybrana) {
        SDL_Rect r = {(Sint16)(ZOZNAM_X + 1), (Sint16)y, (Uint16)(ZOZNAM_W - 2), (Uint16)ZOZNAM_RIADOK};
        SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, 44, 56, 104));
    }
    SDL_Color f = daSaPripojit(p) ? biela : seda;
    char vpravo[48], vlavo[160];
    snprintf(vpravo, sizeof vpravo, "%d/%d  %d ms", p.hraci, p.miesta, h.rttMs);
    snprintf(vlavo, sizeof vlavo, "%s: %s", p.meno[0] ? p.meno : h.adresa, p.nazov[0] ? p.nazov : p.subor);
    int w = 0, hh = 0;
    rozmerTextu(vpravo, &w, &hh);
    int pravy = ZOZNAM_X + ZOZNAM_W - 6;
    text(vpravo, pravy, y + 1, w, 1, f);
    text(vlavo, ZOZNAM_X + 6, y + 1, pravy - w - 10 - ZOZNAM_X - 6, 0, f);
}

void kresliZoznamHier(const ZoznamHier* z) {
    if (!screen) return;
    int vyska = ZOZNAM_RIADOK * (ZOZNAM_RIADKOV + 1) + 2;
    SDL_Rect ram = {(Sint16)ZOZNAM_X, (Sint16)(ZOZNAM_Y - 2), (Uint16)ZOZNAM_W, (Uint16)vyska};
    SDL_Rect vnutro = {(Sint16)(ram.x + 1), (Sint16)(ram.y + 1), (Uint16)(ram.w - 2), (Uint16)(ram.h - 2)};
    SDL_FillRect(screen, &ram, SDL_MapRGB(screen->format, 120, 130, 170));
    SDL_FillRect(screen, &vnutro, SDL_MapRGB(screen->format, 16, 20, 40));
    int sirka = ZOZNAM_W - 12;
    text(Text(TEXT_NAJDI_HRY), ZOZNAM_X + 6, ZOZNAM_Y, sirka, 0, nadpis);
    const std::vector<NajdenaHra>& hry = z->hladanie.najdene;
    int y = ZOZNAM_Y + ZOZNAM_RIADOK;
    for (size_t i = 0; i < hry.size() && i < (size_t)ZOZNAM_RIADKOV; i++, y += ZOZNAM_RIADOK)
        kresliHru(hry[i], y, z->vybrana);
    if (!hry.empty()) return;
    if (hladanieZacina(&z->hladanie)) return text(Text(TEXT_HLADAM_HRY), ZOZNAM_X + 6, y, sirka, 0, seda);
    for (int id : {TEXT_ZIADNA_HRA, TEXT_DOVOD_ZIADNY_SERVER, TEXT_DOVOD_FIREWALL, TEXT_DOVOD_INY_PORT}) {
        text(Text(id), ZOZNAM_X + 6, y, sirka, 0, id == TEXT_ZIADNA_HRA ? biela : seda);
        y += ZOZNAM_RIADOK;
    }
}
