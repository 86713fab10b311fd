// The game's files: the home folder, the one safe way to open a file for reading, line arrays and
// whole-file copies.
#pragma once
#include <cstdio>

// Size bounds by kind of file: the user's small files and the language files; the level files.
const long SUBOR_MALY = 64L * 1024;
const long SUBOR_LEVEL = 4L * 1024 * 1024;
// The longest home folder path the game takes, and a buffer that holds it with a file name.
const int DLZKA_DOMOVA = 1024;
const int DLZKA_CESTY = DLZKA_DOMOVA + 64;

// --- home folder
// Builds the home folder's path and makes sure the folder exists (missing folders made with mode 0700);
// ends the program with status 1 and one line naming the path and the reason when it cannot.
void vytvorDomovskyAdresar();
const char* getDomovskyAdresar();

// --- reading
// Opens a file for reading without ever blocking. Only a regular file of at most `najviac` bytes is
// opened; anything else (a FIFO, a device, a folder, a bigger file) is refused with one line naming the
// file and the reason, and remembered so that the game never writes over it. A file that does not exist
// gives null with nothing printed and errno ENOENT: what that means is the caller's to say.
FILE* otvorNaCitanie(const char* cesta, long najviac);
int jeOdmietnuty(const char* cesta); // 1 when otvorNaCitanie refused this path in this run

// Null-terminated array of lines, or null; maxRiadkov -1 keeps every line, else only the first ones.
// A file over `najviac` bytes is refused.
char** loadSubor(const char* path, int maxRiadkov = -1, long najviac = SUBOR_MALY);
void destroySubor(char** lines);
void prekopirujSubor(const char* source, const char* target);
