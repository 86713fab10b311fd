/*
 * Keeps and draws the list of games. Each tick akciaZoznamHier moves the search on and turns a new
 * press of the left button into a row number; klik makes that row the choice and writes its
 * address and port to the settings. The rows are not stored: riadkyZoznamu builds them anew for
 * the hit test, the click and the drawing, so a row number holds only while the search results
 * stay as they are.
 */
#include "zoznamHier.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaHodnoty.h"
#include "nastaveniaSiete.h"
#include "objavovanie.h"
#include "siet.h"

#include <cstdio>
#include <cstring>

// A second press on the same row within this many ticks is a double click (400 ms).
static const int DVOJKLIK_TAKTOV = 16;

static const SDL_Color biela = {255, 255, 255, 0};
static const SDL_Color seda = {128, 128, 128, 0};
static const SDL_Color nadpis = {255, 214, 92, 0};

// A game under way or full, say 4 players on 4 places, is drawn grey, and a double click on it
// only chooses it.
static bool daSaPripojit(const Ponuka& p) {
    return !p.zacal && p.hraci < p.miesta;
}

static bool jePosledny(const ZoznamHier* z, const NajdenaHra& h) {
    return z->posledny.port && h.ponuka.port == z->posledny.port && strcmp(h.adresa, z->posledny.adresa) == 0;
}

// The rows point into z->hladanie.najdene, so they must be used before that vector changes.
std::vector<RiadokZoznamu> riadkyZoznamu(const ZoznamHier* z) {
    std::vector<RiadokZoznamu> r;
    const std::vector<NajdenaHra>& hry = z->hladanie.najdene;
    if (z->posledny.port) {
        r.push_back({nullptr, true});
        for (const NajdenaHra& h : hry)
            if (jePosledny(z, h)) r[0].hra = &h;
    }
    // The limit counts the last server's row too: with it 4 other games fit, without it 5.
    for (const NajdenaHra& h : hry)
        if (r.size() < (size_t)ZOZNAM_RIADKOV && !jePosledny(z, h)) r.push_back({&h, false});
    return r;
}

// The row under the point, or -1.
static int riadokNa(const ZoznamHier* z, int x, int y) {
    int prvy = ZOZNAM_Y + ZOZNAM_RIADOK;
    // Points above the first row must go before the division, which rounds towards zero: with prvy
    // 276, y 270 would give -6 / 24 = 0, the first row.
    if (x < ZOZNAM_X || x >= ZOZNAM_X + ZOZNAM_W || y < prvy) return -1;
    int r = (y - prvy) / ZOZNAM_RIADOK;
    int pocet = (int)riadkyZoznamu(z).size();
    return r < ZOZNAM_RIADKOV && r < pocet ? r : -1;
}

static bool jeVybrany(const ZoznamHier* z, const RiadokZoznamu& r) {
    if (r.posledny) return z->vybranyPosledny;
    return !z->vybranyPosledny && r.hra && r.hra->ponuka.id == z->vybrana;
}

// r must come from riadokNa with the results unchanged since, as it indexes the rebuilt rows
// unchecked.
static void klik(ZoznamHier* z, int r) {
    RiadokZoznamu riadok = riadkyZoznamu(z)[(size_t)r];
    // Worked out before the choice below is overwritten: when the rows moved between two presses,
    // this one holds another game and the second press only chooses it.
    bool dvojklik = r == z->posledneKliknuty && z->taktovOdKliku < DVOJKLIK_TAKTOV && jeVybrany(z, riadok);
    z->vybranyPosledny = riadok.posledny;
    z->vybrana = riadok.hra ? riadok.hra->ponuka.id : 0;
    setIPAdresaServera(riadok.hra ? riadok.hra->adresa : z->posledny.adresa);
    setSietovyPortServera(riadok.hra ? riadok.hra->ponuka.port : z->posledny.port);
    z->posledneKliknuty = r;
    z->taktovOdKliku = 0;
    oznacZmenu();
    // The last server may sit beyond the reach of a broadcast: silent, it can still be joined.
    if (dvojklik && (!riadok.hra || daSaPripojit(riadok.hra->ponuka))) {
        // A third quick press must not count as another double click.
        z->posledneKliknuty = -1;
        pripojKServeru();
    }
}

