// What a line that comes late makes up for: a shot from another machine has flown on there while the
// line travelled, so its projectiles start where the shooter's copies are by now.
#pragma once

struct Bulanec;
struct Zapas;
struct Strela;

// Where another machine's walking figure is drawn, as an offset from the last position its lines
// gave: the picture only; collisions, hits and pick-ups keep that position.
struct PredstihHraca {
    int ox = 0, oy = 0;       // drawn offset now
    int cielX = 0, cielY = 0; // the offset it moves toward: the step times the delay in ticks
    int krokX = 0, krokY = 0; // the last step its lines showed
    int tikovBezKroku = 0;
};

// Movement steps a projectile makes in `ms` milliseconds, to the nearest one; bounded to half a second.
int krokovZaMs(int ms);
// Moves only the projectiles in front of `stare` in the field's list (the ones a shot has just put
// there) on by `krokov` steps, each a full step with every collision, as the tick moves them: a wall,
// a teleport or a player in their way meets them as on the shooter's machine. The rest wait.
void predbehniStrely(Zapas* zapas, Strela* stare, int krokov);
// A received shot of player b: fired as on its machine and, when that machine is one of ours (it
// numbered the shot) whose delay is measured, flown on by that delay.
void strelaZoSiete(Zapas* zapas, Bulanec* b);

// A "pohyb" of player b from a peer of ours, before it moves b to its new place (x, y, smer): a
// step carries its figure ahead by the measured delay, anything else (a turn, a jump, a return from
// death) puts it back where the line says.
void predstihPohybu(Zapas* zapas, const Bulanec* b, int x, int y, int smer);
// Once a tick: drawn offsets move smoothly toward their aim, and back to none once the steps stop.
void predstihTik(Zapas* zapas);
// Where player b is drawn.
void kreslenaPoloha(const Zapas* zapas, const Bulanec* b, int* x, int* y);
// Draws player b where it is drawn.
void kresliPredbehnuteho(Zapas* zapas, Bulanec* b);
