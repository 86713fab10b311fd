// The message line: one text over every screen, on a dark plate in the middle of the picture.
#pragma once

void zobrazSpravu(const char* text);
void odstranSpravu();
void kresliSpravu();
// This frame's message stands with its text at y (a screen whose fields lie where it would); every
// frame begins with the usual place.
void spravaNaRiadku(int y);
void zabudniSpravu(); // frees its rendered picture (shutdown)
