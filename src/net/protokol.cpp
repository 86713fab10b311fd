// The line protocol of network play: one typed sender per message, and one handler per keyword that
// checks every field of a received line before it touches the match.
#include "protokol.h"
#include "bulanec.h"
#include "chat.h"
#include "citanie.h"
#include "demoZapasu.h"
#include "hraSa.h"
#include "interface.h"
#include "jazyk.h"
#include "nastaveniaHodnoty.h"
#include "oznamy.h"
#include "predstih.h"
#include "prehravanieSiete.h"
#include "siet.h"
#include "strela.h"
#include "tabulkaSkore.h"
#include "vec.h"
#include "zhoda.h"
#include "zvuky.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

// Player ids on the wire stay below this (the server and its clients).
static const int MAX_HRACOV = MAX_CLIENTOV + 1;

// Bounds of values from the wire: a few screens around the window.
static const int MIN_X = -2 * 640, MAX_X = 3 * 640, MIN_Y = -2 * 480, MAX_Y = 3 * 480;
static const int MAX_ROZMER = 3 * 640;
static const int MAX_RYCHLOST = 100;
static const int MAX_CAKANIE = 10000;
static const int MAX_POCET = 1000000;       // rounds and scores
static const int POCET_KOL_PREDVOLENY = 15; // the settings' match length

// What a peer can make us hold. A 640x430 field has room for about 690 items of 20x20 side by side;
// a real match holds a few spawned items (they expire) and the mines its players laid: 128 leave room
// for 32 players with four mines each, and every item on the field costs drawing each frame.
static const int MAX_VECI = 128;
// Every player firing a four-way shotgun burst each tick stays far below this.
static const int MAX_STREL = 2048;
// The largest item is 100 pixels wide; its top-left may lie this far above or left of the field.
static const int VEC_OKRAJ = 50;

// One message per match for each limit a peer runs into.
static struct {
    std::atomic<int> hlaseneVeci{0}, hlaseneStrely{0}, hlasenePrekreslenia{0};
    int prekresleniZoSiete = 0; // under the game locks
} s_protokol;

void novyZapasProtokolu() {
    s_protokol.hlaseneVeci = 0;
    s_protokol.hlaseneStrely = 0;
    s_protokol.hlasenePrekreslenia = 0;
    zabudniOdozvy();
}

// ---------------------------------------------------------------------------------------------
// typed senders

static void oznamV(const char* format, va_list args) {
    int stav = getNastaveniaSieteStav();
    if (stav != 1 && stav != 2) return;
    char buf[256];
    int n = vsnprintf(buf, sizeof buf, format, args);
    if (n < 0 || n > MAX_RIADOK) {
        fprintf(stderr, "sprava je prilis dlha, neodoslana\n");
        return;
    }
    if (stav == 1)
        odosliOstatnymClientom(buf, nullptr);
    else
        odosliServeru(buf);
}

