// The match frame drawn by parts. A still or nearly still match drew its whole background and every
// object 40 times a second, only for the push to find that almost nothing changed. The frame's blits
// are recorded in their order; a blit that is not in the previous frame, or was and is no more, makes
// its rectangle changed; only there is the background copied and every blit touching it drawn again,
// clipped. A pixel outside those rectangles is covered by the same blits in the same order as before,
// so the screen holds exactly what a whole redraw would give.
#include "snimka.h"

#include "interface.h"
#include "skala.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

Image* zoznamImage = nullptr;

// ---------------------------------------------------------------- the draw list

// The runs of equal (layer, bottom edge) in zoznamImage, with their first and last entries, so that an
// entry finds its place in O(log n) instead of walking the frame's list.
struct BehImage {
    Image* prva;
    Image* posledna;
};
typedef std::pair<int, int> KlucImage;
static struct {
    std::map<KlucImage, BehImage> behy;
    Image* hlava = nullptr; // zoznamImage as the runs know it
} behyImage;

static void zabudniBehy() {
    behyImage.behy.clear();
    behyImage.hlava = nullptr;
}

static void vlozDoZoznamuImage(Image* n) {
    if (zoznamImage != behyImage.hlava) { // changed behind our back: learn the runs anew
        behyImage.behy.clear();
        for (Image* i = zoznamImage; i; i = i->next) {
            BehImage& b =
                behyImage.behy.emplace(KlucImage(i->vrstva, i->y + i->h), BehImage{i, i}).first->second;
            b.posledna = i;
        }
    }
    KlucImage k(n->vrstva, n->y + n->h);
    auto it = behyImage.behy.lower_bound(k); // the first run not below ours: we go before it
    Image** kde = it == behyImage.behy.begin() ? &zoznamImage : &std::prev(it)->second.posledna->next;
    n->next = *kde;
    *kde = n;
    if (it != behyImage.behy.end() && it->first == k)
        it->second.prva = n;
    else
        behyImage.behy.emplace_hint(it, k, BehImage{n, n});
    behyImage.hlava = zoznamImage;
}

void pridajImage(Image** zoznam, SDL_Surface* obrazok, int x, int y, int w, int h, int zdrojX, int zdrojY,
                 int zdrojW, int zdrojH, int vrstva, int prekresli) {
    if (!zoznam) return;
    Image* n = (Image*)malloc(sizeof(Image));
    if (!n) return;
    n->x = x;
    n->y = y;
    n->w = w;
    n->h = h;
    n->zdrojX = zdrojX;
    n->zdrojY = zdrojY;
    n->zdrojW = zdrojW;
    n->zdrojH = zdrojH;
    n->vrstva = vrstva;
    n->obrazok = obrazok;
    n->prekresli = prekresli;

    // Before the first entry of a higher layer, or of the same layer whose bottom edge is not
    // above ours: the later of two equals lies underneath.
    if (zoznam == &zoznamImage) {
        vlozDoZoznamuImage(n);
        return;
    }
    Image** kde = zoznam;
    while (*kde && (*kde)->vrstva < vrstva)
        kde = &(*kde)->next;
    while (*kde && (*kde)->vrstva == vrstva && (*kde)->y + (*kde)->h < y + h)
        kde = &(*kde)->next;
    n->next = *kde;
    *kde = n;
}

void zoznamImageShow(Image** zoznam) {
    if (!zoznam) return;
    Image* i = *zoznam;
    while (i) {
        Image* next = i->next;
        if (i->obrazok && screen) {
            SDL_Rect zdroj = {naSint16(i->zdrojX), naSint16(i->zdrojY), naUint16(i->zdrojW),
                              naUint16(i->zdrojH)};
            SDL_Rect ciel = {naSint16(i->x), naSint16(i->y), 0, 0};
            if (zoznam != &zoznamImage ||
                !zaznamenajImage(i->obrazok, zdroj, ciel.x, ciel.y, i->vrstva, i->y + i->h))
                SDL_BlitSurface(i->obrazok, &zdroj, screen, &ciel);
        }
        if (i->prekresli == 1) pridajPrekresli(&zoznamPrekresli, i->x - 10, i->y - 10, i->w + 20, i->h + 20);
        free(i);
        i = next;
    }
    *zoznam = nullptr;
    if (zoznam == &zoznamImage) zabudniBehy();
}

