// The application shell: start-up, the event loop with its 25 ms tick, the screen switch, the message
// line, shutdown; picture loading.
#include "interface.h"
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

static int g_win_flags = SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF;
static char sprava[256] = "";
static SDL_Color farba_pisma = {255, 255, 255, 0};

// The rendered message, kept until the text changes: rendering non-Latin-1 text costs every call.
static SDL_Surface* g_sprava = nullptr;
static char spravaVykreslena[256] = "";

// The mouse seam: a test may set position and buttons in place of the real mouse.
static int mysTest = 0;
static int mysX = 0, mysY = 0;
static Uint8 mysTlacidla = 0;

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
    SDL_EnableKeyRepeat(1, 1);

    zoznamPrekresli = nullptr;
    zoznamImage = nullptr;
    odstranSpravu();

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
    kresli();
    return 0;
}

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
            int pred = pocetOznameni();
            if (o && o->kresli) o->kresli();
            if (pocetOznameni() == pred) kresliloBezOznamenia();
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
        pushniCeluObrazovku();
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

void kresliSpravu() {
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
        SDL_Rect doska = {naSint16((640 - pw) / 2), 234, naUint16(pw), naUint16(h + 12)};
        SDL_FillRect(screen, &doska, SDL_MapRGB(screen->format, 16, 20, 28));
        SDL_Rect ciel = {naSint16((640 - w) / 2), 240, 0, 0};
        if (g_sprava) SDL_BlitSurface(g_sprava, nullptr, screen, &ciel);
    }
    // Queued also without a text: a match repaints only what changes, so a message just removed
    // must leave the display through this rectangle.
    pridajPrekresli(&zoznamPrekresli, 100, 230, 440, h + 20);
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

// ---------------------------------------------------------------- text

// SDL_ttf writes outside the picture it renders into when a glyph's ink reaches left of the text's
// start from a later position (U+0488 after one letter: 17 px left of a 9 px pen), which corrupts
// the heap. Such a letter becomes '?'; the first one SDL_ttf shifts itself.
static void bezPresahuVlavo(char* text) {
    if (!g_font) return;
    unsigned char* s = (unsigned char*)text;
    int x = 0;
    for (bool prvy = true; *s; prvy = false) {
        int n = dlzkaUtf8Znaku((const char*)s);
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
