// The game's files: the home folder, line arrays and whole-file copies.
#pragma once
#include <cstdio>

// --- home folder
// Builds the home folder's path and makes sure the folder exists; ends the program when it cannot.
void vytvorDomovskyAdresar();
const char* getDomovskyAdresar();

// --- line arrays and copies
// Null-terminated array of lines, or null; maxRiadkov -1 keeps every line, else only the first ones.
char** loadSubor(const char* path, int maxRiadkov = -1);
void destroySubor(char** lines);
void prekopirujSubor(const char* source, const char* target);
