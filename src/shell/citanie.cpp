// Number and level-line readers.
#include "citanie.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int textNaCislo(const char* text, long lo, long hi, int* out, const char** zvysok) {
    if (!text) return 0;
    // strtol sets errno on overflow but never clears it; an old ERANGE would turn a good number
    // into -1.
    errno = 0;
    char* koniec = nullptr;
    long v = strtol(text, &koniec, 10);
    if (koniec == text) return 0;
    // Comes before the range test, so "99999999999x" as a whole text is no number (0), not one out
    // of range (-1).
    if (!zvysok && *koniec) return 0;
    if (errno == ERANGE || v < lo || v > hi) return -1;
    if (zvysok) *zvysok = koniec;
    if (out) *out = (int)v;
    return 1;
}

int cisloNaZaciatku(const char* text) {
    int v = 0;
    const char* zvysok = nullptr;
    // Both 1 and 0 end here, v still being 0 when no number was found. Only -1 goes on, so text is
    // not null below.
    if (textNaCislo(text, INT_MIN, INT_MAX, &v, &zvysok) >= 0) return v;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        text++;
    return *text == '-' ? INT_MIN : INT_MAX;
}

// Indexed by LEVEL_*, like pocetCisel. The empty first entry is a prefix of any line, so the
// search for a keyword must start at 1.
static const char* const kluce[LEVEL_POCET_DRUHOV] = {"",      "SETPLOCHA", "ADD",    "ANIMACIA",
                                                      "ROBOT", "TELEPORT",  "TRUBKA", "SETMUSIC"};
// Numbers before the file name, by kind.
static const int pocetCisel[LEVEL_POCET_DRUHOV] = {0, 0, 9, 11, 11, 4, 7, 0};

const char* nazovDruhuLevelu(int druh) {
    return druh >= 0 && druh < LEVEL_POCET_DRUHOV ? kluce[druh] : "";
}

static bool jeMedzera(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next word of *s into slovo (at most 255 characters); false at the end or for a longer word.
static bool dalsieSlovo(const char** s, char* slovo, bool* dlhe) {
    const char* c = *s;
    while (jeMedzera(*c))
        c++;
    if (!*c) return false;
    const char* zac = c;
    while (*c && !jeMedzera(*c))
        c++;
    size_t dlzka = (size_t)(c - zac);
    *s = c;
    // 255 characters and the closing zero fill the callers' 256 bytes. *s has already moved past
    // the long word, and *dlhe tells this false from the one at the line's end.
    if (dlzka > 255) {
        *dlhe = true;
        return false;
    }
    memcpy(slovo, zac, dlzka);
    slovo[dlzka] = 0;
    return true;
}

// "TELEPORT 1 2 3 4 a.bmp" gives 4 numbers and the name. After -1 z->druh keeps the keyword's kind
// and z->cisla may be partly filled, but z->pocetCisel stays 0.
int citajRiadokLevelu(const char* riadok, ZaznamLevelu* z) {
    z->druh = LEVEL_INY;
    z->pocetCisel = 0;
    z->meno[0] = 0;
    if (!riadok) return LEVEL_INY;
    for (int d = 1; d < LEVEL_POCET_DRUHOV; d++)
        if (strncmp(riadok, kluce[d], strlen(kluce[d])) == 0) {
            z->druh = d;
            break;
        }
    if (z->druh == LEVEL_INY) return LEVEL_INY;
    // The keyword, the numbers, the name: exactly that many words count, more are ignored.
    const char* s = riadok;
    char slovo[256];
    bool dlhe = false;
    int treba = pocetCisel[z->druh];
    // Skips the keyword's whole word, so what is joined to it, as the 5 in "ADD5", is not read as
    // a number.
    if (!dalsieSlovo(&s, slovo, &dlhe)) return -1;
    for (int i = 0; i < treba; i++)
        if (!dalsieSlovo(&s, slovo, &dlhe) ||
            textNaCislo(slovo, -MAX_CISLO_LEVELU, MAX_CISLO_LEVELU, &z->cisla[i]) != 1)
            return -1;
    // Read straight into z->meno, so a refused name stays there for the caller.
    if (!dalsieSlovo(&s, z->meno, &dlhe) || !jeMenoSuboru(z->meno)) return -1;
    // A longer word further on still makes the record bad, as a whole-line split would.
    while (dalsieSlovo(&s, slovo, &dlhe)) {
    }
    if (dlhe) return -1;
    z->pocetCisel = treba;
    return z->druh;
}

int jeMenoSuboru(const char* meno) {
    if (!meno || !*meno || strcmp(meno, ".") == 0 || strcmp(meno, "..") == 0) return 0;
    return strchr(meno, '/') == nullptr && strchr(meno, '\\') == nullptr;
}

const char* hlavickaLevelu(const char* riadok, const char* kluc, size_t odsadenie) {
    if (!riadok || !kluc || strncmp(riadok, kluc, strlen(kluc)) != 0) return nullptr;
    // A line exactly odsadenie long passes and gives an empty text, not null. The result points
    // into riadok and lives only as long as it.
    if (strlen(riadok) < odsadenie) return nullptr;
    return riadok + odsadenie;
}
