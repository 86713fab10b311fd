// Application shell: start-up and shutdown, the event loop and its 25 ms tick, the screen switch,
// the draw list, the update rectangles, picture loading, the home directory and line arrays.
#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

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
    MIESTO_KONIEC = 9
};

// One draw-list entry; the list is ordered by layer, then by bottom edge.
struct Image {
    int x, y, w, h;
    int zdrojX, zdrojY, zdrojW, zdrojH;
    int vrstva;
    SDL_Surface* obrazok; // not owned
    int prekresli;        // 1 = queue an update rectangle when painted
    Image* next;
};

// One queued update rectangle; x or y of -1 marks a skipped one.
struct Prekreslenie {
    int x, y, w, h;
    Prekreslenie* next;
};

extern SDL_Surface* screen;
extern TTF_Font* g_font;
extern unsigned int miesto_v_hre;
extern SDL_mutex* mutex_akcia;
extern SDL_mutex* mutex_kresli;
extern SDL_mutex* mutex_prekresli;
extern Image* zoznamImage;
extern Prekreslenie* zoznamPrekresli;

// --- init / quit
int SDL_main(int argc, char** argv); // program entry; exits through setMiesto_v_hre(9)
int init();
void vsetkoZabal();

// --- akcia / kresli
int eventAction();
int spracujUdalost(const SDL_Event* e); // one event of the loop; 0 when eventAction should return
int akcia();
void kresli();
void setMiesto_v_hre(unsigned int n);
int toggleFullscreen();
void zobrazSpravu(const char* text);
void odstranSpravu();
void kresliSpravu();
Uint32 TimerCallback(Uint32 interval, void* param);

// --- draw list and update rectangles
void pridajImage(Image** zoznam, SDL_Surface* obrazok, int x, int y, int w, int h, int zdrojX, int zdrojY,
                 int zdrojW, int zdrojH, int vrstva, int prekresli);
void zoznamImageShow(Image** zoznam);
void quitImage();
void pridajPrekresli(Prekreslenie** zoznam, int x, int y, int w, int h);
void akciaPrekresli(Prekreslenie** zoznam);
void quitPrekresli();
SDL_Surface* loadImage(const char* path, int alpha); // caller owns the result; null on failure

// --- text: every text is measured and rendered with g_font through these. SDL_ttf 2.0 reads past the
// end of a text that ends inside a UTF-8 letter, and texts come from files and the network: a byte
// that does not begin a whole UTF-8 letter is drawn as '?'.
SDL_Surface* renderText(const char* text, SDL_Color farba); // blended; caller owns it; null on failure
int rozmerTextu(const char* text, int* w, int* h);          // as TTF_SizeUTF8: 0 when measured
void platneUtf8(char* text);                                // the same replacement in place

// --- files and home directory
void vytvorDomovskyAdresar();
const char* getDomovskyAdresar();
// Null-terminated array of lines, or null; maxRiadkov -1 keeps every line, else only the first ones.
char** loadSubor(const char* path, int maxRiadkov = -1);
void destroySubor(char** lines);
void prekopirujSubor(const char* source, const char* target);

// --- mouse: the one place the program reads the mouse, so tests can press its buttons
Uint8 stavMysi(int* x, int* y);
void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla); // zapnute 0 = real mouse again
