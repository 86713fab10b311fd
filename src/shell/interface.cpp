// The application shell: start-up, the event loop with its 25 ms tick, the screen switch, the message
// line, shutdown; the draw list, the update rectangles, picture loading; the home directory and
// line arrays.
#include "interface.h"

#include "hudba.h"
#include "ikonky.h"
#include "jazyk.h"
#include "keytable.h"
#include "kurzor.h"
#include "w32func.h"
#include "zvuky.h"

#include "bulanec.h"
#include "hraSa.h"
#include "panel.h"

#include "nastaveniaSiete.h"
#include "siet.h"

#include "autory.h"
#include "mainMenu.h"
#include "nastavenia.h"
#include "suborLevel.h"
#include "tabulka.h"
#include "vyberLevel.h"
#include "vyhodnotenie.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_textfield.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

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
static SDL_TimerID timer = nullptr;
static char homeDirector[256] = "";

// The rendered message, kept until the text changes: rendering non-Latin-1 text costs every call.
static SDL_Surface* g_sprava = nullptr;
static char spravaVykreslena[256] = "";

// The level the developer hook started, kept alive for the match until exit.
static char** levelVyvojar = nullptr;

// The mouse seam: a test may set position and buttons in place of the real mouse.
static int mysTest = 0;
static int mysX = 0, mysY = 0;
static Uint8 mysTlacidla = 0;

// Takes an SDL mutex for a scope; a mutex that does not exist (a test without the shell) is skipped.
struct Zamok {
    SDL_mutex* m;
    explicit Zamok(SDL_mutex* mutex) : m(mutex) {
        if (m) SDL_mutexP(m);
    }
    ~Zamok() {
        if (m) SDL_mutexV(m);
    }
    Zamok(const Zamok&) = delete;
    Zamok& operator=(const Zamok&) = delete;
};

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

static void spustiVyvojarskyLevel() {
    const char* path = getenv("POMANCI_LEVEL");
    if (!path || !*path) return;
    levelVyvojar = loadSubor(path);
    if (!levelVyvojar) return;
    setNazovLevelu(path);
    nacitajLevel(levelVyvojar);
    vytvorBulancov(2, 0);
    pridajZbran();
    zapniVypniPauzu();
    setMiesto_v_hre(MIESTO_HRA);
}

int SDL_main(int argc, char** argv) {
    // Progress lines reach a log file or a pipe as they happen, not only at exit.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    vytvorDomovskyAdresar();
    if (!init()) exit(1);

    initSuborLevelov();
    initKeytable();
    initBulanec();
    initIkonky();
    initPanel();
    initKurzor();
    initMainMenu();
    initVyberLevel();
    initHraSa();
    initNastaveniaSiete();
    initNastavenia();
    initTabulka();
    initAutory();
    initVyhodnotenie();
    initButton();
    initCheck();
    initTextfield();
    initAudio();
    initHudba();

    zmenNastavenia();
    setMiesto_v_hre(MIESTO_MENU);

    if (argc > 1 && argv[1]) {
        if (strcmp(argv[1], "-server") == 0)
            setNastaveniaSieteStav(1);
        else if (strcmp(argv[1], "-client") == 0)
            setNastaveniaSieteStav(2);
        else if (strcmp(argv[1], "-none") == 0)
            setNastaveniaSieteStav(0);
    }

    spustiVyvojarskyLevel();

    for (;;)
        eventAction();
    return 0;
}

// Returns 1 when everything opened; 0 after the first failure (the message is printed).
int init() {
    initJazyk();

    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "%s: %s\n", Text(5), SDL_GetError());
        SDL_Quit();
        return 0;
    }

    screen = SDL_SetVideoMode(640, 480, 0, g_win_flags);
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

    timer = SDL_AddTimer(25, TimerCallback, nullptr);

    zoznamPrekresli = nullptr;
    zoznamImage = nullptr;
    odstranSpravu();
    srand((unsigned)time(nullptr));

    mutex_akcia = SDL_CreateMutex();
    mutex_prekresli = SDL_CreateMutex();
    mutex_kresli = SDL_CreateMutex();
    return 1;
}

