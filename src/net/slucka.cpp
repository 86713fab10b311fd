// The game's network thread: one epoll loop over all of the game's sockets. Reading, the server's
// relay and every write happen here, so no socket ever holds up a tick and the game only hands over
// blocks; a peer that does not read is dropped and the match goes on for the others.
#include "slucka.h"
#include "jazyk.h"
#include "objavovanie.h"
#include "prijem.h"
#include "siet.h"

#include <SDL/SDL.h>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

// When the game ends, the queues may deliver what waits ("quit" above all) for this long (ms).
static const Uint32 DORUCENIE_MS = 200;
// A client waiting for "init" looks this often whether its user has left the screen (ms).
static const int CAKANIE_INIT_MS = 100;
// While a queue waits, the loop looks this often whether its peer has stopped taking it (ms).
static const int KONTROLA_FRONT_MS = 100;
// Pending connections the listening socket holds: a full server and more, so a burst of connects is
// accepted at once and the extra ones are refused when the port closes.
static const int BACKLOG = 128;
// Bytes read from one socket per wake-up, so that one flooding peer does not starve the others.
static const size_t NA_RAZ = 16 * 1024;
static const int UDALOSTI = 64;
// A socket is written at most this often while its queue holds less than MALO_BAJTOV (microseconds).
static const long long ROZOSTUP_US = 500;
static const size_t MALO_BAJTOV = 16 * 1024;

static long long mikrosekundy() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

// The epoll tags: a server's slots are 0..pocetClientov - 1.
static const uint64_t ZNAK_BUDIK = ~(uint64_t)0;
static const uint64_t ZNAK_POCUVA = ~(uint64_t)1;
static const uint64_t ZNAK_SERVER = ~(uint64_t)2;

// The loop's own state; it lives on the network thread's stack.
struct Slucka {
    Spojenie* s;
    const AkcieHry* a;
    int ep = -1;
    int pocuva = -1;       // server: the listening socket while it waits
    bool caka = false;     // server: waits for its clients
    int ukazanych = -1;    // server: the count last shown
    int pripajany = -1;    // client: the socket whose connect is in progress
    bool zlyhalo = false;  // client: the failure stays shown until its user leaves the screen
    bool skoncene = false; // client: the attempt or the match is over
    bool dorucuje = false; // the game is over: what waits is delivered, then the loop ends
    bool odlozene = false; // a queue waits a moment for more before it is written
    Uint32 dorucujeOd = 0;
    std::string riadky, platne;
    std::vector<Zasielka> posta;
};

static Linka* linka(Slucka* sl, uint64_t znak) {
    return znak == ZNAK_SERVER ? &sl->s->server : &sl->s->klienti[znak];
}

static int pocetLiniek(const Slucka* sl) {
    return sl->s->stav == 1 ? sl->s->pocetClientov : 0;
}

static void registruj(Slucka* sl, int op, int fd, uint32_t udalosti, uint64_t znak) {
    epoll_event e{};
    e.events = udalosti;
    e.data.u64 = znak;
    if (epoll_ctl(sl->ep, op, fd, &e) != 0 && op != EPOLL_CTL_DEL) perror("epoll_ctl");
}

// What a connection waits for: its lines (until the game ends) and room for its queue.
static uint32_t udalosti(const Slucka* sl, const Linka* l) {
    return (sl->dorucuje ? 0u : (uint32_t)(EPOLLIN | EPOLLRDHUP)) | (l->caka ? (uint32_t)EPOLLOUT : 0u);
}

static void zavri(Slucka* sl, Linka* l) {
    if (l->fd < 0) return;
    registruj(sl, EPOLL_CTL_DEL, l->fd, 0, 0);
    shutdown(l->fd, SHUT_RDWR);
    zavriLinku(l);
}

// ---------------------------------------------------------------------------------------------
// the client's attempt

// A client's attempt ended without a match: a failure stays on the screen until the user leaves
// the network settings screen; then, or at once without one, the message goes.
static void koniecPokusu(Slucka* sl, const char* zlyhanie) {
    schrankaPridaj(sl->s->cislo, zlyhanie ? sl->a->ukazSpravu : sl->a->bezSpravy, zlyhanie ? zlyhanie : "");
    if (zlyhanie)
        sl->zlyhalo = true;
    else
        sl->skoncene = true;
}

