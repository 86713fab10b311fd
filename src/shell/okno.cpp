// The window and the libraries: start-up, shutdown, video modes and pictures for the display.
#include "okno.h"

#include "jazyk.h"
#include "mys.h"
#include "obrazovky.h"
#include "pisanie.h"
#include "riadokTextu.h"
#include "skala.h"
#include "snimka.h"
#include "sprava.h"
#include "text.h"
#include "zamky.h"
#include "zobrazenie.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>

SDL_Surface* screen = nullptr;

static int g_win_flags = SDL_HWSURFACE | SDL_ANYFORMAT | SDL_DOUBLEBUF;

// The display the player chose last time, before the first mode.
static void pouziZvoleneZobrazenie() {
    Zobrazenie zvolene = {0, SKALA_NA_MIERU};
    if (!nacitajZobrazenie(&zvolene)) return;
    skalaZvolOkno(zvolene.skala);
    if (zvolene.celaObrazovka) g_win_flags |= SDL_FULLSCREEN;
}

// Returns 1 when everything opened; 0 after the first failure (the message is printed).
int init() {
    initJazyk();

    // No timer subsystem: its thread wakes every millisecond, and the loop keeps its own deadlines.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "%s: %s\n", Text(5), SDL_GetError());
        SDL_Quit();
        return 0;
    }

    pouziZvoleneZobrazenie();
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

    vytvorZamky();
    return 1;
}

void zavriShell() {
    quitPrekresli();
    quitImage();
    zrusZamky();
    zabudniSpravu();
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

void obnovOkno() {
    Zamok z(zamky.prekresli);
    prekresliCeluSnimku(); // an uncovered window gets a whole frame drawn anew, as it always did
    if (screen) {
        pushniCeluObrazovku();
    }
}

int nastavZobrazenie(int celaObrazovka, int skala) {
    skalaZvolOkno(skala);
    g_win_flags = celaObrazovka ? (g_win_flags | SDL_FULLSCREEN) : (g_win_flags & ~SDL_FULLSCREEN);
    g_win_flags ^= SDL_FULLSCREEN; // toggleFullscreen flips it back and sets the mode
    return toggleFullscreen();
}

int jeCelaObrazovka() {
    return (g_win_flags & SDL_FULLSCREEN) != 0;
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

int otvorFontJazyka() {
    char cesta[512];
    snprintf(cesta, sizeof cesta, "./fonts/%s", getJazykFont());
    TTF_Font* f = TTF_OpenFont(cesta, getJazykFontSize());
    if (!f) {
        fprintf(stderr, "%s: %s\n", cesta, TTF_GetError());
        return 0;
    }
    zabudniPisanyText();
    if (g_font) TTF_CloseFont(g_font);
    g_font = f;
    return 1;
}
