// Gamepads: pad entry names in the key table, the default pads, joystick events pushed through SDL's
// own queue and the event handling, the pointer and click in the menus, and Start as the pause key.
#include "app.h"
#include "interface.h"
#include "keytable.h"
#include "ovladac.h"
#include "testenv.h"

#include <string>
#include <vector>

namespace {

const char* const definicie = "keycode SDLK_a = 97\nkeycode SDLK_b = 98\nkeycode SDLK_c = 99\n";

struct OvladacTest : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        testing::internal::CaptureStdout();
        vytvorDomovskyAdresar();
        testing::internal::GetCapturedStdout();
        miesto_v_hre = MIESTO_HRA;
    }
    void TearDown() override {
        quitKeytable();
        testPustiKlavesy();
        SdlTest::TearDown();
    }
    std::string nacitaj(const std::string& obsah) {
        testZapisSubor(std::string(getDomovskyAdresar()) + "/keytable.conf", obsah);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        initKeytable();
        testing::internal::GetCapturedStdout();
        return testing::internal::GetCapturedStderr();
    }
};

// Pushes one event into SDL's queue and hands what comes out to the game's event handling.
void udalost(SDL_Event e) {
    SDL_Event von;
    while (SDL_PollEvent(&von)) { // the pointer's own motion events
    }
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    ASSERT_EQ(SDL_PollEvent(&von), 1);
    ASSERT_EQ(von.type, e.type);
    EXPECT_EQ(spracujUdalost(&von), 1);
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
    e.jhat.hat = 0;
    e.jhat.value = (Uint8)hodnota;
    udalost(e);
}
void tik() {
    SDL_Event e = {};
    e.type = SDL_USEREVENT;
    e.user.code = 1; // not the game's tick: only the pad's part of the handling runs
    spracujJoystick(&e);
    e.user.code = 0;
    spracujJoystick(&e);
}

// Which of the twelve player actions are active now (Start holds the pause).
std::vector<int> aktivne() {
    std::vector<int> v;
    for (int a = 0; a < POM_PAUSE; a++)
        if (isStlacilKlaves(a)) v.push_back(a);
    return v;
}

} // namespace

TEST_F(OvladacTest, EntryNames) {
    struct Pripad {
        const char* meno;
        int kod;
    } pripady[] = {
        {"JOY0_BUTTON0", 1000},
        {"JOY0_BUTTON1", 1001},
        {"JOY1_BUTTON31", 1131},
        {"JOY0_AXIS0-", 1040},
        {"JOY0_AXIS0+", 1041},
        {"JOY1_AXIS7+", 1155},
        {"JOY0_HAT0_UP", 1060},
        {"JOY1_HAT0_LEFT", 1163},
        {"JOY2_BUTTON0", -1},
        {"JOY0_BUTTON32", -1},
        {"JOY0_AXIS8-", -1},
        {"JOY0_AXIS0", -1},
        {"JOY0_AXIS0-x", -1},
        {"JOY0_HAT0_NORTH", -1},
        {"JOY0_HAT1_UP", -1},
        {"JOY", -1},
        {"JOYX_BUTTON0", -1},
        {"JOY0BUTTON0", -1},
        {"JOY0_BUTTON", -1},
        {"SDLK_a", -1},
        {"JOY0_BUTTON99999999999", -1},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(kodOvladaca(p.meno), p.kod) << p.meno;
    EXPECT_EQ(kodOvladaca(nullptr), -1);
}

// A key table without pad entries (every older file): the first pad drives the right player, the
// second the left one; a stick counts only past a third of its travel.
TEST_F(OvladacTest, WithoutPadEntriesTheFirstPadIsTheRightPlayer) {
    ASSERT_EQ(nacitaj(std::string(definicie) + "POM_RIGHT_SHOOT SDLK_a\nPOM_LEFT_SHOOT SDLK_b\n")
                  .find("Kod ovladaca"),
              std::string::npos);
    EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, 0), 97);
    EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, 1), -1) << "no slot is taken by the default pads";
    struct Pripad {
        void (*pohyb)(int);
        std::vector<int> cakane;
    } pripady[] = {
        {[](int v) { os(0, 1, v ? -30000 : 0); }, {POM_RIGHT_MOVE_UP}},
        {[](int v) { os(0, 1, v ? 30000 : 0); }, {POM_RIGHT_MOVE_DOWN}},
        {[](int v) { os(0, 0, v ? -20000 : 0); }, {POM_RIGHT_MOVE_LEFT}},
        {[](int v) { os(0, 0, v ? 5000 : 0); }, {}},
        {[](int v) { hat(0, v ? SDL_HAT_RIGHTUP : SDL_HAT_CENTERED); },
         {POM_RIGHT_MOVE_UP, POM_RIGHT_MOVE_RIGHT}},
        {[](int v) { tlacidlo(0, 0, v); }, {POM_RIGHT_SHOOT}},
        {[](int v) { tlacidlo(0, 3, v); }, {POM_RIGHT_SWITCH_WEAPON}},
        {[](int v) { tlacidlo(1, 0, v); }, {POM_LEFT_SHOOT}},
        {[](int v) { os(1, 1, v ? -32768 : 0); }, {POM_LEFT_MOVE_UP}},
        {[](int v) { hat(1, v ? SDL_HAT_DOWN : SDL_HAT_CENTERED); }, {POM_LEFT_MOVE_DOWN}},
        {[](int v) { tlacidlo(1, 1, v); }, {POM_LEFT_SWITCH_WEAPON}},
        {[](int v) { tlacidlo(2, 0, v); }, {}}, // a third pad is not ours
        {[](int v) { os(0, 9, v ? 30000 : 0); }, {}},
    };
    for (const Pripad& p : pripady) {
        p.pohyb(1);
        EXPECT_EQ(aktivne(), p.cakane);
        p.pohyb(0);
        EXPECT_EQ(aktivne(), std::vector<int>{});
    }
}

