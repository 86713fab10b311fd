// The server last joined: "lastserver.conf" beside the configuration, and the first row of the list.
#include "interface.h"
#include "nastaveniaSiete.h"
#include "siet.h"
#include "poslednyServer.h"
#include "testenv.h"
#include "zoznamHier.h"

#include <SDL/SDL_net.h>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

struct PoslednyTest : SdlTest {
    std::string subor() { return std::string(getDomovskyAdresar()) + "/lastserver.conf"; }
    void SetUp() override {
        SdlTest::SetUp();
        vytvorDomovskyAdresar();
    }
};

NajdenaHra hra(unsigned id, const char* adresa, int port, int hraci = 0) {
    NajdenaHra h{};
    h.ponuka.id = id;
    h.ponuka.port = port;
    h.ponuka.hraci = hraci;
    h.ponuka.miesta = 2;
    snprintf(h.adresa, sizeof h.adresa, "%s", adresa);
    return h;
}

} // namespace

TEST_F(PoslednyTest, WrittenAndReadBack) {
    struct {
        const char* adresa;
        int port;
    } pripady[] = {{"192.168.1.5", 2200}, {"127.0.0.1", 1}, {"lan-party.example_host", 65535}};
    for (const auto& p : pripady) {
        ASSERT_EQ(ulozPoslednyServer(p.adresa, p.port), 1) << p.adresa;
        PoslednyServer s;
        ASSERT_EQ(citajPoslednyServer(&s), 1) << p.adresa;
        EXPECT_STREQ(s.adresa, p.adresa);
        EXPECT_EQ(s.port, p.port);
    }
    EXPECT_EQ(testCitajSubor(subor()), "lan-party.example_host\n65535\n");
}

// Contents a user or another program may have left: only an address line and a port line are a server;
// anything else is said in one line and offers nothing.
TEST_F(PoslednyTest, TheFileHoldsAnAddressAndAPort) {
    struct {
        std::string text;
        const char* adresa; // null: refused
        int port;
    } pripady[] = {
        {"10.0.0.7\n2201\n", "10.0.0.7", 2201},
        {"10.0.0.7\r\n2201\r\n", "10.0.0.7", 2201},
        {"10.0.0.7\n2201", "10.0.0.7", 2201},
        {"10.0.0.7\n2201\n\n", "10.0.0.7", 2201},
        {"10.0.0.7\n0\n", nullptr, 0},
        {"10.0.0.7\n65536\n", nullptr, 0},
        {"10.0.0.7\n-5\n", nullptr, 0},
        {"10.0.0.7\n22x\n", nullptr, 0},
        {"10.0.0.7\n\n", nullptr, 0},
        {"10.0.0.7 2200\n", nullptr, 0},
        {"\n2200\n", nullptr, 0},
        {"10.0.0.7; rm -rf\n2200\n", nullptr, 0},
        {"10.0.0.7\n2200\nmore\n", nullptr, 0},
        {std::string("10.0.0.7\0x\n2200\n", 15), nullptr, 0},
        {std::string(300, 'a') + "\n2200\n", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& p : pripady) {
        testZapisSubor(subor(), p.text);
        PoslednyServer s;
        testing::internal::CaptureStderr();
        int ok = citajPoslednyServer(&s);
        std::string chyba = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, p.adresa ? 1 : 0) << p.text;
        EXPECT_STREQ(s.adresa, p.adresa ? p.adresa : "") << p.text;
        EXPECT_EQ(s.port, p.port) << p.text;
        EXPECT_EQ(std::count(chyba.begin(), chyba.end(), '\n'), p.adresa ? 0 : 1) << p.text << chyba;
    }
}