// The connection to the server has ended. Cancelled, or closed by the server before "init" (a full
// server refuses so): the connecting message must not stay behind, and a refusal is shown.
static void koniecServera(Slucka* sl, const char* hlasenie) {
    Spojenie* s = sl->s;
    if (hlasenie && !s->zastav) printf("%s\n", hlasenie);
    zavri(sl, &s->server);
    if (!s->maInit) return koniecPokusu(sl, sl->a->odisielZoSiete() ? nullptr : Text(TEXT_SPOJENIE_ZLYHALO));
    if (!s->zastav && !sl->a->konci()) schrankaPridaj(s->cislo, sl->a->serverStratil, "");
    sl->skoncene = true;
}

static bool adresaServera(const char* meno, Uint16 port, sockaddr_in* a) {
    a->sin_family = AF_INET;
    a->sin_port = htons(port);
    if (inet_pton(AF_INET, meno, &a->sin_addr) == 1) return true;
    addrinfo rada{}, *vysledok = nullptr;
    rada.ai_family = AF_INET;
    rada.ai_socktype = SOCK_STREAM;
    if (!*meno || getaddrinfo(meno, nullptr, &rada, &vysledok) != 0 || !vysledok) return false;
    a->sin_addr = ((sockaddr_in*)vysledok->ai_addr)->sin_addr;
    freeaddrinfo(vysledok);
    return true;
}

// Starts a connect that the loop finishes; the connecting message shows meanwhile.
static void pripoj(Slucka* sl) {
    Spojenie* s = sl->s;
    schrankaPridaj(s->cislo, sl->a->ukazSpravu, Text(35));
    sockaddr_in a{};
    if (!adresaServera(s->adresa, s->port, &a)) {
        fprintf(stderr, "CHYBA: nemozem otvorit socket\n");
        return koniecPokusu(sl, Text(TEXT_SPOJENIE_ZLYHALO));
    }
    printf("pripajam sa..\n");
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || (connect(fd, (sockaddr*)&a, sizeof a) != 0 && errno != EINPROGRESS)) {
        if (fd >= 0) close(fd);
        fprintf(stderr, "CHYBA: nemozem sa pripojit\n");
        return koniecPokusu(sl, Text(TEXT_SPOJENIE_ZLYHALO));
    }
    sl->pripajany = fd;
    registruj(sl, EPOLL_CTL_ADD, fd, EPOLLOUT, ZNAK_SERVER);
}

static void dokonciPripojenie(Slucka* sl, Uint32 t) {
    int fd = sl->pripajany, chyba = 0;
    socklen_t n = sizeof chyba;
    sl->pripajany = -1;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &chyba, &n) != 0 || chyba != 0) {
        registruj(sl, EPOLL_CTL_DEL, fd, 0, 0);
        close(fd);
        fprintf(stderr, "CHYBA: nemozem sa pripojit\n");
        return koniecPokusu(sl, Text(TEXT_SPOJENIE_ZLYHALO));
    }
    printf("som pripojeny..\n");
    otvorLinku(&sl->s->server, fd, 0, t);
    registruj(sl, EPOLL_CTL_MOD, fd, udalosti(sl, &sl->s->server), ZNAK_SERVER);
}

// A client that waits for "init" gives up when its user has left the screen; a failure goes then.
// The screen flag drops only after "init" has marked the match begun: looked at in this order, a
// begun match is never taken for a user who left.
static void sledujPouzivatela(Slucka* sl) {
    Spojenie* s = sl->s;
    bool odisiel = sl->a->odisielZoSiete();
    if (sl->zlyhalo) {
        if (!s->zastav && !sl->a->konci() && !odisiel) return;
        schrankaPridaj(s->cislo, sl->a->bezSpravy, "");
        sl->zlyhalo = false;
        sl->skoncene = true;
        return;
    }
    if (!odisiel || s->maInit || sl->skoncene) return;
    printf("pouzivatel odisiel z nastaveni siete, rusim pripojenie..\n");
    if (sl->pripajany >= 0) {
        registruj(sl, EPOLL_CTL_DEL, sl->pripajany, 0, 0);
        close(sl->pripajany);
        sl->pripajany = -1;
    }
    koniecServera(sl, nullptr);
}

