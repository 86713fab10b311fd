// The transport over real TCP on 127.0.0.1: our server with plain sockets as its clients, and our
// client with a plain listening socket as its server.
#include "net_fixture.h"
#include "oznamy.h"
#include "vyhodnotenie.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

// Connects n plain clients to our server and reads the start sequence each one gets.
struct ServerTest : NetTest {
    Peer klient[3];
    std::vector<std::string> start[3];

    void pripojVsetkych(int n) {
        for (int i = 0; i < n; i++)
            ASSERT_TRUE(klient[i].pripoj(port)) << "client " << i;
        // init, meno, pauza, one pohyb per player, then the first item
        for (int i = 0; i < n; i++)
            start[i] = klient[i].citaj(3 + (n + 1) + 1);
    }
};

TEST_F(ServerTest, StartSequenceOnlyAfterTheLastClientInOrder) {
    spustiServer(2);
    zamknute([] { snprintf(P()->armadaBulancov[0]->meno, sizeof P()->armadaBulancov[0]->meno, "Srv"); });
    ASSERT_TRUE(klient[0].pripoj(port));
    // Until the second client comes, the first one hears nothing and the match is not paused.
    EXPECT_TRUE(klient[0].vsetko(300).empty());
    EXPECT_EQ(getPauza(Z()), 0);
    ASSERT_TRUE(klient[1].pripoj(port));
    for (int i = 0; i < 2; i++)
        start[i] = klient[i].citaj(7);

    for (int i = 0; i < 2; i++) {
        ASSERT_EQ(start[i].size(), 7u) << "client " << i;
        EXPECT_EQ(start[i][0],
                  "init level_net " + std::to_string(getPocetkolVSietach()) + " 3 " + std::to_string(i + 1));
        EXPECT_EQ(start[i][1], "meno 0 Srv");
        EXPECT_EQ(start[i][2], "pauza 1");
        for (int id = 0; id < 3; id++) {
            Bulanec* b = P()->armadaBulancov[id];
            char pohyb[64];
            snprintf(pohyb, sizeof pohyb, "pohyb %d %d %d %d", id, b->x, b->y, b->smer);
            EXPECT_EQ(start[i][3 + id], pohyb);
        }
        EXPECT_TRUE(zacina(start[i][6], "vec ")) << start[i][6];
    }
    // The server's own match now stands paused, with the first item on the field.
    EXPECT_TRUE(cakaj([] { return getPauza(Z()) == 1 && P()->zoznamVeci != nullptr; }));
}

// The on-screen messages come from the English string table.
static void anglicky() {
    vytvorDomovskyAdresar();
    testZapisSubor(std::string(getDomovskyAdresar()) + "/language", "en\n");
    initJazyk();
}

// White pixels of the on-screen message drawn on a black screen (none when no message is shown);
// the caller holds the match lock.
static int bieleVSpraveZamknute() {
    int biele = 0;
    SDL_FillRect(screen, nullptr, 0);
    kresliSpravu();
    for (int y = 230; y < 280; y++)
        for (int x = 100; x < 540; x++)
            if (testPixel(x, y) == 0xFFFFFF) biele++;
    return biele;
}

static int bieleVSprave() {
    SDL_mutexP(zamky.akcia);
    int biele = bieleVSpraveZamknute();
    SDL_mutexV(zamky.akcia);
    return biele;
}

static std::string sprava(const char* format, int a = 0, int b = 0) {
    char text[256];
    snprintf(text, sizeof text, format, a, b);
    return std::string("Message: ") + text + "\n";
}