void quitImage() {
    zabudniBehy();
    while (zoznamImage) {
        Image* next = zoznamImage->next;
        free(zoznamImage);
        zoznamImage = next;
    }
}

// ---------------------------------------------------------------- background copy

// An opaque picture in the screen's own pixels: a blit of it is a plain copy of its rows.
static bool plnyObrazok(const SDL_Surface* obr) {
    const SDL_PixelFormat *a = obr->format, *b = screen->format;
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask && a->BitsPerPixel >= 15 &&
           !(obr->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) && !SDL_MUSTLOCK(obr) &&
           !SDL_MUSTLOCK(screen);
}

void kresliPozadie(SDL_Surface* obr) {
    if (!obr || !screen) return;
    bool rovnako = plnyObrazok(obr);
    SDL_Rect k = screen->clip_rect;
    if (!rovnako || k.x != 0 || k.y != 0 || k.w != screen->w || k.h != screen->h) {
        SDL_BlitSurface(obr, nullptr, screen, nullptr);
        return;
    }
    // Same pixels, row by row: SDL's own copy of such a surface is a loop four times slower.
    int w = obr->w < screen->w ? obr->w : screen->w, h = obr->h < screen->h ? obr->h : screen->h;
    size_t riadok = (size_t)w * obr->format->BytesPerPixel;
    for (int y = 0; y < h; y++)
        memcpy((Uint8*)screen->pixels + (size_t)y * screen->pitch,
               (const Uint8*)obr->pixels + (size_t)y * obr->pitch, riadok);
}

// The rectangle r of an opaque picture at (0, 0), as kresliPozadie gives it there.
void kresliPozadieV(SDL_Surface* obr, const SDL_Rect& r) {
    if (!obr || !screen) return;
    bool rovnako = plnyObrazok(obr);
    int x1 = std::min({r.x + r.w, obr->w, screen->w}), y1 = std::min({r.y + r.h, obr->h, screen->h});
    if (!rovnako || r.x < 0 || r.y < 0) {
        SDL_Rect zdroj = r, ciel = r;
        SDL_BlitSurface(obr, &zdroj, screen, &ciel);
        return;
    }
    if (x1 <= r.x) return;
    size_t riadok = (size_t)(x1 - r.x) * obr->format->BytesPerPixel;
    for (int y = r.y; y < y1; y++)
        memcpy((Uint8*)screen->pixels + (size_t)y * screen->pitch + (size_t)r.x * obr->format->BytesPerPixel,
               (const Uint8*)obr->pixels + (size_t)y * obr->pitch + (size_t)r.x * obr->format->BytesPerPixel,
               riadok);
}

// Where a plain copy of zdroj to (x, y) lands, clipped as SDL clips a blit: to the picture, then to the
// screen's clip rectangle. False when nothing is left.
static bool orezKopie(const SDL_Surface* obr, SDL_Rect zdroj, int* x, int* y, SDL_Rect* z) {
    int sx = zdroj.x, sy = zdroj.y, w = zdroj.w, h = zdroj.h;
    if (sx < 0) w += sx, *x -= sx, sx = 0;
    if (sy < 0) h += sy, *y -= sy, sy = 0;
    w = std::min(w, obr->w - sx);
    h = std::min(h, obr->h - sy);
    const SDL_Rect& k = screen->clip_rect;
    if (*x < k.x) w -= k.x - *x, sx += k.x - *x, *x = k.x;
    if (*y < k.y) h -= k.y - *y, sy += k.y - *y, *y = k.y;
    w = std::min(w, k.x + k.w - *x);
    h = std::min(h, k.y + k.h - *y);
    *z = {(Sint16)sx, (Sint16)sy, (Uint16)std::max(w, 0), (Uint16)std::max(h, 0)};
    return w > 0 && h > 0;
}

