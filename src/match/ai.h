// The computer opponent of a local game: the classic greedy rules evaluated once per tick, or, in the
// stronger strengths, the thinking opponent of taktika.
#pragma once

struct Bulanec;
struct MyselAI;
struct PovahaAI;

enum SilaAI { SILA_KLASICKA = 0, SILA_NORMALNA = 1, SILA_TAZKA = 2, POCET_SIL = 3 };
// How the strength thinks; the classic one does not and gets the normal's values.
const PovahaAI& povahaSily(int sila);

// --- init
void initAI();

// --- akcia
void akciaAI(Bulanec* player); // the strength of the settings against the first living human player
// One tick of a computer-driven player of any strength against a chosen player, with its own memory
// (the classic rules ignore both and hunt the players whose ai is 0).
void akciaAISila(Bulanec* player, int sila, Bulanec* ciel, MyselAI* mysel);
void chodNa(Bulanec* player, int x, int y, int w, int h);
void chodNadostrel(Bulanec* player, int x, int y, int w, int h);
void zabiPomanca(Bulanec* player, int walk);

// --- kolizia
int koliziaVsetko(Bulanec* player, int dx, int dy);
