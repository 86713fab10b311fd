// The Controls screen and the key table it writes: the file read back, old tables, the capture and
// conflict rules, the screen driven with a mouse and keys, and with a pad alone (joystick events
// through SDL's queue and the game's own event handling).
#include "app.h"
#include "interface.h"
#include "jazyk.h"
#include "keytable.h"
#include "ovladac.h"
#include "ovladanie.h"
#include "testenv.h"
#include "widget_button.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const int PAD = OVLADAC_ZAKLAD; // pad 0, button 0
const int PAD1 = OVLADAC_ZAKLAD + 100;

struct OvladanieTest : SdlTest {
    std::string subor;
    void SetUp() override {
        SdlTest::SetUp();
        testAnglickaHra();
        subor = std::string(getDomovskyAdresar()) + "/keytable.conf";
        tiho([] { initKeytable(); });
        initButton();
        initOvladanie();
    }
    void TearDown() override {
        quitOvladanie();
        quitButton();
        quitKeytable();
        testNastavMys(0, 0, 0, 0);
        testPustiKlavesy();
        SdlTest::TearDown();
    }
    template <class F> static std::string tiho(F f) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        f();
        testing::internal::GetCapturedStdout();
        return testing::internal::GetCapturedStderr();
    }
};

void prazdna(TabulkaKlaves t) {
    for (int a = 0; a < POCET_AKCII; a++)
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
            t[a][k] = -1;
}

std::vector<int> riadok(const TabulkaKlaves t, int a) {
    return std::vector<int>(t[a], t[a] + KLAVESY_NA_AKCIU);
}

void tik() {
    akciaOvladanie();
    kresliOvladanie();
}

void klik(int x, int y) {
    testKlik(x, y, tik);
}

// The middle of slot k of row r, as the screen lays them out.
void klikSlot(int r, int k, Uint8 tlacidlo = SDL_BUTTON(1)) {
    int x = 170 + k * 93 + 45, y = 156 + r * 34 + 14;
    testNastavMys(1, x, y, tlacidlo);
    tik();
    testNastavMys(1, x, y, 0);
    for (int i = 0; i < 11; i++)
        tik();
}

// One event through SDL's queue into the game's event handling, as the main loop hands it over.
void udalost(SDL_Event e) {
    SDL_Event von;
    while (SDL_PollEvent(&von)) {
    }
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    ASSERT_EQ(SDL_PollEvent(&von), 1);
    EXPECT_EQ(spracujUdalost(&von), 1);
}

void klaves(SDLKey k) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.state = SDL_PRESSED;
    udalost(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    udalost(e);
    tik(); // the game ticks between a key and the next click
}

void tlacidlo(int pad, int b, int drzi) {
    SDL_Event e = {};
    e.type = drzi ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = (Uint8)pad;
    e.jbutton.button = (Uint8)b;
    e.jbutton.state = drzi ? SDL_PRESSED : SDL_RELEASED;
    udalost(e);
}

void os(int pad, int a, int hodnota) {
    SDL_Event e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = (Uint8)pad;
    e.jaxis.axis = (Uint8)a;
    e.jaxis.value = (Sint16)hodnota;
    udalost(e);
}

void hat(int pad, int hodnota) {
    SDL_Event e = {};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = (Uint8)pad;
    e.jhat.value = (Uint8)hodnota;
    udalost(e);
}

// A tick of the running game: the pad moves the pointer, then the screen's tick and frame.
void herny_tik() {
    SDL_Event e = {};
    e.type = SDL_USEREVENT;
    e.user.code = 0;
    spracujJoystick(&e);
    tik();
}

} // namespace

