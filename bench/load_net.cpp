// Network load against the real game running as a server: N plain client sockets on 127.0.0.1 that
// take the start sequence, answer with their names and then play one scenario. Driven by
// bench/load_net.sh, which starts the game under Xvfb; not a test.
//
//   load_net PORT CLIENTS SCENARIO [--pid PID] [--tickfile FILE] [--errfile FILE] [--floor 1]
//   scenarios: idle | relay | flood | stall | items | burst | chatflood | chatblast
//              | wait-half | wait-cycles | wait-flood
//
// Lines are "pohyb <sender id> x y 6" whose x and y carry a sequence number, so every receiver knows
// who sent a line, when, and whether it came in order.
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

static int64_t teraz() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

static const int MAX_SEQ = 640 * 400;

struct Klient {
    int fd = -1;
    int id = 0; // player id from "init"
    std::string zvysok;
    bool zastaveny = false;                         // never reads (the stalled peer)
    int64_t zatvoreny = 0;                          // when the server closed it
    std::vector<int> posledny;                      // last sequence number seen per sender
    std::unique_ptr<std::atomic<long>[]> prijatych; // lines received per sender
    long mimoPoradia = 0;
    std::vector<int64_t> latencie;
    std::vector<int64_t> latencieSondy; // lines of client 0, the slow probe of relay and stall
};

struct Stav {
    int port = 0;
    std::vector<std::unique_ptr<Klient>> klienti;
    // send time of each line, per sender slot
    std::vector<std::unique_ptr<std::atomic<int64_t>[]>> odoslane;
    std::vector<int64_t> latencie;
    std::atomic<int> bezi{1};
    int pid = 0;
    const char* tickfile = nullptr;
    const char* errfile = nullptr; // the game's stderr: when it reports a dropped peer
    int64_t start = 0;             // the scenario's senders began
};

static int pripoj(int port, bool malyBuffer) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (malyBuffer) {
        int n = 4096;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &n, sizeof n);
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, (sockaddr*)&a, sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

static void posliVsetko(int fd, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
        ssize_t n = send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += (size_t)n;
    }
}

// Reads one line from a blocking socket (the start sequence).
static bool citajRiadok(Klient& k, std::string& riadok, int ms) {
    int64_t koniec = teraz() + ms * 1000LL;
    for (;;) {
        size_t nl = k.zvysok.find('\n');
        if (nl != std::string::npos) {
            riadok = k.zvysok.substr(0, nl);
            k.zvysok.erase(0, nl + 1);
            if (!riadok.empty()) return true;
            continue;
        }
        int zostava = (int)((koniec - teraz()) / 1000);
        if (zostava <= 0) return false;
        pollfd p{k.fd, POLLIN, 0};
        if (poll(&p, 1, zostava) <= 0) return false;
        char buf[4096];
        ssize_t n = recv(k.fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        k.zvysok.append(buf, (size_t)n);
    }
}

static long tiky(const char* f) {
    if (!f) return -1;
    FILE* s = fopen(f, "r");
    if (!s) return -1;
    long n = -1;
    if (fscanf(s, "%ld", &n) != 1) n = -1;
    fclose(s);
    return n;
}

static double cpuSekundy(int pid, int tid = 0) {
    char path[64];
    if (tid)
        snprintf(path, sizeof path, "/proc/%d/task/%d/stat", pid, tid);
    else
        snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    char buf[2048];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    char* p = strrchr(buf, ')');
    if (!p) return -1;
    unsigned long ut = 0, st = 0;
    // fields after the name: state(3) ... utime(14) stime(15)
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st) != 2) return -1;
    return (double)(ut + st) / (double)sysconf(_SC_CLK_TCK);
}

// Resident memory of the game (kB), or 0.
static long rssKb(int pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", pid);
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    char riadok[256];
    long kb = 0;
    while (fgets(riadok, sizeof riadok, f))
        if (sscanf(riadok, "VmRSS: %ld", &kb) == 1) break;
    fclose(f);
    return kb;
}

// CPU seconds of each thread of the game.
static std::map<int, double> vlakna(int pid) {
    std::map<int, double> m;
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR* d = opendir(path);
    if (!d) return m;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') m[atoi(e->d_name)] = cpuSekundy(pid, atoi(e->d_name));
    closedir(d);
    return m;
}

