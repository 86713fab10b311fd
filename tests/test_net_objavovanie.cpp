// Finding games on the local network: the datagrams byte for byte, the server's responder and the
// client's search over real UDP sockets on 127.0.0.1, and the list on the network settings screen.
#include "net_fixture.h"
#include "objavovanie.h"
#include "zoznamHier.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A plain UDP socket of the test, bound to a loopback address of its choice.
struct Udp {
    int fd = -1;
    explicit Udp(const char* adresa = "127.0.0.1", int port = 0) {
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = adr(adresa, port);
        if (bind(fd, (sockaddr*)&a, sizeof a) != 0) {
            close(fd);
            fd = -1;
        }
    }
    ~Udp() {
        if (fd >= 0) close(fd);
    }
    static sockaddr_in adr(const char* adresa, int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons((Uint16)port);
        inet_pton(AF_INET, adresa, &a.sin_addr);
        return a;
    }
    void posli(const std::string& d, int port, const char* kam = "127.0.0.1") const {
        sockaddr_in a = adr(kam, port);
        sendto(fd, d.data(), d.size(), 0, (sockaddr*)&a, sizeof a);
    }
    // The next datagram within ms, or false; od gets the sender.
    bool citaj(std::string* d, int ms = 3000, sockaddr_in* od = nullptr) const {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buf[2048];
        sockaddr_in a{};
        socklen_t n = sizeof a;
        ssize_t r = recvfrom(fd, buf, sizeof buf, 0, (sockaddr*)&a, &n);
        if (r < 0) return false;
        d->assign(buf, (size_t)r);
        if (od) *od = a;
        return true;
    }
};

std::string otazka(unsigned nonce) {
    char b[64];
    int n = zostavOtazku(b, sizeof b, nonce);
    return std::string(b, (size_t)n);
}

// Asks the responder at port and parses its answer; false when none comes or it does not parse.
bool opytaj(const Udp& u, int port, Ponuka* p, unsigned nonce = 0x1234abcd) {
    u.posli(otazka(nonce), port);
    std::string d;
    unsigned n = 0;
    while (u.citaj(&d))
        if (citajOdpoved(d.data(), (int)d.size(), &n, p) && n == nonce) return true;
    return false;
}

// Asks again and again until the answer satisfies the condition (the game changes meanwhile).
bool cakajNaOdpoved(const Udp& u, int port, const std::function<bool(const Ponuka&)>& ok, int ms = 5000) {
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)ms; SDL_Delay(100)) {
        Ponuka p{};
        if (opytaj(u, port, &p, SDL_GetTicks()) && ok(p)) return true;
    }
    return false;
}

// True when the test can take the UDP port itself: nothing listens there any more.
bool portVolny(int port) {
    Udp u("0.0.0.0", port);
    return u.fd >= 0;
}

Ponuka priklad() {
    Ponuka p{};
    p.id = 0x5a17e3c2;
    snprintf(p.verzia, sizeof p.verzia, "1.0.0");
    snprintf(p.meno, sizeof p.meno, "Srv");
    snprintf(p.subor, sizeof p.subor, "level01-meadow.level");
    snprintf(p.nazov, sizeof p.nazov, "Green Meadow");
    p.hraci = 2;
    p.miesta = 3;
    p.zacal = 0;
    p.port = 2200;
    return p;
}

const std::string PRIKLAD = "pomanci-hra 1 00c0ffee\n"
                            "id 5a17e3c2\n"
                            "verzia 1.0.0\n"
                            "meno Srv\n"
                            "subor level01-meadow.level\n"
                            "nazov Green Meadow\n"
                            "hraci 2 3\n"
                            "zacal 0\n"
                            "port 2200\n";

