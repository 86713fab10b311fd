// Sound effects, fire-and-forget on any free mixing channel.
#pragma once
#include <SDL/SDL_mixer.h>

enum {
    ZVUK_SMRT = 1,
    ZVUK_ZBRAN,
    ZVUK_ZVUK1,
    ZVUK_ZVUK2,
    ZVUK_ZVUK3,
    ZVUK_MINA,
    ZVUK_BONUS,
    ZVUK_TELEPORT,
    ZVUK_NABYJA_SA,
    ZVUK_OPENING,
    ZVUK_LASSER,
    ZVUK_ODRAZ_ZBRAN,
    ZVUK_ODRAZ_R,
    ZVUK_ODRAZ_L,
    ZVUK_MINA_AKTIVOVANA
};

// --- init / quit
void initAudio();
void quitAudio();

// --- akcia
Mix_Chunk* nahrajZvuk(const char* path);
void prehrajZvuk(int id);

// --- set
void setZvukyStatus(int on);
void setZvukyHlasitost(int krok, int krokov); // every channel at krok/krokov of full volume

// --- the mix's headroom, for the tests
// The music's peak at full volume as tools/artgen makes it, with what the codec adds.
const double HUDBA_VRCHOL = 0.34;
double vrcholZvuku(const Mix_Chunk* c); // a sample's peak, 0..1 of full scale
// The volume of every effect channel while samples whose peaks add up to sucetVrcholov play over music
// at volume hudba: the chosen volume hlasitost, lowered only as far as keeps the sum below full scale.
int hlasitostEfektov(double sucetVrcholov, int hudba, int hlasitost);
