// The network's part of a demo: what the network does to the match outside its lines (a player shown
// or gone, the server's start) is recorded as events, and the replay of a network match is set up and
// fed its lines and events as the recording machine had them, with nothing sent anywhere.
#pragma once

struct Zapas;

// The server's match begins once every client has come: the first item, and the waiting pause ends.
void zacniZapasServera(Zapas* zapas);
// A client's match as "init" sets it up: the players (the server's lines place them), then the level.
void zalozZapasKlienta(Zapas* zapas, int hracov, int ja, const char* level, char** riadky);
// While a server waits, a client's figure was shown (ukaz 1) or hidden: recorded for the replay.
void zaznamenajUkazanie(Zapas* zapas, int id, int ukaz);
// The server took player id out of the match: recorded for the replay.
void zaznamenajOdchod(Zapas* zapas, int id);

// The server measured its clients' round trips (by player id): recorded, as the delays they give move
// the shots of the match.
void zaznamenajOdozvy(Zapas* zapas, const int* ms, int pocet);

// Hands the match's demo what it needs to replay a network match (the program's wiring).
void zapojPrehravanieSiete();