// What is not a small regular file of ours is refused with one line and never written over: a big file,
// a folder, a FIFO (which must not block the reader). A missing file is no error to speak of.
TEST_F(PoslednyTest, OnlyASmallRegularFileIsReadAndNothingIsLost) {
    PoslednyServer s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(citajPoslednyServer(&s), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing file";

    std::string velky = "10.0.0.7\n2200\n" + std::string(4096, '#');
    testZapisSubor(subor(), velky);
    testing::internal::CaptureStderr();
    EXPECT_EQ(citajPoslednyServer(&s), 0);
    std::string chyba = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(chyba.begin(), chyba.end(), '\n'), 1) << chyba;
    EXPECT_NE(chyba.find("lastserver.conf"), std::string::npos) << chyba;
    EXPECT_EQ(ulozPoslednyServer("10.0.0.8", 2200), 0);
    EXPECT_EQ(testCitajSubor(subor()), velky) << "the big file was written over";

    remove(subor().c_str());
    ASSERT_EQ(mkfifo(subor().c_str(), 0600), 0);
    EXPECT_EQ(citajPoslednyServer(&s), 0) << "(the refusal of the path was said once)";
    EXPECT_EQ(ulozPoslednyServer("10.0.0.8", 2200), 0);
    struct stat st;
    ASSERT_EQ(stat(subor().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    remove(subor().c_str());
}

TEST_F(PoslednyTest, NoBadServerIsWritten) {
    ASSERT_EQ(ulozPoslednyServer("10.0.0.7", 2200), 1);
    for (auto [adresa, port] : {std::pair<const char*, int>{"", 2200},
                                {nullptr, 2200},
                                {"10.0.0.8\n", 2200},
                                {"a b", 2200},
                                {"10.0.0.8", 0},
                                {"10.0.0.8", 65536}})
        EXPECT_EQ(ulozPoslednyServer(adresa, port), 0) << (adresa ? adresa : "(null)") << " " << port;
    EXPECT_EQ(testCitajSubor(subor()), "10.0.0.7\n2200\n");
}

// The last server is the first row even before anyone answers; its own answer is shown there, once.
TEST_F(PoslednyTest, TheLastServerIsTheFirstRow) {
    ZoznamHier z;
    z.hladanie.najdene = {hra(1, "10.0.0.1", 2200), hra(2, "10.0.0.7", 2201), hra(3, "10.0.0.7", 2200)};
    auto r = riadkyZoznamu(&z);
    ASSERT_EQ(r.size(), 3u) << "no last server: the games as found";
    EXPECT_FALSE(r[0].posledny);
    EXPECT_EQ(r[0].hra->ponuka.id, 1u);

    snprintf(z.posledny.adresa, sizeof z.posledny.adresa, "10.0.0.7");
    z.posledny.port = 2200;
    r = riadkyZoznamu(&z);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].posledny);
    ASSERT_NE(r[0].hra, nullptr);
    EXPECT_EQ(r[0].hra->ponuka.id, 3u) << "the same address on another port is another game";
    EXPECT_EQ(r[1].hra->ponuka.id, 1u);
    EXPECT_EQ(r[2].hra->ponuka.id, 2u);

    z.hladanie.najdene.clear();
    r = riadkyZoznamu(&z);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].posledny);
    EXPECT_EQ(r[0].hra, nullptr);

    for (unsigned i = 0; i < 8; i++)
        z.hladanie.najdene.push_back(hra(10 + i, "10.0.0.9", 3000 + (int)i));
    EXPECT_EQ(riadkyZoznamu(&z).size(), (size_t)ZOZNAM_RIADKOV) << "the box holds no more rows";
}

// Opening the screen for the first time offers the last server in the fields; later openings leave
// what the user typed.
TEST_F(PoslednyTest, TheScreenOffersItInItsFields) {
    testAnglickaHra();
    initNastaveniaSiete();
    ASSERT_EQ(ulozPoslednyServer("10.1.2.3", 2345), 1);
    setIPAdresaServera("127.0.0.1");
    prechodObrazovkySiete(MIESTO_MENU);
    EXPECT_STREQ(getIPAdresaServera(), "127.0.0.1") << "another screen reads nothing";
    prechodObrazovkySiete(MIESTO_NASTAVENIA_SIETE);
    EXPECT_STREQ(getIPAdresaServera(), "10.1.2.3");
    EXPECT_EQ(getSietovyPortServera(), 2345);
    setIPAdresaServera("10.9.9.9");
    prechodObrazovkySiete(MIESTO_NASTAVENIA_SIETE);
    EXPECT_STREQ(getIPAdresaServera(), "10.9.9.9");
    quitNastaveniaSiete();
}

// The server is remembered when the client enters its match (only the server's "init" leads there),
// as it was when the attempt began; an attempt that never got there, and a server's own match, are not.
TEST_F(PoslednyTest, AJoinIsRememberedAnAttemptIsNot) {
    testAnglickaHra();
    initNastaveniaSiete();
    ASSERT_EQ(SDLNet_Init(), 0);
    setNastaveniaSieteStav(2);
    setIPAdresaServera("127.0.0.1");
    setSietovyPortServera(1); // nobody listens there: the attempt fails on its own
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    pripojKServeru();
    setIPAdresaServera("10.0.0.9"); // typed while the attempt runs
    prechodObrazovkySiete(MIESTO_NASTAVENIA_SIETE);
    prechodObrazovkySiete(MIESTO_MENU);
    EXPECT_EQ(testCitajSubor(subor()), "") << "no join yet";
    prechodObrazovkySiete(MIESTO_HRA);
    EXPECT_EQ(testCitajSubor(subor()), "127.0.0.1\n1\n");
    ulozPoslednyServer("10.0.0.5", 2200);
    prechodObrazovkySiete(MIESTO_HRA);
    EXPECT_EQ(testCitajSubor(subor()), "10.0.0.5\n2200\n") << "one attempt, one join";
    setIPAdresaServera("127.0.0.1");
    pripojKServeru(); // an attempt, then the user hosts a match himself
    setNastaveniaSieteStav(1);
    prechodObrazovkySiete(MIESTO_HRA);
    EXPECT_EQ(testCitajSubor(subor()), "10.0.0.5\n2200\n") << "a server joins nobody";
    quitSiet();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    SDLNet_Quit();
    quitNastaveniaSiete();
}

// A join that comes before anything read the file still leaves a file that is not ours.
TEST_F(PoslednyTest, AFileNeverReadIsNotWrittenOverEither) {
    std::string velky = std::string(2000, 'x') + "\n";
    testZapisSubor(subor(), velky);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ulozPoslednyServer("10.0.0.8", 2200), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testCitajSubor(subor()), velky);
}