// ---------------------------------------------------------------------------------------------
// the server's waiting and relay

static void koniecKlienta(Slucka* sl, int i, bool hlas);

// Every client has come, or the waiting ended: nobody else may join. The port closes at once, which
// refuses the connections still waiting on it.
static void koniecCakania(Slucka* sl) {
    Spojenie* s = sl->s;
    int pripojenych = 0;
    for (int i = 0; i < s->pocetClientov; i++)
        pripojenych += s->klienti[i].fd >= 0;
    if (sl->pocuva >= 0) {
        registruj(sl, EPOLL_CTL_DEL, sl->pocuva, 0, 0);
        close(sl->pocuva);
        sl->pocuva = -1;
    }
    sl->caka = false;
    // A match that ended early keeps no waiting message (a newer game's items are its own).
    schrankaPridaj(s->cislo, pripojenych == s->pocetClientov ? sl->a->zacniHru : sl->a->bezSpravy, "");
}

void otvorPortServera(Spojenie* s, bool hlas) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (hlas) printf("server: nemozem otvorit socket\n");
        return;
    }
    int jeden = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &jeden, sizeof jeden);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(s->port);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(fd, (sockaddr*)&a, sizeof a) != 0 || listen(fd, BACKLOG) != 0) {
        if (hlas) printf("server: nemozem obsadit port\n");
        close(fd);
        return;
    }
    printf("sedim na sietovom porte..\n");
    s->pocuva = fd;
}

// The network thread takes the listening socket over. A game that has just ended may still hold the
// port: the network thread tries once more, after that game has had its moment to let it go.
static bool otvorPort(Slucka* sl) {
    if (sl->s->pocuva < 0) otvorPortServera(sl->s, true);
    if (sl->s->pocuva < 0) return false;
    sl->pocuva = sl->s->pocuva;
    sl->s->pocuva = -1;
    registruj(sl, EPOLL_CTL_ADD, sl->pocuva, EPOLLIN, ZNAK_POCUVA);
    return true;
}

// A waiting client whose peer has closed or reset, even if its end has not been read yet, can never
// play: its slot is freed before the count decides whether everyone has come.
static void uvolniOdideneSloty(Slucka* sl) {
    Spojenie* s = sl->s;
    pollfd p[MAX_CLIENTOV];
    int index[MAX_CLIENTOV], n = 0;
    for (int i = 0; i < s->pocetClientov && n < MAX_CLIENTOV; i++)
        if (s->klienti[i].fd >= 0) {
            p[n] = {s->klienti[i].fd, POLLRDHUP, 0};
            index[n++] = i;
        }
    if (n == 0 || poll(p, (nfds_t)n, 0) <= 0) return;
    for (int j = 0; j < n; j++)
        if (p[j].revents & (POLLRDHUP | POLLHUP | POLLERR)) koniecKlienta(sl, index[j], true);
}

// The waiting server's count, from 0 on; a burst of connections shows once. The clients who wait
// learn how many are still missing.
static void ukazPocet(Slucka* sl, Uint32 t) {
    Spojenie* s = sl->s;
    uvolniOdideneSloty(sl);
    int pripojenych = 0;
    for (int i = 0; i < s->pocetClientov; i++)
        pripojenych += s->klienti[i].fd >= 0;
    if (pripojenych == s->pocetClientov) return koniecCakania(sl);
    if (pripojenych == sl->ukazanych) return;
    const char* format = Text(34);
    if (!formatDvochCisel(format)) format = "%d / %d";
    std::string sprava(256, 0);
    sprava.resize(
        (size_t)std::max(0, snprintf(&sprava[0], sprava.size(), format, pripojenych, s->pocetClientov)));
    sprava.resize(std::min(sprava.size(), (size_t)255));
    sprava.push_back('\n');
    for (int i = 0; i < s->pocetClientov; i++)
        sprava.push_back(s->klienti[i].fd >= 0 ? '1' : '0');
    schrankaPridaj(s->cislo, sl->a->ukazCakanie, sprava.c_str());
    Blok caka = std::make_shared<const std::string>("xp caka " +
                                                    std::to_string(s->pocetClientov - pripojenych) + "\n");
    for (int i = 0; i < s->pocetClientov; i++)
        zaradBlok(&s->klienti[i], caka, t);
    sl->ukazanych = pripojenych;
    setOdpovedacHracov(s->odpovedac, pripojenych);
}

