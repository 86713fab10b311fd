// The player's record, which the field's objects move, carry and hit, and the players of the match.
#pragma once
#include "pole.h"
#include <stdint.h>

struct Bulanec {
    int32_t id;   // index in the players of the field (pole.h); the player's number on the wire
    int32_t x, y; // centre of the 30x30 collision box
    int32_t smer; // 2 down, 4 left, 6 right, 8 up; 0 = not drawn
    int32_t naboje[8];
    int32_t zbran;
    int32_t casStrelby;
    int32_t casNabijania;
    int32_t mrtvy; // 0 alive; counts up from 1 after death until the respawn
    int32_t casPrehodenia;
    int32_t score;
    int32_t casTeleport;
    char meno[256];
    int32_t faza; // walking animation 0..15
    int32_t bonus;
    int32_t casBonus;
    int32_t ai;
    // Which shot of this player a projectile belongs to: the shot's number, counted by the player's own
    // machine from the level start, and the projectiles made so far in it. A peer that tells the number
    // before the shot line (vystrelZoSiete) makes every machine tag the same projectiles alike.
    int32_t vystrel;
    int32_t poradieVystrelu;
    int32_t vystrelZoSiete; // 0: none told, the next shot is counted here
    // The walk frame the controlling machine has, told before its "pohyb"; -1: none told.
    int32_t fazaZoSiete;
    // 1: the player's own machine announces his pick-ups ("xp " lines); this one leaves them to it.
    int32_t zberZoSiete;
};

// Starts the player's next shot: the number a peer told, or one more than the last.
void zacniVystrel(Bulanec* player);

// Players of the running match, null-terminated, indexed by id; null when no match runs.

// A player with the pistol's 5 shots, facing right, named "no_name"; null when out of memory.
Bulanec* newBulanec(int x, int y, int id);
void destroyBulanec(Bulanec* player);
// 1 when the player's box moved by dx, dy overlaps another player's.
int koliziaBulancov(Pole* pole, Bulanec* player, int dx, int dy);
