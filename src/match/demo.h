// Demos: the file format of a recorded match (docs/demo-format.md), its writer and reader, and the
// digest of the match state the replay compares.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const int DEMO_VERZIA_FORMATU = 2;
const size_t DEMO_MAX_VELKOST = 8u << 20;  // bytes of one demo file
const int DEMO_MAX_HRACOV = 64;            // as many as a match makes
const int DEMO_MAX_RIADOK = 1024;          // bytes of one network line
const uint32_t DEMO_MAX_TIKOV = 1440000;   // ten hours of 40 ticks a second
const int DEMO_KAZDYCH_TIKOV = 40;         // a state digest after every this many ticks
const int DEMO_SLOTOV = 2;                 // players one machine steers (two on a shared keyboard)
const unsigned DEMO_VSTUP_PAUZA = 1u << 6; // in slot 0: the pause key is held

// Bits of a slot's inputs: the key actions of one player from "up" to "switch weapon".
enum { DEMO_HORE = 1, DEMO_VPRAVO = 2, DEMO_VLAVO = 4, DEMO_DOLE = 8, DEMO_STRELA = 16, DEMO_PREHOD = 32 };

struct DemoHlavicka {
    int verziaFormatu;
    char verziaHry[32];
    char level[256];               // the level's file name in data/
    uint64_t hashLevelu;           // demoHashLevelu of its lines
    uint64_t seed;                 // of the match's random numbers
    int64_t cas;                   // when the match began, seconds since 1970
    int siet;                      // 0 local, 1 server, 2 client
    int pocetHracov;               // 1..DEMO_MAX_HRACOV
    int ja;                        // the player slot 0 steers
    int pocetKol;                  // rounds the match plays
    int ai; // 0 nobody; else the computer plays the left-hand player with strength ai - 1 (1 classic)
    unsigned povolene;             // bit n: item code n may be spawned
    std::vector<std::string> mena; // every player's name, by id
    uint32_t tikov;                // ticks the match ran
};

// What the match state digest covers, one number each, so that a difference can be named.
enum { DIGEST_ZAPAS, DIGEST_HRACI, DIGEST_VECI, DIGEST_STRELY, DIGEST_CASTI };
struct DemoDigest {
    uint32_t tik;
    uint32_t cast[DIGEST_CASTI];
};

// --- writing: the match appends as it runs; the file is made at its end
struct DemoZapis {
    std::vector<unsigned char> data; // records after the header
    uint32_t tik;                    // ticks recorded
    int beh;                         // ticks of the current run, not yet written
    unsigned char vstup[DEMO_SLOTOV];
    bool preplnene; // the bound was reached: the rest is not recorded
};
void demoZapisZacni(DemoZapis* z);
void demoZapisVstup(DemoZapis* z, int slot, unsigned vstup); // inputs from the next tick on
void demoZapisRiadok(DemoZapis* z, const char* riadok);      // a line applied at the next tick
// What the network did to the match outside its lines (a player shown, the start, the end), before the
// next tick or, for the end, in the tick that saw it.
void demoZapisUdalost(DemoZapis* z, const char* udalost);
void demoZapisTik(DemoZapis* z);                             // one tick ran
void demoZapisDigest(DemoZapis* z, const DemoDigest& d);
// The whole file: the header (its tick count taken from z) and the records, with the end record.
std::vector<unsigned char> demoZapisSubor(const DemoHlavicka& h, DemoZapis* z);

// --- reading
struct Demo {
    DemoHlavicka h;
    std::vector<unsigned char> data; // the whole file
    size_t zaciatok;                 // the first record
};
// Checks the whole demo; false with one line of why (in English) in chyba.
bool demoCitaj(const unsigned char* data, size_t n, Demo* d, std::string* chyba);
// Reads the file without blocking on it: a regular file of at most DEMO_MAX_VELKOST bytes.
bool demoCitajSubor(const char* cesta, Demo* d, std::string* chyba);
// Only the header (for the list of demos): the records are checked when the demo is played.
bool demoCitajHlavicku(const char* cesta, DemoHlavicka* h, std::string* chyba);

// Replay: a cursor over a demo that demoCitaj accepted.
struct DemoPrehravanie {
    size_t pos;
    uint32_t tik; // ticks handed out
    int beh;      // ticks left of the current run
    unsigned char vstup[DEMO_SLOTOV];
    bool koniec;
};
void demoPrehravanieZacni(const Demo* d, DemoPrehravanie* p);
// The next tick: its inputs in p->vstup and the lines applied before it; false at the end.
bool demoDalsiTik(const Demo* d, DemoPrehravanie* p, std::vector<std::string>* riadky);
// The same with the network's events among the lines, in the order they were recorded.
struct DemoZaznamTiku {
    bool udalost; // else a line
    std::string text;
};
bool demoDalsiTikSUdalostami(const Demo* d, DemoPrehravanie* p, std::vector<DemoZaznamTiku>* zaznamy);
// After a tick: the digest stored for it, if any.
bool demoDigestPoTiku(const Demo* d, DemoPrehravanie* p, DemoDigest* out);

// --- digests
uint64_t demoHashLevelu(char** lines);
// The match's state: the round and pause, the players, the items, the projectiles.
struct Zapas;
DemoDigest demoDigestZapasu(const Zapas* zapas, uint32_t tik);
// -1 when equal, else the first part that differs.
int demoRozdiel(const DemoDigest& a, const DemoDigest& b);
const char* demoNazovCasti(int cast); // "match", "players", "items", "projectiles"
