// Players who go in the middle of a network match: a client that drops out of our server, our client
// whose server goes, and the line that tells the others. Over real TCP on 127.0.0.1.
#include "net_fixture.h"
#include "mys.h"

#include <sys/socket.h>

static void anglicky() {
    vytvorDomovskyAdresar();
    testZapisSubor(std::string(getDomovskyAdresar()) + "/language", "en\n");
    initJazyk();
}

static bool vHistorii(const std::string& text) {
    for (int i = 0; i < 10; i++) {
        char r[256];
        getChatRiadok(i, r, sizeof r);
        if (text == r) return true;
    }
    return false;
}

struct OdchodServer : NetTest {
    Peer klient[2];
    void SetUp() override {
        NetTest::SetUp();
        anglicky();
        zacni();
    }
    void zacni() {
        spustiServer(2);
        for (Peer& k : klient)
            ASSERT_TRUE(k.pripoj(port));
        for (Peer& k : klient)
            ASSERT_GE(k.citaj(3 + 3 + 1).size(), 7u);
        klient[0].posli("meno 1 Jano\n");
        ASSERT_TRUE(cakaj([] { return strcmp(hrac(1)->meno, "Jano") == 0; }));
        ASSERT_EQ(klient[1].citaj(1), std::vector<std::string>{"meno 1 Jano"});
    }
};

// However a client goes, its figure leaves the field, the server says so on screen and in the chat,
// and the other clients are told; the match goes on for them.
TEST_F(OdchodServer, AClientThatGoesLeavesTheFieldAndEveryoneIsTold) {
    struct Sposob {
        const char* meno;
        void (*odid)(Peer&);
    } sposoby[] = {
        {"closed", [](Peer& p) { p.zatvor(); }},
        {"half-closed", [](Peer& p) { shutdown(((int*)p.socket)[1], SHUT_WR); }},
        {"reset",
         [](Peer& p) {
             linger l{1, 0};
             setsockopt(((int*)p.socket)[1], SOL_SOCKET, SO_LINGER, &l, sizeof l);
             p.zatvor();
         }},
    };
    // One match per way of going: the first case runs on the fixture's match.
    for (const Sposob& s : sposoby) {
        SCOPED_TRACE(s.meno);
        if (&s != &sposoby[0]) {
            for (Peer& k : klient)
                k.zatvor();
            sietNanovo();
            zacni();
        }
        zamknute([] { hrac(1)->score = 4; });
        testing::internal::CaptureStdout();
        s.odid(klient[0]);
        EXPECT_EQ(klient[1].citaj(1), std::vector<std::string>{"xp odisiel 1"});
        EXPECT_TRUE(cakaj([] { return hrac(1)->smer == 0; }));
        fflush(stdout);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Message: Jano left\n"), std::string::npos) << out;
        zamknute([] {
            EXPECT_TRUE(vHistorii("Jano left"));
            EXPECT_EQ(hrac(1)->score, 4) << "the score stays for the results";
            // Out of every box of the field: nobody walks or shoots into a figure that is not there.
            EXPECT_LT(hrac(1)->x, -100);
            EXPECT_LT(hrac(1)->y, -100);
        });
        EXPECT_EQ(getKoniecSiete(), 0);
        klient[1].posli("kolo 9\n");
        EXPECT_TRUE(cakaj([] { return getKolo(Z()) == 9; }));
    }
}

// Only the server says who has left: the line from a client is neither applied nor relayed.
TEST_F(OdchodServer, AClientCannotRemoveAnother) {
    klient[0].posli("xp odisiel 2\nkolo 3\n");
    EXPECT_EQ(klient[1].citaj(1), std::vector<std::string>{"kolo 3"});
    EXPECT_TRUE(cakaj([] { return getKolo(Z()) == 3; }));
    zamknute([] { EXPECT_NE(hrac(2)->smer, 0); });
}

struct OdchodKlient : NetTest {
    FalosnyServer server;
    Peer spojenie;
    void SetUp() override {
        NetTest::SetUp();
        anglicky();
        ASSERT_TRUE(server.pocuvaj(port));
        setNastaveniaSieteStav(2);
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
        initClient();
        ASSERT_TRUE(server.prijmi(spojenie));
        spojenie.posli("init level_net 7 3 1\nmeno 0 Srv\nmeno 2 Fero\npauza 1\npohyb 0 100 100 6\n"
                       "pohyb 1 200 100 4\npohyb 2 300 300 8\nscore 0 6\n");
        ASSERT_EQ(spojenie.citaj(1).size(), 1u);
        ASSERT_TRUE(cakaj([] { return getPocetBulancov(P()) == 3 && hrac(0)->score == 6; }));
    }
};

// The server gone without a word: the client says so on screen, keeps the scores, and its match ends
// a few seconds later on the results.
TEST_F(OdchodKlient, AServerThatGoesIsShownAndTheMatchEndsWithItsScores) {
    testing::internal::CaptureStdout();
    spojenie.zatvor();
    EXPECT_TRUE(cakaj([] { return getKoniecSiete() == 1; }, 10000));
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Message: Connection to the server was lost.\n"), std::string::npos) << out;
    zamknute([] {
        EXPECT_EQ(hrac(0)->score, 6);
        EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA) << "the match ends in its own tick";
    });
}

