// The transport under load, over real TCP on 127.0.0.1: a peer that stops reading, a flood, a burst
// of connects, shutdown with a full queue, and the exact bytes of every typed sender.
#include "net_fixture.h"
#include "oznamy.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <algorithm>
#include <atomic>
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

// A plain socket with a tiny receive buffer that the test never reads: the stalled peer. With
// maly false the system's buffer stays.
static int pripojZaseknuty(int port, bool maly = true) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int n = 4096;
    if (maly) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &n, sizeof n);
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

// Long lines from one client, far more than the stalled peer's queue holds. Names, not chat: a
// client's chat is held to a few lines a second.
static const char* ZAPLAVA = "meno 1 a:";
static std::string zaplava(int riadkov) {
    std::string b;
    for (int i = 0; i < riadkov; i++)
        b += ZAPLAVA + std::string(200, 'x') + "\n";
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
    // The stalled one may be dropped in the middle of the flood: the word that it has left comes
    // where it comes, once.
    auto prislo = klient[1].citaj(3001, 10000);
    posiela.join();
    EXPECT_EQ(prislo.size(), 3001u);
    EXPECT_EQ(std::count(prislo.begin(), prislo.end(), "xp odisiel 3"), 1);
    EXPECT_TRUE(zatvoreny(zaseknuty, 5000));
    std::string err = testing::internal::GetCapturedStderr();
    size_t prva = err.find("hrac 3 neodobera spravy");
    ASSERT_NE(prva, std::string::npos) << err;
    EXPECT_EQ(err.find("hrac 3 neodobera spravy", prva + 1), std::string::npos) << "one message";
    // The others are told that it has left, and the match goes on for them, both ways.
    EXPECT_EQ(klient[0].citaj(1), std::vector<std::string>{"xp odisiel 3"});
    klient[1].posli("kolo 7\n");
    auto r = klient[0].citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "kolo 7");
    EXPECT_TRUE(cakaj([] { return getKolo(Z()) == 7; }));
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

// Every typed sender writes exactly the line the other machines have always read; our own peers'
// "xp " line goes right before the plain line it belongs to.
TEST_F(PrenosTest, TypedSendersProduceTheSameBytes) {
    spustiServer(1);
    ASSERT_TRUE(klient[0].pripoj(port));
    ASSERT_GE(klient[0].citaj(3 + 2 + 1).size(), 6u);
    Bulanec* b = hrac(1);
    postav(b, 123, 234, 8);
    b->score = -3;
    b->zbran = 5;
    b->faza = 9;
    b->vystrel = 17;
    Strela s{};
    s.id = 42;
    s.strelec = 1;
    s.vystrel = 17;
    s.poradie = 3;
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
        oznamOdstranStrelu(&s);
        oznamPresunStrelu(&s, false);
        oznamPresunStrelu(&s, true);
        oznamPrekresli(-40, -54, 110, 138);
        oznamChat("Jano:_ahoj_svet");
    });
    const std::string ocakavane = "xp pohyb 1 9\n"
                                  "pohyb 1 123 234 8\n"
                                  "mrtvy 1\n"
                                  "score 1 -3\n"
                                  "xp strela 1 17\n"
                                  "strela 1\n"
                                  "zmenzbran 1 5\n"
                                  "kolo 12\n"
                                  "pauza 0\n"
                                  "vec -10 20 14\n"
                                  "xp odstranstrelu 1 17 3 42\n"
                                  "odstranstrelu 42\n"
                                  "xp presunstrelu 1 17 3 42\n"
                                  "presunstrelu 42 -5 430 -7 0 4 40\n"
                                  "xp presunstrelu 1 17 3 42\n"
                                  "presunstrelu 42 -5 430 -7 0 4 40 0\n"
                                  "prekresli -40 -54 110 138\n"
                                  "chat Jano:_ahoj_svet\n";
    std::string bajty;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 3000 && bajty.size() < ocakavane.size();
         SDL_Delay(5))
        if (SDLNet_CheckSockets(klient[0].set, 10) > 0) {
            char buf[1024];
            int n = SDLNet_TCP_Recv(klient[0].socket, buf, sizeof buf);
            if (n <= 0) break;
            bajty.append(buf, (size_t)n);
        }
    EXPECT_EQ(bajty, ocakavane);
}

// Plain client sockets that read only when the test says so; each knows its player from "init".
struct Citatelia {
    std::vector<int> fd;
    std::vector<std::string> prislo;
    std::vector<int> hrac;
    std::vector<size_t> riadkov;   // lines so far
    std::atomic<size_t> bajtov{0}; // read from all of them

