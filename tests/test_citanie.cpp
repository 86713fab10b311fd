// The shared readers: numbers (level files, network messages, the settings) and level lines (the loader,
// the level index and the asset generator).
#include "citanie.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Each row gives the text, whether the whole of it must be a number, the allowed range and what
// must come back. A refused row expects 0 in the output as well, so a number out of range must not
// leak through the pointer.
TEST(Citanie, NumbersWholeOrAtTheStart) {
    struct Pripad {
        const char* text;
        bool cely; // the whole text must be the number
        long lo, hi;
        // vysledok is 1 for a number read, 0 for no number and -1 for a number outside lo..hi:
        // "11" within 0..10 gives -1, "5x" gives 0.
        int vysledok, hodnota;
        const char* zvysok;
    } pripady[] = {
        {"42", true, 0, 100, 1, 42, ""},
        {"-7", true, -10, 10, 1, -7, ""},
        {" 5", true, 0, 10, 1, 5, ""},
        {"5 ", true, 0, 10, 0, 0, ""},
        {"5x", true, 0, 10, 0, 0, ""},
        {"", true, 0, 10, 0, 0, ""},
        {"x", false, 0, 10, 0, 0, ""},
        {"11", true, 0, 10, -1, 0, ""},
        {"-1", true, 0, 10, -1, 0, ""},
        {"99999999999999999999", true, LONG_MIN, LONG_MAX, -1, 0, ""},
        {"2147483648", true, INT_MIN, INT_MAX, -1, 0, ""},
        {"-2147483648", true, INT_MIN, INT_MAX, 1, INT_MIN, ""},
        {"1 # mam pistol dual", false, INT_MIN, INT_MAX, 1, 1, " # mam pistol dual"},
        {"15#", false, 0, 100, 1, 15, "#"},
    };
    for (const Pripad& p : pripady) {
        int v = 0;
        const char* zvysok = nullptr;
        // A null last argument demands that the number fills the text, while a pointer allows a
        // rest and receives its start. Leading blanks pass and trailing ones do not: " 5" gives 1,
        // "5 " gives 0.
        EXPECT_EQ(textNaCislo(p.text, p.lo, p.hi, &v, p.cely ? nullptr : &zvysok), p.vysledok) << p.text;
        EXPECT_EQ(v, p.hodnota) << p.text;
        // The rest is compared only where it was asked for and a number was read; the other rows
        // say nothing about it.
        if (!p.cely && p.vysledok == 1) {
            EXPECT_STREQ(zvysok, p.zvysok) << p.text;
        }
    }
    EXPECT_EQ(textNaCislo(nullptr, 0, 1, nullptr), 0);
}

