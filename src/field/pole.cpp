// The field's tick and its one sweep.
#include "pole.h"

#include "animacia.h"
#include "strela.h"
#include "vec.h"

void zacniTah(Pole* pole) {
    pole->vTahu = 1;
}

void skonciTah(Pole* pole) {
    pole->vTahu = 0;
    zametPole(pole);
}

bool odkladaZametanie(const Pole* pole) {
    // vPriechode counts nested walks, so removal stays deferred until the outermost one ends.
    return pole->vTahu || pole->vPriechode > 0;
}

void zametPole(Pole* pole) {
    // One count covers all three lists, so without marks none is walked.
    if (!pole || pole->pocetOznacenych == 0) return;
    zametStrely(pole);
    zametVeci(pole);
    zametAnimacie(pole);
    pole->pocetOznacenych = 0;
}
