// The language table: choosing the code, loading the file into its numbered rows, and the five shipped files.
#include "interface.h"
#include "jazyk.h"
#include "testenv.h"
#include "w32func.h"

#include <SDL/SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Tests how the game picks a two-letter language code and fills its numbered table of texts from a
// file. A test first makes a fresh home, with or without a saved choice, may then change into a
// temporary folder with its own lang/ directory, and at last runs initJazyk() or kodJazyk() and
// reads the result through the getters and Text(). The saved choice, the working folder and the
// locale variables are process-wide state, so they must be set before the load. The order of the
// codes here matters as well: the number getJazyk() returns is the position in this array plus
// one.
const char* const kody[] = {"sk", "cz", "en", "fr", "ru"};

// The environment variable wins over the path compiled in as the macro of the same name, so a
// built test program can be pointed at another game folder.
std::string hra() {
    const char* g = getenv("POMANCI_GAME_DIR");
    return g ? g : POMANCI_GAME_DIR;
}

// A home with the language choice in it (or none when kod is null).
void domovSJazykom(const char* kod) {
    testDomov();
    testing::internal::CaptureStdout();
    vytvorDomovskyAdresar();
    testing::internal::GetCapturedStdout();
    if (kod) testZapisSubor(std::string(getDomovskyAdresar()) + "/language", kod);
}

// A working folder of our own whose lang/ holds one language file.
void vlastnyJazyk(const std::string& kod, const std::string& obsah) {
    std::string d = testDocasnyAdresar("lang");
    mkdir((d + "/lang").c_str(), 0755);
    testZapisSubor(d + "/lang/" + kod + ".lang", obsah);
    // ASSERT_EQ returns from the function it stands in, so this helper has to return void.
    ASSERT_EQ(chdir(d.c_str()), 0);
}

// Element 0 is the font line, so the text with a given id stands at id + 1. A newline at the end
// of the file adds no empty element, and a file that cannot be opened gives an empty vector, which
// the callers' size checks catch.
std::vector<std::string> riadkySuboru(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> v;
    for (std::string l; std::getline(f, l);)
        v.push_back(l);
    return v;
}

// Loads the table and drops what it prints to stdout. Google Test allows one capture per stream at
// a time, so a test that checks stdout calls initJazyk() itself, while a stderr capture may be
// open around this call.
void nacitaj() {
    testing::internal::CaptureStdout();
    initJazyk();
    testing::internal::GetCapturedStdout();
}

} // namespace

TEST(Jazyk, MissingChoiceIsCreatedAsEnglish) {
    // With no saved choice the locale decides, so the variables of the machine running the test
    // have to go before English can be expected.
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(v);
    domovSJazykom(nullptr);
    std::string cesta = std::string(getDomovskyAdresar()) + "/language";
    testing::internal::CaptureStdout();
    initJazyk();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Language config file " + cesta + " not found, creating new one...\nLanguage: en\n");
    EXPECT_EQ(testCitajSubor(cesta), "en\n");
    EXPECT_STREQ(getJazykStr(), "en");
    EXPECT_EQ(getJazyk(), 3);
    EXPECT_STREQ(Text(13), "Play");
    EXPECT_STREQ(getJazykFont(), "DejaVuSans.ttf");
    EXPECT_EQ(getJazykFontSize(), 16);
    // Ids just outside the table at both ends give an empty string, not a null pointer, so callers
    // can draw the result without a check.
    EXPECT_STREQ(Text(-1), "");
    EXPECT_STREQ(Text(POCET_TEXTOV), "");
}

TEST(Jazyk, EachShippedLanguageLoadsItsNumberAndItsCredits) {
    for (int i = 0; i < 5; i++) {
        domovSJazykom((std::string(kody[i]) + "\n").c_str());
        nacitaj();
        EXPECT_EQ(getJazyk(), i + 1) << kody[i];
        EXPECT_STREQ(getJazykStr(), kody[i]);
        // The expected rows are read straight from the file, independently of the loader. The
        // exact size check below comes first because r[id + 1] would otherwise run past the end of
        // a short file.
        std::vector<std::string> r = riadkySuboru(hra() + "/lang/" + kody[i] + ".lang");
        ASSERT_EQ(r.size(), (size_t)POCET_TEXTOV + 1) << kody[i];
        for (int id = 0; id < POCET_TEXTOV; id++)
            EXPECT_EQ(Text(id), r[id + 1]) << kody[i] << " id " << id;
    }
    // The loop wrote the code with a newline; a choice file that ends right after the two letters
    // must work too.
    domovSJazykom("cz");
    nacitaj();
    EXPECT_EQ(getJazyk(), 2);
    EXPECT_STREQ(Text(9), "Nastavení");
}

