// Network lines into a running local match, as a server (odd inputs) and as a client (even inputs).
#include "fuzz_common.h"

#include "bulanec.h"
#include "hraSa.h"
#include "obrazky.h"
#include "ikonky.h"
#include "keytable.h"
#include "nastaveniaSiete.h"
#include "panel.h"
#include "siet.h"
#include "suborLevel.h"

#include <SDL/SDL_net.h>
#include <cstdint>
#include <cstring>
#include <string>

static char** levelRiadky = nullptr;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    levelRiadky = fuzzSpustiSiet(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static unsigned pocet = 0;
    pocet++;
    setNastaveniaSieteStav(pocet % 2 ? 1 : 2);
    // Every fourth input arrives while a client waits for "init" on the network settings screen.
    miesto_v_hre = pocet % 4 == 0 ? MIESTO_NASTAVENIA_SIETE : MIESTO_HRA;
    srand(pocet);
    nacitajLevel(getZapas(), levelRiadky);
    vytvorBulancov(getZapas(), 3, pocet % 3);
    std::string text((const char*)data, size);
    spracuj(text.c_str());
    fuzzHraj(8);
    quitSiet();
    uvolniZapas(getZapas());
    quitImage();
    quitPrekresli();
    return 0;
}
