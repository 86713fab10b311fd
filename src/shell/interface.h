// Application shell: start-up and shutdown, the event loop and its 25 ms tick, the screen switch,
// picture loading.
#pragma once
#include "utf8.h" // platneUtf8, for the text functions
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "snimka.h" // the draw list and the screen push: most screens use both
#include "subory.h" // most modules reach the home folder and line arrays through this header

// Screen identifiers (values of miesto_v_hre).
enum {
    MIESTO_MENU = 1,
    MIESTO_HRA = 2,
    MIESTO_VYBER_LEVEL = 3,
    MIESTO_NASTAVENIA = 4,
    MIESTO_NASTAVENIA_SIETE = 5,
    MIESTO_TABULKA = 6,
    MIESTO_AUTORY = 7,
    MIESTO_VYHODNOTENIE = 8,
    MIESTO_KONIEC = 9,
    MIESTO_DEMA = 10,        // the list of demos
    MIESTO_PREHRAVANIE = 11  // a demo replayed
};

extern SDL_Surface* screen;
extern TTF_Font* g_font;
extern unsigned int miesto_v_hre;
extern SDL_mutex* mutex_akcia;
extern SDL_mutex* mutex_kresli;
extern SDL_mutex* mutex_prekresli;
void zamkniHru();  // mutex_akcia, then mutex_kresli
void odomkniHru(); // in the reverse order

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

// What a screen does each tick and each frame; the program's top gives one per screen id.
struct Obrazovka {
    void (*akcia)();
    void (*kresli)();
    int lenZmeny; // 1: a menu, drawn only in a tick where something may have changed (oznacZmenu)
};

// --- init / quit
int SDL_main(int argc, char** argv); // program entry, in the program's top (src/app)
int init();                          // libraries, window, font, lists and locks
void zavriShell();                   // the lists, the locks, the message picture and the font
void zavriKniznice();                // the libraries, after every module has released its pictures
// The screens by id (tabulka[id] for id < pocet); priprav runs on every switch before the frame,
// koniec before the program exits on screen 9.
void nastavObrazovky(const Obrazovka* tabulka, int pocet, void (*priprav)(unsigned int), void (*koniec)());

// --- akcia / kresli
int akcia();
// f runs at the start of every tick, before the screen's own (the network applies what came).
void nastavPredTaktom(void (*f)());
void kresli();
void setMiesto_v_hre(unsigned int n);
// The whole picture pushed again: a window that was uncovered may show what a still menu, which
// pushes nothing, will not repaint (sdl12-compat leaves that to the program).
void obnovOkno();
int toggleFullscreen();
int zmenVelkostOkna(int w,
                    int h); // a resized window: the game's own window again; 0 (message printed) if none
// A menu's picture is out of date: its next frame is drawn. The shell itself marks a screen switch,
// a new video mode, the message line and a mouse that moved, clicked or is held; a menu marks what
// changes on its own (a blinking text cursor). Any thread may call it.
void oznacZmenu();
void zobrazSpravu(const char* text);
void odstranSpravu();
void kresliSpravu();

// --- the tick: deadlines 25 ms apart on a monotonic clock, in microseconds
enum { TAKT_US = 25000, TAKT_DOBIEHANIE = 4 }; // a tick; late ticks made up at most after a stall
// 1 when a tick is due at `teraz` (the next deadline moves on by one tick); otherwise 0 and
// *zostava is the time left to the deadline.
int taktNaRade(Uint64 teraz, Uint64* zostava);
void testNastavHodiny(Uint64 (*f)()); // a clock for tests (null = the real one); re-anchors the tick
Uint64 teraz();                       // the tick's clock
void cakajNaVstup(Uint64 us);         // sleeps at most us, less when input arrives

SDL_Surface* loadImage(const char* path, int alpha); // caller owns the result; null on failure

// --- text: every text is measured and rendered with g_font through these. SDL_ttf 2.0 reads past the
// end of a text that ends inside a UTF-8 letter, and texts come from files and the network: a byte
// that does not begin a whole UTF-8 letter is drawn as '?'.
SDL_Surface* renderText(const char* text, SDL_Color farba); // blended; caller owns it; null on failure
int rozmerTextu(const char* text, int* w, int* h);          // as TTF_SizeUTF8: 0 when measured

// --- mouse: the one place the program reads the mouse, so tests can press its buttons
Uint8 stavMysi(int* x, int* y);
void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla); // zapnute 0 = real mouse again