// What a typed field's number means: its leading number, 0 without one, the nearest int beyond.
TEST(Citanie, TheNumberATypedTextStartsWith) {
    struct Pripad {
        const char* text;
        int hodnota;
    } pripady[] = {
        {"15", 15},
        {"12abc", 12},
        {" 7", 7},
        {"+5", 5},
        {"-3", -3},
        {"", 0},
        {"abc", 0},
        {"- 4", 0},
        {"2147483647", INT_MAX},
        {"4294967297", INT_MAX},
        {" -99999999999x", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    // Numbers beyond int stop at the nearest limit instead of wrapping: 4294967297 is 2^32 + 1 and
    // would become 1 if cut to 32 bits, but INT_MAX is expected. A sign must touch its digits, so
    // "- 4" gives 0.
    for (const Pripad& p : pripady)
        EXPECT_EQ(cisloNaZaciatku(p.text), p.hodnota) << p.text;
    EXPECT_EQ(cisloNaZaciatku(nullptr), 0);
}

TEST(Citanie, LevelLinesByKindWithTheirNumbersAndName) {
    struct Pripad {
        std::string riadok;
        // LEVEL_INY marks a line that does not begin with a known keyword, also when only a
        // leading blank hides it. -1 marks a known keyword whose numbers or name are wrong.
        int druh;
        std::vector<int> cisla;
        // Null stands for the name of 255 letters b, the longest one accepted; 256 letters are
        // refused, even in an extra word after a good name.
        const char* meno;
    } pripady[] = {
        {"SETPLOCHA bg.png", LEVEL_SETPLOCHA, {}, "bg.png"},
        {"ADD 1 2 3 4 5 6 7 8 9 w.png", LEVEL_ADD, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "w.png"},
        {"ADDX 1 2 3 4 5 6 7 8 9 w.png", LEVEL_ADD, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "w.png"},
        {"ADD\t-1 2 3 4 5 6 7 8 9 w.png extra", LEVEL_ADD, {-1, 2, 3, 4, 5, 6, 7, 8, 9}, "w.png"},
        {"ANIMACIA 1 2 3 4 5 6 7 8 9 10 11 a.png",
         LEVEL_ANIMACIA,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         "a.png"},
        {"ROBOTS 1 2 3 4 5 6 7 8 2 3 11 r.png", LEVEL_ROBOT, {1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 11}, "r.png"},
        {"TELEPORT 1 2 3 4 t.png", LEVEL_TELEPORT, {1, 2, 3, 4}, "t.png"},
        {"TRUBKA 1 2 3 4 8 1 2 p.png", LEVEL_TRUBKA, {1, 2, 3, 4, 8, 1, 2}, "p.png"},
        {"SETMUSIC m.ogg", LEVEL_SETMUSIC, {}, "m.ogg"},
        {"SCREEN x.png", LEVEL_INY, {}, ""},
        {"TITLE en Hello", LEVEL_INY, {}, ""},
        {" ADD 1 2 3 4 5 6 7 8 9 w.png", LEVEL_INY, {}, ""},
        {"", LEVEL_INY, {}, ""},
        {"ADD 1 2 3 4 5 6 7 8 w.png", -1, {}, ""},
        {"ADD 1 2 3 4 5 6 7 8 9", -1, {}, ""},
        {"ADD 1 2 x 4 5 6 7 8 9 w.png", -1, {}, ""},
        {"ADD 1 2 3 4 5 6 7 8 99999999999 w.png", -1, {}, ""},
        {"ADD 1000000 -1000000 3 4 5 6 7 8 9 w.png",
         LEVEL_ADD,
         {1000000, -1000000, 3, 4, 5, 6, 7, 8, 9},
         "w.png"},
        {"ADD 1 2 1000001 4 5 6 7 8 9 w.png", -1, {}, ""},
        {"ANIMACIA 1 2 422222220 4 5 6 7 8 9 10 11 a.png", -1, {}, ""},
        {"TRUBKA 1 2 3 4 8 1 -1000001 p.png", -1, {}, ""},
        {"ADD 1 2 3 4 5 6 7 8 9 " + std::string(256, 'a'), -1, {}, ""},
        {"ADD 1 2 3 4 5 6 7 8 9 w.png " + std::string(256, 'a'), -1, {}, ""},
        {"ADD 1 2 3 4 5 6 7 8 9 " + std::string(255, 'b'), LEVEL_ADD, {1, 2, 3, 4, 5, 6, 7, 8, 9}, nullptr},
        {"SETPLOCHA", -1, {}, ""},
    };
    for (const Pripad& p : pripady) {
        ZaznamLevelu z;
        EXPECT_EQ(citajRiadokLevelu(p.riadok.c_str(), &z), p.druh) << p.riadok;
        // For refused and other lines only the return value is checked, not what was left in z.
        if (p.druh <= 0) continue;
        EXPECT_EQ(z.druh, p.druh);
        // Building the vector from pocetCisel entries checks the count together with the values.
        // Numbers reach from -1000000 to 1000000; one step beyond refuses the line.
        EXPECT_EQ(std::vector<int>(z.cisla, z.cisla + z.pocetCisel), p.cisla) << p.riadok;
        EXPECT_STREQ(z.meno, p.meno ? p.meno : std::string(255, 'b').c_str()) << p.riadok;
    }
    EXPECT_STREQ(nazovDruhuLevelu(LEVEL_TRUBKA), "TRUBKA");
    EXPECT_STREQ(nazovDruhuLevelu(LEVEL_INY), "");
    // An unknown kind gives an empty text, not null, so the result can be printed without a check.
    EXPECT_STREQ(nazovDruhuLevelu(99), "");
}

// A level names files inside its data folder only.
TEST(Citanie, ALevelNamesPlainFileNamesOnly) {
    struct Pripad {
        const char* meno;
        int dobre;
    } pripady[] = {{"bg.png", 1},       {"..x.png", 1},  {".skryty.png", 1}, {"../../etc/passwd", 0},
                   {"/dev/zero", 0},    {"..", 0},       {".", 0},           {"", 0},
                   {"image/bg.png", 0}, {"a\\..\\b", 0}, {"bg.png/", 0}};
    for (const Pripad& p : pripady) {
        EXPECT_EQ(jeMenoSuboru(p.meno), p.dobre) << p.meno;
        ZaznamLevelu z;
        std::string riadok = std::string("SETMUSIC ") + p.meno;
        // The same rule must hold inside a level line: a bad file name makes the whole line -1.
        // The empty name becomes "SETMUSIC " with nothing after the blank.
        EXPECT_EQ(citajRiadokLevelu(riadok.c_str(), &z), p.dobre ? LEVEL_SETMUSIC : -1) << riadok;
        // A refused name is still stored, so "/dev/zero" returns -1 and yet stands in z.meno,
        // where a message can quote it.
        if (p.meno[0]) {
            EXPECT_STREQ(z.meno, p.meno);
        }
    }
    EXPECT_EQ(jeMenoSuboru(nullptr), 0);
}

// The value begins at the given offset once the prefix matches, and the prefix need not end at a
// word. Code telling SCREEN from SCREENSHADOW must therefore test the longer word first. A line
// shorter than the offset gives null: "SCREEN" has 6 characters and offset 7, while "SCREEN "
// gives an empty value.
TEST(Citanie, HeaderValuesByPrefixAndOffset) {
    EXPECT_STREQ(hlavickaLevelu("SCREEN shot.png", "SCREEN", 7), "shot.png");
    EXPECT_STREQ(hlavickaLevelu("SCREENSHADOW dim.png", "SCREEN", 7), "HADOW dim.png"); // SCREEN comes first
    EXPECT_STREQ(hlavickaLevelu("SCREENSHADOW dim.png", "SCREENSHADOW", 13), "dim.png");
    EXPECT_STREQ(hlavickaLevelu("TITLE en  A level", "TITLE en", 8), "  A level");
    EXPECT_EQ(hlavickaLevelu("SCREEN", "SCREEN", 7), nullptr);
    EXPECT_STREQ(hlavickaLevelu("SCREEN ", "SCREEN", 7), "");
    EXPECT_EQ(hlavickaLevelu("screen x.png", "SCREEN", 7), nullptr);
    EXPECT_EQ(hlavickaLevelu(nullptr, "SCREEN", 7), nullptr);
}