void akciaZoznamHier(ZoznamHier* z, int ukazany) {
    if (!ukazany) {
        zastavHladanie(&z->hladanie);
        z->vybrana = 0;
        z->vybranyPosledny = false;
        return;
    }
    if (akciaHladania(&z->hladanie, getIPAdresaServera(), getSietovyPortServera())) oznacZmenu();
    // Raised before the press is looked at: a second press 15 ticks after the first still makes a
    // double click, one after 16 does not.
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

static void kresliRiadok(const ZoznamHier* z, const RiadokZoznamu& r, int y) {
    if (jeVybrany(z, r)) {
        SDL_Rect ram = {(Sint16)(ZOZNAM_X + 1), (Sint16)y, (Uint16)(ZOZNAM_W - 2), (Uint16)ZOZNAM_RIADOK};
        SDL_FillRect(screen, &ram, SDL_MapRGB(screen->format, 44, 56, 104));
    }
    const NajdenaHra* h = r.hra;
    SDL_Color f = !h || daSaPripojit(h->ponuka) ? biela : seda;
    char vpravo[48] = "", vlavo[400];
    if (h) {
        const Ponuka& p = h->ponuka;
        snprintf(vpravo, sizeof vpravo, "%d/%d  %d ms", p.hraci, p.miesta, h->rttMs);
        snprintf(vlavo, sizeof vlavo, "%s: %s", p.meno[0] ? p.meno : h->adresa,
                 p.nazov[0] ? p.nazov : p.subor);
    } else {
        snprintf(vlavo, sizeof vlavo, "%s:%d", z->posledny.adresa, z->posledny.port);
    }
    int lavy = ZOZNAM_X + 6, pravy = ZOZNAM_X + ZOZNAM_W - 6, w = 0, hh = 0;
    if (r.posledny) { // marked before its text
        char znacka[300];
        snprintf(znacka, sizeof znacka, "%s ", Text(TEXT_POSLEDNY_SERVER));
        rozmerTextu(znacka, &w, &hh);
        text(znacka, lavy, y + 1, pravy - lavy, 0, nadpis);
        lavy += w;
        // A silent server has no text on the right, so w is not measured again below; the mark's
        // width left in it would shorten the name.
        w = 0;
    }
    if (vpravo[0]) rozmerTextu(vpravo, &w, &hh);
    text(vpravo, pravy, y + 1, w, 1, f);
    // What the right text and a gap of 10 leave: with neither mark nor right text 334 - 0 - 10 -
    // 36 = 288 pixels.
    text(vlavo, lavy, y + 1, pravy - w - 10 - lavy, 0, f);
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
    int y = ZOZNAM_Y + ZOZNAM_RIADOK;
    for (const RiadokZoznamu& r : riadkyZoznamu(z)) {
        kresliRiadok(z, r, y);
        y += ZOZNAM_RIADOK;
    }
    // Tests the games found, not the rows: a silent last server keeps its row and the lines go
    // below it, filling the 5 rows exactly.
    if (!z->hladanie.najdene.empty()) return;
    if (hladanieZacina(&z->hladanie)) return text(Text(TEXT_HLADAM_HRY), ZOZNAM_X + 6, y, sirka, 0, seda);
    for (int id : {TEXT_ZIADNA_HRA, TEXT_DOVOD_ZIADNY_SERVER, TEXT_DOVOD_FIREWALL, TEXT_DOVOD_INY_PORT}) {
        text(Text(id), ZOZNAM_X + 6, y, sirka, 0, id == TEXT_ZIADNA_HRA ? biela : seda);
        y += ZOZNAM_RIADOK;
    }
}