// Whatever the table holds, the file written loads back to the same bindings, both through the game's
// own start-up and through the reader the Controls screen uses.
TEST_F(OvladanieTest, WrittenTableLoadsBackToTheSameBindings) {
    struct Pripad {
        const char* co;
        std::vector<std::pair<int, std::vector<int>>> akcie;
    } pripady[] = {
        {"named keys", {{POM_RIGHT_SHOOT, {305, 256, 271}}, {POM_LEFT_MOVE_UP, {119}}}},
        {"five keys", {{POM_LEFT_SHOOT, {'a', 'b', 'c', 'd', 'e'}}}},
        {"keys without an SDL name", {{POM_RIGHT_MOVE_UP, {37, 65, 160, 255, 297}}}},
        {"function keys and the top code", {{POM_PAUSE, {282, 296, 322}}}},
        {"digits and punctuation", {{POM_LEFT_MOVE_DOWN, {'0', '9', ';', '[', '`'}}}},
        {"pad entries", {{POM_RIGHT_MOVE_LEFT, {PAD + 3, PAD + 40, PAD + 55, PAD1 + 60, PAD1 + 63}}}},
        {"keys and pads mixed", {{POM_LEFT_SWITCH_WEAPON, {9, PAD1 + 31, 304}}, {POM_PAUSE, {112, PAD + 7}}}},
        {"nothing bound", {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        TabulkaKlaves t, spat;
        prazdna(t);
        for (const auto& a : p.akcie)
            for (size_t k = 0; k < a.second.size(); k++)
                t[a.first][k] = a.second[k];
        ASSERT_EQ(zapisTabulkuKlaves(subor.c_str(), t), 1);
        std::string chyby = tiho([&] { ASSERT_EQ(citajTabulkuKlaves(subor.c_str(), spat), 1); });
        EXPECT_EQ(chyby.find("Kod klavesy"), std::string::npos) << chyby;
        EXPECT_EQ(chyby.find("Kod ovladaca"), std::string::npos) << chyby;
        tiho([] { initKeytable(); });
        for (int a = 0; a < POCET_AKCII; a++) {
            EXPECT_EQ(riadok(spat, a), riadok(t, a)) << nazovAkcie(a);
            // At start-up an action without a key takes the shipped keys instead.
            for (int k = 0; t[a][0] >= 0 && k < KLAVESY_NA_AKCIU; k++)
                EXPECT_EQ(getKlaves(a, k), t[a][k]) << nazovAkcie(a) << " slot " << k;
        }
    }
}

// The file stays readable by a reader that follows the old rules to the letter: every key definition
// line has its four fields, no comment holds a binding word, and every key is named for the reader.
TEST_F(OvladanieTest, WrittenFileNamesEveryKeyAndKeepsTheFormat) {
    TabulkaKlaves t;
    prazdna(t);
    t[POM_RIGHT_SHOOT][0] = 305;
    t[POM_RIGHT_SHOOT][1] = PAD + 2;
    t[POM_LEFT_MOVE_UP][0] = 'w';
    ASSERT_EQ(zapisTabulkuKlaves(subor.c_str(), t), 1);
    std::string s = testCitajSubor(subor);
    EXPECT_NE(s.find("keycode SDLK_RCTRL = 305 # right ctrl\n"), std::string::npos) << s;
    EXPECT_NE(s.find("keycode SDLK_w = 119 # w\n"), std::string::npos) << s;
    EXPECT_NE(s.find("# right ctrl, pad1 B2\nPOM_RIGHT_SHOOT SDLK_RCTRL JOY0_BUTTON2\n"), std::string::npos)
        << s;
    size_t zac = 0;
    while (zac < s.size()) {
        size_t kon = s.find('\n', zac);
        ASSERT_NE(kon, std::string::npos) << "the last line ends with its newline";
        std::string r = s.substr(zac, kon - zac);
        zac = kon + 1;
        if (r.rfind("keycode", 0) == 0) {
            char a[64], b[64], c[64];
            int kod;
            EXPECT_EQ(sscanf(r.c_str(), "%63s %63s %63s %d", a, b, c, &kod), 4) << r;
        } else if (!r.empty() && r[0] == '#') {
            EXPECT_EQ(r.find("POM_"), std::string::npos) << r;
        } else if (!r.empty()) {
            EXPECT_EQ(r.rfind("POM_", 0), 0u) << "only definition, action and comment lines: " << r;
        }
    }
    std::string prve = s;
    ASSERT_EQ(zapisTabulkuKlaves(subor.c_str(), t), 1);
    EXPECT_EQ(testCitajSubor(subor), prve) << "the same table gives the same file";
}

// A key table from before the pause could be bound loads exactly as it did, and P still pauses.
TEST_F(OvladanieTest, OldKeyTableLoadsUnchanged) {
    std::string stara = "keycode SDLK_UP = 273\nkeycode SDLK_w = 119\nkeycode SDLK_RCTRL = 305\n"
                        "POM_RIGHT_MOVE_UP SDLK_UP\nPOM_RIGHT_SHOOT SDLK_RCTRL\nPOM_LEFT_MOVE_UP SDLK_w\n";
    testZapisSubor(subor, stara);
    tiho([] { initKeytable(); });
    EXPECT_EQ(testCitajSubor(subor), stara) << "loading never rewrites the user's file";
    EXPECT_EQ(getKlaves(POM_RIGHT_MOVE_UP, 0), 273);
    EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, 0), 305);
    EXPECT_EQ(getKlaves(POM_LEFT_MOVE_UP, 0), 119);
    EXPECT_EQ(getKlaves(POM_RIGHT_MOVE_UP, 1), -1) << "the file's own keys only, where it has some";
    EXPECT_EQ(isStlacilKlaves(POM_PAUSE), 0);
    testKlaves(SDLK_p, 1);
    EXPECT_EQ(isStlacilKlaves(POM_PAUSE), 1) << "no pause line: P pauses";
    testKlaves(SDLK_p, 0);

    // Once the table binds the pause, only its own keys do.
    testZapisSubor(subor, stara + "keycode SDLK_o = 111\nPOM_PAUSE SDLK_o\n");
    tiho([] { initKeytable(); });
    testKlaves(SDLK_p, 1);
    EXPECT_EQ(isStlacilKlaves(POM_PAUSE), 0);
    testKlaves(SDLK_p, 0);
    testKlaves(SDLK_o, 1);
    EXPECT_EQ(isStlacilKlaves(POM_PAUSE), 1);
}

