// Demos: the format read back as written, bad files refused with one clear line, a recorded match
// replayed with every digest matching, a changed input caught at its digest, the folder kept at 20.
#include "demo_fixture.h"

#include "demo.h"
#include "protokol.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>

namespace {

// Stream buffer iterators take the bytes as they are, blanks and newlines included. A file that
// cannot be opened gives an empty vector.
std::vector<unsigned char> citajSubor(const std::string& cesta) {
    std::ifstream f(cesta, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void zapisBajty(const std::string& cesta, const std::vector<unsigned char>& b) {
    std::ofstream f(cesta, std::ios::binary);
    f.write((const char*)b.data(), (std::streamsize)b.size());
}

// The test of bad demos overwrites bytes of this header at fixed offsets, 21 in the level name and
// 61 for the player count, so check those offsets after changing a text here. The tick count is
// left out: demoZapisSubor has to supply it.
DemoHlavicka hlavicka() {
    DemoHlavicka h = DemoHlavicka();
    h.verziaFormatu = DEMO_VERZIA_FORMATU;
    snprintf(h.verziaHry, sizeof h.verziaHry, "%s", "1.2.3");
    snprintf(h.level, sizeof h.level, "%s", "level09-x.level");
    h.hashLevelu = 0x1122334455667788ull;
    h.seed = 99;
    h.cas = 1700000000;
    h.pocetHracov = 2;
    h.pocetKol = 15;
    h.ai = 1;
    h.povolene = 0x3f7e;
    h.mena = {"Anna", "Boris"};
    return h;
}

// A small demo: 300 ticks with input changes, two lines before tick 5, a digest every 40 ticks.
std::vector<unsigned char> malyDemo() {
    // The order of calls is the order in the demo: inputs and lines go in before the tick they
    // belong to, the digest after the tick it describes.
    DemoZapis z;
    demoZapisZacni(&z);
    for (uint32_t t = 1; t <= 300; t++) {
        // The right-hand input changes at ticks 1, 8, 15 and so on. Taking t % 64 keeps it within
        // six bits; at tick 64 it becomes 0.
        if (t % 7 == 1) demoZapisVstup(&z, 0, t % 64);
        if (t == 5) {
            demoZapisRiadok(&z, "pohyb 1 100 200 6");
            demoZapisRiadok(&z, "strela 1");
        }
        if (t == 250) demoZapisVstup(&z, 1, DEMO_STRELA | DEMO_VLAVO);
        demoZapisTik(&z);
        // Four different values per digest would show parts read back in the wrong order. With 300
        // ticks the digests fall at 40, 80 up to 280, and the last 20 ticks have none.
        if (t % DEMO_KAZDYCH_TIKOV == 0) demoZapisDigest(&z, DemoDigest{t, {t, t + 1, t + 2, t + 3}});
    }
    return demoZapisSubor(hlavicka(), &z);
}

// Where each record of a demo lies: the byte of its tag, its tag, and the tick it comes before.
struct Zaznam {
    size_t pos;
    unsigned tag;
    uint32_t tik;
};

// Walks the records with its own small decoder, so that tests can find a byte to damage or count
// digests. The demo must have passed demoCitaj first, because the lengths here are not checked
// against the end of the data.
std::vector<Zaznam> zaznamy(const Demo& d) {
    std::vector<Zaznam> out;
    const std::vector<unsigned char>& b = d.data;
    uint32_t tik = 0;
    for (size_t p = d.zaciatok; p < b.size();) {
        unsigned tag = b[p];
        // tik counts the ticks already passed, so a record met after 100 of them comes before tick
        // 101.
        out.push_back({p, tag, tik + 1});
        if (tag & 0x80) {
            // A tag with the high bit set is a run of ticks holding its low seven bits plus one:
            // 0x80 is one tick, 0xff is 128.
            tik += (tag & 0x7f) + 1;
            p += 1;
        } else if (tag == 0x10 || tag == 0x11) {
            p += 2;
        } else if (tag == 0x20) {
            // Two length bytes, the low one first, follow the tag, then the text: "strela 1" has 8
            // bytes and its record 11.
            p += 3 + (b[p + 1] | b[p + 2] << 8);
        } else if (tag == 0x30) {
            p += 1 + 4 + 4 * DIGEST_CASTI;
        } else {
            // The end record stops the walk here, and so would a network event, whose tag this
            // decoder does not know.
            break;
        }
    }
    return out;
}

} // namespace

TEST(DemoFormat, ReadsBackWhatWasWrittenTickByTick) {
    std::vector<unsigned char> b = malyDemo();
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitaj(b.data(), b.size(), &d, &chyba)) << chyba;
    DemoHlavicka h = hlavicka();
    EXPECT_STREQ(d.h.verziaHry, h.verziaHry);
    EXPECT_STREQ(d.h.level, h.level);
    EXPECT_EQ(d.h.hashLevelu, h.hashLevelu);
    EXPECT_EQ(d.h.seed, 99u);
    EXPECT_EQ(d.h.cas, 1700000000);
    EXPECT_EQ(d.h.pocetKol, 15);
    EXPECT_EQ(d.h.ai, 1);
    EXPECT_EQ(d.h.povolene, 0x3f7eu);
    EXPECT_EQ(d.h.mena, h.mena);
    // The count comes from the ticks written, since hlavicka() does not set it.
    EXPECT_EQ(d.h.tikov, 300u);

    DemoPrehravanie p;
    demoPrehravanieZacni(&d, &p);
    std::vector<std::string> riadky;
    std::vector<uint32_t> digesty;
    for (uint32_t t = 1; t <= 300; t++) {
        // demoDalsiTik appends to the list, so without clearing, the lines of tick 5 would still
        // be there at tick 6.
        riadky.clear();
        ASSERT_TRUE(demoDalsiTik(&d, &p, &riadky)) << t;
        ASSERT_EQ(p.tik, t);
        // An input holds until the next change. For tick 10 this gives 9 / 7 * 7 + 1 = 8, the
        // value set at tick 8 and kept up to tick 14.
        unsigned cakany0 = ((t - 1) / 7 * 7 + 1) % 64;
        ASSERT_EQ(p.vstup[0], cakany0) << t;
        ASSERT_EQ(p.vstup[1], t >= 250 ? DEMO_STRELA | DEMO_VLAVO : 0u) << t;
        if (t == 5)
            EXPECT_EQ(riadky, (std::vector<std::string>{"pohyb 1 100 200 6", "strela 1"}));
        else
            ASSERT_TRUE(riadky.empty()) << t;
        DemoDigest dg;
        // A digest record lies right behind its tick, so it is asked for after each tick; most
        // ticks have none and the call returns false.
        if (demoDigestPoTiku(&d, &p, &dg)) {
            EXPECT_EQ(dg.tik, t);
            EXPECT_EQ(dg.cast[3], t + 3);
            digesty.push_back(t);
        }
    }
    EXPECT_FALSE(demoDalsiTik(&d, &p, &riadky));
    EXPECT_EQ(digesty, (std::vector<uint32_t>{40, 80, 120, 160, 200, 240, 280}));
    // A long run without changes still fits: runs of 128 ticks and the remainder.
    DemoZapis z;
    demoZapisZacni(&z);
    // 1000 ticks are 7 runs of 128 and one of 104, eight bytes in place of a thousand.
    for (int t = 0; t < 1000; t++)
        demoZapisTik(&z);
    std::vector<unsigned char> dlhy = demoZapisSubor(hlavicka(), &z);
    ASSERT_TRUE(demoCitaj(dlhy.data(), dlhy.size(), &d, &chyba)) << chyba;
    EXPECT_EQ(d.h.tikov, 1000u);
    // Size follows the number of changes and not the length: these 1000 quiet ticks take less room
    // than the 300 with inputs, lines and digests.
    EXPECT_LT(dlhy.size(), b.size());
}

TEST(DemoFormat, RefusesBadDemosWithOneClearLine) {
    const std::vector<unsigned char> dobry = malyDemo();
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitaj(dobry.data(), dobry.size(), &d, &chyba));
    // The first record begins here, the right-hand input of tick 1, so hlav is its tag and hlav +
    // 1 its input byte. The value 0xc0 sets the two bits above the six in use.
    const size_t hlav = d.zaciatok;
    std::vector<Zaznam> zz = zaznamy(d);
    // Zero can mean "not found" because the header lies before every record.
    size_t prvyDigest = 0, prvyRiadok = 0;
    for (const Zaznam& z : zz) {
        // One byte past this tag is the low byte of the digest's tick, which the table turns from
        // 40 into 41.
        if (z.tag == 0x30 && !prvyDigest) prvyDigest = z.pos;
        if (z.tag == 0x20 && !prvyRiadok) prvyRiadok = z.pos;
    }
    ASSERT_TRUE(prvyDigest && prvyRiadok);
    struct Pripad {
        const char* co;
        // Each function damages one thing in a fresh copy of the good demo, so the expected
        // message belongs to that damage alone. The end record takes 5 bytes, a tag and the tick
        // count; that is why the table cuts 5 bytes or flips one 4 bytes from the end.
        std::function<void(std::vector<unsigned char>&)> zmen;
        const char* sprava;
    } pripady[] = {
        {"empty", [](std::vector<unsigned char>& b) { b.clear(); }, "not a Pomanci demo"},
        {"other magic", [](std::vector<unsigned char>& b) { b[0] = 'X'; }, "not a Pomanci demo"},
        {"a newer format", [](std::vector<unsigned char>& b) { b[8] = 3; }, "demo format 3 is not known"},
        {"format 0", [](std::vector<unsigned char>& b) { b[8] = 0; }, "demo format 0 is not known"},
        {"header longer than the file", [](std::vector<unsigned char>& b) { b[12] = 0xff; },
         "header is cut off or damaged"},
        {"no players",
         [&](std::vector<unsigned char>& b) {
             b[61] = 0; /* the player count */
         },
         "header"},
        {"header shorter than its own length field", [](std::vector<unsigned char>& b) { b[10] = 3; },
         "header is cut off or damaged"},
        {"header cut in a name", [&](std::vector<unsigned char>& b) { b[10] = (unsigned char)(hlav - 3); },
         "header is cut off or damaged"},
        {"a level outside data", [](std::vector<unsigned char>& b) { b[21] = '/'; },
         "outside the game's data"},
        {"unknown record", [&](std::vector<unsigned char>& b) { b[hlav] = 0x05; }, "unknown record"},
        {"unknown input bits", [&](std::vector<unsigned char>& b) { b[hlav + 1] = 0xc0; },
         "unknown input bits"},
        {"a digest out of place", [&](std::vector<unsigned char>& b) { b[prvyDigest + 1] ^= 1; },
         "a digest out of place"},
        {"a line with a newline", [&](std::vector<unsigned char>& b) { b[prvyRiadok + 4] = '\n'; },
         "bad network line"},
        {"a line longer than the file", [&](std::vector<unsigned char>& b) { b[prvyRiadok + 2] = 0xff; },
         "bad network line"},
        {"end that disagrees", [](std::vector<unsigned char>& b) { b[b.size() - 4] ^= 1; },
         "the end does not match"},
        {"bytes after the end", [](std::vector<unsigned char>& b) { b.push_back(0x80); },
         "the end does not match"},
        {"no end record", [](std::vector<unsigned char>& b) { b.resize(b.size() - 5); }, "no end record"},
        {"oversized", [](std::vector<unsigned char>& b) { b.resize(DEMO_MAX_VELKOST + 1, 0x80); },
         "too large"},
    };
    for (const Pripad& p : pripady) {
        std::vector<unsigned char> b = dobry;
        p.zmen(b);
        // Cleared so that a refusal without a message cannot pass on the text of the row before.
        chyba.clear();
        EXPECT_FALSE(demoCitaj(b.data(), b.size(), &d, &chyba)) << p.co;
        EXPECT_NE(chyba.find(p.sprava), std::string::npos) << p.co << ": " << chyba;
        EXPECT_EQ(chyba.find('\n'), std::string::npos) << p.co;
    }
    // Cut anywhere, the demo is refused, never read past its end (the sanitizers watch).
    for (size_t n = 0; n < dobry.size(); n++) {
        // Each cut gets a vector of its own, so the bytes after n do not lie behind it and a read
        // past the end shows. The cut of length 0 is tried as well.
        std::vector<unsigned char> kus(dobry.begin(), dobry.begin() + (long)n);
        chyba.clear();
        ASSERT_FALSE(demoCitaj(kus.data(), kus.size(), &d, &chyba)) << n;
        ASSERT_FALSE(chyba.empty()) << n;
    }
}

