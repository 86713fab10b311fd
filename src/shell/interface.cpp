// The application shell: start-up, the event loop with its 25 ms tick, the screen switch, the message
// line, shutdown; the draw list, the update rectangles, picture loading; the home directory and
// line arrays.
#include "interface.h"
#include "pisanie.h"
#include "ovladac.h"

#include "hudba.h"
#include "jazyk.h"
#include "riadokTextu.h"
#include "skala.h"
#include "snimka.h"
#include "w32func.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_syswm.h>
#include <SDL/SDL_ttf.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <vector>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <map>
#include <utility>
#include <vector>

SDL_Surface* screen = nullptr;
TTF_Font* g_font = nullptr;
unsigned int miesto_v_hre = 0;
SDL_mutex* mutex_akcia = nullptr;
SDL_mutex* mutex_kresli = nullptr;
SDL_mutex* mutex_prekresli = nullptr;
Image* zoznamImage = nullptr;
Prekreslenie* zoznamPrekresli = nullptr;

static int g_win_flags = SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF;
static char sprava[256] = "";
static SDL_Color farba_pisma = {255, 255, 255, 0};
static char homeDirector[256] = "";

// The rendered message, kept until the text changes: rendering non-Latin-1 text costs every call.
static SDL_Surface* g_sprava = nullptr;
static char spravaVykreslena[256] = "";

static void zapamatajZobrazene(const SDL_Rect* r, int n);

// The mouse seam: a test may set position and buttons in place of the real mouse.
static int mysTest = 0;
static int mysX = 0, mysY = 0;
static Uint8 mysTlacidla = 0;

static Sint16 naSint16(int v) {
    if (v < -32768) return -32768;
    if (v > 32767) return 32767;
    return (Sint16)v;
}

static Uint16 naUint16(int v) {
    if (v < 0) return 0;
    if (v > 65535) return 65535;
    return (Uint16)v;
}

// ---------------------------------------------------------------- start-up and shutdown

// Returns 1 when everything opened; 0 after the first failure (the message is printed).
int init() {
    initJazyk();

    // No timer subsystem: its thread wakes every millisecond, and the loop keeps its own deadlines.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "%s: %s\n", Text(5), SDL_GetError());
        SDL_Quit();
        return 0;
    }

    screen = skalaNastavRezim(nullptr, 0, g_win_flags);
    if (!screen) {
        fprintf(stderr, "%s: %s\n", Text(6), SDL_GetError());
        SDL_Quit();
        return 0;
    }

    SDL_Surface* ikona = loadImage("./image/ikonka.png", 1);
    if (ikona) {
        SDL_WM_SetIcon(ikona, nullptr);
        SDL_FreeSurface(ikona);
    } else {
        fprintf(stderr, "%s: %s\n", Text(7), SDL_GetError());
    }

    if (TTF_Init() != 0) {
        fprintf(stderr, "%s: %s\n", Text(8), TTF_GetError());
        return 0;
    }

    if (SDLNet_Init() != 0) {
        fprintf(stderr, "SDL net sa nepodarilo inicializovat!\n");
        return 0;
    }

    char cesta[512];
    snprintf(cesta, sizeof cesta, "./fonts/%s", getJazykFont());
    g_font = TTF_OpenFont(cesta, getJazykFontSize());
    if (!g_font) {
        // Without a font no screen can show a word.
        fprintf(stderr, "%s: %s\n", cesta, TTF_GetError());
        return 0;
    }

    SDL_WM_SetCaption("Pomanci", nullptr);
    SDL_ShowCursor(SDL_DISABLE);
    // Text lines repeat a held key as people expect; the match reads the key state and needs none.
    SDL_EnableKeyRepeat(PISANIE_OPAKOVANIE_PO_MS, PISANIE_OPAKOVANIE_MS);
    SDL_EnableUNICODE(1);

    zoznamPrekresli = nullptr;
    zoznamImage = nullptr;
    odstranSpravu();
    srand((unsigned)time(nullptr));

    mutex_akcia = SDL_CreateMutex();
    mutex_prekresli = SDL_CreateMutex();
    mutex_kresli = SDL_CreateMutex();
    return 1;
}