// Where the CPU of a window went: the main thread, and the others (network threads, audio) together.
static void vypisVlakna(int pid, const std::map<int, double>& pred, double sek) {
    double hlavne = 0, ostatne = 0;
    int zobudene = 0;
    for (auto& [tid, cpu] : vlakna(pid)) {
        auto p = pred.find(tid);
        double d = cpu - (p == pred.end() ? 0.0 : p->second);
        if (tid == pid)
            hlavne = d;
        else
            ostatne += d, zobudene += d > 0;
    }
    printf("  threads: %zu; main %.1f %%, the others %.1f %% (%d of them used any)\n", pred.size(),
           100.0 * hlavne / sek, 100.0 * ostatne / sek, zobudene);
}

// Connects n clients, waits for every "init" and answers with "meno".
static bool spoj(Stav& s, int n, int zastavenyIndex) {
    for (int i = 0; i < n; i++) {
        auto k = std::make_unique<Klient>();
        for (int pokus = 0; pokus < 300 && k->fd < 0; pokus++) {
            k->fd = pripoj(s.port, i == zastavenyIndex);
            if (k->fd < 0) usleep(10000);
        }
        if (k->fd < 0) {
            fprintf(stderr, "cannot connect client %d\n", i);
            return false;
        }
        k->zastaveny = i == zastavenyIndex;
        s.klienti.push_back(std::move(k));
    }
    for (auto& k : s.klienti) {
        std::string r;
        bool ok = false;
        while (citajRiadok(*k, r, 15000))
            if (r.rfind("init ", 0) == 0) {
                char meno[256];
                int kol, hracov, ja;
                if (sscanf(r.c_str(), "init %255s %d %d %d", meno, &kol, &hracov, &ja) == 4) {
                    k->id = ja;
                    ok = true;
                }
                break;
            }
        if (!ok) {
            fprintf(stderr, "no init\n");
            return false;
        }
        posliVsetko(k->fd, "meno " + std::to_string(k->id) + " L" + std::to_string(k->id) + "\n");
    }
    usleep(500000); // the rest of the start sequence and the names of the others
    for (auto& k : s.klienti) {
        k->posledny.assign(n + 2, -1);
        k->prijatych.reset(new std::atomic<long>[n + 2]());
        s.odoslane.emplace_back(new std::atomic<int64_t>[MAX_SEQ]());
    }
    return true;
}

static void spracujRiadok(Stav& s, Klient& k, const std::string& r, int64_t t) {
    int id, x, y, smer;
    if (sscanf(r.c_str(), "pohyb %d %d %d %d", &id, &x, &y, &smer) != 4) return;
    int odosielatel = id - 1;
    if (odosielatel < 0 || odosielatel >= (int)s.klienti.size()) return;
    int seq = x * 400 + y;
    if (seq < 0 || seq >= MAX_SEQ) return;
    int64_t kedy = s.odoslane[odosielatel][seq].load(std::memory_order_relaxed);
    if (kedy == 0) return; // the start sequence
    if (seq <= k.posledny[odosielatel]) k.mimoPoradia++;
    k.posledny[odosielatel] = seq;
    k.prijatych[odosielatel]++;
    k.latencie.push_back(t - kedy);
    if (odosielatel == 0) k.latencieSondy.push_back(t - kedy);
}

// Each reading client has its own reader, as each would be its own machine.
static void prijimac(Stav& s, Klient& k) {
    char buf[65536];
    while (s.bezi && !k.zatvoreny) {
        pollfd p{k.fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        int64_t t = teraz();
        ssize_t n = recv(k.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN)) k.zatvoreny = t;
        if (n <= 0) continue;
        k.zvysok.append(buf, (size_t)n);
        size_t start = 0, nl;
        while ((nl = k.zvysok.find('\n', start)) != std::string::npos) {
            if (nl > start) spracujRiadok(s, k, k.zvysok.substr(start, nl - start), t);
            start = nl + 1;
        }
        k.zvysok.erase(0, start);
    }
}

