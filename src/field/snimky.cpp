#include "snimky.h"

#include "interface.h"

#include <algorithm>
#include <climits>

bool dalsiaSnimka(Snimky* s) {
    s->casovac++;
    if (s->casovac != s->casSnimky) return false;
    s->casovac = 0;
    s->snimka++;
    if (s->snimka == s->slucka) s->snimka = 0;
    return true;
}

void kresliSnimku(const Snimky* s) {
    if (!s->obrazok) return;
    // A level may give any frame width: the frame's place in the strip is worked out wide and clamped,
    // so a frame beyond the picture shows nothing instead of overflowing.
    long long zdroj = (long long)s->snimka * s->w;
    int zdrojX = (int)std::clamp<long long>(zdroj, INT_MIN, INT_MAX);
    pridajImage(&zoznamImage, s->obrazok, s->x, s->y, s->w, s->h, zdrojX, 0, s->w, s->h, s->vrstva, 1);
}