// The waiting message counts the clients that have come; it goes when the match starts.
TEST_F(ServerTest, WaitingMessageCountsTheClientsUntilTheStart) {
    anglicky();
    ASSERT_NE(std::string(Text(34)).find("%d"), std::string::npos);
    testing::internal::CaptureStdout();
    spustiServer(2);
    ASSERT_TRUE(klient[0].pripoj(port));
    SDL_Delay(200);
    EXPECT_GT(bieleVSprave(), 50);
    ASSERT_TRUE(klient[1].pripoj(port));
    start[0] = klient[0].citaj(7);
    EXPECT_TRUE(cakaj([] { return getPauza(Z()) == 1; }));
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    size_t nula = out.find(sprava(Text(34), 0, 2)), jeden = out.find(sprava(Text(34), 1, 2));
    EXPECT_NE(nula, std::string::npos) << out;
    EXPECT_NE(jeden, std::string::npos) << out;
    EXPECT_LT(nula, jeden) << out;
    EXPECT_EQ(out.find(sprava(Text(34), 2, 2)), std::string::npos) << out;
    EXPECT_EQ(bieleVSprave(), 0);
}

TEST_F(ServerTest, RelaysCompleteLinesToTheOthersNeverBackAndAppliesThem) {
    spustiServer(3);
    pripojVsetkych(3);
    ASSERT_EQ(start[2].size(), 8u);
    // Two lines in one block from client 1 (player 1).
    klient[0].posli("chat Jano:_ahoj_svet\npohyb 1 100 120 2\n");
    for (int i : {1, 2}) {
        auto r = klient[i].citaj(2);
        ASSERT_EQ(r.size(), 2u) << "client " << i;
        EXPECT_EQ(r[0], "chat Jano:_ahoj_svet");
        EXPECT_EQ(r[1], "pohyb 1 100 120 2");
    }
    EXPECT_TRUE(klient[0].vsetko(200).empty()) << "the sender gets its own lines back";
    EXPECT_TRUE(cakaj([] { return P()->armadaBulancov[1]->x == 100 && P()->armadaBulancov[1]->y == 120; }));
    char riadok[256];
    getChatRiadok(0, riadok, sizeof riadok);
    EXPECT_STREQ(riadok, "Jano: ahoj svet");

    // A line cut by TCP: applied and forwarded only once it is whole.
    klient[1].posli("pohyb 2 2");
    SDL_Delay(100);
    EXPECT_TRUE(klient[0].vsetko(50).empty());
    klient[1].posli("00 300 8\n");
    auto r = klient[0].citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "pohyb 2 200 300 8");
    EXPECT_TRUE(cakaj([] { return P()->armadaBulancov[2]->x == 200 && P()->armadaBulancov[2]->y == 300; }));
    EXPECT_EQ(P()->armadaBulancov[2]->smer, 8);
}

TEST_F(ServerTest, OverlongLineIsDroppedWholeAndTheNextOneStillWorks) {
    spustiServer(2);
    pripojVsetkych(2);
    testing::internal::CaptureStderr();
    klient[0].posli(std::string(300, '7') + "\npohyb 1 50 60 4\n");
    auto r = klient[1].citaj(2, 500);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "pohyb 1 50 60 4");
    EXPECT_NE(err.find("prilis dlhy riadok"), std::string::npos) << err;
    EXPECT_TRUE(cakaj([] { return P()->armadaBulancov[1]->x == 50; }));
}

// The limit is 254 characters before the newline: such a line is relayed and applied whole, one more
// character and it is dropped.
TEST_F(ServerTest, ALineOfExactly254CharactersPassesAndOneMoreDoesNot) {
    spustiServer(2);
    pripojVsetkych(2);
    std::string plny = "chat Jano:" + std::string(254 - 10, 'a'),
                dlhy = "chat Jano:" + std::string(255 - 10, 'b');
    ASSERT_EQ(plny.size(), 254u);
    testing::internal::CaptureStderr();
    klient[0].posli(plny + "\n" + dlhy + "\npohyb 1 50 60 4\n");
    auto r = klient[1].citaj(2);
    EXPECT_TRUE(cakaj([] { return P()->armadaBulancov[1]->x == 50; }));
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], plny);
    EXPECT_EQ(r[1], "pohyb 1 50 60 4");
    char riadok[256];
    getChatRiadok(0, riadok, sizeof riadok);
    EXPECT_EQ(std::string(riadok), "Jano:" + std::string(254 - 10, 'a'));
    getChatRiadok(1, riadok, sizeof riadok);
    EXPECT_STREQ(riadok, "");
    EXPECT_NE(err.find("prilis dlhy riadok"), std::string::npos) << err;
}

