// Network transport: one server and its clients in a star over TCP. Each connection has a receive
// thread that sleeps in poll() until data comes or the game's wake-up pipe is written, and a writer
// thread that sends its bounded outgoing queue. The game only appends to queues, so no socket ever
// holds up a tick; a peer that does not read is dropped and the match goes on for the others.
#include "siet.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaHodnoty.h"
#include "schranka.h"
#include "tabulkaSkore.h"
#include "objavovanie.h"
#include "vec.h"
#include "widget_button.h"

#include <SDL/SDL_thread.h>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// Bytes a peer may leave unread in its queue before it is dropped: about 10 000 lines.
static const size_t MAX_FRONTA = 256 * 1024;
// Send buffer of the system for each connection (bytes).
static const int SYSTEM_BUFFER = 64 * 1024;
// A peer that takes nothing from a waiting queue for this long is dropped (ms).
static const int MAX_ZASEKNUTIE_MS = 3000;
// A disconnect lets the writers deliver what is queued ("quit" above all) for this long (ms).
static const int DORUCENIE_MS = 200;
// How long a disconnect waits for the threads to finish before it leaves them to a later clean-up.
static const int CAKANIE_ROZPOJ_MS = 300;
// A client waiting for "init" looks this often whether its user has left the screen (ms).
static const int CAKANIE_INIT_MS = 100;
// The accept loop looks this often whether a waiting client has left (ms); connections wake it at once.
static const int CAKANIE_PRIJEM_MS = 100;
// Chat lines one client may send in a second; the rest of that second's are dropped.
static const int MAX_CHAT_ZA_SEKUNDU = 10;
// Pending connections the listening socket holds: a full server and more, so a burst of connects is
// accepted at once and the extra ones are refused when the port closes.
static const int BACKLOG = 128;

// One TCP connection and its outgoing queue.
struct Linka {
    TCPsocket socket = nullptr;
    int fd = -1;
    std::mutex m;
    std::condition_variable cv;
    std::string fronta;    // bytes not yet sent
    bool otvorena = false; // takes lines
    bool zatvor = false;   // the writer delivers what is queued, then ends
    bool odpojena = false; // dropped: the queue overflowed or the peer stopped reading
    bool posiela = false;  // the writer has a chunk on its way
    SDL_Thread* pisar = nullptr;
    std::atomic<int> hotovoPisar{0};
    int cislo = 0;
};

// One client slot on the server.
struct Spojenie;
struct Client {
    SDL_Thread* thread;      // receive thread of this client
    Linka linka;             // socket null until accepted
    Spojenie* spojenie;      // the network game this slot belongs to
    int index;               // slot number; the client plays as index + 1
    std::atomic<int> hotovo; // 1 once the receive thread has left its loop for good
    Uint32 chatOd;           // receive thread: the second its chat lines are counted in
    int chatov;              // chat lines within it
    bool chatHlaseny;        // the drop of its chat has been reported
    std::atomic<int> odozva; // round trip of its last answered ping (ms); -1 none yet
};

// One network game, from initServer or initClient until every one of its threads has been joined.
struct Spojenie {
    int stav;                // 1 server, 2 client
    std::atomic<int> zastav; // 1 once this game is over; its threads leave their loops
    int pocetClientov;       // server: clients waited for
    Client* myClient;        // server: pocetClientov slots, in order of acceptance
    TCPsocket listener;      // server: the listening socket while it waits
    Linka server;            // client: the connection to the server
    int budik[2];            // wake-up pipe: written once when the game ends
    SDL_Thread* vlakno;      // accept thread (server) or connection thread (client)
    std::atomic<int> hotovoVlakno;
    std::atomic<int> maInit; // client: "init" has come and the match runs
    int cislo;               // this game's items in the inbox
    char menoLevelu[256];    // server: the level named in "init"
    Odpovedac* odpovedac;    // server: answers who looks for games on the network
    char adresa[256];        // client: server address as the user typed it
    Uint16 port;
};

// Guards aktualne and naUpratanie; never held while a socket is used.
static std::mutex zamok;
static Spojenie* aktualne = nullptr;
// Never destroyed: the program may exit while a network thread still looks at it.
static std::vector<Spojenie*>& naUpratanie = *new std::vector<Spojenie*>();
static std::atomic<int> caka{0}; // entries in naUpratanie
// The game the calling thread serves; null on the main thread.
static thread_local Spojenie* mojeSpojenie = nullptr;

static std::atomic<int> koniec{0};
// The main thread's screen is the network settings, as it saw it at its last tick: a client waiting
// for "init" gives up when the user has left it.
static std::atomic<int> naObrazovkeSiete{0};
static std::atomic<int> zapasZacal{0};
static std::atomic<int> pocetKol{0};

// ---------------------------------------------------------------------------------------------
// sockets

// SDL_net 1.2 gives no access to the descriptor, but its socket record begins with an int and the
// descriptor; that is read here and checked against the address SDL_net reports for the socket.
struct SdlNetSocket {
    int ready;
    int channel;
};