    // The first malych sockets get a tiny receive buffer; a peer that reads through one is slow.
    bool pripoj(int port, int pocet, int malych) {
        for (int i = 0; i < pocet; i++) {
            fd.push_back(pripojZaseknuty(port, i < malych));
            if (fd.back() < 0) return false;
        }
        prislo.assign(fd.size(), "");
        hrac.assign(fd.size(), 0);
        riadkov.assign(fd.size(), 0);
        return true;
    }
    // Reads every socket but the skipped one until hotovo holds or ms have passed.
    bool citaj(const std::function<bool()>& hotovo, int ms, int vynechaj = -1) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)ms;) {
            if (hotovo()) return true;
            std::vector<pollfd> p;
            for (size_t i = 0; i < fd.size(); i++)
                p.push_back({(int)i == vynechaj ? -1 : fd[i], POLLIN, 0});
            if (poll(p.data(), p.size(), 20) <= 0) continue;
            for (size_t i = 0; i < fd.size(); i++) {
                char buf[65536];
                ssize_t n = p[i].revents ? recv(fd[i], buf, sizeof buf, MSG_DONTWAIT) : -1;
                if (n <= 0) continue;
                prislo[i].append(buf, (size_t)n);
                bajtov += (size_t)n;
                riadkov[i] += (size_t)std::count(buf, buf + n, '\n');
            }
        }
        return hotovo();
    }
    // Reads the start sequence: every socket has its player's number.
    bool citajInit() {
        return citaj(
            [this] {
                for (size_t i = 0; i < fd.size(); i++) {
                    size_t z = prislo[i].find("init ");
                    if (z == std::string::npos || prislo[i].find('\n', z) == std::string::npos) return false;
                    char meno[64];
                    int kol, hracov;
                    sscanf(prislo[i].c_str() + z, "init %63s %d %d %d", meno, &kol, &hracov, &hrac[i]);
                }
                return true;
            },
            5000);
    }
    // The lines of socket i that begin with zaciatok, in the order they came.
    std::vector<std::string> riadky(size_t i, const std::string& zaciatok) const {
        std::vector<std::string> r;
        for (size_t z = 0, nl; (nl = prislo[i].find('\n', z)) != std::string::npos; z = nl + 1)
            if (prislo[i].compare(z, zaciatok.size(), zaciatok) == 0)
                r.push_back(prislo[i].substr(z, nl - z));
        return r;
    }
    size_t pocet(size_t i, const std::string& zaciatok) const {
        size_t n = 0;
        for (size_t z = 0; (z = prislo[i].find(zaciatok, z)) != std::string::npos; z++)
            n++;
        return n;
    }
    ~Citatelia() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
};

static void posliCele(int fd, const std::string& data) {
    for (size_t i = 0; i < data.size();) {
        ssize_t n = send(fd, data.data() + i, std::min<size_t>(1000, data.size() - i), MSG_NOSIGNAL);
        if (n <= 0) return;
        i += (size_t)n;
    }
}

// Ten clients: the lines of two of them sent at the same time reach every other one whole and in
// each sender's order. Nobody reads until the server has taken the first part, so each
// connection's system buffers fill (a send takes part of the data) and the rest waits in its
// queue; the second part comes while the readers drain, so new lines meet queued ones.
TEST_F(PrenosTest, RelayedLinesStayWholeAndInOrderWhenTheBuffersFillFirst) {
    // Each reader is sent about 330 KB first, more than the system buffers of a connection hold,
    // then 110 KB more: less than they and its queue hold together.
    const int KLIENTOV = 10, RIADKOV = 2000, PRVYCH = 1500;
    spustiServer(KLIENTOV);
    Citatelia c;
    ASSERT_TRUE(c.pripoj(port, KLIENTOV, 0));
    ASSERT_TRUE(c.citajInit());
    auto riadok = [](int od, int i) {
        char b[64];
        snprintf(b, sizeof b, "meno %d s%d:%05d", od, od, i);
        return b + std::string(96, (char)('a' + od));
    };
    auto cast = [&riadok](int od, int od_k, int po_k, int x) {
        std::string b;
        for (int k = od_k; k < po_k; k++)
            b += riadok(od, k) + "\n";
        return b + "pohyb " + std::to_string(od) + " " + std::to_string(x) + " " + std::to_string(od) +
               " 6\n";
    };
    std::atomic<int> citaju{0};
    std::vector<std::thread> t;
    for (size_t i = 0; i < c.fd.size(); i++) {
        int od = c.hrac[i];
        if (od > 2) continue;
        t.emplace_back([&c, &citaju, &cast, &riadok, i, od] {
            posliCele(c.fd[i], cast(od, 0, PRVYCH, 5));
            while (!citaju)
                SDL_Delay(1);
            // In pieces, each once the readers have taken some more, so that lines come while the
            // writers still send what waited.
            size_t zaciatok = c.bajtov;
            for (int k = PRVYCH; k < RIADKOV; k += 25) {
                while (c.bajtov < zaciatok + (size_t)(k - PRVYCH) * 2000 && citaju == 1)
                    SDL_Delay(1);
                std::string b;
                for (int j = k; j < k + 25 && j < RIADKOV; j++)
                    b += riadok(od, j) + "\n";
                posliCele(c.fd[i], b);
            }
            posliCele(c.fd[i], cast(od, RIADKOV, RIADKOV, 6));
        });
    }
    // The server has relayed a sender's lines before it applies them.
    bool prvaCast =
        cakaj([] { return hrac(1)->x == 5 && hrac(1)->y == 1 && hrac(2)->x == 5 && hrac(2)->y == 2; }, 10000);
    citaju = 1;
    EXPECT_TRUE(prvaCast);
    bool vsetko = c.citaj(
        [&c] {
            for (size_t i = 0; i < c.fd.size(); i++)
                for (int od = 1; od <= 2; od++)
                    if (od != c.hrac[i] && (c.riadkov[i] < (size_t)RIADKOV ||
                                            c.pocet(i, "pohyb " + std::to_string(od) + " 6 ") == 0))
                        return false;
            return true;
        },
        15000);
    citaju = 2;
    for (auto& x : t)
        x.join();
    ASSERT_TRUE(vsetko);
    for (size_t i = 0; i < c.fd.size(); i++)
        for (int od = 1; od <= 2; od++) {
            if (od == c.hrac[i]) continue;
            auto r = c.riadky(i, "meno " + std::to_string(od) + " s" + std::to_string(od) + ":");
            ASSERT_EQ(r.size(), (size_t)RIADKOV) << "player " << c.hrac[i] << " from " << od;
            for (int k = 0; k < RIADKOV; k++)
                ASSERT_EQ(r[k], riadok(od, k)) << "player " << c.hrac[i] << " from " << od;
        }
}

