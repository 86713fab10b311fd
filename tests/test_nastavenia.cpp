// The settings screen and its configuration file "pomanci.conf" in a temporary home.
#include "testenv.h"
#include "interface.h"
#include "jazyk.h"
#include "nastavenia.h"
#include "nastaveniaSiete.h"
#include "pisanie.h"
#include "widget_button.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>
#include <climits>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace {

const char* kCerstvy = "VERSION 0.4\n"
                       "1 # mam pistol dual\n"
                       "1 # mam brokovnicu\n"
                       "1 # mam samopal\n"
                       "1 # mam lasser\n"
                       "1 # mam bomb-ball\n"
                       "1 # mam miny\n"
                       "1 # mam bonus rychlost\n"
                       "1 # mam bonus naboje\n"
                       "1 # mam bonus 4X\n"
                       "1 # mam bonus teleport\n"
                       "1 # mam bonus duch\n"
                       "1 # mam bonus nevyditelny\n"
                       "15 # pocet kol\n"
                       "Player1 # meno pomanca vpravo\n"
                       "Player2 # meno pomanca vlavo\n"
                       "1 # zvuky\n"
                       "1 # hudba\n"
                       "0 # AI\n"
                       "0 # stav -- none | client | server\n"
                       "127.0.0.1 # IP adresa servera\n"
                       "1 # pocet hracov, ktory sa na server pripoja\n"
                       "2200 # sietovy port servera\n";

// A file of all 23 lines with every value other than the default.
const char* kVlastny = "VERSION 0.4\n"
                       "1 # mam pistol dual\n"
                       "0 # mam brokovnicu\n"
                       "0 # mam samopal\n"
                       "1 # mam lasser\n"
                       "0 # mam bomb-ball\n"
                       "1 # mam miny\n"
                       "0 # mam bonus rychlost\n"
                       "1 # mam bonus naboje\n"
                       "1 # mam bonus 4X\n"
                       "0 # mam bonus teleport\n"
                       "1 # mam bonus duch\n"
                       "0 # mam bonus nevyditelny\n"
                       "7 # pocet kol\n"
                       "Jano # meno pomanca vpravo\n"
                       "Fero # meno pomanca vlavo\n"
                       "0 # zvuky\n"
                       "0 # hudba\n"
                       "1 # AI\n"
                       "2 # stav -- none | client | server\n"
                       "10.0.0.5 # IP adresa servera\n"
                       "3 # pocet hracov, ktory sa na server pripoja\n"
                       "2345 # sietovy port servera\n";

// A test writes the file if it needs one, calls spusti to load it, checks the getters and calls
// koniec, after which the file holds the current values again. The pair can be repeated inside one
// test, and the loops below rely on each spusti starting from the defaults.
struct Nastavenia : SdlTest {
    std::string subor;
    void SetUp() override {
        SdlTest::SetUp();
        testAnglickaHra();
        subor = std::string(getDomovskyAdresar()) + "/pomanci.conf";
    }
    // The start-up order of the program: network fields first, then the settings that fill them.
    void spusti() {
        initNastaveniaSiete();
        initNastavenia();
        zmenNastavenia();
        initButton();
    }
    // Keys are released here because several tests press keys through testStlac, and the base
    // TearDown runs last.
    void TearDown() override {
        testPustiKlavesy();
        SdlTest::TearDown();
    }
    // The file with line n (from 1) replaced.
    std::string sRiadkom(const char* zaklad, int n, const std::string& riadok) {
        // The base text has to end in a newline, since the loop steps from one newline to the
        // next. The result ends in one too, so calls can be chained to replace several lines. A
        // NUL inside the new line survives because it comes as a std::string, but passing the
        // result on through c_str() would cut the text there.
        std::string s = zaklad, r;
        size_t zac = 0;
        for (int i = 1; zac < s.size(); i++) {
            size_t kon = s.find('\n', zac);
            // The copied piece excludes its newline, so one is added back for kept and replaced
            // lines alike. With n = 4 the first three pieces are copied, the fourth is swapped,
            // and the rest follow unchanged.
            r += (i == n ? riadok : s.substr(zac, kon - zac)) + "\n";
            zac = kon + 1;
        }
        return r;
    }
    // Settings go first and the network fields after them, the reverse of how spusti sets them up.
    // Tests that look at the saved file read it only after this call.
    void koniec() {
        quitNastavenia();
        quitNastaveniaSiete();
        quitButton();
    }
};

