// Gamepads through SDL's joystick events: up to two pads whose buttons, stick axes and hat directions
// the key table binds like keys ("JOY0_BUTTON1", "JOY0_AXIS0-", "JOY1_HAT0_UP"). Without any pad entry
// in the key table, the first pad drives the right player and the second the left one. Outside a match
// a pad's stick or hat moves the pointer and its first button is the left mouse button; Start (button
// 7) holds the pause key.
#pragma once
#include <SDL/SDL.h>

#define POCET_OVLADACOV 2
#define OVLADAC_TLACIDIEL 32
#define OVLADAC_OS 8
// Binding codes from OVLADAC_ZAKLAD on are pad entries: per pad 100 codes, buttons 0..31, axis a
// towards minus 40 + 2a and plus 41 + 2a, the first hat 60 up, 61 right, 62 down, 63 left.
#define OVLADAC_ZAKLAD 1000
#define OVLADAC_START 7

// --- init / quit
void initOvladac(); // opens the pads there are (none is no fault)
void quitOvladac();

// --- events: the one call from the event handling, for every event
void spracujJoystick(const SDL_Event* e);

// --- get
int kodOvladaca(const char* name);              // binding code of a pad entry name, or -1
bool menoOvladaca(int code, char* buf, int n);  // the entry name for a code; false when it is none
void popisOvladaca(int code, char* buf, int n); // a short name for the screen: "pad1 B3", "pad1 X+"
// The code of an event that presses a pad input: a button going down, a stick crossing the threshold
// from its rest (predtym is the axis's previous value), a hat direction newly held. -1 for any other.
int kodUdalostiOvladaca(const SDL_Event* e, int predtym);
int predoslaHodnotaOvladaca();    // what the last axis or hat event handled replaced (its predtym)
int isStlacenyOvladac(int code);  // 1 while that button, axis direction or hat direction is held
int predvolenyOvladac(int akcia); // 1 while the default pad binding of action 0..11 is held
Uint8 tlacidlaOvladaca();         // SDL_BUTTON(1) while a pad's click button is held in the menus
void vymazOvladac();              // forgets every held input
