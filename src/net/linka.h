// One TCP connection of network play: its descriptor, the unfinished line it has received, and its
// bounded outgoing queue. It all belongs to the game's network thread; only the round trip and
// whether it is connected are read by the main thread too.
#pragma once
#include "protokol.h" // MAX_RIADOK

#include <SDL/SDL_types.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>


// A block of whole lines, made once and queued for every connection it goes to.
typedef std::shared_ptr<const std::string> Blok;

// Collects the complete lines of a stream that TCP cuts wherever it likes.
struct Prijem {
    char riadok[MAX_RIADOK + 1];
    int dlzka;
    bool zahadzuj; // inside an over-long line: skip to its newline
};

struct Linka {
    int fd = -1;             // -1: no connection
    int cislo = 0;           // the player it carries (1..) on the server; 0 is the server on a client
    bool odpojena = false;   // dropped: it takes nothing more, and its end is being read
    bool caka = false;       // registered for the socket's room to write
    std::deque<Blok> fronta; // what waits to be sent, the first block from `odoslane` on
    size_t odoslane = 0;
    size_t bajtov = 0;        // bytes waiting in fronta
    Uint32 pokrok = 0;        // when the socket last took bytes, or the queue stopped being empty
    long long zapisaneUs = 0; // when the queue was last written (monotonic microseconds)
    Prijem prijem{};
    Uint32 chatOd = 0; // the second this client's chat lines are counted in
    int chatov = 0;
    bool chatHlaseny = false;      // the drop of its chat has been reported
    std::atomic<int> odozva{-1};   // round trip of its last answered ping (ms); -1 none yet
    std::atomic<int> pripojena{0}; // 1 from accept until the connection has ended
};

// Takes a connected socket for lines: non-blocking, no delay, a small system buffer.
void otvorLinku(Linka* l, int fd, int cislo, Uint32 teraz);
// Queues a block; a peer whose queue would pass its bound is dropped instead.
void zaradBlok(Linka* l, const Blok& b, Uint32 teraz);
// Writes what waits, gathered into as few calls as the socket takes; false when the connection broke.
bool zapisFrontu(Linka* l, Uint32 teraz);
// A peer that took nothing of a waiting queue for too long.
bool linkaZasekla(const Linka* l, Uint32 teraz);
// Ends a connection from inside: both directions shut, so that its end is read like a peer's.
// preco: what is reported; null for a broken connection, which its reading reports.
void odpojLinku(Linka* l, const char* preco);
// Closes the descriptor and forgets what waited.
void zavriLinku(Linka* l);
