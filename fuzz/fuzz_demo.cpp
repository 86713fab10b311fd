// A demo file: read and checked; one the reader accepts is replayed for its first ten seconds
// when it names the shipped meadow (the corpus holds demos recorded on it, so mutations of their
// records reach the match).
#include "fuzz_common.h"

#include "demoZapasu.h"
#include "suborLevel.h"
#include "zapas.h"

#include <SDL/SDL_image.h>
#include <cstdint>
#include <dlfcn.h>
#include <map>
#include <string>

// Every input loads the meadow again, and decoding its pictures took two thirds of each run: they are
// decoded once here, and each load gets its own copy, so the target spends its time on the demo
// reader and the match.
extern "C" SDL_Surface* IMG_Load(const char* file) {
    using Citac = SDL_Surface* (*)(const char*);
    static const Citac skutocny = (Citac)dlsym(RTLD_NEXT, "IMG_Load");
    static auto& nacitane = *new std::map<std::string, SDL_Surface*>(); // kept to the end, as the pictures
    if (!skutocny || !file) return nullptr;
    auto it = nacitane.find(file);
    if (it == nacitane.end()) it = nacitane.emplace(file, skutocny(file)).first;
    SDL_Surface* s = it->second;
    return s ? SDL_ConvertSurface(s, s->format, s->flags) : nullptr;
}

static const uint32_t MAX_TIKOV = 400; // ten seconds: the pause, the first moves and shots

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzSpusti(argc, argv);
    std::string cmd =
        std::string("cp '") + getenv("POMANCI_GAME_DIR") + "/data/level01-meadow.level' ./data/";
    if (system(cmd.c_str()) != 0) fprintf(stderr, "copy of the meadow failed\n");
    initSuborLevelov();
    initHraSa();
    initBulanec();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Demo d;
    std::string chyba;
    if (!demoCitaj(data, size, &d, &chyba)) return 0;
    int i = getCisloLevelu(d.h.level);
    if (i < 0 || !level[i].riadkyLevelu) return 0;
    if (!demoSpustiPrehravanie(getZapas(), &d, level[i].riadkyLevelu, &chyba)) return 0;
    for (uint32_t t = 0; t < MAX_TIKOV && demoKrok(getZapas()) == DEMO_BEZI; t++) {
    }
    demoSkonciPrehravanie(getZapas());
    return 0;
}