// One tick of the settings screen: action, frame, then pisanieZahod, so that both steps have run
// before it. It calls the screen directly whatever miesto_v_hre says, which lets a test go on
// clicking after "Ok" has left for the menu.
void tik() {
    akciaNastavenia();
    kresliNastavenia();
    pisanieZahod();
}

void klik(int x, int y) {
    testKlik(x, y, tik);
}

// Text fields start 10 pixels after their label, so their place depends on the label's width in
// the current font. Tests compute it with this instead of fixing an x.
int sirka(const char* text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(g_font, text, &w, &h);
    return w;
}

} // namespace

TEST_F(Nastavenia, FreshHomeGetsTheDefaultFile) {
    // The capture has to surround spusti, because the message about the new file is printed during
    // loading.
    testing::internal::CaptureStdout();
    spusti();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("vytvaram novy subor pomanci.conf"), std::string::npos);
    EXPECT_EQ(testCitajSubor(subor), kCerstvy);
    EXPECT_EQ(getNastaveniaPocetKol(), 15);
    EXPECT_EQ(getNastaveniaAI(), 0);
    EXPECT_EQ(getNastaveniaSieteStav(), 0);
    // Codes 0, 7, 14 and 15 belong to no item and must read as 0; the twelve others are on by
    // default.
    for (int code = 0; code < 16; code++)
        EXPECT_EQ(getNastavenia(code), (code >= 1 && code <= 6) || (code >= 8 && code <= 13)) << code;
    char vpravo[256], vlavo[256];
    getMena(vpravo, vlavo);
    EXPECT_STREQ(vpravo, "Player1");
    EXPECT_STREQ(vlavo, "Player2");
    // Either name may be left out by passing a null pointer; here the call only has to survive it.
    getMena(nullptr, vlavo);
    koniec();
    EXPECT_EQ(testCitajSubor(subor), kCerstvy);
    // No temporary file is left behind.
    struct stat st;
    EXPECT_NE(stat((subor + ".tmp").c_str(), &st), 0);
}

TEST_F(Nastavenia, RoundTripOfEveryValue) {
    testZapisSubor(subor, kVlastny);
    spusti();
    const int povolene[16] = {0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0};
    for (int code = 0; code < 16; code++)
        EXPECT_EQ(getNastavenia(code), povolene[code]) << code;
    EXPECT_EQ(getNastaveniaPocetKol(), 7);
    EXPECT_EQ(getNastaveniaAI(), 1);
    EXPECT_EQ(getNastaveniaSieteStav(), 2);
    EXPECT_STREQ(getIPAdresaServera(), "10.0.0.5");
    EXPECT_EQ(getPocetHracovKtoriSaPripoja(), 3);
    EXPECT_EQ(getSietovyPortServera(), 2345);
    char vpravo[256], vlavo[256];
    getMena(vpravo, vlavo);
    EXPECT_STREQ(vpravo, "Jano");
    EXPECT_STREQ(vlavo, "Fero");
    koniec();
    EXPECT_EQ(testCitajSubor(subor), kVlastny);
}

TEST_F(Nastavenia, ALineIsReadByItsValueWithOrWithoutItsComment) {
    // The forms are a value with a comment, a bare value, blanks around the value, and a comment
    // containing a second '#'. Codes 2 and 4 are checked as well, to show that the neighbouring
    // lines kept their own values.
    for (const char* riadok : {"0 # mam samopal", "0", "   0   # mam samopal", "0 # mam # dva krat"}) {
        testZapisSubor(subor, sRiadkom(kCerstvy, 4, riadok));
        spusti();
        EXPECT_EQ(getNastavenia(3), 0) << riadok;
        EXPECT_EQ(getNastavenia(2), 1) << riadok;
        EXPECT_EQ(getNastavenia(4), 1) << riadok;
        koniec();
    }
}

