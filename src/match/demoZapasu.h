// The demo of the running match: every match is recorded into the home's demos/ folder, and a demo is
// replayed by feeding its inputs to the match tick in place of the keyboard's.
#pragma once
#include "demo.h"
#include "nastaveniaHodnoty.h"

struct Zapas;
struct Oznamy;

// What the network gives the replay of a network match, registered when the program wires its layers.
struct DemoSiete {
    // Sets up the match as the recording machine did before its first tick (its level, players and
    // the network's own settings); false, with a line in chyba, when it cannot.
    bool (*zacni)(Zapas* zapas, const DemoHlavicka& h, char** lines, std::string* chyba);
    void (*riadok)(const char* riadok, int stav); // applies a recorded line as the machine of role stav
    bool (*udalost)(Zapas* zapas, const char* udalost); // false: an event this version does not know
};

enum { DEMO_BEZI = 1, DEMO_SKONCIL = 0, DEMO_ROZDIEL = -1 };

// The match record's demo: its recording, or the replay that drives it.
struct DemoZapasu {
    bool nahravat = false; // recording on: the game switches it on; tests and fuzzers start many matches
    bool nahrava = false;  // this match is recorded
    DemoZapis zapis{};
    DemoHlavicka hlavicka{};
    uint32_t poslednyDigest = 0; // the tick of the last digest written
    char poslednySubor[512] = "";
    bool prehrava = false;
    const Demo* demo = nullptr; // the replayed demo (owned by who started the replay)
    DemoPrehravanie kurzor{};
    int stavPrehravania = DEMO_BEZI;
    DemoDigest rozdielDigest{};
    int rozdielCast = -1;
    NastaveniaHodnoty nastaveniaPouzivatela{}; // given back when the replay ends
    const DemoSiete* siet = nullptr;           // null in a program without network play
    bool koniecSiete = false; // recording: the network's end is kept; replay: it ends the match in this tick
    const Oznamy* oznamyPred = nullptr; // what the match told the network before a network replay
};

// --- called by the match
// A level is about to load with this seed for its random numbers: the recording starts; the seed to
// use comes back (the demo's own in a replay).
uint64_t demoZaciatokZapasu(Zapas* zapas, char** lines, uint64_t semienko);
// The inputs the keyboard gives for this tick, recorded, or replaced by the demo's in a replay.
void demoVstupy(Zapas* zapas, unsigned vstup[DEMO_SLOTOV]);
// A tick ran: every DEMO_KAZDYCH_TIKOV ticks the state digest is stored, or compared in a replay.
void demoPoTiku(Zapas* zapas);
// The match ends: the demo is written (a replay writes nothing).
void demoKoniecZapasu(Zapas* zapas);

// --- called by the network: a line applied to the match, recorded for the next tick
void demoRiadok(Zapas* zapas, const char* riadok);
// What the network did to the match outside its lines (a player shown, the server's start), recorded
// for the next tick and handed back to DemoSiete::udalost in a replay.
void demoUdalost(Zapas* zapas, const char* udalost);
// Whether the network has ended the match, asked once per tick: the first yes is recorded, and a
// replay answers what was recorded for its tick.
int demoKoniecSiete(Zapas* zapas, int (*koniec)());
void demoNastavSiet(Zapas* zapas, const DemoSiete* siet);

// --- replay
// Starts the match of demo d on these level lines (the level the demo names, already checked against
// its digest). The settings of the demo stand in for the user's until the replay ends. 0 when the
// match could not start, with a line in chyba.
int demoSpustiPrehravanie(Zapas* zapas, const Demo* d, char** lines, std::string* chyba);
// One tick of the replay: DEMO_BEZI, DEMO_SKONCIL at its end, DEMO_ROZDIEL once a digest differed
// (the match stays as it was, for a look).
int demoKrok(Zapas* zapas);
// Frees the replayed match and gives the user's settings back.
void demoSkonciPrehravanie(Zapas* zapas);
int demoPrehrava(const Zapas* zapas); // 1 from demoSpustiPrehravanie to demoSkonciPrehravanie
uint32_t demoTik(const Zapas* zapas);
uint32_t demoTikov(const Zapas* zapas);
// After DEMO_ROZDIEL: the tick and the part that differed.
void demoRozdielPrehravania(const Zapas* zapas, uint32_t* tik, int* cast);

// --- files
// The home's demos folder ("" when there is no home); the newest file names first.
std::string demoAdresar();
std::vector<std::string> demoZoznam();
const int DEMO_PONECHAT = 20; // demos kept; older ones are removed when a new one is written
// Recording on or off. A replay never records.
void demoNahravanie(Zapas* zapas, int zapnute);
// The last demo written, "" when none (tests, the record script).
const char* demoPoslednySubor(const Zapas* zapas);
