// The replay of a demo, on screen and headless.
#include "prehravanie.h"

#include "bulanec.h"
#include "demoZapasu.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "snimka.h"
#include "suborLevel.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

// The replay screen's state; the demo is read into it and lives until the replay ends.
static struct {
    // Kept here and not in spusti, because the match is given its address and goes on using it
    // after spusti has returned.
    Demo demo;
    unsigned int navrat = MIESTO_MENU;
    int rychlost = 1; // 0 paused
    // The speed that Space returns to after a pause.
    int predPauzou = 1;
    // Which of the four keys were down at the last tick, in the order of klavesy in
    // klavesyPrehravania.
    bool drzane[4] = {};
    SDL_Surface* g_klavesy = nullptr; // the key hint, rendered once per replay
} obr;
static const int VYSKA_LISTY = 20;

// The language's text with its %u and %s taken in order from the two words; any other % is shown as
// it is, so a language file cannot make the format read what is not there.
static std::string vyplnText(const char* format, const char* a, const char* b) {
    std::string out;
    const char* slova[2] = {a, b};
    int n = 0;
    for (const char* p = format; *p; p++) {
        // Both words are text already, so the three markers mean the same: the next word. "tick
        // %u: %s" with "812" and "players" gives "tick 812: players"; a third marker is copied
        // unchanged.
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'u' || p[1] == 'd') && n < 2) {
            out += slova[n++];
            p++;
        } else {
            out += *p;
        }
    }
    return out;
}

// Reads the demo and starts its match; "" or why it cannot be.
static std::string spusti(const char* cesta) {
    std::string chyba;
    // Starts from an empty demo, so nothing of an earlier replay stays in it.
    obr.demo = Demo();
    if (!demoCitajSubor(cesta, &obr.demo, &chyba)) return chyba;
    // The demo names its level by file name. A level that is listed but whose lines could not be
    // loaded is refused like an unknown one.
    int i = getCisloLevelu(obr.demo.h.level);
    if (i < 0 || !level[i].riadkyLevelu)
        return std::string("the level ") + obr.demo.h.level + " is not installed";
    if (!demoSpustiPrehravanie(getZapas(), &obr.demo, level[i].riadkyLevelu, &chyba)) return chyba;
    return "";
}

int prehrajDemo(const char* cesta, unsigned int kam) {
    // A refusal returns before the screen is switched, so the player stays where the demo was
    // chosen.
    std::string chyba = spusti(cesta);
    if (!chyba.empty()) {
        fprintf(stderr, "demo %s: %s\n", cesta, chyba.c_str());
        zobrazSpravu(vyplnText(Text(TEXT_DEMO_NECITATELNE), chyba.c_str(), "").c_str());
        return 0;
    }
    odstranSpravu();
    printf("Prehravam demo %s\n", cesta);
    obr.navrat = kam;
    obr.rychlost = 1;
    memset(obr.drzane, 0, sizeof obr.drzane);
    // A hint left from an earlier replay is freed before the pointer is overwritten.
    if (obr.g_klavesy) SDL_FreeSurface(obr.g_klavesy);
    obr.g_klavesy = renderText(Text(TEXT_DEMO_KLAVESY), SDL_Color{220, 220, 220, 0});
    setMiesto_v_hre(MIESTO_PREHRAVANIE);
    return 1;
}

void opustiPrehravanie() {
    // The position is read while the replay still exists, before the next line ends it.
    printf("Koniec prehravania dema pri tiku %u z %u\n", demoTik(getZapas()), demoTikov(getZapas()));
    demoSkonciPrehravanie(getZapas());
    if (obr.g_klavesy) SDL_FreeSurface(obr.g_klavesy);
    obr.g_klavesy = nullptr;
    // Emptied only after the match has finished with the demo, since it was given this object's
    // address.
    obr.demo = Demo();
    setMiesto_v_hre(obr.navrat);
}

int getRychlostPrehravania() {
    return obr.rychlost;
}

static std::string textRozdielu() {
    uint32_t tik = 0;
    int cast = -1;
    demoRozdielPrehravania(getZapas(), &tik, &cast);
    // Indexed by the part number of the digest, so the order must follow that numbering. A part
    // outside the table, such as the initial -1, leaves the second word empty.
    static const int casti[DIGEST_CASTI] = {TEXT_DEMO_CAST_ZAPAS, TEXT_DEMO_CAST_HRACI, TEXT_DEMO_CAST_VECI,
                                            TEXT_DEMO_CAST_STRELY};
    char t[16];
    snprintf(t, sizeof t, "%u", tik);
    return vyplnText(Text(TEXT_DEMO_ROZDIEL), t, cast >= 0 && cast < DIGEST_CASTI ? Text(casti[cast]) : "");
}

// Space pauses, 1, 2 and 3 choose 1x, 4x and 16x: each on the press, not while held.
static void klavesyPrehravania() {
    static const int klavesy[4] = {SDLK_SPACE, SDLK_1, SDLK_2, SDLK_3};
    static const int rychlosti[4] = {0, 1, 4, 16};
    int pocet = 0;
    Uint8* stav = SDL_GetKeyState(&pocet);
    for (int i = 0; i < 4; i++) {
        // The key's number is checked against the array's length before it is read; without an
        // array every key counts as released.
        bool drzi = stav && klavesy[i] < pocet && stav[klavesy[i]];
        if (drzi && !obr.drzane[i]) {
            if (i == 0) {
                // At 16x a press stores 16 and sets 0, and the next one brings 16 back. The number
                // keys end a pause too, as they set the speed directly.
                if (obr.rychlost) obr.predPauzou = obr.rychlost;
                obr.rychlost = obr.rychlost ? 0 : obr.predPauzou;
            } else {
                obr.rychlost = rychlosti[i];
            }
            printf("Rychlost prehravania %d od tiku %u\n", obr.rychlost, demoTik(getZapas()));
            prekresliCeluSnimku();
        }
        obr.drzane[i] = drzi;
    }
}