std::string nahrad(std::string s, const std::string& co, const std::string& cim) {
    size_t i = s.find(co);
    if (i != std::string::npos) s.replace(i, co.size(), cim);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// the datagrams

TEST(Datagramy, QueryAndAnswerAreTheDocumentedBytes) {
    EXPECT_EQ(otazka(0x00c0ffee), "pomanci-hladaj 1 00c0ffee\n");
    char b[MAX_DATAGRAM + 1];
    int n = zostavOdpoved(b, sizeof b, 0x00c0ffee, priklad());
    EXPECT_EQ(std::string(b, (size_t)n), PRIKLAD);
    // A buffer too small for the whole datagram gives nothing rather than a cut one.
    EXPECT_EQ(zostavOtazku(b, 26, 1), 0);
    EXPECT_EQ(zostavOdpoved(b, (int)PRIKLAD.size(), 0x00c0ffee, priklad()), 0);

    unsigned nonce = 0;
    Ponuka p{};
    ASSERT_TRUE(citajOdpoved(PRIKLAD.data(), (int)PRIKLAD.size(), &nonce, &p));
    EXPECT_EQ(nonce, 0x00c0ffeeu);
    Ponuka q = priklad();
    EXPECT_EQ(memcmp(&p, &q, sizeof p), 0);
}

TEST(Datagramy, QueriesTheServerAnswersAndTheRest) {
    struct Pripad {
        std::string data;
        bool ok;
        unsigned nonce;
    } pripady[] = {
        {"pomanci-hladaj 1 00c0ffee\n", true, 0x00c0ffee},
        {"pomanci-hladaj 27 ffffffff\n", true, 0xffffffff},      // a later format: answered in ours
        {"pomanci-hladaj 2 0000000a extra\n", true, 0x0000000a}, // with fields a later format adds
        {"pomanci-hladaj 1 00c0ffee " + std::string(37, 'x') + "\n", true, 0x00c0ffee}, // 64 bytes
        {"pomanci-hladaj 1 00c0ffee " + std::string(38, 'x') + "\n", false, 0},         // 65 bytes
        {"pomanci-hladaj 1 00c0ffee", false, 0},                                        // no end of line
        {"pomanci-hladaj 1 00C0FFEE\n", false, 0},                                      // upper-case nonce
        {"pomanci-hladaj 1 00c0ffe\n", false, 0},                                       // 7 digits
        {"pomanci-hladaj 1 00c0ffee0\n", false, 0},
        {"pomanci-hladaj 0 00c0ffee\n", false, 0},
        {"pomanci-hladaj -1 00c0ffee\n", false, 0},
        {"pomanci-hladaj  00c0ffee\n", false, 0},
        {"pomanci-hladaj 1 00c0ffee\n\n", false, 0},
        {std::string("pomanci-hladaj 1 00c0\0fee\n", 26), false, 0},
        {"pomanci-hladam 1 00c0ffee\n", false, 0},
        {"POMANCI-HLADAJ 1 00c0ffee\n", false, 0},
        {"pomanci-hladaj1 00c0ffee\n", false, 0},
        {"\n", false, 0},
        {"", false, 0},
    };
    for (const Pripad& c : pripady) {
        unsigned n = 0;
        EXPECT_EQ(citajOtazku(c.data.data(), (int)c.data.size(), &n), c.ok) << c.data;
        if (c.ok) {
            EXPECT_EQ(n, c.nonce) << c.data;
        }
    }
}

TEST(Datagramy, AnswersTheClientTakesAndTheOnesItDrops) {
    const std::string dlhe(63, 'm');
    struct Pripad {
        std::string data;
        bool ok;
    } pripady[] = {
        {PRIKLAD, true},
        {nahrad(PRIKLAD, "meno Srv\n", "meno " + dlhe + "\n"), true},
        {nahrad(PRIKLAD, "meno Srv\n", "meno " + dlhe + "m\n"), false},
        {nahrad(PRIKLAD, "meno Srv\n", "meno \n"), true},
        {nahrad(PRIKLAD, "nazov Green Meadow\n", "nazov \n"), true},
        {nahrad(PRIKLAD, "subor level01-meadow.level\n", "subor \n"), false},
        {nahrad(PRIKLAD, "meno Srv\n", "meno S\trv\n"), false},
        {nahrad(PRIKLAD, "meno Srv\n", "meno S\x7frv\n"), false},
        {nahrad(PRIKLAD, "meno Srv\n", std::string("meno S\0rv\n", 10)), false},
        // the lines in another order, and a key of a later format
        {nahrad(PRIKLAD, "id 5a17e3c2\nverzia 1.0.0\n", "verzia 1.0.0\nnovy pole\nid 5a17e3c2\n"), true},
        {nahrad(PRIKLAD, "pomanci-hra 1", "pomanci-hra 2"), false},
        {nahrad(PRIKLAD, "pomanci-hra", "pomanci-hrx"), false},
        {nahrad(PRIKLAD, "00c0ffee", "00c0ffeg"), false},
        {nahrad(PRIKLAD, "id 5a17e3c2", "id 5a17e3c"), false},
        {nahrad(PRIKLAD, "id 5a17e3c2\n", ""), false},
        {nahrad(PRIKLAD, "zacal 0\n", ""), false},
        {nahrad(PRIKLAD, "port 2200\n", "port 2200\nport 2201\n"), false},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 3 3"), true},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 0 1"), true},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 4 3"), false},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 0 0"), false},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 1 32"), true},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 1 33"), false},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 2"), false},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci -1 3"), false},
        {nahrad(PRIKLAD, "hraci 2 3", "hraci 2 3 4"), false},
        {nahrad(PRIKLAD, "zacal 0", "zacal 1"), true},
        {nahrad(PRIKLAD, "zacal 0", "zacal 2"), false},
        {nahrad(PRIKLAD, "port 2200", "port 65535"), true},
        {nahrad(PRIKLAD, "port 2200", "port 65536"), false},
        {nahrad(PRIKLAD, "port 2200", "port 0"), false},
        {nahrad(PRIKLAD, "port 2200", "port 1234567890"), false},
        {nahrad(PRIKLAD, "port 2200", "port"), false},
        {PRIKLAD.substr(0, PRIKLAD.size() - 1), false}, // the last line cut
        {PRIKLAD + "x", false},
        {PRIKLAD + "novy " + std::string(MAX_DATAGRAM - PRIKLAD.size() - 6, 'x') + "\n", true}, // 512 bytes
        {PRIKLAD + "novy " + std::string(MAX_DATAGRAM - PRIKLAD.size() - 5, 'x') + "\n", false},
    };
    for (const Pripad& c : pripady) {
        unsigned n = 0;
        Ponuka p{};
        EXPECT_EQ(citajOdpoved(c.data.data(), (int)c.data.size(), &n, &p), c.ok) << c.data;
    }
}