void zavriShell() {
    quitPrekresli();
    quitImage();
    SDL_DestroyMutex(mutex_akcia);
    SDL_DestroyMutex(mutex_kresli);
    SDL_DestroyMutex(mutex_prekresli);
    mutex_akcia = mutex_kresli = mutex_prekresli = nullptr;
    if (g_sprava) SDL_FreeSurface(g_sprava);
    g_sprava = nullptr;
    zabudniPisanyText();
    if (g_font) TTF_CloseFont(g_font);
    g_font = nullptr;
}

void zavriKniznice() {
    if (TTF_WasInit()) TTF_Quit();
    SDLNet_Quit();
    quitSkala();
    SDL_Quit();
    screen = nullptr;
}

int zmenVelkostOkna(int w, int h) {
    // The game draws 640x480 at a whole scale, whatever size the window was given: not a mode of w x h.
    screen = skalaZmenaOkna(screen, w, h, screen ? screen->format->BitsPerPixel : 0, g_win_flags);
    obrazovkaNanovo();
    if (!screen) {
        fprintf(stderr, "Nemozem zmenit rozlisene okna: %s\n", SDL_GetError());
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- the tick clock

static Uint64 monotonneUs() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (Uint64)t.tv_sec * 1000000u + (Uint64)t.tv_nsec / 1000u;
}

static Uint64 (*hodiny)() = monotonneUs;

Uint64 teraz() {
    return hodiny();
}
static Uint64 terminTaktu = 0; // when the next tick is due; 0 = not anchored yet

void testNastavHodiny(Uint64 (*f)()) {
    hodiny = f ? f : monotonneUs;
    terminTaktu = 0;
}

int taktNaRade(Uint64 teraz, Uint64* zostava) {
    if (terminTaktu == 0) terminTaktu = teraz;
    if (teraz < terminTaktu) {
        if (zostava) *zostava = terminTaktu - teraz;
        return 0;
    }
    // After a stall a few late ticks run back to back; a longer one is not made up.
    if (teraz - terminTaktu >= (Uint64)TAKT_DOBIEHANIE * TAKT_US) terminTaktu = teraz;
    terminTaktu += TAKT_US;
    return 1;
}

// The X connection, so that the loop sleeps until input arrives or the next tick is due; -1 under
// drivers without one.
static int spojenieX() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return -1;
    return ConnectionNumber(info.info.x11.display);
}

void cakajNaVstup(Uint64 us) {
    static int fd = -2;
    if (fd == -2) fd = spojenieX();
    if (fd < 0) {
        SDL_Delay((Uint32)((us + 999) / 1000));
        return;
    }
    struct pollfd p = {fd, POLLIN, 0};
    struct timespec t = {(time_t)(us / 1000000u), (long)(us % 1000000u) * 1000};
    ppoll(&p, 1, &t, nullptr);
}

// What the program's top registered: each screen's tick and frame, the start of a screen, the end.
static const Obrazovka* obrazovky = nullptr;
static int pocetObrazoviek = 0;
static void (*pripravObrazovku)(unsigned int) = nullptr;
static void (*koniecProgramu)() = nullptr;

void nastavObrazovky(const Obrazovka* tabulka, int pocet, void (*priprav)(unsigned int), void (*koniec)()) {
    obrazovky = tabulka;
    pocetObrazoviek = tabulka ? pocet : 0;
    pripravObrazovku = priprav;
    koniecProgramu = koniec;
}

static const Obrazovka* aktualnaObrazovka() {
    return miesto_v_hre < (unsigned)pocetObrazoviek ? &obrazovky[miesto_v_hre] : nullptr;
}

