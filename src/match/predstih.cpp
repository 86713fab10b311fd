// Projectiles of a late shot flown on to where the shooter's copies are.
#include "predstih.h"
#include "hraSa.h"
#include "strela.h"
#include "takt.h"
#include "zapas.h"

#include <algorithm>

// More than this is no link a match is played over: the shot then starts half a second on.
static const int MAX_KROKOV = 40;

int krokovZaMs(int ms) {
    if (ms <= 0) return 0;
    long long krokUs = TAKT_US / KROKOV_STRIEL_ZA_TIK;
    long long n = ((long long)ms * 1000 + krokUs / 2) / krokUs;
    return (int)std::min<long long>(n, MAX_KROKOV);
}

void predbehniStrely(Zapas* zapas, Strela* stare, int krokov) {
    Pole* pole = &zapas->pole;
    if (krokov <= 0 || !pole->zoznamStrel || pole->zoznamStrel == stare) return;
    Strela* posledna = pole->zoznamStrel;
    while (posledna->next && posledna->next != stare)
        posledna = posledna->next;
    if (posledna->next != stare) return; // the shot's projectiles are not in front: leave them all be
    posledna->next = nullptr;            // the older ones sit this out
    bool vTahu = pole->vTahu != 0;       // a line applied inside a tick leaves the sweep to that tick
    for (int i = 0; i < krokov && pole->zoznamStrel; i++) {
        if (!vTahu) zacniTah(pole);
        krokStriel(zapas);
        if (!vTahu) skonciTah(pole);
    }
    Strela** koniec = &pole->zoznamStrel;
    while (*koniec)
        koniec = &(*koniec)->next;
    *koniec = stare;
}

void predbehniVystrel(Zapas* zapas, int id, Strela* stare) {
    if (id < 0 || (size_t)id >= zapas->oneskorenie.size()) return;
    predbehniStrely(zapas, stare, krokovZaMs(zapas->oneskorenie[(size_t)id]));
}
