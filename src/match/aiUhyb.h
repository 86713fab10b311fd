// Getting out of the way of a shot in flight: which shots will meet the figure where it stands, and
// the quickest way across their line that is out before they arrive.
#pragma once

struct Bulanec;
struct MapaPola;
struct Pole;

// The key to press this tick to get out of the way of the nearest shot of someone else's that will
// meet the figure (a turn when it faces elsewhere), 0 when none will, -1 when it cannot get out in
// time; into rezerva the ticks it could still wait before it must start, into prelet the ticks until
// the shot has flown past.
int smerUhybu(const MapaPola* m, const Pole* pole, const Bulanec* p, int* rezerva, int* prelet);