TEST_F(OvladanieTest, ShippedTableBindsThePauseToP) {
    TabulkaKlaves t;
    tiho([&] { ASSERT_EQ(citajTabulkuKlaves("./data/keytable.conf", t), 1); });
    EXPECT_EQ(t[POM_PAUSE][0], SDLK_p);
    EXPECT_EQ(t[POM_RIGHT_MOVE_UP][0], SDLK_UP);
    EXPECT_EQ(citajTabulkuKlaves("./data/no-such-table.conf", t), 0);
    for (int a = 0; a < POCET_AKCII; a++)
        EXPECT_EQ(riadok(t, a), std::vector<int>(5, -1)) << "a missing file binds nothing";
}

// Reading another file leaves the bindings in effect alone.
TEST_F(OvladanieTest, ReadingAnotherTableKeepsTheBindingsInEffect) {
    testZapisSubor(subor, "keycode SDLK_a = 97\nPOM_RIGHT_SHOOT SDLK_a\n");
    tiho([] { initKeytable(); });
    std::string ina = testDocasnyAdresar("ina") + "/ina.conf";
    testZapisSubor(ina, "keycode SDLK_b = 98\nPOM_RIGHT_SHOOT SDLK_b\nPOM_LEFT_SHOOT JOY0_BUTTON1\n");
    TabulkaKlaves t;
    tiho([&] { citajTabulkuKlaves(ina.c_str(), t); });
    EXPECT_EQ(t[POM_RIGHT_SHOOT][0], 98);
    EXPECT_EQ(t[POM_LEFT_SHOOT][0], PAD + 1);
    EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, 0), 97);
    EXPECT_EQ(getKlaves(POM_LEFT_SHOOT, 0), SDLK_LCTRL) << "the shipped key, not the other file's pad";
    // This table has no pad entry: the pads keep their default binding.
    tlacidlo(0, 0, 1);
    miesto_v_hre = MIESTO_HRA;
    EXPECT_EQ(isStlacilKlaves(POM_RIGHT_SHOOT), 1);
    tlacidlo(0, 0, 0);
}

