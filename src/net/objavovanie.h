// Finding games on the local network: a server answers small UDP queries at its game port, a client
// broadcasts them on every IPv4 interface and lists who answered. Neither side ever waits for a
// socket. The datagrams are described in docs/lan-discovery.md.
#pragma once
#include <SDL/SDL.h>

#include <string>
#include <vector>

// Longest datagram either side sends or accepts (bytes); anything longer is dropped unread.
static const int MAX_DATAGRAM = 512;
// Longest text field of an answer (bytes, UTF-8); longer texts are cut at a whole letter.
static const int MAX_POLE = 63;
// Port a server listens on unless the user types another.
static const int PREDVOLENY_PORT = 2200;

// What a server tells about itself.
struct Ponuka {
    unsigned id; // a random number per hosted game: one game seen on two interfaces is listed once
    char verzia[MAX_POLE + 1];
    char meno[MAX_POLE + 1];  // the server's player
    char subor[MAX_POLE + 1]; // level file
    char nazov[MAX_POLE + 1]; // level title
    int hraci;                // players in the game now, the server's own included
    int miesta;               // players the game takes
    int zacal;                // 1 once the match has begun: nobody can join any more
    int port;                 // TCP port to join on
};

// --- the datagrams; each returns the length written (0 when buf is too small) or parsed success
int zostavOtazku(char* buf, int velkost, unsigned nonce);
bool citajOtazku(const char* data, int dlzka, unsigned* nonce);
int zostavOdpoved(char* buf, int velkost, unsigned nonce, const Ponuka& p);
bool citajOdpoved(const char* data, int dlzka, unsigned* nonce, Ponuka* p);

// --- the server's responder: a thread of its own on the UDP game port, from the start of a hosted game
// to its end. The server's name and the level's title are the game's (player 0, getTitulServera).
struct Odpovedac;
// Null (and one line said) when the port cannot be taken: the game is hosted unannounced.
Odpovedac* spustiOdpovedac(int port, int miesta, const char* subor);
void zastavOdpovedac(Odpovedac* o);               // stops answering and frees the port; the record stays
void zrusOdpovedac(Odpovedac* o);                 // stops and frees; once no other thread uses o
void setOdpovedacHracov(Odpovedac* o, int hraci); // clients connected, the server not counted
// Answers sent and datagrams dropped (malformed, oversized, over the rate).
void getOdpovedacPocty(const Odpovedac* o, int* odpovede, int* zahodene);

// --- the client's search, driven by the main thread's tick
struct NajdenaHra {
    Ponuka ponuka;
    char adresa[16]; // dotted IPv4 address that answered
    int rttMs;       // round trip of the last answer
    Uint32 videna;   // SDL ticks of the last answer
};
// One round of queries: its nonce and when it went out.
struct Kolo {
    unsigned nonce;
    Uint64 cas;
};
struct Hladanie {
    int fd = -1;
    std::vector<NajdenaHra> najdene; // in the order first heard
    Kolo kola[3] = {};               // the last rounds: an answer to an older one is too late
    int dalsieKolo = 0;
    Uint32 zaciatok = 0, dalsiCas = 0;
    bool hladam = false; // what the list shows while empty: "searching"
    unsigned nahoda = 0;
    std::vector<std::string> testCiele; // set by a test: these addresses instead of the interfaces
};
// Sends a round of queries when one is due (every 2 s) and takes every answer waiting; adresa is the
// typed server address (queried directly as well when it is a dotted address), port the typed port.
// Returns 1 when the list changed.
int akciaHladania(Hladanie* h, const char* adresa, int port);
void zastavHladanie(Hladanie* h); // closes the socket and forgets the list
// 1 while the first round is younger than the time an answer may take: "searching" rather than
// "nothing found".
int hladanieZacina(const Hladanie* h);
// Where queries go besides the typed address: the broadcast address of every IPv4 interface that is
// up, or h's test addresses.
std::vector<std::string> cieleHladania(const Hladanie* h);
