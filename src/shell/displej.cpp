// The update rectangles and the one push of each frame to the display, with the copy of what the
// display shows: a frame pushes only the pixels that differ from it.
#include "displej.h"

#include "interface.h"
#include "skala.h"
#include "snimka.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

Prekreslenie* zoznamPrekresli = nullptr;

// What the display shows, as far as this module pushed it: a frame pushes only pixels that differ.
// A frame that changed everywhere is pushed whole without a comparison; the display then shows the
// screen itself, and the copy is taken only when a later frame needs it (most busy frames follow one
// another, each pushed whole): before a recorded frame draws by parts, or by the next push.
static struct {
    std::vector<Uint8> kopia;
    SDL_Surface* pre = nullptr;             // the screen surface the copy belongs to
    bool zaostava = false;                  // the display shows the screen as pushed last; the copy does not
    std::vector<SDL_Rect> obdlzniky;        // the frame's rectangles, reused from frame to frame
    std::vector<SDL_Rect> povodneObdlzniky; // the same before they were shrunk
    int pocetPushov = 0;
    // Rectangles go back here after each frame instead of to free(): a busy frame queues thousands.
    Prekreslenie* volnePrekreslenia = nullptr;
    // Where the screen may differ from the display copy. A recorded match frame tells where it
    // changed the screen; any other frame may have changed every pixel. Never the last column or row:
    // no queued rectangle reaches them.
    std::vector<SDL_Rect> mozneRozdiely;
    bool rozdielyVsade = true;
    int zmenyOznamene = 0; // 1: a recorded frame said where it drew, 2: that it drew everything
    bool retazOznameni = false;
    // A screen drew without saying where (every screen but the match): the push compares everything.
    int pocetOznameni = 0;
    bool kresliloBezOznamenia = false;
} displej;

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

int pocetOznameni() {
    return displej.pocetOznameni;
}

void kresliloBezOznamenia() {
    displej.kresliloBezOznamenia = true;
}

// ---------------------------------------------------------------- update rectangles

