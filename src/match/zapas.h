// The match record: its field (with the players standing on it and the match's random numbers), the
// round, the pause, the end timer, the player this machine controls and the background. Match functions
// take it.
#pragma once
#include "demoZapasu.h"
#include "pole.h"
#include "taktika.h"

#include <SDL/SDL.h>
#include <vector>

struct Zapas {
    Pole pole;
    int kolo = 0;
    int pauza = 0;
    int casPauza = 0;      // ticks before the pause key is read again
    int casovacKoniec = 0; // ticks since the round limit was reached
    int pomKtorehoOvladam = 0;
    SDL_Surface* pozadie = nullptr; // owned
    char nazovLevelu[256] = "";     // the loaded level's name for messages, "" when not given
    bool hlasilPlnePole = false;    // the "no free place" message is printed once per level
    bool serverRozsireny = false;   // a client's server sends the "xp " lines, set by the network
    int riadokSpravy = -1;          // where the message line stood over the field last frame
    std::vector<MyselAI> mysle;     // the computer-driven players' memory, by player id
    DemoZapasu demo;                // its recording, or the replay that drives it
};

// The match this program plays: the screens, the network and the program's top hand it on.
Zapas* getZapas();
// The match whose field this is (a field lives only inside its match record).
Zapas* zapasPola(Pole* pole);
// Seeds the match's random numbers; a match started from the same seed, level and inputs plays the same.
void zasejZapas(Zapas* zapas, uint64_t semienko);