void vsetkoZabal() {
    if (timer) SDL_RemoveTimer(timer);
    timer = nullptr;
    // Network threads use the locks and the match: stop and join them before anything is freed.
    quitSiet();

    quitPrekresli();
    quitImage();
    SDL_DestroyMutex(mutex_akcia);
    SDL_DestroyMutex(mutex_kresli);
    SDL_DestroyMutex(mutex_prekresli);
    mutex_akcia = mutex_kresli = mutex_prekresli = nullptr;
    if (g_sprava) SDL_FreeSurface(g_sprava);
    g_sprava = nullptr;
    if (g_font) TTF_CloseFont(g_font);
    g_font = nullptr;

    quitSuborLevel();
    quitKeytable();
    quitBulanec();
    quitIkonky();
    quitPanel();
    quitKurzor();
    quitMainMenu();
    quitVyberLevel();
    quitHraSa();
    quitNastavenia();
    quitNastaveniaSiete();
    quitTabulka();
    quitAutory();
    quitVyhodnotenie();
    quitButton();
    quitCheck();
    quitTextfield();
    quitAudio();
    quitHudba();

    if (levelVyvojar) destroySubor(levelVyvojar);
    levelVyvojar = nullptr;

    if (TTF_WasInit()) TTF_Quit();
    SDLNet_Quit();
    SDL_Quit();
    screen = nullptr;
}

// ---------------------------------------------------------------- the loop

static void stlacenyEscape() {
    if (miesto_v_hre == MIESTO_HRA) {
        if (getNastaveniaSieteStav() != 0) rozpojSiet(1);
        if (getNastaveniaSieteStav() == 0) {
            Zamok z(mutex_akcia);
            quitLevel();
        }
    }
    if (miesto_v_hre == MIESTO_VYBER_LEVEL) setMiesto_v_hre(MIESTO_MENU);
}

int spracujUdalost(const SDL_Event* e) {
    if (!e) return 1;
    switch (e->type) {
    case SDL_QUIT:
        setMiesto_v_hre(MIESTO_KONIEC);
        break;
    case SDL_USEREVENT:
        if (e->user.code == 0) akcia();
        break;
    case SDL_VIDEORESIZE:
        screen = SDL_SetVideoMode(e->resize.w, e->resize.h, 0, g_win_flags);
        if (!screen) {
            fprintf(stderr, "Nemozem zmenit rozlisene okna: %s\n", SDL_GetError());
            return 0;
        }
        break;
    case SDL_KEYDOWN:
        if (e->key.keysym.sym == SDLK_ESCAPE) {
            stlacenyEscape();
        } else if (e->key.keysym.sym == SDLK_F1) {
            if (!toggleFullscreen()) return 0;
        }
        break;
    default:
        break;
    }
    return 1;
}

int eventAction() {
    SDL_Event e;
    for (;;) {
        if (!SDL_WaitEvent(&e)) return 0;
        if (!spracujUdalost(&e)) return 0;
    }
}

int akcia() {
    {
        Zamok z(mutex_akcia);
        switch (miesto_v_hre) {
        case MIESTO_MENU:
            akciaMainMenu();
            break;
        case MIESTO_HRA:
            akciaHraSa();
            break;
        case MIESTO_VYBER_LEVEL:
            akciaVyberLevel();
            break;
        case MIESTO_NASTAVENIA:
            akciaNastavenia();
            break;
        case MIESTO_NASTAVENIA_SIETE:
            akciaNastaveniaSiete();
            break;
        case MIESTO_TABULKA:
            akciaTabulka();
            break;
        case MIESTO_AUTORY:
            akciaAutory();
            break;
        case MIESTO_VYHODNOTENIE:
            akciaVyhodnotenie();
            break;
        default:
            break;
        }
    }
    kresli();
    return 0;
}

void kresli() {
    Zamok z(mutex_kresli);
    if (screen) {
        switch (miesto_v_hre) {
        case MIESTO_MENU:
            kresliMainMenu();
            break;
        case MIESTO_HRA:
            kresliHraSa();
            break;
        case MIESTO_VYBER_LEVEL:
            kresliVyberLevel();
            break;
        case MIESTO_NASTAVENIA:
            kresliNastavenia();
            break;
        case MIESTO_NASTAVENIA_SIETE:
            kresliNastaveniaSiete();
            break;
        case MIESTO_TABULKA:
            kresliTabulka();
            break;
        case MIESTO_AUTORY:
            kresliAutory();
            break;
        case MIESTO_VYHODNOTENIE:
            kresliVyhodnotenie();
            break;
        default:
            break;
        }
        kresliSpravu();
    }
    akciaPrekresli(&zoznamPrekresli);
}

