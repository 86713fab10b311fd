// A network server without a window ("pomanci -server --headless"): it hosts matches on one level, one
// after another, with its own player played by the computer opponent, and logs what happens to
// standard output until SIGTERM or SIGINT.
#pragma once

// Runs the server once every module has started; zabal releases them at the end (the sockets are
// closed by then). Returns the exit status: 0 after a signal, 1 for a level or settings it cannot
// host with (one line on stderr says which).
int hostujBezOkna(void (*zabal)());

// The players and scores of a match in one line: "Ann 3, Pom-Bot 2, Bob 0", highest first; names
// shown with their control characters as '?'.
struct VysledokHraca {
    char meno[64];
    int score;
};
void zoradVysledky(VysledokHraca* hraci, int pocet, char* riadok, int velkost);
