// What the machines of a network match compare to find that they disagree: a digest of the state they
// all hold alike, part by part, and the clocks of animations and robots they keep in step.
#pragma once
#include "zapas.h"

#include <cstdint>

// The parts of a digest, in the order of the line that carries them.
enum { ZHODA_ZAPAS, ZHODA_HRACI, ZHODA_VECI, ZHODA_STRELY, ZHODA_PREKAZKY };
// Bits of the parts that hold still while a match runs (its round, the scores, items and obstacles);
// the players and the projectiles agree only in a pause, once the lines on the way have come.
const unsigned ZHODA_VSETKO = (1u << ZhodaZapasu::CASTI) - 1;
const unsigned ZHODA_POCAS_HRY = 1u << ZHODA_ZAPAS | 1u << ZHODA_VECI | 1u << ZHODA_PREKAZKY;

// Only what every machine holds alike: no timer that runs on each machine by its own ticks, no place of
// a projectile (it flies on until the pause reaches that machine), no robot shot (each machine's own).
void digestZhody(const Zapas* zapas, uint32_t out[ZhodaZapasu::CASTI]);
const char* nazovCastiZhody(int cast); // "match", "players", "items", "projectiles", "obstacles"
// Compares the parts of mask; counts a difference and returns the bits of the parts that differ.
unsigned porovnajZhodu(Zapas* zapas, const uint32_t moje[], const uint32_t ine[], unsigned maska);
// The names of the parts of bits, separated by ", ".
void menaCasti(unsigned bity, char* out, int size);

// The match's count of ticks is now `teraz`: the clocks of the animations and robots move there, ahead
// at once, back by holding them (while held, the count runs and they stand).
void nastavTakt(Zapas* zapas, int teraz);

// The closing line of a network match: how many digests were compared and which parts differed.
void vypisZhodu(const Zapas* zapas);