// The network's own events lie among the lines of a tick, in the order they happened; a reader of lines
// alone skips them, and format 1, which had none, refuses one.
TEST(DemoFormat, NetworkEventsComeBackAmongTheLinesInTheirOrder) {
    // 50 ticks put one digest, at tick 40, between the two groups of records, so reading has to
    // carry on past it.
    DemoZapis z;
    demoZapisZacni(&z);
    for (uint32_t t = 1; t <= 50; t++) {
        if (t == 3) {
            demoZapisRiadok(&z, "pohyb 1 100 200 6");
            demoZapisUdalost(&z, "ukaz 2 1");
            demoZapisRiadok(&z, "strela 1");
        }
        if (t == 44) demoZapisUdalost(&z, "koniec");
        demoZapisTik(&z);
        if (t % DEMO_KAZDYCH_TIKOV == 0) demoZapisDigest(&z, DemoDigest{t, {1, 2, 3, 4}});
    }
    DemoHlavicka h = hlavicka();
    h.siet = 1;
    std::vector<unsigned char> b = demoZapisSubor(h, &z);
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitaj(b.data(), b.size(), &d, &chyba)) << chyba;
    EXPECT_EQ(d.h.verziaFormatu, 2);
    DemoPrehravanie p;
    demoPrehravanieZacni(&d, &p);
    std::vector<std::string> videne;
    std::vector<DemoZaznamTiku> zz;
    while (demoDalsiTikSUdalostami(&d, &p, &zz)) {
        for (const DemoZaznamTiku& r : zz)
            videne.push_back(std::to_string(p.tik) + (r.udalost ? " E " : " L ") + r.text);
        // The reader appends, so without this the records of tick 3 would be listed again under
        // each later tick.
        zz.clear();
        DemoDigest dg;
        demoDigestPoTiku(&d, &p, &dg);
    }
    EXPECT_EQ(videne, (std::vector<std::string>{"3 L pohyb 1 100 200 6", "3 E ukaz 2 1", "3 L strela 1",
                                                "44 E koniec"}));
    // Starting again on the same demo takes the playback back to the first tick. This time the
    // list is not cleared, so it gathers the lines of the whole demo.
    demoPrehravanieZacni(&d, &p);
    std::vector<std::string> riadky;
    while (demoDalsiTik(&d, &p, &riadky)) {
        DemoDigest dg;
        demoDigestPoTiku(&d, &p, &dg);
    }
    EXPECT_EQ(riadky, (std::vector<std::string>{"pohyb 1 100 200 6", "strela 1"}));
    // Only the format number changes, so the refusal comes from the event records, which format 1
    // does not have.
    b[8] = 1;
    EXPECT_FALSE(demoCitaj(b.data(), b.size(), &d, &chyba));
    EXPECT_NE(chyba.find("unknown record"), std::string::npos) << chyba;
}

