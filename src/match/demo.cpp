// The demo file: header, records, the bounded reader and the match state digest. The layout is
// described byte by byte in docs/demo-format.md; a change there is a new format version.
#include "demo.h"

#include "bulanec.h"
#include "hraSa.h"
#include "strela.h"
#include "vec.h"
#include "zapas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static const unsigned char MAGIA[8] = {'P', 'O', 'M', 'D', 'E', 'M', 'O', '\n'};
// Record tags.
static const unsigned char TAG_VSTUP = 0x10; // + slot
// Slot tags count up from 0x10, so a seventeenth slot would collide with this value.
static const unsigned char TAG_RIADOK = 0x20;
static const unsigned char TAG_UDALOST = 0x21; // from format 2 on
static const unsigned char TAG_DIGEST = 0x30;
static const unsigned char TAG_KONIEC = 0x3f;
static const unsigned char TAG_BEH = 0x80; // | (ticks - 1), 1..128 ticks
static const size_t MAX_HLAVICKA = 32768;  // 64 names of 255 bytes and the rest
// Lines applied in one tick: a network tick applies a budget of tens.
static const int MAX_RIADKOV_TIKU = 4096;

// ---------------------------------------------------------------- little-endian helpers

static void pis(std::vector<unsigned char>* v, uint64_t x, int bajtov) {
    // Low byte first on any machine: 0x1234 in 2 bytes becomes 0x34, 0x12. Bits above the given
    // width are dropped.
    for (int i = 0; i < bajtov; i++)
        v->push_back((unsigned char)(x >> (8 * i)));
}

static void pisText(std::vector<unsigned char>* v, const char* s, size_t max) {
    size_t n = strnlen(s, max);
    v->push_back((unsigned char)n);
    for (size_t i = 0; i < n; i++)
        v->push_back((unsigned char)s[i]);
}

// A bounded view of the bytes being read; any read past the end sets zle.
struct Citac {
    const unsigned char* d;
    size_t n, pos;
    // Once set it stays set and citaj returns 0, so a caller can read a row of fields and check
    // once at the end.
    bool zle;
};

// At most 8 bytes.
static uint64_t citaj(Citac* c, int bajtov) {
    // Compares with what is left rather than adding to pos; pos is tested first so that the
    // subtraction cannot go below zero.
    if (c->zle || c->pos > c->n || c->n - c->pos < (size_t)bajtov) {
        c->zle = true;
        return 0;
    }
    uint64_t x = 0;
    for (int i = 0; i < bajtov; i++)
        x |= (uint64_t)c->d[c->pos + i] << (8 * i);
    c->pos += (size_t)bajtov;
    return x;
}

static void preskoc(Citac* c, size_t bajtov) {
    if (c->zle || c->pos > c->n || c->n - c->pos < bajtov)
        c->zle = true;
    else
        c->pos += bajtov;
}

// A length byte and that many bytes into out (size cap > 255), without NULs.
static void citajText(Citac* c, char* out, size_t cap) {
    size_t n = (size_t)citaj(c, 1);
    out[0] = 0;
    // A zero byte inside the text would shorten it as a C string, so it is refused. On failure out
    // is left an empty string.
    if (c->zle || c->n - c->pos < n || n >= cap || memchr(c->d + c->pos, 0, n)) {
        c->zle = true;
        return;
    }
    memcpy(out, c->d + c->pos, n);
    out[n] = 0;
    c->pos += n;
}

// ---------------------------------------------------------------- writing

void demoZapisZacni(DemoZapis* z) {
    z->data.clear();
    z->data.reserve(16384);
    z->tik = 0;
    z->beh = 0;
    memset(z->vstup, 0, sizeof z->vstup);
    z->preplnene = false;
}

// Turns the pending ticks into run bytes: 300 ticks become 128, 128 and 44, stored as 0xff, 0xff,
// 0xab. It must run before another record is appended, or that record would land ahead of earlier
// ticks.
static void ukonciBeh(DemoZapis* z) {
    while (z->beh > 0) {
        int k = z->beh > 128 ? 128 : z->beh;
        z->data.push_back((unsigned char)(TAG_BEH | (k - 1)));
        z->beh -= k;
    }
}

