// What a line that comes late makes up for: a shot from another machine has flown on there while the
// line travelled, so its projectiles start where the shooter's copies are by now.
#pragma once

struct Zapas;
struct Strela;

// Movement steps a projectile makes in `ms` milliseconds, to the nearest one; bounded to half a second.
int krokovZaMs(int ms);
// Moves only the projectiles in front of `stare` in the field's list (the ones a shot has just put
// there) on by `krokov` steps, each a full step with every collision, as the tick moves them: a wall,
// a teleport or a player in their way meets them as on the shooter's machine. The rest wait.
void predbehniStrely(Zapas* zapas, Strela* stare, int krokov);
// A shot of player id that came from its machine: its projectiles (in front of `stare`) flown on by
// the one-way delay measured from that machine, when one is.
void predbehniVystrel(Zapas* zapas, int id, Strela* stare);
