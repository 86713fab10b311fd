// The transport under load, over real TCP on 127.0.0.1: a peer that stops reading, a flood, a burst
// of connects, shutdown with a full queue, and the exact bytes of every typed sender.
#include "net_fixture.h"
#include "oznamy.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

static int pocetVlakien() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') n++;
        closedir(d);
    }
    return n;
}

// A plain socket with a tiny receive buffer that the test never reads: the stalled peer.
static int pripojZaseknuty(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int n = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &n, sizeof n);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int pokus = 0; pokus < 300; pokus++, SDL_Delay(10))
        if (connect(fd, (sockaddr*)&a, sizeof a) == 0) return fd;
    close(fd);
    return -1;
}

// True when the server has closed fd within ms (what it sent before is read and dropped).
static bool zatvoreny(int fd, int ms) {
    char buf[65536];
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)ms;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        if (recv(fd, buf, sizeof buf, 0) <= 0) return true;
    }
    return false;
}

// Long chat lines from one client, far more than the stalled peer's queue holds.
static std::string zaplava(int riadkov) {
    std::string b;
    for (int i = 0; i < riadkov; i++)
        b += "chat a:" + std::string(200, 'x') + "\n";
    return b;
}

struct PrenosTest : NetTest {
    Peer klient[2];
    int zaseknuty = -1;

    // Two reading clients (players 1 and 2) and the stalled one (player 3), in that order.
    void spustiSoZaseknutym() {
        spustiServer(3);
        ASSERT_TRUE(klient[0].pripoj(port));
        ASSERT_TRUE(klient[1].pripoj(port));
        zaseknuty = pripojZaseknuty(port);
        ASSERT_GE(zaseknuty, 0);
        for (Peer& k : klient)
            ASSERT_GE(k.citaj(3 + 4 + 1).size(), 8u);
    }
    void TearDown() override {
        if (zaseknuty >= 0) close(zaseknuty);
        NetTest::TearDown();
    }
};

TEST_F(PrenosTest, AStalledReaderIsDroppedAndTheOthersKeepPlaying) {
    spustiSoZaseknutym();
    testing::internal::CaptureStderr();
    // About 620 KB, sent while the other reader reads: it gets every line, the stalled one holds up
    // nothing.
    std::thread posiela([this] { klient[0].posli(zaplava(3000)); });
    EXPECT_EQ(klient[1].citaj(3000, 10000).size(), 3000u);
    posiela.join();
    EXPECT_TRUE(zatvoreny(zaseknuty, 5000));
    std::string err = testing::internal::GetCapturedStderr();
    size_t prva = err.find("hrac 3 neodobera spravy");
    ASSERT_NE(prva, std::string::npos) << err;
    EXPECT_EQ(err.find("hrac 3 neodobera spravy", prva + 1), std::string::npos) << "one message";
    // The match goes on for the others, both ways.
    klient[1].posli("kolo 7\n");
    auto r = klient[0].citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "kolo 7");
    EXPECT_TRUE(cakaj([] { return getKolo() == 7; }));
    zamknute([] { oznamKolo(8); });
    EXPECT_EQ(klient[0].citaj(1), std::vector<std::string>{"kolo 8"});
    EXPECT_EQ(getKoniecSiete(), 0);
}

// Lines of one client reach the others complete and in the order they were sent, however TCP cuts
// them; the server applies them too.
TEST_F(PrenosTest, AFloodIsRelayedInOrder) {
    spustiServer(2);
    ASSERT_TRUE(klient[0].pripoj(port));
    ASSERT_TRUE(klient[1].pripoj(port));
    for (Peer& k : klient)
        ASSERT_GE(k.citaj(3 + 3 + 1).size(), 7u);
    const int POCET = 8000; // within the queue of a client that reads only afterwards
    std::string b;
    for (int i = 0; i < POCET; i++)
        b += "pohyb 1 " + std::to_string(i / 400) + " " + std::to_string(i % 400) + " 6\n";
    for (size_t i = 0; i < b.size(); i += 1000)
        klient[0].posli(b.substr(i, 1000)); // cut in the middle of lines
    auto r = klient[1].citaj(POCET, 15000);
    ASSERT_EQ(r.size(), (size_t)POCET);
    for (int i = 0; i < POCET; i++)
        ASSERT_EQ(r[i], "pohyb 1 " + std::to_string(i / 400) + " " + std::to_string(i % 400) + " 6") << i;
    EXPECT_TRUE(cakaj([] { return hrac(1)->x == (POCET - 1) / 400 && hrac(1)->y == (POCET - 1) % 400; }));
}

