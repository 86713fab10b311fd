// Finding games on the local network. The server's responder is a thread asleep in poll() on its UDP
// socket and a wake-up pipe; it answers from a copy of what the game last told it, so it never takes
// a game lock. The client's search runs on the main thread's tick with a non-blocking socket.
#include "objavovanie.h"
#include "bulanec.h"
#include "interface.h"
#include "nastaveniaHodnoty.h"
#include "siet.h"
#include "zapas.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>

#ifndef POMANCI_VERSION
#define POMANCI_VERSION "0.0.0"
#endif

static const char* const MAGIA_OTAZKY = "pomanci-hladaj";
static const char* const MAGIA_ODPOVEDE = "pomanci-hra";
static const int VERZIA_FORMATU = 1;

// Answers to one address: a burst of this many, then this many per second. A client sends at most
// a few queries every 2 s, one per interface and port.
static const double ZDROJ_DAVKA = 8, ZDROJ_ZA_S = 4;
// Answers in all: whatever a flood from many addresses sends, the server answers at most this.
static const double SPOLU_DAVKA = 64, SPOLU_ZA_S = 100;
// Addresses remembered for their rate; a new one takes the place of the one unheard longest.
static const int POCET_ZDROJOV = 64;
// Datagrams read in one wake-up before the responder looks at its stop pipe again.
static const int DAVKA_CITANIA = 64;

// The search: a round of queries every 2 s; an answer older than this many rounds is forgotten.
static const Uint32 KOLO_MS = 2000;
static const int ZABUDNI_KOL = 2;
static const int MAX_NAJDENYCH = 32;
// "Searching" is shown this long after the first round before "nothing found".
static const Uint32 HLADAM_MS = 1000;

static Uint64 us(const timespec& t) {
    return (Uint64)t.tv_sec * 1000000u + (Uint64)t.tv_nsec / 1000u;
}

static Uint64 teraz_us() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return us(t);
}

// The clock of the sockets' receive time stamps.
static Uint64 realnyCas_us() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return us(t);
}

// ---------------------------------------------------------------------------------------------
// the datagrams