static int deskriptor(TCPsocket s, bool pocuva) {
    if (!s) return -1;
    int fd = ((SdlNetSocket*)s)->channel;
    sockaddr_in a{};
    socklen_t n = sizeof a;
    int r = pocuva ? getsockname(fd, (sockaddr*)&a, &n) : getpeername(fd, (sockaddr*)&a, &n);
    IPaddress* ip = pocuva ? nullptr : SDLNet_TCP_GetPeerAddress(s);
    if (r != 0 && errno == ENOTCONN) return -1; // gone before it was taken: the caller says so
    if (r != 0 || a.sin_family != AF_INET ||
        (ip && (ip->host != a.sin_addr.s_addr || ip->port != a.sin_port))) {
        fprintf(stderr, "nemozem najst deskriptor socketu\n");
        return -1;
    }
    return fd;
}

static void zobud(Spojenie* s) {
    char c = 1;
    if (s->budik[1] >= 0 && write(s->budik[1], &c, 1) < 0) perror("budik");
}

// Waits until fd is ready for events or the game ends; false on the end, an error or after ms (-1:
// no limit).
static bool cakaj(Spojenie* s, int fd, short events, int ms) {
    pollfd p[2] = {{fd, events, 0}, {s->budik[0], POLLIN, 0}};
    int r = poll(p, 2, ms);
    if (r < 0 && errno == EINTR) return false;
    return r > 0 && !p[1].revents && !s->zastav;
}

// ---------------------------------------------------------------------------------------------
// outgoing queues and their writers

// Ends a connection from inside: both directions shut, so its receive thread wakes too.
static void odpoj(Linka* l, const char* preco) {
    if (l->odpojena) return;
    l->odpojena = true;
    if (!preco)
        ; // a failed send: the receive thread reports the broken connection
    else if (l->cislo > 0)
        fprintf(stderr, "hrac %d %s, odpajam ho\n", l->cislo, preco);
    else
        fprintf(stderr, "server %s, odpajam sa\n", preco);
    if (l->fd >= 0) shutdown(l->fd, SHUT_RDWR);
    l->cv.notify_all();
}

// Appends data to the queue; never waits for the socket. hned: a thread that holds no game lock (the
// relay) first offers the data to the socket itself when nothing waits before it, which spares a
// writer's wake-up per line and peer; what the socket does not take at once is queued.
static void zarad(Linka* l, const char* data, size_t len, bool hned = false) {
    std::lock_guard<std::mutex> lock(l->m);
    if (!l->otvorena || l->zatvor || l->odpojena) return;
    if (hned && l->fronta.empty() && !l->posiela) {
        ssize_t n = send(l->fd, data, len, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return odpoj(l, nullptr);
        if (n > 0) data += n, len -= (size_t)n;
        if (len == 0) return;
    }
    if (l->fronta.size() + len > MAX_FRONTA) return odpoj(l, "neodobera spravy (plna fronta)");
    l->fronta.append(data, len);
    l->cv.notify_one();
}

// Sends one chunk; false when the connection is gone or the peer does not take it.
static bool posliKus(Spojenie* s, Linka* l, const std::string& kus) {
    size_t odoslane = 0;
    Uint32 pokrok = SDL_GetTicks();
    while (odoslane < kus.size()) {
        ssize_t n = send(l->fd, kus.data() + odoslane, kus.size() - odoslane, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            odoslane += (size_t)n;
            pokrok = SDL_GetTicks();
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        Uint32 cas = SDL_GetTicks() - pokrok;
        bool koniecDorucenia = s->zastav && cas >= (Uint32)DORUCENIE_MS;
        if (koniecDorucenia) return false;
        if (cas >= (Uint32)MAX_ZASEKNUTIE_MS) {
            std::lock_guard<std::mutex> lock(l->m);
            odpoj(l, "neodobera spravy");
            return false;
        }
        pollfd p = {l->fd, POLLOUT, 0};
        poll(&p, 1, 50);
    }
    return true;
}

struct Pisar {
    Spojenie* s;
    Linka* l;
};

static int pis(void* arg) {
    Pisar* ps = (Pisar*)arg;
    Spojenie* s = ps->s;
    Linka* l = ps->l;
    delete ps;
    std::string kus;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(l->m);
            l->cv.wait(lock, [l] { return !l->fronta.empty() || l->zatvor || l->odpojena; });
            if (l->odpojena || (l->fronta.empty() && l->zatvor)) break;
            kus.swap(l->fronta);
            l->fronta.clear();
            l->posiela = true;
        }
        if (!posliKus(s, l, kus)) {
            if (!s->zastav) {
                std::lock_guard<std::mutex> lock(l->m);
                odpoj(l, nullptr);
            }
            break;
        }
        kus.clear();
        std::lock_guard<std::mutex> lock(l->m);
        l->posiela = false;
    }
    // The peer sees the end once everything queued has gone out; the descriptor closes at clean-up.
    shutdown(l->fd, SHUT_RDWR);
    l->hotovoPisar = 1;
    return 0;
}

// Opens a connection for lines: its descriptor and its writer. False when either is missing.
static bool otvor(Spojenie* s, Linka* l, TCPsocket socket, int cislo) {
    int fd = deskriptor(socket, false);
    if (fd < 0) return false;
    // The system's own buffer stays small, so that what a peer leaves unread waits in our queue,
    // where its bound holds.
    int velkost = SYSTEM_BUFFER;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &velkost, sizeof velkost);
    std::lock_guard<std::mutex> lock(l->m);
    l->socket = socket;
    l->fd = fd;
    l->fronta.clear();
    l->otvorena = true;
    l->zatvor = l->odpojena = false;
    l->cislo = cislo;
    l->hotovoPisar = 0;
    l->pisar = SDL_CreateThread(pis, new Pisar{s, l});
    if (!l->pisar) {
        fprintf(stderr, "nemozem spustit vlakno: %s\n", SDL_GetError());
        l->otvorena = false;
        return false;
    }
    return true;
}

