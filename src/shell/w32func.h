// File size, and the one way the game writes a file of the user's.
#pragma once
#include <cstddef>
#include <cstdio>

int p_GetFileSize(const char* name); // bytes (low 32 bits), -1 for none or a missing file

// Every file the game writes goes into "<cesta>.tmp" first and is renamed over the old one only after
// every write, the flush, the sync and the close succeeded: a full disk or a killed game leaves the old
// file (or none), never a torn or empty one.
//
// zacniZapis opens the temporary file; on failure it prints chybaOtvorenia (a format with one %s, the
// path) or, when the disk is full, that the disk is full, and returns null.
FILE* zacniZapis(const char* cesta, const char* chybaOtvorenia);
// Checks and closes the file and puts it in place: 1 when done; 0 with one message (the disk is full,
// or the write failed), the temporary file removed and the old file untouched.
int dokonciZapis(FILE* f, const char* cesta);
// Both in one for a buffer: 1 when written and in place.
int zapisSubor(const char* cesta, const void* data, size_t dlzka, const char* chybaOtvorenia);

// Tests: opens the temporary files instead of fopen (null for fopen again), e.g. to give /dev/full.
void testNastavOtvorZapis(FILE* (*otvor)(const char* cesta, const char* mod));