TEST(DemoFormat, ReadsOnlyRegularFilesWithinTheBoundWithoutBlocking) {
    std::string adr = testDocasnyAdresar("demo");
    std::string fifo = adr + "/fifo.pmdemo", velky = adr + "/velky.pmdemo", dobry = adr + "/dobry.pmdemo";
    // Nobody writes into this FIFO, so a plain blocking open for reading would hang the test here
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int fd = open(velky.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t)DEMO_MAX_VELKOST + 1), 0); // sparse: nothing is written
    close(fd);
    zapisBajty(dobry, malyDemo());
    struct Pripad {
        std::string cesta;
        const char* sprava;
    } pripady[] = {{fifo, "not a regular file"},
                   {adr, "not a regular file"},
                   {velky, "too large"},
                   {adr + "/nie je.pmdemo", "No such file"}};
    for (const Pripad& p : pripady) {
        Demo d;
        DemoHlavicka h;
        std::string chyba, chybaHlavicky;
        EXPECT_FALSE(demoCitajSubor(p.cesta.c_str(), &d, &chyba)) << p.cesta;
        EXPECT_FALSE(demoCitajHlavicku(p.cesta.c_str(), &h, &chybaHlavicky)) << p.cesta;
        EXPECT_NE(chyba.find(p.sprava), std::string::npos) << p.cesta << ": " << chyba;
        // Both readers must refuse the same files with the same words, so a list of headers and a
        // replay give the user one explanation.
        EXPECT_EQ(chyba, chybaHlavicky);
    }
    Demo d;
    DemoHlavicka h;
    std::string chyba;
    EXPECT_TRUE(demoCitajSubor(dobry.c_str(), &d, &chyba)) << chyba;
    EXPECT_TRUE(demoCitajHlavicku(dobry.c_str(), &h, &chyba)) << chyba;
    // The header reader alone also has to deliver the tick count.
    EXPECT_EQ(h.tikov, 300u);
}

