// Whether three machines agree over a link with delay: a server and two clients of the real game
// modules, each its own process, the clients behind proxies on 127.0.0.1 that hold every chunk for the
// delay with +-20 % jitter and keep its order. Every player walks and fires at random for the given
// time; then the server pauses, and each machine tells what it holds. Driven by bench/load/agree.sh;
// not a test.
//
//   load_agree LEVEL_FILE DELAY_MS SECONDS [--base-peer] [--seed N]
//   --base-peer: client 2's link drops every "xp " line both ways, as a peer that knows only the base
//           protocol neither sends them nor reads them.
//
// Prints one line of figures: projectile lines that found nothing; paused fields' differing pixels;
// objects on some machines only; whether scores and rounds agree; how long another player's move takes
// to show (median and 95th percentile, ms); how far a walking figure is drawn from where its own
// machine has it (median px), by link (server-client and client-client).
#include "net_fixture.h"

#include "oznamy.h"
#include "takt.h"
#include "zaznamBulanca.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <set>
#include <sstream>
#include <sys/socket.h>
#include <csignal>
#include <sys/wait.h>

// Present from the branch on that draws remote figures ahead; before it, figures are drawn where
// their lines put them.
void kreslenaPoloha(const Zapas* zapas, const Bulanec* b, int* x, int* y) __attribute__((weak));

namespace {

using Hodiny = std::chrono::steady_clock;

int64_t terazUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Hodiny::now().time_since_epoch()).count();
}

int pocuvaj(int* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (bind(fd, (sockaddr*)&a, sizeof a) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, (sockaddr*)&a, &n) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}

int pripojNa(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)port);
    for (int i = 0; i < 3000; i++) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connect(fd, (sockaddr*)&a, sizeof a) == 0) return fd;
        close(fd);
        SDL_Delay(10);
    }
    return -1;
}

// One client's link: each chunk held for the delay with jitter, never before an earlier one of its
// direction; with bezRozsireni every "xp " line is dropped both ways.
struct Linka {
    int pocuva = -1;
    int ms = 0;
    bool bezRozsireni = false;
    std::atomic<bool> bezi{true};
    std::thread vlakno;
    std::mt19937 nahoda{7};

