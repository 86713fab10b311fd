/*
 * Passes events of the field and the match to whichever table of callbacks is installed. Each
 * announcer hands its arguments on unchanged to its own entry, and drops the event when no table
 * is set or that entry is null, so callers can announce without checking for a network.
 */
#include "oznamy.h"

// Set while the program wires its layers, before any network thread runs; a network replay silences it
// meanwhile (main thread).
static const Oznamy* oznamy = nullptr;

// Keeps the pointer, not a copy, so the record must outlive its use here; null silences every
// announcer.
void nastavOznamy(const Oznamy* o) {
    oznamy = o;
}

// Lets a caller that silences the announcers remember the current table and put it back
// afterwards.
const Oznamy* getOznamy() {
    return oznamy;
}

void oznamPohyb(const Bulanec* p) {
    if (oznamy && oznamy->pohyb) oznamy->pohyb(p);
}
void oznamMrtvy(const Bulanec* p) {
    if (oznamy && oznamy->mrtvy) oznamy->mrtvy(p);
}
void oznamScore(const Bulanec* autor) {
    if (oznamy && oznamy->score) oznamy->score(autor);
}
void oznamStrelu(const Bulanec* p) {
    if (oznamy && oznamy->strelu) oznamy->strelu(p);
}
void oznamZmenZbran(const Bulanec* p) {
    if (oznamy && oznamy->zmenZbran) oznamy->zmenZbran(p);
}
void oznamKolo(int kolo) {
    if (oznamy && oznamy->kolo) oznamy->kolo(kolo);
}
void oznamPauzu(int pauza) {
    if (oznamy && oznamy->pauzu) oznamy->pauzu(pauza);
}
void oznamVec(int x, int y, int kod) {
    if (oznamy && oznamy->vec) oznamy->vec(x, y, kod);
}
void oznamOdstranStrelu(const Strela* s) {
    if (oznamy && oznamy->odstranStrelu) oznamy->odstranStrelu(s);
}
void oznamPresunStrelu(const Strela* s, bool poTeleporte) {
    if (oznamy && oznamy->presunStrelu) oznamy->presunStrelu(s, poTeleporte);
}
void oznamPrekresli(int x, int y, int w, int h) {
    if (oznamy && oznamy->prekresli) oznamy->prekresli(x, y, w, h);
}
void oznamZobral(const Bulanec* p, int x, int y, int kod) {
    if (oznamy && oznamy->zobral) oznamy->zobral(p, x, y, kod);
}
void oznamNaboje(const Bulanec* p) {
    if (oznamy && oznamy->naboje) oznamy->naboje(p);
}
void oznamZasahAnimacie(int x, int y) {
    if (oznamy && oznamy->zasahAnimacie) oznamy->zasahAnimacie(x, y);
}