// ---------------------------------------------------------------- recorded matches

struct DemoZapasTest : MatchTest {
    // Owned by the fixture: loaded in SetUp and freed in TearDown.
    char** meadow = nullptr;
    void SetUp() override {
        MatchTest::SetUp();
        nastavKlavesy();
        nastavHodnotyZapasu(100000, 0);
        meadow = loadSubor("./data/level01-meadow.level");
        ASSERT_NE(meadow, nullptr);
    }
    void TearDown() override {
        // Comes first, before the level lines are freed and the base class takes the match down,
        // because a test stopped by a failed ASSERT may leave a replay running with the demo's
        // settings in place.
        demoSkonciPrehravanie(Z());
        destroySubor(meadow);
        MatchTest::TearDown();
    }
    // Replays the demo to its end or its first difference: the last demoKrok result.
    int prehraj(const Demo& d, int* tikov = nullptr) {
        std::string chyba;
        // EXPECT and not ASSERT, because ASSERT may only be used in a function returning void.
        EXPECT_TRUE(demoSpustiPrehravanie(Z(), &d, meadow, &chyba)) << chyba;
        int stav = DEMO_BEZI, n = 0;
        // The bound ends the test if demoKrok never leaves DEMO_BEZI.
        while (stav == DEMO_BEZI && n < 100000) {
            stav = demoKrok(Z());
            n++;
        }
        // Taken from the match and not from n, since a step that merely reports the end need not
        // be a tick. The replay is left open, so the caller can still ask where it differed.
        if (tikov) *tikov = (int)demoTik(getZapas());
        return stav;
    }
};