    void spusti(int portServera) {
        vlakno = std::thread([this, portServera] { nes(portServera); });
    }
    std::string filtruj(std::string& zvysok, const char* buf, size_t n) {
        if (!bezRozsireni) return std::string(buf, n);
        zvysok.append(buf, n);
        std::string von;
        size_t nl;
        while ((nl = zvysok.find('\n')) != std::string::npos) {
            if (zvysok.compare(0, 3, "xp ") != 0) von.append(zvysok, 0, nl + 1);
            zvysok.erase(0, nl + 1);
        }
        return von;
    }
    void nes(int portServera) {
        pollfd p{pocuva, POLLIN, 0};
        while (bezi && poll(&p, 1, 50) <= 0) {
        }
        if (!bezi) return;
        int fd[2] = {accept4(pocuva, nullptr, nullptr, SOCK_CLOEXEC), pripojNa(portServera)};
        struct Kus {
            int64_t kedy;
            std::string data;
        };
        std::deque<Kus> fronta[2];
        std::string zvysok[2];
        int64_t posledne[2] = {0, 0};
        std::uniform_real_distribution<double> jitter(0.8, 1.2);
        bool otvorene = fd[0] >= 0 && fd[1] >= 0;
        while (bezi && otvorene) {
            int cakaj = 20;
            for (auto& f : fronta)
                if (!f.empty())
                    cakaj = std::max(0, std::min(cakaj, (int)((f.front().kedy - terazUs()) / 1000) + 1));
            pollfd pf[2] = {{fd[0], POLLIN, 0}, {fd[1], POLLIN, 0}};
            poll(pf, 2, cakaj);
            for (int i = 0; i < 2; i++)
                if (pf[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    char buf[8192];
                    ssize_t n = recv(fd[i], buf, sizeof buf, 0);
                    if (n <= 0) {
                        otvorene = false;
                        continue;
                    }
                    std::string d = filtruj(zvysok[i], buf, (size_t)n);
                    int64_t kedy = std::max(posledne[i], terazUs() + (int64_t)(ms * 1000 * jitter(nahoda)));
                    posledne[i] = kedy;
                    if (!d.empty()) fronta[i].push_back({kedy, d});
                }
            for (int i = 0; i < 2; i++)
                while (!fronta[i].empty() && fronta[i].front().kedy <= terazUs()) {
                    const std::string& d = fronta[i].front().data;
                    if (send(fd[1 - i], d.data(), d.size(), MSG_NOSIGNAL) != (ssize_t)d.size())
                        otvorene = false;
                    fronta[i].pop_front();
                }
        }
        for (int f : fd)
            if (f >= 0) close(f);
    }
    void zastav() {
        bezi = false;
        if (vlakno.joinable()) vlakno.join();
        if (pocuva >= 0) close(pocuva);
    }
};

struct Stroj : NetTest {
    void TestBody() override {}
};

struct Volby {
    std::string level;
    int ms = 0, sekund = 60;
    bool zakladny = false;
    unsigned seed = 1;
    std::string adresar; // where the machines leave their logs and fields
};

// The random player of one machine: holds a direction for a while, fires now and then.
struct Hrac {
    std::mt19937 nahoda;
    int klaves = -1, tikov = 0;
    void tik() {
        if (klaves >= 0) testKlaves(klavesy[0][klaves], 0);
        testKlaves(klavesy[0][4], 0);
        testKlaves(klavesy[0][5], 0);
        if (--tikov <= 0) {
            klaves = (int)(nahoda() % 6) - 1; // -1 stands still
            if (klaves > 3) klaves = -1;
            tikov = 5 + (int)(nahoda() % 35);
        }
        if (klaves >= 0) testKlaves(klavesy[0][klaves], 1);
        if (nahoda() % 12 == 0) testKlaves(klavesy[0][4], 1);
        if (nahoda() % 300 == 0) testKlaves(klavesy[0][5], 1);
    }
};

bool vsetciMaju(int ja, const char* meno) {
    for (int r = 0; r < 3; r++)
        if (r != ja && strcmp(Stroj::hrac(r)->meno, meno) != 0) return false;
    return true;
}

// What this machine holds at the common pause, one object a line, sorted; robots' shots apart.
std::string stavPola() {
    std::vector<std::string> o;
    char r[160];
    for (int i = 0; i < 3; i++) {
        Bulanec* b = Stroj::hrac(i);
        snprintf(r, sizeof r, "hrac %d %d %d %d %d", i, b->x, b->y, b->smer, b->mrtvy != 0);
        o.push_back(r);
    }
    for (Strela* s = P()->zoznamStrel; s; s = s->next) {
        if (s->mimo) continue;
        if (s->strelec >= 0)
            snprintf(r, sizeof r, "strela %d.%d.%d", s->strelec, s->vystrel, s->poradie);
        else
            snprintf(r, sizeof r, "robotia %d %d", s->x, s->y);
        o.push_back(r);
    }
    for (Vec* v = P()->zoznamVeci; v; v = v->next)
        if (!v->mimo) {
            snprintf(r, sizeof r, "vec %d %d %d", v->x, v->y, v->typ);
            o.push_back(r);
        }
    for (Animacia* a = P()->zoznamAnimacia; a; a = a->next) {
        if (a->mimo) continue;
        snprintf(r, sizeof r, "animacia %d %d %dx%d", a->x, a->y, a->w, a->h);
        o.push_back(r);
    }
    std::sort(o.begin(), o.end());
    std::string s = "nenajdenych " + std::to_string(P()->nenajdenych) + "\n";
    s += "vysledky kolo " + std::to_string(getKolo(Z()));
    for (int j = 0; j < 3; j++)
        s += " " + std::to_string(Stroj::hrac(j)->score);
    s += "\n";
    for (const std::string& x : o)
        s += x + "\n";
    return s;
}

// The field as this machine draws it, without the pause's own boards (they show this machine's view).
void ulozPole(const std::string& cesta) {
    int pauza = Z()->pauza;
    Z()->pauza = 0;
    prekresliCeluSnimku();
    kresliHraSa(Z());
    Z()->pauza = pauza;
    std::ofstream f(cesta, std::ios::binary);
    SDL_Surface* s = SDL_GetVideoSurface();
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < 430 && y < s->h; y++)
        f.write((const char*)s->pixels + y * s->pitch, 640 * 4);
    SDL_UnlockSurface(s);
}

struct Zaznam {
    std::ofstream f;
    int posledne[3][3];
};

void zaznamenaj(Zaznam& z, int ja, int64_t t) {
    for (int i = 0; i < 3; i++) {
        Bulanec* b = Stroj::hrac(i);
        if (!b) continue;
        int* p = z.posledne[i];
        if (b->x != p[0] || b->y != p[1] || b->smer != p[2]) {
            z.f << (i == ja ? "O " : "R ") << t << " " << i << " " << b->x << " " << b->y << " " << b->smer
                << "\n";
            p[0] = b->x, p[1] = b->y, p[2] = b->smer;
        }
        int kx = b->x, ky = b->y;
        if (i != ja && kreslenaPoloha) kreslenaPoloha(Z(), b, &kx, &ky);
        z.f << "K " << t << " " << i << " " << kx << " " << ky << " " << (b->mrtvy != 0) << "\n";
    }
}