// Each case is a whole language file with the texts, font and size it must give. A row that is
// cut, empty or ended by a carriage return must not shift the rows after it, since a text is found
// by its row number alone.
TEST(Jazyk, ShortLongAndCrlfFilesStayInTheirRows) {
    std::vector<std::string> anglicky = riadkySuboru(hra() + "/lang/en.lang");
    ASSERT_EQ(anglicky.size(), (size_t)POCET_TEXTOV + 1);
    // A row keeps at most 254 bytes. The other 46 of these 300 must be skipped up to the newline,
    // or they would become the text of id 1 in place of "dalsi".
    std::string dlhy(300, 'x');
    // The letter takes bytes 254 and 255, so a plain cut at 254 would keep half of it and leave
    // invalid UTF-8. The whole letter is dropped instead and 253 bytes remain.
    std::string dlhyUtf8 = std::string(253, 'a') + "\xc4\x8d" + "koniec"; // a 2-byte letter at the cut
    struct Pripad {
        const char* co;
        std::string obsah;
        std::vector<std::string> texty; // ids 0.. that are checked ("" shows English); the rest English
        std::string font;
        // Sizes 6 and 48 are the accepted ends of the range. A number outside it, such as 2, 3000
        // or -16, becomes 16, while a font line with no number at all gives 0.
        int velkost;
    } pripady[] = {
        {"short file", "font F.ttf 12\nnula\njedna\n", {"nula", "jedna"}, "F.ttf", 12},
        {"no final newline", "font F.ttf 12\nnula\njedna", {"nula", "jedna"}, "F.ttf", 12},
        {"long line cut, the next id intact",
         "font F.ttf 14\n" + dlhy + "\ndalsi\n",
         {dlhy.substr(0, 254), "dalsi"},
         "F.ttf",
         14},
        {"cut before a split letter",
         "f F.ttf 14\n" + dlhyUtf8 + "\nb\n",
         {std::string(253, 'a'), "b"},
         "F.ttf",
         14},
        {"carriage returns", "font F.ttf 18\r\nnula\r\n\r\ndva\r\n", {"nula", "", "dva"}, "F.ttf", 18},
        {"no size", "font F.ttf\nnula\n", {"nula"}, "F.ttf", 0},
        {"smallest size", "font F.ttf 6\n", {}, "F.ttf", 6},
        {"largest size", "font F.ttf 48\n", {}, "F.ttf", 48},
        {"huge size takes the usual one", "font F.ttf 3000\nnula\n", {"nula"}, "F.ttf", 16},
        {"tiny size takes the usual one", "font F.ttf 2\n", {}, "F.ttf", 16},
        {"negative size takes the usual one", "font F.ttf -16\n", {}, "F.ttf", 16},
    };
    for (const Pripad& p : pripady) {
        // The code xx is outside the five known ones but is accepted because its file exists; its
        // language number is then 0.
        domovSJazykom("xx\n");
        vlastnyJazyk("xx", p.obsah);
        nacitaj();
        EXPECT_EQ(getJazyk(), 0) << p.co;
        EXPECT_STREQ(getJazykFont(), p.font.c_str()) << p.co;
        EXPECT_EQ(getJazykFontSize(), p.velkost) << p.co;
        // The ids from POCET_STARYCH_TEXTOV on are left to the next test.
        for (int id = 0; id < POCET_STARYCH_TEXTOV; id++) {
            std::string cakane = id < (int)p.texty.size() ? p.texty[id] : "";
            // Covers both a row the case does not list and one listed as "", such as id 1 of the
            // carriage return case, where the line holds only "\r" and counts as empty.
            if (cakane.empty()) cakane = anglicky[id + 1];
            EXPECT_EQ(Text(id), cakane) << p.co << " id " << id;
        }
    }
}

