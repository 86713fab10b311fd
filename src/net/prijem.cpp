// Received lines: cut out of the stream, checked on the server, pings answered on a client.
#include "prijem.h"
#include "protokol.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Chat lines one client may send in a second; the rest of that second's are dropped.
static const int MAX_CHAT_ZA_SEKUNDU = 10;
// A round trip longer than this is no measurement (ms).
static const Uint32 MAX_ODOZVA_MS = 60000;

void rozdelNaRiadky(Prijem* p, const char* data, size_t n, std::string* out, bool bezInit) {
    out->clear();
    for (size_t i = 0; i < n; i++) {
        char c = data[i];
        if (c == '\n') {
            if (!p->zahadzuj && bezInit && p->dlzka >= 4 && memcmp(p->riadok, "init", 4) == 0) {
                fprintf(stderr, "server spravu init neprijima\n");
            } else if (!p->zahadzuj && p->dlzka > 0) {
                out->append(p->riadok, (size_t)p->dlzka).push_back('\n');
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

// A client's chat beyond its lines per second is dropped, with one message for the client.
static bool chatPovoleny(Linka* c, const char* riadok, Uint32 t) {
    if (strncmp(riadok, "chat", 4) != 0) return true;
    if (t - c->chatOd >= 1000) {
        c->chatOd = t;
        c->chatov = 0;
    }
    if (++c->chatov <= MAX_CHAT_ZA_SEKUNDU) return true;
    if (!c->chatHlaseny)
        fprintf(stderr, "hrac %d posiela viac ako %d riadkov chatu za sekundu, dalsie zahadzujem\n", c->cislo,
                MAX_CHAT_ZA_SEKUNDU);
    c->chatHlaseny = true;
    return false;
}

// The client's answer to the server's ping carries the server's clock of the ping back: the network
// thread measures it at once, so the server's ticks add nothing.
static void zmerajOdozvu(Linka* c, const char* riadok, Uint32 teraz) {
    char* koniec = nullptr;
    errno = 0;
    unsigned long t = strtoul(riadok + strlen("xp pong "), &koniec, 10);
    if (errno || *koniec || t > 0xffffffffUL) return;
    Uint32 ms = teraz - (Uint32)t;
    if (ms <= MAX_ODOZVA_MS) c->odozva = (int)ms;
}

void platneRiadky(Linka* c, const std::string& riadky, std::string* platne, Uint32 teraz) {
    platne->clear();
    std::string riadok;
    for (size_t zaciatok = 0, nl; zaciatok < riadky.size(); zaciatok = nl + 1) {
        nl = riadky.find('\n', zaciatok);
        riadok.assign(riadky, zaciatok, nl - zaciatok);
        if (riadok.compare(0, 8, "xp pong ") == 0) zmerajOdozvu(c, riadok.c_str(), teraz);
        if (riadokPrejdeKontrolou(riadok.c_str()) && chatPovoleny(c, riadok.c_str(), teraz))
            platne->append(riadok).push_back('\n');
    }
}

std::string odpovedeNaPing(const std::string& riadky) {
    std::string odpovede;
    for (size_t zaciatok = 0, nl; zaciatok < riadky.size(); zaciatok = nl + 1) {
        nl = riadky.find('\n', zaciatok);
        if (riadky.compare(zaciatok, 8, "xp ping ") != 0) continue;
        odpovede += "xp pong ";
        odpovede.append(riadky, zaciatok + 8, std::min<size_t>(nl - zaciatok - 8, 16));
        odpovede += "\n";
    }
    return odpovede;
}

bool formatDvochCisel(const char* f) {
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