std::string citajSubor(const std::string& cesta) {
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// One machine's match: 0 the server, 1 and 2 its clients.
int hraj(int rola, int portServera, int portLinky, const Volby& v, int vysledok) {
    Stroj m;
    m.SetUp();
    nastavKlavesy();
    testZapisSubor("data/level_net", citajSubor(v.level));
    quitSuborLevel();
    initSuborLevelov();
    m.zastavTakt();
    if (rola == 0) {
        setSietovyPortServera(portServera);
        m.spustiServer(2);
        miesto_v_hre = MIESTO_HRA;
    } else {
        setSietovyPortServera(portLinky);
        setIPAdresaServera("127.0.0.1");
        setNastaveniaSieteStav(2);
        miesto_v_hre = MIESTO_NASTAVENIA_SIETE;
        initClient();
    }
    Hrac hrac{std::mt19937(v.seed * 3 + (unsigned)rola)};
    Zaznam z;
    memset(z.posledne, 0, sizeof z.posledne);
    int krok = 0, poPauze = 0;
    int64_t zaciatok = 0, dalsi = terazUs();
    char meno[32];
    for (int t = 0; t < 40 * (v.sekund + 120); t++) {
        dalsi += TAKT_US;
        int64_t spi = dalsi - terazUs();
        if (spi > 0) SDL_Delay((Uint32)(spi / 1000));
        taktSiete();
        bool hotovo = false;
        NetTest::zamknute([&] {
            // The clients' player ids are in the order the server took them, not their roles.
            Bulanec* ja = P()->armadaBulancov && miesto_v_hre == MIESTO_HRA && Stroj::hrac(2)
                              ? Stroj::hrac(getPomKtorehoOvladam(Z()))
                              : nullptr;
            if (!ja) return;
            int id = ja->id;
            if (!z.f.is_open()) z.f.open(v.adresar + "/log" + std::to_string(id));
            int64_t teraz = terazUs();
            if (krok == 0) { // in the match: tell the others
                snprintf(meno, sizeof meno, "meno %d pripraveny", id);
                if (rola == 0) {
                    snprintf(ja->meno, sizeof ja->meno, "pripraveny");
                    krok = 1;
                } else {
                    odosliServeru(meno);
                    snprintf(ja->meno, sizeof ja->meno, "pripraveny");
                    krok = 2;
                }
            } else if (krok == 1 && vsetciMaju(id, "pripraveny")) { // the server starts the play
                if (getPauza(Z())) zapniVypniPauzu(Z());
                oznamPauzu(getPauza(Z()));
                zaciatok = teraz;
                krok = 2;
            } else if (krok == 2 && rola == 0 && teraz - zaciatok > (int64_t)v.sekund * 1000000) {
                if (!getPauza(Z())) zapniVypniPauzu(Z());
                oznamPauzu(getPauza(Z()));
            }
            if (krok == 2 && getPauza(Z()) && (rola != 0 || zaciatok)) {
                if (rola != 0 && zaciatok == 0) { // the start's pause: the play has not begun
                    // The server may take its last client after this one's word: it is said again.
                    if (t % 20 == 0) odosliServeru(meno);
                    return;
                }
                testPustiKlavesy();
                snprintf(meno, sizeof meno, "meno %d konec", id);
                if (rola == 0)
                    odosliOstatnymClientom(meno, nullptr);
                else
                    odosliServeru(meno);
                snprintf(ja->meno, sizeof ja->meno, "konec");
                krok = 3;
            }
            if (krok == 2 && !getPauza(Z())) {
                if (rola != 0 && zaciatok == 0) zaciatok = teraz;
                hrac.tik();
            }
            if (krok == 3 && vsetciMaju(id, "konec") && ++poPauze > 20) {
                std::string s = stavPola();
                ulozPole(v.adresar + "/pole" + std::to_string(id));
                if (write(vysledok, s.data(), s.size()) != (ssize_t)s.size()) perror("write");
                hotovo = true;
                return;
            }
            akciaHraSa(Z());
            if (krok == 2) zaznamenaj(z, id, teraz);
        });
        if (hotovo) break;
        static int hlasenyKrok = -1;
        if (getenv("LOAD_AGREE_DEBUG") && krok != hlasenyKrok) {
            fprintf(stderr, "machine %d: step %d at tick %d\n", rola, krok, t);
            hlasenyKrok = krok;
        }
    }
    z.f.close();
    close(vysledok);
    // The others may still wait for lines this machine relays: it leaves a while after.
    SDL_Delay(3000 + 2 * (Uint32)v.ms);
    m.TearDown();
    return 0;
}

struct Stav {
    int64_t t;
    int x, y, smer;
};

double percentil(std::vector<double> v, double p) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(p * (double)v.size()))];
}

