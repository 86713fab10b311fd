// The mouse seam: the real mouse (scaled to the game's picture, with the game controller's buttons) or
// what a test set.
#include "mys.h"

#include "ovladac.h"
#include "skala.h"

struct MysStav {
    int mysTest = 0;
    int mysX = 0, mysY = 0;
    Uint8 mysTlacidla = 0;
};
static MysStav s_mys;

Uint8 stavMysi(int* x, int* y) {
    if (s_mys.mysTest) {
        if (x) *x = s_mys.mysX;
        if (y) *y = s_mys.mysY;
        return s_mys.mysTlacidla;
    }
    Uint8 tlacidla = SDL_GetMouseState(x, y) | tlacidlaOvladaca();
    skalaMys(x, y);
    return tlacidla;
}

void testNastavMys(int zapnute, int x, int y, Uint8 tlacidla) {
    s_mys.mysTest = zapnute;
    s_mys.mysX = x;
    s_mys.mysY = y;
    s_mys.mysTlacidla = tlacidla;
}