// Lets the writer deliver what is queued and end.
static void zatvorFrontu(Linka* l) {
    std::lock_guard<std::mutex> lock(l->m);
    l->zatvor = true;
    l->cv.notify_all();
}

// Joins the writer and closes the socket; the receive thread of the connection has ended.
static void uvolni(Linka* l) {
    zatvorFrontu(l);
    if (l->pisar) SDL_WaitThread(l->pisar, nullptr);
    if (l->socket) SDLNet_TCP_Close(l->socket);
    std::lock_guard<std::mutex> lock(l->m);
    l->pisar = nullptr;
    l->socket = nullptr;
    l->fd = -1;
    l->otvorena = false;
    l->fronta.clear();
}

static bool linkaHotova(Linka* l) {
    return !l->pisar || l->hotovoPisar;
}

// Sends data to every client of s but except.
static void posliOstatnym(Spojenie* s, const char* data, size_t len, const Linka* except, bool hned = false) {
    if (koniec || !s || s->stav != 1 || s->zastav || !s->myClient) return;
    for (int i = 0; i < s->pocetClientov; i++)
        if (&s->myClient[i].linka != except) zarad(&s->myClient[i].linka, data, len, hned);
}

// ---------------------------------------------------------------------------------------------
// threads and their clean-up

static bool vsetkoHotovo(Spojenie* s) {
    if (s->vlakno && !s->hotovoVlakno) return false;
    if (!linkaHotova(&s->server)) return false;
    if (s->myClient)
        for (int i = 0; i < s->pocetClientov; i++)
            if ((s->myClient[i].thread && !s->myClient[i].hotovo) || !linkaHotova(&s->myClient[i].linka))
                return false;
    return true;
}

static void znicSpojenie(Spojenie* s) {
    if (s->vlakno) SDL_WaitThread(s->vlakno, nullptr);
    if (s->myClient) {
        for (int i = 0; i < s->pocetClientov; i++) {
            if (s->myClient[i].thread) SDL_WaitThread(s->myClient[i].thread, nullptr);
            uvolni(&s->myClient[i].linka);
        }
        delete[] s->myClient;
    }
    uvolni(&s->server);
    zrusOdpovedac(s->odpovedac);
    if (s->listener) SDLNet_TCP_Close(s->listener);
    for (int fd : s->budik)
        if (fd >= 0) close(fd);
    delete s;
}

// Joins and frees the ended games whose threads have all finished, waiting up to ms for them.
// A thread never joins the game it belongs to.
static void upratuj(int ms) {
    Uint32 koniecCakania = SDL_GetTicks() + (Uint32)ms;
    for (;;) {
        std::vector<Spojenie*> hotove;
        bool zostava = false;
        {
            std::lock_guard<std::mutex> lock(zamok);
            for (size_t i = 0; i < naUpratanie.size();) {
                Spojenie* s = naUpratanie[i];
                if (s != mojeSpojenie && vsetkoHotovo(s)) {
                    hotove.push_back(s);
                    naUpratanie.erase(naUpratanie.begin() + i);
                } else {
                    if (s != mojeSpojenie) zostava = true;
                    i++;
                }
            }
            caka = (int)naUpratanie.size();
        }
        for (Spojenie* s : hotove)
            znicSpojenie(s);
        if (!zostava || (Sint32)(SDL_GetTicks() - koniecCakania) >= 0) return;
        SDL_Delay(2);
    }
}

// Ends the current game (if it is s, or any when s is null) and leaves it to the clean-up: the
// writers deliver what is queued, the receive and accept threads wake up and leave.
static void ukonci(Spojenie* s) {
    std::lock_guard<std::mutex> lock(zamok);
    if (!aktualne || (s && s != aktualne)) return;
    Spojenie* a = aktualne;
    zastavOdpovedac(a->odpovedac);
    a->zastav = 1;
    schrankaOtvor(0);
    zatvorFrontu(&a->server);
    if (a->myClient)
        for (int i = 0; i < a->pocetClientov; i++)
            zatvorFrontu(&a->myClient[i].linka);
    zobud(a);
    naUpratanie.push_back(a);
    caka = (int)naUpratanie.size();
    aktualne = nullptr;
}

// ---------------------------------------------------------------------------------------------
// receiving

// Collects the complete lines of a stream that TCP cuts wherever it likes.
struct Prijem {
    char riadok[MAX_RIADOK + 1];
    int dlzka;
    bool zahadzuj; // inside an over-long line: skip to its newline
};

