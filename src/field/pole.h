// The field record: the object lists of one match, the players standing on it, the projectile sweep
// state and the match's own random numbers. Field functions take it; the match record holds it.
#pragma once
#include "nahoda.h"

struct Animacia;
struct Bulanec;
struct Prekazka;
struct Robot;
struct Strela;
struct Teleport;
struct Trubka;
struct Vec;

struct Pole {
    Strela* zoznamStrel = nullptr;
    Vec* zoznamVeci = nullptr;
    Animacia* zoznamAnimacia = nullptr;
    Robot* zoznamRobot = nullptr;
    Teleport* zoznamTeleport = nullptr;
    Trubka* zoznamTrubka = nullptr;
    Prekazka* zoznamPrekazok = nullptr;
    Bulanec** armadaBulancov = nullptr; // null-terminated; a player's id is his index

    // Projectiles: robot shots' author, the sound switch of a 4x volley, the ids of this machine.
    Bulanec* anonymous = nullptr;
    int spustZvuk = 1;
    int pocitadloStriel = 0;
    int pocitadloRobotich = 0; // robot shots' own ids, above every id of the shared counter
    int nenajdenych = 0;       // id lookups that found nothing, reported when the match ends
    // A peer's plain projectile line that its "xp " line has already settled: for a removal, done;
    // for a move, the shot it means. Other machines' lines may come between the two on a relay, so a
    // few stay open; projectiles start again with the level, and so do these.
    struct ParStrely {
        int id; // the plain line's id
        int strelec, vystrel, poradie;
    };
    static const int MAX_PAROV = 16;
    ParStrely odstranene[MAX_PAROV] = {};
    int pocetOdstranenych = 0;
    ParStrely presuny[MAX_PAROV] = {};
    int pocetPresunov = 0;
    // The last player projectiles gone here (an obstacle, the edge): a peer's line about one of them
    // finds nothing to do, and that is no miss. A ring; a laser's shot alone has 20 segments.
    static const int MAX_ZMIZNUTYCH = 128;
    ParStrely zmiznute[MAX_ZMIZNUTYCH] = {};
    int dalsiaZmiznuta = 0;

    // Removal: an object that goes inside the tick (or a walk) is only marked; walks skip marked
    // objects, and one sweep at the end of the tick (or of the walk, outside a tick) frees them all.
    int vTahu = 0;           // between zacniTah and skonciTah
    int vPriechode = 0;      // walks of the projectile list running now
    int pocetOznacenych = 0; // marks waiting for the sweep, every kind together
    int krokStriel = 1;      // counts movement steps: a bounce's extra step queues no rectangle again

    Nahoda nahoda{}; // the match's random numbers, seeded when the match starts
    // A client whose server announces the hits of animations starts their hit runs only from its lines.
    bool zasahyZoServera = false;
};

// The tick: what goes between the two calls is marked, and skonciTah sweeps it once.
void zacniTah(Pole* pole);
void skonciTah(Pole* pole);
// Whether a removal now only marks (inside the tick or a walk of the projectiles).
bool odkladaZametanie(const Pole* pole);
// The sweep: unlinks and frees every marked projectile, item and animation. Walls, robots, teleports
// and pipes stay for the whole match.
void zametPole(Pole* pole);
