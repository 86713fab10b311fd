// The user's keytable.conf, read by initKeytable and asked about every action with every key held.
#include "fuzz_common.h"

#include "keytable.h"

#include <cstdint>
#include <string>

// Set-up fixes one path in the temporary home; each input overwrites that file, loads it, queries
// it with all keys up, then down, and unloads it.
static std::string cesta;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzSpusti(argc, argv);
    cesta = std::string(getDomovskyAdresar()) + "/keytable.conf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzZapis(cesta, (const char*)data, size);
    initKeytable();
    int n = 0;
    Uint8* klavesy = SDL_GetKeyState(&n);
    for (int held = 0; held < 2; held++) {
        for (int i = 0; i < n; i++)
            klavesy[i] = (Uint8)held;
        // Starts at -1 and includes POCET_AKCII itself, so lookups also get indexes past both
        // ends.
        for (int a = -1; a <= POCET_AKCII; a++) {
            (void)isStlacilKlaves(a);
            for (int k = -1; k <= 5; k++)
                (void)getKlaves(a, k);
        }
    }
    // SDL owns this array, so keys left at 1 would still read as held during the next input's
    // initKeytable.
    for (int i = 0; i < n; i++)
        klavesy[i] = 0;
    quitKeytable();
    return 0;
}