// A language file from before the later ids shows them in English; a file that has them shows its
// own, and an empty row among them falls back alone.
TEST(Jazyk, LaterIdsFallBackWhenTheFileLacksThem) {
    // The English texts of the later ids in id order: entry i belongs to id POCET_STARYCH_TEXTOV +
    // i. They are spelled out here, so a changed wording in the table has to be changed here too.
    const char* const stare[] = {"Back",
                                 "Next",
                                 "AI :",
                                 "Ok",
                                 "player",
                                 "Name",
                                 "Score",
                                 "Results",
                                 "A server takes 0 to %d clients.",
                                 "Connection to the server failed.",
                                 "Controls",
                                 "Defaults",
                                 "Cancel",
                                 "Move",
                                 "Keep both",
                                 "Press a key, or a pad button, stick or hat. Esc cancels.",
                                 "%s is already bound to %s.",
                                 "Move up",
                                 "Move down",
                                 "Move left",
                                 "Move right",
                                 "Shoot",
                                 "Switch weapon",
                                 "Pause (both)",
                                 "English",
                                 "Language of the game:<click for the next one",
                                 "Window",
                                 "Window, fit",
                                 "Full screen",
                                 "Display:<click for the next choice",
                                 "The SDL library scales<the window itself",
                                 "Keys and pads<of both players",
                                 "Click a slot and press a key; a right click clears it.",
                                 "The key table could not be saved.",
                                 "Every action needs a key: %s has none.",
                                 "Find games",
                                 "Searching...",
                                 "No games found. Perhaps:",
                                 "no server on this network,",
                                 "a firewall blocks UDP on the port,",
                                 "the server is on another port.",
                                 "%s left",
                                 "Connection to the server was lost.",
                                 "Connected, waiting for %d more players",
                                 "classic",
                                 "normal",
                                 "hard",
                                 "Demos",
                                 "Level",
                                 "Date",
                                 "Players",
                                 "Length",
                                 "No demos yet: every match is recorded here.",
                                 "This demo cannot be played: %s",
                                 "The replay differs from the recording at tick %u: %s.",
                                 "the round or the pause",
                                 "the players",
                                 "the items",
                                 "the projectiles",
                                 "paused",
                                 "Space pause · 1, 2, 3 speed · Esc back",
                                 "Last joined",
                                 "Draw"};
    const int n = (int)(sizeof stare / sizeof stare[0]);
    // A newer file names every later id; one with a row left empty and the rest missing falls back.
    std::string vsetky;
    std::vector<std::string> pismena, prazdny;
    for (int i = 0; i < n; i++) {
        // Gives each later row a different text of one byte, so a shift by even one row shows.
        // With 63 rows the last is 'A' + 62 = 127, the highest code that is still a single byte in
        // UTF-8.
        pismena.push_back(std::string(1, (char)('A' + i)));
        vsetky += pismena.back() + "\n";
        // Matches the file ending "A\n\nC\n": row 0 is A, row 1 is empty and shows "Next", row 2
        // is C, and from row 3 on the file has ended and the English texts stand.
        prazdny.push_back(i == 0 ? "A" : i == 2 ? "C" : stare[i]);
    }
    // A text added to the table without its line in the list above stops the test here, before any
    // comparison.
    ASSERT_EQ(n, POCET_TEXTOV - POCET_STARYCH_TEXTOV);
    std::string hlavicka = "font F.ttf 12\n";
    // Fills the old ids with t0 to t58, so whatever a case appends starts exactly at the first
    // later id.
    for (int id = 0; id < POCET_STARYCH_TEXTOV; id++)
        hlavicka += "t" + std::to_string(id) + "\n";
    struct Pripad {
        const char* co;
        std::string koniec;
        std::vector<std::string> cakane;
    } pripady[] = {
        {"old file", "", {stare, stare + n}},
        {"new file", vsetky, pismena},
        {"one empty row, the rest missing", "A\n\nC\n", prazdny},
    };
    for (const Pripad& p : pripady) {
        domovSJazykom("xx\n");
        vlastnyJazyk("xx", hlavicka + p.koniec);
        nacitaj();
        // The last old row must still be its own, which shows that the fallback begins after it
        // and not a row early.
        EXPECT_STREQ(Text(POCET_STARYCH_TEXTOV - 1), "t58") << p.co;
        // Rows past those a case lists are missing from its file: they fall back as well.
        for (int i = 0; i < n; i++)
            EXPECT_EQ(Text(POCET_STARYCH_TEXTOV + i), i < (int)p.cakane.size() ? p.cakane[i] : stare[i])
                << p.co << " id " << POCET_STARYCH_TEXTOV + i;
        EXPECT_STREQ(Text(POCET_TEXTOV), "") << p.co;
    }
}

