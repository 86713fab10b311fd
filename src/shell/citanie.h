// The readers of numbers and of level lines, shared by the game's loaders, the level index, the
// network messages, the settings and the asset generator (so this module needs nothing but the C
// library).
#pragma once
#include <cstddef>

// The decimal integer at the start of text (blanks before it skipped), within lo..hi. With zvysok
// null the number must be the whole text; otherwise *zvysok gets what follows it. 1 for a number, 0
// when there is none (or more than a number where the whole text must be one), -1 for a number outside
// lo..hi (out untouched unless 1).
int textNaCislo(const char* text, long lo, long hi, int* out, const char** zvysok = nullptr);
// The number a typed text starts with, what follows it ignored: 0 when it starts with none, INT_MAX or
// INT_MIN when it does not fit an int.
int cisloNaZaciatku(const char* text);

// Level line kinds, in the order the loader tests their keywords (by prefix: ADDX is ADD).
enum {
    LEVEL_INY = 0, // any other line: notes, header lines, lines starting with a blank
    LEVEL_SETPLOCHA,
    LEVEL_ADD,
    LEVEL_ANIMACIA,
    LEVEL_ROBOT,
    LEVEL_TELEPORT,
    LEVEL_TRUBKA,
    LEVEL_SETMUSIC,
    LEVEL_POCET_DRUHOV
};

struct ZaznamLevelu {
    int druh;      // LEVEL_*
    int cisla[11]; // the numbers after the keyword, in file order
    int pocetCisel;
    char meno[256]; // the last word, a file name without folder
};

// Every number of a level line lies within plus or minus this. The field is 640x430, so nothing
// meaningful is near it, and the sums the match forms of a few of them (a place plus a size plus a
// margin) always fit an int.
const long MAX_CISLO_LEVELU = 1000000;

// A name a level may give for a picture or music: a plain file name, so that it names a file inside
// the data folder and nothing else ("../x", "/dev/zero" and "." are not).
int jeMenoSuboru(const char* meno);

// One level line read into z: its kind, or -1 when it names a keyword but is no valid record (too few
// words, a word that is no number within MAX_CISLO_LEVELU, a word longer than 255 characters, a name
// that jeMenoSuboru refuses; z->meno then holds that name).
int citajRiadokLevelu(const char* riadok, ZaznamLevelu* z);
const char* nazovDruhuLevelu(int druh); // "ADD", ...; "" for LEVEL_INY
// A header line's value: the line from `odsadenie` on when it begins with kluc (case-sensitive), else
// null; a line too short to hold a value has none either.
const char* hlavickaLevelu(const char* riadok, const char* kluc, size_t odsadenie);
