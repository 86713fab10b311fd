// Projectiles of every weapon: creation patterns, flight, bounces and transfer through openings.
#pragma once
#include <SDL/SDL.h>

struct Bulanec;

struct Strela {
    int x, y, w, h;
    int typ; // weapon code 0..5; -1 marks a projectile to sweep inside the bomb-ball pass
    int dx, dy;
    int cakanie; // movement steps still to wait before it flies
    int duch;    // fired with the ghost bonus
    int smer;
    int id;
    int snimka;
    int pocetSnimok;
    Bulanec* autor;
    int mimo; // 1 = carried out of the arena by a bounce, 2 = removed inside a pass; swept after it
    int prekreslenyKrok; // the movement step whose update rectangle it has queued
    Strela* next;
};

extern Strela* zoznamStrel;

// --- init / quit
void initStrela();
void quitStrela(Strela** list);

// --- akcia / kresli
void akciaStrela(Strela** list); // one movement step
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
void zmazStrelu(Strela* strela);             // unlinks and frees it; one not listed is left alone
// A projectile that hit something solid: a bomb-ball bounces (true), any other one is removed (false).
bool narazStrely(Strela* strela);
// Offers every projectile to `zasah` for one obstacle's pass. A projectile removed during the pass
// (zmazStrelu, narazStrely) is only marked and unlinked when the pass ends, so the pass walks the list
// itself and skips the marked ones and those that a bounce (zasah reports true) carried out of the arena.
void prejdiStrely(bool (*zasah)(Strela* strela, void* prekazka), void* prekazka);
// Removes the projectiles that a bounce's extra step carried out of the arena. The bounce leaves them
// in the list so that the pass walking it keeps valid pointers, but they take no further part (no
// bounce, no opening, no bomb-ball hit); the match sweeps after every pass.
void odstranStrelyMimoAreny();
