// The headless match runner: two controllers against each other on a level for N rounds, on the
// dummy video and audio drivers with no waiting between ticks. Run from the game folder (or set
// POMANCI_GAME_DIR):
//   zapas_ai LEVEL CONTROLLER0 CONTROLLER1 ROUNDS [SEED]
// Controllers: classic, normal, hard, hider, random, none. Prints one line of results per player.
#include "okno_benchu.h"
#include "ai.h"
#include "bezObrazovky.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "zapas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static int percentil(std::vector<int> v, int p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * p / 100)];
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: zapas_ai LEVEL CONTROLLER0 CONTROLLER1 ROUNDS [SEED]\n");
        return 2;
    }
    int c0 = ovladacPodlaMena(argv[2]), c1 = ovladacPodlaMena(argv[3]), kol = atoi(argv[4]);
    if (c0 < 0 || c1 < 0 || kol < 1) {
        fprintf(stderr, "zapas_ai: unknown controller or no rounds\n");
        return 2;
    }
    setSemienkoZapasu(true, argc > 5 ? static_cast<uint64_t>(atoll(argv[5]))
                                     : 1u); // the same run for the same seed
    otvorOknoBenchu(false);
    initBulanec();
    initHraSa();
    setLimitKol(1000000);
    char** riadky = loadSubor(argv[1]);
    if (!riadky) {
        fprintf(stderr, "zapas_ai: no level %s\n", argv[1]);
        return 1;
    }
    Zapas* zapas = getZapas();
    nacitajLevel(zapas, riadky);
    vytvorBulancov(zapas, 2, 0);
    static BehZapasu beh;
    zacniBeh(&beh, zapas, c0, c1);
    if (getenv("ZAPAS_STOPA")) { // a developer's trace: one line a tick
        int zaciatok = getKolo(zapas);
        while (getKolo(zapas) - zaciatok + beh.remizy < kol) {
            tikBehu(&beh, 40 * 180);
            for (int i = 0; i < 2; i++) {
                const Bulanec* p = zapas->pole.armadaBulancov[i];
                const MyselAI& m = beh.mysel[i];
                printf("%ld p%d %d,%d s%d m%d z%d n%d/%d/%d/%d/%d druh %d cesta %zu/%zu hlada %d zas %ld |",
                       beh.tikov, i, p->x, p->y, p->smer, p->mrtvy, p->zbran, p->naboje[0], p->naboje[1],
                       p->naboje[2], p->naboje[3], p->naboje[4], m.druh, m.dalsi, m.cesta.x.size(),
                       (int)m.mapa.hlada, beh.stat[i].zaseknutyTikov);
            }
            printf("\n");
        }
    }
    hrajBeh(&beh, kol, 40 * 180);
    for (int i = 0; i < 2; i++) {
        const StatistikaHraca& s = beh.stat[i];
        printf("%s player%d %-7s wins %d/%d draws %d shots %ld into-cover %ld (%.1f%%) stuck-ticks %ld "
               "think-us median %.1f p99 %.1f max %.1f ticks %ld\n",
               argv[1], i, menoOvladaca(beh.ovladac[i]), s.vyhry, kol, beh.remizy, s.strely, s.doPrekazky,
               s.strely ? 100.0 * s.doPrekazky / s.strely : 0.0, s.zaseknutyTikov,
               percentil(s.casMyslenia, 50) / 1000.0, percentil(s.casMyslenia, 99) / 1000.0,
               percentil(s.casMyslenia, 100) / 1000.0, beh.tikov);
    }
    uvolniZapas(zapas);
    destroySubor(riadky);
    return 0;
}
