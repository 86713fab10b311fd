// Key bindings: action lines against a small key table, the five-key limit, unknown names, missing
// actions, the default table copied into the home, the fall-backs, and held keys.
#include "interface.h"
#include "keytable.h"
#include "testenv.h"

#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Small key table put in front of most tests' action lines, so the expected codes below can be
// looked up here. The last number is 4294967296 + 97: read as a 32-bit value that wraps, it would
// become 97 and pass for SDLK_a.
const char* const definicie = "keycode SDLK_UP = 273\n"
                              "keycode SDLK_KP8 = 264\n"
                              "keycode SDLK_a = 97\n"
                              "keycode SDLK_b = 98\n"
                              "keycode SDLK_c = 99\n"
                              "keycode SDLK_d = 100\n"
                              "keycode SDLK_e = 101\n"
                              "keycode SDLK_f = 102\n"
                              "keycode SDLK_BROKEN\n"             // too few fields: ignored
                              "keycode SDLK_HUGE = 4294967393\n"; // beyond an int: ignored, not 97

// Gives each test a home folder and the path of the user's table, but writes no table itself. A
// test puts its text into subor, or leaves it out, and then calls nacitaj.
struct KeytableTest : SdlTest {
    std::string subor;
    // The output of making the home folder is captured and thrown away. The path is built last,
    // once the folder exists.
    void SetUp() override {
        SdlTest::SetUp();
        testing::internal::CaptureStdout();
        vytvorDomovskyAdresar();
        testing::internal::GetCapturedStdout();
        subor = std::string(getDomovskyAdresar()) + "/keytable.conf";
    }
    // Several tests have already called quitKeytable when this runs, so it has to accept a second
    // call in a row. Keys a test left held are let go here, or the next test would start with them
    // pressed.
    void TearDown() override {
        quitKeytable();
        testPustiKlavesy();
        SdlTest::TearDown();
    }
    // Loads the table; returns what went to standard output and standard error.
    std::pair<std::string, std::string> nacitaj() {
        // Both captures open before the load and are read after it, so a message is seen on the
        // stream it really went to.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        initKeytable();
        std::string out = testing::internal::GetCapturedStdout();
        return {out, testing::internal::GetCapturedStderr()};
    }
};

// Reads all five slots in order, with -1 for a slot without a key. Comparing the whole vector also
// catches a key that lands in the wrong slot or one bound too many.
std::vector<int> sloty(int akcia) {
    std::vector<int> v;
    for (int k = 0; k < 5; k++)
        v.push_back(getKlaves(akcia, k));
    return v;
}

} // namespace

// Each row is one table written, loaded, checked and unloaded. In the row of three lines, the
// first fills slots 0 to 2 with 97, 98 and 99, the second adds 100 and 101, and SDLK_f and the
// later SDLK_UP find no slot. The message about too many keys is also expected for exactly five on
// one line.
TEST_F(KeytableTest, ActionLinesBindTheirKeys) {
    struct Pripad {
        const char* co;
        std::string riadky;
        int akcia;
        std::vector<int> sloty;
        std::string out, err; // expected substrings ("" = nothing about this action)
    } pripady[] = {
        {"two keys",
         "POM_RIGHT_MOVE_UP SDLK_UP SDLK_KP8\n",
         POM_RIGHT_MOVE_UP,
         {273, 264, -1, -1, -1},
         "",
         ""},
        {"two lines of three keys: five bound, the sixth ignored",
         "POM_LEFT_SHOOT SDLK_a SDLK_b SDLK_c\nPOM_LEFT_SHOOT SDLK_d SDLK_e SDLK_f\nPOM_LEFT_SHOOT SDLK_UP\n",
         POM_LEFT_SHOOT,
         {97, 98, 99, 100, 101},
         "prilis velka klaves definovanych v POM_LEFT_SHOOT SDLK_d SDLK_e SDLK_f\n",
         ""},
        {"exactly five on one line",
         "POM_LEFT_MOVE_UP SDLK_a SDLK_b SDLK_c SDLK_d SDLK_e\n",
         POM_LEFT_MOVE_UP,
         {97, 98, 99, 100, 101},
         "prilis velka klaves definovanych v POM_LEFT_MOVE_UP SDLK_a",
         ""},
        {"unknown key keeps its slot",
         "POM_RIGHT_SHOOT SDLK_UP SDLK_NIC\tSDLK_KP8\n",
         POM_RIGHT_SHOOT,
         {273, -1, 264, -1, -1},
         "",
         "Kod klavesy SDLK_NIC nenajdeny !\n"},
        {"names are case-sensitive",
         "POM_LEFT_MOVE_DOWN SDLK_Up SDLK_a\n",
         POM_LEFT_MOVE_DOWN,
         {-1, 97, -1, -1, -1},
         "",
         "Kod klavesy SDLK_Up nenajdeny !\n"},
        {"missing action: the default table's keys",
         "POM_RIGHT_MOVE_UP SDLK_UP\n",
         POM_RIGHT_SWITCH_WEAPON,
         {303, 266, -1, -1, -1},
         "",
         "Kod akcie POM_RIGHT_SWITCH_WEAPON nenajdeny !\n"},
        {"a broken definition is no key: the default table's keys",
         "POM_RIGHT_MOVE_LEFT SDLK_BROKEN\n",
         POM_RIGHT_MOVE_LEFT,
         {276, 260, -1, -1, -1},
         "",
         "Kod klavesy SDLK_BROKEN nenajdeny !\n"},
        {"a code beyond an int is no key",
         "POM_RIGHT_MOVE_LEFT SDLK_HUGE\n",
         POM_RIGHT_MOVE_LEFT,
         {276, 260, -1, -1, -1},
         "",
         "Kod klavesy SDLK_HUGE nenajdeny !\n"},
    };
    for (const Pripad& p : pripady) {
        // The comment line names an action on purpose. If the reader took it, the row with the
        // missing action would find key 97 there instead of the default 303 and 266.
        testZapisSubor(subor,
                       std::string(definicie) + "# POM_RIGHT_SWITCH_WEAPON SDLK_a is a comment\n" + p.riadky);
        auto [out, err] = nacitaj();
        EXPECT_EQ(sloty(p.akcia), p.sloty) << p.co;
        if (!p.out.empty()) {
            EXPECT_NE(out.find(p.out), std::string::npos) << p.co << ": " << out;
        } else {
            // An empty expectation rules out only the message about too many keys; other output is
            // allowed.
            EXPECT_EQ(out.find("prilis velka"), std::string::npos) << p.co << ": " << out;
        }
        // Without an expected text nothing is checked: each row leaves most actions out, so the
        // error output is never empty.
        if (!p.err.empty()) {
            EXPECT_NE(err.find(p.err), std::string::npos) << p.co << ": " << err;
        }
        quitKeytable();
    }
}

