// A connection's outgoing queue: blocks shared between the peers they go to, written with one
// sendmsg over as many of them as the socket takes.
#include "linka.h"

#include <cerrno>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

// Bytes a peer may leave unread in its queue before it is dropped: about 10 000 lines.
static const size_t MAX_FRONTA = 256 * 1024;
// Send buffer of the system for each connection (bytes).
static const int SYSTEM_BUFFER = 64 * 1024;
// A peer that takes nothing from a waiting queue for this long is dropped (ms).
static const Uint32 MAX_ZASEKNUTIE_MS = 3000;
// Blocks gathered into one write.
static const int KUSOV_NARAZ = 64;

void otvorLinku(Linka* l, int fd, int cislo, Uint32 teraz) {
    int jeden = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &jeden, sizeof jeden);
    // The system's own buffer stays small, so that what a peer leaves unread waits in our queue,
    // where its bound holds.
    int velkost = SYSTEM_BUFFER;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &velkost, sizeof velkost);
    l->fd = fd;
    l->cislo = cislo;
    l->odpojena = l->caka = false;
    l->fronta.clear();
    l->odoslane = l->bajtov = 0;
    l->pokrok = teraz;
    l->prijem = Prijem{};
    l->chatOd = teraz;
    l->chatov = 0;
    l->chatHlaseny = false;
    l->pripojena = 1;
}

void odpojLinku(Linka* l, const char* preco) {
    if (l->fd < 0 || l->odpojena) return;
    l->odpojena = true;
    if (!preco)
        ; // a failed send: reading the connection reports it broken
    else if (l->cislo > 0)
        fprintf(stderr, "hrac %d %s, odpajam ho\n", l->cislo, preco);
    else
        fprintf(stderr, "server %s, odpajam sa\n", preco);
    shutdown(l->fd, SHUT_RDWR);
    l->fronta.clear();
    l->odoslane = l->bajtov = 0;
}

void zaradBlok(Linka* l, const Blok& b, Uint32 teraz) {
    if (l->fd < 0 || l->odpojena || b->empty()) return;
    if (l->bajtov + b->size() > MAX_FRONTA) return odpojLinku(l, "neodobera spravy (plna fronta)");
    if (l->fronta.empty()) l->pokrok = teraz;
    l->fronta.push_back(b);
    l->bajtov += b->size();
}

bool zapisFrontu(Linka* l, Uint32 teraz) {
    while (!l->fronta.empty() && !l->odpojena) {
        iovec kusy[KUSOV_NARAZ];
        int n = 0;
        for (auto it = l->fronta.begin(); it != l->fronta.end() && n < KUSOV_NARAZ; ++it, ++n) {
            size_t od = n == 0 ? l->odoslane : 0;
            kusy[n].iov_base = const_cast<char*>((*it)->data() + od);
            kusy[n].iov_len = (*it)->size() - od;
        }
        msghdr m{};
        m.msg_iov = kusy;
        m.msg_iovlen = (size_t)n;
        ssize_t w = sendmsg(l->fd, &m, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        if (w > 0) l->pokrok = teraz;
        l->bajtov -= (size_t)w;
        for (size_t zvysok = (size_t)w; zvysok > 0;) {
            size_t prvy = l->fronta.front()->size() - l->odoslane;
            if (zvysok < prvy) {
                l->odoslane += zvysok;
                break;
            }
            zvysok -= prvy;
            l->fronta.pop_front();
            l->odoslane = 0;
        }
        if (w == 0) break;
    }
    return true;
}

bool linkaZasekla(const Linka* l, Uint32 teraz) {
    return l->fd >= 0 && !l->odpojena && !l->fronta.empty() && teraz - l->pokrok >= MAX_ZASEKNUTIE_MS;
}

void zavriLinku(Linka* l) {
    if (l->fd >= 0) close(l->fd);
    l->fd = -1;
    l->odpojena = l->caka = false;
    l->fronta.clear();
    l->odoslane = l->bajtov = 0;
    l->pripojena = 0;
}