// From the logs: how long the moves of one machine's player took to show on another, and how far its
// figure was drawn there from where its own machine had it while it walked.
void odozvy(const std::string& adr, std::vector<double> lat[2], std::vector<double> odchylka[2]) {
    std::map<int, std::vector<Stav>> vlastne;                  // by player: its own machine's states
    std::map<std::pair<int, int>, std::vector<Stav>> videne;   // (machine, player): states seen there
    std::map<std::pair<int, int>, std::vector<Stav>> kreslene; // (machine, player): drawn each tick
    for (int r = 0; r < 3; r++) {
        std::ifstream f(adr + "/log" + std::to_string(r));
        std::string druh;
        Stav s;
        int id, d;
        while (f >> druh >> s.t >> id >> s.x >> s.y) {
            if (druh == "K") {
                f >> d;
                s.smer = d;
                if (id != r) kreslene[{r, id}].push_back(s);
                continue;
            }
            f >> s.smer;
            if (druh == "O")
                vlastne[id].push_back(s);
            else
                videne[{r, id}].push_back(s);
        }
    }
    for (auto& [kluc, stavy] : videne) {
        const std::vector<Stav>& o = vlastne[kluc.second];
        int spoj = kluc.first != 0 && kluc.second != 0; // between two clients
        size_t j = 0;
        for (const Stav& s : stavy) {
            size_t k = j;
            while (k < o.size() && !(o[k].x == s.x && o[k].y == s.y && o[k].smer == s.smer))
                k++;
            if (k == o.size()) continue;
            if (o[k].t <= s.t) lat[spoj].push_back((double)(s.t - o[k].t) / 1000.0);
            j = k + 1;
        }
    }
    for (auto& [kluc, stavy] : kreslene) {
        const std::vector<Stav>& o = vlastne[kluc.second];
        int spoj = kluc.first != 0 && kluc.second != 0;
        size_t j = 0;
        for (const Stav& s : stavy) {
            while (j + 1 < o.size() && o[j + 1].t <= s.t)
                j++;
            if (o.empty() || o[j].t > s.t || s.smer) continue;
            // Walking: a step within the last two ticks, and the one before it too.
            bool kraca = j > 0 && s.t - o[j].t < 60000 && o[j].t - o[j - 1].t < 60000 &&
                         o[j].smer == o[j - 1].smer &&
                         abs(o[j].x - o[j - 1].x) + abs(o[j].y - o[j - 1].y) <= 8;
            if (kraca) odchylka[spoj].push_back(std::hypot(s.x - o[j].x, s.y - o[j].y));
        }
    }
}

