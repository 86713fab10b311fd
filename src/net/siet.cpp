// Network play: one server and its clients in a star over TCP, one receive thread per connection,
// and the line protocol every machine uses to tell the others what happened in its match.
#include "siet.h"
#include "bulanec.h"
#include "chat.h"
#include "citanie.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "nastavenia.h"
#include "nastaveniaSiete.h"
#include "strela.h"
#include "suborLevel.h"
#include "vec.h"
#include "vyberLevel.h"
#include "zvuky.h"

#include <SDL/SDL_thread.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// A line on the wire holds at most this many characters before its "\n".
static const int MAX_RIADOK = 254;
// Most clients a server waits for; player ids on the wire stay below MAX_HRACOV.
static const int MAX_CLIENTOV = 63;
static const int MAX_HRACOV = MAX_CLIENTOV + 1;
// How long a receive or accept loop waits before it looks at the end flag again (ms).
static const int CAKANIE_MS = 10;
// How long a disconnect waits for the threads to finish before it leaves them to a later clean-up.
static const int CAKANIE_ROZPOJ_MS = 200;

// One client slot on the server.
struct Spojenie;
struct Client {
    SDL_Thread* thread;      // receive thread of this client
    TCPsocket socket;        // null until accepted and again once its thread has closed it
    Spojenie* spojenie;      // the network game this slot belongs to
    int index;               // slot number; the client plays as index + 1
    std::atomic<int> hotovo; // 1 once the receive thread has left its loop for good
};

// One network game, from initServer or initClient until every one of its threads has been joined.
struct Spojenie {
    int stav;                // 1 server, 2 client
    std::atomic<int> zastav; // 1 once this game is over; its threads leave their loops
    int pocetClientov;       // server: clients waited for
    Client* myClient;        // server: pocetClientov slots, in order of acceptance
    TCPsocket socketServer;  // server: listening socket; client: the connection to the server
    SDL_Thread* vlakno;      // accept thread (server) or connection thread (client)
    std::atomic<int> hotovoVlakno;
    std::atomic<int> maInit; // client: "init" has come and the match runs
    char menoLevelu[256];    // server: the level named in "init"
    char adresa[256];        // client: server address as the user typed it
    Uint16 port;
};

// Guards aktualne, naUpratanie, the sockets of every game and every send.
static std::mutex zamok;
static Spojenie* aktualne = nullptr;
// Never destroyed: the program may exit while a network thread still looks at it.
static std::vector<Spojenie*>& naUpratanie = *new std::vector<Spojenie*>();
// The game the calling thread serves; null on the main thread.
static thread_local Spojenie* mojeSpojenie = nullptr;

static std::atomic<int> koniec{0};
static std::atomic<int> pocetClientov{0};
static std::atomic<int> pocetKol{0};

// ---------------------------------------------------------------------------------------------
// small helpers

// Text from the wire may reach a terminal: control characters become '?'.
static void ocisti(char* s) {
    for (; *s; s++)
        if ((unsigned char)*s < 32 || *s == 127) *s = '?';
}