TEST_F(Nastavenia, ALongLineDoesNotShiftTheFollowingLines) {
    std::string s = sRiadkom(kCerstvy, 15, std::string(400, 'x') + " # meno pomanca vpravo");
    s = sRiadkom(s.c_str(), 16, "Fero # meno pomanca vlavo");
    testZapisSubor(subor, s);
    spusti();
    char vpravo[256], vlavo[256];
    getMena(vpravo, vlavo);
    EXPECT_EQ(std::string(vpravo), std::string(255, 'x'));
    EXPECT_STREQ(vlavo, "Fero");
    EXPECT_EQ(getNastaveniaSieteStav(), 0);
    koniec();
}

// A NUL byte ends a line's text but not the line: every field after it is read from its own line.
TEST_F(Nastavenia, ANulByteDoesNotShiftTheFollowingFields) {
    struct Pripad {
        int riadok;
        std::string obsah;
        const char* vpravo;
    } pripady[] = {
        {2, std::string("1\0 # mam pistol dual", 20), "Jano"},
        {15, std::string("Ja\0no # meno pomanca vpravo", 27), "Ja"},
        {15, std::string("Jano # meno\0 pomanca vpravo", 27), "Jano"},
        {14, std::string("7\0\0\0\0\0\0", 7), "Jano"},
    };
    for (const Pripad& p : pripady) {
        // Adds the replaced line's number to a failure, as the checks themselves do not name the
        // case.
        SCOPED_TRACE(p.riadok);
        testZapisSubor(subor, sRiadkom(kVlastny, p.riadok, p.obsah));
        spusti();
        EXPECT_EQ(getNastavenia(1), 1);
        EXPECT_EQ(getNastaveniaPocetKol(), 7);
        char vpravo[256], vlavo[256];
        getMena(vpravo, vlavo);
        EXPECT_STREQ(vpravo, p.vpravo);
        EXPECT_STREQ(vlavo, "Fero");
        EXPECT_EQ(getNastaveniaAI(), 1);
        EXPECT_STREQ(getIPAdresaServera(), "10.0.0.5");
        EXPECT_EQ(getSietovyPortServera(), 2345);
        koniec();
    }
}

TEST_F(Nastavenia, ANameWithABlankIsReadUpToTheBlank) {
    // Blanks end the value even before the '#', so "Jan Novak" yields "Jan".
    testZapisSubor(subor, sRiadkom(kCerstvy, 15, "Jan Novak # meno pomanca vpravo"));
    spusti();
    char vpravo[256];
    getMena(vpravo, nullptr);
    EXPECT_STREQ(vpravo, "Jan");
    koniec();
}

// The field holds typed text: its leading number counts, and one beyond an int is the most there is,
// not whatever its low bits make.
TEST_F(Nastavenia, RoundsAreTheNumberTheFieldStartsWith) {
    // 4294967297 is 2^32 + 1, whose low 32 bits alone would give 1 round; INT_MAX is expected
    // instead. Its negative is below 1 and falls back to 15.
    struct Pripad {
        const char* kola;
        int pocet;
    } pripady[] = {{"12abc", 12}, {"9 rounds", 9}, {"4294967297", INT_MAX}, {"-4294967297", 15}};
    for (const Pripad& p : pripady) {
        testZapisSubor(subor, sRiadkom(kCerstvy, 14, std::string(p.kola) + " # pocet kol"));
        spusti();
        EXPECT_EQ(getNastaveniaPocetKol(), p.pocet) << p.kola;
        koniec();
    }
}