void pridajPrekresli(Prekreslenie** zoznam, int x, int y, int w, int h) {
    if (!zoznam) return;
    Zamok z(zamky.prekresli);
    Prekreslenie* r = displej.volnePrekreslenia;
    if (r)
        displej.volnePrekreslenia = r->next;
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

static const size_t MAX_ROZDIELOV = 512;
static void zapamatajZobrazene(const SDL_Rect* r, int n);

static void rozdielyNezname() {
    displej.rozdielyVsade = true;
    displej.mozneRozdiely.clear();
}

void oznamCeluZmenu() {
    Zamok z(zamky.prekresli);
    displej.zmenyOznamene = 3;
    displej.pocetOznameni++;
    rozdielyNezname();
}

void dorovnajKopiu() {
    Zamok z(zamky.prekresli);
    if (!displej.zaostava) return;
    displej.zaostava = false;
    zapamatajZobrazene(nullptr, 0);
}

void oznamZmeny(const SDL_Rect* r, int n, bool vsetko) {
    Zamok z(zamky.prekresli);
    displej.zmenyOznamene = vsetko ? 2 : 1;
    displej.pocetOznameni++;
    if (vsetko) rozdielyNezname();
    for (int i = 0; i < n && !displej.rozdielyVsade; i++) {
        int x1 = std::min(r[i].x + r[i].w, 639), y1 = std::min(r[i].y + r[i].h, 479);
        if (x1 > r[i].x && y1 > r[i].y)
            displej.mozneRozdiely.push_back({r[i].x, r[i].y, (Uint16)(x1 - r[i].x), (Uint16)(y1 - r[i].y)});
    }
    if (displej.mozneRozdiely.size() > MAX_ROZDIELOV) rozdielyNezname();
}

// zuzNaZmeny when the differing pixels lie in displej.mozneRozdiely: only those parts of r are looked at.
static bool zuzNaZmenyV(SDL_Rect* r) {
    int bpp = screen->format->BytesPerPixel, pitch = screen->pitch;
    int x0 = INT_MAX, x1 = -1, y0 = INT_MAX, y1 = -1;
    for (const SDL_Rect& m : displej.mozneRozdiely) {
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
            displej.mozneRozdiely.push_back(
                {(Sint16)x0, (Sint16)pas, (Uint16)(x1 - x0 + 1), (Uint16)(std::min(16, h - pas))});
    }
    displej.rozdielyVsade = false;
}

// The rectangles of displej.mozneRozdiely that a compared rectangle holds are equal to the copy now.
static void odoberPorovnane(const std::vector<SDL_Rect>& porovnane) {
    size_t k = 0;
    for (const SDL_Rect& m : displej.mozneRozdiely) {
        bool drzi = false;
        for (const SDL_Rect& p : porovnane)
            drzi = drzi || obsahuje(p, m);
        if (!drzi) displej.mozneRozdiely[k++] = m;
    }
    displej.mozneRozdiely.resize(k);
}

void obrazovkaNanovo() {
    Zamok z(zamky.prekresli);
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
        displej.mozneRozdiely.clear();
        displej.rozdielyVsade = false;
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
    displej.pocetPushov++;
    skalaPushni(screen, r, n); // one update call, scaled when the window is
}

const SDL_Rect* testPoslednyPush(int* n, int* volani) {
    if (n) *n = (int)displej.obdlzniky.size();
    if (volani) *volani = displej.pocetPushov;
    return displej.obdlzniky.data();
}

// Takes the queued rectangles into `displej.obdlzniky`, returns the list's records for reuse.
static void prevezmiObdlzniky(Prekreslenie** zoznam) {
    displej.obdlzniky.clear();
    Prekreslenie* r = *zoznam;
    while (r) {
        Prekreslenie* next = r->next;
        // A zero width or height would make SDL update the whole width or height instead of nothing.
        if (r->x != -1 && r->y != -1 && r->w > 0 && r->h > 0)
            displej.obdlzniky.push_back({naSint16(r->x), naSint16(r->y), naUint16(r->w), naUint16(r->h)});
        r->next = displej.volnePrekreslenia;
        displej.volnePrekreslenia = r;
        r = next;
    }
    *zoznam = nullptr;
}

// The whole screen pushed as queued (the last column and row never are) without a comparison.
static void pushniCelu(bool kopiaHned) {
    displej.obdlzniky.assign(1, {0, 0, 639, 479});
    pushniObdlzniky(displej.obdlzniky.data(), 1);
    if (kopiaHned) zapamatajZobrazene(nullptr, 0);
    displej.zaostava = !kopiaHned;
}

void akciaPrekresli(Prekreslenie** zoznam) {
    if (!zoznam) return;
    Zamok z(zamky.prekresli);
    prevezmiObdlzniky(zoznam);
    if (!screen) return;
    const SDL_Rect cela = {0, 0, 639, 479}; // as queued: the last column and row are never updated
    bool celu = displej.obdlzniky.size() > (size_t)MAX_OBDLZNIKOV;
    for (const SDL_Rect& o : displej.obdlzniky)
        celu = celu || obsahuje(o, cela);
    if (celu) displej.obdlzniky.assign(1, cela);
    // Known after a recorded frame, and after pushes since one with no other frame drawn.
    int oznamene = displej.zmenyOznamene;
    displej.zmenyOznamene = 0;
    displej.retazOznameni = oznamene != 0 || (displej.retazOznameni && !displej.kresliloBezOznamenia);
    bool bezOznamenia = displej.kresliloBezOznamenia;
    displej.kresliloBezOznamenia = false;
    if (oznamene == 3 && !bezOznamenia) return pushniCelu(false);
    // Drawn over a screen whose copy was not taken: what the display showed is gone, so all of it goes.
    if (displej.zaostava) return pushniCelu(true);
    if (!displej.retazOznameni) rozdielyNezname();
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
    bool porovnane = displej.pre == screen && !displej.kopia.empty();
    bool lenMozne = porovnane && !displej.rozdielyVsade;
    displej.povodneObdlzniky = displej.obdlzniky;
    size_t k = 0;
    for (size_t i = 0; i < displej.obdlzniky.size(); i++)
        if (lenMozne ? zuzNaZmenyV(&displej.obdlzniky[i]) : zuzNaZmeny(&displej.obdlzniky[i]))
            displej.obdlzniky[k++] = displej.obdlzniky[i];
    displej.obdlzniky.resize(k);
    // A joined frame also covers pixels that were not compared: the copy must learn them too.
    if (zlucObdlzniky(displej.obdlzniky) || !porovnane)
        zapamatajZobrazene(displej.obdlzniky.data(), (int)displej.obdlzniky.size());
    // A recorded frame after a whole comparison: learn once where the screen still differs.
    if (lenMozne)
        odoberPorovnane(displej.povodneObdlzniky);
    else if (oznamene == 1)
        najdiRozdiely();
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    pushniObdlzniky(displej.obdlzniky.data(), (int)displej.obdlzniky.size());
}

void pushniCeluObrazovku() {
    Zamok z(zamky.prekresli);
    if (!screen) return;
    SDL_Rect cela = {0, 0, 640, 480};
    pushniObdlzniky(&cela, 1);
    zapamatajZobrazene(nullptr, 0);
    displej.zaostava = false;
}

void quitPrekresli() {
    Zamok z(zamky.prekresli);
    while (zoznamPrekresli) {
        Prekreslenie* next = zoznamPrekresli->next;
        free(zoznamPrekresli);
        zoznamPrekresli = next;
    }
    while (displej.volnePrekreslenia) {
        Prekreslenie* next = displej.volnePrekreslenia->next;
        free(displej.volnePrekreslenia);
        displej.volnePrekreslenia = next;
    }
}