TEST_F(DemoZapasTest, ARecordedMatchReplaysWithEveryDigestMatching) {
    std::string cesta = nahrajSkriptovanyZapas("level01-meadow.level", meadow, 4242, 3000, 77);
    ASSERT_FALSE(cesta.empty());
    // rfind with position 0 tests a prefix: the file must lie inside the demo folder.
    EXPECT_EQ(cesta.rfind(demoAdresar() + "/", 0), 0u) << cesta;
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitajSubor(cesta.c_str(), &d, &chyba)) << chyba;
    EXPECT_EQ(d.h.tikov, 3000u);
    EXPECT_EQ(d.h.seed, 4242u);
    EXPECT_STREQ(d.h.level, "level01-meadow.level");
    EXPECT_EQ(d.h.mena, (std::vector<std::string>{"Pravy", "Lavy"}));
    int digestov = 0;
    for (const Zaznam& z : zaznamy(d))
        digestov += z.tag == 0x30;
    // 3000 / 40 gives 75 digests, so the replay is compared throughout and not just at its end.
    EXPECT_EQ(digestov, 3000 / DEMO_KAZDYCH_TIKOV);

    // The replay happens with other settings of the user's: the demo's stand in, then come back.
    snprintf(nastaveniaHodnoty.menoVpravo, sizeof nastaveniaHodnoty.menoVpravo, "%s", "Iny");
    nastaveniaHodnoty.povolene[ZBRAN_LASSER] = 0;
    int tikov = 0;
    int stav = prehraj(d, &tikov);
    uint32_t tik = 0;
    // These starting values only feed the failure message below; a replay without a difference has
    // nothing to put there.
    int cast = -1;
    demoRozdielPrehravania(getZapas(), &tik, &cast);
    EXPECT_EQ(stav, DEMO_SKONCIL) << "tick " << tik << ": " << demoNazovCasti(cast);
    EXPECT_EQ(tikov, 3000);
    // The match really was a match: somebody died and the score shows it.
    int kolo = getKolo(Z());
    EXPECT_GT(kolo, 0);
    demoSkonciPrehravanie(Z());
    EXPECT_STREQ(nastaveniaHodnoty.menoVpravo, "Iny");
    EXPECT_EQ(nastaveniaHodnoty.povolene[ZBRAN_LASSER], 0);
    EXPECT_EQ(demoZoznam().size(), 1u) << "a replay records nothing";
}