// Appends a received block; the complete non-empty lines go to out, each with its "\n". On the
// server (bezInit) an "init" line from a client is dropped: only the server starts a match.
static void rozdelNaRiadky(Prijem* p, const char* data, int n, std::string* out, bool bezInit) {
    out->clear();
    for (int i = 0; i < n; i++) {
        char c = data[i];
        if (c == '\n') {
            if (!p->zahadzuj && bezInit && p->dlzka >= 4 && memcmp(p->riadok, "init", 4) == 0) {
                fprintf(stderr, "server spravu init neprijima\n");
            } else if (!p->zahadzuj && p->dlzka > 0) {
                out->append(p->riadok, p->dlzka).push_back('\n');
            }
            p->zahadzuj = false;
            p->dlzka = 0;
        } else if (p->zahadzuj) {
            continue;
        } else if (p->dlzka >= MAX_RIADOK) {
            fprintf(stderr, "prilis dlhy riadok zo siete, zahadzujem ho\n");
            p->zahadzuj = true;
            p->dlzka = 0;
        } else {
            p->riadok[p->dlzka++] = c ? c : '?';
        }
    }
}

// A client waits for "init" on the network settings screen; one who has left it gives up.
static bool odisielZoSiete() {
    return !naObrazovkeSiete;
}

// A client's chat beyond its lines per second is dropped, with one message for the client.
static bool chatPovoleny(Client* c, const char* riadok) {
    if (strncmp(riadok, "chat", 4) != 0) return true;
    Uint32 t = SDL_GetTicks();
    if (t - c->chatOd >= 1000) {
        c->chatOd = t;
        c->chatov = 0;
    }
    if (++c->chatov <= MAX_CHAT_ZA_SEKUNDU) return true;
    if (!c->chatHlaseny)
        fprintf(stderr, "hrac %d posiela viac ako %d riadkov chatu za sekundu, dalsie zahadzujem\n",
                c->index + 1, MAX_CHAT_ZA_SEKUNDU);
    c->chatHlaseny = true;
    return false;
}

// A round trip longer than this is no measurement (ms).
static const Uint32 MAX_ODOZVA_MS = 60000;

// The client's answer to the server's ping carries the server's clock of the ping back: the receive
// thread measures it at once, so the server's ticks add nothing.
static void zmerajOdozvu(Client* c, const char* riadok) {
    char* koniec = nullptr;
    errno = 0;
    unsigned long t = strtoul(riadok + strlen("xp pong "), &koniec, 10);
    if (errno || *koniec || t > 0xffffffffUL) return;
    Uint32 ms = SDL_GetTicks() - (Uint32)t;
    if (ms <= MAX_ODOZVA_MS) c->odozva = (int)ms;
}

// A client's line, applied by the main thread.
static void naServeri(const char* riadok) {
    spracujRiadok(riadok, 1);
}

// The server forwards to the other clients, in the order it came, what passed its own checks, and
// hands it to the main thread; a bad line reaches nobody. False when the client sends faster than
// the inbox takes.
static bool spracujNaServeri(Spojenie* s, Client* c, const std::string& riadky) {
    std::string platne;
    for (size_t zaciatok = 0, nl; zaciatok < riadky.size(); zaciatok = nl + 1) {
        nl = riadky.find('\n', zaciatok);
        std::string riadok = riadky.substr(zaciatok, nl - zaciatok);
        if (riadok.compare(0, 8, "xp pong ") == 0) zmerajOdozvu(c, riadok.c_str());
        if (riadokPrejdeKontrolou(riadok.c_str()) && chatPovoleny(c, riadok.c_str()))
            platne.append(riadok).push_back('\n');
    }
    if (platne.empty()) return true;
    if (!schrankaPridajRiadky(s->cislo, c->index + 1, platne.data(), platne.size(), naServeri)) return false;
    posliOstatnym(s, platne.data(), platne.size(), &c->linka, true);
    return true;
}

// The server's line, applied by the main thread; "init" starts the match.
static void naKlientovi(const char* riadok) {
    if (!spracujRiadok(riadok, 2)) return;
    zapasZacal = 1;
    std::lock_guard<std::mutex> lock(zamok);
    if (aktualne) aktualne->maInit = 1;
}

// A client answers the server's pings from its receive thread, before the lines wait for a tick.
static void odpovedzNaPing(Linka* l, const std::string& riadky) {
    for (size_t zaciatok = 0, nl; zaciatok < riadky.size(); zaciatok = nl + 1) {
        nl = riadky.find('\n', zaciatok);
        if (riadky.compare(zaciatok, 8, "xp ping ") != 0) continue;
        std::string hodnota = riadky.substr(zaciatok + 8, std::min<size_t>(nl - zaciatok - 8, 16));
        std::string odpoved = "xp pong " + hodnota + "\n";
        zarad(l, odpoved.data(), odpoved.size(), true);
    }
}

