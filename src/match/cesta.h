// Finding the way for the computer opponent: which 30x30 places are free, which lines are clear, and
// the shortest walk over the free places (teleports included) to a place that answers a goal.
#pragma once
#include <stdint.h>
#include "pole.h"
#include <vector>

// The play field the figures walk on.
const int POLE_SIRKA = 640;
const int POLE_VYSKA = 430;

// What stands still on the field (walls, pipes, robots, a lone teleport), summed over the pixels so a
// box or a line of fire costs one look-up, and the search's scratch by pixel.
struct MapaPola {
    const Pole* pole = nullptr; // the field it was last brought up to date with
    uint32_t podpis = 0;        // of the fixed objects it was built from
    bool hotova = false;
    std::vector<int32_t> suma; // summed-area table, (POLE_SIRKA + 1) x (POLE_VYSKA + 1)
    std::vector<int32_t> znacka, cena, odkial;
    int32_t kolo = 0;
    std::vector<int64_t> halda;
    bool hlada = false; // a search is under way
    int start = 0, najlepsi = 0, najlepsiOdhad = 0, pozretych = 0;
};

// Rebuilds the map when the field's fixed objects changed since it was built.
void aktualizujMapu(const Pole* pole, MapaPola* m);
// 1 when a figure centred at (x, y) stands inside the field and nothing blocks it there: the same
// walls, solid animations, pipes, robots and lone teleports a player's step is stopped by.
int jeVolneMiesto(const MapaPola* m, int x, int y);
// 1 when no wall, pipe, robot or solid animation overlaps the rectangle (a projectile's way).
int jeVolnyObdlznik(const MapaPola* m, int x, int y, int w, int h);

// What the search looks for. The heuristic point (hx, hy) must not overestimate: with naLiniu it is
// the distance to the nearer of the row and the column through the point.
struct PoziadavkaCesty {
    int (*dosiahnuty)(const void* kontext, int x, int y);
    // Extra cost of standing at (x, y): -1 where the figure must not go (a mine, an explosion).
    int (*cenaNavyse)(const void* kontext, int x, int y);
    const void* kontext;
    int hx, hy;
    bool naLiniu;
    bool bezOdhadu; // no point to head for: the nearest place that answers wins
    int vaha;       // the heuristic counts this many times (above 1 the search goes straighter, not shortest)
    int krok;       // the figure's step: 4, or 8 with the speed bonus
    int smer;       // the facing: all a figure standing blocked (left in a wall by a teleport) can step to
    int rozpocet;   // places the search may look at
};

struct Cesta {
    std::vector<int16_t> x, y; // from the start (excluded) to the goal
    std::vector<int8_t> smer;  // the step that reaches each place (into a teleport for a jump)
    bool cela = false;         // reaches the goal; otherwise leads to the place nearest to it
};

// Shortest walk from (sx, sy); 0 when no place at all could be reached towards the goal.
int najdiCestu(MapaPola* m, int sx, int sy, const PoziadavkaCesty* p, Cesta* out);
// The same search spread over ticks: started once, then continued by at most `najviac` places a
// call with the same request; 0 while it goes on, 1 with the walk in out, -1 when none was found.
// A search that ends without reaching the goal gives the walk to the place nearest to it.
int zacniCestu(MapaPola* m, int sx, int sy, const PoziadavkaCesty* p);
int pokracujCestu(MapaPola* m, const PoziadavkaCesty* p, int najviac, Cesta* out);