// Takes every connection waiting on the port into a free slot.
static void prijmi(Slucka* sl, Uint32 t) {
    Spojenie* s = sl->s;
    while (sl->caka) {
        int volny = 0;
        while (volny < s->pocetClientov && s->klienti[volny].fd >= 0)
            volny++;
        if (volny == s->pocetClientov) return;
        int fd = accept4(sl->pocuva, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && errno == ECONNABORTED) {
            // Gone before it was taken (a reset): the slot stays free for the next one.
            printf("spojenie zaniklo skor, nez som ho prijal\n");
            continue;
        }
        if (fd < 0 && errno == EINTR) continue;
        if (fd < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK) perror("accept");
            return;
        }
        otvorLinku(&s->klienti[volny], fd, volny + 1, t);
        registruj(sl, EPOLL_CTL_ADD, fd, udalosti(sl, &s->klienti[volny]), (uint64_t)volny);
        printf("Niekto sa pripojil..\n");
        printf("hrac %d pripojeny...\n", volny + 1);
    }
}

// A client's connection has ended; in the match, the others learn that the player went.
static void koniecKlienta(Slucka* sl, int i, bool hlas) {
    Spojenie* s = sl->s;
    if (hlas && !s->zastav) printf("(runServer) spojenie prerusene!\n");
    if (!s->zastav && sl->a->zapasZacal()) {
        char id[16];
        snprintf(id, sizeof id, "%d", i + 1);
        schrankaPridaj(s->cislo, sl->a->klientOdisiel, id);
    }
    zavri(sl, &s->klienti[i]);
}

// The server forwards to the other clients, in the order it came, what passed its own checks, and
// hands it to the main thread; a bad line reaches nobody. False when the client sends faster than
// the inbox takes.
static bool preposli(Slucka* sl, int i, Uint32 t) {
    Spojenie* s = sl->s;
    platneRiadky(&s->klienti[i], sl->riadky, &sl->platne, t);
    if (sl->platne.empty()) return true;
    if (!schrankaPridajRiadky(s->cislo, i + 1, sl->platne.data(), sl->platne.size(), sl->a->naServeri))
        return false;
    if (sl->a->konci()) return true;
    Blok b = std::make_shared<const std::string>(sl->platne);
    for (int j = 0; j < s->pocetClientov; j++)
        if (j != i) zaradBlok(&s->klienti[j], b, t);
    return true;
}

// ---------------------------------------------------------------------------------------------
// the loop

// Reads what one connection has; a waiting client that has gone frees its slot at once, even with
// lines still unread: it can never play, and its slot is someone else's.
static void citaj(Slucka* sl, uint64_t znak, uint32_t ev, Uint32 t) {
    Spojenie* s = sl->s;
    Linka* l = linka(sl, znak);
    bool naServeri = znak != ZNAK_SERVER;
    if (l->fd < 0) return;
    if (naServeri && sl->caka && (ev & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)))
        return koniecKlienta(sl, (int)znak, true);
    char buffer[NA_RAZ];
    ssize_t n = recv(l->fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) {
        if (naServeri) return koniecKlienta(sl, (int)znak, true);
        return koniecServera(sl, "(runClient) spojenie prerusene!");
    }
    rozdelNaRiadky(&l->prijem, buffer, (size_t)n, &sl->riadky, naServeri);
    if (sl->riadky.empty()) return;
    bool stihame;
    if (naServeri) {
        stihame = preposli(sl, (int)znak, t);
    } else {
        // Pings are answered here, before the lines wait for a tick.
        std::string pong = odpovedeNaPing(sl->riadky);
        if (!pong.empty()) zaradBlok(l, std::make_shared<const std::string>(std::move(pong)), t);
        stihame = schrankaPridajRiadky(s->cislo, 0, sl->riadky.data(), sl->riadky.size(), sl->a->naKlientovi);
    }
    if (stihame) return;
    odpojLinku(l, "posiela rychlejsie, nez sa hra stiha");
    if (naServeri) return koniecKlienta(sl, (int)znak, false);
    koniecServera(sl, nullptr);
}