// A server's texts reach the wire cleaned: control characters and a broken letter as '?'.
TEST(Datagramy, OddTextsAreCleaned) {
    Ponuka p = priklad();
    std::string e;
    for (int i = 0; i < 31; i++)
        e += "\xc3\xa9";                                             // 62 bytes of é
    snprintf(p.meno, sizeof p.meno, "%s", (e + "\xc3\xa9").c_str()); // the record keeps 63 bytes
    snprintf(p.nazov, sizeof p.nazov, "a\nb\rc\x01\xff");
    char b[MAX_DATAGRAM + 1];
    int n = zostavOdpoved(b, sizeof b, 7, p);
    ASSERT_GT(n, 0);
    unsigned nonce = 0;
    Ponuka q{};
    ASSERT_TRUE(citajOdpoved(b, n, &nonce, &q)) << b;
    EXPECT_EQ(std::string(q.meno), e + "?");
    EXPECT_EQ(std::string(q.nazov), "a?b?c??");
}

// ---------------------------------------------------------------------------------------------
// the server's responder

// The search and the list the tests tick (a function pointer is their tick, so it is reached here).
ZoznamHier* zoznam = nullptr;

struct OdpovedacTest : NetTest {
    Udp u;
    Odpovedac* o = nullptr; // the test's own responder, without a hosted game
    ZoznamHier z;
    void SetUp() override {
        NetTest::SetUp();
        zoznam = &z;
    }
    void TearDown() override {
        zastavHladanie(&z.hladanie);
        zrusOdpovedac(o);
        zoznam = nullptr;
        NetTest::TearDown();
    }
    int pocet(bool odpovede) const {
        int a = 0, b = 0;
        getOdpovedacPocty(o, &a, &b);
        return odpovede ? a : b;
    }
};