// A match against the computer replays with the strength it was played at, whatever the user has
// chosen since: the header carries it, and an old demo's plain "on" means the classic rules.
TEST_F(DemoZapasTest, AMatchAgainstTheComputerReplaysAtItsOwnStrength) {
    for (int sila = 0; sila < 3; sila++) {
        SCOPED_TRACE(sila);
        int staryAI = nastaveniaHodnoty.ai, staraSila = nastaveniaHodnoty.silaAI;
        nastaveniaHodnoty.ai = 1;
        nastaveniaHodnoty.silaAI = sila;
        std::string cesta = nahrajSkriptovanyZapas("level01-meadow.level", meadow, 500 + sila, 1200, 9);
        Demo d;
        std::string chyba;
        ASSERT_TRUE(demoCitajSubor(cesta.c_str(), &d, &chyba)) << chyba;
        // The header keeps computer play and strength in one number: 0 is off, and strength 0, 1
        // or 2 is stored as 1, 2 or 3.
        EXPECT_EQ(d.h.ai, 1 + sila);
        nastaveniaHodnoty.ai = 0;
        // The next strength round the circle is never the recorded one: 0 becomes 1, 1 becomes 2,
        // 2 becomes 0. A replay that used the user's setting would therefore play at the wrong
        // strength, and the check after the replay can tell the user's value from the demo's.
        nastaveniaHodnoty.silaAI = (sila + 1) % 3;
        int tikov = 0;
        int stav = prehraj(d, &tikov);
        uint32_t tik = 0;
        int cast = -1;
        demoRozdielPrehravania(getZapas(), &tik, &cast);
        EXPECT_EQ(stav, DEMO_SKONCIL) << "tick " << tik << ": " << demoNazovCasti(cast);
        demoSkonciPrehravanie(Z());
        EXPECT_EQ(nastaveniaHodnoty.silaAI, (sila + 1) % 3) << "the user's choice comes back";
        nastaveniaHodnoty.ai = staryAI;
        nastaveniaHodnoty.silaAI = staraSila;
    }
}

TEST_F(DemoZapasTest, OneChangedInputByteStopsAtTheNextDigestNamingThePlayers) {
    std::string cesta = nahrajSkriptovanyZapas("level01-meadow.level", meadow, 99, 1200, 5);
    std::vector<unsigned char> b = citajSubor(cesta);
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitaj(b.data(), b.size(), &d, &chyba)) << chyba;
    // The first input of the right-hand player after tick 100 that walks: it walks the other way
    // instead (or turns, which is just as visible in the player's record).
    const Zaznam* vybrany = nullptr;
    std::vector<Zaznam> zz = zaznamy(d);
    // Tag 0x10 is the right-hand player and the low four bits are the directions. Ticks that carry
    // a digest themselves are passed over, which leaves at least one tick between the change and
    // the comparison.
    for (const Zaznam& z : zz)
        if (z.tag == 0x10 && z.tik > 100 && z.tik % DEMO_KAZDYCH_TIKOV != 0 && (b[z.pos + 1] & 0x0f)) {
            vybrany = &z;
            break;
        }
    ASSERT_NE(vybrany, nullptr);
    unsigned v = b[vybrany->pos + 1];
    // The four direction bits are cleared and one is set: up becomes down, anything else becomes
    // up. The higher bits stay, so only the walking changes.
    b[vybrany->pos + 1] = (unsigned char)((v & ~0x0fu) | ((v & DEMO_HORE) ? DEMO_DOLE : DEMO_HORE));
    Demo zmeneny;
    // The changed byte is still a valid input, so the reader accepts the demo; only the digests of
    // the replay can reveal it.
    ASSERT_TRUE(demoCitaj(b.data(), b.size(), &zmeneny, &chyba)) << chyba;
    int tikov = 0;
    EXPECT_EQ(prehraj(zmeneny, &tikov), DEMO_ROZDIEL);
    uint32_t tik = 0;
    int cast = -1;
    demoRozdielPrehravania(getZapas(), &tik, &cast);
    // Rounds up to the next digest tick: a change at tick 101 gives (101 + 39) / 40 * 40 = 120.
    uint32_t cakany = (vybrany->tik + DEMO_KAZDYCH_TIKOV - 1) / DEMO_KAZDYCH_TIKOV * DEMO_KAZDYCH_TIKOV;
    EXPECT_EQ(tik, cakany) << "changed at tick " << vybrany->tik;
    EXPECT_EQ(cast, DIGEST_HRACI);
    EXPECT_STREQ(demoNazovCasti(cast), "players");
    EXPECT_EQ((uint32_t)tikov, cakany) << "the replay stops there";
    EXPECT_EQ(demoKrok(Z()), DEMO_ROZDIEL) << "and stays stopped";
    EXPECT_EQ(demoTik(getZapas()), cakany);
    // The stopped replay is ended before the unchanged demo starts on the same match.
    demoSkonciPrehravanie(Z());

    // The original still plays through.
    EXPECT_EQ(prehraj(d), DEMO_SKONCIL);
}