static void oznam(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void oznam(const char* format, ...) {
    va_list args;
    va_start(args, format);
    oznamV(format, args);
    va_end(args);
}

void oznamRiadok(const char* format, ...) {
    va_list args;
    va_start(args, format);
    oznamV(format, args);
    va_end(args);
}

// Each extension line goes right before the plain line it belongs to; a peer that knows only the
// plain lines ignores it, and its plain line stays as it always was.
// Where a player stands and looks: the same bytes in a match and in the start sequence.
static void riadokPohybu(char* line, size_t n, const Bulanec* b) {
    snprintf(line, n, "pohyb %d %d %d %d", b->id, b->x, b->y, b->smer);
}
static void posliPohyb(const Bulanec* p) {
    oznam("xp pohyb %d %d", p->id, p->faza);
    char line[64]; // four numbers of at most 11 characters
    riadokPohybu(line, sizeof line, p);
    oznam("%s", line);
}
static void posliMrtvy(const Bulanec* p) {
    oznam("mrtvy %d", p->id);
}
static void posliScore(const Bulanec* autor) {
    posliBod(autor);
    oznam("score %d %d", autor->id, autor->score);
}
static void posliStrelu(const Bulanec* p) {
    oznam("xp strela %d %d", p->id, p->vystrel);
    oznam("strela %d", p->id);
}
static void posliZmenZbran(const Bulanec* p) {
    posliNaboje(p);
    oznam("zmenzbran %d %d", p->id, p->zbran);
}
static void posliKolo(int kolo) {
    posliKoniecKola(kolo);
    oznam("kolo %d", kolo);
}
static void posliPauzu(int pauza) {
    oznam("pauza %d", pauza);
}
static void posliVec(int x, int y, int kod) {
    oznam("vec %d %d %d", x, y, kod);
}
static void posliOdstranStrelu(const Strela* s) {
    // A robot's shot exists on this machine only: no other machine holds it to remove.
    if (s->strelec < 0) return;
    oznam("xp odstranstrelu %d %d %d %d", s->strelec, s->vystrel, s->poradie, s->id);
    oznam("odstranstrelu %d", s->id);
}
static void posliPresunStrelu(const Strela* s, bool poTeleporte) {
    oznam("xp presunstrelu %d %d %d %d", s->strelec, s->vystrel, s->poradie, s->id);
    if (poTeleporte)
        oznam("presunstrelu %d %d %d %d %d %d %d %d", s->id, s->x, s->y, s->dx, s->dy, s->smer, s->cakanie,
              0);
    else
        oznam("presunstrelu %d %d %d %d %d %d %d", s->id, s->x, s->y, s->dx, s->dy, s->smer, s->cakanie);
}
static void posliPrekresli(int x, int y, int w, int h) {
    oznam("prekresli %d %d %d %d", x, y, w, h);
}
void oznamChat(const char* token) {
    oznam("chat %s", token);
}

static const Oznamy oznamySiete = {posliPohyb,         posliMrtvy,        posliScore,     posliStrelu,
                                   posliZmenZbran,     posliKolo,         posliPauzu,     posliVec,
                                   posliOdstranStrelu, posliPresunStrelu, posliPrekresli, posliZobral,
                                   posliNaboje,        posliZasahAnimacie};
static const SietZapasu sietZapasu = {
    getPocetkolVSietach, getKoniecSiete, getSietovyZapasZacal, rozpojSiet,        initChat, quitChat,
    akciaChat,           kresliChat,     chatMaKlavesnicu,     kresliTabulkuSkore};

static void predTaktomZapasu() {
    taktSiete();
    taktZhody();
}

void zapojSiet() {
    nastavOznamy(&oznamySiete);
    nastavSietZapasu(&sietZapasu);
    nastavPredTaktom(predTaktomZapasu);
    zapojPrehravanieSiete();
}

// Read by the network threads that apply "init".
static std::atomic<char** (*)(const char*)> najdiLevel{nullptr};

void nastavHladanieLevelu(char** (*najdi)(const char* menoSuboru)) {
    najdiLevel = najdi;
}

void ukazHraca(int id, int ukaz) {
    Bulanec* b = getbulanec(&getZapas()->pole, id);
    if (!b || (b->smer != 0) == (ukaz != 0)) return;
    zaznamenajUkazanie(getZapas(), id, ukaz);
    int gx, gy, gw, gh;
    getRozmeryGrafika(b, &gx, &gy, &gw, &gh);
    pridajPrekresli(&zoznamPrekresli, gx, gy, gw, gh); // the place it leaves or takes
    b->smer = ukaz ? 6 : 0;                            // a figure without direction is not drawn
}

void posliZaciatok(int index, const char* menoLevelu, int kol, int hracov) {
    char line[512]; // the sends refuse a line too long for the wire
    Bulanec* server = getbulanec(&getZapas()->pole, 0);
    snprintf(line, sizeof line, "init %s %d %d %d", menoLevelu, kol, hracov, index + 1);
    odosliJednemuClientovy(line, index);
    snprintf(line, sizeof line, "meno 0 %s", server ? server->meno : "no_name");
    odosliJednemuClientovy(line, index);
    snprintf(line, sizeof line, "xp verzia 1"); // after "init": the client's match exists by then
    odosliJednemuClientovy(line, index);
    snprintf(line, sizeof line, "pauza 1");
    odosliJednemuClientovy(line, index);
    for (int j = 0; getZapas()->pole.armadaBulancov && getZapas()->pole.armadaBulancov[j]; j++) {
        Bulanec* b = getZapas()->pole.armadaBulancov[j];
        riadokPohybu(line, sizeof line, b);
        odosliJednemuClientovy(line, index);
    }
}

// ---------------------------------------------------------------------------------------------
// reading a line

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
static bool cislo(const Polia& p, int i, int lo, int hi, int* out) {
    return i < p.pocet && textNaCislo(p.text[i], lo, hi, out) == 1;
}

// Reads numbers 0..count-1 of the line into v; checks that each is a number at all.
static bool cisla(const Polia& p, int count, int* v) {
    for (int i = 0; i < count; i++)
        if (!cislo(p, i, INT_MIN, INT_MAX, &v[i])) return false;
    return true;
}

static bool zlaSprava(const char* line) {
    char ukazka[80];
    zobrazitelne(ukazka, sizeof ukazka, line);
    fprintf(stderr, "zla sprava zo siete (hodnota mimo rozsahu): %s\n", ukazka);
    return false;
}

// Each value is compared against both of its bounds: a negation of INT_MIN would overflow.
static bool medzi(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

static bool jeSmer(int smer) {
    return smer == 2 || smer == 4 || smer == 6 || smer == 8;
}

template <typename T> static int dlzkaZoznamu(T* zoznam) {
    int n = 0;
    for (; zoznam; zoznam = zoznam->next)
        n++;
    return n;
}

// A line beyond a limit is ignored (and not forwarded); the first one of a match says so.
static bool nadLimit(std::atomic<int>* hlasene, const char* co, int limit) {
    if (!hlasene->exchange(1))
        fprintf(stderr, "prilis vela %s zo siete (viac ako %d), dalsie zahadzujem\n", co, limit);
    return false;
}

// The player named by a line; a bad id is a bad line, an id without a player only finds nothing.
struct Kontext {
    int stav;      // 1 server, 2 client
    int init;      // set by "init" when it started the match
    bool kontrola; // only check the line: touch nothing
};

static bool hrac(const Kontext& k, int id, const char* line, Bulanec** b) {
    if (!medzi(id, 0, MAX_HRACOV - 1)) return zlaSprava(line);
    *b = k.kontrola ? nullptr : getbulanec(&getZapas()->pole, id);
    return true;
}

// ---------------------------------------------------------------------------------------------
// the handlers; each returns true when the line passed its checks

static bool prijmiInit(Kontext& k, const char* line, const Polia& p) {
    if (k.stav == 1 || k.kontrola) {
        fprintf(stderr, "server spravu init neprijima\n");
        return false;
    }
    int kol, hracov, ja;
    if (p.pocet < 4 || !cislo(p, 1, INT_MIN, INT_MAX, &kol) || !cislo(p, 2, 2, MAX_HRACOV, &hracov) ||
        !cislo(p, 3, 1, hracov - 1, &ja))
        return zlaSprava(line);
    char meno[256];
    zobrazitelne(meno, sizeof meno, p.text[0]);
    if (miesto_v_hre != MIESTO_NASTAVENIA_SIETE) {
        // The user has left the network settings screen (or a match already runs): too late.
        printf("init prisiel neskoro, odpajam sa\n");
        rozpojSiet(0);
        return true;
    }
    printf("level : %s\npocet kol: %d\npocet hracov : %d\nja  som : %d\n", meno, kol, hracov, ja);
    // The rounds are set in every case; a count our own settings could not hold becomes what they
    // would make of it: none or fewer is the default match length, more is the largest count.
    if (!medzi(kol, 1, MAX_POCET)) {
        int stane = kol <= 0 ? POCET_KOL_PREDVOLENY : MAX_POCET;
        fprintf(stderr, "pocet kol %d mimo rozsahu 1..%d, hra sa %d\n", kol, MAX_POCET, stane);
        kol = stane;
    }
    setPocetKolVSietach(kol);
    char** (*najdi)(const char*) = najdiLevel;
    char** riadky = najdi ? najdi(p.text[0]) : nullptr;
    if (!riadky) {
        printf("level %s - nenajdeny\n", meno);
        // The name is cut so that the line fits the wire: the server must learn why we leave.
        char chyba[MAX_RIADOK + 1];
        const int miesto = MAX_RIADOK - (int)strlen("error level  nenajdeny");
        snprintf(chyba, sizeof chyba, "error level %.*s nenajdeny", miesto, meno);
        odosliServeru(chyba);
        rozpojSiet(0);
        return true;
    }
    zalozZapasKlienta(getZapas(), hracov, ja, p.text[0], riadky); // the lookup found exactly this name
    odstranSpravu(); // before the switch, which draws the whole window once
    setMiesto_v_hre(MIESTO_HRA);
    k.init = 1;
    Bulanec* b = getbulanec(&getZapas()->pole, ja);
    char odpoved[512];
    snprintf(odpoved, sizeof odpoved, "meno %d %s", ja, b ? b->meno : "no_name");
    odosliServeru(odpoved);
    return true;
}

static bool prijmiPohyb(Kontext& k, const char* line, const Polia& p) {
    int v[4];
    Bulanec* b = nullptr;
    if (!cisla(p, 4, v) || !medzi(v[1], MIN_X, MAX_X) || !medzi(v[2], MIN_Y, MAX_Y) || !jeSmer(v[3]))
        return zlaSprava(line);
    if (!hrac(k, v[0], line, &b)) return false;
    if (!b) return true;
    if (b->fazaZoSiete >= 0) predstihPohybu(getZapas(), b, v[1], v[2], v[3]);
    b->x = v[1];
    b->y = v[2];
    b->smer = v[3];
    // A peer of ours tells its frame, which moves only on a step; from any other peer every line is one.
    b->faza = b->fazaZoSiete >= 0 ? b->fazaZoSiete : (b->faza + 1) % 16;
    b->fazaZoSiete = -1;
    b->mrtvy = 0;
    return true;
}

static bool prijmiMrtvy(Kontext& k, const char* line, const Polia& p) {
    int v[1];
    Bulanec* b = nullptr;
    if (!cisla(p, 1, v)) return zlaSprava(line);
    if (!hrac(k, v[0], line, &b)) return false;
    if (!b) return true;
    resetBulanca(b, true);
    zabiBulanca(&getZapas()->pole, b, nullptr, SMRT_OZNAMENA);
    return true;
}

static bool prijmiStrela(Kontext& k, const char* line, const Polia& p) {
    int v[1];
    Bulanec* b = nullptr;
    if (!cisla(p, 1, v)) return zlaSprava(line);
    if (!hrac(k, v[0], line, &b)) return false;
    if (!b) return true;
    if (dlzkaZoznamu(getZapas()->pole.zoznamStrel) >= MAX_STREL)
        return nadLimit(&s_protokol.hlaseneStrely, "striel", MAX_STREL);
    strelaZoSiete(getZapas(), b);
    return true;
}

static bool prijmiScore(Kontext& k, const char* line, const Polia& p) {
    int v[2];
    Bulanec* b = nullptr;
    if (!cisla(p, 2, v) || !medzi(v[1], -MAX_POCET, MAX_POCET)) return zlaSprava(line);
    if (!hrac(k, v[0], line, &b)) return false;
    if (b) b->score = skoreZoSiete(b, v[1]);
    return true;
}

static bool prijmiKolo(Kontext& k, const char* line, const Polia& p) {
    int v;
    if (!cislo(p, 0, 0, MAX_POCET, &v)) return zlaSprava(line);
    if (k.kontrola) return true;
    setKolo(getZapas(), koloZoSiete(v));
    return true;
}

static bool prijmiChat(Kontext& k, const char* line, const Polia& p) {
    if (p.pocet < 1) return zlaSprava(line);
    if (k.kontrola) return true;
    char token[256];
    zobrazitelne(token, sizeof token, p.text[0]);
    printf("chat %s\n", token);
    for (char* c = token; *c; c++)
        if (*c == '_') *c = ' ';
    chatPridajRiadok(token); // the history holds its last ten lines
    return true;
}

static bool prijmiVec(Kontext& k, const char* line, const Polia& p) {
    int v[3];
    if (!cisla(p, 3, v)) return zlaSprava(line);
    // An item must lie on the field, at least in part (an explosion at the edge begins above it).
    if (!medzi(v[0], -VEC_OKRAJ, 639) || !medzi(v[1], -VEC_OKRAJ, 429) || !medzi(v[2], 0, POCET_KODOV - 1))
        return zlaSprava(line);
    if (k.kontrola) return true;
    if (dlzkaZoznamu(getZapas()->pole.zoznamVeci) >= MAX_VECI)
        return nadLimit(&s_protokol.hlaseneVeci, "veci", MAX_VECI);
    pridajVec(&getZapas()->pole, v[0], v[1], v[2], nullptr);
    return true;
}

static bool prijmiZmenZbran(Kontext& k, const char* line, const Polia& p) {
    int v[2];
    Bulanec* b = nullptr;
    if (!cisla(p, 2, v) || !medzi(v[1], 0, 7)) return zlaSprava(line);
    if (!hrac(k, v[0], line, &b)) return false;
    if (b) b->zbran = v[1];
    return true;
}

static bool prijmiPauza(Kontext& k, const char* line, const Polia& p) {
    int v;
    if (!cislo(p, 0, 0, 1, &v)) return zlaSprava(line);
    if (k.kontrola) return true;
    zapniVypniPauzu(getZapas()); // the number is the sender's state; the receiver toggles
    return true;
}

static bool prijmiMeno(Kontext& k, const char* line, const Polia& p) {
    int v[1];
    Bulanec* b = nullptr;
    if (p.pocet < 2 || !cisla(p, 1, v)) return zlaSprava(line);
    if (!hrac(k, v[0], line, &b)) return false;
    if (!b) return true;
    snprintf(b->meno, sizeof b->meno, "%s", p.text[1]); // the record's size bounds the name
    ocisti(b->meno);
    return true;
}

// ---------------------------------------------------------------------------------------------
// the "xp " lines of our own peers: the shot a projectile belongs to, the walk frame, the server's kind

// Which shot of which player a projectile belongs to, as an "xp " line names it; the plain line that
// follows from the same machine is paired with it by its id.
using Vystrel = Pole::ParStrely;

static void pridajPar(Vystrel* zoznam, int* pocet, const Vystrel& v) {
    if (*pocet == Pole::MAX_PAROV) { // a plain line that never came: the oldest pair goes
        memmove(zoznam, zoznam + 1, sizeof(Vystrel) * (Pole::MAX_PAROV - 1));
        (*pocet)--;
    }
    zoznam[(*pocet)++] = v;
}

// Takes the oldest pair of that id out of the list into *out.
static bool vyberPar(Vystrel* zoznam, int* pocet, int id, Vystrel* out) {
    for (int i = 0; i < *pocet; i++) {
        if (zoznam[i].id != id) continue;
        *out = zoznam[i];
        memmove(zoznam + i, zoznam + i + 1, sizeof(Vystrel) * (*pocet - i - 1));
        (*pocet)--;
        return true;
    }
    return false;
}

// A plain "odstranstrelu" whose "xp " line has already removed the shot's projectile.
static bool uzOdstranena(int id) {
    Pole* p = &getZapas()->pole;
    Vystrel v;
    return vyberPar(p->odstranene, &p->pocetOdstranenych, id, &v);
}

// The projectile a plain "presunstrelu" moves: the shot its "xp " line named, or, from a peer that
// names none, the id's projectile where the line puts it.
static Strela* presunutaStrela(int id, bool poOtvore, int x, int y) {
    Pole* pole = &getZapas()->pole;
    Vystrel v;
    if (vyberPar(pole->presuny, &pole->pocetPresunov, id, &v)) {
        Strela* st = najdiVystrel(pole, v.strelec, v.vystrel, v.poradie);
        if (!st && !strelaZmizla(pole, v.strelec, v.vystrel, v.poradie)) strelaNenajdena(pole, id);
        return st;
    }
    Strela* st = getStrela(pole, id);
    if (st && !strelaVierohodna(pole, st, poOtvore ? PRI_OTVORE : PRI_POLOHE, x, y)) return nullptr;
    return st;
}

// "xp strela P N" and "xp pohyb P F": what the player's next plain line means on this machine.
static bool rozsirenieHraca(Kontext& k, const char* line, const Polia& p, bool strela) {
    int id, hodnota;
    Bulanec* b = nullptr;
    if (!cislo(p, 1, INT_MIN, INT_MAX, &id)) return zlaSprava(line);
    if (!(strela ? cislo(p, 2, 1, INT_MAX, &hodnota) : cislo(p, 2, 0, 15, &hodnota))) return zlaSprava(line);
    if (!hrac(k, id, line, &b)) return false;
    if (!b) return true;
    if (strela)
        b->vystrelZoSiete = hodnota;
    else
        b->fazaZoSiete = hodnota;
    // Its machine is one of ours: it announces what its player takes.
    if (id != getPomKtorehoOvladam(getZapas())) b->zberZoSiete = 1;
    return true;
}

// "xp odstranstrelu P N I id" and "xp presunstrelu P N I id": the shot the plain line means.
static bool rozsirenieStrely(Kontext& k, const char* line, const Polia& p, bool odstran) {
    Vystrel v;
    if (!cislo(p, 1, 0, MAX_HRACOV - 1, &v.strelec) || !cislo(p, 2, 0, INT_MAX, &v.vystrel) ||
        !cislo(p, 3, 0, MAX_STREL, &v.poradie) || !cislo(p, 4, 0, INT_MAX, &v.id))
        return zlaSprava(line);
    if (k.kontrola) return true;
    Pole* pole = &getZapas()->pole;
    if (!odstran) {
        pridajPar(pole->presuny, &pole->pocetPresunov, v);
        return true;
    }
    Strela* st = najdiVystrel(pole, v.strelec, v.vystrel, v.poradie);
    if (st)
        zmazStrelu(pole, st);
    else if (!strelaZmizla(pole, v.strelec, v.vystrel, v.poradie)) // it met something here first
        strelaNenajdena(pole, v.id);
    pridajPar(pole->odstranene, &pole->pocetOdstranenych, v);
    return true;
}

// One keyword for every extension: a peer that knows none of them ignores it by its prefix. A kind
// this machine does not know is ignored and not passed on, like a line of no keyword.
static bool prijmiRozsirenie(Kontext& k, const char* line, const Polia& p) {
    if (p.pocet < 1) return zlaSprava(line);
    const char* druh = p.text[0];
    int zhoda = prijmiZhodu(line, k.stav, k.kontrola);
    if (zhoda >= 0) return zhoda != 0;
    if (strcmp(druh, "strela") == 0) return rozsirenieHraca(k, line, p, true);
    if (strcmp(druh, "pohyb") == 0) return rozsirenieHraca(k, line, p, false);
    if (strcmp(druh, "odstranstrelu") == 0) return rozsirenieStrely(k, line, p, true);
    if (strcmp(druh, "presunstrelu") == 0) return rozsirenieStrely(k, line, p, false);
    if (strcmp(druh, "verzia") == 0) {
        if (k.kontrola) return false; // only the server tells its clients what it is
        if (k.stav == 2) getZapas()->serverRozsireny = getZapas()->pole.zasahyZoServera = true;
        return true;
    }
    return false;
}

static bool prijmiOdstranStrelu(Kontext& k, const char* line, const Polia& p) {
    int v;
    if (!cislo(p, 0, 0, INT_MAX, &v)) return zlaSprava(line);
    if (k.kontrola || uzOdstranena(v)) return true;
    Pole* pole = &getZapas()->pole;
    Strela* st = getStrela(pole, v);
    if (st && strelaVierohodna(pole, st, PRI_HRACOVI, 0, 0)) zmazStrelu(pole, st);
    return true;
}

// Repaint rectangles the wire adds before the next frame takes the list: a real game adds a few per
// player and tick, a flood must not make the frame push thousands.
static const int MAX_PREKRESLENI = 256;

static bool smiePrekreslit() {
    if (zamky.prekresli) SDL_mutexP(zamky.prekresli);
    if (!zoznamPrekresli) s_protokol.prekresleniZoSiete = 0; // the frame has pushed the list since
    if (zamky.prekresli) SDL_mutexV(zamky.prekresli);
    if (s_protokol.prekresleniZoSiete >= MAX_PREKRESLENI)
        return nadLimit(&s_protokol.hlasenePrekreslenia, "prekresleni", MAX_PREKRESLENI);
    s_protokol.prekresleniZoSiete++;
    return true;
}

static bool prijmiPresunStrelu(Kontext& k, const char* line, const Polia& p) {
    // Seven numbers; after a teleport or a pipe an eighth follows, which only tells where it came from.
    int v[7];
    if (!cisla(p, 7, v)) return zlaSprava(line);
    if (v[0] < 0 || !medzi(v[1], MIN_X, MAX_X) || !medzi(v[2], MIN_Y, MAX_Y) ||
        !medzi(v[3], -MAX_RYCHLOST, MAX_RYCHLOST) || !medzi(v[4], -MAX_RYCHLOST, MAX_RYCHLOST) ||
        !jeSmer(v[5]) || !medzi(v[6], 0, MAX_CAKANIE))
        return zlaSprava(line);
    if (k.kontrola) return true;
    Strela* st = presunutaStrela(v[0], p.pocet >= 8, v[1], v[2]);
    if (!st) return true;
    if (smiePrekreslit()) pridajPrekresli(&zoznamPrekresli, st->x, st->y, st->w, st->h);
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
    return true;
}

static bool prijmiPrekresli(Kontext& k, const char* line, const Polia& p) {
    int v[4];
    if (!cisla(p, 4, v) || !medzi(v[0], MIN_X, MAX_X) || !medzi(v[1], MIN_Y, MAX_Y) ||
        !medzi(v[2], 0, MAX_ROZMER) || !medzi(v[3], 0, MAX_ROZMER))
        return zlaSprava(line);
    if (k.kontrola) return true;
    if (smiePrekreslit()) pridajPrekresli(&zoznamPrekresli, v[0], v[1], v[2], v[3]);
    return true;
}

static bool prijmiQuit(Kontext& k, const char*, const Polia&) {
    if (k.kontrola) return true;
    printf("dostal som spravu na rozpojenie siete..\n");
    rozpojSiet(0);
    return true;
}

static bool prijmiError(Kontext& k, const char* line, const Polia&) {
    if (k.kontrola) return true;
    char text[256];
    zobrazitelne(text, sizeof text, line);
    fprintf(stderr, "sprava => %s\n", text);
    rozpojSiet(0);
    return true;
}

// A text of the language file with "%s" or "%d" standing for a value: the first one is replaced (the
// text is never a printf format), the rest is copied as it stands.
static void vlozDoTextu(char* out, size_t size, const char* vzor, const char* hodnota) {
    const char* p = vzor;
    while (*p && !(p[0] == '%' && (p[1] == 's' || p[1] == 'd')))
        p++;
    if (!*p)
        snprintf(out, size, "%s %s", hodnota, vzor);
    else
        snprintf(out, size, "%.*s%s%s", (int)(p - vzor), vzor, hodnota, p + 2);
}

// Where a figure that has left waits, out of every box of the field.
static const int MIMO_POLA = -1000;

void hracOdisiel(int id) {
    Bulanec* b = getbulanec(&getZapas()->pole, id);
    if (!b || id == getPomKtorehoOvladam(getZapas()) || (b->smer == 0 && b->x == MIMO_POLA)) return;
    char meno[256], text[600];
    zobrazitelne(meno, sizeof meno, b->meno);
    printf("hrac %d (%s) odisiel\n", id, meno);
    ukazHraca(id, 0);
    b->x = b->y = MIMO_POLA;
    b->mrtvy = 0;
    vlozDoTextu(text, sizeof text, Text(TEXT_HRAC_ODISIEL), meno);
    ukazNaChvilu(text, false);
    chatPridajRiadok(text);
    if (getNastaveniaSieteStav() == 1) zaznamenajOdchod(getZapas(), id);
    if (getNastaveniaSieteStav() == 1 && !demoPrehrava(getZapas())) {
        char line[32];
        snprintf(line, sizeof line, "xp odisiel %d", id);
        odosliOstatnymClientom(line, nullptr);
    }
}

// Only the server says who has left; a client never removes its own player.
static bool prijmiOdisiel(Kontext& k, const char* line, const Polia& p) {
    int id;
    if (k.stav == 1 || k.kontrola) return false;
    if (!cislo(p, 1, 1, MAX_HRACOV - 1, &id)) return zlaSprava(line);
    hracOdisiel(id);
    return true;
}

// The server's count of the players it still waits for, while this client waits on its screen.
static bool prijmiCaka(Kontext& k, const char* line, const Polia& p) {
    int n;
    if (k.stav == 1 || k.kontrola) return false;
    if (!cislo(p, 1, 0, MAX_HRACOV, &n)) return zlaSprava(line);
    if (miesto_v_hre != MIESTO_NASTAVENIA_SIETE) return true;
    char cislo[16], text[300];
    snprintf(cislo, sizeof cislo, "%d", n);
    vlozDoTextu(text, sizeof text, Text(TEXT_CAKA_NA_HRACOV), cislo);
    zobrazSpravu(text);
    return true;
}

// The server's table of round trips, by player id ("-1" unmeasured); only the server measures them.
static bool prijmiOdozvu(Kontext& k, const char* line, const Polia&) {
    if (k.stav == 1 || k.kontrola) return false;
    int ms[MAX_NA_TABULKE];
    int n = citajOdozvy(line + strlen("xp odozva "), ms);
    if (n < 0) return zlaSprava(line);
    nastavOdozvy(ms, n);
    return true;
}

// Each keyword is compared as a prefix of its own length; none is a prefix of another.
static const struct {
    const char* slovo;
    bool (*obsluha)(Kontext&, const char*, const Polia&);
} obsluhy[] = {
    {"init", prijmiInit},
    {"pohyb", prijmiPohyb},
    {"mrtvy", prijmiMrtvy},
    {"strela", prijmiStrela},
    {"score", prijmiScore},
    {"kolo", prijmiKolo},
    {"chat", prijmiChat},
    {"vec", prijmiVec},
    {"zmenzbran", prijmiZmenZbran},
    {"pauza", prijmiPauza},
    {"meno", prijmiMeno},
    {"odstranstrelu", prijmiOdstranStrelu},
    {"presunstrelu", prijmiPresunStrelu},
    {"prekresli", prijmiPrekresli},
    {"quit", prijmiQuit},
    {"error", prijmiError},
    {"xp odisiel ", prijmiOdisiel},
    {"xp caka ", prijmiCaka},
    {"xp odozva ", prijmiOdozvu},
    {"xp ", prijmiRozsirenie},
};

// A line of no keyword is ignored, and not forwarded.
static bool prijmiRiadok(Kontext& k, const char* line) {
    for (const auto& o : obsluhy)
        if (strncmp(line, o.slovo, strlen(o.slovo)) == 0) {
            Polia p;
            rozdelPolia(line, &p);
            return o.obsluha(k, line, p);
        }
    return false;
}

bool riadokPrejdeKontrolou(const char* riadok) {
    Kontext k{1, 0, true};
    return prijmiRiadok(k, riadok);
}

int spracujRiadok(const char* riadok, int stav) {
    Kontext k{stav, 0, false};
    size_t n = strnlen(riadok, MAX_RIADOK + 1);
    if (n > (size_t)MAX_RIADOK) {
        fprintf(stderr, "prilis dlhy riadok zo siete, zahadzujem ho\n");
        return 0;
    }
    if (n == 0) return 0;
    zamkniHru();
    // The running match's demo keeps what changed it before its next tick; "init" starts a match.
    if (strncmp(riadok, "init", 4) != 0) demoRiadok(getZapas(), riadok);
    prijmiRiadok(k, riadok);
    odomkniHru();
    return k.init;
}

void spracuj(const char* text) {
    if (!text) return;
    int stav = getNastaveniaSieteStav();
    for (const char* c = text; *c;) {
        const char* nl = strchr(c, '\n');
        size_t n = nl ? (size_t)(nl - c) : strlen(c);
        if (n > (size_t)MAX_RIADOK) {
            fprintf(stderr, "prilis dlhy riadok zo siete, zahadzujem ho\n");
        } else if (n > 0) {
            char line[MAX_RIADOK + 1];
            memcpy(line, c, n);
            line[n] = 0;
            spracujRiadok(line, stav);
        }
        if (!nl) break;
        c = nl + 1;
    }
}
