// Sound effects and music on the dummy audio driver, from a game folder whose sounds the test makes
// (short WAV files under the game's names: the mixer looks at the content, not the name).
#include "hudba.h"
#include "interface.h"
#include "nahoda.h"
#include "testenv.h"
#include "zvuky.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const zvuky[] = {"zvuk1",     "zvuk2",    "zvuk3",   "mina",    "smrt",    "zbran",
                             "bonus",     "teleport", "gun",     "gun2",    "opening", "laser",
                             "odraz-gun", "odraz-r",  "odraz-l", "mina-act"};

// Silence (or a constant level) in the mixer's own format, sekundy long.
void zapisWav(const std::string& path, double sekundy, Sint16 uroven = 0) {
    unsigned data = (unsigned)(44100 * sekundy) * 4;
    std::string s = "RIFF";
    auto u32 = [&](unsigned v) {
        for (int i = 0; i < 4; i++)
            s += char((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](unsigned v) {
        for (int i = 0; i < 2; i++)
            s += char((v >> (8 * i)) & 0xff);
    };
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    s += "data";
    u32(data);
    for (unsigned i = 0; i < data / 2; i++) {
        s += char(uroven & 0xff);
        s += char((uroven >> 8) & 0xff);
    }
    testZapisSubor(path, s);
}

struct ZvukyTest : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        std::string d = testDocasnyAdresar("zvuky");
        mkdir((d + "/sound").c_str(), 0755);
        mkdir((d + "/music").c_str(), 0755);
        for (const char* z : zvuky)
            zapisWav(d + "/sound/" + z + ".ogg", 2.0);
        zapisWav(d + "/music/bg-menu.ogg", 3.0);
        zapisWav(d + "/music/level.ogg", 3.0);
        ASSERT_EQ(chdir(d.c_str()), 0);
    }
    void TearDown() override {
        quitAudio();
        quitHudba();
        SdlTest::TearDown();
    }
    std::string spusti() {
        testing::internal::CaptureStderr();
        initAudio();
        initHudba();
        return testing::internal::GetCapturedStderr();
    }
    std::string zahraj(int id) {
        testing::internal::CaptureStderr();
        prehrajZvuk(id);
        return testing::internal::GetCapturedStderr();
    }
};

const std::string nenacitany = "Chyba: pokus o prehrani nenacteneho zvuku\n";

bool konci(const std::string& s, const std::string& koniec) {
    return s.size() >= koniec.size() && s.compare(s.size() - koniec.size(), koniec.size(), koniec) == 0;
}

} // namespace

TEST_F(ZvukyTest, EffectsPlayByIdAndUnknownIdsAreReported) {
    ASSERT_EQ(spusti(), "");
    for (int id = 1; id <= 15; id++)
        EXPECT_EQ(zahraj(id), "") << "id " << id;
    EXPECT_EQ(zahraj(0), nenacitany);
    EXPECT_EQ(zahraj(16), nenacitany);

    setZvukyStatus(0);
    for (int id : {-1, 0, 3, 16})
        EXPECT_EQ(zahraj(id), "") << "off, id " << id;
}

// With all sixteen channels busy, a new effect silently takes the channel that has played longest.
TEST_F(ZvukyTest, TheSeventeenthEffectTakesTheOldestChannel) {
    ASSERT_EQ(spusti(), "");
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(zahraj(ZVUK_SMRT), "") << i;
        SDL_Delay(2);
    }
    ASSERT_EQ(Mix_Playing(-1), 16);
    Mix_Chunk* smrt = Mix_GetChunk(0);
    for (int i = 0; i < 16; i++)
        ASSERT_EQ(Mix_GetChunk(i), smrt) << i;
    EXPECT_EQ(zahraj(ZVUK_BONUS), "");
    EXPECT_EQ(Mix_Playing(-1), 16);
    EXPECT_NE(Mix_GetChunk(0), smrt) << "the oldest channel plays the new effect";
    for (int i = 1; i < 16; i++)
        EXPECT_EQ(Mix_GetChunk(i), smrt) << "channel " << i << " keeps its effect";
    EXPECT_EQ(zahraj(ZVUK_TELEPORT), "");
    EXPECT_NE(Mix_GetChunk(1), smrt) << "then the next oldest";
}

TEST_F(ZvukyTest, AMissingFileSilencesOnlyItsOwnIdAndIsReportedOnceAtItsFirstPlay) {
    ASSERT_EQ(unlink("./sound/laser.ogg"), 0);
    EXPECT_EQ(spusti(), "");
    std::string err = zahraj(ZVUK_LASSER);
    EXPECT_EQ(err.rfind("Nelze nahrat zvuk ./sound/laser.ogg : ", 0), 0u) << err;
    EXPECT_TRUE(konci(err, nenacitany)) << err;
    EXPECT_EQ(zahraj(ZVUK_LASSER), nenacitany);
    EXPECT_EQ(zahraj(ZVUK_ZVUK1), "");
}

