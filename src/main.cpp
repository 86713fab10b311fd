/*
 * Hands over to SDL_main only when the command line ends nothing and both checked start-up steps
 * succeed.
 */
#include "interface.h"
#include "spustenie.h"

#include <cstdlib>

int main(int argc, char** argv) {
    int stav = spracujPrikazovyRiadok(argc, argv);
    if (stav >= 0) return stav;
    zachytavajKoniec();
    if (!prejdiDoAdresaraDat()) return EXIT_FAILURE;
    if (!otvorDisplej()) return EXIT_FAILURE;
    return SDL_main(argc, argv);
}