void rozdielPoli(const std::string& adr, double* podiel) {
    std::string p0 = citajSubor(adr + "/pole0");
    *podiel = 0;
    for (int r = 1; r < 3; r++) {
        std::string p = citajSubor(adr + "/pole" + std::to_string(r));
        if (p.size() != p0.size() || p0.empty()) {
            *podiel = -1;
            return;
        }
        size_t rozne = 0;
        for (size_t i = 0; i + 4 <= p.size(); i += 4)
            if (memcmp(&p[i], &p0[i], 3) != 0) rozne++;
        *podiel = std::max(*podiel, 100.0 * (double)rozne / (double)(p.size() / 4));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: load_agree LEVEL_FILE DELAY_MS SECONDS [--base-peer] [--seed N]\n");
        return 2;
    }
    Volby v;
    v.level = argv[1];
    v.ms = atoi(argv[2]);
    v.sekund = atoi(argv[3]);
    for (int i = 4; i < argc; i++) {
        if (strcmp(argv[i], "--base-peer") == 0) v.zakladny = true;
        if (strcmp(argv[i], "--seed") == 0 && i + 1 < argc) v.seed = (unsigned)atoi(argv[++i]);
    }
    char sablona[] = "/tmp/load_agree-XXXXXX";
    if (!mkdtemp(sablona)) return 1;
    v.adresar = sablona;
    // Below the system's range for the links' ports, so runs side by side never take each other's.
    int portServera = testPort();
    Linka linka[2];
    int portLinky[2] = {0, 0};
    for (int i = 0; i < 2; i++) {
        linka[i].pocuva = pocuvaj(&portLinky[i]);
        linka[i].ms = v.ms;
        linka[i].nahoda.seed(v.seed * 7 + (unsigned)i);
    }
    linka[1].bezRozsireni = v.zakladny;
    int vysledok[3][2];
    pid_t deti[3];
    for (int r = 0; r < 3; r++)
        if (pipe(vysledok[r]) != 0) return 1;
    for (int r = 0; r < 3; r++) {
        deti[r] = fork();
        if (deti[r] == 0) {
            for (int q = 0; q < 3; q++)
                close(vysledok[q][0]);
            _exit(hraj(r, portServera, r == 0 ? 0 : portLinky[r - 1], v, vysledok[r][1]));
        }
        close(vysledok[r][1]);
    }
    for (Linka& l : linka)
        l.spusti(portServera);
    // A machine that has not told its state long after the play is stuck: the run says so.
    std::string stav[3];
    int64_t koniec = terazUs() + (int64_t)(v.sekund + 90) * 1000000;
    bool zasekol = false;
    for (int r = 0; r < 3; r++) {
        char buf[4096];
        for (;;) {
            pollfd p{vysledok[r][0], POLLIN, 0};
            int ms = (int)std::max<int64_t>(0, (koniec - terazUs()) / 1000);
            if (poll(&p, 1, ms) <= 0) {
                zasekol = true;
                break;
            }
            ssize_t n = read(vysledok[r][0], buf, sizeof buf);
            if (n <= 0) break;
            stav[r].append(buf, (size_t)n);
        }
    }
    for (pid_t d : deti) {
        if (zasekol) kill(d, SIGKILL);
        waitpid(d, nullptr, 0);
    }
    if (zasekol) printf("level=%s delay=%d: a machine hung\n", v.level.c_str(), v.ms);
    for (Linka& l : linka)
        l.zastav();
    // Objects on some machines only, and the results.
    std::map<std::string, int> kde;
    int nenajdenych[3] = {0, 0, 0};
    std::string vysledky[3];
    for (int r = 0; r < 3; r++) {
        std::istringstream in(stav[r]);
        std::string riadok;
        while (std::getline(in, riadok)) {
            if (riadok.compare(0, 12, "nenajdenych ") == 0)
                nenajdenych[r] = atoi(riadok.c_str() + 12);
            else if (riadok.compare(0, 9, "vysledky ") == 0)
                vysledky[r] = riadok;
            else
                kde[riadok] |= 1 << r;
        }
    }
    std::map<std::string, int> osamele; // by kind: objects some machine lacks
    for (auto& [obj, maska] : kde)
        if (maska != 7) osamele[obj.substr(0, obj.find(' '))]++;
    double podiel = 0;
    rozdielPoli(v.adresar, &podiel);
    std::vector<double> lat[2], odch[2];
    odozvy(v.adresar, lat, odch);
    bool zhodne = !vysledky[0].empty() && vysledky[0] == vysledky[1] && vysledky[0] == vysledky[2];
    printf("level=%s delay=%d%s s=%d | missed %d/%d/%d | pixels %.3f%% | one-machine:",
           v.level.substr(v.level.rfind('/') + 1).c_str(), v.ms, v.zakladny ? " base-peer" : "", v.sekund,
           nenajdenych[0], nenajdenych[1], nenajdenych[2], podiel);
    for (const char* k : {"hrac", "strela", "vec", "animacia", "robotia"})
        printf(" %s %d", k, osamele[k]);
    printf(" | results %s | move shown ms median/p95 srv-cl %.0f/%.0f cl-cl %.0f/%.0f | drawn px median "
           "srv-cl %.1f cl-cl %.1f (n %zu/%zu)\n",
           zhodne ? "same" : "DIFFER", percentil(lat[0], 0.5), percentil(lat[0], 0.95),
           percentil(lat[1], 0.5), percentil(lat[1], 0.95), percentil(odch[0], 0.5), percentil(odch[1], 0.5),
           odch[0].size(), odch[1].size());
    if (!zhodne)
        for (int r = 0; r < 3; r++)
            printf("  machine %d: %s\n", r, vysledky[r].c_str());
    if (!getenv("LOAD_AGREE_KEEP")) {
        std::string rm = "rm -rf " + v.adresar;
        if (system(rm.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", v.adresar.c_str());
    } else {
        printf("  kept %s\n", v.adresar.c_str());
    }
    return 0;
}