TEST_F(OvladanieTest, CaptureAndConflictRules) {
    struct Pripad {
        const char* co;
        std::vector<int> pred0, pred1; // right shoot, left shoot before
        int akcia, slot, kod, presun;
        int konflikt; // what konfliktVstupu says first
        std::vector<int> po0, po1;
    } pripady[] = {
        {"a free key into an empty slot", {305}, {306}, POM_RIGHT_SHOOT, 1, 97, 0, -1, {305, 97}, {306}},
        {"a slot past the bound ones takes the first free one",
         {305},
         {},
         POM_RIGHT_SHOOT,
         4,
         97,
         0,
         -1,
         {305, 97},
         {}},
        {"a bound slot is replaced", {305, 256}, {}, POM_RIGHT_SHOOT, 0, 97, 0, -1, {97, 256}, {}},
        {"the action has it already", {305, 97}, {}, POM_RIGHT_SHOOT, 0, 97, 0, -2, {97, 305}, {}},
        {"moved from the other player",
         {305},
         {306, 97},
         POM_RIGHT_SHOOT,
         1,
         97,
         1,
         POM_LEFT_SHOOT,
         {305, 97},
         {306}},
        {"kept on both", {305}, {306, 97}, POM_RIGHT_SHOOT, 1, 97, 0, POM_LEFT_SHOOT, {305, 97}, {306, 97}},
        {"moving the only key leaves the other empty",
         {},
         {97},
         POM_RIGHT_SHOOT,
         0,
         97,
         1,
         POM_LEFT_SHOOT,
         {97},
         {}},
        {"pad entries conflict as keys do",
         {PAD + 4},
         {PAD + 2},
         POM_LEFT_SHOOT,
         0,
         PAD + 4,
         1,
         POM_RIGHT_SHOOT,
         {},
         {PAD + 4}},
        {"the full fifth slot", {1, 2, 3, 4, 5}, {}, POM_RIGHT_SHOOT, 4, 97, 0, -1, {1, 2, 3, 4, 97}, {}},
        {"found in the other's fifth slot",
         {},
         {1, 2, 3, 4, 97},
         POM_RIGHT_SHOOT,
         0,
         97,
         1,
         POM_LEFT_SHOOT,
         {97},
         {1, 2, 3, 4}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        TabulkaKlaves t;
        prazdna(t);
        for (size_t k = 0; k < p.pred0.size(); k++)
            t[POM_RIGHT_SHOOT][k] = p.pred0[k];
        for (size_t k = 0; k < p.pred1.size(); k++)
            t[POM_LEFT_SHOOT][k] = p.pred1[k];
        EXPECT_EQ(konfliktVstupu(t, p.akcia, p.kod), p.konflikt);
        priradVstup(t, p.akcia, p.slot, p.kod, p.presun);
        std::vector<int> po0 = p.po0, po1 = p.po1;
        po0.resize(5, -1);
        po1.resize(5, -1);
        EXPECT_EQ(riadok(t, POM_RIGHT_SHOOT), po0);
        EXPECT_EQ(riadok(t, POM_LEFT_SHOOT), po1);
    }
    TabulkaKlaves t;
    prazdna(t);
    t[POM_PAUSE][0] = 1;
    t[POM_PAUSE][1] = 2;
    t[POM_PAUSE][2] = 3;
    vymazVstup(t, POM_PAUSE, 0);
    EXPECT_EQ(riadok(t, POM_PAUSE), (std::vector<int>{2, 3, -1, -1, -1})) << "a cleared slot closes up";
}

TEST_F(OvladanieTest, RowsCoverEveryActionOfBothPages) {
    std::vector<int> videne(POCET_AKCII, 0);
    for (int h = 0; h < 2; h++)
        for (int r = 0; r < 7; r++)
            videne[akciaRiadku(h, r)]++;
    for (int a = 0; a < POCET_AKCII; a++)
        EXPECT_EQ(videne[a], a == POM_PAUSE ? 2 : 1) << nazovAkcie(a);
    EXPECT_EQ(akciaRiadku(0, 0), POM_RIGHT_MOVE_UP);
    EXPECT_EQ(akciaRiadku(0, 1), POM_RIGHT_MOVE_DOWN);
    EXPECT_EQ(akciaRiadku(1, 3), POM_LEFT_MOVE_RIGHT);
    EXPECT_EQ(akciaRiadku(0, 7), -1);
}

// The screen with a mouse and keys: bind, ask, move or keep, cancel, defaults, and Ok writes the file
// that the game then plays with.
TEST_F(OvladanieTest, ScreenBindsAsksAndWrites) {
    otvorOvladanie();
    ASSERT_EQ(miesto_v_hre, (unsigned)MIESTO_OVLADANIE);
    tik();
    int slot, otazka;
    klikSlot(4, 3); // right player, shoot, slot 3 (the first free one is 3: right ctrl, [0], enter)
    EXPECT_EQ(stavOvladania(&slot, &otazka), POM_RIGHT_SHOOT);
    klaves(SDLK_x);
    EXPECT_EQ(stavOvladania(&slot, &otazka), -1);
    TabulkaKlaves t;
    testTabulkaOvladania(t);
    EXPECT_EQ(t[POM_RIGHT_SHOOT][3], SDLK_x);

    // Escape ends a capture and binds nothing.
    klikSlot(0, 2);
    EXPECT_EQ(stavOvladania(nullptr, nullptr), POM_RIGHT_MOVE_UP);
    klaves(SDLK_ESCAPE);
    EXPECT_EQ(stavOvladania(nullptr, nullptr), -1);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_OVLADANIE) << "the first Escape only ends the capture";
    testTabulkaOvladania(t);
    EXPECT_EQ(t[POM_RIGHT_MOVE_UP][2], -1);

    // A key of the left player is asked about; "Move" takes it over.
    klikSlot(0, 2);
    klaves(SDLK_w);
    EXPECT_EQ(stavOvladania(&slot, &otazka), POM_RIGHT_MOVE_UP);
    EXPECT_EQ(otazka, POM_LEFT_MOVE_UP);
    klik(220, 456); // Move
    EXPECT_EQ(stavOvladania(nullptr, &otazka), -1);
    EXPECT_EQ(otazka, -1);
    testTabulkaOvladania(t);
    EXPECT_EQ(t[POM_RIGHT_MOVE_UP][2], SDLK_w);
    EXPECT_EQ(t[POM_LEFT_MOVE_UP][0], -1);

    // "Keep both" on the left player's page.
    klik(425, 128);
    klikSlot(4, 2); // left shoot: left ctrl, space, then this
    klaves(SDLK_x);
    EXPECT_EQ(stavOvladania(nullptr, &otazka), POM_LEFT_SHOOT);
    EXPECT_EQ(otazka, POM_RIGHT_SHOOT);
    klik(415, 456); // Keep both
    testTabulkaOvladania(t);
    EXPECT_EQ(t[POM_LEFT_SHOOT][2], SDLK_x);
    EXPECT_EQ(t[POM_RIGHT_SHOOT][3], SDLK_x);

    // A right click clears a slot; F1 is never bound.
    klikSlot(4, 0, SDL_BUTTON(3));
    testTabulkaOvladania(t);
    EXPECT_EQ(t[POM_LEFT_SHOOT][0], SDLK_SPACE);
    klikSlot(5, 0);
    klaves(SDLK_F1);
    EXPECT_EQ(stavOvladania(nullptr, nullptr), POM_LEFT_SWITCH_WEAPON);
    klaves(SDLK_ESCAPE);

    // Ok refuses a table that leaves an action without a key (the game would hand it the shipped keys
    // again) and shows that action's page.
    std::string pred = testCitajSubor(subor);
    klik(320, 128); // the right player's page
    klik(515, 456);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_OVLADANIE);
    EXPECT_EQ(testCitajSubor(subor), pred);
    klikSlot(0, 0); // on the left player's page again: move up
    EXPECT_EQ(stavOvladania(nullptr, nullptr), POM_LEFT_MOVE_UP);
    klaves(SDLK_i);

    // Ok writes the file and the game plays with it at once.
    klik(515, 456);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA);
    EXPECT_NE(testCitajSubor(subor), pred);
    EXPECT_EQ(getKlaves(POM_RIGHT_MOVE_UP, 2), SDLK_w);
    EXPECT_EQ(getKlaves(POM_LEFT_MOVE_UP, 0), SDLK_i);
    EXPECT_EQ(getKlaves(POM_LEFT_MOVE_UP, 1), -1);
    EXPECT_EQ(getKlaves(POM_LEFT_SHOOT, 1), SDLK_x);
    TabulkaKlaves zoSuboru;
    tiho([&] { citajTabulkuKlaves(subor.c_str(), zoSuboru); });
    testTabulkaOvladania(t);
    for (int a = 0; a < POCET_AKCII; a++)
        EXPECT_EQ(riadok(zoSuboru, a), riadok(t, a)) << nazovAkcie(a);
}