TEST_F(KeytableTest, AnActionIsActiveWhileAnyOfItsKeysIsHeld) {
    // The unknown name fills the middle slot with -1, so 264 in the third slot is found only if
    // the search goes on past the gap.
    testZapisSubor(subor, std::string(definicie) + "POM_RIGHT_MOVE_UP SDLK_UP SDLK_NIC SDLK_KP8\n"
                                                   "POM_LEFT_MOVE_UP SDLK_a\n");
    nacitaj();
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_MOVE_UP), 0);
    testKlaves(264, 1);
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_MOVE_UP), 1);
    EXPECT_EQ(isStlacilKlaves(POM_LEFT_MOVE_UP), 0);
    // The first key is let go before the other goes down, which shows that either one is enough
    // alone.
    testKlaves(264, 0);
    testKlaves(273, 1);
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_MOVE_UP), 1);
    testKlaves(273, 0);
    testKlaves(97, 1);
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_MOVE_UP), 0);
    EXPECT_EQ(isStlacilKlaves(POM_LEFT_MOVE_UP), 1);
    // One below and one past the valid action numbers: both must answer 0 instead of reading
    // outside the table.
    EXPECT_EQ(isStlacilKlaves(-1), 0);
    EXPECT_EQ(isStlacilKlaves(POCET_AKCII), 0);
    // An empty slot (-1) never counts, whatever index 0 of the state array says.
    testKlaves(0, 1);
    EXPECT_EQ(isStlacilKlaves(POM_LEFT_SHOOT), 0);
}

// Both the key-down and the key-up of a short tap can come between two ticks: the tick still sees it,
// once, and a key of no action wakes nothing.
TEST_F(KeytableTest, APressBetweenTwoTicksCountsForTheNextTickOnly) {
    testZapisSubor(subor, std::string(definicie) + "POM_RIGHT_SHOOT SDLK_a\n"
                                                   "POM_PAUSE SDLK_b\n");
    nacitaj();
    // No key is set as held in this test, so a 1 can come only from the recorded press.
    zaznamenajStlacenie(97);
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_SHOOT), 1);
    EXPECT_EQ(isStlacilKlaves(POM_PAUSE), 0);
    zabudniStlacenia();
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_SHOOT), 0);
    zaznamenajStlacenie(98);
    EXPECT_EQ(isStlacilKlaves(POM_PAUSE), 1);
    zabudniStlacenia();
    // Code 99 has a name in the table but no action, and the other two codes lie outside the range
    // that can be recorded. None of them may show up in any action, including those that got
    // default keys.
    zaznamenajStlacenie(99);
    zaznamenajStlacenie(-5);
    zaznamenajStlacenie(NAJVYSSI_KOD + 1);
    for (int a = 0; a < POCET_AKCII; a++)
        EXPECT_EQ(isStlacilKlaves(a), 0) << a;
    zabudniStlacenia();
}

