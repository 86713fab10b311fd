// The server last joined, kept in "lastserver.conf" in the home folder: its address on the first
// line, its TCP port on the second. The network settings screen offers it first.
#pragma once

// Longest address the file holds (a host name or a dotted address).
static const int MAX_ADRESA_SERVERA = 253;

struct PoslednyServer {
    char adresa[MAX_ADRESA_SERVERA + 1] = "";
    int port = 0; // 0: none known
};

// 1 when the text is an address the file may hold: letters, digits, '.', '-' and '_', not empty.
int jeAdresaServera(const char* adresa);
// The file's contents read into *p (left empty on failure): 1 when it held a server; 0 when there is
// no file (nothing said) or it is refused or malformed (one line said).
int citajPoslednyServer(PoslednyServer* p);
// Puts the server in the file through the atomic writer: 1 when written. A file the reader refused
// (not a small regular file) stays as it is, as does the file for an address or port that is no valid one.
int ulozPoslednyServer(const char* adresa, int port);
