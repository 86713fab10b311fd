// The Controls screen: for each player and action (and the shared pause) up to five keys or pad
// entries. A clicked slot takes the next key, pad button, stick direction or hat direction; an input
// another action has is asked about (move it, or keep both); "Ok" writes keytable.conf.
#pragma once
#include "keytable.h"

#include <SDL/SDL.h>

// --- init / quit
void initOvladanie();
void quitOvladanie();
void otvorOvladanie(); // the bindings in effect into the editor, then the screen

// --- akcia / kresli / events
void akciaOvladanie();
void kresliOvladanie();
void udalostOvladanie(const SDL_Event* e); // every event while the screen is shown

// --- the rules, for the tests
// The other action that already has kod (-1: none; -2: this action has it already).
int konfliktVstupu(const TabulkaKlaves t, int akcia, int kod);
// kod into the action's slot (the first empty one when the slot lies past the bound ones); presun takes
// it away from every other action. The slots stay packed from the first one.
void priradVstup(TabulkaKlaves t, int akcia, int slot, int kod, int presun);
void vymazVstup(TabulkaKlaves t, int akcia, int slot);
int akciaRiadku(int hrac, int riadok); // the action of a row on a player's page (rows 0..6)
// The screen's state: -1 idle, else the action being captured; *otazka gets the action asked about
// (the other one that holds the input) or -1.
int stavOvladania(int* slot, int* otazka);
void testTabulkaOvladania(TabulkaKlaves t); // the edited table