void titul(const char* t) {
    snprintf(nastaveniaHodnoty.titulServera, sizeof nastaveniaHodnoty.titulServera, "%s", t);
}

TEST_F(OdpovedacTest, ServerAnswersWhileItWaitsAndWhileItPlays) {
    titul("Net arena");
    spustiServer(2);
    Ponuka p{};
    ASSERT_TRUE(opytaj(u, port, &p));
    EXPECT_EQ(std::string(p.meno), std::string(P()->armadaBulancov[0]->meno));
    EXPECT_EQ(std::string(p.subor), "level_net");
    EXPECT_EQ(std::string(p.nazov), "Net arena");
    EXPECT_FALSE(std::string(p.verzia).empty());
    EXPECT_EQ(p.hraci, 1);
    EXPECT_EQ(p.miesta, 3);
    EXPECT_EQ(p.zacal, 0);
    EXPECT_EQ(p.port, port);

    Peer klient[2];
    ASSERT_TRUE(klient[0].pripoj(port));
    EXPECT_TRUE(cakajNaOdpoved(u, port, [](const Ponuka& q) { return q.hraci == 2 && !q.zacal; }));
    ASSERT_TRUE(klient[1].pripoj(port));
    // The full house plays: it still answers, as begun.
    EXPECT_TRUE(cakajNaOdpoved(
        u, port, [&](const Ponuka& q) { return q.hraci == 3 && q.zacal == 1 && q.id == p.id; }));

    rozpojSiet(1);
    EXPECT_TRUE(portVolny(port));
}

TEST_F(OdpovedacTest, MalformedOversizedAndStrayDatagramsGetNoAnswer) {
    o = spustiOdpovedac(port, 1, "level_net");
    const std::string zle[] = {
        "pomanci-hladaj 1 0000000b",                                          // no end of line
        "pomanci-hladaj 1 0000000C\n",                                        // upper case
        "pomanci-hladaj 1 0000000d " + std::string(100, 'x') + "\n",          // too long for a query
        "pomanci-hladaj 1 0000000e " + std::string(MAX_DATAGRAM, 'x') + "\n", // longer than any datagram
        "pomanci-hladaj 1 0000000f " + std::string(1500, 'x') + "\n",
        std::string("pomanci-hladaj 1 00000010\0\n", 27),
        PRIKLAD, // an answer sent to a server
        "\x01\x02\x03",
        "",
    };
    for (const std::string& d : zle)
        u.posli(d, port);
    u.posli(otazka(0xabcdef01), port);
    // Datagrams from one socket arrive in order: an answer to any of the bad ones would come first.
    std::string d;
    ASSERT_TRUE(u.citaj(&d));
    unsigned nonce = 0;
    Ponuka p{};
    ASSERT_TRUE(citajOdpoved(d.data(), (int)d.size(), &nonce, &p)) << d;
    EXPECT_EQ(nonce, 0xabcdef01u);
    // The answer may arrive before the responder has counted it; the drops came before it.
    EXPECT_EQ(pocet(false), (int)(sizeof zle / sizeof zle[0]));
    EXPECT_TRUE(cakaj([&] { return pocet(true) >= 1; }));
    EXPECT_EQ(pocet(true), 1);
}