TEST_F(ServerTest, InitFromAClientIsNeitherAppliedNorForwarded) {
    spustiServer(2);
    pripojVsetkych(2);
    Bulanec** hraci = P()->armadaBulancov;
    klient[0].posli("init level_net 3 9 1\nkolo 4\n");
    auto r = klient[1].citaj(2, 500);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "kolo 4");
    EXPECT_TRUE(cakaj([] { return getKolo(Z()) == 4; }));
    zamknute([&] {
        EXPECT_EQ(P()->armadaBulancov, hraci);
        EXPECT_EQ(getPocetBulancov(P()), 3);
    });
}

TEST_F(ServerTest, QuitFromAClientEndsTheGameEverywhere) {
    spustiServer(2);
    pripojVsetkych(2);
    klient[0].posli("quit\n");
    auto r = klient[1].citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "quit");
    EXPECT_TRUE(cakaj([] { return getKoniecSiete() == 1; }));
    // The server closes both connections.
    EXPECT_TRUE(klient[0].zatvorene());
    EXPECT_TRUE(klient[1].zatvorene());
}

TEST_F(ServerTest, ErrorFromAClientIsForwardedAndEndsTheGame) {
    spustiServer(2);
    pripojVsetkych(2);
    testing::internal::CaptureStderr();
    klient[0].posli("error level x nenajdeny\n");
    auto r = klient[1].citaj(1);
    EXPECT_TRUE(cakaj([] { return getKoniecSiete() == 1; }));
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "error level x nenajdeny");
    EXPECT_NE(err.find("sprava => error level x nenajdeny"), std::string::npos) << err;
    EXPECT_TRUE(klient[1].zatvorene());
}

TEST_F(ServerTest, DisconnectTellsTheClientsOnceAndLaterSendsAreDropped) {
    spustiServer(2);
    pripojVsetkych(2);
    testing::internal::CaptureStdout();
    rozpojSiet(1);
    rozpojSiet(1);
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("rozpajam siet.."), out.rfind("rozpajam siet..")) << out;
    EXPECT_NE(out.find("rozpajam siet.."), std::string::npos) << out;
    for (auto& k : klient) {
        if (!k.socket) continue;
        auto r = k.citaj(1);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0], "quit");
        EXPECT_TRUE(k.zatvorene());
    }
    EXPECT_EQ(getKoniecSiete(), 1);
    oznamKolo(3); // nothing left to send to, nothing breaks
}

// Closing the program stops every network thread, but it is no disconnect the user asked for: no
// "quit" to the peers and no progress line, not even after a local game.
TEST_F(ServerTest, ProgramEndStopsTheNetworkQuietly) {
    testing::internal::CaptureStdout();
    quitSiet(); // no network game has run
    spustiServer(1);
    pripojVsetkych(1);
    ASSERT_EQ(start[0].size(), 6u);
    quitSiet();
    auto r = klient[0].vsetko(500);
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("rozpajam siet.."), std::string::npos) << out;
    EXPECT_TRUE(std::find(r.begin(), r.end(), "quit") == r.end());
    EXPECT_TRUE(klient[0].zatvorene(500)) << "the server still holds the connection";
    EXPECT_EQ(getKoniecSiete(), 1);
}