// The fallback to 15 affects only the number the game uses. The field's text is kept, so "abc" is
// written back as "abc" at the end.
TEST_F(Nastavenia, RoundsZeroOrNoNumberMeanFifteen) {
    for (const char* kola : {"0", "abc", "-3"}) {
        testZapisSubor(subor, sRiadkom(kCerstvy, 14, std::string(kola) + " # pocet kol"));
        spusti();
        EXPECT_EQ(getNastaveniaPocetKol(), 15) << kola;
        koniec();
        // The field keeps what it showed.
        EXPECT_NE(testCitajSubor(subor).find(std::string(kola) + " # pocet kol"), std::string::npos);
    }
    testZapisSubor(subor, sRiadkom(kCerstvy, 14, "3"));
    spusti();
    EXPECT_EQ(getNastaveniaPocetKol(), 3);
    koniec();
}

TEST_F(Nastavenia, OldVersionIsRewrittenWithTheCurrentValues) {
    // Only the version line differs from kVlastny, so any old value that slipped through would
    // show against the defaults in kCerstvy.
    std::string stary = sRiadkom(kVlastny, 1, "VERSION 0.3");
    testZapisSubor(subor, stary);
    testing::internal::CaptureStdout();
    spusti();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("stara verzia suboru pomanci.conf vytvaram novu.."), std::string::npos);
    EXPECT_EQ(testCitajSubor(subor), kCerstvy);
    EXPECT_EQ(getNastavenia(2), 1);
    EXPECT_EQ(getNastaveniaSieteStav(), 0);
    koniec();
}

TEST_F(Nastavenia, OldVersionThatCannotBeRewrittenStopsReading) {
    // The misspelt keyword counts as a wrong version just as an older number does.
    std::string stary = sRiadkom(kVlastny, 1, "VERSIO 0.4");
    testZapisSubor(subor, stary);
    // The temporary file's name is taken by a folder: the rewrite fails.
    ASSERT_EQ(mkdir((subor + ".tmp").c_str(), 0700), 0);
    // Loading and the failed rewrite both happen in spusti, so the error message is caught around
    // it.
    testing::internal::CaptureStderr();
    spusti();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sa neda otvorit pre zapis!"), std::string::npos) << err;
    // Nothing of the old file was taken and the old file is still there.
    EXPECT_EQ(getNastavenia(2), 1);
    EXPECT_EQ(getNastaveniaAI(), 0);
    EXPECT_EQ(testCitajSubor(subor), stary);
    koniec();
    // The folder still holds the temporary name, so saving at the end cannot replace the old file
    // either.
    EXPECT_EQ(testCitajSubor(subor), stary);
}

TEST_F(Nastavenia, MissingNetworkValuesKeepTheirDefaults) {
    std::string s = sRiadkom(kVlastny, 20, "# stav");
    s = sRiadkom(s.c_str(), 21, "");
    s = sRiadkom(s.c_str(), 22, "many # pocet hracov");
    s = sRiadkom(s.c_str(), 23, " # sietovy port servera");
    testZapisSubor(subor, s);
    spusti();
    EXPECT_EQ(getNastaveniaSieteStav(), 0);
    EXPECT_STREQ(getIPAdresaServera(), "127.0.0.1");
    EXPECT_EQ(getPocetHracovKtoriSaPripoja(), 1);
    EXPECT_EQ(getSietovyPortServera(), 2200);
    EXPECT_EQ(getNastaveniaAI(), 1);
    koniec();
}

