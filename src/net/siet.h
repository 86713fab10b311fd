// Network play: TCP transport in a star of one server and its clients. One network thread per game
// serves every connection with a bounded outgoing queue each; the game only hands lines over. The
// lines themselves are the protocol's (protokol.h).
#pragma once
#include "protokol.h"

#include <SDL/SDL_net.h>

// Most clients a server waits for: the network settings screen and the transport share this limit.
static const int MAX_CLIENTOV = 31;

// --- init / quit
void initServer();
void initClient();
void rozpojSiet(int flag); // 1 = tell the peers with "quit" first
// Disconnects and waits for every network thread (program end, tests).
void quitSiet();

// --- sending; each adds the "\n" itself (the caller's text is left as it is); a text holds at most
// 254 characters, longer ones are not sent. Nothing here waits for a socket.
void odosliServeru(char* text);
// Goes to every client; the socket argument is left from an older transport and excludes nobody.
void odosliOstatnymClientom(char* text, TCPsocket except);
void odosliJednemuClientovy(char* text, int index);

// The main thread at the start of each tick: applies what the network received (the inbox).
void taktSiete();
// Main thread: shows text in the middle of the window for a few seconds; with potomKoniec the
// network game ends as it goes, and the match goes to its results.
void ukazNaChvilu(const char* text, bool potomKoniec);
// Over the match frame: the Ok button of a notice that ends the game (its click ends it at once).
void kresliNadZapasom();

// --- get / set
int getKoniecSiete();
int getPocetkolVSietach();
void setPocetKolVSietach(int kol); // from "init" on a client
// 1 once the network match of this machine has begun (the server has sent the start sequence, the
// client has had "init"); a match left before that was only a wait and has no results.
int getSietovyZapasZacal();
