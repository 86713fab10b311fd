// Network play: TCP transport in a star of one server and its clients, and the line protocol.
#pragma once
#include <SDL/SDL_net.h>

// --- init / quit
void initServer();
void initClient();
void rozpojSiet(int flag); // 1 = tell the peers with "quit" first
// Disconnects and waits for every network thread (program end, tests).
void quitSiet();

// --- sending; each adds the "\n" itself (the caller's text is left as it is); a text holds at most
// 254 characters, longer ones are not sent
void odosliServeru(char* text);
void odosliOstatnymClientom(char* text, TCPsocket except);
void odosliJednemuClientovy(char* text, int index);
// Announce one message: a server sends it to all clients, a client to the server, a local game nothing.
void oznam(const char* format, ...) __attribute__((format(printf, 1, 2)));

// --- receiving
void spracuj(const char* text);

// --- get
int getKoniecSiete();
int getPocetkolVSietach();
