// The scoreboard of a network match: every player's name, score and round trip to the server.
#pragma once
#include <vector>

struct Pole;

// Players a board lists at most (the server and its clients).
static const int MAX_NA_TABULKE = 32;

struct RiadokSkore {
    char meno[64];
    int score;
    int odozva; // round trip to the server in ms; -1 while unmeasured
};

// The board's rows: the players of the field by score, highest first (ties in player order);
// odozvy[id] for id < pocet, -1 beyond.
std::vector<RiadokSkore> riadkySkore(const Pole* pole, const int* odozvy, int pocet);
// The round trip column as shown: "42 ms", or "-" while unmeasured.
void textOdozvy(int odozva, char* out, int size);

// The table of round trips the server announced (main thread); pocet entries, by player id.
void nastavOdozvy(const int* ms, int pocet);
int getOdozva(int id); // -1 unknown
// One-way delays by player id from a table of round trips: a line from player id's machine reaches
// this one (which controls player ja; the server's player is 0) in half its round trip, and a line
// between two clients in both halves, as the server relays it. -1 where a round trip is unknown.
std::vector<int> jednosmerneOneskorenia(const int* ms, int pocet, int ja);
void zabudniOdozvy();  // a new match measures anew
// The numbers of a table as the wire gives it ("0 52 -1"): how many (at most MAX_NA_TABULKE), or -1
// when one is no round trip (-1..60000) or the text is not numbers separated by one space.
int citajOdozvy(const char* text, int* ms);

// Draws the board in the recorded match frame: held Tab in the middle of the field, the pause
// beside the chat.
void kresliTabulkuSkore(int pauza);
void quitTabulkaSkore();