// Receives from one connection until the game ends or the peer goes; c is null on a client.
static void prijimaj(Spojenie* s, Linka* l, Client* c, const char* chyba) {
    Prijem prijem{};
    char buffer[4096];
    std::string riadky;
    while (!koniec && !s->zastav) {
        bool predInit = !c && !s->maInit;
        if (!cakaj(s, l->fd, POLLIN, predInit ? CAKANIE_INIT_MS : -1)) {
            if (s->zastav || koniec) break;
            // The screen flag drops only after "init" has marked the match begun: looked at in this
            // order, a begun match is never taken for a user who left.
            if (predInit && odisielZoSiete() && !s->maInit) {
                printf("pouzivatel odisiel z nastaveni siete, rusim pripojenie..\n");
                break;
            }
            continue;
        }
        int n = SDLNet_TCP_Recv(l->socket, buffer, sizeof buffer);
        if (n <= 0) {
            if (!s->zastav) printf("%s\n", chyba);
            break;
        }
        rozdelNaRiadky(&prijem, buffer, n, &riadky, c != nullptr);
        if (riadky.empty()) continue;
        if (!c) odpovedzNaPing(l, riadky);
        bool stihame = c ? spracujNaServeri(s, c, riadky)
                         : schrankaPridajRiadky(s->cislo, 0, riadky.data(), riadky.size(), naKlientovi);
        if (!stihame) {
            std::lock_guard<std::mutex> lock(l->m);
            odpoj(l, "posiela rychlejsie, nez sa hra stiha");
            break;
        }
    }
    // Nothing more goes out on a connection that ended here.
    std::lock_guard<std::mutex> lock(l->m);
    l->otvorena = false;
    l->cv.notify_all();
}

// A client went in the middle of the match (main thread).
static void klientOdisiel(const char* id) {
    hracOdisiel(atoi(id));
}

// Receive thread of one client on the server.
static int runServer(void* arg) {
    Client* c = (Client*)arg;
    Spojenie* s = c->spojenie;
    mojeSpojenie = s;
    printf("Niekto sa pripojil..\n");
    prijimaj(s, &c->linka, c, "(runServer) spojenie prerusene!");
    // A client that went takes nothing more: its writer stops at once instead of waiting for it. At
    // the end of the game the writer still delivers what is queued ("quit").
    if (!s->zastav) shutdown(c->linka.fd, SHUT_RDWR);
    if (!s->zastav && zapasZacal) {
        char id[16];
        snprintf(id, sizeof id, "%d", c->index + 1);
        schrankaPridaj(s->cislo, klientOdisiel, id);
    }
    zatvorFrontu(&c->linka);
    c->hotovo = 1;
    return 0;
}

// String 34 is a format from the language file; only two integer conversions may be used with it.
static bool formatDvochCisel(const char* f) {
    int pocet = 0;
    for (const char* p = f; *p; p++) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            p++;
            continue;
        }
        if (p[1] != 'd') return false;
        pocet++;
        p++;
    }
    return pocet == 2;
}

// The messages of the transport, shown and taken away by the main thread.
static void ukazSpravu(const char* text) {
    zobrazSpravu(text);
}
static void bezSpravy(const char*) {
    odstranSpravu();
}

// The waiting server's count: the message, a line, then one '1' or '0' per slot (taken or free).
static void ukazCakanie(const char* text) {
    const char* nl = strchr(text, '\n');
    if (!nl) return;
    std::string sprava(text, (size_t)(nl - text));
    zobrazSpravu(sprava.c_str());
    for (int i = 0; nl[1 + i]; i++)
        ukazHraca(i + 1, nl[1 + i] == '1');
}