// Pad entries in the key table replace the default pads and share an action's five slots with keys,
// in the order the line gives them.
TEST_F(OvladacTest, TheKeyTableBindsPadsBesideKeys) {
    std::string chyba =
        nacitaj(std::string(definicie) +
                "POM_LEFT_MOVE_UP SDLK_a JOY0_AXIS1- JOY0_HAT0_UP\n"
                "POM_RIGHT_SHOOT SDLK_a JOY1_BUTTON5 SDLK_b JOY1_BUTTON6 SDLK_c JOY1_BUTTON7\n"
                "POM_LEFT_SHOOT JOY0_BUTTON40 SDLK_b\n");
    EXPECT_NE(chyba.find("Kod ovladaca JOY0_BUTTON40 nenajdeny !\n"), std::string::npos);
    std::vector<int> cakane = {97, 1105, 98, 1106, 99};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(getKlaves(POM_RIGHT_SHOOT, k), cakane[k]) << k;
    EXPECT_EQ(getKlaves(POM_LEFT_SHOOT, 0), -1);
    EXPECT_EQ(getKlaves(POM_LEFT_SHOOT, 1), 98);
    os(0, 1, -30000);
    EXPECT_EQ(aktivne(), std::vector<int>{POM_LEFT_MOVE_UP}) << "pad 0 is where the table put it";
    os(0, 1, 0);
    hat(0, SDL_HAT_UP);
    EXPECT_EQ(aktivne(), std::vector<int>{POM_LEFT_MOVE_UP});
    hat(0, SDL_HAT_CENTERED);
    tlacidlo(0, 0, 1);
    EXPECT_EQ(aktivne(), std::vector<int>{}) << "the default pads are off";
    tlacidlo(0, 0, 0);
    tlacidlo(1, 6, 1);
    EXPECT_EQ(aktivne(), std::vector<int>{POM_RIGHT_SHOOT});
    tlacidlo(1, 6, 0);
    tlacidlo(1, 7, 1); // the sixth entry was never bound
    EXPECT_EQ(aktivne(), std::vector<int>{});
    tlacidlo(1, 7, 0);
}

// Outside a match the stick and the hat move the pointer each tick and the first button clicks; in a
// match they do neither. Start holds the pause key while it is held.
TEST_F(OvladacTest, MenusGetAPointerAndAClickAndStartPauses) {
    nacitaj(definicie);
    testNastavMys(0, 0, 0, 0);
    miesto_v_hre = MIESTO_MENU;
    SDL_WarpMouse(300, 200);
    os(0, 0, 32767);
    tik();
    tik();
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 314);
    EXPECT_EQ(y, 200);
    os(0, 0, 0);
    hat(1, SDL_HAT_UP);
    tik();
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(y, 193);
    hat(1, SDL_HAT_CENTERED);
    SDL_WarpMouse(636, 2);
    os(0, 0, 32767);
    os(0, 1, -32768);
    tik();
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 639) << "the pointer stops at the window's edge";
    EXPECT_EQ(y, 0);
    os(0, 0, 0);
    os(0, 1, 0);

    EXPECT_EQ(stavMysi(nullptr, nullptr) & SDL_BUTTON(1), 0);
    tlacidlo(1, 0, 1);
    EXPECT_EQ(stavMysi(nullptr, nullptr) & SDL_BUTTON(1), SDL_BUTTON(1));
    miesto_v_hre = MIESTO_HRA;
    EXPECT_EQ(stavMysi(nullptr, nullptr) & SDL_BUTTON(1), 0) << "in a match the button shoots";
    SDL_WarpMouse(100, 100);
    os(0, 0, 32767);
    tik();
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 100);
    os(0, 0, 0);
    tlacidlo(1, 0, 0);

    Uint8* klavesy = SDL_GetKeyState(nullptr);
    tlacidlo(0, OVLADAC_START, 1);
    EXPECT_EQ(klavesy[SDLK_p], 1);
    tlacidlo(1, OVLADAC_START, 1);
    tlacidlo(0, OVLADAC_START, 0);
    EXPECT_EQ(klavesy[SDLK_p], 1) << "the other pad still holds Start";
    tlacidlo(1, OVLADAC_START, 0);
    EXPECT_EQ(klavesy[SDLK_p], 0);
}
