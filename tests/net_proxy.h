// A link with delay between our machines on 127.0.0.1: a proxy that holds every chunk for a fixed time
// each way and keeps the order, and the sockets of its two ends.
#pragma once
#include "net_fixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace proxy {

using Hodiny = std::chrono::steady_clock;
const auto ONESKORENIE = std::chrono::milliseconds(50);

// A listening socket on 127.0.0.1 at a port the system picks.
inline int pocuvaj(int* port) {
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

inline int pripojNa(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)port);
    for (auto start = Hodiny::now(); Hodiny::now() - start < std::chrono::milliseconds(STRAZ_MS);) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connect(fd, (sockaddr*)&a, sizeof a) == 0) return fd;
        close(fd);
        SDL_Delay(10);
    }
    return -1;
}

// One client's link: accepts it, connects to the server and carries every chunk both ways, each one
// held for the delay, in the order it came. Ends when either side closes or the test stops it.
struct Linka {
    int pocuva = -1;
    std::atomic<bool> bezi{true};
    std::thread vlakno;

    void spusti(int portServera) {
        vlakno = std::thread([this, portServera] { nes(portServera); });
    }
    void nes(int portServera) {
        pollfd p{pocuva, POLLIN, 0};
        while (bezi && poll(&p, 1, 50) <= 0) {
        }
        if (!bezi) return;
        int fd[2] = {accept4(pocuva, nullptr, nullptr, SOCK_CLOEXEC), pripojNa(portServera)};
        struct Kus {
            Hodiny::time_point kedy;
            std::string data;
        };
        std::deque<Kus> fronta[2]; // [0] client to server, [1] server to client
        bool otvorene = fd[0] >= 0 && fd[1] >= 0;
        while (bezi && otvorene) {
            int cakaj = 50;
            for (auto& f : fronta)
                if (!f.empty()) {
                    auto ms =
                        std::chrono::duration_cast<std::chrono::milliseconds>(f.front().kedy - Hodiny::now());
                    cakaj = std::max(0, std::min(cakaj, (int)ms.count() + 1));
                }
            pollfd pf[2] = {{fd[0], POLLIN, 0}, {fd[1], POLLIN, 0}};
            poll(pf, 2, cakaj);
            for (int i = 0; i < 2; i++)
                if (pf[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    char buf[4096];
                    ssize_t n = recv(fd[i], buf, sizeof buf, 0);
                    if (n <= 0)
                        otvorene = false;
                    else
                        fronta[i].push_back({Hodiny::now() + ONESKORENIE, std::string(buf, (size_t)n)});
                }
            for (int i = 0; i < 2; i++)
                while (!fronta[i].empty() && (fronta[i].front().kedy <= Hodiny::now() || !otvorene)) {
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

} // namespace proxy
