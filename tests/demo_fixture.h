// A local match played by a key script and recorded as a demo: shared by the demo tests and by the
// program that records the committed demos of the shipped levels.
#pragma once
#include "match_fixture.h"

#include "demoZapasu.h"
#include "nastaveniaHodnoty.h"

#include <string>

// Every weapon and bonus allowed, the round limit given, the names set: what a player's settings hold.
inline void nastavHodnotyZapasu(int kol, int ai) {
    for (int kod = 0; kod < 16; kod++)
        nastaveniaHodnoty.povolene[kod] = (kod >= 1 && kod <= 6) || (kod >= 8 && kod <= 13);
    nastaveniaHodnoty.pocetKol = kol;
    nastaveniaHodnoty.ai = ai;
    nastaveniaHodnoty.stavSiete = 0;
    snprintf(nastaveniaHodnoty.menoVpravo, sizeof nastaveniaHodnoty.menoVpravo, "%s", "Pravy");
    snprintf(nastaveniaHodnoty.menoVlavo, sizeof nastaveniaHodnoty.menoVlavo, "%s", "Lavy");
}

// Starts a recorded local match on the lines as the level selection does, presses the pause key to
// begin, then for `tikov` ticks (or until the match ends) holds keys drawn from `skript` for both
// players, a new choice every few ticks, and ends the match. Returns the demo written ("" when none).
inline std::string nahrajSkriptovanyZapas(const char* meno, char** lines, uint64_t seed, int tikov,
                                          unsigned skript) {
    Zapas* z = getZapas();
    demoNahravanie(getZapas(), 1);
    setSemienkoZapasu(true, seed);
    setNazovLevelu(meno);
    nacitajLevel(z, lines);
    vytvorBulancov(z, 2, 0);
    pridajZbran(z);
    zapniVypniPauzu(z);
    testPustiKlavesy();
    for (int t = 0; t < tikov && z->pole.armadaBulancov; t++) {
        if (t == 12) testKlaves(112, 1); // the pause key works again 10 ticks after the toggle
        if (t == 14) testKlaves(112, 0);
        if (t > 20 && t % 5 == 0) {
            testPustiKlavesy();
            for (int h = 0; h < 2; h++) {
                unsigned r = dalsie(&skript);
                int smer = r % 5; // 4: stand
                if (smer < 4) testKlaves(klavesy[h][smer], 1);
                if ((r >> 3) % 3 == 0) testKlaves(klavesy[h][4], 1);
                if ((r >> 5) % 9 == 0) testKlaves(klavesy[h][5], 1);
            }
        }
        akciaHraSa(z);
    }
    testPustiKlavesy();
    if (z->pole.armadaBulancov) uvolniZapas(z);
    demoNahravanie(getZapas(), 0);
    return demoPoslednySubor(getZapas());
}