// One address is answered a burst and then a few a second; a flood from many addresses is capped as a
// whole. Bounds follow the time the flood really took, so a slow machine only loosens them.
TEST_F(OdpovedacTest, OneAddressAndAFloodFromManyAreRateLimited) {
    o = spustiOdpovedac(port, 1, "level_net");
    auto zaciatok = std::chrono::steady_clock::now();
    auto sekundy = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - zaciatok).count();
    };
    auto spracovane = [&](int n) { return NetTest::cakaj([&] { return pocet(true) + pocet(false) >= n; }); };
    for (unsigned i = 0; i < 40; i++)
        u.posli(otazka(i), port);
    ASSERT_TRUE(spracovane(40));
    int odpovede = pocet(true);
    EXPECT_GE(odpovede, 8);
    EXPECT_LE(odpovede, 8 + (int)(4 * sekundy()) + 1);
    int received = 0;
    for (std::string d; u.citaj(&d, 200);)
        received++;
    EXPECT_EQ(received, odpovede);

    // 100 other addresses, 8 queries each: each one alone is within its own rate.
    std::vector<std::unique_ptr<Udp>> davy;
    for (int i = 0; i < 100; i++) {
        davy.emplace_back(new Udp(("127.0.1." + std::to_string(i + 1)).c_str()));
        ASSERT_GE(davy.back()->fd, 0);
    }
    zaciatok = std::chrono::steady_clock::now();
    // Sent in steps the responder has read, so that no datagram is lost in a full socket buffer.
    for (int k = 0; k < 8; k++) {
        for (auto& d : davy)
            d->posli(otazka(1000u + (unsigned)k), port);
        ASSERT_TRUE(spracovane(40 + 100 * (k + 1)));
    }
    int spolu = pocet(true);
    EXPECT_GE(spolu - odpovede, 40);
    EXPECT_LE(spolu - odpovede, 64 + (int)(100 * sekundy()) + 1);
}

TEST_F(OdpovedacTest, TheCountFollowsTheClientsAndAStoppedResponderFreesThePort) {
    o = spustiOdpovedac(port, 2, "level_net");
    ASSERT_NE(o, nullptr);
    Ponuka p{};
    ASSERT_TRUE(opytaj(u, port, &p));
    EXPECT_EQ(p.hraci, 1);
    EXPECT_EQ(p.miesta, 3);
    setOdpovedacHracov(o, 2);
    ASSERT_TRUE(opytaj(u, port, &p, 2));
    EXPECT_EQ(p.hraci, 3);
    zastavOdpovedac(o);
    EXPECT_TRUE(portVolny(port));
    setOdpovedacHracov(o, 1); // a late count from the ended game's thread changes nothing
    zastavOdpovedac(o);
}

// A server hosted again at once on the same port answers for the new game: the ended one gave the
// port up when it ended, not only when its last thread was gone.
TEST_F(OdpovedacTest, HostingAgainAtOnceAnswersForTheNewGame) {
    spustiServer(2);
    Ponuka p{};
    ASSERT_TRUE(opytaj(u, port, &p));
    EXPECT_EQ(p.miesta, 3);
    testing::internal::CaptureStdout();
    zamkniHru(); // as the level screen's action does: the tick applies the first game's news meanwhile
    spustiServer(1);
    odomkniHru();
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("nemozem obsadit UDP port"), std::string::npos) << out;
    ASSERT_TRUE(opytaj(u, port, &p, 2));
    EXPECT_EQ(p.miesta, 2);
}

// A level file name longer than an answer's field is cut before the letter that does not fit.
TEST_F(OdpovedacTest, LongTextsAreCutAtAWholeLetter) {
    std::string e;
    for (int i = 0; i < 40; i++)
        e += "\xc3\xa9";
    o = spustiOdpovedac(port, 1, e.c_str());
    Ponuka p{};
    ASSERT_TRUE(opytaj(u, port, &p));
    EXPECT_EQ(std::string(p.subor), e.substr(0, 62));
}

// Someone else holds the UDP port: the server says so once and hosts its match all the same.
TEST_F(OdpovedacTest, ABusyUdpPortLeavesTheMatchUnannounced) {
    Udp inyProgram("0.0.0.0", port);
    ASSERT_GE(inyProgram.fd, 0);
    testing::internal::CaptureStdout();
    spustiServer(1);
    Peer klient;
    ASSERT_TRUE(klient.pripoj(port));
    EXPECT_EQ(klient.citaj(1).size(), 1u);
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("objavovanie: nemozem obsadit UDP port " + std::to_string(port)), std::string::npos)
        << out;
}