static void (*predTaktom)() = nullptr;

void nastavPredTaktom(void (*f)()) {
    predTaktom = f;
}

int akcia() {
    if (predTaktom) predTaktom();
    {
        Zamok z(mutex_akcia);
        const Obrazovka* o = aktualnaObrazovka();
        if (o && o->akcia) o->akcia();
    }
    pisanieZahod();
    kresli();
    return 0;
}

// A screen drew without saying where (every screen but the match): the push compares everything.
static int pocetOznameni = 0;
static bool kresliloBezOznamenia = false;

// A still menu was drawn again every tick only to find that nothing changed: it costs a background
// copy and a comparison of the whole screen 40 times a second.
static std::atomic<int> zmena{1};
static int kreslenaMysX = -1, kreslenaMysY = -1;
static Uint8 kreslenaMysTlacidla = 0;
static int bezKreslenia = 0;
// Ticks after which a still menu is drawn anyway: a change nobody marked shows within a second, and
// a frame that changed nothing still pushes nothing.
enum { KRESLI_ASPON_PO = 40 };

void oznacZmenu() {
    zmena = 1;
}

static bool trebaKreslit(const Obrazovka* o) {
    if (!o || !o->lenZmeny) return true;
    int mx = 0, my = 0;
    Uint8 tlacidla = stavMysi(&mx, &my);
    // A held button is drawn every tick: buttons take a press from the frame that shows it.
    bool treba = zmena.exchange(0) != 0 || tlacidla != 0 || tlacidla != kreslenaMysTlacidla ||
                 mx != kreslenaMysX || my != kreslenaMysY || ++bezKreslenia >= KRESLI_ASPON_PO;
    if (!treba) return false;
    kreslenaMysX = mx;
    kreslenaMysY = my;
    kreslenaMysTlacidla = tlacidla;
    bezKreslenia = 0;
    return true;
}

void kresli() {
    Zamok z(mutex_kresli);
    if (screen) {
        const Obrazovka* o = aktualnaObrazovka();
        if (trebaKreslit(o)) {
            int pred = pocetOznameni;
            if (o && o->kresli) o->kresli();
            if (pocetOznameni == pred) kresliloBezOznamenia = true;
            kresliSpravu();
        }
    }
    akciaPrekresli(&zoznamPrekresli);
}

void setMiesto_v_hre(unsigned int n) {
    miesto_v_hre = n;
    prekresliCeluSnimku();
    if (n == MIESTO_MENU || n == MIESTO_TABULKA) prehrajHudbu(HUDBA_MENU);
    if (pripravObrazovku) pripravObrazovku(n);
    oznacZmenu();
    if (n == MIESTO_KONIEC) {
        if (koniecProgramu) koniecProgramu();
        exit(0);
    }
    kresli();
    obnovOkno();
}

void obnovOkno() {
    Zamok z(mutex_prekresli);
    prekresliCeluSnimku(); // an uncovered window gets a whole frame drawn anew, as it always did
    if (screen) {
        SDL_Rect cela = {0, 0, 640, 480};
        pushniObdlzniky(&cela, 1);
        zapamatajZobrazene(nullptr, 0); // the display now shows the whole screen
    }
}

int toggleFullscreen() {
    g_win_flags ^= SDL_FULLSCREEN;
    // The mode is set anew, not toggled: full screen centres the picture at the desktop's scale, and
    // sdl12-compat's own toggle grows a scaled window on every return from full screen. The depth
    // stays, so every picture converted for the display still matches it.
    screen = skalaNastavRezim(screen, screen ? screen->format->BitsPerPixel : 0, g_win_flags);
    obrazovkaNanovo();
    if (!screen) {
        fprintf(stderr, "Nemozem premnut do okna:%s\n", SDL_GetError());
        return 0;
    }
    oznacZmenu();
    kresli();
    return 1;
}

