// One network game, from initServer or initClient until its network thread has been joined: its
// connections, which only its network thread touches, and the mail the main thread hands it.
#pragma once
#include "linka.h"

#include <SDL/SDL_thread.h>
#include <SDL/SDL_types.h>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

struct Odpovedac;

// Who a block of the main thread goes to: every client (server) or the server (client), or slot i.
static const int VSETKYM = -1;

struct Zasielka {
    int komu;
    Blok blok;
};

struct Spojenie {
    int stav = 0;                     // 1 server, 2 client
    int cislo = 0;                    // this game's items in the inbox
    std::atomic<int> zastav{0};       // 1 once this game is over: its thread delivers what waits and ends
    std::atomic<int> maInit{0};       // client: "init" has come and the match runs
    std::atomic<int> hotovo{0};       // 1 once the network thread has closed every connection
    int pocetClientov = 0;            // server: clients waited for
    std::unique_ptr<Linka[]> klienti; // server: pocetClientov slots; the client plays as slot + 1
    int pocuva = -1;                  // server: the listening socket until its network thread takes it
    Linka server;                     // client: the connection to the server
    char menoLevelu[256] = {};        // server: the level named in "init"
    char adresa[256] = {};            // client: server address as the user typed it
    Uint16 port = 0;
    Odpovedac* odpovedac = nullptr; // server: answers who looks for games on the network
    SDL_Thread* vlakno = nullptr;   // the network thread
    int budik = -1;                 // eventfd that wakes the network thread
    std::mutex m;                   // guards posta and postaBajtov
    std::vector<Zasielka> posta;    // blocks from the main thread, in order
    size_t postaBajtov = 0;
};

// A new game with its inbox number and its wake-up descriptor.
Spojenie* noveSpojenie(int stav, int cislo);
// Frees an ended game whose network thread has finished (joins it).
void znicSpojenie(Spojenie* s);
// Wakes the network thread from its wait.
void zobudSpojenie(Spojenie* s);
// Hands a block of whole lines to the network thread; never waits for a socket.
void posliZHry(Spojenie* s, int komu, const char* data, size_t n);
// The network thread takes what the main thread has handed it.
void vyberPostu(Spojenie* s, std::vector<Zasielka>* out);
