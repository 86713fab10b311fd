// Aiming for the computer opponent: which lines of fire are clear, which weapon works at a distance,
// and where to fire at a moving target.
#pragma once

struct Bulanec;
struct MapaPola;

// 1 when a shot fired from a figure at (x, y) towards smer reaches the box of a figure at (tx, ty)
// with no wall, pipe, teleport, solid animation, robot or other player of the match in between.
int jeCistaLinia(const MapaPola* m, int x, int y, int smer, int tx, int ty, const Bulanec* strelec,
                 const Bulanec* ciel);
// The weapon of the player's own that works best at this distance, -1 when none has rounds.
int zbranNaVzdialenost(const Bulanec* p, int vzdialenost);
// How far a weapon's shot does its work (the shotgun's pellets spread apart).
int dostrelZbrane(int zbran);
// The direction to fire from (x, y) at a target now at (tx, ty) moving (vx, vy) pixels per tick: the
// line along which the shot meets the target where it will be (within `volnost` pixels more than a
// sure hit allows); 0 when no clear shot would.
int smerVystrelu(const MapaPola* m, const Bulanec* p, int x, int y, const Bulanec* ciel, int vx, int vy,
                 int zbran, int volnost);
// The direction of a shot from (x, y) that meets the target wherever it steps meanwhile (a target
// on its way, moving (vx, vy) a tick, is met where it keeps going); 0 when none is that sure.
int smerIstejStrely(const MapaPola* m, const Bulanec* p, int x, int y, const Bulanec* ciel, int vx, int vy,
                    int zbran);
// The first weapon of the player's own, best first, with such a shot from where he stands (into zbran).
int najlepsiaIstaStrela(const MapaPola* m, const Bulanec* p, const Bulanec* ciel, int vx, int vy, int* zbran);
// 1 when the shooter, where he stands, with the weapon in hand, could hit the figure ciel were it at
// (x, y) (after a turn at most).
int ohrozuje(const MapaPola* m, const Bulanec* strelec, const Bulanec* ciel, int x, int y);
