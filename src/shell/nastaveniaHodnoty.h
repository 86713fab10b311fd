// The values of the two settings screens, and the level a server announces: the screens write them,
// everyone else reads them here.
#pragma once

struct NastaveniaHodnoty {
    int povolene[16];     // by item code: its box is ticked (codes 1..6, 8..13; the rest stay 0)
    int pocetKol;         // rounds of a local match
    int ai;               // the computer plays the left-hand player
    char menoVpravo[256]; // the right-hand player's name
    char menoVlavo[256];
    int stavSiete; // 0 none, 1 server, 2 client
    char ipServera[256];
    int pocetHracov; // clients a server waits for
    int port;
    char levelServera[256]; // the level file a server announces: the one started on the level selection
    char titulServera[256]; // and that level's title, as the level selection shows it
    int silaAI;             // the computer opponent's strength: 0 classic, 1 normal, 2 hard
};
extern NastaveniaHodnoty nastaveniaHodnoty;

// --- the settings screen's values
int getNastavenia(int code); // item codes 1..6, 8..13; 0 for other codes
int getNastaveniaPocetKol();
int getNastaveniaAI();
int getNastaveniaSilaAI();
int isPovolenaNejakaZbran();
int isPovolenyNejakyBonus();
void getMena(char* right, char* left); // each buffer 256 bytes; either may be null

// --- the network settings screen's values
int getNastaveniaSieteStav(); // 0 none, 1 server, 2 client
const char* getIPAdresaServera();
int getPocetHracovKtoriSaPripoja();
int getSietovyPortServera();
const char* getLevelServera();
const char* getTitulServera();