// The file stays within its bound with room for the end record and the header.
static bool miesto(DemoZapis* z, size_t bajtov) {
    // preplnene is a latch: after the first refusal nothing more is recorded, even a smaller
    // record that would still fit, and the message is printed once.
    if (!z->preplnene && z->data.size() + bajtov + MAX_HLAVICKA + 64 > DEMO_MAX_VELKOST) {
        z->preplnene = true;
        fprintf(stderr, "demo: zaznam je plny, dalsie tiky sa nezaznamenaju\n");
    }
    return !z->preplnene;
}

void demoZapisVstup(DemoZapis* z, int slot, unsigned vstup) {
    // Only a change is stored; in replay the value holds until the slot's next record.
    if (slot < 0 || slot >= DEMO_SLOTOV || z->vstup[slot] == (unsigned char)vstup || !miesto(z, 8)) return;
    ukonciBeh(z);
    z->vstup[slot] = (unsigned char)vstup;
    z->data.push_back((unsigned char)(TAG_VSTUP + slot));
    z->data.push_back((unsigned char)vstup);
}

static void zapisText(DemoZapis* z, unsigned char tag, const char* text) {
    // Looking one byte past the limit tells a text of exactly DEMO_MAX_RIADOK from a longer one.
    // Empty, too long or multi-line text is dropped, as the reader would refuse the whole file
    // over it.
    size_t n = strnlen(text, DEMO_MAX_RIADOK + 1);
    if (n == 0 || n > (size_t)DEMO_MAX_RIADOK || memchr(text, '\n', n) || !miesto(z, n + 8)) return;
    ukonciBeh(z);
    z->data.push_back(tag);
    pis(&z->data, n, 2);
    z->data.insert(z->data.end(), text, text + n);
}

void demoZapisRiadok(DemoZapis* z, const char* riadok) {
    zapisText(z, TAG_RIADOK, riadok);
}

void demoZapisUdalost(DemoZapis* z, const char* udalost) {
    zapisText(z, TAG_UDALOST, udalost);
}

void demoZapisTik(DemoZapis* z) {
    // A tick's inputs and lines must be recorded before this call, because replay hands them out
    // ahead of the run that holds the tick. Once the file is full the count stops too.
    if (z->preplnene || z->tik >= DEMO_MAX_TIKOV) return;
    z->tik++;
    z->beh++;
}

void demoZapisDigest(DemoZapis* z, const DemoDigest& d) {
    // Only the tick just counted can have a digest; once counting has stopped at DEMO_MAX_TIKOV,
    // digests of later ticks no longer match and are dropped.
    if (!miesto(z, 32) || d.tik != z->tik) return;
    ukonciBeh(z);
    z->data.push_back(TAG_DIGEST);
    pis(&z->data, d.tik, 4);
    for (uint32_t c : d.cast)
        pis(&z->data, c, 4);
}

static void zapisHlavicku(std::vector<unsigned char>* v, const DemoHlavicka& h, uint32_t tikov) {
    for (unsigned char b : MAGIA)
        v->push_back(b);
    pis(v, DEMO_VERZIA_FORMATU, 2);
    // The length sits at bytes 10 to 13 and counts from the start of the file, signature included,
    // so it is also where the records begin.
    size_t dlzkaNa = v->size();
    pis(v, 0, 4); // header length, filled below
    pisText(v, h.verziaHry, sizeof h.verziaHry - 1);
    pisText(v, h.level, 255);
    pis(v, h.hashLevelu, 8);
    pis(v, h.seed, 8);
    pis(v, (uint64_t)h.cas, 8);
    pis(v, (uint64_t)h.siet, 1);
    // Values the reader would reject are pulled into range: 0 players become 1, and a ja or ai out
    // of range becomes 0.
    int hracov = h.pocetHracov < 1 ? 1 : h.pocetHracov > DEMO_MAX_HRACOV ? DEMO_MAX_HRACOV : h.pocetHracov;
    pis(v, (uint64_t)hracov, 1);
    pis(v, (uint64_t)(h.ja >= 0 && h.ja < hracov ? h.ja : 0), 1);
    pis(v, (uint64_t)h.pocetKol, 4);
    pis(v, (uint64_t)(h.ai >= 0 && h.ai <= 3 ? h.ai : 0), 1);
    pis(v, h.povolene & 0xffff, 2);
    pis(v, tikov, 4);
    for (int i = 0; i < hracov; i++)
        pisText(v, i < (int)h.mena.size() ? h.mena[i].c_str() : "", 255);
    uint32_t dlzka = (uint32_t)v->size();
    for (int i = 0; i < 4; i++)
        (*v)[dlzkaNa + i] = (unsigned char)(dlzka >> (8 * i));
}