// Start-up reads no sound: a file is decoded when its sound first plays, and only then.
TEST_F(ZvukyTest, ASoundIsReadAtItsFirstPlayAndKeptAfterIt) {
    EXPECT_EQ(spusti(), "");
    Mix_Volume(-1, 0);
    EXPECT_EQ(zahraj(ZVUK_BONUS), "");
    ASSERT_EQ(unlink("./sound/bonus.ogg"), 0);
    ASSERT_EQ(unlink("./sound/smrt.ogg"), 0);
    EXPECT_EQ(zahraj(ZVUK_BONUS), "") << "decoded once, at its first play";
    EXPECT_TRUE(konci(zahraj(ZVUK_SMRT), nenacitany)) << "not read before its first play";
}

TEST_F(ZvukyTest, ReloadSoundIsChosenByOneRandomNumber) {
    ASSERT_EQ(unlink("./sound/gun2.ogg"), 0);
    spusti();
    Mix_Volume(-1, 0);
    zasejMimoZapasu(7);
    int neparne = 0;
    for (int i = 0; i < 12; i++)
        neparne += nahodneMimoZapasu(2);
    zasejMimoZapasu(7);
    int chyby = 0;
    for (int i = 0; i < 12; i++) {
        chyby += konci(zahraj(ZVUK_NABYJA_SA), nenacitany); // the first miss also names the file
        Mix_HaltChannel(-1);
    }
    EXPECT_EQ(chyby, neparne);
    EXPECT_GT(neparne, 0);
}