// ---------------------------------------------------------------------------------------------
// the client's search

struct HladanieTest : OdpovedacTest {
    static Hladanie* h() { return &zoznam->hladanie; }
    static const std::vector<NajdenaHra>& najdene() { return zoznam->hladanie.najdene; }
    // The game with this TCP port in the list, or null.
    static const NajdenaHra* najdi(int port) {
        for (const NajdenaHra& n : najdene())
            if (n.ponuka.port == port) return &n;
        return nullptr;
    }
    // Ticks until the condition holds; the tick is the search's own unless the test names another.
    static bool tikajKym(const std::function<bool()>& ok, int ms = 5000, void (*tik)() = nullptr) {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)ms; SDL_Delay(10)) {
            if (tik)
                tik();
            else
                akciaHladania(h(), getIPAdresaServera(), getSietovyPortServera());
            if (ok()) return true;
        }
        return false;
    }
};

TEST_F(HladanieTest, TheLoopbackInterfaceIsSearchedByItsBroadcastAddress) {
    setenv("POMANCI_LAN_INTERFACES", "lo", 1);
    EXPECT_EQ(cieleHladania(h()), std::vector<std::string>{"127.255.255.255"});
    setenv("POMANCI_LAN_INTERFACES", "no-such-interface,other", 1);
    EXPECT_TRUE(cieleHladania(h()).empty());
    setenv("POMANCI_LAN_INTERFACES", "x,lo", 1);
    EXPECT_EQ(cieleHladania(h()), std::vector<std::string>{"127.255.255.255"});
    setenv("POMANCI_LAN_INTERFACES", "lo", 1);
}

// The broadcast and the typed address both reach the server: it is listed once, with what it said.
TEST_F(HladanieTest, AServerHeardTwiceIsListedOnceWithItsAnswer) {
    setenv("POMANCI_LAN_INTERFACES", "lo", 1);
    titul("Net arena");
    o = spustiOdpovedac(port, 3, "level_net");
    setOdpovedacHracov(o, 1);
    EXPECT_EQ(hladanieZacina(h()), 0); // nothing searched yet
    ASSERT_TRUE(tikajKym([&] { return najdi(port) != nullptr; }));
    EXPECT_TRUE(NetTest::cakaj([&] { return pocet(true) >= 2; }));
    tikajKym([] { return false; }, 100);
    int kolko = 0;
    for (const NajdenaHra& n : najdene())
        kolko += n.ponuka.port == port;
    EXPECT_EQ(kolko, 1);
    const NajdenaHra* n = najdi(port);
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->adresa, "127.0.0.1");
    EXPECT_EQ(std::string(n->ponuka.nazov), "Net arena");
    EXPECT_EQ(n->ponuka.hraci, 2);
    EXPECT_EQ(n->ponuka.miesta, 4);
    EXPECT_GE(n->rttMs, 0);
    EXPECT_LT(n->rttMs, 3000);
}

// A stand-in server answers the query with a reply to another round, a malformed and an oversized
// answer, then a good one: only the good one is listed.
TEST_F(HladanieTest, OnlyWellFormedAnswersToItsOwnRoundsAreListed) {
    h()->testCiele = {"127.0.0.1"};
    Udp falosny("127.0.0.1", port);
    ASSERT_GE(falosny.fd, 0);
    akciaHladania(h(), "127.0.0.1", port);
    std::string q;
    sockaddr_in od{};
    ASSERT_TRUE(falosny.citaj(&q, 3000, &od));
    unsigned nonce = 0;
    ASSERT_TRUE(citajOtazku(q.data(), (int)q.size(), &nonce)) << q;
    auto odpoved = [&](unsigned n, unsigned id) {
        Ponuka p = priklad();
        p.id = id;
        p.port = port;
        char b[MAX_DATAGRAM + 1];
        int d = zostavOdpoved(b, sizeof b, n, p);
        return std::string(b, (size_t)d);
    };
    const std::string zle[] = {
        odpoved(nonce + 1, 1),
        nahrad(odpoved(nonce, 2), "zacal 0", "zacal 7"),
        odpoved(nonce, 3) + "novy " + std::string(MAX_DATAGRAM, 'x') + "\n",
    };
    char ip[16];
    inet_ntop(AF_INET, &od.sin_addr, ip, sizeof ip);
    for (const std::string& d : zle)
        falosny.posli(d, ntohs(od.sin_port), ip);
    falosny.posli(odpoved(nonce, 4), ntohs(od.sin_port), ip);
    ASSERT_TRUE(tikajKym([&] { return !najdene().empty(); }));
    ASSERT_EQ(najdene().size(), 1u);
    EXPECT_EQ(najdene()[0].ponuka.id, 4u);
}