// Sends rate lines/s of "pohyb" from client i for ms, in batches every millisecond.
static long odosielatel(Stav& s, int i, int rate, int ms, const std::string& vata) {
    Klient& k = *s.klienti[i];
    int64_t start = teraz();
    long poslanych = 0;
    std::string batch;
    for (;;) {
        int64_t t = teraz();
        if (t - start >= ms * 1000LL) break;
        long mali = (long)((t - start) * rate / 1000000);
        batch.clear();
        while (poslanych < mali && poslanych < MAX_SEQ) {
            int seq = (int)poslanych++;
            batch += "pohyb " + std::to_string(k.id) + " " + std::to_string(seq / 400) + " " +
                     std::to_string(seq % 400) + " 6\n";
            s.odoslane[i][seq].store(teraz(), std::memory_order_relaxed);
            if (!vata.empty()) batch += vata;
        }
        if (!batch.empty()) posliVsetko(k.fd, batch);
        usleep(1000);
    }
    return poslanych;
}

static void vypisLatencie(std::vector<int64_t>& l, const char* meno) {
    std::sort(l.begin(), l.end());
    auto q = [&](double f) { return l.empty() ? -1.0 : l[(size_t)(f * (double)(l.size() - 1))] / 1000.0; };
    printf("%s: lines=%zu p50=%.2f ms p99=%.2f ms max=%.2f ms\n", meno, l.size(), q(0.5), q(0.99), q(1.0));
}

// Figures of the server over a window: CPU share of one core and ticks per second, the mean and the
// slowest and fastest whole second (a steady rate has both near the mean).
struct Okno {
    double cpu0;
    long tik0;
    int64_t t0;
    std::vector<long> zaSekundu;
    long rssMax = 0; // kB, the largest resident size sampled each second
    std::atomic<int> bezi{1};
    std::thread vzorky;
};
static void zacniOkno(Stav& s, Okno& o) {
    o.cpu0 = cpuSekundy(s.pid);
    o.tik0 = tiky(s.tickfile);
    o.t0 = teraz();
    o.vzorky = std::thread([&s, &o] {
        long pred = o.tik0;
        for (int64_t dalsi = o.t0 + 1000000; o.bezi; dalsi += 1000000) {
            while (o.bezi && teraz() < dalsi)
                usleep(5000);
            if (!o.bezi) break;
            long t = tiky(s.tickfile);
            o.rssMax = std::max(o.rssMax, rssKb(s.pid));
            o.zaSekundu.push_back(t - pred);
            pred = t;
        }
    });
}
static void vypisOkno(Stav& s, Okno& o, const char* meno) {
    o.bezi = 0;
    o.vzorky.join();
    double sek = (double)(teraz() - o.t0) / 1e6;
    double cpu = cpuSekundy(s.pid) - o.cpu0;
    long t = tiky(s.tickfile) - o.tik0;
    long mn = o.zaSekundu.empty() ? -1 : *std::min_element(o.zaSekundu.begin(), o.zaSekundu.end());
    long mx = o.zaSekundu.empty() ? -1 : *std::max_element(o.zaSekundu.begin(), o.zaSekundu.end());
    printf("%s: server cpu %.1f %% of a core, %.1f ticks/s over %.1f s (whole seconds: min %ld, max %ld), "
           "RSS at most %.1f MB\n",
           meno, 100.0 * cpu / sek, (double)t / sek, sek, mn, mx, o.rssMax / 1024.0);
}

// Delivery to every reading client of what the others sent: the share and the order.
static void vypisDorucenie(Stav& s, const char* co, const std::vector<long>& poslanych) {
    int n = (int)s.klienti.size();
    long odoslanych = 0, ocakavanych = 0, prijatych = 0, mimo = 0;
    double najmenej = 1.0;
    for (int i = 0; i < n; i++)
        odoslanych += poslanych[i];
    for (int j = 0; j < n; j++) {
        Klient& k = *s.klienti[j];
        if (k.zastaveny) continue;
        long mal = 0, dostal = 0;
        for (int i = 0; i < n; i++)
            if (i != j) {
                mal += poslanych[i];
                dostal += k.prijatych[i];
            }
        ocakavanych += mal;
        prijatych += dostal;
        mimo += k.mimoPoradia;
        if (mal > 0) najmenej = std::min(najmenej, (double)dostal / (double)mal);
    }
    printf("%s: sent %ld, delivered %ld of %ld (%.2f %%; worst client %.2f %%), out of order %ld\n", co,
           odoslanych, prijatych, ocakavanych, ocakavanych ? 100.0 * prijatych / ocakavanych : 0.0,
           100.0 * najmenej, mimo);
}

