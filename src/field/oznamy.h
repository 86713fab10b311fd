// What the field and the match tell the other machines about their events. The network fills the
// record with its typed senders when the program wires its layers (zapojSiet); until then, and in a
// process without network play, an event is told to nobody.
#pragma once

struct Bulanec;
struct Strela;

struct Oznamy {
    void (*pohyb)(const Bulanec* p);
    void (*mrtvy)(const Bulanec* p);
    void (*score)(const Bulanec* autor);
    void (*strelu)(const Bulanec* p);
    void (*zmenZbran)(const Bulanec* p);
    void (*kolo)(int kolo);
    void (*pauzu)(int pauza);
    void (*vec)(int x, int y, int kod);
    void (*odstranStrelu)(const Strela* s);
    void (*presunStrelu)(const Strela* s, bool poTeleporte);
    void (*prekresli)(int x, int y, int w, int h);
    void (*zobral)(const Bulanec* p, int x, int y, int kod);
    void (*naboje)(const Bulanec* p);
    void (*zasahAnimacie)(int x, int y);
};
void nastavOznamy(const Oznamy* oznamy); // null: nobody is told
const Oznamy* getOznamy();

// --- announcing (a server sends to all clients, a client to the server, a local game nothing)
void oznamPohyb(const Bulanec* p);
void oznamMrtvy(const Bulanec* p);
void oznamScore(const Bulanec* autor);
void oznamStrelu(const Bulanec* p);
void oznamZmenZbran(const Bulanec* p);
void oznamKolo(int kolo);
void oznamPauzu(int pauza);
void oznamVec(int x, int y, int kod);
void oznamOdstranStrelu(const Strela* s); // a hit on this machine's player
// poTeleporte: after a teleport or a pipe the line carries an eighth number, 0.
void oznamPresunStrelu(const Strela* s, bool poTeleporte);
void oznamPrekresli(int x, int y, int w, int h);
// The player took the item of code kod whose top left was (x, y); his ammunition after it follows.
void oznamZobral(const Bulanec* p, int x, int y, int kod);
void oznamNaboje(const Bulanec* p);    // his weapon and ammunition as they are now
void oznamZasahAnimacie(int x, int y); // the hit run of the animation at (x, y) has started here
