// The headless server's log line of a match's players and scores.
#include "serverBezOkna.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(ServerBezOkna, ResultsGoHighestFirstInOneLine) {
    struct {
        std::vector<VysledokHraca> hraci;
        const char* riadok;
    } pripady[] = {
        {{{"Srv", 1}, {"Ann", 3}, {"Bob", 0}}, "Ann 3, Srv 1, Bob 0"},
        {{{"Srv", 2}, {"Ann", 2}, {"Bob", 5}}, "Bob 5, Srv 2, Ann 2"}, // a tie keeps the players' order
        {{{"Srv", -1}, {"Ann", 0}}, "Ann 0, Srv -1"},
        {{{"Srv", 0}}, "Srv 0"},
        {{}, ""},
    };
    for (auto& p : pripady) {
        char riadok[256];
        zoradVysledky(p.hraci.data(), (int)p.hraci.size(), riadok, sizeof riadok);
        EXPECT_STREQ(riadok, p.riadok);
    }
}

// A line longer than its buffer is cut, never overrun.
TEST(ServerBezOkna, ALongLineIsCut) {
    std::vector<VysledokHraca> hraci(31, VysledokHraca{"", 7});
    for (auto& h : hraci)
        snprintf(h.meno, sizeof h.meno, "%s", std::string(60, 'x').c_str());
    char riadok[100];
    memset(riadok, '#', sizeof riadok);
    zoradVysledky(hraci.data(), (int)hraci.size(), riadok, 80);
    EXPECT_EQ(strlen(riadok), 79u);
    EXPECT_EQ(riadok[80], '#');
}
