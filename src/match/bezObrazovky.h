// A match played without a screen and without waiting between ticks: any two controllers against
// each other on a loaded level, with what they did counted (the tool for the opponent's figures and
// for long tests). The level must be loaded and the two players made (nacitajLevel, vytvorBulancov).
#pragma once
#include "taktika.h"
#include "zapas.h"

#include <map>
#include <vector>

enum Ovladac {
    OVLADAC_KLASICKY, // the strengths of the computer opponent
    OVLADAC_NORMALNY,
    OVLADAC_TAZKY,
    OVLADAC_SKRYVAC, // a scripted player: keeps out of the other's lines, shoots only when in line
    OVLADAC_NAHODNY, // walks and fires at random
    OVLADAC_ZIADNY,  // stands still
    POCET_OVLADACOV
};
const char* menoOvladaca(int ovladac);
int ovladacPodlaMena(const char* meno); // -1 for none of the names

struct StatistikaHraca {
    int vyhry = 0;
    long strely = 0;              // shots fired (a shotgun's five pellets are one shot)
    long doPrekazky = 0;          // of them, those whose every projectile ended on a wall or obstacle
    long zaseknutyTikov = 0;      // ticks standing past one second with a way to a shot at the other
    std::vector<int> casMyslenia; // nanoseconds of the controller's thinking, one per tick it ran
};

// A projectile of a player's as last seen in flight.
struct StopaStrely {
    int id;
    int x, y, w, h, dx, dy;
    long tik;
    long salva; // the tick it was fired: the projectiles of one shot share it
};

// One shot of a player's (all its projectiles): how many still fly, and whether one met a player.
struct Salva {
    int letiacich = 0;
    bool zasiahla = false;
};

struct BehZapasu {
    Zapas* zapas = nullptr;
    int ovladac[2] = {OVLADAC_NORMALNY, OVLADAC_KLASICKY};
    MyselAI mysel[2];
    StatistikaHraca stat[2];
    int remizy = 0; // rounds ended by the time limit
    long tikov = 0;
    // scratch of the counting
    std::map<const void*, StopaStrely> lietajuce[2]; // of each player, by projectile
    std::map<long, Salva> salvy[2];
    MapaPola mapa; // the counting's own view of the field
    std::vector<int> historiaX[2], historiaY[2];
    int nahodnySmer[2] = {2, 2}, nahodnyCas[2] = {0, 0};
    int tikovKola = 0;
    int casStrelby[2] = {0, 0}; // a rise means a shot, even one that hit before it flew
};

// Prepares the run on the loaded match (unpaused, the items allowed, both players free to act).
void zacniBeh(BehZapasu* b, Zapas* zapas, int ovladac0, int ovladac1);
// One tick: both controllers, then the match's own tick, then the counting.
void tikBehu(BehZapasu* b, int limitKola);
// Plays until `kol` rounds are over (a round past limitKola ticks is a draw and both are put elsewhere).
void hrajBeh(BehZapasu* b, int kol, int limitKola);
