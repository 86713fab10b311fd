// The computer opponent of a local game: the classic greedy rules evaluated once per tick, or, in the
// stronger strengths, the thinking opponent of taktika.
#pragma once
#include "zapas.h"

struct Bulanec;
struct MyselAI;
struct PovahaAI;

enum SilaAI { SILA_KLASICKA = 0, SILA_NORMALNA = 1, SILA_TAZKA = 2, POCET_SIL = 3 };
// How the strength thinks; the classic one does not and gets the normal's values.
const PovahaAI& povahaSily(int sila);

// --- init
void initAI(Zapas* zapas);

// --- akcia
void akciaAI(Zapas* zapas, Bulanec* player); // the strength of the settings against the first living human
// One tick of a computer-driven player of any strength against a chosen player, with its own memory
// (the classic rules ignore both and hunt the players whose ai is 0).
void akciaAISila(Zapas* zapas, Bulanec* player, int sila, Bulanec* ciel, MyselAI* mysel);
void chodNa(Zapas* zapas, Bulanec* player, int x, int y, int w, int h);
void chodNadostrel(Zapas* zapas, Bulanec* player, int x, int y, int w, int h);
void zabiPomanca(Zapas* zapas, Bulanec* player, int walk);
// A computer-driven player fires the weapon it holds, switched to from `predtym`: the other machines
// of a network match are told both as they are told of a player's (a local match tells nobody).
void vystrelPocitaca(Zapas* zapas, Bulanec* player, int predtym);

// --- kolizia
int koliziaVsetko(Zapas* zapas, Bulanec* player, int dx, int dy);