TEST_F(OvladanieTest, CancelAndEscapeKeepTheFileDefaultsRestoreTheShippedTable) {
    std::string pred = testCitajSubor(subor);
    struct Pripad {
        const char* co;
        void (*odchod)();
    } pripady[] = {
        {"Cancel", [] { klik(320, 456); }},
        {"Escape", [] { klaves(SDLK_ESCAPE); }},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        otvorOvladanie();
        tik();
        klikSlot(4, 0, SDL_BUTTON(3));
        p.odchod();
        EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA);
        EXPECT_EQ(testCitajSubor(subor), pred);
        EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, 0), SDLK_RCTRL);
    }

    testZapisSubor(subor, "keycode SDLK_a = 97\nPOM_RIGHT_SHOOT SDLK_a\n");
    tiho([] { initKeytable(); });
    otvorOvladanie();
    tik();
    klik(120, 456); // Defaults
    TabulkaKlaves t, dodane;
    testTabulkaOvladania(t);
    tiho([&] { citajTabulkuKlaves("./data/keytable.conf", dodane); });
    for (int a = 0; a < POCET_AKCII; a++)
        EXPECT_EQ(riadok(t, a), riadok(dodane, a)) << nazovAkcie(a);
    klik(515, 456);
    EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, 0), SDLK_RCTRL);
    EXPECT_EQ(getKlaves(POM_PAUSE, 0), SDLK_p);
}

