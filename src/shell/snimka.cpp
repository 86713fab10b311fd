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
Prekreslenie* zoznamPrekresli = nullptr;

Sint16 naSint16(int v) {
    if (v < -32768) return -32768;
    if (v > 32767) return 32767;
    return (Sint16)v;
}

Uint16 naUint16(int v) {
    if (v < 0) return 0;
    if (v > 65535) return 65535;
    return (Uint16)v;
}

// A screen drew without saying where (every screen but the match): the push compares everything.
static int g_pocetOznameni = 0;
static bool g_kresliloBezOznamenia = false;

int pocetOznameni() {
    return g_pocetOznameni;
}

void kresliloBezOznamenia() {
    g_kresliloBezOznamenia = true;
}

// ---------------------------------------------------------------- the draw list

// The runs of equal (layer, bottom edge) in zoznamImage, with their first and last entries, so that an
// entry finds its place in O(log n) instead of walking the frame's list.
struct BehImage {
    Image* prva;
    Image* posledna;
};
typedef std::pair<int, int> KlucImage;
static std::map<KlucImage, BehImage> behyImage;
static Image* hlavaBehov = nullptr; // zoznamImage as the runs know it

static void zabudniBehy() {
    behyImage.clear();
    hlavaBehov = nullptr;
}

static void vlozDoZoznamuImage(Image* n) {
    if (zoznamImage != hlavaBehov) { // changed behind our back: learn the runs anew
        behyImage.clear();
        for (Image* i = zoznamImage; i; i = i->next) {
            BehImage& b = behyImage.emplace(KlucImage(i->vrstva, i->y + i->h), BehImage{i, i}).first->second;
            b.posledna = i;
        }
    }
    KlucImage k(n->vrstva, n->y + n->h);
    auto it = behyImage.lower_bound(k); // the first run not below ours: we go before it
    Image** kde = it == behyImage.begin() ? &zoznamImage : &std::prev(it)->second.posledna->next;
    n->next = *kde;
    *kde = n;
    if (it != behyImage.end() && it->first == k)
        it->second.prva = n;
    else
        behyImage.emplace_hint(it, k, BehImage{n, n});
    hlavaBehov = zoznamImage;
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

// ---------------------------------------------------------------- update rectangles

// Rectangles go back here after each frame instead of to free(): a busy frame queues thousands.
static Prekreslenie* volnePrekreslenia = nullptr;

void pridajPrekresli(Prekreslenie** zoznam, int x, int y, int w, int h) {
    if (!zoznam) return;
    Zamok z(mutex_prekresli);
    Prekreslenie* r = volnePrekreslenia;
    if (r)
        volnePrekreslenia = r->next;
    else
        r = (Prekreslenie*)malloc(sizeof(Prekreslenie));
    if (!r) return;
    if (x <= 0) x = 0;
    if (x > 639) x = 639;
    if (y <= 0) y = 0;
    if (y > 479) y = 479;
    if (x + w > 638) w = 639 - x;
    if (y + h > 478) h = 479 - y;
    if (x > 638) x = -1;
    if (y > 478) y = -1;
    r->x = x;
    r->y = y;
    r->w = w;
    r->h = h;
    r->next = *zoznam;
    *zoznam = r;
}

// ---------------------------------------------------------------- the screen push

// What the display shows, as far as this module pushed it: a frame pushes only pixels that differ.
// A frame that changed everywhere is pushed whole without a comparison; the display then shows the
// screen itself, and the copy is taken only when a later frame needs it (most busy frames follow one
// another, each pushed whole): before a recorded frame draws by parts, or by the next push.
static struct {
    std::vector<Uint8> kopia;
    SDL_Surface* pre = nullptr; // the screen surface the copy belongs to
    bool zaostava = false;      // the display shows the screen as pushed last; the copy does not
} displej;
static std::vector<SDL_Rect> obdlzniky;        // the frame's rectangles, reused from frame to frame
static std::vector<SDL_Rect> povodneObdlzniky; // the same before they were shrunk
static int pocetPushov = 0;

// Above this many rectangles one update of the whole screen costs less than one per rectangle.
static const int MAX_OBDLZNIKOV = 48;

static int plochaObd(const SDL_Rect& r) {
    return (int)r.w * (int)r.h;
}

static bool obsahuje(const SDL_Rect& a, const SDL_Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

static SDL_Rect obal(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    int x1 = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
    int y1 = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
    return {(Sint16)x0, (Sint16)y0, (Uint16)(x1 - x0), (Uint16)(y1 - y0)};
}

// Drops rectangles that another one holds and joins pairs whose common frame is no larger than the
// two together, until no pair is left to join. True when a pair was joined.
static bool zlucObdlzniky(std::vector<SDL_Rect>& v) {
    bool spojene = false;
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (size_t i = 0; i < v.size(); i++) {
            for (size_t j = i + 1; j < v.size(); j++) {
                SDL_Rect o = obal(v[i], v[j]);
                if (plochaObd(o) > plochaObd(v[i]) + plochaObd(v[j])) continue;
                v[i] = o;
                v[j] = v.back();
                v.pop_back();
                j = i;
                zmena = spojene = true;
            }
        }
    }
    return spojene;
}

static bool rovnakyPixel(const Uint8* a, const Uint8* b, int bpp) {
    if (bpp == 4) return *(const Uint32*)a == *(const Uint32*)b;
    return memcmp(a, b, (size_t)bpp) == 0;
}

// Shrinks r to the pixels that differ from what the display shows, and takes the changed rows into
// that copy while they are at hand (they are pushed right after); false when nothing differs.
static bool zuzNaZmeny(SDL_Rect* r) {
    if (displej.pre != screen || displej.kopia.empty()) return true;
    int bpp = screen->format->BytesPerPixel, pitch = screen->pitch;
    int x0 = r->x + r->w, x1 = r->x - 1, y0 = -1, y1 = -1;
    for (int y = r->y; y < r->y + r->h; y++) {
        const Uint8* nove = (const Uint8*)screen->pixels + (size_t)y * pitch;
        const Uint8* stare = displej.kopia.data() + (size_t)y * pitch; // unchanged outside x0..x1 when taken
        if (memcmp(nove + r->x * bpp, stare + r->x * bpp, (size_t)r->w * bpp) == 0) continue;
        if (y0 < 0) y0 = y;
        y1 = y;
        // Only the columns outside those already known to change need a look.
        int a = r->x, b = r->x + r->w - 1;
        while (a < x0 && rovnakyPixel(nove + a * bpp, stare + a * bpp, bpp))
            a++;
        while (b > x1 && rovnakyPixel(nove + b * bpp, stare + b * bpp, bpp))
            b--;
        if (a < x0) x0 = a;
        if (b > x1) x1 = b;
        memcpy(displej.kopia.data() + (size_t)y * pitch + r->x * bpp, nove + r->x * bpp, (size_t)r->w * bpp);
    }
    if (y0 < 0) return false;
    *r = {(Sint16)x0, (Sint16)y0, (Uint16)(x1 - x0 + 1), (Uint16)(y1 - y0 + 1)};
    return true;
}

// Where the screen may differ from the display copy. A recorded match frame tells where it changed
// the screen; any other frame may have changed every pixel. Never the last column or row: no queued
// rectangle reaches them.
static std::vector<SDL_Rect> mozneRozdiely;
static bool rozdielyVsade = true;
static int zmenyOznamene = 0; // 1: a recorded frame said where it drew, 2: that it drew everything
static const size_t MAX_ROZDIELOV = 512;
static bool retazOznameni = false;
static void zapamatajZobrazene(const SDL_Rect* r, int n);

static void rozdielyNezname() {
    rozdielyVsade = true;
    mozneRozdiely.clear();
}

void oznamCeluZmenu() {
    Zamok z(mutex_prekresli);
    zmenyOznamene = 3;
    g_pocetOznameni++;
    rozdielyNezname();
}

void dorovnajKopiu() {
    Zamok z(mutex_prekresli);
    if (!displej.zaostava) return;
    displej.zaostava = false;
    zapamatajZobrazene(nullptr, 0);
}

void oznamZmeny(const SDL_Rect* r, int n, bool vsetko) {
    Zamok z(mutex_prekresli);
    zmenyOznamene = vsetko ? 2 : 1;
    g_pocetOznameni++;
    if (vsetko) rozdielyNezname();
    for (int i = 0; i < n && !rozdielyVsade; i++) {
        int x1 = std::min(r[i].x + r[i].w, 639), y1 = std::min(r[i].y + r[i].h, 479);
        if (x1 > r[i].x && y1 > r[i].y)
            mozneRozdiely.push_back({r[i].x, r[i].y, (Uint16)(x1 - r[i].x), (Uint16)(y1 - r[i].y)});
    }
    if (mozneRozdiely.size() > MAX_ROZDIELOV) rozdielyNezname();
}

// zuzNaZmeny when the differing pixels lie in mozneRozdiely: only those parts of r are looked at.
static bool zuzNaZmenyV(SDL_Rect* r) {
    int bpp = screen->format->BytesPerPixel, pitch = screen->pitch;
    int x0 = INT_MAX, x1 = -1, y0 = INT_MAX, y1 = -1;
    for (const SDL_Rect& m : mozneRozdiely) {
        int ax = std::max(r->x, m.x), bx = std::min(r->x + r->w, m.x + m.w);
        int ay = std::max(r->y, m.y), by = std::min(r->y + r->h, m.y + m.h);
        for (int y = ay; bx > ax && y < by; y++) {
            const Uint8* nove = (const Uint8*)screen->pixels + (size_t)y * pitch;
            Uint8* stare = displej.kopia.data() + (size_t)y * pitch;
            if (memcmp(nove + ax * bpp, stare + ax * bpp, (size_t)(bx - ax) * bpp) == 0) continue;
            int a = ax, b = bx - 1;
            while (a < x0 && a < bx && rovnakyPixel(nove + a * bpp, stare + a * bpp, bpp))
                a++;
            while (b > x1 && b >= ax && rovnakyPixel(nove + b * bpp, stare + b * bpp, bpp))
                b--;
            x0 = std::min(x0, a);
            x1 = std::max(x1, b);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
            memcpy(stare + ax * bpp, nove + ax * bpp, (size_t)(bx - ax) * bpp);
        }
    }
    if (y1 < 0) return false;
    *r = {(Sint16)x0, (Sint16)y0, (Uint16)(x1 - x0 + 1), (Uint16)(y1 - y0 + 1)};
    return true;
}

// After a whole comparison: the bands of 16 rows where the screen still differs from the copy.
static void najdiRozdiely() {
    rozdielyNezname();
    if (displej.pre != screen || displej.kopia.size() != (size_t)screen->pitch * screen->h) return;
    int bpp = screen->format->BytesPerPixel, pitch = screen->pitch;
    int w = std::min(screen->w, 639), h = std::min(screen->h, 479);
    for (int pas = 0; pas < h; pas += 16) {
        int x0 = w, x1 = -1;
        for (int y = pas; y < std::min(pas + 16, h); y++) {
            const Uint8* nove = (const Uint8*)screen->pixels + (size_t)y * pitch;
            const Uint8* stare = displej.kopia.data() + (size_t)y * pitch;
            if (memcmp(nove, stare, (size_t)w * bpp) == 0) continue;
            int a = 0, b = w - 1;
            while (a < x0 && rovnakyPixel(nove + a * bpp, stare + a * bpp, bpp))
                a++;
            while (b > x1 && rovnakyPixel(nove + b * bpp, stare + b * bpp, bpp))
                b--;
            x0 = std::min(x0, a);
            x1 = std::max(x1, b);
        }
        if (x1 >= x0)
            mozneRozdiely.push_back(
                {(Sint16)x0, (Sint16)pas, (Uint16)(x1 - x0 + 1), (Uint16)(std::min(16, h - pas))});
    }
    rozdielyVsade = false;
}

// The rectangles of mozneRozdiely that a compared rectangle holds are equal to the copy now.
static void odoberPorovnane(const std::vector<SDL_Rect>& porovnane) {
    size_t k = 0;
    for (const SDL_Rect& m : mozneRozdiely) {
        bool drzi = false;
        for (const SDL_Rect& p : porovnane)
            drzi = drzi || obsahuje(p, m);
        if (!drzi) mozneRozdiely[k++] = m;
    }
    mozneRozdiely.resize(k);
}

void obrazovkaNanovo() {
    Zamok z(mutex_prekresli);
    displej.pre = nullptr; // a new mode shows nothing of what was pushed before
    displej.zaostava = false;
    rozdielyNezname();
    prekresliCeluSnimku();
    oznacZmenu();
}

// Records that the display now shows these rectangles of the screen (all of it when r is null).
static void zapamatajZobrazene(const SDL_Rect* r, int n) {
    if (!screen || !screen->pixels) return;
    size_t velkost = (size_t)screen->pitch * screen->h;
    if (displej.pre != screen || displej.kopia.size() != velkost) {
        displej.kopia.assign(velkost, 0);
        displej.pre = screen;
        r = nullptr;
    }
    const Uint8* p = (const Uint8*)screen->pixels;
    if (!r) {
        memcpy(displej.kopia.data(), p, velkost);
        mozneRozdiely.clear();
        rozdielyVsade = false;
        return;
    }
    int bpp = screen->format->BytesPerPixel;
    for (int i = 0; i < n; i++)
        for (int y = r[i].y; y < r[i].y + r[i].h; y++) {
            size_t o = (size_t)y * screen->pitch + (size_t)r[i].x * bpp;
            memcpy(displej.kopia.data() + o, p + o, (size_t)r[i].w * bpp);
        }
}

void pushniObdlzniky(SDL_Rect* r, int n) {
    if (!screen || n <= 0) return;
    pocetPushov++;
    skalaPushni(screen, r, n); // one update call, scaled when the window is
}

const SDL_Rect* testPoslednyPush(int* n, int* volani) {
    if (n) *n = (int)obdlzniky.size();
    if (volani) *volani = pocetPushov;
    return obdlzniky.data();
}

// Takes the queued rectangles into `obdlzniky`, returns the list's records for reuse.
static void prevezmiObdlzniky(Prekreslenie** zoznam) {
    obdlzniky.clear();
    Prekreslenie* r = *zoznam;
    while (r) {
        Prekreslenie* next = r->next;
        // A zero width or height would make SDL update the whole width or height instead of nothing.
        if (r->x != -1 && r->y != -1 && r->w > 0 && r->h > 0)
            obdlzniky.push_back({naSint16(r->x), naSint16(r->y), naUint16(r->w), naUint16(r->h)});
        r->next = volnePrekreslenia;
        volnePrekreslenia = r;
        r = next;
    }
    *zoznam = nullptr;
}

// The whole screen pushed as queued (the last column and row never are) without a comparison.
static void pushniCelu(bool kopiaHned) {
    obdlzniky.assign(1, {0, 0, 639, 479});
    pushniObdlzniky(obdlzniky.data(), 1);
    if (kopiaHned) zapamatajZobrazene(nullptr, 0);
    displej.zaostava = !kopiaHned;
}

void akciaPrekresli(Prekreslenie** zoznam) {
    if (!zoznam) return;
    Zamok z(mutex_prekresli);
    prevezmiObdlzniky(zoznam);
    if (!screen) return;
    const SDL_Rect cela = {0, 0, 639, 479}; // as queued: the last column and row are never updated
    bool celu = obdlzniky.size() > (size_t)MAX_OBDLZNIKOV;
    for (const SDL_Rect& o : obdlzniky)
        celu = celu || obsahuje(o, cela);
    if (celu) obdlzniky.assign(1, cela);
    // Known after a recorded frame, and after pushes since one with no other frame drawn.
    int oznamene = zmenyOznamene;
    zmenyOznamene = 0;
    retazOznameni = oznamene != 0 || (retazOznameni && !g_kresliloBezOznamenia);
    bool bezOznamenia = g_kresliloBezOznamenia;
    g_kresliloBezOznamenia = false;
    if (oznamene == 3 && !bezOznamenia) return pushniCelu(false);
    // Drawn over a screen whose copy was not taken: what the display showed is gone, so all of it goes.
    if (displej.zaostava) return pushniCelu(true);
    if (!retazOznameni) rozdielyNezname();
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
    bool porovnane = displej.pre == screen && !displej.kopia.empty();
    bool lenMozne = porovnane && !rozdielyVsade;
    povodneObdlzniky = obdlzniky;
    size_t k = 0;
    for (size_t i = 0; i < obdlzniky.size(); i++)
        if (lenMozne ? zuzNaZmenyV(&obdlzniky[i]) : zuzNaZmeny(&obdlzniky[i])) obdlzniky[k++] = obdlzniky[i];
    obdlzniky.resize(k);
    // A joined frame also covers pixels that were not compared: the copy must learn them too.
    if (zlucObdlzniky(obdlzniky) || !porovnane) zapamatajZobrazene(obdlzniky.data(), (int)obdlzniky.size());
    // A recorded frame after a whole comparison: learn once where the screen still differs.
    if (lenMozne)
        odoberPorovnane(povodneObdlzniky);
    else if (oznamene == 1)
        najdiRozdiely();
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    pushniObdlzniky(obdlzniky.data(), (int)obdlzniky.size());
}

void pushniCeluObrazovku() {
    Zamok z(mutex_prekresli);
    if (!screen) return;
    SDL_Rect cela = {0, 0, 640, 480};
    pushniObdlzniky(&cela, 1);
    zapamatajZobrazene(nullptr, 0);
    displej.zaostava = false;
}

void quitPrekresli() {
    Zamok z(mutex_prekresli);
    while (zoznamPrekresli) {
        Prekreslenie* next = zoznamPrekresli->next;
        free(zoznamPrekresli);
        zoznamPrekresli = next;
    }
    while (volnePrekreslenia) {
        Prekreslenie* next = volnePrekreslenia->next;
        free(volnePrekreslenia);
        volnePrekreslenia = next;
    }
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
    for (const Kreslenie& d : zaznam) {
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
    for (const Kreslenie& k : zaznam)
        blitni(k);
}

// The check's whole redraw, by SDL's own blits over the whole background.
void kresliReferenciu(SDL_Surface* pozadie) {
    SDL_Surface* s = screen;
    screen = referencia;
    if (pozadie)
        kresliPozadie(pozadie);
    else
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    for (const Kreslenie& k : zaznam) {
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
    // The test's whole frames are told apart from frames that changed everywhere: only those are pushed
    // whole without a comparison, so that both push the same.
    bool zmena = celu.exchange(false) || screen != minulaObrazovka || pozadie != minulePozadie;
    if (!zmena) najdiZmeny();
    // A picture that only changed its frame leaves and takes the same rectangle.
    std::sort(zmenene.begin(), zmenene.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.y != b.y ? a.y < b.y : a.x != b.x ? a.x < b.x : a.w != b.w ? a.w < b.w : a.h < b.h;
    });
    zmenene.erase(std::unique(zmenene.begin(), zmenene.end(),
                              [](const SDL_Rect& a, const SDL_Rect& b) {
                                  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                              }),
                  zmenene.end());
    zmena = zmena || zmenene.size() > VELA_OBDLZNIKOV || plocha(zmenene) > VELA_PLOCHY;
    bool vsetko = zmena || vzdyCelu;
    if (!zmena) dorovnajKopiu(); // the push compares with what the display shows: keep it before drawing
    if (referencia) kresliReferenciu(pozadie);
    if (vsetko) {
        kresliCelu(pozadie);
    } else if (!zmenene.empty()) {
        SDL_Rect stary = screen->clip_rect;
        rozdelDoBuniek();
        for (const SDL_Rect& r : zmenene)
            kresliV(pozadie, r);
        SDL_SetClipRect(screen, &stary);
    }
    if (zmena)
        oznamCeluZmenu();
    else
        oznamZmeny(zmenene.data(), (int)zmenene.size(), vsetko);
    pocetZmenenych = vsetko ? -1 : (int)zmenene.size();
    minulaObrazovka = screen;
    minulePozadie = pozadie;
    minuly.swap(zaznam);
    zaznam.clear();
}