static void udalost(Slucka* sl, const epoll_event& e, Uint32 t) {
    uint64_t znak = e.data.u64;
    if (znak == ZNAK_BUDIK) {
        uint64_t pocet;
        if (read(sl->s->budik, &pocet, sizeof pocet) < 0 && errno != EAGAIN) perror("budik");
        return;
    }
    if (znak == ZNAK_POCUVA) return prijmi(sl, t);
    if (znak == ZNAK_SERVER && sl->pripajany >= 0) return dokonciPripojenie(sl, t);
    Linka* l = linka(sl, znak);
    if (sl->dorucuje) {
        if (e.events & (EPOLLHUP | EPOLLERR)) zavri(sl, l); // nobody takes what waits
        return;
    }
    if (e.events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) citaj(sl, znak, e.events, t);
}

// The main thread's blocks go into the queues, in the order it handed them.
static void rozdelPostu(Slucka* sl, Uint32 t) {
    Spojenie* s = sl->s;
    vyberPostu(s, &sl->posta);
    for (const Zasielka& z : sl->posta) {
        if (s->stav == 2) {
            zaradBlok(&s->server, z.blok, t);
        } else if (z.komu == VSETKYM) {
            for (int i = 0; i < s->pocetClientov; i++)
                zaradBlok(&s->klienti[i], z.blok, t);
        } else if (z.komu >= 0 && z.komu < s->pocetClientov) {
            zaradBlok(&s->klienti[z.komu], z.blok, t);
        }
    }
    sl->posta.clear();
}

// Writes one connection's queue; a peer that stopped taking it is dropped. After the game, a
// connection whose queue has gone out closes.
static void zapis(Slucka* sl, Linka* l, uint64_t znak, Uint32 t) {
    if (l->fd < 0 || (znak == ZNAK_SERVER && sl->pripajany >= 0)) return;
    // A socket written a moment ago waits a little for more: each write wakes its reader, and on a
    // busy server those wake-ups, not the lines, cost the most. A quiet peer is written at once.
    long long us = mikrosekundy();
    if (!sl->dorucuje && !l->fronta.empty() && us - l->zapisaneUs < ROZOSTUP_US && l->bajtov < MALO_BAJTOV) {
        sl->odlozene = true;
        return;
    }
    if (!l->fronta.empty()) l->zapisaneUs = us;
    if (!l->fronta.empty() && !zapisFrontu(l, t))
        odpojLinku(l, nullptr);
    else if (linkaZasekla(l, t))
        odpojLinku(l, "neodobera spravy");
    if (sl->dorucuje && (l->fronta.empty() || l->odpojena)) return zavri(sl, l);
    bool caka = !l->fronta.empty();
    if (caka == l->caka) return;
    l->caka = caka;
    registruj(sl, EPOLL_CTL_MOD, l->fd, udalosti(sl, l), znak);
}

static void zapisVsetky(Slucka* sl, Uint32 t) {
    sl->odlozene = false;
    if (sl->s->stav == 2) return zapis(sl, &sl->s->server, ZNAK_SERVER, t);
    for (int i = 0; i < sl->s->pocetClientov; i++)
        zapis(sl, &sl->s->klienti[i], (uint64_t)i, t);
}

static bool nieckoCaka(const Slucka* sl) {
    if (sl->s->stav == 2) return sl->s->server.fd >= 0 && !sl->s->server.fronta.empty();
    for (int i = 0; i < sl->s->pocetClientov; i++)
        if (sl->s->klienti[i].fd >= 0 && !sl->s->klienti[i].fronta.empty()) return true;
    return false;
}

static bool nieckoOtvorene(const Slucka* sl) {
    if (sl->s->stav == 2) return sl->s->server.fd >= 0;
    for (int i = 0; i < sl->s->pocetClientov; i++)
        if (sl->s->klienti[i].fd >= 0) return true;
    return false;
}

