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