TEST_F(KeytableTest, TheDefaultTableIsCopiedOnceAndBindsEveryActionApart) {
    auto [out, err] = nacitaj();
    // The whole output is compared, so a first start may say this one line and nothing more.
    EXPECT_EQ(out, "vytvaram subor " + subor + "\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(testCitajSubor(subor), testCitajSubor("./data/keytable.conf"));
    std::set<int> pouzite;
    for (int a = 0; a < POCET_AKCII; a++) {
        EXPECT_NE(getKlaves(a, 0), -1) << "action " << a;
        for (int k = 0; k < 5; k++) {
            int kod = getKlaves(a, k);
            if (kod == -1) continue;
            EXPECT_TRUE(kod > 0 && kod <= 322) << kod;
            // insert returns false in second when the code is already in the set, so one key
            // shared by two actions, or listed twice in one, fails here.
            EXPECT_TRUE(pouzite.insert(kod).second) << "key " << kod << " bound twice";
        }
    }
    EXPECT_EQ(getKlaves(POM_RIGHT_MOVE_UP, 0), 273);
    EXPECT_EQ(getKlaves(POM_LEFT_MOVE_UP, 0), 119);
    quitKeytable();

    // The user's copy is kept as it is on the next start.
    testZapisSubor(subor, std::string(definicie) + "POM_RIGHT_MOVE_UP SDLK_a\n");
    // Empty output shows that nothing was copied this time, and key 97 that the user's own line
    // was read.
    auto [out2, err2] = nacitaj();
    EXPECT_EQ(out2, "");
    EXPECT_EQ(getKlaves(POM_RIGHT_MOVE_UP, 0), 97);
}

// A table cut short or garbled leaves no player without keys: what the file binds stays, every action it
// leaves without a key gets the default keys, and one line says so.
TEST_F(KeytableTest, EveryActionTheTableLeavesWithoutAKeyGetsTheDefaultKeys) {
    std::string predvolena = testCitajSubor("./data/keytable.conf");
    // Cuts the text just before the first POM_RIGHT_SHOOT. The first row then adds a piece of that
    // name without a line end, which must not count as the action.
    std::string polovica = predvolena.substr(0, predvolena.find("POM_RIGHT_SHOOT"));
    struct Pripad {
        const char* co;
        std::string obsah;
        // The numbers add up to 13 actions: the garbled table binds none, one own key leaves 12,
        // and the cut table still binds 4, so 9 are left.
        int bezKlavesy; // actions the file leaves without a key
    } pripady[] = {
        {"cut before the right player's shot", polovica + "POM_RIGHT_SH", 9},
        {"every key name garbled", "POM_RIGHT_MOVE_UP SDLK_\xff\nPOM_LEFT_SHOOT SDLKX\n", 13},
        {"a key of its own for one action", std::string(definicie) + "POM_LEFT_SHOOT SDLK_f\n", 12},
        {"the whole default table", predvolena, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        testZapisSubor(subor, p.obsah);
        auto [out, err] = nacitaj();
        for (int a = 0; a < POCET_AKCII; a++)
            EXPECT_NE(getKlaves(a, 0), -1) << "action " << a;
        EXPECT_EQ(getKlaves(POM_RIGHT_MOVE_UP, 0), 273);
        // The search text ends right after the key name, so the definition "SDLK_f = 102" does not
        // match it; only the row with its own action line expects 102.
        EXPECT_EQ(getKlaves(POM_LEFT_SHOOT, 0), p.obsah.find("SDLK_f\n") != std::string::npos ? 102 : 306);
        std::string veta = "Tabulka klaves " + subor + " necha " + std::to_string(p.bezKlavesy) +
                           " akcii bez klavesy: dostali predvolene klavesy z ./data/keytable.conf\n";
        size_t kde = err.find("Tabulka klaves");
        if (p.bezKlavesy) {
            EXPECT_NE(err.find(veta), std::string::npos) << err;
            // Searching from one past the first hit finds a second message if there is one.
            EXPECT_EQ(err.find("Tabulka klaves", kde + 1), std::string::npos) << "said once: " << err;
        } else {
            EXPECT_EQ(kde, std::string::npos) << err;
        }
        // The user's file is theirs: it is read, never mended.
        EXPECT_EQ(testCitajSubor(subor), p.obsah);
        quitKeytable();
    }
}

TEST_F(KeytableTest, AnUnreadableUserTableFallsBackToTheDefault) {
    testZapisSubor(subor, "");
    // An empty file counts as unreadable: the error names the default table, and its keys are
    // used.
    auto [out, err] = nacitaj();
    EXPECT_NE(err.find("./data/keytable.conf"), std::string::npos) << err;
    EXPECT_EQ(getKlaves(POM_RIGHT_MOVE_UP, 0), 273);
    quitKeytable();

    // Neither table: no keys, no crash.
    testKopiaHry();
    // The path is relative, so testKopiaHry has to stay before this line. The test stops if the
    // file cannot be removed, because the default keys would then still load.
    ASSERT_EQ(unlink("./data/keytable.conf"), 0);
    unlink(subor.c_str());
    nacitaj();
    for (int a = 0; a < POCET_AKCII; a++)
        EXPECT_EQ(sloty(a), std::vector<int>(5, -1));
    // 273 is the default key of this action. Held with no table loaded, it must still do nothing.
    testKlaves(273, 1);
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_MOVE_UP), 0);
}