// A copy of a line for messages, without control characters.
static void zobrazitelne(char* out, size_t size, const char* line) {
    snprintf(out, size, "%s", line);
    ocisti(out);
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

static void zamkniHru() {
    if (mutex_akcia) SDL_mutexP(mutex_akcia);
    if (mutex_kresli) SDL_mutexP(mutex_kresli);
}

static void odomkniHru() {
    if (mutex_kresli) SDL_mutexV(mutex_kresli);
    if (mutex_akcia) SDL_mutexV(mutex_akcia);
}

// One TCP send of the whole text; callers hold zamok.
static bool posli(TCPsocket socket, const char* data, int len) {
    return socket && SDLNet_TCP_Send(socket, data, len) == len;
}

// Copies the text with its "\n" into line; false (and a message) when it does not fit a wire line.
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

// Sends data to every client of s but except; callers hold zamok. Stops at the first failed send.
static void posliOstatnymZamknute(Spojenie* s, const char* data, int len, TCPsocket except) {
    if (koniec || !s || s != aktualne || s->stav != 1 || s->zastav || !s->myClient) return;
    for (int i = 0; i < s->pocetClientov; i++) {
        TCPsocket socket = s->myClient[i].socket;
        if (!socket || socket == except) continue;
        if (!posli(socket, data, len)) {
            printf("(odosliOstatnymClientom) spojenie prerusene!\n");
            return;
        }
    }
}

static void posliOstatnym(Spojenie* s, const char* data, int len, TCPsocket except) {
    std::lock_guard<std::mutex> lock(zamok);
    posliOstatnymZamknute(s, data, len, except);
}

// ---------------------------------------------------------------------------------------------
// threads and their clean-up

static bool vsetkoHotovo(Spojenie* s) {
    if (s->vlakno && !s->hotovoVlakno) return false;
    if (s->myClient)
        for (int i = 0; i < s->pocetClientov; i++)
            if (s->myClient[i].thread && !s->myClient[i].hotovo) return false;
    return true;
}

static void znicSpojenie(Spojenie* s) {
    if (s->vlakno) SDL_WaitThread(s->vlakno, nullptr);
    if (s->myClient) {
        for (int i = 0; i < s->pocetClientov; i++) {
            if (s->myClient[i].thread) SDL_WaitThread(s->myClient[i].thread, nullptr);
            if (s->myClient[i].socket) SDLNet_TCP_Close(s->myClient[i].socket);
        }
        delete[] s->myClient;
    }
    if (s->socketServer) SDLNet_TCP_Close(s->socketServer);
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
        }
        for (Spojenie* s : hotove)
            znicSpojenie(s);
        if (!zostava || (Sint32)(SDL_GetTicks() - koniecCakania) >= 0) return;
        SDL_Delay(2);
    }
}

// Ends the current game (if it is s, or any when s is null) and leaves it to the clean-up.
static void ukonci(Spojenie* s) {
    std::lock_guard<std::mutex> lock(zamok);
    if (!aktualne || (s && s != aktualne)) return;
    aktualne->zastav = 1;
    naUpratanie.push_back(aktualne);
    aktualne = nullptr;
}

// Collects the complete lines of a stream that TCP cuts wherever it likes.
struct Prijem {
    char riadok[MAX_RIADOK + 1];
    int dlzka;
    bool zahadzuj; // inside an over-long line: skip to its newline
};

