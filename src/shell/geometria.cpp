// Small geometry shared by the field and the match: directions and rectangles.
#include "geometria.h"

// Turns direction codes into unit steps or their opposites, tests rectangles for overlap and swaps
// integers, keeping no state.
void setSmer(int smer, int* dx, int* dy) {
    switch (smer) {
    case 2:
        *dx = 0, *dy = 1;
        break;
    case 4:
        *dx = -1, *dy = 0;
        break;
    case 6:
        *dx = 1, *dy = 0;
        break;
    case 8:
        *dx = 0, *dy = -1;
        break;
    // Both outputs stay untouched here, so the caller must set them beforehand.
    default:
        break;
    }
}

int negujSmer(int smer) {
    switch (smer) {
    case 2:
        return 8;
    case 8:
        return 2;
    case 4:
        return 6;
    case 6:
        return 4;
    default:
        return -1;
    }
}

// Strict comparisons make touching edges no collision: x1=0, w1=10, x2=10 fails at 10 < 10.
int koliziaObdlznikov(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    return x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1;
}

void prehod(int* a, int* b) {
    int t = *a;
    *a = *b;
    *b = t;
}