void kopirujObrazok(SDL_Surface* obr, SDL_Rect zdroj, int x, int y) {
    if (!obr || !screen) return;
    if (!plnyObrazok(obr)) {
        SDL_Rect ciel = {naSint16(x), naSint16(y), 0, 0};
        SDL_BlitSurface(obr, &zdroj, screen, &ciel);
        return;
    }
    SDL_Rect z;
    if (!orezKopie(obr, zdroj, &x, &y, &z)) return;
    int bpp = obr->format->BytesPerPixel;
    for (int r = 0; r < z.h; r++)
        memcpy((Uint8*)screen->pixels + (size_t)(y + r) * screen->pitch + (size_t)x * bpp,
               (const Uint8*)obr->pixels + (size_t)(z.y + r) * obr->pitch + (size_t)z.x * bpp,
               (size_t)z.w * bpp);
}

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

// The recorded frames.
struct {
    bool zaznamuj = false;
    std::vector<Kreslenie> zaznam, minuly; // this frame's blits and the previous recorded frame's
    std::vector<SDL_Rect> zmenene;
    std::vector<char> pouzite;
    std::vector<int> bunky[10 * 8], kandidati; // blits by 64-pixel cell of the screen
    std::atomic<bool> celu{true}; // any thread may ask (a message, a level loaded by the network)
    bool vzdyCelu = false;
    SDL_Surface* minulaObrazovka = nullptr;
    SDL_Surface* minulePozadie = nullptr;
    unsigned verzie = 0;
    int pocetZmenenych = -1;
    SDL_Surface* referencia = nullptr;
} snimka;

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
    if (r.w > 0) snimka.zmenene.push_back(r);
}

// One group of equal (layer, bottom edge) in both frames. Blits found in both keep their pixels only if
// they also keep their order; otherwise every blit of the group counts as changed.
void porovnajSkupinu(const Kreslenie* a, int na, const Kreslenie* b, int nb) {
    if (na == nb && std::equal(a, a + na, b, rovnake)) return;
    bool vsetky = (long)na * nb > VELKA_SKUPINA;
    snimka.pouzite.assign((size_t)na, 0);
    int posledny = -1;
    for (int j = 0; j < nb && !vsetky; j++) {
        int i = 0;
        while (i < na && (snimka.pouzite[i] || !rovnake(a[i], b[j])))
            i++;
        if (i == na) {
            zmenil(b[j]);
            continue;
        }
        snimka.pouzite[i] = 1;
        vsetky = i < posledny;
        posledny = i;
    }
    for (int i = 0; i < na; i++)
        if (vsetky || !snimka.pouzite[i]) zmenil(a[i]);
    for (int j = 0; vsetky && j < nb; j++)
        zmenil(b[j]);
}

// Both lists are in drawing order, so their groups are walked side by side.
void najdiZmeny() {
    size_t i = 0, j = 0;
    while (i < snimka.minuly.size() || j < snimka.zaznam.size()) {
        bool zA = i < snimka.minuly.size(), zB = j < snimka.zaznam.size();
        size_t i2 = i, j2 = j;
        if (zA && (!zB || !predtym(snimka.zaznam[j], snimka.minuly[i])))
            while (i2 < snimka.minuly.size() && !predtym(snimka.minuly[i], snimka.minuly[i2]))
                i2++;
        if (zB && (!zA || !predtym(snimka.minuly[i], snimka.zaznam[j])))
            while (j2 < snimka.zaznam.size() && !predtym(snimka.zaznam[j], snimka.zaznam[j2]))
                j2++;
        porovnajSkupinu(snimka.minuly.data() + i, (int)(i2 - i), snimka.zaznam.data() + j, (int)(j2 - j));
        i = i2;
        j = j2;
    }
}

