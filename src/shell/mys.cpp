// The mouse seam: the real mouse (scaled to the game's picture, with the game controller's buttons) or
// what a test set.
#include "mys.h"

#include "ovladac.h"
#include "skala.h"

static int mysTest = 0;
static int mysX = 0, mysY = 0;
static Uint8 mysTlacidla = 0;

Uint8 stavMysi(int* x, int* y) {
    if (mysTest) {
        if (x) *x = mysX;
        if (y) *y = mysY;
        return mysTlacidla;
    }
    Uint8 tlacidla = SDL_GetMouseState(x, y) | tlacidlaOvladaca();
    skalaMys(x, y);
    return tlacidla;
}

void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla) {
    mysTest = zapnute;
    mysX = x;
    mysY = y;
    mysTlacidla = tlacidla;
}