// The server goes while the mouse holds its button at (x, y); the ticks are run here, one by one.
// Returns how many ticks after the notice's Ok button first showed the network game ended, or -1
// when it still stood 20 ticks later.
static int tikovPoOk(Peer& spojenie, int x, int y) {
    testNastavMys(1, x, y, SDL_BUTTON(1));
    spojenie.zatvor();
    // The Ok button's place, 125x32 below the message line.
    auto ukazane = [] {
        for (int py = 276; py < 304; py += 4)
            for (int px = 260; px < 380; px += 4)
                if (testPixel(px, py) != 0) return true;
        return false;
    };
    bool ok = false;
    for (Uint32 start = SDL_GetTicks(); !ok && SDL_GetTicks() - start < (Uint32)STRAZ_MS; SDL_Delay(5)) {
        taktSiete();
        SDL_FillRect(screen, nullptr, 0);
        kresliNadZapasom();
        ok = ukazane();
    }
    EXPECT_TRUE(ok) << "the notice shows its Ok";
    int tikov = -1;
    for (int i = 1; i <= 20 && tikov < 0; i++) {
        taktSiete();
        kresliNadZapasom();
        if (getKoniecSiete()) tikov = i;
    }
    testNastavMys(0, 0, 0, 0);
    return tikov;
}

// Ok on the lost-server notice goes to the results at once; a click beside it leaves the notice
// its few seconds.
TEST_F(OdchodKlient, OkOnTheLostServerNoticeEndsTheMatchAtOnce) {
    zastavTakt();
    int tikov = tikovPoOk(spojenie, 320, 290);
    EXPECT_GE(tikov, 1);
    EXPECT_LE(tikov, 2);
}
TEST_F(OdchodKlient, AClickBesideOkLeavesTheNoticeUp) {
    zastavTakt();
    EXPECT_EQ(tikovPoOk(spojenie, 320, 340), -1);
}

// A server that says "quit" ends the match at once, and nothing is "lost".
TEST_F(OdchodKlient, AQuitBeforeTheCloseIsNoLoss) {
    testing::internal::CaptureStdout();
    spojenie.posli("quit\n");
    spojenie.zatvor();
    EXPECT_TRUE(cakaj([] { return getKoniecSiete() == 1; }));
    SDL_Delay(50);
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Connection to the server was lost"), std::string::npos) << out;
}

// The server's word that a client has left: that figure goes; a word about this machine's own player
// changes nothing.
TEST_F(OdchodKlient, TheServersWordRemovesTheOtherClientOnly) {
    spojenie.posli("xp odisiel 1\nxp odisiel 2\n");
    EXPECT_TRUE(cakaj([] { return hrac(2)->smer == 0; }));
    zamknute([] {
        EXPECT_TRUE(vHistorii("Fero left"));
        EXPECT_EQ(hrac(1)->smer, 4);
        EXPECT_EQ(hrac(1)->x, 200);
    });
    EXPECT_EQ(getKoniecSiete(), 0);
}

// A waiting client learns how many players the server still waits for, and says so on its screen;
// the last client's arrival starts the match without one more count.
TEST_F(NetTest, AWaitingClientIsToldHowManyAreMissing) {
    spustiServer(3);
    Peer k[3];
    for (Peer& p : k)
        p.bezPoctu = false;
    ASSERT_TRUE(k[0].pripoj(port));
    EXPECT_EQ(k[0].citaj(1), std::vector<std::string>{"xp caka 2"});
    ASSERT_TRUE(k[1].pripoj(port));
    EXPECT_EQ(k[0].citaj(1), std::vector<std::string>{"xp caka 1"});
    EXPECT_EQ(k[1].citaj(1), std::vector<std::string>{"xp caka 1"});
    ASSERT_TRUE(k[2].pripoj(port));
    for (Peer& p : k) {
        auto r = p.citaj(1);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_TRUE(zacina(r[0], "init level_net ")) << r[0];
    }
}

TEST_F(NetTest, TheClientShowsTheCountUntilInit) {
    anglicky();
    FalosnyServer server;
    Peer spojenie;
    ASSERT_TRUE(server.pocuvaj(port));
    setNastaveniaSieteStav(2);
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    testing::internal::CaptureStdout();
    initClient();
    ASSERT_TRUE(server.prijmi(spojenie));
    spojenie.posli("xp caka 3\n");
    // The client answers nothing to it; its next line is the name after "init".
    spojenie.posli("init level_net 7 3 1\n");
    ASSERT_EQ(spojenie.citaj(1).size(), 1u);
    ASSERT_TRUE(cakaj([] { return miesto_v_hre == MIESTO_HRA; }));
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    size_t caka = out.find("Message: Connected, waiting for 3 more players\n");
    EXPECT_NE(caka, std::string::npos) << out;
    EXPECT_LT(out.find("Message: Connecting to the server..."), caka) << out;
}
