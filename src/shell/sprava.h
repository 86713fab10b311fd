// The message line: one text over every screen, on a dark plate in the middle of the picture.
#pragma once

void zobrazSpravu(const char* text);
void odstranSpravu();
void kresliSpravu();
void zabudniSpravu(); // frees its rendered picture (shutdown)