// The start sequence to every client, the first item and the pause; on the main thread.
static void zacniHru(const char*) {
    char menoLevelu[256];
    int klientov;
    {
        std::lock_guard<std::mutex> lock(zamok);
        if (!aktualne || aktualne->stav != 1) return;
        klientov = aktualne->pocetClientov;
        snprintf(menoLevelu, sizeof menoLevelu, "%s", aktualne->menoLevelu);
    }
    zapasZacal = 1;
    for (int i = 0; i < klientov; i++)
        ukazHraca(i + 1, 1);
    for (int i = 0; i < klientov; i++)
        posliZaciatok(i, menoLevelu, (int)pocetKol, klientov + 1);
    pridajZbran(getZapas());
    zapniVypniPauzu(getZapas());
    odstranSpravu();
    // The match repaints only what changes; the place of the waiting message must be refreshed too.
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

// Frees the slots of clients that left before the match started, so that the next one who comes
// takes the place (a client that pressed "Dalej" again comes back on a new connection). Returns the
// first free slot, or -1 when every slot holds a connected client; *pripojenych is their number.
// A waiting client whose peer has closed or reset, even while its receive thread is still busy with
// what came before: it can never play, and its slot is someone else's.
static bool odisielPredZaciatkom(Client* c) {
    pollfd p = {c->linka.fd, POLLRDHUP, 0};
    if (c->linka.fd < 0 || poll(&p, 1, 0) <= 0 || !(p.revents & (POLLRDHUP | POLLHUP | POLLERR)))
        return false;
    shutdown(c->linka.fd, SHUT_RDWR); // its receive thread ends at once
    return true;
}

static int uvolniSloty(Spojenie* s, int* pripojenych) {
    int volny = -1;
    *pripojenych = 0;
    for (int i = 0; i < s->pocetClientov; i++) {
        Client* c = &s->myClient[i];
        if (c->thread && (c->hotovo || odisielPredZaciatkom(c))) {
            SDL_WaitThread(c->thread, nullptr);
            c->thread = nullptr;
            uvolni(&c->linka);
        }
        if (c->thread)
            ++*pripojenych;
        else if (volny < 0)
            volny = i;
    }
    return volny;
}

// Takes every connection waiting on the port into a free slot, without the game locks; false when a
// thread could not be started.
static bool prijmiVsetkych(Spojenie* s, int* pripojenych) {
    for (int volny; (volny = uvolniSloty(s, pripojenych)) >= 0 && !s->zastav;) {
        TCPsocket novy = SDLNet_TCP_Accept(s->listener);
        if (!novy) return true;
        Client* c = &s->myClient[volny];
        c->hotovo = 0;
        c->chatOd = SDL_GetTicks();
        c->chatov = 0;
        c->chatHlaseny = false;
        if (!otvor(s, &c->linka, novy, volny + 1)) {
            // Gone before it was taken (a reset): the slot stays free for the next one.
            printf("spojenie zaniklo skor, nez som ho prijal\n");
            SDLNet_TCP_Close(novy);
            continue;
        }
        c->thread = SDL_CreateThread(runServer, c);
        if (!c->thread) {
            fprintf(stderr, "nemozem spustit vlakno: %s\n", SDL_GetError());
            c->hotovo = 1;
            shutdown(c->linka.fd, SHUT_RDWR);
            uvolni(&c->linka);
            return false;
        }
        printf("hrac %d pripojeny...\n", volny + 1);
    }
    return true;
}

// Waits for every client, showing how many have come; returns their number.
static int cakajNaClientov(Spojenie* s) {
    int fd = deskriptor(s->listener, true);
    // SDL_net listens with a backlog of 5; a second listen() on the socket raises it.
    if (fd < 0 || listen(fd, BACKLOG) != 0) return 0;
    const char* format = Text(34);
    if (!formatDvochCisel(format)) format = "%d / %d";
    int pripojenych = 0, ukazanych = -1;
    while (!s->zastav && uvolniSloty(s, &pripojenych) >= 0) {
        // The count is shown before each wait, from 0 on; a burst of connections shows once.
        if (pripojenych != ukazanych) {
            std::string sprava(256, 0);
            sprava.resize((size_t)std::max(
                0, snprintf(&sprava[0], sprava.size(), format, pripojenych, s->pocetClientov)));
            sprava.resize(std::min(sprava.size(), (size_t)255));
            sprava.push_back('\n');
            for (int i = 0; i < s->pocetClientov; i++)
                sprava.push_back(s->myClient[i].thread ? '1' : '0');
            schrankaPridaj(s->cislo, ukazCakanie, sprava.c_str());
            // The clients who wait learn how many are still missing.
            char caka[32];
            int n = snprintf(caka, sizeof caka, "xp caka %d\n", s->pocetClientov - pripojenych);
            posliOstatnym(s, caka, (size_t)n, nullptr);
            ukazanych = pripojenych;
            setOdpovedacHracov(s->odpovedac, pripojenych);
        }
        if (!prijmiVsetkych(s, &pripojenych)) break;
        if (pripojenych == ukazanych) cakaj(s, fd, POLLIN, CAKANIE_PRIJEM_MS);
    }
    return pripojenych;
}

// The server's accept thread: waits for every client, then starts the match on all machines.
static int clientiSaPripajaju(void* arg) {
    Spojenie* s = (Spojenie*)arg;
    mojeSpojenie = s;
    IPaddress ip;
    TCPsocket listener = nullptr;
    int pripojenych = 0;
    if (SDLNet_ResolveHost(&ip, nullptr, s->port) != 0) {
        printf("server: nemozem otvorit socket\n");
    } else if (!(listener = SDLNet_TCP_Open(&ip))) {
        printf("server: nemozem obsadit port\n");
    } else {
        printf("sedim na sietovom porte..\n");
        s->listener = listener;
        pripojenych = cakajNaClientov(s);
        // Nobody else may join: the port closes as soon as the waiting ends, which refuses at once
        // the connections still waiting on it.
        SDLNet_TCP_Close(listener);
        s->listener = nullptr;
    }
    // A match that ended early keeps no waiting message (a newer game's items are its own).
    schrankaPridaj(s->cislo, pripojenych == s->pocetClientov ? zacniHru : bezSpravy, "");
    s->hotovoVlakno = 1;
    return 0;
}

// A client's attempt ended without a match: a failure stays on the screen until the user leaves
// the network settings screen; then, or at once without one, the message goes. A newer attempt
// (which ends this one) keeps its own message.
static void koniecPokusu(Spojenie* s, const char* zlyhanie) {
    schrankaPridaj(s->cislo, zlyhanie ? ukazSpravu : bezSpravy, zlyhanie);
    if (!zlyhanie) return;
    while (!s->zastav && !koniec && !odisielZoSiete()) {
        pollfd p = {s->budik[0], POLLIN, 0};
        poll(&p, 1, CAKANIE_INIT_MS);
    }
    schrankaPridaj(s->cislo, bezSpravy, "");
}

// The server went without a "quit" in the middle of the match: the user sees it, the scores stay, and
// the results follow.
static void serverStratil(const char*) {
    printf("spojenie so serverom sa stratilo\n");
    ukazNaChvilu(Text(TEXT_SERVER_STRATENY), true);
}

// The client's thread: connects, then receives until the game ends.
static int runClient(void* arg) {
    Spojenie* s = (Spojenie*)arg;
    mojeSpojenie = s;
    schrankaPridaj(s->cislo, ukazSpravu, Text(35));
    IPaddress ip;
    const char* zlyhanie = Text(TEXT_SPOJENIE_ZLYHALO);
    if (SDLNet_ResolveHost(&ip, s->adresa, s->port) != 0) {
        fprintf(stderr, "CHYBA: nemozem otvorit socket\n");
        koniecPokusu(s, zlyhanie);
        s->hotovoVlakno = 1;
        return -1;
    }
    printf("pripajam sa..\n");
    TCPsocket socket = SDLNet_TCP_Open(&ip);
    if (!socket) {
        fprintf(stderr, "CHYBA: nemozem sa pripojit\n");
        koniecPokusu(s, zlyhanie);
        s->hotovoVlakno = 1;
        return -1;
    }
    printf("som pripojeny..\n");
    if (otvor(s, &s->server, socket, 0)) {
        // The connection may have taken long: cancelled or left meanwhile, it ends here (in prijimaj).
        prijimaj(s, &s->server, nullptr, "(runClient) spojenie prerusene!");
        zatvorFrontu(&s->server);
        // Cancelled, or closed by the server before "init" (a full server refuses so): the connecting
        // message must not stay behind, and a refusal is shown.
        if (!s->maInit)
            koniecPokusu(s, odisielZoSiete() ? nullptr : zlyhanie);
        else if (!s->zastav && !koniec)
            schrankaPridaj(s->cislo, serverStratil, ""); // a "quit" before it has ended the game

    } else {
        SDLNet_TCP_Close(socket);
    }
    s->hotovoVlakno = 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// start and end

static Spojenie* noveSpojenie(int stav) {
    static int hier = 0;
    Spojenie* s = new Spojenie();
    s->stav = stav;
    s->cislo = ++hier;
    schrankaOtvor(s->cislo);
    s->budik[0] = s->budik[1] = -1;
    if (pipe2(s->budik, O_CLOEXEC | O_NONBLOCK) != 0) perror("pipe");
    return s;
}

void initServer() {
    novyZapasProtokolu();
    zapasZacal = 0;
    ukonci(nullptr);
    upratuj(0);
    int n = getPocetHracovKtoriSaPripoja();
    if (n < 0 || n > MAX_CLIENTOV) {
        fprintf(stderr, "pocet hracov %d mimo rozsahu 0..%d\n", n, MAX_CLIENTOV);
        n = n < 0 ? 0 : MAX_CLIENTOV;
    }
    koniec = 0;
    pocetKol = getNastaveniaPocetKol();
    Spojenie* s = noveSpojenie(1);
    s->pocetClientov = n;
    s->myClient = new Client[n > 0 ? n : 1]();
    for (int i = 0; i < n; i++) {
        s->myClient[i].spojenie = s;
        s->myClient[i].index = i;
        s->myClient[i].odozva = -1;
    }
    s->port = (Uint16)getSietovyPortServera();
    snprintf(s->menoLevelu, sizeof s->menoLevelu, "%s", getLevelServera());
    // The figures of the clients show as they join; the caller (the level screen's action) holds the
    // game locks, and no thread of this game runs yet.
    for (int i = 1; i <= n; i++)
        ukazHraca(i, 0);
    s->odpovedac = spustiOdpovedac(s->port, n, s->menoLevelu);
    std::lock_guard<std::mutex> lock(zamok);
    aktualne = s;
    s->vlakno = SDL_CreateThread(clientiSaPripajaju, s);
    if (!s->vlakno) fprintf(stderr, "nemozem spustit vlakno: %s\n", SDL_GetError());
}

void initClient() {
    // A new attempt cancels the earlier one, connecting or waiting for "init".
    novyZapasProtokolu();
    zapasZacal = 0;
    ukonci(nullptr);
    upratuj(0);
    koniec = 0;
    Spojenie* s = noveSpojenie(2);
    const char* adresa = getIPAdresaServera();
    snprintf(s->adresa, sizeof s->adresa, "%s", adresa ? adresa : "");
    s->port = (Uint16)getSietovyPortServera();
    naObrazovkeSiete = miesto_v_hre == MIESTO_NASTAVENIA_SIETE;
    std::lock_guard<std::mutex> lock(zamok);
    aktualne = s;
    s->vlakno = SDL_CreateThread(runClient, s);
    if (!s->vlakno) fprintf(stderr, "nemozem spustit vlakno: %s\n", SDL_GetError());
}

// The disconnect; quiet at program end, where no network game may have run at all.
static void rozpoj(int flag, bool vypis) {
    if (koniec.exchange(1)) return;
    if (vypis) printf("rozpajam siet..\n");
    Spojenie* s;
    {
        std::lock_guard<std::mutex> lock(zamok);
        s = aktualne;
        // "quit" is the last line the writers deliver before they close.
        if (s && flag) {
            if (s->stav == 1 && s->myClient)
                for (int i = 0; i < s->pocetClientov; i++)
                    zarad(&s->myClient[i].linka, "quit\n", 5);
            else if (s->stav == 2)
                zarad(&s->server, "quit\n", 5);
        }
    }
    ukonci(s);
    upratuj(mojeSpojenie ? 0 : CAKANIE_ROZPOJ_MS);
}

void rozpojSiet(int flag) {
    rozpoj(flag, true);
}

void quitSiet() {
    rozpoj(0, false);
    upratuj(3000);
}

// ---------------------------------------------------------------------------------------------
// sending

// Copies the text with its "\n" into line; -1 (and a message) when it does not fit a wire line.
static int spravRiadok(char* line, const char* text) {
    size_t n = strnlen(text, MAX_RIADOK + 1);
    if (n > (size_t)MAX_RIADOK) {
        fprintf(stderr, "sprava je prilis dlha, neodoslana\n");
        return -1;
    }
    memcpy(line, text, n);
    line[n] = '\n';
    line[n + 1] = 0;
    return (int)n + 1;
}

void odosliServeru(char* text) {
    char line[MAX_RIADOK + 2];
    int len = spravRiadok(line, text);
    if (len < 0) return;
    std::lock_guard<std::mutex> lock(zamok);
    Spojenie* s = aktualne;
    if (koniec || !s || s->stav != 2 || s->zastav) return;
    zarad(&s->server, line, (size_t)len);
}

void odosliOstatnymClientom(char* text, TCPsocket except) {
    char line[MAX_RIADOK + 2];
    int len = spravRiadok(line, text);
    if (len < 0) return;
    std::lock_guard<std::mutex> lock(zamok);
    Spojenie* s = aktualne;
    if (!s || !s->myClient) return;
    const Linka* bez = nullptr;
    for (int i = 0; except && i < s->pocetClientov; i++) {
        std::lock_guard<std::mutex> l(s->myClient[i].linka.m);
        if (s->myClient[i].linka.socket == except) bez = &s->myClient[i].linka;
    }
    posliOstatnym(s, line, (size_t)len, bez);
}

void odosliJednemuClientovy(char* text, int index) {
    char line[MAX_RIADOK + 2];
    int len = spravRiadok(line, text);
    if (len < 0) return;
    std::lock_guard<std::mutex> lock(zamok);
    Spojenie* s = aktualne;
    if (koniec || !s || s->stav != 1 || s->zastav || !s->myClient) return;
    if (index < 0 || index >= s->pocetClientov) return;
    zarad(&s->myClient[index].linka, line, (size_t)len);
}

int getKoniecSiete() {
    // Ended games are joined here only once their threads are gone, so a tick never waits.
    if (caka) upratuj(0);
    return koniec;
}

int getPocetkolVSietach() {
    return pocetKol;
}

void setPocetKolVSietach(int kol) {
    pocetKol = kol;
}

int getSietovyZapasZacal() {
    return zapasZacal;
}

// A message shown for a while (main thread): ticks left, and whether the game ends with it.
static const int CHVILA_TIKOV = 3 * 40;
static struct {
    int tikov;
    bool potomKoniec;
    Button* ok; // the Ok of a notice that ends the game, made when first shown
} chvila;

void ukazNaChvilu(const char* text, bool potomKoniec) {
    zobrazSpravu(text);
    chvila.tikov = CHVILA_TIKOV;
    chvila.potomKoniec = chvila.potomKoniec || potomKoniec;
}

// The notice that ends the game goes at once on its Ok, below the message line.
void kresliNadZapasom() {
    if (chvila.tikov == 0 || !chvila.potomKoniec) return;
    if (!chvila.ok) chvila.ok = newButton(257, 274, Text(TEXT_OK));
    kresliButton(chvila.ok);
}

static void chvilaUplynula() {
    if (chvila.potomKoniec && chvila.tikov > 1 && chvila.ok && isKlik(chvila.ok)) chvila.tikov = 1;
    if (chvila.tikov == 0 || --chvila.tikov > 0) return;
    odstranSpravu();
    if (chvila.potomKoniec) rozpojSiet(0);
    chvila.potomKoniec = false;
}

// How often the server pings its clients and tells them the round trips (ms).
static const Uint32 PING_MS = 1000;

// The server's own player has no round trip (0); a client that has gone or not answered yet has -1.
static void pingniClientov() {
    static Uint32 posledny = 0;
    Uint32 t = SDL_GetTicks();
    if (!zapasZacal || t - posledny < PING_MS) return;
    posledny = t;
    int ms[MAX_NA_TABULKE] = {0};
    int n = 1;
    std::string tabulka = "xp odozva 0";
    {
        std::lock_guard<std::mutex> lock(zamok);
        Spojenie* s = aktualne;
        if (!s || s->stav != 1 || !s->myClient) return;
        for (int i = 0; i < s->pocetClientov && n < MAX_NA_TABULKE; i++, n++) {
            ms[n] = s->myClient[i].hotovo ? -1 : (int)s->myClient[i].odozva;
            tabulka += " " + std::to_string(ms[n]);
        }
        std::string ping = "xp ping " + std::to_string(t) + "\n";
        tabulka += "\n";
        posliOstatnym(s, tabulka.data(), tabulka.size(), nullptr);
        posliOstatnym(s, ping.data(), ping.size(), nullptr);
    }
    Zamok z(mutex_akcia); // the board is the match's, as the client's table applied under its lock
    nastavOdozvy(ms, n);
}

void taktSiete() {
    chvilaUplynula();
    pingniClientov();
    bool cakaNaInit;
    {
        std::lock_guard<std::mutex> lock(zamok);
        cakaNaInit = aktualne && aktualne->stav == 2 && !aktualne->maInit;
    }
    // Only a client that waits for "init" asks which screen is up.
    if (cakaNaInit) {
        Zamok z(mutex_akcia);
        naObrazovkeSiete = miesto_v_hre == MIESTO_NASTAVENIA_SIETE;
    }
    schrankaVyprazdni();
}