void blitni(const Kreslenie& k) {
    kopirujObrazok(k.obr, k.zdroj, k.x, k.y);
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
    for (auto& b : snimka.bunky)
        b.clear();
    for (size_t i = 0; i < snimka.zaznam.size(); i++) {
        SDL_Rect r = naObrazovke(snimka.zaznam[i]);
        if (r.w == 0) continue;
        for (int by = r.y / 64; by <= (r.y + r.h - 1) / 64; by++)
            for (int bx = r.x / 64; bx <= (r.x + r.w - 1) / 64; bx++)
                snimka.bunky[by * 10 + bx].push_back((int)i);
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
    snimka.kandidati.clear();
    for (int by = r.y / 64; by <= (r.y + r.h - 1) / 64; by++)
        for (int bx = r.x / 64; bx <= (r.x + r.w - 1) / 64; bx++)
            snimka.kandidati.insert(snimka.kandidati.end(), snimka.bunky[by * 10 + bx].begin(),
                                    snimka.bunky[by * 10 + bx].end());
    if (r.x / 64 != (r.x + r.w - 1) / 64 || r.y / 64 != (r.y + r.h - 1) / 64) { // one cell is in order
        std::sort(snimka.kandidati.begin(), snimka.kandidati.end());
        snimka.kandidati.erase(std::unique(snimka.kandidati.begin(), snimka.kandidati.end()),
                               snimka.kandidati.end());
    }
    for (int i : snimka.kandidati)
        if (pretina(naObrazovke(snimka.zaznam[i]), r)) blitni(snimka.zaznam[i]);
}

// The background of a whole frame, except under the opaque pictures drawn over it: those pixels are
// theirs whatever lies below. Row by row, the columns that no such picture covers.
void pozadieOkremPlnych(SDL_Surface* obr) {
    static std::vector<std::pair<int, int>> pokryte[480];
    SDL_Rect k = screen->clip_rect;
    if (!plnyObrazok(obr) || screen->h > 480 || k.x != 0 || k.y != 0 || k.w != screen->w || k.h != screen->h)
        return kresliPozadie(obr);
    int w = std::min(obr->w, screen->w), h = std::min(obr->h, screen->h), bpp = obr->format->BytesPerPixel;
    for (int y = 0; y < h; y++)
        pokryte[y].clear();
    for (const Kreslenie& d : snimka.zaznam) {
        int x = d.x, y = d.y;
        SDL_Rect z;
        if (!plnyObrazok(d.obr) || !orezKopie(d.obr, d.zdroj, &x, &y, &z)) continue;
        for (int r = y; r < std::min(y + (int)z.h, h); r++)
            pokryte[r].push_back({x, x + z.w});
    }
    for (int y = 0; y < h; y++) {
        auto& v = pokryte[y];
        if (!std::is_sorted(v.begin(), v.end())) std::sort(v.begin(), v.end());
        Uint8* ciel = (Uint8*)screen->pixels + (size_t)y * screen->pitch;
        const Uint8* zdroj = (const Uint8*)obr->pixels + (size_t)y * obr->pitch;
        int od = 0;
        for (size_t i = 0; i <= v.size(); i++) {
            int po = i < v.size() ? std::min(v[i].first, w) : w;
            if (po > od) memcpy(ciel + (size_t)od * bpp, zdroj + (size_t)od * bpp, (size_t)(po - od) * bpp);
            if (i < v.size()) od = std::max(od, v[i].second);
        }
    }
}

void kresliCelu(SDL_Surface* pozadie) {
    if (pozadie)
        pozadieOkremPlnych(pozadie);
    else
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    for (const Kreslenie& k : snimka.zaznam)
        blitni(k);
}

// The check's whole redraw, by SDL's own blits over the whole background.
void kresliReferenciu(SDL_Surface* pozadie) {
    SDL_Surface* s = screen;
    screen = snimka.referencia;
    if (pozadie)
        kresliPozadie(pozadie);
    else
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    for (const Kreslenie& k : snimka.zaznam) {
        SDL_Rect zdroj = k.zdroj, ciel = {(Sint16)k.x, (Sint16)k.y, 0, 0};
        SDL_BlitSurface(k.obr, &zdroj, screen, &ciel);
    }
    screen = s;
}

long plocha(const std::vector<SDL_Rect>& v) {
    long s = 0;
    for (const SDL_Rect& r : v)
        s += (long)r.w * r.h;
    return s;
}

} // namespace