TEST_F(OvladanieTest, PadInputsAreCapturedOnTheirPress) {
    struct Pripad {
        const char* co;
        void (*pred)(); // what the pad does before the capture starts
        void (*vstup)();
        int kod; // -1: nothing is bound
    } pripady[] = {
        {"a button", [] {}, [] { tlacidlo(1, 5, 1); }, PAD1 + 5},
        {"a stick pushed", [] {}, [] { os(0, 1, -30000); }, PAD + 42},
        {"a stick to the plus side", [] {}, [] { os(0, 2, 25000); }, PAD + 45},
        {"a stick only nudged", [] {}, [] { os(0, 0, 5000); }, -1},
        {"a stick held since before", [] { os(0, 0, 30000); }, [] { os(0, 0, 31000); }, -1},
        {"a hat direction", [] {}, [] { hat(1, SDL_HAT_LEFT); }, PAD1 + 63},
        {"a hat released", [] { hat(0, SDL_HAT_UP); }, [] { hat(0, SDL_HAT_CENTERED); }, -1},
        {"a button let go", [] { tlacidlo(0, 4, 1); }, [] { tlacidlo(0, 4, 0); }, -1},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        tiho([] { initKeytable(); }); // also forgets what the pads held
        otvorOvladanie();
        tik();
        p.pred();
        klikSlot(6, 1); // the pause, its second slot
        ASSERT_EQ(stavOvladania(nullptr, nullptr), POM_PAUSE);
        p.vstup();
        TabulkaKlaves t;
        testTabulkaOvladania(t);
        EXPECT_EQ(t[POM_PAUSE][1], p.kod);
        EXPECT_EQ(stavOvladania(nullptr, nullptr), p.kod < 0 ? POM_PAUSE : -1);
        klaves(SDLK_ESCAPE);
        klaves(SDLK_ESCAPE);
    }
}