TEST_F(Nastavenia, ANetworkStateOrPortOutOfRangeKeepsTheValueThereIs) {
    struct Pripad {
        const char *stav, *port;
        int ocakavanyStav, ocakavanyPort;
        bool sprava;
    } pripady[] = {{"7", "2345", 0, 2345, true},        {"-1", "0", 0, 2200, true},
                   {"3", "65536", 0, 2200, true},       {"1", "-2200", 1, 2200, true},
                   {"2", "99999999999", 2, 2200, true}, {"99999999999", "2345", 0, 2345, true},
                   {"2", "65535", 2, 65535, false}};
    // States 0..2 and ports 1..65535 are accepted, and each of the two is judged by itself: state
    // 7 with port 2345 gives state 0 but keeps 2345. A refused value leaves the one set at
    // start-up, 0 or 2200, and not the 2 or 2345 of kVlastny. The last row sits on the upper
    // limits and must produce no message.
    for (const Pripad& p : pripady) {
        std::string s = sRiadkom(kVlastny, 20, std::string(p.stav) + " # stav");
        s = sRiadkom(s.c_str(), 23, std::string(p.port) + " # sietovy port servera");
        testZapisSubor(subor, s);
        testing::internal::CaptureStderr();
        spusti();
        std::string chyby = testing::internal::GetCapturedStderr();
        EXPECT_EQ(getNastaveniaSieteStav(), p.ocakavanyStav) << p.stav;
        EXPECT_EQ(getSietovyPortServera(), p.ocakavanyPort) << p.port;
        // The fragment "zl" stands for the complaint on stderr; it has to appear exactly when
        // sprava is true.
        EXPECT_EQ(chyby.find("zl") != std::string::npos, p.sprava)
            << p.stav << " " << p.port << ": " << chyby;
        koniec();
    }
}

TEST_F(Nastavenia, AShortFileLeavesTheRestAsItWas) {
    std::string s = kVlastny;
    s = s.substr(0, s.find("0 # mam bonus rychlost")); // lines 1..7
    testZapisSubor(subor, s);
    spusti();
    EXPECT_EQ(getNastavenia(2), 0);
    EXPECT_EQ(getNastavenia(8), 1);
    EXPECT_EQ(getNastaveniaPocetKol(), 15);
    EXPECT_STREQ(getIPAdresaServera(), "127.0.0.1");
    koniec();
}

TEST_F(Nastavenia, NoWeaponAllowed) {
    std::string s = kCerstvy;
    for (int r = 2; r <= 7; r++)
        s = sRiadkom(s.c_str(), r, "0");
    testZapisSubor(subor, s);
    spusti();
    EXPECT_EQ(isPovolenaNejakaZbran(), 0);
    EXPECT_EQ(isPovolenyNejakyBonus(), 1);
    koniec();
    // Works on the text already changed above, so at the second start weapons and bonuses are all
    // off.
    for (int r = 8; r <= 13; r++)
        s = sRiadkom(s.c_str(), r, "0");
    testZapisSubor(subor, s);
    spusti();
    EXPECT_EQ(isPovolenyNejakyBonus(), 0);
    koniec();
}

TEST_F(Nastavenia, ScreenTogglesAndOk) {
    // The clicks land 12 pixels inside a box's corner: (77, 212) for the box at (65, 200).
    spusti();
    miesto_v_hre = MIESTO_NASTAVENIA;
    // The shotgun box at (65, 200) and the teleport bonus at (505, 150).
    klik(77, 212);
    EXPECT_EQ(getNastavenia(2), 0);
    klik(517, 162);
    EXPECT_EQ(getNastavenia(11), 0);
    EXPECT_EQ(getNastavenia(12), 1);
    // Rounds typed into the field; they count only after "Ok".
    int x = 65 + sirka(Text(12)) + 10;
    klik(x + 50, 306);
    // "15" has two characters; the third backspace meets an empty field and must do no harm.
    for (int i = 0; i < 3; i++)
        testStlac(SDLK_BACKSPACE, 8);
    tik();
    testStlac(SDLK_9, '9');
    tik();
    EXPECT_EQ(getNastaveniaPocetKol(), 15);
    // This click is on "Ok", which takes over the typed rounds and returns to the menu.
    klik(500, 420);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_MENU);
    EXPECT_EQ(getNastaveniaPocetKol(), 9);
    koniec();
    EXPECT_NE(testCitajSubor(subor).find("0 # mam brokovnicu\n"), std::string::npos);
    EXPECT_NE(testCitajSubor(subor).find("9 # pocet kol\n"), std::string::npos);
}