// A language file with lines missing or empty shows English there (never a blank button) and says
// once how many it lacks; the English fallback is the shipped English file, id for id.
TEST(Jazyk, EveryMissingOrEmptyIdShowsEnglishAndTheCountIsSaidOnce) {
    std::vector<std::string> anglicky = riadkySuboru(hra() + "/lang/en.lang");
    ASSERT_EQ(anglicky.size(), (size_t)POCET_TEXTOV + 1);
    std::string plny = "font F.ttf 12\n";
    for (int id = 0; id < POCET_TEXTOV; id++)
        plny += "t" + std::to_string(id) + "\n";
    struct Pripad {
        const char* co;
        std::string obsah;
        // The number of ids the file leaves without a text. In the second case only t0 and t2 are
        // there, so the empty id 1 and all ids from 3 up count as lacking: POCET_TEXTOV - 2.
        int chyba;
    } pripady[] = {
        {"only the font line", "font F.ttf 12\n", POCET_TEXTOV},
        {"an empty row and a blank file end", "font F.ttf 12\nt0\n\nt2\n", POCET_TEXTOV - 2},
        {"every row", plny, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        domovSJazykom("xx\n");
        vlastnyJazyk("xx", p.obsah);
        testing::internal::CaptureStderr();
        nacitaj();
        std::string err = testing::internal::GetCapturedStderr();
        // The empty first element makes the index equal to the line number counted from one. The
        // font line is then riadky[1] and the text of an id is riadky[id + 2].
        std::vector<std::string> riadky = {""};
        // Takes a line only when a newline ends it, which holds for the three files above; a last
        // line without one would be left out of the expectation.
        for (size_t z = 0, k; (k = p.obsah.find('\n', z)) != std::string::npos; z = k + 1)
            riadky.push_back(p.obsah.substr(z, k - z));
        for (int id = 0; id < POCET_TEXTOV; id++) {
            std::string vlastny = id + 2 < (int)riadky.size() ? riadky[id + 2] : "";
            EXPECT_EQ(Text(id), vlastny.empty() ? anglicky[id + 1] : vlastny) << "id " << id;
        }
        std::string veta = p.chyba ? "Language file ./lang/xx.lang lacks " + std::to_string(p.chyba) +
                                         " of " + std::to_string(POCET_TEXTOV) +
                                         " texts (missing or empty): shown in English\n"
                                   : "";
        // Comparing the whole of stderr, and not searching in it, proves that the sentence comes
        // once and that a complete file says nothing.
        EXPECT_EQ(err, veta);
    }
}

// Leading blanks are skipped and the next two characters are the code, so "  fr" gives fr and
// "enx" gives en. When those two are no usable code, English is taken and the file is rewritten.
TEST(Jazyk, CodeReadsTwoLettersAndMendsAnEmptyOrUnknownChoice) {
    struct Pripad {
        const char* subor;
        const char* kod;
        int cislo;
        bool prepisany; // the file was mended to "en"
    } pripady[] = {{"ru extra\n", "ru", 5, false}, {"  fr\n", "fr", 4, false},
                   {"enx\n", "en", 3, false},      {"", "en", 3, true},
                   {"\n\n", "en", 3, true},        {"de\n", "en", 3, true},
                   {"../x\n", "en", 3, true},      {"e\xc4\n", "en", 3, true}};
    for (const Pripad& p : pripady) {
        domovSJazykom(p.subor);
        std::string cesta = std::string(getDomovskyAdresar()) + "/language";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(kodJazyk(), 0);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("Language: ") + p.kod + "\n");
        EXPECT_STREQ(getJazykStr(), p.kod);
        EXPECT_EQ(getJazyk(), p.cislo) << p.subor;
        // A usable choice leaves the file exactly as it was, even with extra text after the code:
        // "ru extra\n" is not tidied to "ru\n".
        EXPECT_EQ(testCitajSubor(cesta), p.prepisany ? "en\n" : p.subor) << p.subor;
        EXPECT_EQ(err,
                  p.prepisany ? "Language config file " + cesta + " holds no known language, using en\n" : "")
            << p.subor;
    }
}

