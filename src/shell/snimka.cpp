// The match frame drawn by parts. A still or nearly still match drew its whole background and every
// object 40 times a second, only for the push to find that almost nothing changed. The frame's blits
// are recorded in their order; a blit that is not in the previous frame, or was and is no more, makes
// its rectangle changed; only there is the background copied and every blit touching it drawn again,
// clipped. A pixel outside those rectangles is covered by the same blits in the same order as before,
// so the screen holds exactly what a whole redraw would give.
#include "snimka.h"

#include "interface.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <vector>

namespace {

struct Kreslenie {
    SDL_Surface* obr;
    SDL_Rect zdroj;
    int x, y;
    int vrstva, spodok; // the draw list's order; pictures over the field come after every layer
    unsigned verzia;
};

bool rovnake(const Kreslenie& a, const Kreslenie& b) {
    return a.obr == b.obr && a.x == b.x && a.y == b.y && a.verzia == b.verzia && a.zdroj.x == b.zdroj.x &&
           a.zdroj.y == b.zdroj.y && a.zdroj.w == b.zdroj.w && a.zdroj.h == b.zdroj.h;
}

bool predtym(const Kreslenie& a, const Kreslenie& b) { // a's group is drawn before b's
    return a.vrstva != b.vrstva ? a.vrstva < b.vrstva : a.spodok < b.spodok;
}

bool zaznamuj = false;
std::vector<Kreslenie> zaznam, minuly; // this frame's blits and the previous recorded frame's
std::vector<SDL_Rect> zmenene;
std::vector<char> pouzite;
std::vector<int> bunky[10 * 8], kandidati; // blits by 64-pixel cell of the screen
std::atomic<bool> celu{true};              // any thread may ask (a message, a level loaded by the network)
bool vzdyCelu = false;
SDL_Surface* minulaObrazovka = nullptr;
SDL_Surface* minulePozadie = nullptr;
unsigned verzie = 0;
int pocetZmenenych = -1;
SDL_Surface* referencia = nullptr;

// Above this much changed area one copy of the whole background costs less than the pieces.
const long VELA_PLOCHY = 640L * 480 / 2;
const size_t VELA_OBDLZNIKOV = 2000;
const long VELKA_SKUPINA = 16384; // pairs compared in one group of equal order; beyond: all changed

SDL_Rect naObrazovke(const Kreslenie& k) { // never smaller than what the blit may touch
    int x0 = std::max(k.x, 0), y0 = std::max(k.y, 0);
    int x1 = std::min(k.x + (int)k.zdroj.w, 640), y1 = std::min(k.y + (int)k.zdroj.h, 480);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {(Sint16)x0, (Sint16)y0, (Uint16)(x1 - x0), (Uint16)(y1 - y0)};
}

void zmenil(const Kreslenie& k) {
    SDL_Rect r = naObrazovke(k);
    if (r.w > 0) zmenene.push_back(r);
}

// One group of equal (layer, bottom edge) in both frames. Blits found in both keep their pixels only if
// they also keep their order; otherwise every blit of the group counts as changed.
void porovnajSkupinu(const Kreslenie* a, int na, const Kreslenie* b, int nb) {
    if (na == nb && std::equal(a, a + na, b, rovnake)) return;
    bool vsetky = (long)na * nb > VELKA_SKUPINA;
    pouzite.assign((size_t)na, 0);
    int posledny = -1;
    for (int j = 0; j < nb && !vsetky; j++) {
        int i = 0;
        while (i < na && (pouzite[i] || !rovnake(a[i], b[j])))
            i++;
        if (i == na) {
            zmenil(b[j]);
            continue;
        }
        pouzite[i] = 1;
        vsetky = i < posledny;
        posledny = i;
    }
    for (int i = 0; i < na; i++)
        if (vsetky || !pouzite[i]) zmenil(a[i]);
    for (int j = 0; vsetky && j < nb; j++)
        zmenil(b[j]);
}

// Both lists are in drawing order, so their groups are walked side by side.
void najdiZmeny() {
    size_t i = 0, j = 0;
    while (i < minuly.size() || j < zaznam.size()) {
        bool zA = i < minuly.size(), zB = j < zaznam.size();
        size_t i2 = i, j2 = j;
        if (zA && (!zB || !predtym(zaznam[j], minuly[i])))
            while (i2 < minuly.size() && !predtym(minuly[i], minuly[i2]))
                i2++;
        if (zB && (!zA || !predtym(minuly[i], zaznam[j])))
            while (j2 < zaznam.size() && !predtym(zaznam[j], zaznam[j2]))
                j2++;
        porovnajSkupinu(minuly.data() + i, (int)(i2 - i), zaznam.data() + j, (int)(j2 - j));
        i = i2;
        j = j2;
    }
}

void blitni(const Kreslenie& k) {
    SDL_Rect zdroj = k.zdroj, ciel = {(Sint16)k.x, (Sint16)k.y, 0, 0};
    SDL_BlitSurface(k.obr, &zdroj, screen, &ciel);
}

void pozadieV(SDL_Surface* pozadie, const SDL_Rect& r) {
    SDL_Rect kde = r;
    if (!pozadie) {
        SDL_FillRect(screen, &kde, SDL_MapRGB(screen->format, 0, 0, 0));
        return;
    }
    kresliPozadieV(pozadie, r);
}

void rozdelDoBuniek() {
    for (auto& b : bunky)
        b.clear();
    for (size_t i = 0; i < zaznam.size(); i++) {
        SDL_Rect r = naObrazovke(zaznam[i]);
        if (r.w == 0) continue;
        for (int by = r.y / 64; by <= (r.y + r.h - 1) / 64; by++)
            for (int bx = r.x / 64; bx <= (r.x + r.w - 1) / 64; bx++)
                bunky[by * 10 + bx].push_back((int)i);
    }
}

bool pretina(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The background and every blit that touches r again, in their order, clipped to r.
void kresliV(SDL_Surface* pozadie, const SDL_Rect& r) {
    SDL_Rect orez = r;
    SDL_SetClipRect(screen, &orez);
    pozadieV(pozadie, r);
    kandidati.clear();
    for (int by = r.y / 64; by <= (r.y + r.h - 1) / 64; by++)
        for (int bx = r.x / 64; bx <= (r.x + r.w - 1) / 64; bx++)
            kandidati.insert(kandidati.end(), bunky[by * 10 + bx].begin(), bunky[by * 10 + bx].end());
    if (r.x / 64 != (r.x + r.w - 1) / 64 || r.y / 64 != (r.y + r.h - 1) / 64) { // one cell is in order
        std::sort(kandidati.begin(), kandidati.end());
        kandidati.erase(std::unique(kandidati.begin(), kandidati.end()), kandidati.end());
    }
    for (int i : kandidati)
        if (pretina(naObrazovke(zaznam[i]), r)) blitni(zaznam[i]);
}

void kresliCelu(SDL_Surface* pozadie) {
    if (pozadie)
        kresliPozadie(pozadie);
    else
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    for (const Kreslenie& k : zaznam)
        blitni(k);
}

long plocha(const std::vector<SDL_Rect>& v) {
    long s = 0;
    for (const SDL_Rect& r : v)
        s += (long)r.w * r.h;
    return s;
}

} // namespace

unsigned novaVerzia() {
    return ++verzie;
}

void prekresliCeluSnimku() {
    celu = true;
}

void testCeleSnimky(int zapnute) {
    vzdyCelu = zapnute != 0;
}

void testReferencia(SDL_Surface* kam) {
    referencia = kam;
}

int testPocetZmenenych() {
    return pocetZmenenych;
}

void zacniSnimku() {
    zaznam.clear();
    zaznamuj = screen != nullptr;
}

bool zaznamenajImage(SDL_Surface* obr, const SDL_Rect& zdroj, int x, int y, int vrstva, int spodok) {
    if (!zaznamuj) return false;
    if (obr) zaznam.push_back({obr, zdroj, x, y, vrstva, spodok, 0});
    return true;
}

void kresliObrazok(SDL_Surface* obr, const SDL_Rect* zdroj, int x, int y, unsigned verzia) {
    if (!obr || !screen) return;
    SDL_Rect z = zdroj ? *zdroj : SDL_Rect{0, 0, (Uint16)obr->w, (Uint16)obr->h};
    Kreslenie k = {obr, z, x, y, INT_MAX, 0, verzia};
    if (zaznamuj)
        zaznam.push_back(k);
    else
        blitni(k);
}

void dokonciSnimku(SDL_Surface* pozadie) {
    if (!zaznamuj) return;
    zaznamuj = false;
    zmenene.clear();
    bool vsetko = celu.exchange(false) || vzdyCelu || screen != minulaObrazovka || pozadie != minulePozadie;
    if (!vsetko) najdiZmeny();
    // A picture that only changed its frame leaves and takes the same rectangle.
    std::sort(zmenene.begin(), zmenene.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.y != b.y ? a.y < b.y : a.x != b.x ? a.x < b.x : a.w != b.w ? a.w < b.w : a.h < b.h;
    });
    zmenene.erase(std::unique(zmenene.begin(), zmenene.end(),
                              [](const SDL_Rect& a, const SDL_Rect& b) {
                                  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                              }),
                  zmenene.end());
    vsetko = vsetko || zmenene.size() > VELA_OBDLZNIKOV || plocha(zmenene) > VELA_PLOCHY;
    if (referencia) {
        SDL_Surface* s = screen;
        screen = referencia;
        kresliCelu(pozadie);
        screen = s;
    }
    if (vsetko) {
        kresliCelu(pozadie);
    } else if (!zmenene.empty()) {
        SDL_Rect stary = screen->clip_rect;
        rozdelDoBuniek();
        for (const SDL_Rect& r : zmenene)
            kresliV(pozadie, r);
        SDL_SetClipRect(screen, &stary);
    }
    oznamZmeny(zmenene.data(), (int)zmenene.size(), vsetko);
    pocetZmenenych = vsetko ? -1 : (int)zmenene.size();
    minulaObrazovka = screen;
    minulePozadie = pozadie;
    minuly.swap(zaznam);
    zaznam.clear();
}
