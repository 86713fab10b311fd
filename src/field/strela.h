// Projectiles of every weapon: creation patterns, flight, bounces and transfer through openings.
#pragma once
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
    Strela* next;
};

extern Strela* zoznamStrel;

// --- init / quit
void initStrela();
void quitStrela(Strela** list);

// --- akcia / kresli
void akciaStrela(Strela** list); // one movement step
// Around the match's movement step (akciaStrela and every collision pass): removals inside it are only
// marked, the passes skip marked projectiles, and the end sweeps them once.
void zacniKrokStriel();
void skonciKrokStriel();
void kresliStrela(Strela** list);

// --- pridaj
int pridajStrela(Strela** list, Bulanec* autor, int kind); // number of projectiles made
void pridajStrelaAnonymous(Strela** list, int kind, int x, int y, int smer);
void zapniZvukvPriStrielani();
void vypniZvukvPriStrielani();

// --- kolizia
void odrazBombBall(Strela* strela);
int koliziaStrelaBombBall();
int presunStrelu(Strela* strela, int smerVstupu, int smerVystupu, int x, int y, int w, int h);

// --- get / set
int nahodnySmer(int a);
Strela* getStrela(int id);
void odstranStrelu(int id);
bool jeStrelaVZozname(const Strela* strela); // still listed, e.g. after a bounce may have dropped it
void zmazStrelu(Strela* strela); // marks it; outside a step or pass also swept; one not listed is left alone
// A projectile that hit something solid: a bomb-ball bounces (true), any other one is removed (false).
bool narazStrely(Strela* strela);
// Offers every projectile that is not marked to `zasah` for one obstacle's pass. A projectile removed
// during the pass (zmazStrelu, narazStrely) or carried out of the arena by a bounce is only marked, so
// the pass walks the list itself; the sweep comes at the end of the step (or of the pass, outside one).
void prejdiStrely(bool (*zasah)(Strela* strela, void* prekazka), void* prekazka);
// The sweep: unlinks and frees every marked projectile (carried out of the arena by a bounce, hit or
// removed). Marked ones take no further part before it (no bounce, no opening, no hit).
void odstranStrelyMimoAreny();
