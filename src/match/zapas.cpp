// The one match of the program.
#include "zapas.h"

#include <cstddef>
#include <type_traits>

static Zapas zapas;

Zapas* getZapas() {
    return &zapas;
}

void zasejZapas(Zapas* z, uint64_t semienko) {
    if (z) zasejNahodu(&z->pole.nahoda, semienko);
}

static_assert(std::is_standard_layout<Zapas>::value, "zapasPola finds the match from its field's address");

Zapas* zapasPola(Pole* pole) {
    // Steps back from the field's address by its offset in Zapas, so a Pole outside a match record
    // would give a bad pointer; null stays null.
    return pole ? reinterpret_cast<Zapas*>(reinterpret_cast<char*>(pole) - offsetof(Zapas, pole)) : nullptr;
}