// Waits up to ms for the lines still on their way.
static void pockajNaZvysok(Stav& s, const std::vector<long>& poslanych, int ms) {
    int n = (int)s.klienti.size();
    long ocakavanych = 0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (i != j && !s.klienti[j]->zastaveny) ocakavanych += poslanych[i];
    for (int64_t koniec = teraz() + ms * 1000LL; teraz() < koniec; usleep(20000)) {
        long prijatych = 0;
        for (auto& k : s.klienti)
            for (int i = 0; i < n; i++)
                prijatych += k->prijatych[i];
        if (prijatych >= ocakavanych) return;
    }
}

static std::string vecRiadky(int pocet) {
    std::string b;
    for (int i = 0; i < pocet; i++)
        b += "vec " + std::to_string(-600 + (i * 37) % 1800) + " " + std::to_string(-400 + (i * 53) % 1200) +
             " " + std::to_string(1 + i % 6) + "\n";
    return b;
}

// 200-byte chat lines from client i: rate a second, or with rate 0 as fast as the socket takes them.
static void chatZaplava(Stav& s, int i, int rate, int ms) {
    Klient& k = *s.klienti[i];
    std::string riadok = "chat L" + std::to_string(k.id) + ":" + std::string(192, 'x') + "\n";
    std::string blok;
    for (int j = 0; j < 64; j++)
        blok += riadok;
    int64_t start = teraz();
    long poslanych = 0;
    size_t od = 0; // where the block goes on: a send may take part of a line
    while (teraz() - start < ms * 1000LL && !k.zatvoreny) {
        if (rate == 0) {
            ssize_t n = send(k.fd, blok.data() + od, blok.size() - od, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN) break;
            if (n > 0) od = (od + (size_t)n) % blok.size();
            if (n < 0) {
                pollfd p{k.fd, POLLOUT, 0};
                poll(&p, 1, 20);
            }
            continue;
        }
        long mali = (long)((teraz() - start) * rate / 1000000);
        std::string b;
        for (; poslanych < mali; poslanych++)
            b += riadok;
        if (!b.empty()) posliVsetko(k.fd, b);
        usleep(1000);
    }
}

// The senders of one scenario; returns the lines each client sent.
static std::vector<long> posielaj(Stav& s, const std::string& co) {
    int n = (int)s.klienti.size();
    std::vector<long> poslanych(n, 0);
    std::vector<std::thread> t;
    if (co == "relay") {
        poslanych[0] = odosielatel(s, 0, 50, 10000, "");
    } else if (co == "flood") {
        for (int i = 0; i < n; i++)
            t.emplace_back([&, i] { poslanych[i] = odosielatel(s, i, 1000, 10000, ""); });
    } else if (co == "stall") {
        // The others pour long chat lines that the stalled peer never reads; client 0 measures.
        std::string vata = "chat x:" + std::string(200, 'a') + "\n";
        for (int i = 1; i < n - 1; i++)
            t.emplace_back([&, i, vata] { poslanych[i] = odosielatel(s, i, 1000, 10000, vata); });
        poslanych[0] = odosielatel(s, 0, 50, 10000, "");
    } else if (co == "chatflood" || co == "chatblast") {
        // Client 1 pours 200-byte chat lines (1000 a second for 30 s, or as fast as its socket takes
        // them for 10 s); client 0 sends its 50 lines a second, which the others time.
        bool blast = co == "chatblast";
        int ms = blast ? 10000 : 30000;
        t.emplace_back([&, blast, ms] { chatZaplava(s, 1, blast ? 0 : 1000, ms); });
        poslanych[0] = odosielatel(s, 0, 50, ms, "");
    } else if (co == "items") {
        posliVsetko(s.klienti[0]->fd, vecRiadky(5000));
        poslanych[1] = odosielatel(s, 1, 50, 5000, "");
    }
    for (auto& x : t)
        x.join();
    return poslanych;
}