// The round trip is the answer's own, from the query to its arrival: neither the wait for the next
// tick that reads it nor anything else the game does meanwhile counts.
TEST_F(HladanieTest, TheRoundTripIsMeasuredFromTheQueryToTheAnswersArrival) {
    h()->testCiele = {"127.0.0.1"};
    Udp falosny("127.0.0.1", port);
    ASSERT_GE(falosny.fd, 0);
    auto t0 = std::chrono::steady_clock::now();
    akciaHladania(h(), "127.0.0.1", port);
    std::string q;
    sockaddr_in od{};
    ASSERT_TRUE(falosny.citaj(&q, 3000, &od));
    unsigned nonce = 0;
    ASSERT_TRUE(citajOtazku(q.data(), (int)q.size(), &nonce));
    SDL_Delay(100);
    Ponuka p = priklad();
    p.port = port;
    char b[MAX_DATAGRAM + 1];
    falosny.posli(std::string(b, (size_t)zostavOdpoved(b, sizeof b, nonce, p)), ntohs(od.sin_port));
    auto t1 = std::chrono::steady_clock::now();
    SDL_Delay(300); // the game is busy elsewhere before its next tick
    ASSERT_TRUE(tikajKym([&] { return najdi(port) != nullptr; }));
    int najviac = (int)std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count() + 1;
    EXPECT_GE(najdi(port)->rttMs, 100);
    EXPECT_LE(najdi(port)->rttMs, najviac);
}

// Rounds go out every 2 s, to the typed port; a game that stops answering leaves the list after two
// rounds without an answer, not at the first one missed.
TEST_F(HladanieTest, RoundsRepeatAndASilentGameIsForgotten) {
    h()->testCiele = {"127.0.0.1"};
    {
        Udp falosny("127.0.0.1", port);
        ASSERT_GE(falosny.fd, 0);
        std::string q;
        Uint32 pred = SDL_GetTicks(); // the first round goes out after this
        ASSERT_TRUE(tikajKym([&] { return falosny.citaj(&q, 0); }));
        ASSERT_TRUE(tikajKym([&] { return falosny.citaj(&q, 0); }));
        EXPECT_GE(SDL_GetTicks() - pred, 2000u);
    }
    o = spustiOdpovedac(port, 1, "level_net");
    ASSERT_TRUE(tikajKym([&] { return najdi(port) != nullptr; }));
    zastavOdpovedac(o);
    Uint32 videna = najdi(port)->videna;
    ASSERT_TRUE(tikajKym([&] { return najdi(port) == nullptr; }, 10000));
    EXPECT_GT(SDL_GetTicks() - videna, 5000u);
}

// ---------------------------------------------------------------------------------------------
// the list on the network settings screen