// The game locks in their order, as a received batch of network lines takes them.
void zamkniHru() {
    if (mutex_akcia) SDL_mutexP(mutex_akcia);
    if (mutex_kresli) SDL_mutexP(mutex_kresli);
}

void odomkniHru() {
    if (mutex_kresli) SDL_mutexV(mutex_kresli);
    if (mutex_akcia) SDL_mutexV(mutex_akcia);
}

// ---------------------------------------------------------------- the message line

void zobrazSpravu(const char* text) {
    // The line is drawn over a match after its frame: the match must draw its old place again.
    if (strcmp(sprava, text ? text : "") != 0) prekresliCeluSnimku();
    snprintf(sprava, sizeof sprava, "%s", text ? text : "");
    oznacZmenu();
    if (sprava[0]) printf("Message: %s\n", sprava);
}

void odstranSpravu() {
    zobrazSpravu("");
}

static const int RIADOK_SPRAVY = 240;
static int riadokSpravy = RIADOK_SPRAVY;

void spravaNaRiadku(int y) {
    riadokSpravy = y;
}

void kresliSpravu() {
    int y = riadokSpravy;
    riadokSpravy = RIADOK_SPRAVY;
    if (!g_font || !screen) return;
    int w = 0, h = 0;
    rozmerTextu(sprava, &w, &h);
    if (sprava[0]) {
        if (!g_sprava || strcmp(spravaVykreslena, sprava) != 0) {
            if (g_sprava) SDL_FreeSurface(g_sprava);
            g_sprava = renderText(sprava, farba_pisma);
            snprintf(spravaVykreslena, sizeof spravaVykreslena, "%s", sprava);
        }
        // A dark plate under the text reads over any level; it stays inside the rectangle below.
        int pw = w + 24 < 440 ? w + 24 : 440;
        SDL_Rect doska = {naSint16((640 - pw) / 2), naSint16(y - 6), naUint16(pw), naUint16(h + 12)};
        SDL_FillRect(screen, &doska, SDL_MapRGB(screen->format, 16, 20, 28));
        SDL_Rect ciel = {naSint16((640 - w) / 2), naSint16(y), 0, 0};
        if (g_sprava) SDL_BlitSurface(g_sprava, nullptr, screen, &ciel);
    }
    // Queued also without a text: a match repaints only what changes, so a message just removed
    // must leave the display through this rectangle.
    pridajPrekresli(&zoznamPrekresli, 100, y - 10, 440, h + 20);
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

void kresliPozadie(SDL_Surface* obr) {
    if (!obr || !screen) return;
    const SDL_PixelFormat *a = obr->format, *b = screen->format;
    bool rovnako = a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
                   a->Bmask == b->Bmask && a->Amask == b->Amask && a->BitsPerPixel >= 15 &&
                   !(obr->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL));
    SDL_Rect k = screen->clip_rect;
    if (!rovnako || k.x != 0 || k.y != 0 || k.w != screen->w || k.h != screen->h || SDL_MUSTLOCK(obr) ||
        SDL_MUSTLOCK(screen)) {
        SDL_BlitSurface(obr, nullptr, screen, nullptr);
        return;
    }
    // Same pixels, row by row: SDL's own copy of such a surface is a loop four times slower.
    int w = obr->w < screen->w ? obr->w : screen->w, h = obr->h < screen->h ? obr->h : screen->h;
    size_t riadok = (size_t)w * a->BytesPerPixel;
    for (int y = 0; y < h; y++)
        memcpy((Uint8*)screen->pixels + (size_t)y * screen->pitch,
               (const Uint8*)obr->pixels + (size_t)y * obr->pitch, riadok);
}

