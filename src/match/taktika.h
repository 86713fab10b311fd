// The thinking computer opponent (the strengths above the classic rules): what it goes for, the way
// it walks there, when it gets out of the way and when it fires. It sees what a player sees on the
// screen and moves and fires through the same steps and shots a player's keys give.
#pragma once
#include "cesta.h"

#include <cstddef>

struct Bulanec;
struct Zapas;

// How a strength thinks: ticks before it fires at a line it has just got (and up to how many more at
// random), how far off its aim may be, whether it aims ahead of a moving target, how many places one
// plan may look at, and whether it steps out of a shot's way.
struct PovahaAI {
    int reakcia;
    int reakciaNavyse;
    int chyba;
    bool predvida;
    int rozpocet;
    int naTik; // places a search may look at in one tick
    bool uhyba;
};

// What the opponent goes for.
enum DruhCiela { CIEL_ZIADNY, CIEL_LOV, CIEL_VEC, CIEL_UKRYT };

struct MyselAI;
// What a search in progress asks about the places it looks at.
struct KontextAI {
    const MyselAI* m;
    const Bulanec* p;
    const Bulanec* ciel;
    int vx, vy, vw, vh; // the item walked to
    int zbran;          // the weapon a place to fire from is chosen for
    bool isty;          // from where the target cannot step out of the shot
};

// The opponent's memory between ticks, kept for one player of one match.
struct MyselAI {
    Zapas* zapas = nullptr; // the match it thinks in (set every tick)
    PovahaAI povaha{};
    MapaPola mapa;
    Cesta cesta;
    Cesta nova; // the search in progress fills it
    KontextAI kontext{};
    PoziadavkaCesty poziadavka{};
    int druhHladania = CIEL_ZIADNY;
    size_t dalsi = 0; // the next place of the path
    int druh = CIEL_ZIADNY;
    int cielX = 0, cielY = 0; // where the goal was when the path was planned
    int odPlanu = 0;
    int krokPlanu = 4;
    int bezPokroku = 0; // ticks since the path last brought it a place further
    // Places it got stuck at, each avoided for a while.
    static const int POCET_TABU = 4;
    int tabuX[POCET_TABU] = {}, tabuY[POCET_TABU] = {}, tabuCas[POCET_TABU] = {};
    int dalsiTabu = 0;
    int videlX = -1, videlY = -1;                   // the target a tick ago
    int videlVx = 0, videlVy = 0;                   // and how it moved then
    int rovnakoTikov = 0;                           // ticks it has kept that way
    int vLinii = 0;                                 // ticks it has had a shot at the target
    int potulkaSmer = 0, potulkaCas = 0;            // a few steps anywhere when no walk leads on
    int reakciaTeraz = 0;                           // the ticks it waits before this shot
    int zaseknuti = 0;                              // times it gave up a path for another
    int pockaj = 0;                                 // ticks it stands out of a shot's way
    int cakaNaCestu = 0;                            // ticks it has stood waiting for the search's walk
    int kotvaX = -100, kotvaY = -100, kotvaCas = 0; // where it has stayed near, and how long
    bool bezUniku = false;                          // a shot will meet it whatever it does
};

void resetMysle(MyselAI* m, const PovahaAI& povaha);
// One tick of the opponent p against the player ciel (null: nobody to fight).
void akciaMysle(Zapas* zapas, Bulanec* p, Bulanec* ciel, MyselAI* m);
// The one source of chance of the computer opponent's thinking, the match's own: 0..n-1.
int nahodneAI(Pole* pole, int n);
