/*
 * Builds and tears down the environment a test runs in: temporary folders, a private home and game
 * folder, SDL with its screen, font and locks, and made-up keyboard and mouse input. The folder
 * helpers record what they create in one list per process, which an exit handler deletes. The font
 * is opened by a relative path, so the working directory must already be a game folder when SDL is
 * started. Screen, font and locks are globals shared with the game code.
 */
#include "testenv.h"

#include "app.h"
#include "interface.h"
#include "jazyk.h"
#include "pisanie.h"

#include <SDL/SDL_ttf.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The folders this process made, removed when it ends (a forked child leaves its parent's alone).
static std::vector<std::string>* docasne = nullptr;
static pid_t docasnePid = 0;

static int zmazJeden(const char* path, const struct stat*, int, struct FTW*) {
    // A failed removal is reported but still returns 0, because any other value would make nftw
    // stop the walk.
    return remove(path) == 0 ? 0 : (perror(path), 0);
}

static void zmazDocasne() {
    if (!docasne || getpid() != docasnePid) return;
    // FTW_DEPTH visits contents before their folder, which remove needs to find empty; FTW_PHYS
    // keeps the walk from following the links made by testKopiaHry into the real game folders.
    for (const std::string& d : *docasne)
        nftw(d.c_str(), zmazJeden, 16, FTW_DEPTH | FTW_PHYS);
    delete docasne;
    docasne = nullptr;
}

std::string testDocasnyAdresar(const char* tag) {
    char tmpl[256];
    const char* base = getenv("TMPDIR");
    snprintf(tmpl, sizeof tmpl, "%s/pomanci-%s-XXXXXX", base && *base ? base : "/tmp", tag);
    char* d = mkdtemp(tmpl);
    if (!d) {
        perror("mkdtemp");
        abort();
    }
    // After a fork the inherited list belongs to the parent, so the child starts its own. An
    // inherited exit handler may then run twice in the child; the second run finds a null list and
    // returns.
    if (!docasne || docasnePid != getpid()) {
        docasne = new std::vector<std::string>();
        docasnePid = getpid();
        atexit(zmazDocasne);
    }
    docasne->push_back(d);
    return d;
}

static std::string tempDir(const char* tag) {
    return testDocasnyAdresar(tag);
}

std::string testDomov() {
    std::string d = tempDir("home");
    setenv("USERPROFILE", d.c_str(), 1);
    return d;
}

std::string testKopiaHry() {
    const char* game = getenv("POMANCI_GAME_DIR");
    std::string src = game ? game : POMANCI_GAME_DIR;
    std::string d = tempDir("game");
    // Only data is copied, so tests can change it; writing through these links would alter the
    // source folders. A relative source path would leave them dangling, as a link resolves from
    // its own folder.
    for (const char* sub : {"image", "sound", "music", "fonts", "lang"}) {
        std::string from = src + "/" + sub, to = d + "/" + sub;
        if (symlink(from.c_str(), to.c_str()) != 0) perror("symlink");
    }
    std::string cmd = "cp -r '" + src + "/data' '" + d + "/data'";
    if (system(cmd.c_str()) != 0) fprintf(stderr, "copy of data failed\n");
    if (chdir(d.c_str()) != 0) perror("chdir");
    return d;
}

void testSpustiSdl() {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        abort();
    }
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    if (!screen) {
        fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
        abort();
    }
    if (TTF_Init() == 0) g_font = TTF_OpenFont("./fonts/DejaVuSans.ttf", 16);
    zamky.akcia = SDL_CreateMutex();
    zamky.kresli = SDL_CreateMutex();
    zamky.prekresli = SDL_CreateMutex();
    zapojProgram(); // the screens and the end of a match, as the game has them
}

void testZastavSdl() {
    if (g_font) TTF_CloseFont(g_font);
    g_font = nullptr;
    if (TTF_WasInit()) TTF_Quit();
    SDL_DestroyMutex(zamky.akcia);
    SDL_DestroyMutex(zamky.kresli);
    SDL_DestroyMutex(zamky.prekresli);
    zamky.akcia = zamky.kresli = zamky.prekresli = nullptr;
    SDL_Quit();
    screen = nullptr;
}

void testZapisSubor(const std::string& path, const std::string& content) {
    std::ofstream f(path, std::ios::binary);
    f << content;
}

std::string testCitajSubor(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void testStlac(int sym, int znak) {
    SDL_keysym k{};
    k.sym = (SDLKey)sym;
    k.unicode = (Uint16)znak;
    pisaniePridaj(&k);
}

void testNapis(const char* text) {
    // A capital is sent as its lowercase key with the capital as character: 'A' gives key 97 and
    // character 65.
    for (const char* c = text; c && *c; c++)
        testStlac(isupper((unsigned char)*c) ? tolower((unsigned char)*c) : *c, (unsigned char)*c);
}

void testKlaves(int sdlkey, int held) {
    int n = 0;
    // SDL hands out its own key array, so writing here changes what later state reads see, without
    // queuing an event.
    Uint8* keys = SDL_GetKeyState(&n);
    if (sdlkey >= 0 && sdlkey < n) keys[sdlkey] = held ? 1 : 0;
}

void testPustiKlavesy() {
    int n = 0;
    Uint8* keys = SDL_GetKeyState(&n);
    for (int i = 0; i < n; i++)
        keys[i] = 0;
}

Uint32 testPixel(int x, int y) {
    // Outside the screen the result is 0, the same as a black pixel.
    if (!screen || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return 0;
    SDL_LockSurface(screen);
    Uint32 p = *(Uint32*)((Uint8*)screen->pixels + y * screen->pitch + x * 4);
    SDL_UnlockSurface(screen);
    Uint8 r, g, b;
    SDL_GetRGB(p, screen->format, &r, &g, &b);
    return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

void SdlTest::SetUp() {
    domov = testDomov();
    testSpustiSdl();
}

void SdlTest::TearDown() {
    testNastavMys(0, 0, 0, 0);
    testZastavSdl();
}

void testAnglickaHra() {
    testKopiaHry();
    vytvorDomovskyAdresar();
    testZapisSubor(std::string(getDomovskyAdresar()) + "/language", "en\n");
    initJazyk();
}

void testKlik(int x, int y, void (*tik)()) {
    testNastavMys(1, x, y, SDL_BUTTON(1));
    tik();
    testNastavMys(1, x, y, 0);
    for (int i = 0; i < 11; i++)
        tik();
}
