// Items and mines on the field, and the shared weapon, item and bonus codes.
#pragma once
#include "pole.h"
#include <SDL/SDL.h>

struct Bulanec;

// One code space for weapons in hand, ammunition slots, projectile kinds, items, bonuses and settings.
enum {
    ZBRAN_PISTOL = 0,
    ZBRAN_PISTOL_DUAL = 1,
    ZBRAN_BROKOVNICA = 2,
    ZBRAN_SAMOPAL = 3,
    ZBRAN_LASSER = 4,
    ZBRAN_BOMBBALL = 5,
    ZBRAN_BOMBA = 6,
    ZBRAN_MINA = 7,
    BONUS_RYCHLOST = 8,
    BONUS_NABOJE = 9,
    BONUS_4X = 10,
    BONUS_TELEPORT = 11,
    BONUS_DUCH = 12,
    BONUS_NEVYDITELNY = 13,
    VEC_VYBUCH = 14,
    VEC_MAX_VYBUCH = 15,
    POCET_KODOV = 16
};

struct Vec {
    int x, y, w, h;
    int snimka; // tick counter; frame shown is snimka / 3
    int pocetSnimok;
    int zivot;            // ticks left, -1 = unlimited
    SDL_Surface* obrazok; // borrowed from obrazkyVeci()
    int typ;
    int odpocet;    // mine fuse: 0 untouched, then 1, 2, ... explodes at 10
    int vybuchTyp;  // 14 or 15 for a set-off mine
    Bulanec* autor; // who laid the mine, or null
    int mimo;       // 1: gone (taken, burnt out), waiting for the field's sweep
    Vec* next;
};

// --- init / quit
// Item pictures by item code, loaded by the match screen; entry 0 stays empty.
SDL_Surface** obrazkyVeci(); // 16 entries

void initVec(Pole* pole);
void quitVec(Pole* pole);

// --- akcia / kresli
void akciaVec(Pole* pole);
void kresliVec(Pole* pole);

// --- pridaj
Vec* pridajVec(Pole* pole, int x, int y, int typ, Bulanec* autor); // null for a code outside 0..15

// --- kolizia
void zobrazZbran(Pole* pole, Bulanec* player); // contact pass of one player
bool jeNaZobratie(int typ);                    // a weapon or a bonus, which a player takes on contact
void zoberVec(Bulanec* player, int typ);       // what taking an item of that code gives him
// Takes the item out of the game (only marked inside the tick); true when it is freed already.
bool odstranVec(Pole* pole, Vec* v);
// What an explosion does to a living player it reaches (the match's death rule).
void nastavSmrtVybuchom(void (*f)(Pole* pole, Bulanec* obet, Bulanec* autor));
int koliziaStrelaVec(Pole* pole);
// The field's sweep (zametPole) of the items: unlinks and frees the marked ones.
void zametVeci(Pole* pole);