// 100 connections at once against a server that waits for n: when each got "init" or was refused.
static int naraz(Stav& s, int n) {
    const int POCET = 100;
    std::vector<int> fd(POCET);
    std::vector<int64_t> init(POCET, 0), odmietnuty(POCET, 0);
    std::vector<std::string> zvysok(POCET);
    int64_t start = teraz();
    for (int i = 0; i < POCET; i++) {
        fd[i] = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons((uint16_t)s.port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd[i], (sockaddr*)&a, sizeof a);
    }
    while (teraz() - start < 10000000) {
        std::vector<pollfd> p;
        for (int i = 0; i < POCET; i++)
            p.push_back({init[i] || odmietnuty[i] ? -1 : fd[i], POLLIN, 0});
        if (poll(p.data(), p.size(), 20) <= 0) continue;
        int64_t t = teraz();
        for (int i = 0; i < POCET; i++) {
            if (!p[i].revents) continue;
            char buf[4096];
            ssize_t r = recv(fd[i], buf, sizeof buf, MSG_DONTWAIT);
            if (r == 0 || (r < 0 && errno != EAGAIN)) odmietnuty[i] = t;
            if (r <= 0) continue;
            zvysok[i].append(buf, (size_t)r);
            if (zvysok[i].find("init ") != std::string::npos) init[i] = t;
        }
    }
    int dostali = 0, odmietnutych = 0;
    int64_t poslednyInit = 0, poslednyOdmietnuty = 0;
    for (int i = 0; i < POCET; i++) {
        if (init[i]) dostali++, poslednyInit = std::max(poslednyInit, init[i] - start);
        if (odmietnuty[i])
            odmietnutych++, poslednyOdmietnuty = std::max(poslednyOdmietnuty, odmietnuty[i] - start);
        close(fd[i]);
    }
    printf(
        "burst: %d connections for %d slots: %d got init (last after %.0f ms), %d refused (last after %.0f "
        "ms), %d left hanging for 10 s\n",
        POCET, n, dostali, poslednyInit / 1000.0, odmietnutych, poslednyOdmietnuty / 1000.0,
        POCET - dostali - odmietnutych);
    return 0;
}