// Writes out the pending run, then puts the file together. The tick count comes from z, not
// h.tikov, and goes into both the header and the end record, which the reader compares.
std::vector<unsigned char> demoZapisSubor(const DemoHlavicka& h, DemoZapis* z) {
    ukonciBeh(z);
    std::vector<unsigned char> v;
    v.reserve(z->data.size() + 1024);
    zapisHlavicku(&v, h, z->tik);
    v.insert(v.end(), z->data.begin(), z->data.end());
    v.push_back(TAG_KONIEC);
    pis(&v, z->tik, 4);
    return v;
}

// ---------------------------------------------------------------- reading

static bool chybne(std::string* chyba, const char* text) {
    if (chyba) *chyba = text;
    return false;
}

static bool citajHlavickuZ(Citac* c, DemoHlavicka* h, std::string* chyba) {
    // 8 signature bytes, 2 of version and 4 of length make the 14 that must be there before the
    // fields are read.
    if (c->n < 14 || memcmp(c->d, MAGIA, 8) != 0) return chybne(chyba, "not a Pomanci demo");
    c->pos = 8;
    h->verziaFormatu = (int)citaj(c, 2);
    if (h->verziaFormatu > DEMO_VERZIA_FORMATU || h->verziaFormatu < 1) {
        char t[160];
        snprintf(t, sizeof t, "demo format %d is not known to this version (it reads format %d)",
                 h->verziaFormatu, DEMO_VERZIA_FORMATU);
        return chybne(chyba, t);
    }
    uint32_t dlzka = (uint32_t)citaj(c, 4);
    if (dlzka > c->n || dlzka > MAX_HLAVICKA || dlzka < c->pos)
        return chybne(chyba, "the demo's header is cut off or damaged");
    // A second reader that ends where the header ends, so that no field can run on into the
    // records.
    Citac hc = {c->d, dlzka, c->pos, false};
    citajText(&hc, h->verziaHry, sizeof h->verziaHry);
    citajText(&hc, h->level, sizeof h->level);
    h->hashLevelu = citaj(&hc, 8);
    h->seed = citaj(&hc, 8);
    h->cas = (int64_t)citaj(&hc, 8);
    h->siet = (int)citaj(&hc, 1);
    h->pocetHracov = (int)citaj(&hc, 1);
    h->ja = (int)citaj(&hc, 1);
    h->pocetKol = (int)citaj(&hc, 4);
    h->ai = (int)citaj(&hc, 1);
    h->povolene = (unsigned)citaj(&hc, 2);
    h->tikov = (uint32_t)citaj(&hc, 4);
    // One check covers all the fields above: a cut header gives zeros and sets hc.zle. pocetKol
    // comes out negative when the top bit of its 4 bytes is set.
    bool zle = hc.zle || h->siet > 2 || h->pocetHracov < 1 || h->pocetHracov > DEMO_MAX_HRACOV ||
               h->ja >= h->pocetHracov || h->pocetKol < 0 || h->ai > 3 || h->tikov > DEMO_MAX_TIKOV ||
               !h->level[0];
    h->mena.clear();
    for (int i = 0; !zle && i < h->pocetHracov; i++) {
        char m[256];
        citajText(&hc, m, sizeof m);
        h->mena.push_back(m);
        zle = hc.zle;
    }
    // A later version of this format may append fields to the header: they are skipped.
    if (zle) return chybne(chyba, "the demo's header is cut off or damaged");
    // The name is taken from the file, so only a plain one passes: a/b, . and .. are refused,
    // while a..b is accepted.
    if (strchr(h->level, '/') || strcmp(h->level, "..") == 0 || strcmp(h->level, ".") == 0)
        return chybne(chyba, "the demo names a level outside the game's data folder");
    c->pos = dlzka;
    return true;
}

static bool zlyZaznam(std::string* chyba, size_t pos, const char* co) {
    char t[160];
    snprintf(t, sizeof t, "the demo is damaged at byte %zu (%s)", pos, co);
    return chybne(chyba, t);
}