namespace {

// Sets the four locale variables (null unsets one) for one first start.
void lokala(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const char* mena[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    const char* hodnoty[] = {language, lcAll, lcMessages, lang};
    for (int i = 0; i < 4; i++) {
        if (hodnoty[i])
            setenv(mena[i], hodnoty[i], 1);
        else
            unsetenv(mena[i]);
    }
}

// Stands in for the function that opens files for writing. On Linux /dev/full opens normally and
// fails with "no space left" once data is written out, so the error appears after a successful
// open. The requested path is ignored and is not created.
FILE* otvorPlnyDisk(const char*, const char* mod) {
    return fopen("/dev/full", mod);
}

} // namespace

// LANGUAGE is a list tried from left to right: "de:ru" skips de and gives ru. An empty LANGUAGE
// counts as unset. Of the others the first one set decides alone, even when it names no known
// language. The system's cs is the game's cz, and the code must be exactly two letters before any
// "_" or "@", so "fra" is not French.
TEST(Jazyk, FirstStartTakesTheSystemLanguageWhenItIsOneOfOurs) {
    struct Pripad {
        const char *language, *lcAll, *lcMessages, *lang;
        const char* kod;
    } pripady[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, nullptr, "ru_RU.UTF-8", "fr_FR.UTF-8", "ru"},
        {nullptr, "sk_SK.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "sk"},
        {"cs:en", "sk_SK.UTF-8", nullptr, nullptr, "cz"},
        {"de:ru", nullptr, nullptr, "fr_FR", "ru"},
        {"", nullptr, nullptr, "cs_CZ.UTF-8", "cz"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
        {nullptr, "C", nullptr, "fr_FR.UTF-8", "en"}, // LC_ALL rules over LANG, and C is not ours
        {nullptr, nullptr, nullptr, "fra", "en"},
        {nullptr, nullptr, nullptr, "sk@latin", "sk"},
    };
    for (const Pripad& p : pripady) {
        // A new home for every case, because a choice saved by the case before would be read back
        // and the locale ignored.
        domovSJazykom(nullptr);
        lokala(p.language, p.lcAll, p.lcMessages, p.lang);
        testing::internal::CaptureStdout();
        kodJazyk();
        testing::internal::GetCapturedStdout();
        EXPECT_STREQ(getJazykStr(), p.kod) << (p.lang ? p.lang : "") << " " << (p.language ? p.language : "");
        EXPECT_EQ(testCitajSubor(std::string(getDomovskyAdresar()) + "/language"), std::string(p.kod) + "\n");
    }
    lokala(nullptr, nullptr, nullptr, nullptr);
    // The choice made once stays, whatever the system says later.
    lokala(nullptr, nullptr, nullptr, "ru_RU.UTF-8");
    // No new home is made here, so the file saved by the table's last row is still in place. A row
    // added after it changes the code expected below.
    testing::internal::CaptureStdout();
    kodJazyk();
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(getJazykStr(), "sk"); // the last case's choice
    lokala(nullptr, nullptr, nullptr, nullptr);
}

// A first start on a full disk runs in its language and writes nothing; the next start writes the file.
TEST(Jazyk, FullDiskAtFirstStartKeepsTheGameStartable) {
    domovSJazykom(nullptr);
    lokala(nullptr, nullptr, nullptr, "fr_FR.UTF-8");
    std::string cesta = std::string(getDomovskyAdresar()) + "/language";
    // Only writing is diverted; the language file is still read from the disk, so the texts load
    // as usual.
    testNastavOtvorZapis(otvorPlnyDisk);
    testing::internal::CaptureStderr();
    nacitaj();
    std::string err = testing::internal::GetCapturedStderr();
    // Put back before the checks, so that the second load below can write the choice and later
    // tests do not inherit the full disk.
    testNastavOtvorZapis(nullptr);
    EXPECT_EQ(err, "CHYBA: disk je plny, subor " + cesta + " sa neda zapisat\n");
    EXPECT_STREQ(getJazykStr(), "fr");
    EXPECT_EQ(getJazyk(), 4);
    EXPECT_STRNE(Text(13), "");
    // A size of -1 means there is no file. An empty one left behind would be taken for an unknown
    // choice at the next start and mended to English, and the French choice would be lost.
    EXPECT_EQ(p_GetFileSize(cesta.c_str()), -1);
    // LANG is still French here, so the second start works out the same language again and this
    // time saves it.
    nacitaj();
    EXPECT_EQ(testCitajSubor(cesta), "fr\n");
    lokala(nullptr, nullptr, nullptr, nullptr);
}

TEST(JazykDeathTest, MissingLanguageFileEndsWithStatusOne) {
    // In this style the child process runs the test again from its beginning up to the death
    // statement, so the home and the folder are set up a second time there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A translator's code keeps working while its file is there; without the English file nothing can.
    domovSJazykom("xx\n");
    vlastnyJazyk("xx", "font F.ttf 12\nnula\n");
    nacitaj();
    EXPECT_STREQ(getJazykStr(), "xx");
    EXPECT_STREQ(Text(0), "nula");
    // The working folder still holds only xx.lang. The code de has no file there, so English is
    // tried next, and its missing file ends the program.
    domovSJazykom("de\n");
    // The pattern has to match only a part of stderr, so the notice about the unknown choice may
    // come before it.
    EXPECT_EXIT(
        {
            testing::internal::CaptureStdout();
            initJazyk();
        },
        testing::ExitedWithCode(1), "Language file \"./lang/en.lang\" not found!\n");
}

// The shipped files: every row filled, the font there, the server's waiting text a two-number format,
// every button caption inside its 125 x 32 button, and both lines of every bonus description inside
// the screen from the settings' description column at x 380 (the last column is never updated).
TEST(Jazyk, ShippedFilesFitTheirButtons) {
    ASSERT_EQ(TTF_Init(), 0);
    // Ids of the texts drawn as button captions. A new button needs its id here to have its width
    // checked.
    const int tlacidla[] = {0, 1, 3, 9, 13, 14, 15, TEXT_SIET_SPAT, TEXT_SIET_DALEJ, TEXT_OK};
    for (const char* kod : kody) {
        domovSJazykom(kod);
        nacitaj();
        std::string font = hra() + "/fonts/" + getJazykFont();
        TTF_Font* f = TTF_OpenFont(font.c_str(), getJazykFontSize());
        ASSERT_NE(f, nullptr) << kod << ": " << font;
        // Leaves 4 of the button's 32 pixels free in height; the limit of 117 below leaves 8 of
        // its 125 in width.
        EXPECT_LE(TTF_FontHeight(f), 28) << kod;
        for (int id = 0; id < POCET_TEXTOV; id++)
            EXPECT_STRNE(Text(id), "") << kod << " id " << id;
        EXPECT_EQ(std::string(Text(TEXT_HRAC)).find(' '), std::string::npos)
            << kod << ": one word in the file";
        std::string cakanie = Text(34);
        size_t prve = cakanie.find("%d"), druhe = cakanie.find("%d", prve + 2);
        EXPECT_NE(prve, std::string::npos) << kod;
        EXPECT_NE(druhe, std::string::npos) << kod;
        // Together with the two finds this shows that both percent signs belong to a %d, so no
        // other conversion can read an argument that was not passed.
        EXPECT_EQ(std::count(cakanie.begin(), cakanie.end(), '%'), 2) << kod;
        for (int id : tlacidla) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(f, Text(id), &w, &h), 0);
            EXPECT_LE(w, 117) << kod << " id " << id << " \"" << Text(id) << "\"";
        }
        for (int id = 20; id <= 25; id++) {
            std::string popis = Text(id);
            // The '<' marks the line break in a description. Without one the first part is the
            // whole text and the second is empty.
            size_t zlom = popis.find('<');
            for (const std::string& riadok :
                 {popis.substr(0, zlom),
                  zlom == std::string::npos ? std::string() : popis.substr(zlom + 1)}) {
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(f, riadok.c_str(), &w, &h), 0);
                // The last usable column is 638 and x 639 is the limit for the right edge, so a
                // line may be at most 639 - 380 = 259 pixels wide.
                EXPECT_LE(380 + w, 639) << kod << " id " << id << " \"" << riadok << "\"";
            }
        }
        // Each language may name its own font and size, so the font is opened anew per language
        // and closed before TTF_Quit() shuts the library down.
        TTF_CloseFont(f);
    }
    TTF_Quit();
}
