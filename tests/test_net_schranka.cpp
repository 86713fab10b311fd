// The inbox between the network threads and the main thread, and what it bounds: a tick's work, the
// lines one connection may leave waiting, a client's chat; and a waiting server that outlives
// hostile connections. Over real TCP on 127.0.0.1.
#include "net_fixture.h"
#include "schranka.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

static std::vector<std::string> aplikovane;
static void zapis(const char* text) {
    aplikovane.push_back(text);
}

static std::string bloky(int od, int po, const char* slovo = "kolo ") {
    std::string b;
    for (int i = od; i < po; i++)
        b += slovo + std::to_string(i) + "\n";
    return b;
}

TEST(Schranka, ATickAppliesAPartOfAFloodInOrderAndTheNextTicksTheRest) {
    aplikovane.clear();
    schrankaOtvor(7);
    std::string b = bloky(0, 5000);
    ASSERT_TRUE(schrankaPridajRiadky(7, 1, b.data(), b.size(), zapis));
    schrankaPridaj(7, zapis, "koniec");
    int prvy = schrankaVyprazdni();
    EXPECT_GT(prvy, 0);
    EXPECT_LT(prvy, 5001) << "one tick applied the whole flood";
    int spolu = prvy, tikov = 1;
    for (int n; (n = schrankaVyprazdni()) > 0; tikov++)
        spolu += n;
    EXPECT_EQ(spolu, 5001);
    EXPECT_GT(tikov, 1);
    ASSERT_EQ(aplikovane.size(), 5001u);
    for (int i = 0; i < 5000; i++)
        ASSERT_EQ(aplikovane[i], "kolo " + std::to_string(i));
    EXPECT_EQ(aplikovane.back(), "koniec");
    schrankaOtvor(0);
}

// An ended game's items are dropped, taken or not, and a later one starts with empty bounds.
TEST(Schranka, AnEndedGameLeavesNothingBehind) {
    aplikovane.clear();
    schrankaOtvor(3);
    std::string b = bloky(0, 10);
    ASSERT_TRUE(schrankaPridajRiadky(3, 2, b.data(), b.size(), zapis));
    ASSERT_TRUE(schrankaPridajRiadky(2, 2, b.data(), b.size(), zapis)) << "an old game's lines go nowhere";
    schrankaPridaj(2, zapis, "stara");
    EXPECT_EQ(schrankaCaka(), 10);
    schrankaOtvor(4);
    EXPECT_EQ(schrankaCaka(), 0);
    EXPECT_EQ(schrankaVyprazdni(), 0);
    EXPECT_TRUE(aplikovane.empty());
    // A line cut by the read waits in the connection's own buffer: only whole lines come in.
    ASSERT_TRUE(schrankaPridajRiadky(4, 2, "kolo 1\nkolo", 11, zapis));
    EXPECT_EQ(schrankaVyprazdni(), 1);
    EXPECT_EQ(aplikovane, std::vector<std::string>{"kolo 1"});
    // A line that ends its game ("quit") drops the lines the same tick took after it.
    aplikovane.clear();
    ASSERT_TRUE(schrankaPridajRiadky(4, 1, "quit\nkolo 2\n", 12, [](const char* t) {
        zapis(t);
        schrankaOtvor(0);
    }));
    EXPECT_EQ(schrankaVyprazdni(), 1);
    EXPECT_EQ(aplikovane, std::vector<std::string>{"quit"});
    schrankaOtvor(0);
}

// A connection that leaves more waiting than its bound is refused; the others keep theirs.
TEST(Schranka, EachConnectionHasItsOwnBound) {
    aplikovane.clear();
    schrankaOtvor(5);
    std::string b = bloky(0, 1000, "pohyb 1 100 100 6 ");
    int blokov = 0;
    while (schrankaPridajRiadky(5, 1, b.data(), b.size(), zapis) && blokov < 1000)
        blokov++;
    EXPECT_LT(blokov, 1000) << "no bound";
    EXPECT_GT(blokov, 8) << "a burst of 8000 lines is a real peer's";
    EXPECT_TRUE(schrankaPridajRiadky(5, 2, b.data(), b.size(), zapis));
    // What the main thread takes makes room again.
    while (schrankaVyprazdni() > 0) {
    }
    EXPECT_TRUE(schrankaPridajRiadky(5, 1, b.data(), b.size(), zapis));
    schrankaOtvor(0);
}

struct SchrankaSiet : NetTest {
    Peer klient[2];
    void pripojDvoch() {
        spustiServer(2);
        for (Peer& k : klient)
            ASSERT_TRUE(k.pripoj(port));
        for (Peer& k : klient)
            ASSERT_GE(k.citaj(3 + 3 + 1).size(), 7u);
    }
};

