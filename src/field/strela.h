// Projectiles of every weapon: creation patterns, flight, bounces and transfer through openings.
#pragma once
#include "pole.h"
#include <SDL/SDL.h>

struct Bulanec;

struct Strela {
    int x, y, w, h;
    int typ; // weapon code 0..5
    int dx, dy;
    int cakanie; // movement steps still to wait before it flies
    int duch;    // fired with the ghost bonus
    int smer;
    int id;
    int snimka;
    int pocetSnimok;
    Bulanec* autor;
    int mimo; // 0 in play; otherwise gone for the game (carried out, hit, removed) and waiting for the sweep
    int prekreslenyKrok; // the movement step whose update rectangle it has queued
    // The shot it belongs to, alike on every machine that made it: the shooter's player id (-1 for a
    // robot, whose shots each machine makes by its own chances), the shooter's shot number and the
    // projectile's place in that shot.
    int strelec, vystrel, poradie;
    Strela* next;
};

// --- init / quit
void initStrela(Pole* pole);
void quitStrela(Pole* pole);

// --- akcia / kresli
void akciaStrela(Pole* pole); // one movement step
void kresliStrela(Pole* pole);

// --- pridaj
int pridajStrela(Pole* pole, Bulanec* autor, int kind); // number of projectiles made
void pridajStrelaAnonymous(Pole* pole, int kind, int x, int y, int smer);
void zapniZvukvPriStrielani(Pole* pole);
void vypniZvukvPriStrielani(Pole* pole);

// --- kolizia
void odrazBombBall(Pole* pole, Strela* strela);
int koliziaStrelaBombBall(Pole* pole);
int presunStrelu(Pole* pole, Strela* strela, int smerVstupu, int smerVystupu, int x, int y, int w, int h);

// --- get / set
int nahodnySmer(Pole* pole, int a);
Strela* getStrela(Pole* pole, int id);
// The projectile of that shot still in play, or null (the miss is counted like one by id).
Strela* najdiVystrel(Pole* pole, int strelec, int vystrel, int poradie);
// Whether that projectile was here and has gone (one of the last ones gone).
bool strelaZmizla(const Pole* pole, int strelec, int vystrel, int poradie);
// Whether a projectile named by a peer's plain line (one without its shot) is where that line puts
// it: for a hit, by some player; for a bounce, by the position the line gives; for an opening, by a
// teleport or a pipe mouth. A line that fails is counted like a miss.
enum Vierohodnost { PRI_HRACOVI, PRI_POLOHE, PRI_OTVORE };
bool strelaVierohodna(Pole* pole, Strela* strela, Vierohodnost kde, int x, int y);
// A peer's line named no projectile of this match (counted, the first one said).
void strelaNenajdena(Pole* pole, int id);
void odstranStrelu(Pole* pole, int id);
bool jeStrelaVZozname(Pole* pole,
                      const Strela* strela); // still listed, e.g. after a bounce may have dropped it
// Marks it; outside the tick or a pass also swept; one not listed is left alone.
void zmazStrelu(Pole* pole, Strela* strela);
// A projectile that hit something solid: a bomb-ball bounces (true), any other one is removed (false).
bool narazStrely(Pole* pole, Strela* strela);
// Offers every projectile that is not marked to `zasah` for one obstacle's pass. A projectile removed
// during the pass (zmazStrelu, narazStrely) or carried out of the arena by a bounce is only marked, so
// the pass walks the list itself; the sweep comes at the end of the tick (or of the pass, outside one).
void prejdiStrely(Pole* pole, bool (*zasah)(Pole* pole, Strela* strela, void* prekazka), void* prekazka);
// The field's sweep (zametPole) of the projectiles: unlinks and frees every marked one (carried out of
// the arena by a bounce, hit or removed). Marked ones take no further part before it (no bounce, no
// opening, no hit, no lookup by id).
void zametStrely(Pole* pole);