struct ZoznamTest : HladanieTest {
    FalosnyServer tcp;
    void SetUp() override {
        HladanieTest::SetUp();
        h()->testCiele = {"127.0.0.1"};
        setNastaveniaSieteStav(2);
        ASSERT_TRUE(tcp.pocuvaj(port));
        o = spustiOdpovedac(port, 1, "level_net");
    }
    static void tik() {
        akciaZoznamHier(zoznam, 1);
        SDL_Delay(1);
    }
    static int riadokY(int r) { return ZOZNAM_Y + ZOZNAM_RIADOK * (r + 1) + ZOZNAM_RIADOK / 2; }
    // Pixels of a colour in a row of the list as drawn now.
    static int pixely(int riadok, Uint32 farba) {
        SDL_FillRect(screen, nullptr, 0);
        kresliZoznamHier(zoznam);
        int n = 0;
        for (int y = riadokY(riadok) - 10; y < riadokY(riadok) + 10; y++)
            for (int x = ZOZNAM_X; x < ZOZNAM_X + ZOZNAM_W; x++)
                n += testPixel(x, y) == farba;
        return n;
    }
    bool cakajNaHraca(int hraci) {
        return tikajKym(
            [&] {
                const NajdenaHra* h = najdi(port);
                return h && h->ponuka.hraci == hraci;
            },
            5000, tik);
    }
};

TEST_F(ZoznamTest, AClickTakesAddressAndPortADoubleClickJoinsAnOpenGameOnly) {
    setOdpovedacHracov(o, 1); // full: 2 of 2
    ASSERT_TRUE(cakajNaHraca(2));
    ASSERT_EQ(najdene().size(), 1u);
    // The user had typed something else; the typed address keeps the queries on the loopback.
    setIPAdresaServera("127.0.0.2");
    setSietovyPortServera(1);
    testKlik(100, riadokY(0), tik);
    EXPECT_STREQ(getIPAdresaServera(), "127.0.0.1");
    EXPECT_EQ(getSietovyPortServera(), port);
    testKlik(100, riadokY(0), tik); // the second click of a double click on a full game
    Peer pripojeny;
    EXPECT_FALSE(tcp.prijmi(pripojeny, 300));

    setOdpovedacHracov(o, 0);
    ASSERT_TRUE(cakajNaHraca(1));
    // A click below the last game is no click on a game.
    setSietovyPortServera(1);
    testKlik(100, riadokY(1), tik);
    EXPECT_EQ(getSietovyPortServera(), 1);
    // Two clicks more than 16 ticks (400 ms) apart are two single clicks.
    testKlik(100, riadokY(0), tik);
    for (int i = 0; i < 16; i++)
        tik();
    testKlik(100, riadokY(0), tik);
    EXPECT_FALSE(tcp.prijmi(pripojeny, 300));
    for (int i = 0; i < 16; i++)
        tik();
    testKlik(100, riadokY(0), tik);
    testKlik(100, riadokY(0), tik);
    EXPECT_TRUE(tcp.prijmi(pripojeny));
}

TEST_F(ZoznamTest, AFullOrBegunGameIsGreyAnEmptyListSaysWhy) {
    const Uint32 biela = 0xFFFFFF, seda = 0x808080;
    ASSERT_TRUE(cakajNaHraca(1));
    EXPECT_GT(pixely(0, biela), 20);
    EXPECT_EQ(pixely(0, seda), 0);
    setOdpovedacHracov(o, 1);
    ASSERT_TRUE(cakajNaHraca(2));
    EXPECT_EQ(pixely(0, biela), 0);
    EXPECT_GT(pixely(0, seda), 20);

    // Nothing answers: first "searching" on one row, then the reasons on four.
    zastavOdpovedac(o);
    zastavHladanie(h());
    tik();
    EXPECT_TRUE(hladanieZacina(h()));
    EXPECT_GT(pixely(0, seda), 20);
    EXPECT_EQ(pixely(1, seda) + pixely(1, biela), 0);
    ASSERT_TRUE(tikajKym([] { return !hladanieZacina(h()); }, 5000, tik));
    EXPECT_GT(pixely(0, biela), 20);
    for (int r = 1; r < 4; r++)
        EXPECT_GT(pixely(r, seda), 20) << "row " << r;
    // Leaving the client state stops the search.
    akciaZoznamHier(zoznam, 0);
    EXPECT_TRUE(najdene().empty());
    EXPECT_FALSE(hladanieZacina(h()));
}