// One pass over every record: each is whole, digests lie where their tick is, the end record closes
// the file and agrees with the header.
static bool skontrolujZaznamy(Citac* c, const DemoHlavicka& h, std::string* chyba) {
    uint32_t tik = 0;
    int riadkov = 0;
    while (c->pos < c->n) {
        size_t zac = c->pos;
        unsigned tag = (unsigned)citaj(c, 1);
        if (tag & TAG_BEH) {
            // 0x80 stands for 1 tick and 0xff for 128. The limit is tested after every run, so the
            // sum cannot overflow.
            tik += (tag & 0x7f) + 1;
            riadkov = 0;
            if (tik > DEMO_MAX_TIKOV) return zlyZaznam(chyba, zac, "too many ticks");
        } else if (tag >= TAG_VSTUP && tag < TAG_VSTUP + DEMO_SLOTOV) {
            unsigned v = (unsigned)citaj(c, 1);
            // Seven bits are known, and the pause bit is taken from slot 0 only.
            if (v & ~0x7fu || (tag != TAG_VSTUP && (v & DEMO_VSTUP_PAUZA)))
                return zlyZaznam(chyba, zac, "unknown input bits");
        } else if (tag == TAG_RIADOK || (tag == TAG_UDALOST && h.verziaFormatu >= 2)) {
            size_t n = (size_t)citaj(c, 2);
            // A cut length reads as 0 and is refused here as well. riadkov starts again at each
            // run byte, so the limit holds per tick.
            if (n == 0 || n > (size_t)DEMO_MAX_RIADOK || c->n - c->pos < n || memchr(c->d + c->pos, 0, n) ||
                memchr(c->d + c->pos, '\n', n) || ++riadkov > MAX_RIADKOV_TIKU)
                return zlyZaznam(chyba, zac, "bad network line");
            c->pos += n;
        } else if (tag == TAG_DIGEST) {
            uint32_t t = (uint32_t)citaj(c, 4);
            preskoc(c, 4 * DIGEST_CASTI);
            // After the run bytes 0xff and 0x80, tik is 129 and only a digest naming 129 is
            // accepted; one before the first tick never is.
            if (t != tik || t == 0) return zlyZaznam(chyba, zac, "a digest out of place");
        } else if (tag == TAG_KONIEC) {
            uint32_t t = (uint32_t)citaj(c, 4);
            if (c->zle || t != tik || t != h.tikov || c->pos != c->n)
                return zlyZaznam(chyba, zac, "the end does not match the header");
            return true;
        } else {
            return zlyZaznam(chyba, zac, "unknown record");
        }
        if (c->zle) return zlyZaznam(chyba, zac, "cut off");
    }
    return chybne(chyba, "the demo is cut off (no end record)");
}

// Reads a whole demo from memory. d gets its own copy of the bytes only after every record has
// passed, because replay reads them without bounds checks; d->h may already be filled when this
// fails.
bool demoCitaj(const unsigned char* data, size_t n, Demo* d, std::string* chyba) {
    if (n > DEMO_MAX_VELKOST) return chybne(chyba, "the demo is too large");
    Citac c = {data, n, 0, false};
    if (!citajHlavickuZ(&c, &d->h, chyba)) return false;
    size_t zac = c.pos;
    if (!skontrolujZaznamy(&c, d->h, chyba)) return false;
    d->data.assign(data, data + n);
    d->zaciatok = zac;
    return true;
}

// The file's bytes, up to limit: a regular file, opened without waiting on a pipe or a device.
static bool citajBajty(const char* cesta, size_t limit, std::vector<unsigned char>* out, std::string* chyba) {
    int fd = cesta ? open(cesta, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) return chybne(chyba, strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return chybne(chyba, "not a regular file");
    }
    if ((unsigned long long)st.st_size > DEMO_MAX_VELKOST) {
        close(fd);
        return chybne(chyba, "the demo is too large");
    }
    size_t chcem = (size_t)st.st_size < limit ? (size_t)st.st_size : limit;
    out->resize(chcem);
    size_t mam = 0;
    // read may deliver less than asked, so it is repeated, also after an interrupting signal. An
    // error or a file that has shrunk leaves out shorter, for the parser to judge.
    while (mam < chcem) {
        ssize_t r = read(fd, out->data() + mam, chcem - mam);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        mam += (size_t)r;
    }
    close(fd);
    out->resize(mam);
    return true;
}

