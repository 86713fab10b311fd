// Small geometry shared by the field and the match: directions and rectangles.
#pragma once

// Directions are 2 down, 4 left, 6 right, 8 up (the numeric keypad); other values are no direction.
void setSmer(int smer, int* dx, int* dy);
int negujSmer(int smer); // -1 for no direction
int koliziaObdlznikov(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);
void prehod(int* a, int* b);
