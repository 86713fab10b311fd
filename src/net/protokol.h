// The line protocol: what every machine tells the others about its match, and what a received line
// does. The typed senders build every line in one place, so the bytes on the wire stay the same.
#pragma once
#include <atomic>

// A line on the wire holds at most this many characters before its "\n": the transport, the protocol
// and the chat all keep to it.
static const int MAX_RIADOK = 254;

// --- announcing (the field's and the match's events are announced through oznamy.h)
void oznamChat(const char* token);
// One line to the other machines (a server to every client, a client to its server; nothing in a local
// game); a line longer than the wire takes is not sent.
void oznamRiadok(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While a server waits, the figure of a client that has not joined is not drawn (ukaz 0); the figure
// of one that has is (ukaz 1). The caller holds the game locks.
void ukazHraca(int id, int ukaz);

// Player id has gone from the match (main thread): its figure leaves the field, every machine says
// "<name> left", and a server tells its clients.
void hracOdisiel(int id);

// The start sequence of a network match for client slot index (player index + 1).
void posliZaciatok(int index, const char* menoLevelu, int kol, int hracov);

// --- wiring: the layers below the network reach it through what this registers: the typed senders
// for the events of the field and the match (nastavOznamy), and what a network match asks of the
// transport and its chat (nastavSietZapasu). The program calls it at start-up, before any thread.
void zapojSiet();
// The level index answers the "init" line's lookup of a level by its file name: its lines, or null.
void nastavHladanieLevelu(char** (*najdi)(const char* menoSuboru));

// --- receiving
// Processes the lines of a block under the game locks (the tests and the fuzzer call it).
void spracuj(const char* text);
// Applies one received line (without its "\n") on the main thread under the game locks; stav is the
// role of this machine (1 server, 2 client). Returns 1 when it was an "init" that started the match.
int spracujRiadok(const char* riadok, int stav);
// The server's own checks of one line (without "\n"), touching nothing: only lines that pass them are
// forwarded to the other clients and applied. Limits that depend on the match (items, projectiles)
// are held by every machine when it applies the line.
bool riadokPrejdeKontrolou(const char* riadok);
// A new network match: the limits report again.
void novyZapasProtokolu();