void setMiesto_v_hre(unsigned int n) {
    miesto_v_hre = n;
    if (n == MIESTO_MENU || n == MIESTO_TABULKA) prehrajHudbu(HUDBA_MENU);
    if (n == MIESTO_AUTORY) nastavTitulky();
    if (n == MIESTO_KONIEC) {
        vsetkoZabal();
        exit(0);
    }
    kresli();
    Zamok z(mutex_prekresli);
    if (screen) SDL_Flip(screen);
}

int toggleFullscreen() {
    g_win_flags ^= SDL_FULLSCREEN;
    if (screen && SDL_WM_ToggleFullScreen(screen)) return 1;
    fprintf(stderr, "Nemozem prepnut do fullscreenu!\n");
    screen = SDL_SetVideoMode(640, 480, 0, g_win_flags);
    if (!screen) {
        fprintf(stderr, "Nemozem premnut do okna:%s\n", SDL_GetError());
        return 0;
    }
    kresli();
    return 1;
}

Uint32 TimerCallback(Uint32 interval, void*) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_USEREVENT;
    e.user.code = 0;
    SDL_PushEvent(&e);
    return interval;
}

// ---------------------------------------------------------------- the message line

void zobrazSpravu(const char* text) {
    snprintf(sprava, sizeof sprava, "%s", text ? text : "");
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
        SDL_Rect ciel = {naSint16((640 - w) / 2), 240, 0, 0};
        if (g_sprava) SDL_BlitSurface(g_sprava, nullptr, screen, &ciel);
    }
    // Queued also without a text: a match repaints only what changes, so a message just removed
    // must leave the display through this rectangle.
    pridajPrekresli(&zoznamPrekresli, 100, 230, 440, h + 20);
}

// ---------------------------------------------------------------- the draw list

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
            SDL_BlitSurface(i->obrazok, &zdroj, screen, &ciel);
        }
        if (i->prekresli == 1) pridajPrekresli(&zoznamPrekresli, i->x - 10, i->y - 10, i->w + 20, i->h + 20);
        free(i);
        i = next;
    }
    *zoznam = nullptr;
}

void quitImage() {
    while (zoznamImage) {
        Image* next = zoznamImage->next;
        free(zoznamImage);
        zoznamImage = next;
    }
}

// ---------------------------------------------------------------- update rectangles

void pridajPrekresli(Prekreslenie** zoznam, int x, int y, int w, int h) {
    if (!zoznam) return;
    Zamok z(mutex_prekresli);
    Prekreslenie* r = (Prekreslenie*)malloc(sizeof(Prekreslenie));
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

void akciaPrekresli(Prekreslenie** zoznam) {
    if (!zoznam) return;
    Zamok z(mutex_prekresli);
    Prekreslenie* r = *zoznam;
    while (r) {
        Prekreslenie* next = r->next;
        // A zero width or height would make SDL update the whole width or height instead of nothing.
        if (r->x != -1 && r->y != -1 && r->w > 0 && r->h > 0 && screen)
            SDL_UpdateRect(screen, naSint16(r->x), naSint16(r->y), naUint16(r->w), naUint16(r->h));
        free(r);
        r = next;
    }
    *zoznam = nullptr;
}

void quitPrekresli() {
    Zamok z(mutex_prekresli);
    while (zoznamPrekresli) {
        Prekreslenie* next = zoznamPrekresli->next;
        free(zoznamPrekresli);
        zoznamPrekresli = next;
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

// Runs f on a checked copy of text (on the stack when it is short).
template <typename F> static auto sPlatnymTextom(const char* text, F f) -> decltype(f("")) {
    char kratky[512];
    size_t n = strlen(text);
    char* kopia = n < sizeof kratky ? kratky : (char*)malloc(n + 1);
    if (!kopia) return f("");
    memcpy(kopia, text, n + 1);
    platneUtf8(kopia);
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
    return SDL_GetMouseState(x, y);
}

void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla) {
    mysTest = zapnute;
    mysX = x;
    mysY = y;
    mysTlacidla = tlacidla;
}