// One attack on a server that waits for n clients, then n real clients connect: how long until the
// last has its "init" (a server that refuses or never starts shows as a failure).
static int utokPriCakani(Stav& s, const std::string& co, int n) {
    auto resetuj = [](int fd) {
        linger l{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close(fd);
    };
    if (co == "wait-half") {
        int fd = -1;
        for (int pokus = 0; pokus < 300 && (fd = pripoj(s.port, false)) < 0; pokus++)
            usleep(10000);
        posliVsetko(fd, "meno 3 Hos");
        resetuj(fd);
    } else if (co == "wait-cycles") {
        for (int i = 0; i < 500; i++) {
            int fd = pripoj(s.port, false);
            if (fd < 0) break;
            if (i % 2) resetuj(fd);
            else close(fd);
        }
    } else {
        // 100 000 lines a second for 3 s from one connection, which then goes.
        int fd = pripoj(s.port, false);
        std::string blok;
        for (int i = 0; i < 100; i++)
            blok += "pohyb 1 100 100 6\n";
        int64_t start = teraz();
        for (long poslanych = 0; fd >= 0 && teraz() - start < 3000000; usleep(1000)) {
            long mali = (long)((teraz() - start) / 10);
            std::string b;
            for (; poslanych < mali; poslanych += 100)
                b += blok;
            pollfd p{fd, POLLOUT, 0};
            if (!b.empty() && (poll(&p, 1, 0) < 0 || (p.revents & (POLLERR | POLLHUP)))) break;
            if (!b.empty()) posliVsetko(fd, b);
        }
        if (fd >= 0) close(fd);
    }
    usleep(1000000);
    int64_t zaciatok = teraz();
    for (int i = 0; i < n; i++) {
        auto k = std::make_unique<Klient>();
        k->fd = pripoj(s.port, false);
        if (k->fd < 0) {
            printf("%s: client %d refused %.0f ms after the attack ended\n", co.c_str(), i,
                   (teraz() - zaciatok) / 1000.0);
            return 1;
        }
        s.klienti.push_back(std::move(k));
    }
    for (auto& k : s.klienti) {
        std::string r;
        bool init = false;
        while (!init && citajRiadok(*k, r, 5000))
            init = r.rfind("init ", 0) == 0;
        if (!init) {
            printf("%s: no init within 5 s after the real clients connected\n", co.c_str());
            return 1;
        }
    }
    printf("%s: %d real clients joined and had init %.1f ms after they began to connect\n", co.c_str(), n,
           (teraz() - zaciatok) / 1000.0);
    return 0;
}

// --floor: a bare relay in this process stands in for the game (accept, "init", then every block of
// whole lines offered at once to every other socket), so the same scenario shows what the machine
// itself adds to a relayed line.
static void holyRelay(int port, int n) {
    int l = socket(AF_INET, SOCK_STREAM, 0), one = 1;
    setsockopt(l, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(l, (sockaddr*)&a, sizeof a) != 0 || listen(l, 128) != 0) return perror("floor relay");
    static std::vector<int> fd(n, -1);
    for (int i = 0; i < n; i++) {
        fd[i] = accept(l, nullptr, nullptr);
        setsockopt(fd[i], IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    close(l);
    for (int i = 0; i < n; i++)
        posliVsetko(fd[i], "init floor 100 " + std::to_string(n + 1) + " " + std::to_string(i + 1) + "\n");
    for (int i = 0; i < n; i++)
        std::thread([i, n] {
            std::string zvysok;
            char buf[4096];
            for (;;) {
                ssize_t r = recv(fd[i], buf, sizeof buf, 0);
                if (r <= 0) return;
                zvysok.append(buf, (size_t)r);
                size_t nl = zvysok.rfind('\n');
                if (nl == std::string::npos) continue;
                for (int j = 0; j < n; j++)
                    if (j != i) send(fd[j], zvysok.data(), nl + 1, MSG_DONTWAIT | MSG_NOSIGNAL);
                zvysok.erase(0, nl + 1);
            }
        }).detach();
}

static int scenar(Stav& s, const std::string& co, int n) {
    if (co == "burst") return naraz(s, n);
    if (co.rfind("wait-", 0) == 0) return utokPriCakani(s, co, n);
    if (!spoj(s, n, co == "stall" ? n - 1 : -1)) return 1;
    if (co == "idle") {
        usleep(1000000);
        Okno o;
        auto pred = vlakna(s.pid);
        zacniOkno(s, o);
        usleep(10000000);
        vypisOkno(s, o, "idle");
        vypisVlakna(s.pid, pred, (double)(teraz() - o.t0) / 1e6);
        return 0;
    }
    std::vector<std::thread> citatelia;
    for (auto& k : s.klienti)
        if (!k->zastaveny) citatelia.emplace_back([&s, &k] { prijimac(s, *k); });
    // The stalled peer never reads, so the server's FIN never reaches it: its drop message tells when.
    int64_t odpojeny = 0;
    std::thread h([&] {
        while (s.bezi && s.errfile && !odpojeny) {
            FILE* f = fopen(s.errfile, "r");
            char riadok[512];
            while (f && fgets(riadok, sizeof riadok, f))
                if (strstr(riadok, "neodobera")) odpojeny = teraz();
            if (f) fclose(f);
            usleep(50000);
        }
    });
    auto pred = vlakna(s.pid);
    Okno o;
    zacniOkno(s, o);
    s.start = teraz();
    std::vector<long> poslanych = posielaj(s, co);
    vypisOkno(s, o, co.c_str());
    if (s.pid) vypisVlakna(s.pid, pred, (double)(teraz() - o.t0) / 1e6);
    pockajNaZvysok(s, poslanych, 10000);
    s.bezi = 0;
    for (auto& c : citatelia)
        c.join();
    std::vector<int64_t> sonda;
    for (auto& k : s.klienti) {
        s.latencie.insert(s.latencie.end(), k->latencie.begin(), k->latencie.end());
        sonda.insert(sonda.end(), k->latencieSondy.begin(), k->latencieSondy.end());
    }
    h.join();
    if (co == "stall")
        printf("stall: the server reported the stalled peer dropped %s\n",
               odpojeny ? (std::to_string((odpojeny - s.start) / 1000) + " ms after the start").c_str()
                        : "never");
    vypisDorucenie(s, co.c_str(), poslanych);
    vypisLatencie(s.latencie, co.c_str());
    if (co == "stall") vypisLatencie(sonda, "stall, the probe's 50 lines/s alone");
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: load_net PORT CLIENTS SCENARIO [--pid PID] [--tickfile FILE]\n");
        return 2;
    }
    Stav s;
    s.port = atoi(argv[1]);
    int n = atoi(argv[2]);
    for (int i = 4; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--pid")) s.pid = atoi(argv[i + 1]);
        if (!strcmp(argv[i], "--tickfile")) s.tickfile = argv[i + 1];
        if (!strcmp(argv[i], "--errfile")) s.errfile = argv[i + 1];
        if (!strcmp(argv[i], "--floor")) std::thread(holyRelay, s.port, n).detach();
    }
    return scenar(s, argv[3], n);
}
