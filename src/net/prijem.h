// What the network thread does with received bytes: whole lines out of the stream, the server's
// checks of a client's lines, and the client's answers to the server's pings.
#pragma once
#include "linka.h"

#include <string>

// Appends a received block; the complete non-empty lines go to out, each with its "\n". On the
// server (bezInit) an "init" line from a client is dropped: only the server starts a match.
void rozdelNaRiadky(Prijem* p, const char* data, size_t n, std::string* out, bool bezInit);
// The lines of a client that pass the server's checks (and its chat bound), in order; a pong
// measures the client's round trip on the way.
void platneRiadky(Linka* c, const std::string& riadky, std::string* platne, Uint32 teraz);
// The client's pongs to the pings among the server's lines; empty when there is none.
std::string odpovedeNaPing(const std::string& riadky);
// A format with exactly two integer conversions (the language file's waiting count).
bool formatDvochCisel(const char* f);
