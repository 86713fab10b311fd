// The match record: its field (with the players standing on it and the match's random numbers), the
// round, the pause, the end timer, the player this machine controls and the background. Match functions
// take it.
#pragma once
#include "demoZapasu.h"
#include "pole.h"
#include "predstih.h"
#include "taktika.h"

#include <SDL/SDL.h>
#include <vector>

// What our network peers keep in agreement during a match (the "xp " lines of net/zhoda); every level
// load starts it anew.
struct ZhodaZapasu {
    static const int HRACOV = 32;
    static const int CASTI = 5; // the parts of a state digest: match, players, items, projectiles, obstacles
    int tikov = 0;              // ticks the match has run unpaused since its level loaded
    int zadrzSnimky = 0;        // ticks the clocks of animations and robots are ahead: they wait
    int bodyNaCeste[HRACOV] = {}; // server: points a client of ours claimed, by scorer, "score" to come
    int kolaNaCeste = 0;          // server: round ends a client of ours claimed, "kolo" to come
    unsigned taktPoslanyMs = 0;   // server: when it last told its tick
    int tikovPauzy = 0;           // ticks the current pause has lasted on this machine
    bool pauzaPorovnana = false;  // the current pause's digest has gone out
    int koloPorovnane = 0;        // the round whose end was last compared
    int koloCakajuce = 0;         // the round now, and the ticks it has lasted
    int tikovKola = 0;
    int cisloPorovnania = 0;      // server: the last digest sent; a client: the last one answered
    uint32_t poslane[CASTI] = {}; // server: that digest's parts
    unsigned poslaneCasti = 0;    // bit per part it holds
    unsigned porovnaneCasti = 0;  // a client: the parts of the last digest it compared
    int porovnani = 0;            // digests compared on this machine
    int rozdielov = 0;            // of them, how many differed
    int rozdielyCasti[CASTI] = {};
};

struct Zapas {
    Pole pole;
    int kolo = 0;
    int pauza = 0;
    int casPauza = 0;      // ticks before the pause key is read again
    int casovacKoniec = 0; // ticks since the round limit was reached
    int pomKtorehoOvladam = 0;
    SDL_Surface* pozadie = nullptr;      // owned
    char nazovLevelu[256] = "";          // the loaded level's name for messages, "" when not given
    bool hlasilPlnePole = false;         // the "no free place" message is printed once per level
    bool serverRozsireny = false;        // a client's server sends the "xp " lines, set by the network
    int riadokSpravy = -1;               // where the message line stood over the field last frame
    SDL_Rect miestoPauzy = {0, 0, 0, 0}; // where the pause picture was last drawn
    std::vector<MyselAI> mysle;          // the computer-driven players' memory, by player id
    // By player id: how long (ms) a line from the machine that controls it takes to reach this one,
    // -1 unknown (a peer that answers no round trip, or none measured yet); set by the network.
    std::vector<int> oneskorenie;
    std::vector<PredstihHraca> predstih; // by player id: where other machines' figures are drawn
    DemoZapasu demo;                     // its recording, or the replay that drives it
    ZhodaZapasu zhoda;                   // agreement with the other machines of a network match
};

// The match this program plays: the screens, the network and the program's top hand it on.
Zapas* getZapas();
// The match whose field this is (a field lives only inside its match record).
Zapas* zapasPola(Pole* pole);
// Seeds the match's random numbers; a match started from the same seed, level and inputs plays the same.
void zasejZapas(Zapas* zapas, uint64_t semienko);
