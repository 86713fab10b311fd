// A network game's record, and the mail from the game's threads to its network thread.
#include "spojenie.h"
#include "objavovanie.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/eventfd.h>
#include <unistd.h>

// What the main thread may have handed over and not yet taken: many ticks of a full server's lines.
static const size_t MAX_POSTA = 1024 * 1024;

Spojenie* noveSpojenie(int stav, int cislo) {
    Spojenie* s = new Spojenie();
    s->stav = stav;
    s->cislo = cislo;
    s->budik = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (s->budik < 0) perror("eventfd");
    return s;
}

void znicSpojenie(Spojenie* s) {
    if (s->vlakno) SDL_WaitThread(s->vlakno, nullptr);
    zrusOdpovedac(s->odpovedac);
    if (s->pocuva >= 0) close(s->pocuva);
    if (s->budik >= 0) close(s->budik);
    delete s;
}

void zobudSpojenie(Spojenie* s) {
    uint64_t jeden = 1;
    if (s->budik >= 0 && write(s->budik, &jeden, sizeof jeden) < 0 && errno != EAGAIN) perror("budik");
}

void posliZHry(Spojenie* s, int komu, const char* data, size_t n) {
    bool zobud;
    if (s->hotovo) return; // its connections are closed
    {
        std::lock_guard<std::mutex> lock(s->m);
        if (s->postaBajtov + n > MAX_POSTA) {
            fprintf(stderr, "siet nestiha odosielat, riadok zahadzujem\n");
            return;
        }
        zobud = s->posta.empty();
        s->posta.push_back({komu, std::make_shared<const std::string>(data, n)});
        s->postaBajtov += n;
    }
    if (zobud) zobudSpojenie(s);
}

void vyberPostu(Spojenie* s, std::vector<Zasielka>* out) {
    out->clear();
    std::lock_guard<std::mutex> lock(s->m);
    out->swap(s->posta);
    s->postaBajtov = 0;
}
