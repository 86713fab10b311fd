// Walls: a collision rectangle that blocks players and stops projectiles, and a separate picture.
#include "prekazka.h"

#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "obrazky.h"
#include "strela.h"
#include "vec.h"

#include <cstdlib>

void initPrekazka(Pole* pole) {
    // Normally empty here (the previous level freed its walls); a level loaded twice must not leak.
    quitPrekazka(pole);
}

void quitPrekazka(Pole* pole) {
    Prekazka* p = pole->zoznamPrekazok;
    while (p) {
        // The link is read before its node is freed.
        Prekazka* next = p->next;
        if (p->obrazok) SDL_FreeSurface(p->obrazok);
        free(p);
        p = next;
    }
    // Clearing the head lets this run again on an emptied list, as initPrekazka does before a
    // level fills it.
    pole->zoznamPrekazok = nullptr;
}

Prekazka* pridajPrekazku(Pole* pole, int x, int y, int w, int h, int grafikaX, int grafikaY, int grafikaW,
                         int grafikaH, int vrstva, const char* path) {
    // Comes from calloc because quitPrekazka releases it with free. When memory runs out the list
    // is left as it was.
    Prekazka* p = (Prekazka*)calloc(1, sizeof(Prekazka));
    if (!p) return nullptr;
    p->x = x;
    p->y = y;
    p->w = w;
    p->h = h;
    p->grafikaX = grafikaX;
    p->grafikaY = grafikaY;
    p->grafikaW = grafikaW;
    p->grafikaH = grafikaH;
    p->vrstva = vrstva;
    // quitPrekazka frees this surface once per wall, so each wall needs a reference of its own,
    // even when several share a path.
    p->obrazok = path ? obrazokZapasu(path, 1) : nullptr;
    p->next = pole->zoznamPrekazok;
    pole->zoznamPrekazok = p;
    return p;
}

// Walls with x of -1 are drawn as well; only the collision loops pass over them.
void kresliPrekazka(Pole* pole) {
    for (Prekazka* p = pole->zoznamPrekazok; p; p = p->next)
        pridajImage(&zoznamImage, p->obrazok, p->grafikaX, p->grafikaY, p->grafikaW, p->grafikaH, 0, 0,
                    p->grafikaW, p->grafikaH, p->vrstva, 0);
}

int koliziaBulanecStena(Pole* pole, Bulanec* player, int dx, int dy) {
    if (!player || player->bonus == BONUS_DUCH) return 0;
    // The player's position is the centre of his 30x30 box, and the step is tested before it is
    // made: at x = 100 with dx = 4 the box starts at 89.
    int x = player->x - 15 + dx, y = player->y - 15 + dy;
    for (Prekazka* p = pole->zoznamPrekazok; p; p = p->next) {
        if (p->x == -1) continue;
        if (koliziaObdlznikov(x, y, 30, 30, p->x, p->y, p->w, p->h)) return 1;
    }
    return 0;
}

// Called through prejdiStrely with the wall as its argument. A projectile with duch set passes
// through; for others narazStrely decides the result.
static bool zasahSteny(Pole* pole, Strela* s, void* stena) {
    Prekazka* p = static_cast<Prekazka*>(stena);
    if (s->duch || !koliziaObdlznikov(s->x, s->y, s->w, s->h, p->x, p->y, p->w, p->h)) return false;
    return narazStrely(pole, s);
}

int koliziaStrelaStena(Pole* pole) {
    for (Prekazka* p = pole->zoznamPrekazok; p; p = p->next)
        if (p->x != -1) prejdiStrely(pole, zasahSteny, p);
    // The result is 0 whether or not anything was hit.
    return 0;
}
