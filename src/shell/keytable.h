// Key bindings: six actions for each player and the pause, up to five keys or pad entries each, read
// from the user's keytable.conf (and written back by the Controls screen).
#pragma once

enum {
    POM_RIGHT_MOVE_UP = 0,
    POM_RIGHT_MOVE_RIGHT,
    POM_RIGHT_MOVE_LEFT,
    POM_RIGHT_MOVE_DOWN,
    POM_RIGHT_SHOOT,
    POM_RIGHT_SWITCH_WEAPON,
    POM_LEFT_MOVE_UP,
    POM_LEFT_MOVE_RIGHT,
    POM_LEFT_MOVE_LEFT,
    POM_LEFT_MOVE_DOWN,
    POM_LEFT_SHOOT,
    POM_LEFT_SWITCH_WEAPON,
    POM_PAUSE, // both players; an older table without its line pauses on P
    POCET_AKCII
};

// --- init / quit
void initKeytable();
void quitKeytable();

// --- get / set
void setKeytable(const char* keyword, int code);
int getKeySDLCode(const char* name);
int isStlacilKlaves(int code); // 1 while any key of the action is held, or was pressed since the last tick
void zaznamenajStlacenie(int kod); // from the key-down event: a press shorter than a tick is not lost
void zabudniStlacenia();           // after each tick
int getKlaves(int code, int slot); // key code bound in one of the action's five slots, -1 when empty

// --- the table as a whole: what the Controls screen edits and writes
#define KLAVESY_NA_AKCIU 5
#define NAJVYSSI_KOD 322
typedef int TabulkaKlaves[POCET_AKCII][KLAVESY_NA_AKCIU];
const char* nazovAkcie(int code);       // "POM_RIGHT_MOVE_UP", ...; "" outside the table
void getTabulkaKlaves(TabulkaKlaves t); // the bindings in effect
// Reads a key table file into t the way the game reads its own, without touching the bindings in
// effect; 0 when the file could not be read (t then holds -1 everywhere).
int citajTabulkuKlaves(const char* cesta, TabulkaKlaves t);
// Writes t as a key table (definition lines for every key used, each with its name as a comment, then
// the action lines) through the atomic writer; 1 when it is in place.
int zapisTabulkuKlaves(const char* cesta, const TabulkaKlaves t);
const char* cestaKeytable(); // "%s/keytable.conf" in the home folder
// The word a key table names a key or pad entry with ("SDLK_UP", "JOY0_BUTTON3"): false for a code
// that is neither.
bool menoVstupu(int kod, char* buf, int n);
void popisVstupu(int kod, char* buf, int n); // what a player reads: "right ctrl", "pad1 B3"; "" for none
