// LAN query load against a real game server (see load_lan.sh): the round trip of single queries, then
// the server's CPU share and tick rate while nothing happens and while a flood of queries comes.
// Queries come from many loopback addresses (127.0.2.x), so that the server's per-address rate limit
// does not hide its cost; every request loop is bounded in count and time.
//   load_lan PORT PID TICKFILE
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Hodiny = std::chrono::steady_clock;
static const int ADRIES = 250;

static int otvor(int i) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(0x7f000200u + (unsigned)(i + 1)); // 127.0.2.(i+1)
    if (fd < 0 || bind(fd, (sockaddr*)&a, sizeof a) != 0) {
        perror("bind");
        exit(1);
    }
    return fd;
}

static void posli(int fd, int port, unsigned nonce) {
    char q[64];
    int n = snprintf(q, sizeof q, "pomanci-hladaj 1 %08x\n", nonce);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((uint16_t)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, q, (size_t)n, 0, (sockaddr*)&a, sizeof a);
}

// CPU time of the process in clock ticks (user + system).
static long cpu(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t z = s.rfind(')');
    if (z == std::string::npos) return 0;
    long utime = 0, stime = 0;
    // fields after the name: state(3) ... utime(14) stime(15)
    sscanf(s.c_str() + z + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
    return utime + stime;
}

static long ticks(const char* subor) {
    std::ifstream f(subor);
    long n = 0;
    f >> n;
    return n;
}

static double ms(Hodiny::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

static void latencia(const std::vector<int>& fd, int port) {
    std::vector<double> rtt;
    for (int i = 0; i < 200; i++) {
        int s = fd[(size_t)(i % ADRIES)];
        auto t0 = Hodiny::now();
        posli(s, port, (unsigned)i);
        pollfd p = {s, POLLIN, 0};
        if (poll(&p, 1, 1000) == 1) {
            char b[1024];
            if (recv(s, b, sizeof b, 0) > 0) rtt.push_back(ms(Hodiny::now() - t0));
        }
        std::this_thread::sleep_until(t0 + std::chrono::milliseconds(25)); // 40 queries a second
    }
    std::sort(rtt.begin(), rtt.end());
    if (rtt.empty()) {
        printf("latency: no answer\n");
        return;
    }
    auto q = [&](double f) { return rtt[std::min(rtt.size() - 1, (size_t)(f * (double)rtt.size()))]; };
    printf("latency: %zu of 200 answered; round trip median %.3f ms, p99 %.3f ms, max %.3f ms\n", rtt.size(),
           q(0.5), q(0.99), rtt.back());
}

// One window of `sekund` seconds, flooding at `zaSekundu` queries a second (0: quiet).
static void okno(const std::vector<int>& fd, int port, int pid, const char* tickfile, int zaSekundu, int sekund) {
    long c0 = cpu(pid), t0 = ticks(tickfile);
    auto zaciatok = Hodiny::now();
    long poslane = 0, odpovede = 0;
    while (Hodiny::now() - zaciatok < std::chrono::seconds(sekund)) {
        auto krok = Hodiny::now();
        for (int i = 0; i < zaSekundu / 100; i++)
            posli(fd[(size_t)(poslane % ADRIES)], port, (unsigned)poslane), poslane++;
        for (int s : fd) {
            char b[1024];
            while (recv(s, b, sizeof b, MSG_DONTWAIT) > 0)
                odpovede++;
        }
        std::this_thread::sleep_until(krok + std::chrono::milliseconds(10));
    }
    double sek = ms(Hodiny::now() - zaciatok) / 1000;
    double podiel = 100.0 * (double)(cpu(pid) - c0) / (double)sysconf(_SC_CLK_TCK) / sek;
    printf("%s: %.0f queries/s, %.0f answers/s; server CPU %.2f %% of a core, %.1f ticks/s\n",
           zaSekundu ? "flood" : "quiet", (double)poslane / sek, (double)odpovede / sek, podiel,
           (double)(ticks(tickfile) - t0) / sek);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: load_lan PORT PID TICKFILE\n");
        return 2;
    }
    int port = atoi(argv[1]), pid = atoi(argv[2]);
    std::vector<int> fd;
    for (int i = 0; i < ADRIES; i++)
        fd.push_back(otvor(i));
    latencia(fd, port);
    // Quiet and flood windows alternate, three each, so that a drift of the machine shows.
    for (int k = 0; k < 3; k++) {
        okno(fd, port, pid, argv[3], 0, 5);
        okno(fd, port, pid, argv[3], 1000, 5);
    }
    for (int s : fd)
        close(s);
    return 0;
}