bool demoCitajSubor(const char* cesta, Demo* d, std::string* chyba) {
    std::vector<unsigned char> b;
    if (!citajBajty(cesta, DEMO_MAX_VELKOST, &b, chyba)) return false;
    return demoCitaj(b.data(), b.size(), d, chyba);
}

// Reads no more than MAX_HLAVICKA bytes, the longest header accepted. The records are not looked
// at, so success does not mean the demo can be replayed.
bool demoCitajHlavicku(const char* cesta, DemoHlavicka* h, std::string* chyba) {
    std::vector<unsigned char> b;
    if (!citajBajty(cesta, MAX_HLAVICKA, &b, chyba)) return false;
    Citac c = {b.data(), b.size(), 0, false};
    return citajHlavickuZ(&c, h, chyba);
}

// ---------------------------------------------------------------- replay

void demoPrehravanieZacni(const Demo* d, DemoPrehravanie* p) {
    p->pos = d->zaciatok;
    p->tik = 0;
    p->beh = 0;
    memset(p->vstup, 0, sizeof p->vstup);
    p->koniec = false;
}

// The records were checked when the demo was read: here they are only taken apart.
bool demoDalsiTikSUdalostami(const Demo* d, DemoPrehravanie* p, std::vector<DemoZaznamTiku>* zaznamy) {
    // Takes records apart until a run byte gives ticks to spend. On true, p->vstup and the added
    // texts belong to tick p->tik. zaznamy is appended to, not cleared, and can gain texts
    // recorded after the last tick even when false is returned.
    const unsigned char* b = d->data.data();
    while (p->beh == 0 && !p->koniec) {
        unsigned tag = b[p->pos++];
        if (tag & TAG_BEH) {
            p->beh = (int)(tag & 0x7f) + 1;
        } else if (tag >= TAG_VSTUP && tag < TAG_VSTUP + DEMO_SLOTOV) {
            p->vstup[tag - TAG_VSTUP] = b[p->pos++];
        } else if (tag == TAG_RIADOK || tag == TAG_UDALOST) {
            size_t n = (size_t)b[p->pos] | (size_t)b[p->pos + 1] << 8;
            if (zaznamy)
                zaznamy->push_back(DemoZaznamTiku{tag == TAG_UDALOST, std::string((const char*)b + p->pos + 2, n)});
            p->pos += 2 + n;
        } else if (tag == TAG_DIGEST) {
            p->pos += 4 + 4 * DIGEST_CASTI; // a digest of the tick before: already compared
        } else {
            p->koniec = true;
        }
    }
    if (p->koniec) return false;
    p->beh--;
    p->tik++;
    return true;
}

bool demoDalsiTik(const Demo* d, DemoPrehravanie* p, std::vector<std::string>* riadky) {
    if (!riadky) return demoDalsiTikSUdalostami(d, p, nullptr);
    std::vector<DemoZaznamTiku> zaznamy;
    bool dalsi = demoDalsiTikSUdalostami(d, p, &zaznamy);
    for (DemoZaznamTiku& z : zaznamy)
        if (!z.udalost) riadky->push_back(std::move(z.text));
    return dalsi;
}

bool demoDigestPoTiku(const Demo* d, DemoPrehravanie* p, DemoDigest* out) {
    // Call it right after a tick: a digest is found only when the run is used up and it is the
    // very next record. Taking it moves pos on, so it is handed out once.
    if (p->beh != 0 || p->koniec || p->pos >= d->data.size() || d->data[p->pos] != TAG_DIGEST) return false;
    Citac c = {d->data.data(), d->data.size(), p->pos + 1, false};
    out->tik = (uint32_t)citaj(&c, 4);
    for (uint32_t& x : out->cast)
        x = (uint32_t)citaj(&c, 4);
    p->pos = c.pos;
    return true;
}

// ---------------------------------------------------------------- digests

static const uint64_t FNV_ZACIATOK = 14695981039346656037ull;

// 64-bit FNV-1a: the xor comes before the multiplication, and the product wraps modulo 2 to the
// 64th. Swapping the two would change the digests and level hashes that demos already hold.
static void fnv(uint64_t* h, const void* data, size_t n) {
    const unsigned char* b = (const unsigned char*)data;
    for (size_t i = 0; i < n; i++) {
        *h ^= b[i];
        *h *= 1099511628211ull;
    }
}

