// The mouse: the one place the program reads it, so tests can press its buttons.
#pragma once
#include <SDL/SDL.h>

Uint8 stavMysi(int* x, int* y);
void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla); // zapnute 0 = real mouse again