unsigned novaVerzia() {
    return ++snimka.verzie;
}

void prekresliCeluSnimku() {
    snimka.celu = true;
}

void testCeleSnimky(int zapnute) {
    snimka.vzdyCelu = zapnute != 0;
}

void testReferencia(SDL_Surface* kam) {
    snimka.referencia = kam;
}

int testPocetZmenenych() {
    return snimka.pocetZmenenych;
}

void zacniSnimku() {
    snimka.zaznam.clear();
    snimka.zaznamuj = screen != nullptr;
}

bool zaznamenajImage(SDL_Surface* obr, const SDL_Rect& zdroj, int x, int y, int vrstva, int spodok) {
    if (!snimka.zaznamuj) return false;
    if (obr) snimka.zaznam.push_back({obr, zdroj, x, y, vrstva, spodok, 0});
    return true;
}

void kresliObrazok(SDL_Surface* obr, const SDL_Rect* zdroj, int x, int y, unsigned verzia) {
    if (!obr || !screen) return;
    SDL_Rect z = zdroj ? *zdroj : SDL_Rect{0, 0, (Uint16)obr->w, (Uint16)obr->h};
    Kreslenie k = {obr, z, x, y, INT_MAX, 0, verzia};
    if (snimka.zaznamuj)
        snimka.zaznam.push_back(k);
    else
        blitni(k);
}

void dokonciSnimku(SDL_Surface* pozadie) {
    if (!snimka.zaznamuj) return;
    snimka.zaznamuj = false;
    snimka.zmenene.clear();
    // The test's whole frames are told apart from frames that changed everywhere: only those are pushed
    // whole without a comparison, so that both push the same.
    bool zmena =
        snimka.celu.exchange(false) || screen != snimka.minulaObrazovka || pozadie != snimka.minulePozadie;
    if (!zmena) najdiZmeny();
    // A picture that only changed its frame leaves and takes the same rectangle.
    std::sort(snimka.zmenene.begin(), snimka.zmenene.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.y != b.y ? a.y < b.y : a.x != b.x ? a.x < b.x : a.w != b.w ? a.w < b.w : a.h < b.h;
    });
    snimka.zmenene.erase(std::unique(snimka.zmenene.begin(), snimka.zmenene.end(),
                                     [](const SDL_Rect& a, const SDL_Rect& b) {
                                         return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                                     }),
                         snimka.zmenene.end());
    zmena = zmena || snimka.zmenene.size() > VELA_OBDLZNIKOV || plocha(snimka.zmenene) > VELA_PLOCHY;
    bool vsetko = zmena || snimka.vzdyCelu;
    if (!zmena) dorovnajKopiu(); // the push compares with what the display shows: keep it before drawing
    if (snimka.referencia) kresliReferenciu(pozadie);
    if (vsetko) {
        kresliCelu(pozadie);
    } else if (!snimka.zmenene.empty()) {
        SDL_Rect stary = screen->clip_rect;
        rozdelDoBuniek();
        for (const SDL_Rect& r : snimka.zmenene)
            kresliV(pozadie, r);
        SDL_SetClipRect(screen, &stary);
    }
    if (zmena)
        oznamCeluZmenu();
    else
        oznamZmeny(snimka.zmenene.data(), (int)snimka.zmenene.size(), vsetko);
    snimka.pocetZmenenych = vsetko ? -1 : (int)snimka.zmenene.size();
    snimka.minulaObrazovka = screen;
    snimka.minulePozadie = pozadie;
    snimka.minuly.swap(snimka.zaznam);
    snimka.zaznam.clear();
}
