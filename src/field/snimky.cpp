#include "snimky.h"

#include "interface.h"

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
    pridajImage(&zoznamImage, s->obrazok, s->x, s->y, s->w, s->h, s->snimka * s->w, 0, s->w, s->h, s->vrstva,
                1);
}