void akciaPrehravania() {
    if (!demoPrehrava(getZapas())) return;
    klavesyPrehravania();
    int stav = DEMO_BEZI;
    // The speed is the number of match steps in one tick, so 0 runs none. The loop stops at the
    // first step that ends the replay or differs: if the fifth of 16 does, the other 11 are not
    // run.
    for (int i = 0; i < obr.rychlost && stav == DEMO_BEZI; i++)
        stav = demoKrok(getZapas());
    if (stav == DEMO_SKONCIL) {
        opustiPrehravanie();
    } else if (stav == DEMO_ROZDIEL && obr.rychlost != 0) {
        uint32_t tik = 0;
        int cast = -1;
        demoRozdielPrehravania(getZapas(), &tik, &cast);
        fprintf(stderr, "demo: the replay differs from the recording at tick %u: %s\n", tik,
                demoNazovCasti(cast));
        // Stops at the tick that differs, so that it can be looked at. At speed 0 no step runs,
        // which also keeps the report from being repeated every tick.
        obr.rychlost = 0;
        zobrazSpravu(textRozdielu().c_str());
    }
}

static void kresliListu() {
    if (!screen) return;
    SDL_Rect pas = {0, 0, 640, VYSKA_LISTY};
    SDL_FillRect(screen, &pas, SDL_MapRGB(screen->format, 20, 20, 30));
    uint32_t tik = demoTik(getZapas()), spolu = demoTikov(getZapas());
    // 300 ticks of 1200 fill 160 of the 640 pixels. The product is taken in 64 bits so that a long
    // demo cannot overflow it, and a total of 0 gives an empty bar instead of a division by zero.
    SDL_Rect plne = {0, (Sint16)(VYSKA_LISTY - 4), (Uint16)(spolu ? 640ull * tik / spolu : 0), 4};
    SDL_FillRect(screen, &plne, SDL_MapRGB(screen->format, 90, 140, 255));
    char t[96];
    // Forty ticks make a second: tick 5000 is 125 seconds and shows as 2:05.
    snprintf(t, sizeof t, "%s  %u:%02u / %u:%02u",
             obr.rychlost == 0    ? Text(TEXT_DEMO_PAUZA)
             : obr.rychlost == 4  ? "4x"
             : obr.rychlost == 16 ? "16x"
                                  : "1x",
             tik / 40 / 60, tik / 40 % 60, spolu / 40 / 60, spolu / 40 % 60);
    SDL_Surface* s = renderText(t, SDL_Color{255, 255, 255, 0});
    SDL_Rect kam = {6, 0, 0, 0};
    if (s) SDL_BlitSurface(s, nullptr, screen, &kam);
    if (s) SDL_FreeSurface(s);
    if (obr.g_klavesy) {
        // Set against the right edge with a margin of six pixels, the same as the time has on the
        // left.
        SDL_Rect k = {(Sint16)(634 - obr.g_klavesy->w), 0, 0, 0};
        SDL_BlitSurface(obr.g_klavesy, nullptr, screen, &k);
    }
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, VYSKA_LISTY);
}

void kresliPrehravania() {
    // The field is drawn only while a replay runs and its armadaBulancov exists. The bar follows,
    // so it lies over the top of the field.
    if (demoPrehrava(getZapas()) && getZapas()->pole.armadaBulancov) kresliHraSa(getZapas());
    kresliListu();
}

int skontrolujDemo(const char* cesta) {
    std::string chyba = spusti(cesta);
    if (!chyba.empty()) {
        printf("%s: cannot be replayed: %s\n", cesta, chyba.c_str());
        return 1;
    }
    // Started after the demo has been read and set up, so the speed counts the steps alone. A
    // steady clock is not moved by a change of the system time.
    auto zaciatok = std::chrono::steady_clock::now();
    int stav = DEMO_BEZI;
    // Runs to the end or to the first difference; later ticks are not checked after one.
    while (stav == DEMO_BEZI)
        stav = demoKrok(getZapas());
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - zaciatok).count();
    uint32_t tikov = demoTik(getZapas());
    // A very short demo may measure as no time at all; the speed is then given as 0.
    long zaSekundu = s > 0 ? (long)(tikov / s) : 0;
    if (stav == DEMO_ROZDIEL) {
        uint32_t tik = 0;
        int cast = -1;
        demoRozdielPrehravania(getZapas(), &tik, &cast);
        printf("%s: the replay differs from the recording at tick %u: %s; %u ticks, %ld ticks/s\n", cesta,
               tik, demoNazovCasti(cast), tikov, zaSekundu);
    } else {
        printf("%s: every digest matched; %u ticks, %ld ticks/s\n", cesta, tikov, zaSekundu);
    }
    // Ends the replay and drops the demo in the same order as opustiPrehravanie, but leaves the
    // screen alone.
    demoSkonciPrehravanie(getZapas());
    obr.demo = Demo();
    return stav == DEMO_ROZDIEL ? 1 : 0;
}