TEST_F(ServerTest, LeavingBeforeEveryoneCameClosesThePortAndLeavesTheMatchAlone) {
    spustiServer(2);
    ASSERT_TRUE(klient[0].pripoj(port));
    EXPECT_TRUE(klient[0].vsetko(100).empty());
    rozpojSiet(0);
    EXPECT_TRUE(klient[0].zatvorene());
    // The match ends now; a late accept thread must not touch it.
    zamknute([] { zrusZapas(); });
    SDL_Delay(100);
    Peer neskoro;
    EXPECT_FALSE(neskoro.pripoj(port, 300)) << "the listening socket is still open";
    EXPECT_EQ(P()->armadaBulancov, nullptr);
    EXPECT_EQ(P()->zoznamVeci, nullptr);
    EXPECT_EQ(getPauza(Z()), 0);
}

TEST_F(ServerTest, AClientThatLeavesOnlyEndsItsOwnConnection) {
    spustiServer(2);
    pripojVsetkych(2);
    testing::internal::CaptureStdout();
    klient[0].zatvor();
    SDL_Delay(500);
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("(runServer) spojenie prerusene!"), std::string::npos) << out;
    EXPECT_EQ(getKoniecSiete(), 0);
    EXPECT_EQ(klient[1].citaj(1), std::vector<std::string>{"xp odisiel 1"});
    zamknute([] { oznamKolo(2); });
    auto r = klient[1].citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "kolo 2");
}

// Our client against a plain listening socket.
struct KlientTest : NetTest {
    FalosnyServer server;
    Peer spojenie;

    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(server.pocuvaj(port));
        setNastaveniaSieteStav(2);
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    }
    void pripoj() {
        initClient();
        ASSERT_TRUE(server.prijmi(spojenie));
    }
};

TEST_F(KlientTest, InitStartsTheMatchAndTheClientAnswersWithItsName) {
    anglicky();
    pripoj();
    EXPECT_TRUE(cakaj([] { return bieleVSprave() > 50; }, 1000)) << "no connecting message";
    spojenie.posli("init level_net 7 3 2\nmeno 0 Srv\npauza 1\n"
                   "pohyb 0 100 100 6\npohyb 1 200 100 4\npohyb 2 300 300 8\n");
    auto r = spojenie.citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(cakaj([] { return getPocetBulancov(P()) == 3 && P()->armadaBulancov[2]->x == 300; }));
    EXPECT_EQ(bieleVSprave(), 0) << "the connecting message stays in the match";
    zamknute([&] {
        EXPECT_EQ(r[0], std::string("meno 2 ") + P()->armadaBulancov[2]->meno);
        EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA);
        EXPECT_EQ(getPomKtorehoOvladam(Z()), 2);
        EXPECT_EQ(getPocetkolVSietach(), 7);
        EXPECT_STREQ(P()->armadaBulancov[0]->meno, "Srv");
        EXPECT_EQ(getPauza(Z()), 1);
        EXPECT_EQ(P()->armadaBulancov[1]->x, 200);
        EXPECT_EQ(P()->armadaBulancov[1]->smer, 4);
        EXPECT_EQ(P()->armadaBulancov[2]->y, 300);
    });
    // Own events go to the server.
    zamknute([] { oznamStrelu(hrac(2)); });
    r = spojenie.citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "strela 2");
    // A quit from the server ends the game.
    spojenie.posli("quit\n");
    EXPECT_TRUE(cakaj([] { return getKoniecSiete() == 1; }));
    EXPECT_TRUE(spojenie.zatvorene());
}

// A "quit" from the server ends the client's match at its next tick, on the results screen.
TEST_F(KlientTest, QuitEndsTheMatchOnTheResultsScreenAtTheNextTick) {
    pripoj();
    spojenie.posli("init level_net 7 2 1\nmeno 0 Srv\npauza 1\npohyb 0 100 100 6\npohyb 1 200 100 4\n");
    ASSERT_EQ(spojenie.citaj(1).size(), 1u);
    ASSERT_TRUE(cakaj([] { return getPocetBulancov(P()) == 2 && P()->armadaBulancov[1]->x == 200; }));
    zamknute([] { akciaHraSa(Z()); });
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA);
    spojenie.posli("quit\n");
    ASSERT_TRUE(cakaj([] { return getKoniecSiete() == 1; }));
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA); // the match ends in its own tick, not in the thread
    zamknute([] { akciaHraSa(Z()); });
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_VYHODNOTENIE);
    EXPECT_EQ(P()->armadaBulancov, nullptr);
    quitVyhodnotenie();
}

