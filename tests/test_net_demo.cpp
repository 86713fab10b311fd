// A network match recorded on three machines: a server and two clients, each its own process, the
// clients behind a proxy that delays every chunk each way. Each steers its own player by keys from a
// script; one client leaves without a word in the middle, then the server's quit ends the match. Each
// machine's demo then replays in the game itself with every digest matching, without opening a socket,
// and a demo with one line changed stops at the first digest after it, naming the players.
#include "net_tri_fixture.h"

#include "demo.h"
#include "demo_fixture.h"
#include "prehravanie.h"

#include <dirent.h>
#include <fstream>
#include <set>
#include <sys/wait.h>

namespace {

using namespace tri;

const char* const LEVEL = "level01-meadow.level";
const int HRA_TIKOV = 400; // unpaused ticks each machine plays by its script

// The shipped level, alone in the machine's data: the game in its own folder replays the demos.
void lenLuka() {
    std::string text = testCitajSubor(std::string(POMANCI_GAME_DIR) + "/data/" + LEVEL);
    if (remove("data/level_net") != 0) perror("data/level_net");
    testZapisSubor(std::string("data/") + LEVEL, text);
    quitSuborLevel();
    initSuborLevelov();
}

// The machine's keys for this tick of its script: a new choice every few ticks; the server alone holds
// the pause key once, to begin the match when every client has come.
void klavesyStroja(int rola, int tik, unsigned* skript, bool* odpauzoval) {
    if (rola == 0 && !*odpauzoval && getSietovyZapasZacal() && getPauza(Z()) && Z()->casPauza == 0) {
        testKlaves(SDLK_p, 1);
        *odpauzoval = true;
        return;
    }
    testKlaves(SDLK_p, 0);
    if (getPauza(Z()) || tik % 5 != 0) return;
    testPustiKlavesy();
    if (tik >= HRA_TIKOV) return;
    unsigned r = dalsie(skript);
    if (r % 5 < 4) testKlaves(klavesy[0][r % 5], 1);
    if ((r >> 3) % 3 == 0) testKlaves(klavesy[0][4], 1);
    if ((r >> 5) % 9 == 0) testKlaves(klavesy[0][5], 1);
}

// One machine: plays its script, tells the parent when it is done ("h"); on the parent's word a client
// leaves without a word ("q": the server sees its connection close and says "o" once it has taken the
// figure out) or the server quits ("k"). Once the match has ended, its demo is copied to `kam` and "d"
// is written.
int hraj(int rola, int portServera, int portLinky, int prikaz, int vysledok, const std::string& kam) {
    Stroj m;
    m.SetUp();
    lenLuka();
    nastavKlavesy();
    m.zastavTakt(); // this loop applies the lines itself, between the ticks
    demoNahravanie(getZapas(), 1);
    if (rola == 0) {
        setSietovyPortServera(portServera);
        setNazovLevelu(LEVEL); // as the level selection names it
        m.spustiServer(2);
        miesto_v_hre = MIESTO_HRA;
    } else {
        setSietovyPortServera(portLinky);
        setIPAdresaServera("127.0.0.1");
        setNastaveniaSieteStav(2);
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
        initClient();
    }
    unsigned skript = 1000u + (unsigned)rola;
    int tik = 0, cakania = 0;
    bool zacal = false, odpauzoval = false, hlasil = false, skoncil = false, odisiel = false;
    for (int t = 0; t < 100000 && !skoncil; t++) {
        taktSiete();
        NetTest::zamknute([&] {
            if (!P()->armadaBulancov || miesto_v_hre != MIESTO_HRA) {
                skoncil = zacal;
                return;
            }
            zacal = true;
            klavesyStroja(rola, tik, &skript, &odpauzoval);
            // The script runs once the match has begun: a server that waits for its clients is not paused.
            if (!getPauza(Z()) && (rola != 0 || odpauzoval)) tik++;
            akciaHraSa(Z());
            // A server that has waited a while for its clients lets them come: the figures it hides
            // meanwhile are in its digests.
            if (rola == 0 && ++cakania == 3 * DEMO_KAZDYCH_TIKOV && write(vysledok, "s", 1) != 1)
                perror("write");
            for (int i = 1; rola == 0 && !odisiel && i < 3; i++)
                if (Stroj::hrac(i)->x == -1000 && Stroj::hrac(i)->smer == 0) {
                    odisiel = true;
                    if (write(vysledok, "o", 1) != 1) perror("write");
                }
        });
        if (tik >= HRA_TIKOV + 20 && !hlasil) {
            hlasil = true;
            if (write(vysledok, "h", 1) != 1) perror("write");
        }
        char c;
        if (hlasil && read(prikaz, &c, 1) == 1) NetTest::zamknute([c] { rozpojSiet(c == 'k'); });
        SDL_Delay(5); // about the pace of a tick: the lines of the others come between the ticks
    }
    testPustiKlavesy();
    std::string demo = demoPoslednySubor(getZapas());
    std::ifstream z(demo, std::ios::binary);
    std::ofstream k(kam, std::ios::binary);
    k << z.rdbuf();
    bool ok = skoncil && !demo.empty() && k.good();
    if (write(vysledok, ok ? "d" : "x", 1) != 1) perror("write");
    m.TearDown();
    return 0;
}

// The game's headless replay of a demo in a home of its own: its exit status and its output.
int prehrajVHre(const std::string& demo, std::string* vystup) {
    std::string domov = testDocasnyAdresar("replay");
    std::string prikaz = "cd '" + std::string(POMANCI_GAME_DIR) + "' && USERPROFILE='" + domov +
                         "' ./pomanci --replay-check '" + demo + "' 2>&1";
    FILE* f = popen(prikaz.c_str(), "r");
    if (!f) return -1;
    char buf[512];
    vystup->clear();
    while (fgets(buf, sizeof buf, f))
        *vystup += buf;
    int stav = pclose(f);
    return WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
}

std::vector<unsigned char> bajty(const std::string& cesta) {
    std::ifstream f(cesta, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A record of a demo: where it lies, its tag, the tick it comes before, its text (lines and events).
struct Zaznam {
    size_t pos;
    unsigned tag;
    uint32_t tik;
    std::string text;
};

std::vector<Zaznam> zaznamy(const Demo& d) {
    std::vector<Zaznam> out;
    const std::vector<unsigned char>& b = d.data;
    uint32_t tik = 0;
    for (size_t p = d.zaciatok; p < b.size();) {
        unsigned tag = b[p];
        Zaznam z{p, tag, tik + 1, ""};
        if (tag & 0x80) {
            tik += (tag & 0x7f) + 1;
            p += 1;
        } else if (tag == 0x10 || tag == 0x11) {
            p += 2;
        } else if (tag == 0x20 || tag == 0x21) {
            size_t n = b[p + 1] | b[p + 2] << 8;
            z.text.assign((const char*)b.data() + p + 3, n);
            p += 3 + n;
        } else if (tag == 0x30) {
            p += 1 + 4 + 4 * DIGEST_CASTI;
        } else {
            break;
        }
        out.push_back(z);
    }
    return out;
}

// The sockets this process holds.
int pocetSoketov() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (dirent* e = d ? readdir(d) : nullptr) {
        char ciel[256] = "";
        std::string cesta = std::string("/proc/self/fd/") + e->d_name;
        ssize_t k = readlink(cesta.c_str(), ciel, sizeof ciel - 1);
        if (k > 0 && strncmp(ciel, "socket:", 7) == 0) n++;
    }
    if (d) closedir(d);
    return n;
}

// In a process of its own, with SDL and the network's modules up but no network game: the three demos
// replay with every digest matching, and not one socket is opened meanwhile. Writes "ok" or why not.
int prehrajBezSiete(const std::vector<std::string>& dema, int vysledok) {
    Stroj m;
    m.SetUp();
    m.zastavTakt(); // nothing but the replay touches the match
    lenLuka();
    std::string chyba;
    int pred = pocetSoketov();
    for (const std::string& d : dema)
        if (skontrolujDemo(d.c_str()) != 0) chyba += " " + d + " differs";
    int po = pocetSoketov();
    if (po != pred) chyba += " sockets " + std::to_string(pred) + " -> " + std::to_string(po);
    std::string r = chyba.empty() ? "ok" : chyba;
    if (write(vysledok, r.data(), r.size()) != (ssize_t)r.size()) perror("write");
    m.TearDown();
    return 0;
}

} // namespace

TEST(SietoveDema, EachMachineOfAThreeMachineMatchReplaysItsOwnDemoExactly) {
    std::string adr = testDocasnyAdresar("netdemo");
    int portServera = 0;
    int volny = pocuvaj(&portServera);
    ASSERT_GE(volny, 0);
    close(volny);
    Linka linka[2];
    int portLinky[2] = {0, 0};
    for (int i = 0; i < 2; i++)
        ASSERT_GE(linka[i].pocuva = pocuvaj(&portLinky[i]), 0);
    int prikaz[3][2], vysledok[3][2];
    pid_t deti[3];
    std::string dema[3];
    for (int r = 0; r < 3; r++) {
        ASSERT_EQ(pipe(prikaz[r]), 0);
        ASSERT_EQ(pipe(vysledok[r]), 0);
        fcntl(prikaz[r][0], F_SETFL, O_NONBLOCK);
        dema[r] = adr + "/stroj" + std::to_string(r) + ".pmdemo";
    }
    // Before any thread of this process: each child is a whole machine of its own.
    for (int r = 0; r < 3; r++) {
        deti[r] = fork();
        ASSERT_GE(deti[r], 0);
        if (deti[r] == 0)
            _exit(hraj(r, portServera, r == 0 ? 0 : portLinky[r - 1], prikaz[r][0], vysledok[r][1], dema[r]));
    }
    auto cakaj = [&](int r, char cakane) {
        pollfd p{vysledok[r][0], POLLIN, 0};
        char c = 0;
        bool ok = poll(&p, 1, 4 * STRAZ_MS) == 1 && read(vysledok[r][0], &c, 1) == 1 && c == cakane;
        EXPECT_TRUE(ok) << "machine " << r << " sent '" << c << "' for '" << cakane << "'";
        return ok;
    };
    ASSERT_TRUE(cakaj(0, 's'));
    for (int i = 0; i < 2; i++)
        linka[i].spusti(portServera);
    for (int r = 0; r < 3; r++)
        ASSERT_TRUE(cakaj(r, 'h'));
    // Client 2 leaves in the middle of the match; once the server has seen it go, the server quits.
    ASSERT_EQ(write(prikaz[2][1], "q", 1), 1);
    ASSERT_TRUE(cakaj(2, 'd'));
    ASSERT_TRUE(cakaj(0, 'o'));
    ASSERT_EQ(write(prikaz[0][1], "k", 1), 1);
    ASSERT_TRUE(cakaj(0, 'd'));
    ASSERT_TRUE(cakaj(1, 'd'));
    for (pid_t d : deti)
        waitpid(d, nullptr, 0);
    for (Linka& l : linka)
        l.zastav();

    // What each machine recorded: its role, its player, its digests, and the network's own part.
    static const char* const mena[3] = {"server", "client 1", "client 2"};
    Demo d[3];
    for (int r = 0; r < 3; r++) {
        std::string chyba;
        ASSERT_TRUE(demoCitajSubor(dema[r].c_str(), &d[r], &chyba)) << mena[r] << ": " << chyba;
        EXPECT_EQ(d[r].h.siet, r == 0 ? 1 : 2) << mena[r];
        EXPECT_EQ(d[r].h.ja == 0, r == 0) << mena[r]; // the clients take their places as they come
        EXPECT_EQ(d[r].h.pocetHracov, 3) << mena[r];
        std::set<std::string> udalosti;
        int digestov = 0, riadkov = 0, odchodov = 0;
        for (const Zaznam& z : zaznamy(d[r])) {
            if (z.tag == 0x21) udalosti.insert(z.text.substr(0, z.text.find(' ')));
            digestov += z.tag == 0x30;
            riadkov += z.tag == 0x20;
            odchodov += z.tag == 0x20 && z.text.compare(0, 11, "xp odisiel ") == 0;
        }
        EXPECT_GE(digestov, HRA_TIKOV / DEMO_KAZDYCH_TIKOV) << mena[r];
        EXPECT_GT(riadkov, 50) << mena[r];
        EXPECT_TRUE(udalosti.count("koniec")) << mena[r] << ": the network's end is in the demo";
        if (r == 1) {
            EXPECT_EQ(odchodov, 1) << "the server told client 1 that client 2 left";
        }
        if (r == 0) {
            EXPECT_TRUE(udalosti.count("zaciatok") && udalosti.count("ukaz") && udalosti.count("odisiel"))
                << mena[r];
        }
    }
    // scripts/record-demos.sh keeps a server's and a client's demo among the committed ones.
    if (const char* kam = getenv("POMANCI_ULOZ_SIETOVE_DEMA")) {
        for (int r = 0; r < 2; r++) {
            std::ifstream z(dema[r], std::ios::binary);
            std::ofstream k(std::string(kam) + (r ? "/net-client-" : "/net-server-") +
                                "level01-meadow.pmdemo",
                            std::ios::binary);
            k << z.rdbuf();
        }
    }
    // The game itself replays each of them headless.
    for (int r = 0; r < 3; r++) {
        std::string vystup;
        EXPECT_EQ(prehrajVHre(dema[r], &vystup), 0) << mena[r] << ": " << vystup;
        EXPECT_NE(vystup.find("every digest matched; " + std::to_string(d[r].h.tikov) + " ticks,"),
                  std::string::npos)
            << mena[r] << ": " << vystup;
    }
    // And so does a process that holds no network game, without a socket.
    int roura[2];
    ASSERT_EQ(pipe(roura), 0);
    pid_t dieta = fork();
    ASSERT_GE(dieta, 0);
    if (dieta == 0) _exit(prehrajBezSiete({dema[0], dema[1], dema[2]}, roura[1]));
    close(roura[1]);
    char buf[512] = "";
    ssize_t n = read(roura[0], buf, sizeof buf - 1);
    waitpid(dieta, nullptr, 0);
    EXPECT_EQ(std::string(buf, n > 0 ? (size_t)n : 0), "ok");

    EXPECT_NE(d[1].h.ja, d[2].h.ja);

    // One byte of a line the server sent client 1 changed: the server's figure stands one step
    // elsewhere, and the replay stops at the next digest, naming the players. The line chosen is the
    // latest move of that figure that no other move or death puts back before that digest.
    const std::string pohyb = "pohyb 0 ";
    std::vector<Zaznam> zz = zaznamy(d[1]);
    const Zaznam* zmeneny = nullptr;
    uint32_t cakanyTik = 0;
    for (size_t i = zz.size(); i-- > 0 && !zmeneny;) {
        if (zz[i].tag != 0x20 || zz[i].text.compare(0, pohyb.size(), pohyb) != 0) continue;
        for (size_t j = i + 1; j < zz.size(); j++) {
            const Zaznam& z = zz[j];
            if (z.tag == 0x20 && (z.text.compare(0, pohyb.size(), pohyb) == 0 || z.text == "mrtvy 0")) break;
            if (z.tag == 0x30) {
                zmeneny = &zz[i];
                cakanyTik = z.tik - 1;
                break;
            }
        }
    }
    ASSERT_NE(zmeneny, nullptr);
    std::vector<unsigned char> b = bajty(dema[1]);
    size_t x = zmeneny->pos + 3 + pohyb.size(); // the first digit of x
    while (b[x + 1] >= '0' && b[x + 1] <= '9')
        x++;
    b[x] = b[x] == '9' ? '8' : (unsigned char)(b[x] + 1); // x one pixel further: still on the field
    std::string zly = adr + "/zmeneny.pmdemo";
    {
        std::ofstream f(zly, std::ios::binary);
        f.write((const char*)b.data(), (std::streamsize)b.size());
    }
    std::string vystup;
    EXPECT_EQ(prehrajVHre(zly, &vystup), 1) << vystup;
    EXPECT_NE(vystup.find("differs from the recording at tick " + std::to_string(cakanyTik) + ": players"),
              std::string::npos)
        << "changed before tick " << zmeneny->tik << ": " << vystup;
}

// A client whose server went without a word: its match ends once the notice has been shown, and its
// demo, replayed, ends there too, its match ended by the network as it was.
struct SietoveDemoTest : NetTest {};

TEST_F(SietoveDemoTest, AClientsDemoEndsWhereTheLostServerEndedItsMatch) {
    zastavTakt(); // the ticks below apply the lines
    vytvorDomovskyAdresar(); // the demos folder lies in it
    demoNahravanie(getZapas(), 1);
    FalosnyServer server;
    ASSERT_TRUE(server.pocuvaj(port));
    setNastaveniaSieteStav(2);
    miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
    initClient();
    Peer p;
    ASSERT_TRUE(server.prijmi(p));
    p.posli("init level_net 5 2 1\nmeno 0 Server\npohyb 0 100 100 6\npohyb 1 300 300 4\n");
    int tikov = 0;
    bool zacal = false, odisiel = false;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < (Uint32)STRAZ_MS; SDL_Delay(1)) {
        taktSiete();
        bool koniec = false;
        zamknute([&] {
            if (!P()->armadaBulancov || miesto_v_hre != MIESTO_HRA) {
                koniec = zacal;
                return;
            }
            zacal = true;
            akciaHraSa(Z());
            tikov++;
        });
        if (koniec) break;
        if (tikov == 50 && !odisiel) {
            odisiel = true;
            p.zatvor(); // no "quit": the connection is simply gone
        }
    }
    ASSERT_TRUE(odisiel);
    ASSERT_FALSE(P()->armadaBulancov) << "the match did not end after the server was lost";
    ASSERT_GT(tikov, 50 + 100) << "the notice of the lost server is shown for a while";
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitajSubor(demoPoslednySubor(getZapas()), &d, &chyba)) << chyba;
    EXPECT_EQ(d.h.tikov, (uint32_t)tikov);
    uint32_t koniecPred = 0;
    for (const Zaznam& z : zaznamy(d))
        if (z.tag == 0x21 && z.text == "koniec") koniecPred = z.tik;
    EXPECT_EQ(koniecPred, (uint32_t)tikov) << "the end is kept in the tick that saw it";
    ASSERT_TRUE(demoSpustiPrehravanie(Z(), &d, level[0].riadkyLevelu, &chyba)) << chyba;
    int stav = DEMO_BEZI;
    for (int i = 0; stav == DEMO_BEZI && i < 100000; i++)
        stav = demoKrok(Z());
    EXPECT_EQ(stav, DEMO_SKONCIL);
    EXPECT_EQ(demoTik(Z()), (uint32_t)tikov);
    EXPECT_FALSE(P()->armadaBulancov) << "the replayed match was ended by the network's recorded end";
    demoSkonciPrehravanie(Z());
}
