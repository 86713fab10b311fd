// The network thread of one game: a single epoll loop over every socket of the game (the server's
// listening socket and its clients, or the client's connection), woken by the game's eventfd. It
// hands whole lines to the inbox, relays the server's blocks and writes every queue.
#pragma once
#include "schranka.h"
#include "spojenie.h"

// What the network thread asks of the game: the main thread's actions it hands to the inbox, and
// what it looks at of the game's state.
struct AkcieHry {
    AkciaSchranky naServeri;     // a client's line
    AkciaSchranky naKlientovi;   // the server's line
    AkciaSchranky zacniHru;      // every client has come
    AkciaSchranky ukazCakanie;   // the waiting count: the message, "\n", then '1'/'0' per slot
    AkciaSchranky klientOdisiel; // a client went in the match; the text is its player number
    AkciaSchranky serverStratil; // the server went without "quit" in the match
    AkciaSchranky ukazSpravu;
    AkciaSchranky bezSpravy;
    bool (*konci)();          // the network is being disconnected
    bool (*zapasZacal)();     // the match of this machine has begun
    bool (*odisielZoSiete)(); // a waiting client's user has left the network settings screen
};

// The server's listening socket, opened before its network thread starts, so that the port takes
// connections as soon as the game has asked for it. hlas: a failure is reported (else the network
// thread tries again).
void otvorPortServera(Spojenie* s, bool hlas);
// Starts the game's network thread; false when it could not be started.
bool spustiSlucku(Spojenie* s, const AkcieHry* a);