TEST_F(KlientTest, MissingLevelIsReportedToTheServerAndEndsTheGame) {
    pripoj();
    testing::internal::CaptureStdout();
    spojenie.posli("init level_chyba 5 2 1\n");
    auto r = spojenie.citaj(1);
    EXPECT_TRUE(spojenie.zatvorene());
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "error level level_chyba nenajdeny");
    EXPECT_NE(out.find("level level_chyba - nenajdeny"), std::string::npos) << out;
    EXPECT_EQ(getKoniecSiete(), 1);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA_SIETE);
    EXPECT_EQ(P()->armadaBulancov, nullptr);
}

TEST_F(KlientTest, LateInitAfterTheUserLeftIsAnsweredByDisconnecting) {
    pripoj();
    zamknute([] { miesto_v_hre = MIESTO_MENU; });
    spojenie.posli("init level_net 5 2 1\n");
    EXPECT_TRUE(spojenie.zatvorene());
    EXPECT_EQ(P()->armadaBulancov, nullptr);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
}

TEST_F(KlientTest, LeavingTheSettingsScreenCancelsTheAttempt) {
    pripoj();
    EXPECT_FALSE(spojenie.zatvorene(200));
    zamknute([] { miesto_v_hre = MIESTO_MENU; });
    EXPECT_TRUE(spojenie.zatvorene(1000));
    EXPECT_EQ(getKoniecSiete(), 0); // no match has run: nothing to end
}

TEST_F(KlientTest, ASecondAttemptCancelsTheFirst) {
    pripoj();
    Peer druhe;
    initClient();
    ASSERT_TRUE(server.prijmi(druhe));
    EXPECT_TRUE(spojenie.zatvorene()) << "the first attempt is still connected";
    druhe.posli("init level_net 5 2 1\n");
    auto r = druhe.citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(zacina(r[0], "meno 1 "));
}

TEST_F(KlientTest, RefusedConnectionLeavesTheClientOnTheSettingsScreen) {
    anglicky();
    server.zavri();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    initClient();
    SDL_Delay(300);
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("CHYBA: nemozem sa pripojit"), std::string::npos) << err;
    // The failure replaces the connecting message (English when the table has no text for it).
    EXPECT_NE(out.find(sprava(Text(35))), std::string::npos) << out;
    EXPECT_NE(out.find(sprava("Connection to the server failed.")), std::string::npos) << out;
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA_SIETE);
    EXPECT_EQ(getKoniecSiete(), 0);
    EXPECT_GT(bieleVSprave(), 50) << "the failure is shown";
    // Leaving the screen takes the failure away.
    zamknute([] { miesto_v_hre = MIESTO_MENU; });
    EXPECT_TRUE(cakaj([] { return bieleVSpraveZamknute() == 0; }));
}

// A server that closes the connection before "init" (a full one refuses so) is a failed attempt too.
TEST_F(KlientTest, AServerThatClosesBeforeInitIsShownAsAFailure) {
    anglicky();
    pripoj();
    testing::internal::CaptureStdout();
    spojenie.zatvor();
    SDL_Delay(300);
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(sprava("Connection to the server failed.")), std::string::npos) << out;
    EXPECT_GT(bieleVSprave(), 50);
}