TEST_F(Nastavenia, ClientCannotChangeItemsOrRoundsServerCannotChangeTheLeftPlayer) {
    spusti();
    // State 2 locks the items and the rounds, state 1 further down locks the left name.
    setNastaveniaSieteStav(2);
    klik(77, 212);
    EXPECT_EQ(getNastavenia(2), 1);
    klik(417, 162);
    EXPECT_EQ(getNastavenia(8), 1);
    int x = 65 + sirka(Text(12)) + 10;
    klik(x + 50, 306);
    // Had the field accepted the key, the rounds would no longer be 15 after the "Ok" below.
    testStlac(SDLK_9, '9');
    tik();
    klik(500, 420);
    EXPECT_EQ(getNastaveniaPocetKol(), 15);

    setNastaveniaSieteStav(1);
    int x2 = 65 + sirka(Text(17)) + 10;
    klik(x2 + 50, 390);
    // Enough backspaces to shorten "Player2" visibly if the locked field took them.
    for (int i = 0; i < 3; i++)
        testStlac(SDLK_BACKSPACE, 8);
    tik();
    char vlavo[256];
    getMena(nullptr, vlavo);
    EXPECT_STREQ(vlavo, "Player2");
    // The right player's name stays editable.
    int x1 = 65 + sirka(Text(16)) + 10;
    klik(x1 + 50, 348);
    // One backspace turns "Player1" into "Player". Unlike the rounds, a name is visible through
    // getMena without pressing "Ok".
    testStlac(SDLK_BACKSPACE, 8);
    tik();
    char vpravo[256];
    getMena(vpravo, nullptr);
    EXPECT_STREQ(vpravo, "Player");
    koniec();
}

TEST_F(Nastavenia, EveryBonusDescriptionStaysInsideItsFrameInEveryLanguage) {
    // Loaded only for its size and freed once the two edges are computed.
    SDL_Surface* ramcek = IMG_Load("./image/ramecek.png");
    ASSERT_NE(ramcek, nullptr);
    // The text starts 10 pixels inside the frame at (370, 290); it must end 10 pixels before its right
    // edge, and both lines must fit above its bottom edge.
    const int prava = 370 + ramcek->w - 10, spodna = 290 + ramcek->h;
    SDL_FreeSurface(ramcek);
    std::vector<std::string> kody;
    DIR* d = opendir("./lang");
    ASSERT_NE(d, nullptr);
    for (dirent* e = readdir(d); e; e = readdir(d)) {
        std::string m = e->d_name;
        // The size test demands at least one character before ".lang", so the code is not empty.
        if (m.size() > 5 && m.substr(m.size() - 5) == ".lang") kody.push_back(m.substr(0, m.size() - 5));
    }
    closedir(d);
    // Without a minimum the loop could run over an empty list and pass without checking anything.
    ASSERT_GE(kody.size(), 5u);
    for (const std::string& kod : kody) {
        // The language is chosen by the file "language" in the home folder, so it must be written
        // before initJazyk reads it.
        testZapisSubor(std::string(getDomovskyAdresar()) + "/language", kod + "\n");
        initJazyk();
        // Each language names its own font and size, so the widths are measured with that font and
        // not with g_font.
        TTF_Font* pismo =
            TTF_OpenFont((std::string("./fonts/") + getJazykFont()).c_str(), getJazykFontSize());
        ASSERT_NE(pismo, nullptr) << kod;
        // The first line starts at y 300 and the second 20 pixels lower; the font's height may
        // pass the frame's bottom by up to 2 pixels.
        EXPECT_LE(300 + 20 + TTF_FontHeight(pismo), spodna + 2) << kod;
        for (int id = 20; id <= 25; id++) {
            std::string popis = Text(id);
            // A '<' in the text marks the line break: "ab<cd" is measured as "ab" and "cd".
            // Without one the whole text is the first line and the second is empty.
            size_t zlom = popis.find('<');
            for (const std::string& riadok :
                 {popis.substr(0, zlom), zlom == std::string::npos ? "" : popis.substr(zlom + 1)}) {
                int w = 0, h = 0;
                TTF_SizeUTF8(pismo, riadok.c_str(), &w, &h);
                EXPECT_LE(380 + w, prava) << kod << " string " << id << ": " << riadok;
            }
        }
        TTF_CloseFont(pismo);
    }
}
