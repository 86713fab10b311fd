// Lines our machines add so that each thing is judged on one machine and the others take its word:
// pick-ups and ammunition (the player's machine), hits of animations and the tick (the server), points
// and round ends our clients claim (counted by the server, whose line wins), and the state digests.
#pragma once

struct Bulanec;

// --- sending (the field's and the match's hooks, through the protocol's table)
void posliZobral(const Bulanec* p, int x, int y, int kod);
void posliNaboje(const Bulanec* p);
void posliZasahAnimacie(int x, int y);
// A client's "score" and "kolo" are one point and one round more than it had: it says so first.
void posliBod(const Bulanec* autor);
void posliKoniecKola(int kolo);

// --- receiving, under the game locks
// One "xp " line of this module: -1 when its kind is none of these, else whether it passed its checks
// (with kontrola only checked, touching nothing). stav: 1 server, 2 client.
int prijmiZhodu(const char* riadok, int stav, bool kontrola);
// The value a plain "score" or "kolo" leaves on this machine: a server adds a claimed point or round
// to its own count (and tells everybody when that differs from the line), any other takes the line's.
int skoreZoSiete(Bulanec* autor, int hodnota);
int koloZoSiete(int hodnota);

// Main thread, once a tick before the match's tick: the server tells its tick and, in a pause and at a
// round's end, its digest.
void taktZhody();