// Backing out while connected and waiting takes the connecting message away.
TEST_F(KlientTest, BackingOutClearsTheConnectingMessage) {
    anglicky();
    pripoj();
    EXPECT_TRUE(cakaj([] { return bieleVSpraveZamknute() > 50; }, 1000));
    zamknute([] { miesto_v_hre = MIESTO_MENU; });
    EXPECT_TRUE(spojenie.zatvorene(1000));
    EXPECT_TRUE(cakaj([] { return bieleVSpraveZamknute() == 0; }));
}

static int pocetVlakien() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') n++;
        closedir(d);
    }
    return n;
}

TEST_F(ServerTest, DisconnectWaitsForEveryNetworkThread) {
    int pred = pocetVlakien();
    spustiServer(2);
    pripojVsetkych(2);
    EXPECT_GE(pocetVlakien(), pred + 2); // the network thread and the discovery responder
    rozpojSiet(1);
    // The disconnect waits a short while itself; on a loaded machine a thread may end later and is
    // joined by the next call into the network, which must happen well within a second or two.
    for (int i = 0; i < 300 && pocetVlakien() != pred; i++) {
        getKoniecSiete();
        SDL_Delay(10);
    }
    EXPECT_EQ(pocetVlakien(), pred);
}

// However many clients come, one network thread serves them all (and the responder answers
// searches): a thread or two per connection cost a full server most of its cores.
TEST_F(ServerTest, EveryClientIsServedByTheSameThreads) {
    int pred = pocetVlakien();
    spustiServer(3);
    klient[0].bezPoctu = false;
    ASSERT_TRUE(klient[0].pripoj(port));
    // The count of the missing ones reaches a client only once the server has taken it.
    EXPECT_EQ(klient[0].citaj(1), std::vector<std::string>{"xp caka 2"});
    int sJednym = pocetVlakien();
    EXPECT_LE(sJednym, pred + 2);
    klient[0].bezPoctu = true;
    for (int i = 1; i < 3; i++)
        ASSERT_TRUE(klient[i].pripoj(port)) << "client " << i;
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(klient[i].citaj(3 + 4 + 1).size(), 8u) << "client " << i << " has its start sequence";
    EXPECT_EQ(pocetVlakien(), sJednym);
}

// The port takes connections once the game has asked for a server: a client (or a proxy that does
// not retry) that comes at once is not refused.
TEST_F(ServerTest, ThePortListensAsSoonAsTheServerStarts) {
    spustiServer(1);
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, (sockaddr*)&a, sizeof a), 0) << strerror(errno);
    close(fd);
}

TEST_F(ServerTest, AClientWhoLeavesBeforeTheStartLeavesItsPlaceToTheNext) {
    spustiServer(2);
    Peer odisiel;
    ASSERT_TRUE(odisiel.pripoj(port));
    SDL_Delay(100);
    odisiel.zatvor();
    SDL_Delay(100);
    pripojVsetkych(2);
    ASSERT_EQ(start[0].size(), 7u);
    ASSERT_EQ(start[1].size(), 7u);
    EXPECT_TRUE(zacina(start[0][0], "init level_net ") &&
                start[0][0].substr(start[0][0].size() - 4) == " 3 1")
        << start[0][0];
    EXPECT_TRUE(start[1][0].substr(start[1][0].size() - 4) == " 3 2") << start[1][0];
}