// The rectangle r of an opaque picture at (0, 0), as kresliPozadie gives it there.
void kresliPozadieV(SDL_Surface* obr, const SDL_Rect& r) {
    if (!obr || !screen) return;
    const SDL_PixelFormat *a = obr->format, *b = screen->format;
    bool rovnako = a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
                   a->Bmask == b->Bmask && a->Amask == b->Amask && a->BitsPerPixel >= 15 &&
                   !(obr->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL));
    int x1 = std::min({r.x + r.w, obr->w, screen->w}), y1 = std::min({r.y + r.h, obr->h, screen->h});
    if (!rovnako || SDL_MUSTLOCK(obr) || SDL_MUSTLOCK(screen) || r.x < 0 || r.y < 0) {
        SDL_Rect zdroj = r, ciel = r;
        SDL_BlitSurface(obr, &zdroj, screen, &ciel);
        return;
    }
    if (x1 <= r.x) return;
    size_t riadok = (size_t)(x1 - r.x) * a->BytesPerPixel;
    for (int y = r.y; y < y1; y++)
        memcpy((Uint8*)screen->pixels + (size_t)y * screen->pitch + (size_t)r.x * a->BytesPerPixel,
               (const Uint8*)obr->pixels + (size_t)y * obr->pitch + (size_t)r.x * a->BytesPerPixel, riadok);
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
static std::vector<Uint8> zobrazene;
static SDL_Surface* zobrazenePre = nullptr;    // the screen surface the copy belongs to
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
    if (zobrazenePre != screen || zobrazene.empty()) return true;
    int bpp = screen->format->BytesPerPixel, pitch = screen->pitch;
    int x0 = r->x + r->w, x1 = r->x - 1, y0 = -1, y1 = -1;
    for (int y = r->y; y < r->y + r->h; y++) {
        const Uint8* nove = (const Uint8*)screen->pixels + (size_t)y * pitch;
        const Uint8* stare = zobrazene.data() + (size_t)y * pitch; // unchanged outside x0..x1 when taken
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
        memcpy(zobrazene.data() + (size_t)y * pitch + r->x * bpp, nove + r->x * bpp, (size_t)r->w * bpp);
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

static void rozdielyNezname() {
    rozdielyVsade = true;
    mozneRozdiely.clear();
}

void oznamZmeny(const SDL_Rect* r, int n, bool vsetko) {
    Zamok z(mutex_prekresli);
    zmenyOznamene = vsetko ? 2 : 1;
    pocetOznameni++;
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
            Uint8* stare = zobrazene.data() + (size_t)y * pitch;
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
    if (zobrazenePre != screen || zobrazene.size() != (size_t)screen->pitch * screen->h) return;
    int bpp = screen->format->BytesPerPixel, pitch = screen->pitch;
    int w = std::min(screen->w, 639), h = std::min(screen->h, 479);
    for (int pas = 0; pas < h; pas += 16) {
        int x0 = w, x1 = -1;
        for (int y = pas; y < std::min(pas + 16, h); y++) {
            const Uint8* nove = (const Uint8*)screen->pixels + (size_t)y * pitch;
            const Uint8* stare = zobrazene.data() + (size_t)y * pitch;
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
    zobrazenePre = nullptr; // a new mode shows nothing of what was pushed before
    rozdielyNezname();
    prekresliCeluSnimku();
    oznacZmenu();
}

// Records that the display now shows these rectangles of the screen (all of it when r is null).
static void zapamatajZobrazene(const SDL_Rect* r, int n) {
    if (!screen || !screen->pixels) return;
    size_t velkost = (size_t)screen->pitch * screen->h;
    if (zobrazenePre != screen || zobrazene.size() != velkost) {
        zobrazene.assign(velkost, 0);
        zobrazenePre = screen;
        r = nullptr;
    }
    const Uint8* p = (const Uint8*)screen->pixels;
    if (!r) {
        memcpy(zobrazene.data(), p, velkost);
        mozneRozdiely.clear();
        rozdielyVsade = false;
        return;
    }
    int bpp = screen->format->BytesPerPixel;
    for (int i = 0; i < n; i++)
        for (int y = r[i].y; y < r[i].y + r[i].h; y++) {
            size_t o = (size_t)y * screen->pitch + (size_t)r[i].x * bpp;
            memcpy(zobrazene.data() + o, p + o, (size_t)r[i].w * bpp);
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
    retazOznameni = oznamene != 0 || (retazOznameni && !kresliloBezOznamenia);
    kresliloBezOznamenia = false;
    if (!retazOznameni) rozdielyNezname();
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
    bool porovnane = zobrazenePre == screen && !zobrazene.empty();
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

SDL_Surface* loadImage(const char* path, int alpha) {
    SDL_Surface* nacitany = IMG_Load(path ? path : "");
    if (!nacitany) {
        fprintf(stderr, "%s\n", IMG_GetError());
        return nullptr;
    }
    SDL_Surface* prevedeny = alpha ? SDL_DisplayFormatAlpha(nacitany) : SDL_DisplayFormat(nacitany);
    if (!prevedeny) {
        fprintf(stderr, "%s\n", SDL_GetError());
        SDL_FreeSurface(nacitany);
        return nullptr;
    }
    SDL_FreeSurface(nacitany);
    // Sprites are mostly transparent: run-length encoding skips those pixels when blitting.
    if (alpha) SDL_SetAlpha(prevedeny, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
    return prevedeny;
}

// ---------------------------------------------------------------- home directory and files

static int existuje(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

void vytvorDomovskyAdresar() {
    const char* profil = getenv("USERPROFILE");
    char zaklad[256] = "";
    if (profil && *profil) {
        snprintf(zaklad, sizeof zaklad, "%s", profil);
    } else {
        const char* xdg = getenv("XDG_CONFIG_HOME");
        const char* home = getenv("HOME");
        int n = -1;
        if (xdg && *xdg)
            n = snprintf(zaklad, sizeof zaklad, "%s", xdg);
        else if (home && *home)
            n = snprintf(zaklad, sizeof zaklad, "%s/.config", home);
        // The configuration folder itself may not exist yet on a fresh account.
        if (n > 0 && n < (int)sizeof zaklad && !existuje(zaklad)) mkdir(zaklad, 0700);
        if (n <= 0 || n >= (int)sizeof zaklad) zaklad[0] = 0;
    }
    int n = zaklad[0] ? snprintf(homeDirector, sizeof homeDirector, "%s/%s", zaklad, "Pomanci") : -1;
    if (n <= 0 || n >= (int)sizeof homeDirector) {
        homeDirector[0] = 0;
        fprintf(stderr, "Neni domovsky adresar pro hru!\n");
        exit(1);
    }
    if (existuje(homeDirector)) return;
    printf("Vytvarim adresar %s\n", homeDirector);
    fflush(stdout);
    if (mkdir(homeDirector, 0755) != 0) {
        fprintf(stderr, "Can't create home directory!\n");
        exit(1);
    }
}

const char* getDomovskyAdresar() {
    return homeDirector;
}

// Reads a whole file; null (message printed) when it cannot be opened or read in full.
static char* citajCelySubor(const char* path, const char* mod, int* velkost) {
    int size = p_GetFileSize(path);
    FILE* f = path ? fopen(path, mod) : nullptr;
    if (!f) {
        fprintf(stderr, "CHYBA: nemozem otvorit subor %s pre citanie\n", path ? path : "(null)");
        return nullptr;
    }
    char* buf = size > 0 ? (char*)malloc((size_t)size) : nullptr;
    size_t precital = buf ? fread(buf, 1, (size_t)size, f) : 0;
    fclose(f);
    if (!buf || size <= 0 || precital != (size_t)size) {
        fprintf(stderr, "CHYBA: nemozem nacitat udahe zo suboru %s\n", path);
        free(buf);
        return nullptr;
    }
    *velkost = size;
    return buf;
}

char** loadSubor(const char* path, int maxRiadkov) {
    int size = 0;
    char* buf = citajCelySubor(path, "r", &size);
    if (!buf) return nullptr;

    int pocet = 0;
    for (int i = 0; i < size; i++)
        if (buf[i] == '\n') pocet++;
    // A last line without its newline is still a line.
    if (buf[size - 1] != '\n') pocet++;
    if (maxRiadkov >= 0 && pocet > maxRiadkov) pocet = maxRiadkov;

    char** lines = (char**)calloc((size_t)pocet + 1, sizeof(char*));
    if (!lines) {
        free(buf);
        return nullptr;
    }
    int riadok = 0, zaciatok = 0;
    for (int i = 0; i <= size && riadok < pocet; i++) {
        if (i < size && buf[i] != '\n') continue;
        if (i == size && zaciatok == size) break;
        int dlzka = i - zaciatok;
        if (dlzka > 0 && buf[zaciatok + dlzka - 1] == '\r') dlzka--;
        char* s = (char*)malloc((size_t)dlzka + 1);
        if (!s) break;
        memcpy(s, buf + zaciatok, (size_t)dlzka);
        s[dlzka] = 0;
        lines[riadok++] = s;
        zaciatok = i + 1;
    }
    lines[riadok] = nullptr;
    free(buf);
    return lines;
}

void destroySubor(char** lines) {
    if (!lines) return;
    for (char** l = lines; *l; l++)
        free(*l);
    free(lines);
}

void prekopirujSubor(const char* source, const char* target) {
    int size = 0;
    char* buf = citajCelySubor(source, "rb", &size);
    if (!buf) return;
    zapisSubor(target, buf, (size_t)size, "CHYBA: nemozem otvorit subor %s pre zapis\n");
    free(buf);
}

// ---------------------------------------------------------------- text

// Length of the whole UTF-8 letter at s (1 to 4), or 0 when s does not begin one. Stops at the first
// byte that is not a continuation, so it never reads past the text's terminating zero.
static int dlzkaPismena(const unsigned char* s) {
    unsigned char c = s[0];
    int n = c < 0x80                 ? 1
            : c >= 0xC2 && c <= 0xDF ? 2
            : c >= 0xE0 && c <= 0xEF ? 3
            : c >= 0xF0 && c <= 0xF4 ? 4
                                     : 0;
    for (int i = 1; i < n; i++)
        if ((s[i] & 0xC0) != 0x80) return 0;
    return n;
}

void platneUtf8(char* text) {
    if (!text) return;
    unsigned char* s = (unsigned char*)text;
    while (*s) {
        int n = dlzkaPismena(s);
        if (n == 0) {
            *s++ = '?';
        } else {
            s += n;
        }
    }
}

// SDL_ttf writes outside the picture it renders into when a glyph's ink reaches left of the text's
// start from a later position (U+0488 after one letter: 17 px left of a 9 px pen), which corrupts
// the heap. Such a letter becomes '?'; the first one SDL_ttf shifts itself.
static void bezPresahuVlavo(char* text) {
    if (!g_font) return;
    unsigned char* s = (unsigned char*)text;
    int x = 0;
    for (bool prvy = true; *s; prvy = false) {
        int n = dlzkaPismena(s);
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

int rozmerTextu(const char* text, int* w, int* h) {
    if (!g_font || !text) return -1;
    return sPlatnymTextom(text, [w, h](const char* t) { return TTF_SizeUTF8(g_font, t, w, h); });
}

// ---------------------------------------------------------------- the mouse seam

Uint8 stavMysi(int* x, int* y) {
    if (mysTest) {
        if (x) *x = mysX;
        if (y) *y = mysY;
        return mysTlacidla;
    }
    Uint8 tlacidla = SDL_GetMouseState(x, y) | tlacidlaOvladaca();
    skalaMys(x, y);
    return tlacidla;
}

void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla) {
    mysTest = zapnute;
    mysX = x;
    mysY = y;
    mysTlacidla = tlacidla;
}