TEST_F(ZvukyTest, MenuMusicIsNotRestartedAndFollowsItsSwitch) {
    ASSERT_EQ(spusti(), "");
    EXPECT_EQ(getPraveHra(), 0);
    prehrajHudbu(HUDBA_MENU);
    EXPECT_EQ(getPraveHra(), HUDBA_MENU);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Starting music anew would unpause it; the same music asked for again stays as it was.
    Mix_PauseMusic();
    prehrajHudbu(HUDBA_MENU);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Mix_ResumeMusic();

    setHudbaStatus(0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(getPraveHra(), 0);
    prehrajHudbu(HUDBA_MENU);
    EXPECT_EQ(getPraveHra(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    setHudbaStatus(1);
    EXPECT_EQ(Mix_PlayingMusic(), 0); // switching on starts nothing by itself
    prehrajHudbu(HUDBA_MENU);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(getPraveHra(), HUDBA_MENU);
}

TEST_F(ZvukyTest, LevelMusicPlaysWhileLoadedAndMissingMusicIsSilence) {
    ASSERT_EQ(spusti(), "");
    prehrajHudbu(HUDBA_MENU);
    testing::internal::CaptureStderr();
    prehrajHudbu(HUDBA_VLASTNA);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Nemozem prehrat hudobny zaznam !\n");
    EXPECT_EQ(getPraveHra(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    nacitajVlastnuHudbu("./music/level.ogg");
    prehrajHudbu(HUDBA_VLASTNA);
    EXPECT_EQ(getPraveHra(), HUDBA_VLASTNA);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    uvolniVlastnuHudbu();
    EXPECT_EQ(getPraveHra(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    testing::internal::CaptureStderr();
    prehrajHudbu(3);
    EXPECT_EQ(nacitajHudbu("./music/niet.ogg"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Nemozem prehrat hudobny zaznam !\nNepodarilo sa nacitat hudbu ./music/niet.ogg\n");
}

// No device: one line says so and that the game runs silent; no sound or music then reports a load or
// play failure of its own, which would read like missing data.
TEST_F(ZvukyTest, WithoutAnAudioDeviceTheGameSaysSoOnceAndRunsSilent) {
    setenv("SDL_AUDIODRIVER", "ziadny", 1);
    std::string err = spusti();
    EXPECT_EQ(err.rfind("Nelze inicializovat audio : ", 0), 0u) << err;
    EXPECT_TRUE(konci(err, " -- no audio device, the game runs silent\n")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(zahraj(ZVUK_SMRT), ""); // effects stay off
    setZvukyStatus(1);
    setHudbaStatus(1);
    testing::internal::CaptureStderr();
    for (int id = ZVUK_SMRT; id <= ZVUK_MINA_AKTIVOVANA; id++)
        prehrajZvuk(id);
    prehrajHudbu(HUDBA_MENU);
    nacitajVlastnuHudbu("./music/level.ogg");
    prehrajHudbu(HUDBA_VLASTNA);
    EXPECT_EQ(nacitajHudbu("./music/niet.ogg"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each id plays its own file: with one file missing, only its id is silent (the reload sound's two
// files have their own test).
TEST_F(ZvukyTest, EveryIdPlaysItsOwnFile) {
    const std::pair<int, const char*> ids[] = {{ZVUK_SMRT, "smrt"},
                                               {ZVUK_ZBRAN, "zbran"},
                                               {ZVUK_ZVUK1, "zvuk1"},
                                               {ZVUK_ZVUK2, "zvuk2"},
                                               {ZVUK_ZVUK3, "zvuk3"},
                                               {ZVUK_MINA, "mina"},
                                               {ZVUK_BONUS, "bonus"},
                                               {ZVUK_TELEPORT, "teleport"},
                                               {ZVUK_OPENING, "opening"},
                                               {ZVUK_LASSER, "laser"},
                                               {ZVUK_ODRAZ_ZBRAN, "odraz-gun"},
                                               {ZVUK_ODRAZ_R, "odraz-r"},
                                               {ZVUK_ODRAZ_L, "odraz-l"},
                                               {ZVUK_MINA_AKTIVOVANA, "mina-act"}};
    for (auto [id, meno] : ids) {
        std::string subor = std::string("./sound/") + meno + ".ogg";
        ASSERT_EQ(unlink(subor.c_str()), 0);
        spusti();
        Mix_Volume(-1, 0);
        for (auto [ine, ineMeno] : ids) {
            std::string err = zahraj(ine);
            EXPECT_EQ(ine == id ? konci(err, nenacitany) : err.empty(), true)
                << meno << " missing, id " << ine << " " << ineMeno << ": " << err;
        }
        Mix_HaltChannel(-1);
        quitAudio();
        quitHudba();
        zapisWav(subor, 0.1);
    }
}

// Effects play at the chosen volume while they and the music fit under full scale, and lower only as
// far as keeps them there.
TEST(ZvukyHlava, EffectVolumeLeavesRoomForTheOthersAndTheMusic) {
    const int M = MIX_MAX_VOLUME;
    const double priestor = 1.0 - HUDBA_VRCHOL; // left by the music at full volume
    struct {
        double sucet;
        int hudba, hlasitost, cakane;
    } pripady[] = {
        {0.0, M, M, M},
        {0.5, M, M, M},
        {0.5, 0, M / 2, M / 2},
        {1.0, 0, M, M},
        {3.0, 0, M, M / 3},
        {2.0, M, M, (int)(M * priestor / 2.0)},
        {2.0, M, M / 4, M / 4}, // 0.5 of full scale at a quarter volume: room enough
        {4.0, M, M / 4, (int)(M * priestor / 4.0)},
        {16 * 0.9, M, M, (int)(M * priestor / (16 * 0.9))},
    };
    for (auto& p : pripady)
        EXPECT_EQ(hlasitostEfektov(p.sucet, p.hudba, p.hlasitost), p.cakane)
            << p.sucet << " " << p.hudba << " " << p.hlasitost;
}

// Playing effects lowers every channel to the volume that keeps all of them below full scale; a silent
// one adds nothing, and a lower chosen volume needs less lowering.
TEST_F(ZvukyTest, ChannelsPlayAtTheVolumeThatLeavesHeadroom) {
    zapisWav("./sound/smrt.ogg", 20.0, 19661); // peak 0.6
    zapisWav("./sound/zbran.ogg", 20.0, 19661);
    ASSERT_EQ(spusti(), "");
    auto kanaly = [] {
        std::vector<int> v;
        for (int k = 0; k < Mix_AllocateChannels(-1); k++)
            v.push_back(Mix_Volume(k, -1));
        return v;
    };
    auto vsetky = [](int h) { return std::vector<int>(16, h); };
    const double p = 19661 / 32768.0;
    zahraj(ZVUK_SMRT);
    EXPECT_EQ(kanaly(), vsetky(MIX_MAX_VOLUME)) << "one effect alone keeps its volume";
    zahraj(ZVUK_ZBRAN);
    EXPECT_EQ(kanaly(), vsetky(hlasitostEfektov(2 * p, 0, MIX_MAX_VOLUME)));
    EXPECT_LT(kanaly()[0], MIX_MAX_VOLUME);
    zahraj(ZVUK_ZVUK1); // silent
    EXPECT_EQ(kanaly(), vsetky(hlasitostEfektov(2 * p, 0, MIX_MAX_VOLUME)));
    setZvukyHlasitost(1, 2);
    zahraj(ZVUK_ZVUK2);
    EXPECT_EQ(kanaly(), vsetky(MIX_MAX_VOLUME / 2)) << "1.2 of full scale at half volume fits";
    EXPECT_EQ(Mix_Playing(-1), 4);
}
