#include "interface.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    // "--scale N" reaches the shell as POMANCI_SCALE and is taken out of the arguments it reads.
    for (int i = 1; i + 1 < argc; i++)
        if (strcmp(argv[i], "--scale") == 0) {
            setenv("POMANCI_SCALE", argv[i + 1], 1);
            for (int j = i; j + 2 <= argc; j++)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    return SDL_main(argc, argv);
}