// With a pad alone: the stick moves the pointer, the first button clicks, any pad input binds, and Ok
// is reached and pressed the same way. A capture nobody answers ends by itself.
TEST_F(OvladanieTest, UsableWithAPadAlone) {
    testNastavMys(0, 0, 0, 0);
    otvorOvladanie();
    SDL_WarpMouse(10, 10);
    herny_tik();
    // Walk the pointer with the stick to the right player's shoot row, slot 3.
    auto dojdi = [](int x, int y) {
        for (int i = 0; i < 400; i++) {
            int mx, my;
            SDL_GetMouseState(&mx, &my);
            if (abs(mx - x) < 8 && abs(my - y) < 8) break;
            os(0, 0, mx < x - 4 ? 32767 : mx > x + 4 ? -32767 : 0);
            os(0, 1, my < y - 4 ? 32767 : my > y + 4 ? -32767 : 0);
            herny_tik();
        }
        os(0, 0, 0);
        os(0, 1, 0);
        int mx, my;
        SDL_GetMouseState(&mx, &my);
        EXPECT_LT(abs(mx - x), 8);
        EXPECT_LT(abs(my - y), 8);
    };
    auto stlac = [](int b) {
        herny_tik();
        tlacidlo(0, b, 1);
        herny_tik();
        tlacidlo(0, b, 0);
        for (int i = 0; i < 11; i++)
            herny_tik();
    };
    dojdi(170 + 3 * 93 + 45, 156 + 4 * 34 + 14);
    stlac(0);
    ASSERT_EQ(stavOvladania(nullptr, nullptr), POM_RIGHT_SHOOT);
    stlac(0); // the click button itself may be bound; the press is no click
    EXPECT_EQ(stavOvladania(nullptr, nullptr), -1);
    TabulkaKlaves t;
    testTabulkaOvladania(t);
    EXPECT_EQ(t[POM_RIGHT_SHOOT][3], PAD);

    dojdi(170 + 1 * 93 + 45, 156 + 6 * 34 + 14);
    stlac(0);
    ASSERT_EQ(stavOvladania(nullptr, nullptr), POM_PAUSE);
    for (int i = 0; i < 400 && stavOvladania(nullptr, nullptr) >= 0; i++)
        herny_tik();
    EXPECT_EQ(stavOvladania(nullptr, nullptr), -1) << "an unanswered capture ends by itself";

    dojdi(170 + 1 * 93 + 45, 156 + 6 * 34 + 14);
    stlac(0);
    hat(0, SDL_HAT_DOWN);
    hat(0, SDL_HAT_CENTERED);
    testTabulkaOvladania(t);
    EXPECT_EQ(t[POM_PAUSE][1], PAD + 62);

    dojdi(515, 456);
    stlac(0);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA);
    EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, 3), PAD);
    EXPECT_EQ(getKlaves(POM_PAUSE, 1), PAD + 62);
    std::string s = testCitajSubor(subor);
    EXPECT_NE(s.find("POM_RIGHT_SHOOT SDLK_RCTRL SDLK_KP0 SDLK_KP_ENTER JOY0_BUTTON0\n"), std::string::npos)
        << s;
    EXPECT_NE(s.find("POM_PAUSE SDLK_p JOY0_HAT0_DOWN\n"), std::string::npos) << s;
}

TEST_F(OvladanieTest, PadEntryNamesAreTheOnesTheTableReads) {
    for (int pad = 0; pad < POCET_OVLADACOV; pad++)
        for (int k = 0; k < 100; k++) {
            int kod = OVLADAC_ZAKLAD + 100 * pad + k;
            char meno[64];
            bool je = menoOvladaca(kod, meno, sizeof meno);
            bool platny = k < 32 || (k >= 40 && k < 56) || (k >= 60 && k < 64);
            EXPECT_EQ(je, platny) << kod;
            if (je) {
                EXPECT_EQ(kodOvladaca(meno), kod) << meno;
            }
        }
    char buf[64];
    EXPECT_FALSE(menoOvladaca(OVLADAC_ZAKLAD + 200, buf, sizeof buf));
    EXPECT_FALSE(menoOvladaca(5, buf, sizeof buf));
    popisOvladaca(PAD1 + 41, buf, sizeof buf);
    EXPECT_STREQ(buf, "pad2 X+");
    popisOvladaca(PAD + 47, buf, sizeof buf);
    EXPECT_STREQ(buf, "pad1 A3+");
}