// With ten clients too, a peer that stops reading is dropped with one message, and the others get
// every line.
TEST_F(PrenosTest, AStalledReaderAmongTenIsDroppedAndTheOthersGetEverything) {
    const int KLIENTOV = 10, RIADKOV = 3000;
    spustiServer(KLIENTOV);
    Citatelia c;
    // The stalled one connects last: the slot a helper takes once several clients' lines are relayed.
    ASSERT_TRUE(c.pripoj(port, KLIENTOV - 1, 0));
    int f = pripojZaseknuty(port);
    ASSERT_GE(f, 0);
    c.fd.push_back(f);
    c.prislo.emplace_back();
    c.hrac.push_back(0);
    c.riadkov.push_back(0);
    ASSERT_TRUE(c.citajInit());
    int posiela = -1, zaseknuty = KLIENTOV - 1;
    for (size_t i = 0; i < c.fd.size(); i++)
        if (c.hrac[i] == 1) posiela = (int)i;
    ASSERT_GE(posiela, 0);
    testing::internal::CaptureStderr();
    // The sender keeps at most two blocks ahead of the slowest reader: the readers' queues stay far below
    // their bound however slowly this machine lets them read, while the stalled one's fills past it.
    const int BLOK = 100;
    std::atomic<int> precitane{0}; // lines every reader has
    std::atomic<bool> hotovo{false};
    std::thread t([&] {
        std::string blok = zaplava(BLOK);
        for (int poslane = 0; poslane < RIADKOV && !hotovo; poslane += BLOK) {
            while (!hotovo && precitane + 2 * BLOK < poslane)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            posliCele(c.fd[posiela], blok);
        }
    });
    bool vsetko = c.citaj(
        [&] {
            size_t najmenej = RIADKOV;
            for (size_t i = 0; i < c.fd.size(); i++)
                if ((int)i != posiela && (int)i != zaseknuty) najmenej = std::min(najmenej, c.riadkov[i]);
            precitane = (int)najmenej;
            for (size_t i = 0; i < c.fd.size(); i++)
                if ((int)i != posiela && (int)i != zaseknuty &&
                    (c.riadkov[i] < (size_t)RIADKOV || c.pocet(i, ZAPLAVA) < (size_t)RIADKOV))
                    return false;
            return true;
        },
        STRAZ_MS, zaseknuty);
    hotovo = true;
    t.join();
    EXPECT_TRUE(vsetko);
    EXPECT_TRUE(zatvoreny(c.fd[zaseknuty], STRAZ_MS));
    std::string err = testing::internal::GetCapturedStderr();
    std::string sprava = "hrac " + std::to_string(c.hrac[zaseknuty]) + " neodobera spravy";
    size_t prva = err.find(sprava);
    ASSERT_NE(prva, std::string::npos) << err;
    EXPECT_EQ(err.find(sprava, prva + 1), std::string::npos) << "one message";
    EXPECT_EQ(getKoniecSiete(), 0);
}
