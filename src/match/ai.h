// The computer opponent: a greedy rule set evaluated once per tick for player 1 of a local game.
#pragma once

struct Bulanec;

// --- init
void initAI();

// --- akcia
void akciaAI(Bulanec* player);
void chodNa(Bulanec* player, int x, int y, int w, int h);
void chodNadostrel(Bulanec* player, int x, int y, int w, int h);
void zabiPomanca(Bulanec* player, int walk);

// --- kolizia
int koliziaVsetko(Bulanec* player, int dx, int dy);
