// Level lines, split as loadSubor splits a file, then a few ticks and frames of the match on them.
#include "fuzz_common.h"

#include "bulanec.h"
#include "hraSa.h"
#include "obrazky.h"
#include "ikonky.h"
#include "keytable.h"
#include "panel.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzSpusti(argc, argv);
    setTrvaleObrazkyZapasu(1);
    initKeytable();
    initIkonky();
    initPanel();
    initHraSa();
    initBulanec();
    fuzzNastavenia(1);
    setLimitKol(3);
    return 0;
}

// The lines of a file as loadSubor makes them: cut at "\n", one "\r" before it dropped, a last line
// without its newline kept, a zero byte ending the line's text.
static std::vector<std::string> riadky(const uint8_t* data, size_t size) {
    std::vector<std::string> out;
    size_t zac = 0;
    for (size_t i = 0; i <= size; i++) {
        if (i < size && data[i] != '\n') continue;
        if (i == size && zac == size) break;
        size_t n = i - zac;
        if (n > 0 && data[zac + n - 1] == '\r') n--;
        out.emplace_back((const char*)data + zac, n);
        zac = i + 1;
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static unsigned pocet = 0;
    srand(++pocet);
    std::vector<std::string> r = riadky(data, size);
    std::vector<char*> p;
    for (auto& s : r)
        p.push_back(&s[0]);
    p.push_back(nullptr);
    setNazovLevelu("fuzz");
    nacitajLevel(getZapas(), p.data());
    // vytvorBulancov turns the computer opponent on for player 1 (the settings say so).
    vytvorBulancov(getZapas(), 2, 0);
    fuzzPolozVeci();
    fuzzHraj(60);
    // Every 16th input ends through quitLevel (high-score table and screen switch); the others free the
    // match directly, which is cheaper.
    if (pocet % 16 == 0)
        quitLevel(getZapas());
    else
        uvolniZapas(getZapas());
    quitImage();
    quitPrekresli();
    return 0;
}