// The game is over: nothing more is read, and what waits ("quit" above all) gets its time to go.
static void zacniDorucenie(Slucka* sl, Uint32 t) {
    sl->dorucuje = true;
    sl->dorucujeOd = t;
    if (sl->caka) koniecCakania(sl);
    if (sl->pripajany >= 0) {
        registruj(sl, EPOLL_CTL_DEL, sl->pripajany, 0, 0);
        close(sl->pripajany);
        sl->pripajany = -1;
    }
    rozdelPostu(sl, t);
    zapisVsetky(sl, t);
    for (int i = 0; i < pocetLiniek(sl); i++)
        if (sl->s->klienti[i].fd >= 0)
            registruj(sl, EPOLL_CTL_MOD, sl->s->klienti[i].fd, udalosti(sl, &sl->s->klienti[i]), (uint64_t)i);
    if (sl->s->server.fd >= 0)
        registruj(sl, EPOLL_CTL_MOD, sl->s->server.fd, udalosti(sl, &sl->s->server), ZNAK_SERVER);
}

static int cakanie(const Slucka* sl, Uint32 t) {
    if (sl->odlozene) return 1;
    if (sl->dorucuje)
        return (int)std::max<Uint32>(1, DORUCENIE_MS - std::min(DORUCENIE_MS, t - sl->dorucujeOd));
    int ms = sl->s->stav == 2 && !sl->s->maInit ? CAKANIE_INIT_MS : -1;
    if (nieckoCaka(sl) && (ms < 0 || ms > KONTROLA_FRONT_MS)) ms = KONTROLA_FRONT_MS;
    return ms;
}

static void beh(Slucka* sl) {
    Spojenie* s = sl->s;
    epoll_event e[UDALOSTI];
    for (;;) {
        Uint32 t = SDL_GetTicks();
        if (s->zastav && !sl->dorucuje) zacniDorucenie(sl, t);
        if (sl->dorucuje && (t - sl->dorucujeOd >= DORUCENIE_MS || !nieckoOtvorene(sl))) return;
        if (sl->skoncene && !sl->dorucuje) return;
        int n = epoll_wait(sl->ep, e, UDALOSTI, cakanie(sl, t));
        if (n < 0 && errno != EINTR) return perror("epoll_wait");
        t = SDL_GetTicks();
        for (int i = 0; i < n; i++)
            udalost(sl, e[i], t);
        // The count goes out in this pass's writes, not at the next wake-up.
        if (!sl->dorucuje && sl->caka) ukazPocet(sl, t);
        if (!sl->dorucuje && s->stav == 2) sledujPouzivatela(sl);
        rozdelPostu(sl, t);
        zapisVsetky(sl, t);
    }
}

struct Zaciatok {
    Spojenie* s;
    const AkcieHry* a;
};

static int vlakno(void* arg) {
    Spojenie* s = ((Zaciatok*)arg)->s;
    const AkcieHry* a = ((Zaciatok*)arg)->a;
    delete (Zaciatok*)arg;
    Slucka sl;
    sl.s = s;
    sl.a = a;
    sl.ep = epoll_create1(EPOLL_CLOEXEC);
    if (sl.ep < 0) {
        perror("epoll");
    } else {
        registruj(&sl, EPOLL_CTL_ADD, s->budik, EPOLLIN, ZNAK_BUDIK);
        if (s->stav == 2) {
            pripoj(&sl);
        } else if (otvorPort(&sl)) {
            sl.caka = true;
            ukazPocet(&sl, SDL_GetTicks());
        } else {
            koniecCakania(&sl);
        }
        beh(&sl);
    }
    if (sl.caka) koniecCakania(&sl);
    if (sl.pripajany >= 0) close(sl.pripajany);
    for (int i = 0; i < pocetLiniek(&sl); i++)
        zavri(&sl, &s->klienti[i]);
    zavri(&sl, &s->server);
    if (sl.ep >= 0) close(sl.ep);
    s->hotovo = 1;
    return 0;
}

bool spustiSlucku(Spojenie* s, const AkcieHry* a) {
    Zaciatok* z = new Zaciatok{s, a};
    s->vlakno = SDL_CreateThread(vlakno, z);
    if (s->vlakno) return true;
    fprintf(stderr, "nemozem spustit vlakno: %s\n", SDL_GetError());
    delete z;
    s->hotovo = 1;
    return false;
}