TEST_F(PrenosTest, ShutdownWithAFullQueueJoinsEveryThread) {
    int pred = pocetVlakien();
    spustiSoZaseknutym();
    // The stalled peer's queue fills but has not been dropped yet when the program ends.
    zamknute([] {
        for (int i = 0; i < 1000; i++)
            oznamChat(std::string(200, 'y').c_str());
    });
    Uint32 start = SDL_GetTicks();
    quitSiet();
    EXPECT_LT(SDL_GetTicks() - start, 1500u);
    EXPECT_EQ(pocetVlakien(), pred);
}

// A burst of connections fills every slot at once; the ones beyond are refused as soon as the
// port closes, instead of waiting for ever for an "init" that never comes.
TEST_F(PrenosTest, ABurstOfConnectsFillsTheSlotsAndTheRestAreRefused) {
    spustiServer(3);
    SDL_Delay(200); // the port opens
    std::vector<int> fd;
    for (int i = 0; i < 40; i++) {
        fd.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons((uint16_t)port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd.back(), (sockaddr*)&a, sizeof a);
    }
    int init = 0, odmietnute = 0;
    std::vector<std::string> prislo(fd.size());
    std::vector<bool> hotovo(fd.size(), false);
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 3000 && init + odmietnute < 40; SDL_Delay(5))
        for (size_t i = 0; i < fd.size(); i++) {
            char buf[4096];
            ssize_t n = hotovo[i] ? -1 : recv(fd[i], buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) prislo[i].append(buf, (size_t)n);
            if (!hotovo[i] && prislo[i].find("init ") != std::string::npos) init++, hotovo[i] = true;
            if (!hotovo[i] && (n == 0 || (n < 0 && errno != EAGAIN))) odmietnute++, hotovo[i] = true;
        }
    for (int f : fd)
        close(f);
    EXPECT_EQ(init, 3);
    EXPECT_EQ(odmietnute, 37);
}

// Every typed sender writes exactly the line the other machines have always read.
TEST_F(PrenosTest, TypedSendersProduceTheSameBytes) {
    spustiServer(1);
    ASSERT_TRUE(klient[0].pripoj(port));
    ASSERT_GE(klient[0].citaj(3 + 2 + 1).size(), 6u);
    Bulanec* b = hrac(1);
    postav(b, 123, 234, 8);
    b->score = -3;
    b->zbran = 5;
    Strela s{};
    s.id = 42;
    s.x = -5;
    s.y = 430;
    s.dx = -7;
    s.dy = 0;
    s.smer = 4;
    s.cakanie = 40;
    zamknute([&] {
        oznamPohyb(b);
        oznamMrtvy(b);
        oznamScore(b);
        oznamStrelu(b);
        oznamZmenZbran(b);
        oznamKolo(12);
        oznamPauzu(0);
        oznamVec(-10, 20, 14);
        oznamOdstranStrelu(42);
        oznamPresunStrelu(&s, false);
        oznamPresunStrelu(&s, true);
        oznamPrekresli(-40, -54, 110, 138);
        oznamChat("Jano:_ahoj_svet");
    });
    std::string bajty;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 3000 && bajty.size() < 222; SDL_Delay(5))
        if (SDLNet_CheckSockets(klient[0].set, 10) > 0) {
            char buf[1024];
            int n = SDLNet_TCP_Recv(klient[0].socket, buf, sizeof buf);
            if (n <= 0) break;
            bajty.append(buf, (size_t)n);
        }
    EXPECT_EQ(bajty, "pohyb 1 123 234 8\n"
                     "mrtvy 1\n"
                     "score 1 -3\n"
                     "strela 1\n"
                     "zmenzbran 1 5\n"
                     "kolo 12\n"
                     "pauza 0\n"
                     "vec -10 20 14\n"
                     "odstranstrelu 42\n"
                     "presunstrelu 42 -5 430 -7 0 4 40\n"
                     "presunstrelu 42 -5 430 -7 0 4 40 0\n"
                     "prekresli -40 -54 110 138\n"
                     "chat Jano:_ahoj_svet\n");
}