// A client that sends faster than any tick takes is dropped with one message; the match goes on for
// the others.
TEST_F(SchrankaSiet, AClientFasterThanTheMatchIsDroppedAndTheOthersPlayOn) {
    pripojDvoch();
    zastavTakt(); // the main loop stands: what the flood sends only piles up
    testing::internal::CaptureStderr();
    // The other client reads what is relayed meanwhile, as a player's machine would.
    std::thread citac([this] { klient[1].vsetko(1500); });
    std::string b = bloky(0, 40000);
    for (size_t i = 0; i < b.size(); i += 4096)
        klient[0].posli(b.substr(i, 4096));
    EXPECT_TRUE(klient[0].zatvorene(5000));
    citac.join();
    spustiTakt();
    klient[1].posli("kolo 7\n");
    EXPECT_TRUE(cakaj([] { return getKolo(getZapas()) == 7; }));
    std::string err = testing::internal::GetCapturedStderr();
    size_t prva = err.find("hrac 1 posiela rychlejsie");
    ASSERT_NE(prva, std::string::npos) << err;
    EXPECT_EQ(err.find("hrac 1 posiela rychlejsie", prva + 1), std::string::npos) << "one message";
    EXPECT_EQ(getKoniecSiete(), 0);
}

// Ten chat lines a second from a client go through; the rest of that second's are neither applied nor
// relayed, with one message; the next second's go through again.
TEST_F(SchrankaSiet, AClientsChatIsHeldToTenLinesASecond) {
    pripojDvoch();
    testing::internal::CaptureStderr();
    std::string b;
    for (int i = 0; i < 50; i++)
        b += "chat L1:riadok_" + std::to_string(i) + "\n";
    klient[0].posli(b + "kolo 5\n");
    auto r = klient[1].citaj(11);
    ASSERT_EQ(r.size(), 11u);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(r[i], "chat L1:riadok_" + std::to_string(i));
    EXPECT_EQ(r[10], "kolo 5") << "other lines are not held";
    EXPECT_TRUE(cakaj([] { return getKolo(getZapas()) == 5; }));
    char posledny[256];
    zamknute([&] { getChatRiadok(9, posledny, sizeof posledny); });
    EXPECT_STREQ(posledny, "L1:riadok 9");
    SDL_Delay(1100);
    klient[0].posli("chat L1:znova\n");
    EXPECT_EQ(klient[1].citaj(1), std::vector<std::string>{"chat L1:znova"});
    std::string err = testing::internal::GetCapturedStderr();
    size_t prva = err.find("riadkov chatu za sekundu");
    ASSERT_NE(prva, std::string::npos) << err;
    EXPECT_EQ(err.find("riadkov chatu za sekundu", prva + 1), std::string::npos) << "one message";
}

// A plain socket to the server, closed with a reset instead of a goodbye.
static int surovy(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int pokus = 0; pokus < 300; pokus++, SDL_Delay(10))
        if (connect(fd, (sockaddr*)&a, sizeof a) == 0) return fd;
    close(fd);
    return -1;
}
static void resetuj(int fd) {
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    close(fd);
}

// Whatever one connection did while the server waited, the real clients that come next get their
// places and the match starts.
TEST_F(SchrankaSiet, AWaitingServerTakesTheRealClientsAfterEveryAttack) {
    struct Utok {
        const char* meno;
        void (*rob)(int port);
    } utoky[] = {
        {"half a line, then a reset",
         [](int port) {
             int fd = surovy(port);
             send(fd, "meno 3 Hos", 10, MSG_NOSIGNAL);
             resetuj(fd);
         }},
        {"connections closed and reset at once",
         [](int port) {
             for (int i = 0; i < 100; i++) {
                 int fd = surovy(port);
                 if (i % 2)
                     resetuj(fd);
                 else
                     close(fd);
             }
         }},
        {"a flood of lines, then a reset",
         [](int port) {
             int fd = surovy(port);
             std::string b = bloky(0, 20000);
             send(fd, b.data(), b.size(), MSG_NOSIGNAL);
             resetuj(fd);
         }},
    };
    for (const Utok& u : utoky) {
        SCOPED_TRACE(u.meno);
        spustiServer(2);
        u.rob(port);
        Peer pravi[2];
        for (Peer& k : pravi)
            ASSERT_TRUE(k.pripoj(port, 1000));
        // What a waiting client said before it went is relayed to the others who wait.
        for (int i = 0; i < 2; i++) {
            std::vector<std::string> r;
            while ((r = pravi[i].citaj(1, 5000)).size() == 1 && !zacina(r[0], "init level_net ")) {
            }
            EXPECT_EQ(r.size(), 1u) << "client " << i << " has no init";
        }
        for (Peer& k : pravi)
            k.zatvor();
        sietNanovo();
    }
}