static void fnvInt(uint64_t* h, int32_t x) {
    // The bytes are split out by hand so that machines of either byte order get the same digest.
    uint32_t u = (uint32_t)x;
    unsigned char b[4] = {(unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16),
                          (unsigned char)(u >> 24)};
    fnv(h, b, 4);
}

uint64_t demoHashLevelu(char** lines) {
    uint64_t h = FNV_ZACIATOK;
    for (int i = 0; lines && lines[i]; i++) {
        fnv(&h, lines[i], strlen(lines[i]));
        // The line end keeps the lines ab, c apart from a, bc. Null lines give the bare starting
        // value.
        fnv(&h, "\n", 1);
    }
    return h;
}

static uint32_t zlozene(uint64_t h) {
    // Folds the upper half into the lower, so all 64 bits have a say in the 32 that are stored.
    return (uint32_t)(h ^ (h >> 32));
}

static uint32_t digestHracov(Bulanec* const* hraci) {
    uint64_t h = FNV_ZACIATOK;
    for (int i = 0; hraci && hraci[i]; i++) {
        const Bulanec* b = hraci[i];
        // The fields and their order are part of the recorded digest: adding, dropping or moving
        // one makes existing demos disagree. The array of players ends with a null pointer.
        const int32_t cisla[] = {b->id,
                                 b->x,
                                 b->y,
                                 b->smer,
                                 b->zbran,
                                 b->casStrelby,
                                 b->mrtvy,
                                 b->score,
                                 b->casNabijania,
                                 b->casPrehodenia,
                                 b->casTeleport,
                                 b->bonus,
                                 b->casBonus,
                                 b->ai};
        for (int32_t x : cisla)
            fnvInt(&h, x);
        for (int32_t n : b->naboje)
            fnvInt(&h, n);
    }
    return zlozene(h);
}

static uint32_t digestVeci(const Vec* zoznam) {
    uint64_t h = FNV_ZACIATOK;
    for (const Vec* v = zoznam; v; v = v->next) {
        // List order counts, so the same items in another order give another digest. The author
        // goes in by id, -1 for none, because a pointer can differ between runs.
        const int32_t cisla[] = {
            v->x, v->y, v->w, v->h, v->typ, v->zivot, v->odpocet, v->vybuchTyp, v->autor ? v->autor->id : -1};
        for (int32_t x : cisla)
            fnvInt(&h, x);
    }
    return zlozene(h);
}

static uint32_t digestStriel(const Strela* zoznam) {
    uint64_t h = FNV_ZACIATOK;
    for (const Strela* s = zoznam; s; s = s->next) {
        const int32_t cisla[] = {s->x,  s->y,       s->w,    s->h,    s->typ,  s->dx,
                                 s->dy, s->cakanie, s->duch, s->smer, s->mimo, s->autor ? s->autor->id : -1};
        for (int32_t x : cisla)
            fnvInt(&h, x);
    }
    return zlozene(h);
}

// Hashes four parts of the state separately, so that demoRozdiel can tell which of them differs.
// tik is stored as given and must equal the recorder's count for demoZapisDigest to keep it.
DemoDigest demoDigestZapasu(const Zapas* z, uint32_t tik) {
    DemoDigest d;
    d.tik = tik;
    uint64_t h = FNV_ZACIATOK;
    fnvInt(&h, z->kolo);
    fnvInt(&h, z->pauza);
    fnvInt(&h, z->casovacKoniec);
    d.cast[DIGEST_ZAPAS] = zlozene(h);
    d.cast[DIGEST_HRACI] = digestHracov(z->pole.armadaBulancov);
    d.cast[DIGEST_VECI] = digestVeci(z->pole.zoznamVeci);
    d.cast[DIGEST_STRELY] = digestStriel(z->pole.zoznamStrel);
    return d;
}

int demoRozdiel(const DemoDigest& a, const DemoDigest& b) {
    // Only the parts are compared, not tik, so the caller has to pair digests of the same tick.
    // When several differ the lowest index is returned.
    for (int i = 0; i < DIGEST_CASTI; i++)
        if (a.cast[i] != b.cast[i]) return i;
    return -1;
}

const char* demoNazovCasti(int cast) {
    // The names must stand in the order of the DIGEST_ indices. The -1 that demoRozdiel gives for
    // equal digests yields an empty string.
    static const char* const mena[DIGEST_CASTI] = {"match", "players", "items", "projectiles"};
    return cast >= 0 && cast < DIGEST_CASTI ? mena[cast] : "";
}
