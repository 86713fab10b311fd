// The computer opponent: a greedy rule set evaluated once per tick for player 1 of a local game.
#pragma once
#include "zapas.h"

struct Bulanec;

// --- init
void initAI(Zapas* zapas);

// --- akcia
void akciaAI(Zapas* zapas, Bulanec* player);
void chodNa(Zapas* zapas, Bulanec* player, int x, int y, int w, int h);
void chodNadostrel(Zapas* zapas, Bulanec* player, int x, int y, int w, int h);
void zabiPomanca(Zapas* zapas, Bulanec* player, int walk);

// --- kolizia
int koliziaVsetko(Zapas* zapas, Bulanec* player, int dx, int dy);