// Copies a text field: control characters and bytes that begin no whole UTF-8 letter become '?', and
// a text too long is cut before the letter that does not fit.
static void kopirujPole(char* ciel, const char* text, size_t dlzka) {
    char t[256];
    size_t n = std::min(dlzka, sizeof t - 1);
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)text[i];
        t[i] = c < 0x20 || c == 0x7f ? '?' : (char)c;
    }
    t[n] = 0;
    platneUtf8(t);
    if (n > (size_t)MAX_POLE) {
        n = MAX_POLE;
        while (n > 0 && ((unsigned char)t[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(ciel, t, n);
    ciel[n] = 0;
}

int zostavOtazku(char* buf, int velkost, unsigned nonce) {
    int n = snprintf(buf, (size_t)velkost, "%s %d %08x\n", MAGIA_OTAZKY, VERZIA_FORMATU, nonce);
    return n > 0 && n < velkost ? n : 0;
}

// Reads exactly 8 lowercase hex digits.
static bool citajNonce(const char* s, unsigned* nonce) {
    unsigned v = 0;
    for (int i = 0; i < 8; i++) {
        char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v << 4 | (unsigned)d;
    }
    *nonce = v;
    return true;
}

// A decimal number of 1..9 digits without sign, ending where the text ends.
static bool citajCislo(const char* s, size_t n, int* v) {
    if (n < 1 || n > 9) return false;
    int x = 0;
    for (size_t i = 0; i < n; i++) {
        if (s[i] < '0' || s[i] > '9') return false;
        x = x * 10 + (s[i] - '0');
    }
    *v = x;
    return true;
}

// Checks a datagram's frame: bounded, one "\n" at its end of each line, no zero byte.
static bool ramecPlatny(const char* data, int dlzka) {
    return data && dlzka >= 2 && dlzka <= MAX_DATAGRAM && data[dlzka - 1] == '\n' &&
           !memchr(data, 0, (size_t)dlzka);
}

// The query of any later format is answered too (in this one): "<magic> <version> <nonce>", and a
// later format may add fields after a space.
bool citajOtazku(const char* data, int dlzka, unsigned* nonce) {
    if (!ramecPlatny(data, dlzka) || dlzka > 64) return false;
    const char* koniec = data + dlzka - 1;
    if (memchr(data, '\n', (size_t)(dlzka - 1))) return false;
    size_t m = strlen(MAGIA_OTAZKY);
    if ((size_t)dlzka < m + 1 || memcmp(data, MAGIA_OTAZKY, m) != 0 || data[m] != ' ') return false;
    const char* v = data + m + 1;
    const char* medzera = (const char*)memchr(v, ' ', (size_t)(koniec - v));
    int verzia;
    if (!medzera || !citajCislo(v, (size_t)(medzera - v), &verzia) || verzia < 1) return false;
    const char* n = medzera + 1;
    if (koniec - n < 8 || !citajNonce(n, nonce)) return false;
    return n + 8 == koniec || n[8] == ' ';
}

int zostavOdpoved(char* buf, int velkost, unsigned nonce, const Ponuka& p) {
    char meno[MAX_POLE + 1], subor[MAX_POLE + 1], nazov[MAX_POLE + 1], verzia[MAX_POLE + 1];
    kopirujPole(meno, p.meno, strnlen(p.meno, sizeof p.meno));
    kopirujPole(subor, p.subor, strnlen(p.subor, sizeof p.subor));
    kopirujPole(nazov, p.nazov, strnlen(p.nazov, sizeof p.nazov));
    kopirujPole(verzia, p.verzia, strnlen(p.verzia, sizeof p.verzia));
    int n = snprintf(buf, (size_t)velkost,
                     "%s %d %08x\nid %08x\nverzia %s\nmeno %s\nsubor %s\nnazov %s\nhraci %d %d\nzacal %d\n"
                     "port %d\n",
                     MAGIA_ODPOVEDE, VERZIA_FORMATU, nonce, p.id, verzia, meno, subor, nazov, p.hraci,
                     p.miesta, p.zacal ? 1 : 0, p.port);
    return n > 0 && n < velkost && n <= MAX_DATAGRAM ? n : 0;
}

// One "key value" line of an answer into p; bit is the key's bit in *videne (0 for an unknown key).
static bool citajPoleOdpovede(const char* r, size_t n, Ponuka* p, unsigned* videne) {
    const char* medzera = (const char*)memchr(r, ' ', n);
    if (!medzera) return false;
    size_t k = (size_t)(medzera - r), dv = n - k - 1;
    const char* v = medzera + 1;
    auto je = [&](const char* kluc) { return strlen(kluc) == k && memcmp(r, kluc, k) == 0; };
    struct Text {
        const char* kluc;
        char* ciel;
    } texty[] = {{"verzia", p->verzia}, {"meno", p->meno}, {"subor", p->subor}, {"nazov", p->nazov}};
    static const char* const kluce[] = {"id", "verzia", "meno", "subor", "nazov", "hraci", "zacal", "port"};
    unsigned bit = 0;
    for (unsigned i = 0; i < 8; i++)
        if (je(kluce[i])) bit = 1u << i;
    if (!bit) return true; // a later format's field
    if (*videne & bit) return false;
    *videne |= bit;
    for (const Text& t : texty) {
        if (!je(t.kluc)) continue;
        if (dv > (size_t)MAX_POLE) return false;
        for (size_t i = 0; i < dv; i++)
            if ((unsigned char)v[i] < 0x20 || v[i] == 0x7f) return false;
        memcpy(t.ciel, v, dv);
        t.ciel[dv] = 0;
        return true;
    }
    if (je("id")) return dv == 8 && citajNonce(v, &p->id);
    if (je("zacal")) return citajCislo(v, dv, &p->zacal) && p->zacal <= 1;
    if (je("port")) return citajCislo(v, dv, &p->port) && p->port >= 1 && p->port <= 65535;
    const char* m2 = (const char*)memchr(v, ' ', dv);
    return m2 && citajCislo(v, (size_t)(m2 - v), &p->hraci) &&
           citajCislo(m2 + 1, dv - (size_t)(m2 - v) - 1, &p->miesta) && p->miesta >= 1 &&
           p->miesta <= MAX_CLIENTOV + 1 && p->hraci <= p->miesta;
}

bool citajOdpoved(const char* data, int dlzka, unsigned* nonce, Ponuka* p) {
    if (!ramecPlatny(data, dlzka) || !p) return false;
    char hlava[32];
    int h = snprintf(hlava, sizeof hlava, "%s %d ", MAGIA_ODPOVEDE, VERZIA_FORMATU);
    if (dlzka < h + 9 || memcmp(data, hlava, (size_t)h) != 0 || !citajNonce(data + h, nonce) ||
        data[h + 8] != '\n')
        return false;
    Ponuka nova{};
    unsigned videne = 0;
    for (const char* r = data + h + 9; r < data + dlzka;) {
        const char* nl = (const char*)memchr(r, '\n', (size_t)(data + dlzka - r));
        if (!citajPoleOdpovede(r, (size_t)(nl - r), &nova, &videne)) return false;
        r = nl + 1;
    }
    if (videne != 0xffu || !nova.subor[0]) return false;
    *p = nova;
    return true;
}

// ---------------------------------------------------------------------------------------------
// the server's responder

struct Zdroj {
    in_addr_t adresa;
    double tokeny;
    Uint64 cas; // when the tokens were last counted (µs)
};

struct Odpovedac {
    std::mutex m; // guards ponuka
    Ponuka ponuka{};
    std::atomic<int> odpovede{0}, zahodene{0};
    int fd = -1;
    int budik[2] = {-1, -1};
    std::thread vlakno;
    // the rest belongs to the thread while it runs
    Zdroj zdroje[POCET_ZDROJOV];
    int pocetZdrojov = 0;
    double spolu = SPOLU_DAVKA;
    Uint64 spoluCas = 0;
};

// Takes one token from a bucket refilled at za_s per second up to davka.
static bool zoberToken(double* tokeny, Uint64* cas, Uint64 t, double davka, double za_s) {
    *tokeny = std::min(davka, *tokeny + (double)(t - *cas) * za_s / 1e6);
    *cas = t;
    if (*tokeny < 1) return false;
    *tokeny -= 1;
    return true;
}

static bool smieOdpovedat(Odpovedac* o, in_addr_t od, Uint64 t) {
    Zdroj* z = nullptr;
    for (int i = 0; i < o->pocetZdrojov && !z; i++)
        if (o->zdroje[i].adresa == od) z = &o->zdroje[i];
    if (!z) {
        if (o->pocetZdrojov < POCET_ZDROJOV) {
            z = &o->zdroje[o->pocetZdrojov++];
        } else {
            z = &o->zdroje[0];
            for (int i = 1; i < POCET_ZDROJOV; i++)
                if (o->zdroje[i].cas < z->cas) z = &o->zdroje[i];
        }
        *z = {od, ZDROJ_DAVKA, t};
    }
    // The shared bucket is asked first: an address over its own rate still counts against the flood.
    if (!zoberToken(&o->spolu, &o->spoluCas, t, SPOLU_DAVKA, SPOLU_ZA_S)) return false;
    if (zoberToken(&z->tokeny, &z->cas, t, ZDROJ_DAVKA, ZDROJ_ZA_S)) return true;
    o->spolu = std::min(SPOLU_DAVKA, o->spolu + 1); // not answered: the shared token goes back
    return false;
}

static void odpovedz(Odpovedac* o, const char* data, int n, const sockaddr_in& od) {
    unsigned nonce;
    if (n > MAX_DATAGRAM || !citajOtazku(data, n, &nonce) ||
        !smieOdpovedat(o, od.sin_addr.s_addr, teraz_us())) {
        o->zahodene++;
        return;
    }
    Ponuka p;
    {
        std::lock_guard<std::mutex> lock(o->m);
        p = o->ponuka;
    }
    // A match begins only with every slot taken.
    p.zacal = getSietovyZapasZacal();
    if (p.zacal) p.hraci = p.miesta;
    char odpoved[MAX_DATAGRAM + 1];
    int dlzka = zostavOdpoved(odpoved, sizeof odpoved, nonce, p);
    if (dlzka > 0 && sendto(o->fd, odpoved, (size_t)dlzka, MSG_DONTWAIT | MSG_NOSIGNAL, (const sockaddr*)&od,
                            sizeof od) == dlzka)
        o->odpovede++;
}

static void behOdpovedaca(Odpovedac* o) {
    o->spoluCas = teraz_us();
    for (;;) {
        pollfd p[2] = {{o->fd, POLLIN, 0}, {o->budik[0], POLLIN, 0}};
        if (poll(p, 2, -1) < 0 && errno != EINTR) return;
        if (p[1].revents) return;
        for (int i = 0; i < DAVKA_CITANIA; i++) {
            char buf[MAX_DATAGRAM + 1];
            sockaddr_in od{};
            socklen_t dl = sizeof od;
            // MSG_TRUNC gives the datagram's whole length, so an oversized one is known as such.
            ssize_t n = recvfrom(o->fd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC, (sockaddr*)&od, &dl);
            if (n < 0) break;
            if (od.sin_family != AF_INET) continue;
            odpovedz(o, buf, (int)std::min<ssize_t>(n, MAX_DATAGRAM + 1), od);
        }
    }
}

static int otvorOdpovedac(int port) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons((Uint16)port);
    if (fd >= 0 && bind(fd, (sockaddr*)&a, sizeof a) == 0) return fd;
    printf("objavovanie: nemozem obsadit UDP port %d (%s), hra sa v sieti neohlasi\n", port, strerror(errno));
    if (fd >= 0) close(fd);
    return -1;
}

static void zastavVlakno(Odpovedac* o) {
    if (o->vlakno.joinable()) {
        char c = 1;
        if (write(o->budik[1], &c, 1) < 0) perror("objavovanie");
        o->vlakno.join();
    }
    for (int* fd : {&o->fd, &o->budik[0], &o->budik[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

Odpovedac* spustiOdpovedac(int port, int miesta, const char* subor) {
    if (port < 1 || port > 65535) return nullptr;
    Odpovedac* o = new Odpovedac();
    Ponuka& p = o->ponuka;
    p.id = std::random_device{}();
    kopirujPole(p.verzia, POMANCI_VERSION, strlen(POMANCI_VERSION));
    Bulanec* server = getbulanec(&getZapas()->pole, 0);
    const char* meno = server ? server->meno : "";
    kopirujPole(p.meno, meno, strnlen(meno, sizeof server->meno));
    kopirujPole(p.subor, subor ? subor : "", subor ? strnlen(subor, 256) : 0);
    const char* nazov = getTitulServera();
    kopirujPole(p.nazov, nazov, strnlen(nazov, 256));
    p.hraci = 1;
    p.miesta = miesta + 1;
    p.port = port;
    if ((o->fd = otvorOdpovedac(port)) < 0 || pipe2(o->budik, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (o->fd >= 0) perror("objavovanie");
        zrusOdpovedac(o);
        return nullptr;
    }
    o->vlakno = std::thread(behOdpovedaca, o);
    return o;
}

void zastavOdpovedac(Odpovedac* o) {
    if (o) zastavVlakno(o);
}

void zrusOdpovedac(Odpovedac* o) {
    if (!o) return;
    zastavVlakno(o);
    delete o;
}

void setOdpovedacHracov(Odpovedac* o, int hraci) {
    if (!o) return;
    std::lock_guard<std::mutex> lock(o->m);
    o->ponuka.hraci = 1 + hraci;
}

void getOdpovedacPocty(const Odpovedac* o, int* odpovede, int* zahodene) {
    if (odpovede) *odpovede = o ? o->odpovede.load() : 0;
    if (zahodene) *zahodene = o ? o->zahodene.load() : 0;
}

// ---------------------------------------------------------------------------------------------
// the client's search

// POMANCI_LAN_INTERFACES, a comma-separated list of interface names, keeps the search to those.
static bool rozhranieDovolene(const char* meno) {
    const char* zoznam = getenv("POMANCI_LAN_INTERFACES");
    if (!zoznam || !zoznam[0]) return true;
    size_t n = strlen(meno);
    for (const char* p = zoznam; *p;) {
        const char* ciarka = strchr(p, ',');
        size_t d = ciarka ? (size_t)(ciarka - p) : strlen(p);
        if (d == n && strncmp(p, meno, n) == 0) return true;
        p += d + (ciarka ? 1 : 0);
    }
    return false;
}

std::vector<std::string> cieleHladania(const Hladanie* h) {
    if (h && !h->testCiele.empty()) return h->testCiele;
    std::vector<std::string> ciele;
    ifaddrs* zoznam = nullptr;
    if (getifaddrs(&zoznam) != 0) return ciele;
    for (ifaddrs* i = zoznam; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        if (!i->ifa_name || !rozhranieDovolene(i->ifa_name)) continue;
        in_addr_t adresa = ((sockaddr_in*)i->ifa_addr)->sin_addr.s_addr;
        in_addr_t maska = i->ifa_netmask ? ((sockaddr_in*)i->ifa_netmask)->sin_addr.s_addr : 0;
        in_addr b{};
        // The loopback interface has no broadcast flag, but its network takes broadcasts like any.
        if (i->ifa_flags & IFF_LOOPBACK)
            b.s_addr = adresa | ~maska;
        else if ((i->ifa_flags & IFF_BROADCAST) && i->ifa_broadaddr)
            b = ((sockaddr_in*)i->ifa_broadaddr)->sin_addr;
        else
            continue;
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &b, text, sizeof text) &&
            std::find(ciele.begin(), ciele.end(), text) == ciele.end())
            ciele.push_back(text);
    }
    freeifaddrs(zoznam);
    return ciele;
}

static bool otvorHladanie(Hladanie* h) {
    h->fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int ano = 1;
    if (h->fd >= 0 && setsockopt(h->fd, SOL_SOCKET, SO_BROADCAST, &ano, sizeof ano) == 0) {
        if (setsockopt(h->fd, SOL_SOCKET, SO_TIMESTAMPNS, &ano, sizeof ano) != 0) perror("objavovanie");
        h->zaciatok = h->dalsiCas = SDL_GetTicks();
        if (!h->nahoda) h->nahoda = std::random_device{}() | 1u;
        h->hladam = true;
        return true;
    }
    perror("objavovanie");
    if (h->fd >= 0) close(h->fd);
    h->fd = -1;
    return false;
}

static void posliKolo(Hladanie* h, const char* adresa, int port) {
    std::vector<std::string> ciele = cieleHladania(h);
    in_addr priama{};
    // The typed address is asked directly: a server on another network answers a unicast query.
    if (adresa && inet_pton(AF_INET, adresa, &priama) == 1 &&
        std::find(ciele.begin(), ciele.end(), adresa) == ciele.end())
        ciele.push_back(adresa);
    std::vector<int> porty = {PREDVOLENY_PORT};
    if (port >= 1 && port <= 65535 && port != PREDVOLENY_PORT) porty.push_back(port);
    Kolo* k = &h->kola[h->dalsieKolo];
    h->dalsieKolo = (h->dalsieKolo + 1) % (int)(sizeof h->kola / sizeof h->kola[0]);
    // xorshift: the nonces need only differ from one round to the next
    h->nahoda ^= h->nahoda << 13;
    h->nahoda ^= h->nahoda >> 17;
    h->nahoda ^= h->nahoda << 5;
    k->nonce = h->nahoda;
    k->cas = realnyCas_us(); // the clock of the sockets' time stamps
    char otazka[64];
    int n = zostavOtazku(otazka, sizeof otazka, k->nonce);
    for (const std::string& ciel : ciele)
        for (int p : porty) {
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons((Uint16)p);
            if (inet_pton(AF_INET, ciel.c_str(), &a.sin_addr) == 1)
                sendto(h->fd, otazka, (size_t)n, MSG_DONTWAIT | MSG_NOSIGNAL, (sockaddr*)&a, sizeof a);
        }
}

// One answer into the list; true when the list changed.
static bool zapisOdpoved(Hladanie* h, const Ponuka& p, unsigned nonce, const sockaddr_in& od, Uint64 t) {
    const Kolo* k = nullptr;
    for (const Kolo& kolo : h->kola)
        if (kolo.cas && kolo.nonce == nonce) k = &kolo;
    if (!k) return false;                                        // not an answer to us, or too late
    int rtt = t > k->cas ? (int)((t - k->cas + 500) / 1000) : 0; // the clock may have been set back
    auto e = std::find_if(h->najdene.begin(), h->najdene.end(),
                          [&](const NajdenaHra& n) { return n.ponuka.id == p.id; });
    if (e == h->najdene.end()) {
        if ((int)h->najdene.size() >= MAX_NAJDENYCH) return false;
        h->najdene.push_back({});
        e = h->najdene.end() - 1;
        inet_ntop(AF_INET, &od.sin_addr, e->adresa, sizeof e->adresa);
    } else if (memcmp(&e->ponuka, &p, sizeof p) == 0 && e->rttMs == rtt) {
        e->videna = SDL_GetTicks();
        return false;
    }
    // One game heard on several interfaces keeps the address it first answered from.
    e->ponuka = p;
    e->rttMs = rtt;
    e->videna = SDL_GetTicks();
    return true;
}

// One datagram and the time the system received it (the socket's time stamp): answers wait for the
// next tick, which must not count in the round trip.
static ssize_t citajSCasom(int fd, char* buf, size_t velkost, sockaddr_in* od, Uint64* prisiel) {
    iovec v = {buf, velkost};
    char riadiace[CMSG_SPACE(sizeof(timespec))];
    msghdr m{};
    m.msg_name = od;
    m.msg_namelen = sizeof *od;
    m.msg_iov = &v;
    m.msg_iovlen = 1;
    m.msg_control = riadiace;
    m.msg_controllen = sizeof riadiace;
    ssize_t n = recvmsg(fd, &m, MSG_DONTWAIT | MSG_TRUNC);
    *prisiel = realnyCas_us();
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); n >= 0 && c; c = CMSG_NXTHDR(&m, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec t;
            memcpy(&t, CMSG_DATA(c), sizeof t);
            *prisiel = us(t);
        }
    return n;
}

static bool prijmiOdpovede(Hladanie* h) {
    bool zmena = false;
    for (int i = 0; i < DAVKA_CITANIA; i++) {
        char buf[MAX_DATAGRAM + 1];
        sockaddr_in od{};
        Uint64 prisiel = 0;
        ssize_t n = citajSCasom(h->fd, buf, sizeof buf, &od, &prisiel);
        if (n < 0) break;
        unsigned nonce;
        Ponuka p;
        if (n <= MAX_DATAGRAM && od.sin_family == AF_INET && citajOdpoved(buf, (int)n, &nonce, &p))
            zmena |= zapisOdpoved(h, p, nonce, od, prisiel);
    }
    return zmena;
}

int akciaHladania(Hladanie* h, const char* adresa, int port) {
    if (h->fd < 0 && !otvorHladanie(h)) return 0;
    Uint32 t = SDL_GetTicks();
    bool zmena = false;
    if ((Sint32)(t - h->dalsiCas) >= 0) {
        posliKolo(h, adresa, port);
        h->dalsiCas = t + KOLO_MS;
        size_t pred = h->najdene.size();
        h->najdene.erase(std::remove_if(h->najdene.begin(), h->najdene.end(),
                                        [&](const NajdenaHra& n) {
                                            return t - n.videna > KOLO_MS * ZABUDNI_KOL + KOLO_MS / 2;
                                        }),
                         h->najdene.end());
        zmena = h->najdene.size() != pred;
    }
    // An empty list says "searching" at first, then why nothing was found.
    if (h->hladam && t - h->zaciatok >= HLADAM_MS) {
        h->hladam = false;
        zmena = true;
    }
    return (prijmiOdpovede(h) || zmena) ? 1 : 0;
}

void zastavHladanie(Hladanie* h) {
    if (h->fd >= 0) close(h->fd);
    h->fd = -1;
    h->najdene.clear();
    for (Kolo& k : h->kola)
        k = {};
}

int hladanieZacina(const Hladanie* h) {
    return h->fd >= 0 && h->hladam;
}
