// The player character: record, pictures, per-tick update, hits, movement and weapon switch.
#pragma once
#include "zapas.h"
#include "zaznamBulanca.h"

// --- init / quit
void initBulanec();
void quitBulanec();

// --- akcia / kresli
void akciaBulanec(Zapas* zapas, Bulanec* player);
void kresliBulanec(Zapas* zapas, Bulanec* player);
void pohybBulanec(Bulanec* player, int smer);
void prehodZbran(Bulanec* player);

// --- death and reset
// Who tells the other machines about a death: nobody (a peer's "mrtvy" already did), the victim's machine
// (a projectile) or the server (an explosion).
enum SposobSmrti { SMRT_OZNAMENA, SMRT_STRELOU, SMRT_VYBUCHOM };
// The one death rule: the point (to `vrah` in a network game, to the opponent in a local one), the
// reports, the death sound and `mrtvy` 1. A peer's report scores nothing here: "score" comes on its own.
void zabiBulanca(Pole* pole, Bulanec* obet, Bulanec* vrah, SposobSmrti sposob);
// Pistol in hand, facing right, alive, every timer and the bonus cleared; with `naboje` also the
// ammunition back to the pistol's 5 shots (the computer opponent's preparation keeps what it has).
void resetBulanca(Bulanec* player, bool naboje);

// --- kolizia
// What may stop a player, asked in the order each caller needs (a teleport probe carries the player,
// a robot probe may draw its fire, so the order is part of the rule).
enum SkuskaBlokovania {
    BLOK_KROK,     // a step of the keyboard: walls, players, robots, animations, pipes, teleports
    BLOK_OTOCENIE, // a turn on the spot: walls, animations, robots, pipes
    BLOK_STOJI,    // a bonus ran out inside something: walls, animations, pipes, robots
    BLOK_AI        // a step of the computer opponent: players, walls, animations, teleports, pipes, robots
};
int jeZablokovany(Pole* pole, Bulanec* player, int dx, int dy, SkuskaBlokovania skuska);
int koliziaStrelaBulanec(Zapas* zapas, Bulanec* player);

// --- get
Bulanec* getbulanec(Pole* pole, int id);
int getPocetBulancov(Pole* pole);
void getRozmery(Bulanec* player, int* x, int* y, int* w, int* h);
void getRozmeryGrafika(Bulanec* player, int* x, int* y, int* w, int* h);
