// Records the committed demo of every shipped level: a local match of 30 seconds with both players
// driven by a key script, seeded by the level's place in the list. Run from the game folder:
//   nahraj_dema OUT_DIR [TICKS] (scripts/record-demos.sh does it; the benchmarks ask for longer ones)
#include "demo_fixture.h"

#include "bulanec.h"
#include "suborLevel.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    int tikov = argc == 3 ? atoi(argv[2]) : 1200;
    if (argc < 2 || argc > 3 || tikov <= 0) {
        fprintf(stderr, "usage: nahraj_dema OUT_DIR [TICKS] (run from the game folder)\n");
        return 2;
    }
    testDomov();
    testSpustiSdl();
    initSuborLevelov();
    initHraSa();
    initBulanec();
    nastavKlavesy();
    nastavHodnotyZapasu(100000, 0);
    int chyby = 0;
    for (int i = 0; i < getPocetLevelov(); i++) {
        const char* meno = level[i].menoSuboru;
        std::string zdroj = nahrajSkriptovanyZapas(meno, level[i].riadkyLevelu, 1000u + (uint64_t)i, tikov,
                                                   31u * (unsigned)i + 7u);
        std::string ciel = std::string(argv[1]) + "/" + meno;
        ciel = ciel.substr(0, ciel.rfind('.')) + ".pmdemo";
        if (zdroj.empty() || rename(zdroj.c_str(), ciel.c_str()) != 0) {
            fprintf(stderr, "%s: no demo written\n", meno);
            chyby++;
            continue;
        }
        printf("%s\n", ciel.c_str());
    }
    quitSuborLevel();
    return chyby ? 1 : 0;
}