// Appends a received block; the complete non-empty lines go to out, each with its "\n". On the
// server (bezInit) an "init" line from a client is dropped: only the server starts a match.
static int rozdelNaRiadky(Prijem* p, const char* data, int n, char* out, int outSize, bool bezInit) {
    int len = 0;
    for (int i = 0; i < n; i++) {
        char c = data[i];
        if (c == '\n') {
            if (!p->zahadzuj && bezInit && p->dlzka >= 4 && memcmp(p->riadok, "init", 4) == 0) {
                fprintf(stderr, "server spravu init neprijima\n");
            } else if (!p->zahadzuj && p->dlzka > 0 && len + p->dlzka + 1 < outSize) {
                memcpy(out + len, p->riadok, p->dlzka);
                len += p->dlzka;
                out[len++] = '\n';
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
    out[len] = 0;
    return len;
}

static void spracujRiadky(Spojenie* s, const char* text);

// A client waits for "init" on the network settings screen; one who has left it gives up.
static bool odisielZoSiete() {
    zamkniHru();
    bool odisiel = miesto_v_hre != MIESTO_NASTAVENIA_SIETE;
    odomkniHru();
    return odisiel;
}

// Receives from one socket until the game ends or the peer goes; client slot c is null on a client.
static void prijimaj(Spojenie* s, TCPsocket socket, Client* c, const char* chyba) {
    SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
    if (!set) {
        fprintf(stderr, "nemozem vytvorit mnozinu socketov: %s\n", SDLNet_GetError());
        return;
    }
    SDLNet_TCP_AddSocket(set, socket);
    Prijem prijem{};
    char buffer[MAX_RIADOK + 2];
    char riadky[2 * (MAX_RIADOK + 2) + 2];
    for (int kolo = 0; !koniec && !s->zastav; kolo++) {
        if (!c && kolo % 10 == 0 && !s->maInit && odisielZoSiete()) {
            printf("pouzivatel odisiel z nastaveni siete, rusim pripojenie..\n");
            break;
        }
        int pripravene = SDLNet_CheckSockets(set, CAKANIE_MS);
        if (pripravene == 0) continue;
        int n = pripravene > 0 ? SDLNet_TCP_Recv(socket, buffer, MAX_RIADOK) : -1;
        if (n <= 0) {
            if (!s->zastav) printf("%s\n", chyba);
            break;
        }
        int len = rozdelNaRiadky(&prijem, buffer, n, riadky, sizeof riadky, c != nullptr);
        if (len == 0) continue;
        // The server first forwards what a client said, then applies it to its own match.
        if (c) posliOstatnym(s, riadky, len, socket);
        spracujRiadky(s, riadky);
    }
    SDLNet_FreeSocketSet(set);
}

// Receive thread of one client on the server.
static int runServer(void* arg) {
    Client* c = (Client*)arg;
    Spojenie* s = c->spojenie;
    mojeSpojenie = s;
    printf("Niekto sa pripojil..\n");
    prijimaj(s, c->socket, c, "(runServer) spojenie prerusene!");
    {
        std::lock_guard<std::mutex> lock(zamok);
        if (c->socket) SDLNet_TCP_Close(c->socket);
        c->socket = nullptr;
    }
    c->hotovo = 1;
    return 0;
}

// The start sequence to every client, the first item and the pause; under the game locks.
static void zacniHru(Spojenie* s) {
    char line[512]; // the sends refuse a line too long for the wire
    int hracov = s->pocetClientov + 1;
    Bulanec* server = getbulanec(0);
    for (int i = 0; i < s->pocetClientov; i++) {
        snprintf(line, sizeof line, "init %s %d %d %d", s->menoLevelu, (int)pocetKol, hracov, i + 1);
        odosliJednemuClientovy(line, i);
        snprintf(line, sizeof line, "meno 0 %s", server ? server->meno : "no_name");
        odosliJednemuClientovy(line, i);
        snprintf(line, sizeof line, "pauza 1");
        odosliJednemuClientovy(line, i);
        for (int j = 0; armadaBulancov && armadaBulancov[j]; j++) {
            Bulanec* b = armadaBulancov[j];
            snprintf(line, sizeof line, "pohyb %d %d %d %d", b->id, b->x, b->y, b->smer);
            odosliJednemuClientovy(line, i);
        }
    }
    pridajZbran();
    zapniVypniPauzu();
    odstranSpravu();
    // The match repaints only what changes; the place of the waiting message must be refreshed too.
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

// Frees the slots of clients that left before the match started, so that the next one who comes
// takes the place (a client that pressed "Dalej" again comes back on a new connection). Returns the
// first free slot, or -1 when every slot holds a connected client; *pripojenych is their number.
static int uvolniSloty(Spojenie* s, int* pripojenych) {
    int volny = -1;
    *pripojenych = 0;
    for (int i = 0; i < s->pocetClientov; i++) {
        Client* c = &s->myClient[i];
        SDL_Thread* skonceny = nullptr;
        {
            std::lock_guard<std::mutex> lock(zamok);
            if (c->thread && c->hotovo) {
                skonceny = c->thread;
                c->thread = nullptr;
            }
        }
        if (skonceny) SDL_WaitThread(skonceny, nullptr);
        if (c->thread)
            ++*pripojenych;
        else if (volny < 0)
            volny = i;
    }
    return volny;
}

// The server's accept thread: waits for every client, then starts the match on all machines.
static int clientiSaPripajaju(void* arg) {
    Spojenie* s = (Spojenie*)arg;
    mojeSpojenie = s;
    IPaddress ip;
    TCPsocket listener = nullptr;
    SDLNet_SocketSet set = nullptr;
    int pripojenych = 0;
    if (SDLNet_ResolveHost(&ip, nullptr, s->port) != 0) {
        printf("server: nemozem otvorit socket\n");
    } else if (!(listener = SDLNet_TCP_Open(&ip))) {
        printf("server: nemozem obsadit port\n");
    } else if (!(set = SDLNet_AllocSocketSet(1))) {
        fprintf(stderr, "nemozem vytvorit mnozinu socketov: %s\n", SDLNet_GetError());
    } else {
        printf("sedim na sietovom porte..\n");
        {
            std::lock_guard<std::mutex> lock(zamok);
            s->socketServer = listener;
        }
        SDLNet_TCP_AddSocket(set, listener);
        const char* format = Text(34);
        if (!formatDvochCisel(format)) format = "%d / %d";
        for (;;) {
            int volny = uvolniSloty(s, &pripojenych);
            if (volny < 0 || s->zastav) break;
            char sprava[256];
            snprintf(sprava, sizeof sprava, format, pripojenych, s->pocetClientov);
            zamkniHru();
            if (!s->zastav) zobrazSpravu(sprava);
            odomkniHru();
            TCPsocket novy = nullptr;
            int zivych = pripojenych;
            while (!novy && !s->zastav && zivych == pripojenych) {
                int pripravene = SDLNet_CheckSockets(set, CAKANIE_MS);
                if (pripravene > 0)
                    novy = SDLNet_TCP_Accept(listener);
                else if (pripravene < 0)
                    SDL_Delay(CAKANIE_MS);
                uvolniSloty(s, &zivych);
            }
            if (!novy) {
                if (s->zastav) break;
                continue; // a waiting client left: show the new count
            }
            {
                std::lock_guard<std::mutex> lock(zamok);
                Client* c = &s->myClient[volny];
                c->socket = novy;
                c->hotovo = 0;
                c->thread = SDL_CreateThread(runServer, c);
                if (!c->thread) {
                    fprintf(stderr, "nemozem spustit vlakno: %s\n", SDL_GetError());
                    SDLNet_TCP_Close(novy);
                    c->socket = nullptr;
                    break;
                }
            }
            printf("hrac %d pripojeny...\n", volny + 1);
        }
        uvolniSloty(s, &pripojenych);
        SDLNet_FreeSocketSet(set);
        // Nobody else may join: the listening socket goes as soon as the waiting ends.
        std::lock_guard<std::mutex> lock(zamok);
        SDLNet_TCP_Close(listener);
        s->socketServer = nullptr;
    }
    bool ziadnaNovsia;
    {
        std::lock_guard<std::mutex> lock(zamok);
        ziadnaNovsia = !aktualne || aktualne == s;
    }
    zamkniHru();
    if (!s->zastav && pripojenych == s->pocetClientov)
        zacniHru(s);
    else if (ziadnaNovsia)
        odstranSpravu(); // a match that ended early keeps no waiting message
    odomkniHru();
    s->hotovoVlakno = 1;
    return 0;
}

// The client's thread: connects, then receives until the game ends.
static int runClient(void* arg) {
    Spojenie* s = (Spojenie*)arg;
    mojeSpojenie = s;
    zamkniHru();
    if (!s->zastav) zobrazSpravu(Text(35));
    odomkniHru();
    IPaddress ip;
    if (SDLNet_ResolveHost(&ip, s->adresa, s->port) != 0) {
        fprintf(stderr, "CHYBA: nemozem otvorit socket\n");
        s->hotovoVlakno = 1;
        return -1;
    }
    printf("pripajam sa..\n");
    TCPsocket socket = SDLNet_TCP_Open(&ip);
    if (!socket) {
        fprintf(stderr, "CHYBA: nemozem sa pripojit\n");
        s->hotovoVlakno = 1;
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(zamok);
        s->socketServer = socket;
    }
    printf("som pripojeny..\n");
    // The connection may have taken long: cancelled or left meanwhile, it ends here (in prijimaj).
    prijimaj(s, socket, nullptr, "(runClient) spojenie prerusene!");
    {
        std::lock_guard<std::mutex> lock(zamok);
        SDLNet_TCP_Close(socket);
        s->socketServer = nullptr;
    }
    s->hotovoVlakno = 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// start and end

static Spojenie* noveSpojenie(int stav) {
    Spojenie* s = new Spojenie();
    s->stav = stav;
    return s;
}

void initServer() {
    ukonci(nullptr);
    upratuj(0);
    int n = getPocetHracovKtoriSaPripoja();
    if (n < 0 || n > MAX_CLIENTOV) {
        fprintf(stderr, "pocet hracov %d mimo rozsahu 0..%d\n", n, MAX_CLIENTOV);
        n = n < 0 ? 0 : MAX_CLIENTOV;
    }
    koniec = 0;
    pocetClientov = n;
    pocetKol = getNastaveniaPocetKol();
    Spojenie* s = noveSpojenie(1);
    s->pocetClientov = n;
    s->myClient = new Client[n > 0 ? n : 1]();
    for (int i = 0; i < n; i++) {
        s->myClient[i].spojenie = s;
        s->myClient[i].index = i;
    }
    s->port = (Uint16)getSietovyPortServera();
    int cislo = getVybranyLevel();
    const char* meno = cislo >= 0 && cislo < getPocetLevelov() && level ? level[cislo].menoSuboru : "";
    snprintf(s->menoLevelu, sizeof s->menoLevelu, "%s", meno);
    std::lock_guard<std::mutex> lock(zamok);
    aktualne = s;
    s->vlakno = SDL_CreateThread(clientiSaPripajaju, s);
    if (!s->vlakno) fprintf(stderr, "nemozem spustit vlakno: %s\n", SDL_GetError());
}

void initClient() {
    // A new attempt cancels the earlier one, connecting or waiting for "init".
    ukonci(nullptr);
    upratuj(0);
    koniec = 0;
    Spojenie* s = noveSpojenie(2);
    const char* adresa = getIPAdresaServera();
    snprintf(s->adresa, sizeof s->adresa, "%s", adresa ? adresa : "");
    s->port = (Uint16)getSietovyPortServera();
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
        if (s && flag) {
            char line[] = "quit\n";
            if (s->stav == 1) {
                for (int i = 0; i < s->pocetClientov; i++)
                    if (s->myClient[i].socket && !posli(s->myClient[i].socket, line, 5)) {
                        printf("(odosliOstatnymClientom) spojenie prerusene!\n");
                        break;
                    }
            } else if (s->socketServer && !posli(s->socketServer, line, 5)) {
                printf("(odosliServeru) spojenie prerusene!\n");
            }
        }
    }
    // The threads close their own sockets when they see the end; wait for them unless this is one.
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

void odosliServeru(char* text) {
    char line[MAX_RIADOK + 2];
    int len = spravRiadok(line, text);
    if (len < 0) return;
    std::lock_guard<std::mutex> lock(zamok);
    Spojenie* s = aktualne;
    if (koniec || !s || s->stav != 2 || s->zastav || !s->socketServer) return;
    if (!posli(s->socketServer, line, len)) printf("(odosliServeru) spojenie prerusene!\n");
}

void odosliOstatnymClientom(char* text, TCPsocket except) {
    char line[MAX_RIADOK + 2];
    int len = spravRiadok(line, text);
    if (len < 0) return;
    std::lock_guard<std::mutex> lock(zamok);
    posliOstatnymZamknute(aktualne, line, len, except);
}

void odosliJednemuClientovy(char* text, int index) {
    char line[MAX_RIADOK + 2];
    int len = spravRiadok(line, text);
    if (len < 0) return;
    std::lock_guard<std::mutex> lock(zamok);
    Spojenie* s = aktualne;
    if (koniec || !s || s->stav != 1 || s->zastav || !s->myClient) return;
    if (index < 0 || index >= s->pocetClientov || !s->myClient[index].socket) return;
    if (!posli(s->myClient[index].socket, line, len))
        printf("(odosliJednemuClientovy) spojenie prerusene!\n");
}

void oznam(const char* format, ...) {
    int stav = getNastaveniaSieteStav();
    if (stav != 1 && stav != 2) return;
    char buf[256];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0 || n > MAX_RIADOK) {
        fprintf(stderr, "sprava je prilis dlha, neodoslana\n");
        return;
    }
    if (stav == 1)
        odosliOstatnymClientom(buf, nullptr);
    else
        odosliServeru(buf);
}

int getKoniecSiete() {
    upratuj(0);
    return koniec;
}

int getPocetkolVSietach() {
    return pocetKol;
}

// ---------------------------------------------------------------------------------------------
// the protocol: one handler per keyword

// The fields of one line after its keyword: every token bounded, numbers checked.
struct Polia {
    int pocet;         // tokens after the keyword
    char text[8][256]; // the first tokens as text
};

static void rozdelPolia(const char* line, Polia* p) {
    p->pocet = 0;
    const char* c = line;
    while (*c && !isspace((unsigned char)*c))
        c++; // the keyword, as compared, may be longer
    while (p->pocet < 8) {
        while (*c && isspace((unsigned char)*c))
            c++;
        if (!*c) break;
        int n = 0;
        while (*c && !isspace((unsigned char)*c)) {
            if (n < 255) p->text[p->pocet][n++] = *c;
            c++;
        }
        p->text[p->pocet][n] = 0;
        p->pocet++;
    }
}

// Field i as a number within lo..hi.
static bool cislo(const Polia* p, int i, int lo, int hi, int* out) {
    return i < p->pocet && textNaCislo(p->text[i], lo, hi, out) == 1;
}

static void zlaSprava(const char* line) {
    char ukazka[80];
    zobrazitelne(ukazka, sizeof ukazka, line);
    fprintf(stderr, "zla sprava zo siete (hodnota mimo rozsahu): %s\n", ukazka);
}

// Bounds of values from the wire: a few screens around the window.
static const int MIN_X = -2 * 640, MAX_X = 3 * 640, MIN_Y = -2 * 480, MAX_Y = 3 * 480;
static const int MAX_ROZMER = 3 * 640;
static const int MAX_RYCHLOST = 100;
static const int MAX_CAKANIE = 10000;
static const int MAX_POCET = 1000000; // rounds and scores

static bool jeSmer(int smer) {
    return smer == 2 || smer == 4 || smer == 6 || smer == 8;
}

// Reads numbers 0..count-1 of the line into v; checks that each is a number at all.
static bool cisla(const Polia* p, int count, int* v) {
    for (int i = 0; i < count; i++)
        if (!cislo(p, i, INT_MIN, INT_MAX, &v[i])) return false;
    return true;
}

static Bulanec* hrac(int id, const char* line) {
    if (id < 0 || id >= MAX_HRACOV) {
        zlaSprava(line);
        return nullptr;
    }
    return getbulanec(id);
}

static void prijmiInit(Spojenie* s, const char* line, const Polia* p) {
    if ((s && s->stav == 1) || (!s && getNastaveniaSieteStav() == 1)) {
        fprintf(stderr, "server spravu init neprijima\n");
        return;
    }
    int kol, hracov, ja;
    if (p->pocet < 4 || !cislo(p, 1, 0, MAX_POCET, &kol) || !cislo(p, 2, 2, MAX_HRACOV, &hracov) ||
        !cislo(p, 3, 1, hracov - 1, &ja)) {
        zlaSprava(line);
        return;
    }
    char meno[256];
    zobrazitelne(meno, sizeof meno, p->text[0]);
    if (miesto_v_hre != MIESTO_NASTAVENIA_SIETE) {
        // The user has left the network settings screen (or a match already runs): too late.
        printf("init prisiel neskoro, odpajam sa\n");
        rozpojSiet(0);
        return;
    }
    printf("level : %s\npocet kol: %d\npocet hracov : %d\nja  som : %d\n", meno, kol, hracov, ja);
    pocetKol = kol;
    int cisloLevelu = getCisloLevelu(p->text[0]);
    if (cisloLevelu < 0 || !level || !level[cisloLevelu].riadkyLevelu) {
        printf("level %s - nenajdeny\n", meno);
        char chyba[512];
        snprintf(chyba, sizeof chyba, "error level %s nenajdeny", meno);
        odosliServeru(chyba);
        rozpojSiet(0);
        return;
    }
    vytvorBulancov(hracov, ja);
    setNazovLevelu(level[cisloLevelu].menoSuboru);
    nacitajLevel(level[cisloLevelu].riadkyLevelu);
    odstranSpravu(); // before the switch, which draws the whole window once
    setMiesto_v_hre(MIESTO_HRA);
    if (s) s->maInit = 1;
    Bulanec* b = getbulanec(ja);
    char odpoved[512];
    snprintf(odpoved, sizeof odpoved, "meno %d %s", ja, b ? b->meno : "no_name");
    odosliServeru(odpoved);
}

static void prijmiRiadok(Spojenie* s, const char* line) {
    Polia p;
    rozdelPolia(line, &p);
    int v[8];
    auto je = [line](const char* keyword) { return strncmp(line, keyword, strlen(keyword)) == 0; };

    if (je("init")) {
        prijmiInit(s, line, &p);
    } else if (je("pohyb")) {
        if (!cisla(&p, 4, v)) return zlaSprava(line);
        if (v[1] < MIN_X || v[1] > MAX_X || v[2] < MIN_Y || v[2] > MAX_Y || !jeSmer(v[3]))
            return zlaSprava(line);
        Bulanec* b = hrac(v[0], line);
        if (!b) return;
        b->x = v[1];
        b->y = v[2];
        b->smer = v[3];
        b->faza = (b->faza + 1) % 16;
        b->mrtvy = 0;
    } else if (je("mrtvy")) {
        if (!cisla(&p, 1, v)) return zlaSprava(line);
        Bulanec* b = hrac(v[0], line);
        if (!b) return;
        for (int i = 0; i < 8; i++)
            b->naboje[i] = 0;
        b->naboje[0] = 5;
        b->zbran = 0;
        b->smer = 6;
        b->casStrelby = 0;
        b->casNabijania = 0;
        b->mrtvy = 1;
        b->bonus = 0;
        b->casBonus = 0;
        b->casPrehodenia = 0;
        prehrajZvuk(ZVUK_SMRT);
    } else if (je("strela")) {
        if (!cisla(&p, 1, v)) return zlaSprava(line);
        Bulanec* b = hrac(v[0], line);
        if (b) strielbaBulanec(b);
    } else if (je("score")) {
        if (!cisla(&p, 2, v) || v[1] < -MAX_POCET || v[1] > MAX_POCET) return zlaSprava(line);
        Bulanec* b = hrac(v[0], line);
        if (b) b->score = v[1];
    } else if (je("kolo")) {
        if (!cislo(&p, 0, 0, MAX_POCET, &v[0])) return zlaSprava(line);
        setKolo(v[0]);
    } else if (je("chat")) {
        if (p.pocet < 1) return zlaSprava(line);
        char token[256];
        zobrazitelne(token, sizeof token, p.text[0]);
        printf("chat %s\n", token);
        for (char* c = token; *c; c++)
            if (*c == '_') *c = ' ';
        chatPridajRiadok(token);
    } else if (je("vec")) {
        if (!cisla(&p, 3, v)) return zlaSprava(line);
        if (v[0] < MIN_X || v[0] > MAX_X || v[1] < MIN_Y || v[1] > MAX_Y || v[2] < 0 || v[2] >= POCET_KODOV)
            return zlaSprava(line);
        pridajVec(&zoznamVeci, v[0], v[1], v[2], nullptr);
    } else if (je("zmenzbran")) {
        if (!cisla(&p, 2, v) || v[1] < 0 || v[1] > 7) return zlaSprava(line);
        Bulanec* b = hrac(v[0], line);
        if (b) b->zbran = v[1];
    } else if (je("pauza")) {
        if (!cislo(&p, 0, 0, 1, &v[0])) return zlaSprava(line);
        zapniVypniPauzu(); // the number is the sender's state; the receiver toggles
    } else if (je("meno")) {
        if (p.pocet < 2 || !cisla(&p, 1, v)) return zlaSprava(line);
        Bulanec* b = hrac(v[0], line);
        if (!b) return;
        snprintf(b->meno, sizeof b->meno, "%s", p.text[1]);
        ocisti(b->meno);
    } else if (je("odstranstrelu")) {
        if (!cislo(&p, 0, 0, INT_MAX, &v[0])) return zlaSprava(line);
        if (getStrela(v[0])) odstranStrelu(v[0]);
    } else if (je("presunstrelu")) {
        // Seven numbers; after a teleport or a pipe an eighth follows, which means nothing here.
        if (!cisla(&p, 7, v)) return zlaSprava(line);
        if (v[0] < 0 || v[1] < MIN_X || v[1] > MAX_X || v[2] < MIN_Y || v[2] > MAX_Y ||
            abs(v[3]) > MAX_RYCHLOST || abs(v[4]) > MAX_RYCHLOST || !jeSmer(v[5]) || v[6] < 0 ||
            v[6] > MAX_CAKANIE)
            return zlaSprava(line);
        Strela* st = getStrela(v[0]);
        if (!st) return;
        pridajPrekresli(&zoznamPrekresli, st->x, st->y, st->w, st->h);
        st->x = v[1];
        st->y = v[2];
        st->dx = v[3];
        st->dy = v[4];
        st->smer = v[5];
        st->cakanie = v[6];
        // The line carries no size: a laser segment the server turned onto the other axis is turned
        // here too, or it would fly on lying across its path (w > h means it lies horizontally).
        bool vodorovne = v[5] == 4 || v[5] == 6;
        if (st->w != st->h && (st->w > st->h) != vodorovne) prehod(&st->w, &st->h);
    } else if (je("prekresli")) {
        if (!cisla(&p, 4, v)) return zlaSprava(line);
        if (v[0] < MIN_X || v[0] > MAX_X || v[1] < MIN_Y || v[1] > MAX_Y || v[2] < 0 || v[2] > MAX_ROZMER ||
            v[3] < 0 || v[3] > MAX_ROZMER)
            return zlaSprava(line);
        pridajPrekresli(&zoznamPrekresli, v[0], v[1], v[2], v[3]);
    } else if (je("quit")) {
        printf("dostal som spravu na rozpojenie siete..\n");
        rozpojSiet(0);
    } else if (je("error")) {
        char text[256];
        zobrazitelne(text, sizeof text, line);
        fprintf(stderr, "sprava => %s\n", text);
        rozpojSiet(0);
    }
}

// Applies the lines of a block one by one, each under the game locks; a line of a game that has
// ended meanwhile is dropped.
static void spracujRiadky(Spojenie* s, const char* text) {
    const char* c = text;
    while (*c) {
        const char* nl = strchr(c, '\n');
        size_t n = nl ? (size_t)(nl - c) : strlen(c);
        if (n > (size_t)MAX_RIADOK) {
            fprintf(stderr, "prilis dlhy riadok zo siete, zahadzujem ho\n");
        } else if (n > 0) {
            char line[MAX_RIADOK + 1];
            memcpy(line, c, n);
            line[n] = 0;
            zamkniHru();
            if (!s || !s->zastav) prijmiRiadok(s, line);
            odomkniHru();
        }
        if (!nl) break;
        c = nl + 1;
    }
}

void spracuj(const char* text) {
    if (text) spracujRiadky(mojeSpojenie, text);
}
