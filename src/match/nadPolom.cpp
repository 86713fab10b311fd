/*
 * Chooses where a picture can lie over the field so that it hides as few figures as possible. A
 * short list of candidate places is tried in order, and each is scored by counting the figures
 * drawn under it. Nothing is kept between calls, so the answer holds only for where the figures
 * stand at that moment.
 */
#include "nadPolom.h"

#include "bulanec.h"
#include "pole.h"

#include <vector>

SDL_Rect obdlznikPostavy(Bulanec* b) {
    int x, y, w, h;
    getRozmeryGrafika(b, &x, &y, &w, &h);
    // A dead player's cross reaches 10 pixels below his picture.
    return {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)(h + 10)};
}

static bool pretina(const SDL_Rect& a, const SDL_Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int postavyPod(const Pole* pole, SDL_Rect r) {
    int n = 0;
    for (int i = 0; pole && pole->armadaBulancov && pole->armadaBulancov[i]; i++) {
        Bulanec* b = pole->armadaBulancov[i];
        if (b->smer == 0 || b->casTeleport > 0) continue; // not drawn
        n += pretina(r, obdlznikPostavy(b));
    }
    return n;
}

enum { VYSKA_POLA = 430, OKRAJ = 12 };

SDL_Rect miestoNadPolom(const Pole* pole, int w, int h, int stredY, const SDL_Rect* okrem, bool lenStred) {
    // Rows from the middle outwards, each at the centre, then at the left and the right edge.
    const int riadky[] = {stredY - h / 2, 120 - h / 2, 340 - h / 2, OKRAJ, VYSKA_POLA - OKRAJ - h};
    const int stlpce[] = {320 - w / 2, OKRAJ, 640 - OKRAJ - w};
    SDL_Rect najlepsie = {(Sint16)stlpce[0], (Sint16)riadky[0], (Uint16)w, (Uint16)h};
    int najmenej = 1 << 30;
    for (int y : riadky)
        for (int x : lenStred ? std::vector<int>{stlpce[0]} : std::vector<int>(stlpce, stlpce + 3)) {
            SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
            // A covered figure weighs 2 and touching okrem 1, so meeting okrem alone beats hiding
            // one figure.
            int n = postavyPod(pole, r) * 2 + (okrem && pretina(r, *okrem));
            if (n == 0) return r;
            // On a tie the earlier place stays.
            if (n < najmenej) najmenej = n, najlepsie = r;
        }
    return najlepsie;
}
