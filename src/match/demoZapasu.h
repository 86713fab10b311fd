// The demo of the running match: every match is recorded into the home's demos/ folder, and a demo is
// replayed by feeding its inputs and network lines to the match tick in place of the keyboard's.
#pragma once
#include "demo.h"

// --- called by the match
// A level is about to load: seeds the match's random numbers (the demo's seed in a replay) and
// starts the recording.
void demoZaciatokZapasu(char** lines);
// The inputs the keyboard gives for this tick, recorded, or replaced by the demo's in a replay.
void demoVstupy(unsigned vstup[DEMO_SLOTOV]);
// A tick ran: every DEMO_KAZDYCH_TIKOV ticks the state digest is stored, or compared in a replay.
void demoPoTiku();
// The match ends: the demo is written (a replay writes nothing).
void demoKoniecZapasu();

// --- called by the network: a line applied to the match, recorded for the next tick
void demoRiadok(const char* riadok);
// How a replay applies a recorded line (the network's interpreter); null: lines are skipped.
void nastavDemoRiadky(void (*spracuj)(const char* riadok));

// --- replay
// Starts the match of demo d on these level lines (the level the demo names, already checked against
// its digest). The settings of the demo stand in for the user's until the replay ends. 0 when the
// match could not start, with a line in chyba.
int demoSpustiPrehravanie(const Demo* d, char** lines, std::string* chyba);
enum { DEMO_BEZI = 1, DEMO_SKONCIL = 0, DEMO_ROZDIEL = -1 };
// One tick of the replay: DEMO_BEZI, DEMO_SKONCIL at its end, DEMO_ROZDIEL once a digest differed
// (the match stays as it was, for a look).
int demoKrok();
// Frees the replayed match and gives the user's settings back.
void demoSkonciPrehravanie();
int demoPrehrava(); // 1 from demoSpustiPrehravanie to demoSkonciPrehravanie
uint32_t demoTik();
uint32_t demoTikov();
// After DEMO_ROZDIEL: the tick and the part that differed.
void demoRozdielPrehravania(uint32_t* tik, int* cast);

// --- files
// The home's demos folder ("" when there is no home); the newest file names first.
std::string demoAdresar();
std::vector<std::string> demoZoznam();
const int DEMO_PONECHAT = 20; // demos kept; older ones are removed when a new one is written
// Recording on or off: the game switches it on; off, a match keeps the random numbers it was given.
// A replay never records.
void demoNahravanie(int zapnute);
void demoNastavSeed(uint32_t seed); // the next recorded match's seed (tests, the record script); 0: any
// The last demo written, "" when none (tests, the record script).
const char* demoPoslednySubor();