TEST_F(DemoZapasTest, ADemoOfAnotherLevelTextIsRefused) {
    std::string cesta = nahrajSkriptovanyZapas("level01-meadow.level", meadow, 7, 100, 1);
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitajSubor(cesta.c_str(), &d, &chyba)) << chyba;
    char** lines = pole({"SETPLOCHA meadow.png"});
    // The level name still fits but the text does not, so the refusal has to come from the
    // content, which the header holds as a hash.
    EXPECT_FALSE(demoSpustiPrehravanie(Z(), &d, lines, &chyba));
    EXPECT_NE(chyba.find("level01-meadow.level is not the one the demo was recorded on"), std::string::npos)
        << chyba;
    EXPECT_FALSE(demoPrehrava(getZapas()));
}

TEST_F(DemoZapasTest, TheFolderKeepsTheTwentyNewestDemos) {
    std::string adr = demoAdresar();
    // Made by hand because the old files are put in before any match has been recorded.
    mkdir(adr.c_str(), 0700);
    // Older matches by their names (the name begins with the time the match began), and a file of
    // the user's that is no demo.
    for (int i = 0; i < 22; i++) {
        char meno[64];
        // The names run from 20010101 to 20010122. The content is no demo, so order and removal
        // have to go by the name alone.
        snprintf(meno, sizeof meno, "/2001%04d-120000-01-stary.pmdemo", 101 + i);
        testZapisSubor(adr + meno, "x");
    }
    testZapisSubor(adr + "/poznamky.txt", "moje");
    std::string cesta = nahrajSkriptovanyZapas("level01-meadow.level", meadow, 3, 50, 2);
    ASSERT_FALSE(cesta.empty());
    std::vector<std::string> mena = demoZoznam();
    // 22 old files and the new one make 23, so the three oldest, 0101 to 0103, must go and 0104 is
    // the first to stay.
    ASSERT_EQ(mena.size(), (size_t)DEMO_PONECHAT);
    EXPECT_EQ(adr + "/" + mena[0], cesta) << "newest first";
    std::set<std::string> zostali(mena.begin(), mena.end());
    EXPECT_EQ(zostali.count("20010101-120000-01-stary.pmdemo"), 0u);
    EXPECT_EQ(zostali.count("20010103-120000-01-stary.pmdemo"), 0u);
    EXPECT_EQ(zostali.count("20010104-120000-01-stary.pmdemo"), 1u);
    EXPECT_EQ(testCitajSubor(adr + "/poznamky.txt"), "moje");
    // Two matches within one second get two files.
    std::string druhy = nahrajSkriptovanyZapas("level01-meadow.level", meadow, 4, 50, 2);
    EXPECT_NE(druhy, cesta);
    EXPECT_EQ(adr + "/" + demoZoznam()[0], druhy) << "the later one first, even within one second";
    // The second recording pushes out one more old file, so the folder stays at its limit.
    EXPECT_EQ(demoZoznam().size(), (size_t)DEMO_PONECHAT);
}

