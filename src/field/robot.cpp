#include "robot.h"

#include "zaznamBulanca.h"
#include "geometria.h"
#include "interface.h"
#include "strela.h"
#include "vec.h"

#include <cstdio>
#include <cstdlib>

// Ticks a robot waits after each shot.
static const int PAUZA_STRELBY = 50;

static void znicRobot(Robot* r) {
    if (r->obrazok) SDL_FreeSurface(r->obrazok);
    free(r);
}

// Does the top-left corner (bx, by) of a player's box stand in the robot's line of fire?
static bool vLiniiStrelby(const Robot* r, int bx, int by) {
    switch (r->smer) {
    case 6:
        return bx > r->x && r->y < by && by < r->y + r->h;
    case 4:
        return bx < r->x && r->y < by && by < r->y + r->h;
    case 8:
        return by < r->y && r->x < bx && bx < r->x + r->w;
    case 2:
        return by > r->y && r->x < bx && bx < r->x + r->w;
    default:
        return false;
    }
}

void initRobot(Pole* pole) {
    quitRobot(pole);
}

void quitRobot(Pole* pole) {
    if (!pole) return;
    Robot* r = pole->zoznamRobot;
    while (r) {
        Robot* next = r->next;
        znicRobot(r);
        r = next;
    }
    pole->zoznamRobot = nullptr;
}

Robot* pridajRobot(Pole* pole, int x, int y, int w, int h, SDL_Surface* obrazok, int casSnimky, int slucka,
                   int koncovaSnimka, int vrstva, int smer, int zbran, int sanca) {
    if (!pole) return nullptr;
    Robot* r = static_cast<Robot*>(calloc(1, sizeof(Robot)));
    if (!r) {
        fprintf(stderr, "robot: malo pamate\n");
        return nullptr; // the picture stays the caller's
    }
    if (sanca <= 0) {
        // The chance is a divisor: anything below 1 would divide by zero or never make sense.
        fprintf(stderr, "robot na %d %d: sanca %d citam ako 1\n", x, y, sanca);
        sanca = 1;
    }
    r->x = x;
    r->y = y;
    r->w = w;
    r->h = h;
    r->obrazok = obrazok;
    r->casSnimky = casSnimky;
    r->slucka = slucka;
    r->koncovaSnimka = koncovaSnimka;
    r->vrstva = vrstva;
    r->smer = smer;
    r->zbran = zbran;
    r->sanca = sanca;
    r->next = pole->zoznamRobot;
    pole->zoznamRobot = r;
    return r;
}

void akciaRobot(Pole* pole) {
    if (!pole) return;
    for (Robot* r = pole->zoznamRobot; r; r = r->next) {
        if (r->casStrelby > 0) r->casStrelby--;
        // Looked at only when the frame changes: a shot sets the first frame of the firing run.
        if (dalsiaSnimka(r) && r->snimka == r->koncovaSnimka) r->snimka = 0;
    }
}

void kresliRobot(Pole* pole) {
    if (!pole) return;
    for (Robot* r = pole->zoznamRobot; r; r = r->next)
        kresliSnimku(r);
}

int koliziaBulanecRobot(Pole* pole, Bulanec* player, int dx, int dy) {
    if (!player) return 0;
    int bx = player->x - 15 + dx, by = player->y - 15 + dy;
    for (Robot* r = pole->zoznamRobot; r; r = r->next) {
        if (player->bonus != BONUS_DUCH && koliziaObdlznikov(bx, by, 30, 30, r->x, r->y, r->w, r->h))
            return 1;
        if (r->casStrelby == 0 && vLiniiStrelby(r, bx, by)) {
            if (nahodne(&pole->nahoda, r->sanca) == 0) {
                pridajStrelaAnonymous(pole, r->zbran, r->x + r->w / 2, r->y + r->h / 2, r->smer);
                r->snimka = r->slucka;
                r->casovac = 0;
                r->casStrelby = PAUZA_STRELBY;
            }
        }
    }
    return 0;
}

int jeVLiniiRobota(const Pole* pole, int bx, int by) {
    for (Robot* r = pole->zoznamRobot; r; r = r->next)
        if (vLiniiStrelby(r, bx, by)) return 1;
    return 0;
}

// True when the shot that reached the robot was a bomb-ball that bounced.
static bool zasahRobota(Pole* pole, Strela* s, void* prekazka) {
    Robot* r = static_cast<Robot*>(prekazka);
    if (s->duch != 0 || s->cakanie != 0) return false;
    if (!koliziaObdlznikov(s->x, s->y, s->w, s->h, r->x, r->y, r->w, r->h)) return false;
    return narazStrely(pole, s);
}

int koliziaStrelaRobot(Pole* pole) {
    for (Robot* r = pole->zoznamRobot; r; r = r->next)
        prejdiStrely(pole, zasahRobota, r);
    return 0;
}