// Random lines of every keyword but the three that end or start a game, cut anywhere, with random
// bytes between them: the server stays up, forwards only bounded lines and still applies a good one.
TEST_F(ServerTest, RandomInputNeverBreaksTheServer) {
    spustiServer(2);
    pripojVsetkych(2);
    std::mt19937 nahoda(6);
    const char* slova[] = {"pohyb",         "mrtvy",        "strela",    "score", "kolo",
                           "chat",          "vec",          "zmenzbran", "pauza", "meno",
                           "odstranstrelu", "presunstrelu", "prekresli", "xyz"};
    std::string data;
    for (int i = 0; i < 400; i++) {
        if (nahoda() % 4 == 0) {
            for (int j = nahoda() % 300; j > 0; j--) {
                char c = (char)(nahoda() % 256);
                data += c == '\n' || c == 'q' || c == 'e' || c == 'i' ? 'x' : c;
            }
        } else {
            data += slova[nahoda() % 14];
            for (int j = nahoda() % 9; j > 0; j--)
                data += " " + std::to_string((int)(nahoda() % 4000) - 2000);
        }
        data += '\n';
    }
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < data.size();) {
        size_t n = 1 + nahoda() % 200;
        klient[0].posli(data.substr(i, n));
        i += n;
    }
    klient[0].posli("kolo 9\n");
    std::vector<std::string> prislo;
    while (prislo.empty() || prislo.back() != "kolo 9") {
        auto r = klient[1].citaj(1);
        if (r.empty()) break;
        prislo.push_back(r[0]);
    }
    EXPECT_TRUE(cakaj([] { return getKolo(Z()) == 9; }));
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(prislo.empty());
    EXPECT_EQ(prislo.back(), "kolo 9");
    for (const std::string& r : prislo)
        EXPECT_LE(r.size(), 254u);
    EXPECT_EQ(getKoniecSiete(), 0);
}

// While the server waits, only the figures of the clients that have joined are shown; at the start
// every figure is.
TEST_F(ServerTest, FiguresOfClientsNotYetJoinedAreHidden) {
    spustiServer(2);
    zamknute([] {
        EXPECT_EQ(hrac(0)->smer, 6);
        EXPECT_EQ(hrac(1)->smer, 0);
        EXPECT_EQ(hrac(2)->smer, 0);
        quitImage();
        kresliBulanec(Z(), hrac(1));
        EXPECT_EQ(zoznamImage, nullptr) << "a hidden figure is not drawn";
    });
    ASSERT_TRUE(klient[0].pripoj(port));
    EXPECT_TRUE(cakaj([] { return hrac(1)->smer == 6 && hrac(2)->smer == 0; }));
    ASSERT_TRUE(klient[1].pripoj(port));
    auto r = klient[1].citaj(3 + 3);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[5], "pohyb 2 " + std::to_string(hrac(2)->x) + " " + std::to_string(hrac(2)->y) + " 6");
    EXPECT_TRUE(cakaj([] { return hrac(2)->smer == 6; }));
}

// Escape while the server waits leads back to the network screen, not to results of empty rows;
// once the match has begun, leaving it shows the results.
TEST_F(ServerTest, LeavingWhileWaitingReturnsToTheNetworkScreen) {
    spustiServer(2);
    ASSERT_TRUE(klient[0].pripoj(port));
    miesto_v_hre = MIESTO_HRA;
    rozpojSiet(1); // what Escape does; the match's next tick ends it
    zamknute([] { quitLevel(Z()); });
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_NASTAVENIA_SIETE);
    EXPECT_EQ(P()->armadaBulancov, nullptr);

    spustiServer(1);
    ASSERT_TRUE(klient[1].pripoj(port));
    ASSERT_GE(klient[1].citaj(3 + 2 + 1).size(), 6u);
    miesto_v_hre = MIESTO_HRA;
    rozpojSiet(1);
    zamknute([] { quitLevel(Z()); });
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_VYHODNOTENIE);
}

// The waiting message stands on a dark plate that reads over a bright level.
TEST_F(ServerTest, TheWaitingMessageStandsOnADarkPlate) {
    zamknute([] {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        zobrazSpravu("0 / 2");
        kresliSpravu();
        int w = 0, h = 0;
        rozmerTextu("0 / 2", &w, &h);
        EXPECT_EQ(testPixel((640 - w) / 2 - 6, 240 + h / 2), 0x10141Cu); // left of the text
        EXPECT_EQ(testPixel(100, 240), 0xFFFFFFu);                       // outside the plate
        odstranSpravu();
    });
}