TEST_F(DemoZapasTest, NetworkLinesAreKeptBeforeTheTickTheyReachedTheMatch) {
    // Switched on before the level is loaded, so the match is recorded from its first tick.
    demoNahravanie(getZapas(), 1);
    setNazovLevelu("level01-meadow.level");
    nacitajLevel(Z(), meadow);
    vytvorBulancov(Z(), 2, 0);
    for (int t = 1; t <= 30; t++) {
        // One message may carry several lines. It arrives before the seventh call of akciaHraSa,
        // so both lines belong to tick 7 and come back separately, in order.
        if (t == 7) spracuj("chat 0 ahoj\nniecoine 1 2\n");
        if (t == 20) spracuj("init 2 1 level01-meadow.level\n"); // starts a match: not a line of this one
        akciaHraSa(Z());
    }
    // The match is released before its file is read, so the demo is read only once the recording
    // is over.
    uvolniZapas(Z());
    demoNahravanie(getZapas(), 0);
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitajSubor(demoPoslednySubor(getZapas()), &d, &chyba)) << chyba;
    DemoPrehravanie p;
    demoPrehravanieZacni(&d, &p);
    std::vector<std::string> riadky;
    std::vector<std::pair<uint32_t, std::string>> videne;
    while (demoDalsiTik(&d, &p, &riadky)) {
        for (const std::string& r : riadky)
            videne.emplace_back(p.tik, r);
        riadky.clear();
    }
    EXPECT_EQ(videne,
              (std::vector<std::pair<uint32_t, std::string>>{{7, "chat 0 ahoj"}, {7, "niecoine 1 2"}}));
}

// A network demo of format 1 has no events: it is refused with why. One of format 2 whose event this
// version does not know stops before that tick, naming the match.
TEST_F(DemoZapasTest, NetworkDemosWithoutOrWithUnknownEventsAreNotShownWrongly) {
    DemoHlavicka h = DemoHlavicka();
    snprintf(h.level, sizeof h.level, "%s", "level01-meadow.level");
    // The hash must be that of the loaded level, or the replay would be refused for its level
    // before any event is reached.
    h.hashLevelu = demoHashLevelu(meadow);
    h.siet = 1;
    h.pocetHracov = 2;
    h.pocetKol = 100000;
    h.mena = {"Server", "Klient"};
    DemoZapis z;
    demoZapisZacni(&z);
    for (int t = 1; t <= 30; t++) {
        // The event at tick 12 is a known one and must let the replay go on; the one at tick 20 is
        // not. No digests are written here, so the stop can only come from the event.
        if (t == 12) demoZapisUdalost(&z, "ukaz 1 1");
        if (t == 20) demoZapisUdalost(&z, "zajtra 1");
        demoZapisTik(&z);
    }
    std::vector<unsigned char> b = demoZapisSubor(h, &z);
    Demo d;
    std::string chyba;
    ASSERT_TRUE(demoCitaj(b.data(), b.size(), &d, &chyba)) << chyba;
    int tikov = 0;
    EXPECT_EQ(prehraj(d, &tikov), DEMO_ROZDIEL);
    uint32_t tik = 0;
    int cast = -1;
    demoRozdielPrehravania(getZapas(), &tik, &cast);
    EXPECT_EQ(tik, 20u);
    EXPECT_EQ(cast, DIGEST_ZAPAS);
    demoSkonciPrehravanie(Z());
    EXPECT_EQ(getNastaveniaSieteStav(), 0) << "the user's settings are back";

    DemoZapis v1;
    demoZapisZacni(&v1);
    for (int t = 1; t <= 30; t++)
        demoZapisTik(&v1);
    b = demoZapisSubor(h, &v1);
    // Without events the records are valid in format 1 too, so demoCitaj accepts the demo and the
    // refusal is left to demoSpustiPrehravanie.
    b[8] = 1;
    ASSERT_TRUE(demoCitaj(b.data(), b.size(), &d, &chyba)) << chyba;
    chyba.clear();
    EXPECT_FALSE(demoSpustiPrehravanie(Z(), &d, meadow, &chyba));
    EXPECT_NE(chyba.find("network demos of format 1 lack the network's own events"), std::string::npos)
        << chyba;
    // A refused start must leave no replay behind.
    EXPECT_FALSE(demoPrehrava(Z()));
}
