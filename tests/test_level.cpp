// Level lines and the start and end of a match: keywords, bad lines, the background, players, quitLevel.
#include "match_fixture.h"

#include "obrazky.h"
#include "tabulka.h"
#include "vyhodnotenie.h"
#include "widget_button.h"
#include "zvuky.h"

#include <dirent.h>
#include <string>
#include <vector>

// Feeds level lines to the loader and checks what comes of them: the object lists reached through
// P(), the captured error messages, the drawn pixels and the screens after a match. New objects go
// to the front of their list, so the last line of a level is the first element, and the checks
// walk the lists in that order. The match behind Z() stays in place between loads, which is why
// some tests load twice and look for leftovers. KoniecTest adds the score table, the buttons and
// the results screen for the tests that go through quitLevel.
struct LevelTest : MatchTest {};

// A plain function without parameters, so that the table of limits further down can also hold a
// pointer to it.
static int pocetStien() {
    return dlzkaZoznamu(P()->zoznamPrekazok);
}

TEST_F(LevelTest, KeywordsAreMatchedByTheirBeginning) {
    testing::internal::CaptureStderr();
    // Of these nine lines two make walls. ADDX begins with ADD and is read as one, while a space
    // or a tab in front of ADD makes the line a note that is passed over without a message.
    nacitaj({"TITLE en A test level", "SCREEN shot.png", "SCREENSHADOW shadow.png", "", "a note",
             "ADDX 1 2 3 4 5 6 7 8 1 x.png", " ADD 10 20 30 40 10 20 30 40 1 x.png",
             "\tADD 1 1 1 1 1 1 1 1 1 x.png", "ADD 100 110 120 130 140 150 160 170 2 y.png"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("riadok"), std::string::npos) << err; // ignored lines are not errors
    // Stops the test on a wrong count, since the checks below follow the list to its second wall.
    ASSERT_EQ(pocetStien(), 2);
    Prekazka* p = P()->zoznamPrekazok; // the last line first
    // The line's values differ from one another, so two fields filled in the wrong order cannot
    // pass.
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 110);
    EXPECT_EQ(p->w, 120);
    EXPECT_EQ(p->h, 130);
    EXPECT_EQ(p->grafikaX, 140);
    EXPECT_EQ(p->grafikaY, 150);
    EXPECT_EQ(p->grafikaW, 160);
    EXPECT_EQ(p->grafikaH, 170);
    EXPECT_EQ(p->vrstva, 2);
    EXPECT_EQ(p->next->x, 1); // ADDX read as a wall
    EXPECT_EQ(p->next->vrstva, 1);
    EXPECT_EQ(P()->zoznamAnimacia, nullptr);
    EXPECT_EQ(P()->zoznamRobot, nullptr);
    EXPECT_EQ(P()->zoznamTeleport, nullptr);
    EXPECT_EQ(P()->zoznamTrubka, nullptr);
}

TEST_F(LevelTest, EveryKeywordHandsItsValuesOnInOrder) {
    // Audio has to be open before the load, because SETMUSIC starts the music at the end of it.
    initAudio();
    initHudba();
    nacitaj({"ANIMACIA 11 12 13 14 15 16 17 18 19 20 21 lvl-forest-crate.png",
             "ROBOT 31 32 33 34 35 36 37 38 4 3 39 lvl-factory-robot-left.png",
             "TELEPORT 51 52 53 54 lvl-forest-bush.png", "TRUBKA 61 62 63 64 8 66 67 lvl-forest-bush.png",
             "TRUBKA 71 72 73 74 2 76 77 lvl-forest-bush.png",
             "ADD 81 82 83 84 85 86 87 88 3 lvl-forest-tree.png", "SETMUSIC forest.ogg"});
    Animacia* a = P()->zoznamAnimacia;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::vector<int>({a->x, a->y, a->w, a->h, a->casSnimky, a->slucka, a->koncovaSnimka, a->vrstva,
                                a->priechodnaPred, a->priechodnaPo, a->zanikne}),
              std::vector<int>({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    Robot* r = P()->zoznamRobot;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::vector<int>({r->x, r->y, r->w, r->h, r->casSnimky, r->slucka, r->koncovaSnimka, r->vrstva,
                                r->smer, r->zbran, r->sanca}),
              std::vector<int>({31, 32, 33, 34, 35, 36, 37, 38, 4, 3, 39}));
    Teleport* t = P()->zoznamTeleport;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::vector<int>({t->x, t->y, t->w, t->h}), std::vector<int>({51, 52, 53, 54}));
    Trubka* u = P()->zoznamTrubka; // the last line first
    // Both pipes must be there before their fields are read; a null here would crash the test
    // instead of failing it.
    ASSERT_TRUE(u && u->next);
    EXPECT_EQ(std::vector<int>({u->x, u->y, u->w, u->h, u->smer, u->id, u->ciel}),
              std::vector<int>({71, 72, 73, 74, 2, 76, 77}));
    EXPECT_EQ(u->next->x, 61);
    // Animations and robots get their pictures without an alpha channel, walls with one.
    ASSERT_TRUE(a->obrazok && r->obrazok && t->obrazok && P()->zoznamPrekazok &&
                P()->zoznamPrekazok->obrazok);
    EXPECT_EQ(a->obrazok->format->Amask, 0u);
    EXPECT_EQ(r->obrazok->format->Amask, 0u);
    EXPECT_NE(P()->zoznamPrekazok->obrazok->format->Amask, 0u);
    // The level's own music plays after the last line; a level without one plays none and says so.
    EXPECT_EQ(getPraveHra(), HUDBA_VLASTNA);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Ending the match also stops its music, so the silence after the next load is not left over
    // from this one.
    zrusZapas();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    testing::internal::CaptureStderr();
    nacitaj({"ADD 1 2 3 4 5 6 7 8 9 x.png"});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Nemozem prehrat hudobny zaznam !\n"),
              std::string::npos);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    zrusZapas();
    // Closed in the reverse order of opening: the music first, then the audio it plays through.
    quitHudba();
    quitAudio();
}

TEST_F(LevelTest, BadLinesAreSkippedWithTheLevelAndLineNumber) {
    // With ".png" the long name has 256 + 4 = 260 characters and is refused. The other has 251 + 4
    // = 255 and must still load.
    std::string dlhe(256, 'a');
    std::string dlhyRiadok = "ADD 1 2 3 4 5 6 7 8 1 " + dlhe + ".png";
    std::string presne255 = "ADD 1 2 3 4 5 6 7 8 1 " + std::string(251, 'b') + ".png";
    // The name is set right before the load that is to use it; the messages of that load begin
    // with it.
    setNazovLevelu("level07-test.level");
    testing::internal::CaptureStderr();
    nacitajLevel(Z(),
                 pole({"ADD 1 2 3 4 5 6 7 8 x.png",             // one value short
                       "ADD 1 2 3 4 5 6 7 8 9",                 // no file name
                       "ADD 1 2 three 4 5 6 7 8 9 x.png",       // not a number
                       "ADD 1 2 3 4 5 6 7 8 99999999999 x.png", // out of range
                       dlhyRiadok.c_str(),                      // a word of 256 characters
                       presne255.c_str(),                       // 255 is still fine
                       "ADD 5 5 5 5 5 5 5 5 5 ok.png extra",    // more words than needed: the rest is ignored
                       "TELEPORT 1 2 3 t.png", "TRUBKA 1 2 3 4 5 6 t.png", "ANIMACIA 1 2 3", "ROBOT 1",
                       "SETPLOCHA", "SETMUSIC"}));
    std::string err = testing::internal::GetCapturedStderr();
    for (int riadok : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}) {
        std::string hlaska = "level level07-test.level: riadok " + std::to_string(riadok) + " je zly";
        EXPECT_NE(err.find(hlaska), std::string::npos) << hlaska << "\n" << err;
    }
    for (int riadok : {6, 7}) {
        std::string hlaska = "riadok " + std::to_string(riadok) + " ";
        EXPECT_EQ(err.find(hlaska), std::string::npos) << err;
    }
    EXPECT_EQ(pocetStien(), 2);
    // The name was for that load only.
    testing::internal::CaptureStderr();
    nacitaj({"ADD 1 2"});
    // The whole text is compared: the level name is gone, and the line count starts again at 1.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "level: riadok 1 je zly, preskakujem ho\n");
}

TEST_F(LevelTest, LoadingResetsTheMatchAndEveryList) {
    // Puts the match into a used state first, with a round number, a pause, a thing on the field
    // and a shot, so that each zero below has something to clear.
    zapas({"ADD 0 0 10 10 0 0 10 10 1 x.png"});
    setKolo(Z(), 4);
    zapniVypniPauzu(Z());
    pridajZbran(Z());
    strela(0, 100, 100, 7, 0, 6);
    // Loads over the running match without ending it, so the loader itself must do the clearing.
    // One wall afterwards, not two, shows that the old list was dropped and not added to.
    nacitaj({"ADD 0 0 10 10 0 0 10 10 1 x.png"});
    EXPECT_EQ(getKolo(Z()), 0);
    EXPECT_EQ(getPauza(Z()), 0);
    EXPECT_EQ(getCasovacKoniec(Z()), 0);
    EXPECT_EQ(pocetStriel(), 0);
    EXPECT_EQ(pocetVeci(), 0);
    EXPECT_EQ(pocetStien(), 1);
}

// Every kind of line that names a file: a name leading out of the data folder is skipped with its
// line and name, and nothing is made of it.
TEST_F(LevelTest, NamesOutsideTheDataFolderAreSkipped) {
    // Covers a path upwards, an absolute path, the bare parent folder and a name with a subfolder.
    // The last does not climb out of the data folder and is refused all the same.
    const char* zle[] = {"../../etc/passwd", "/dev/zero", "..", "a/b.png"};
    for (const char* meno : zle) {
        SCOPED_TRACE(meno);
        std::string m = meno;
        testing::internal::CaptureStderr();
        // Seven lines, one for each kind that names a file, with their numbers in order, so that
        // the name is the only reason to refuse them. The strings are kept in an array because the
        // call below passes pointers into them.
        std::string riadky[] = {"SETPLOCHA " + m,
                                "ADD 0 0 10 10 0 0 10 10 1 " + m,
                                "ANIMACIA 1 2 3 4 5 6 7 8 9 10 11 " + m,
                                "ROBOT 1 2 3 4 5 6 7 8 2 3 11 " + m,
                                "TELEPORT 1 2 3 4 " + m,
                                "TRUBKA 1 2 3 4 8 1 2 " + m,
                                "SETMUSIC " + m};
        nacitaj({riadky[0].c_str(), riadky[1].c_str(), riadky[2].c_str(), riadky[3].c_str(),
                 riadky[4].c_str(), riadky[5].c_str(), riadky[6].c_str()});
        std::string err = testing::internal::GetCapturedStderr();
        // The line number in a message is the place in the array plus one, so a kind that skips
        // the check is named by the missing number.
        for (int riadok = 1; riadok <= 7; riadok++) {
            std::string hlaska =
                "riadok " + std::to_string(riadok) + ": " + m + " nie je subor v adresari dat";
            EXPECT_NE(err.find(hlaska), std::string::npos) << hlaska << "\n" << err;
        }
        EXPECT_EQ(pocetStien(), 0);
        EXPECT_EQ(P()->zoznamAnimacia, nullptr);
        EXPECT_EQ(P()->zoznamRobot, nullptr);
        EXPECT_EQ(P()->zoznamTeleport, nullptr);
        EXPECT_EQ(P()->zoznamTrubka, nullptr);
    }
}

TEST_F(LevelTest, WithoutABackgroundTheFieldIsBlack) {
    nacitaj({"SETPLOCHA lvl-meadow-bg.png"});
    vytvorBulancov(Z(), 2, 0);
    // The players are put away from the two points read below, so those pixels show the field and
    // not a player.
    postav(hrac(0), 600, 400);
    postav(hrac(1), 540, 400);
    // Paints the screen a colour that stands out, 200, 30, 30, or 0xC81E1E as a pixel. If the
    // point still has it after drawing, no background was drawn over it.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 30, 30));
    kresliHraSa(Z());
    Uint32 sBg = testPixel(100, 100);
    // The next level has no background of its own: the previous one is gone, the field is black.
    nacitaj({"ADD 0 0 10 10 0 0 10 10 1 x.png"});
    // Painted again, so that black can come only from this drawing and not from the frame before.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 30, 30));
    kresliHraSa(Z());
    EXPECT_EQ(testPixel(100, 100), 0x000000u);
    EXPECT_EQ(testPixel(320, 300), 0x000000u);
    if (sBg == 0xC81E1Eu) ADD_FAILURE() << "the background picture was not drawn";
}

TEST_F(LevelTest, PlayersGetFreePlacesAndTheSettingsNames) {
    // A fixed seed makes the random places the same on each run.
    setSemienkoZapasu(true, 3);
    // One wall covers the full width down to y = 215, so both players must be placed below it.
    zapas({"ADD 0 0 640 215 0 0 640 215 1 x.png"});
    ASSERT_EQ(getPocetBulancov(P()), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(hrac(i)->id, i);
        // A player takes 15 pixels to each side of his centre. His top edge has to be at 225 or
        // lower, 10 pixels below the wall's end at 215.
        EXPECT_GE(hrac(i)->y - 15, 225);
        EXPECT_LE(hrac(i)->y + 15, 430);
    }
    // The first box is 50 wide, 25 to each side of the centre, which is the player's 15 and 10
    // more. Tested against the other player's box of 30, it asks for a gap between the two and not
    // just that they do not overlap.
    EXPECT_FALSE(koliziaObdlznikov(hrac(0)->x - 25, hrac(0)->y - 25, 50, 50, hrac(1)->x - 15, hrac(1)->y - 15,
                                   30, 30));
    EXPECT_EQ(hrac(1)->ai, 0);
    EXPECT_EQ(getPomKtorehoOvladam(Z()), 0);
    // The array of players ends with a null pointer, so with two players index 2 must be empty.
    EXPECT_EQ(P()->armadaBulancov[2], nullptr);
}

struct KoniecTest : LevelTest {
    // The home folder and the parts of the results screen are ready before the match starts. The
    // added weapon gives the list of things an element, so that finding it empty after quitLevel
    // means something.
    void SetUp() override {
        LevelTest::SetUp();
        vytvorDomovskyAdresar();
        initTabulka();
        initButton();
        initVyhodnotenie();
        zapas({"ADD 0 0 10 10 0 0 10 10 1 x.png"});
        pridajZbran(Z());
    }
    // Closes the parts in the reverse order of SetUp, before the base fixture takes the match
    // down.
    void TearDown() override {
        quitVyhodnotenie();
        quitButton();
        quitTabulka();
        LevelTest::TearDown();
    }
    // Every local match ends on its results; Ok there leads on to the screen returned.
    unsigned int poVysledkoch() {
        EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_VYHODNOTENIE);
        // The click runs one round of drawing and acting on the results screen, and the point lies
        // on its Ok button.
        testKlik(300, 420, [] {
            kresliVyhodnotenie();
            akciaVyhodnotenie();
        });
        return miesto_v_hre;
    }
};

TEST_F(KoniecTest, DrawEntersNobodyAndReturnsToTheMenu) {
    hrac(0)->score = 3;
    hrac(1)->score = 3;
    nacitajTabulku();
    Zaznam pred[10];
    // Copies the ten records, because the table is loaded again below and the pointer from
    // zoznamTabulky would then show the new contents.
    memcpy(pred, zoznamTabulky(), sizeof pred);
    quitLevel(Z());
    EXPECT_EQ(poVysledkoch(), (unsigned)MIESTO_MENU);
    // Reads the table again, so that an entry made by quitLevel or by the results screen would
    // show up in the comparison.
    nacitajTabulku();
    for (int i = 0; i < 10; i++) {
        EXPECT_STREQ(zoznamTabulky()[i].meno, pred[i].meno);
        EXPECT_EQ(zoznamTabulky()[i].score, pred[i].score);
    }
    // After quitLevel the match holds no players, walls, things or shots any more.
    EXPECT_EQ(P()->armadaBulancov, nullptr);
    EXPECT_EQ(P()->zoznamPrekazok, nullptr);
    EXPECT_EQ(P()->zoznamVeci, nullptr);
    EXPECT_EQ(P()->zoznamStrel, nullptr);
}

TEST_F(KoniecTest, TheComputerWinsAsPomBot) {
    hrac(0)->score = 2;
    hrac(1)->score = 999;
    // The player keeps a name of his own, "Lavy", so the entry below shows that a computer player
    // is listed as Pom-Bot whatever he is called.
    hrac(1)->ai = 1;
    strcpy(hrac(1)->meno, "Lavy");
    quitLevel(Z());
    EXPECT_EQ(poVysledkoch(), (unsigned)MIESTO_TABULKA);
    nacitajTabulku();
    EXPECT_STREQ(zoznamTabulky()[0].meno, "Pom-Bot");
    EXPECT_EQ(zoznamTabulky()[0].score, 999);
}

TEST_F(KoniecTest, TheRightHandWinnerEntersUnderHisName) {
    // High enough to land in first place, where the name is looked for.
    hrac(0)->score = 998;
    strcpy(hrac(0)->meno, "Jano");
    quitLevel(Z());
    EXPECT_EQ(poVysledkoch(), (unsigned)MIESTO_TABULKA);
    nacitajTabulku();
    EXPECT_STREQ(zoznamTabulky()[0].meno, "Jano");
}

TEST_F(LevelTest, EveryShippedLevelLoadsWithoutBadLinesAndLeavesRoom) {
    std::vector<std::string> mena;
    // Takes each file with "level" anywhere in its name. A folder that cannot be opened leaves the
    // list empty, and the size check after it turns that into a failure.
    if (DIR* d = opendir("./data")) {
        while (dirent* e = readdir(d))
            if (strstr(e->d_name, "level")) mena.push_back(e->d_name);
        closedir(d);
    }
    ASSERT_GE(mena.size(), 2u);
    for (auto& meno : mena) {
        char** riadky = loadSubor(("./data/" + meno).c_str());
        ASSERT_NE(riadky, nullptr) << meno;
        // One capture covers the loading, the placing of two players and ten weapons, so a bad
        // line and a level too full for them are both found in the same text.
        testing::internal::CaptureStderr();
        setNazovLevelu(meno.c_str());
        nacitajLevel(Z(), riadky);
        vytvorBulancov(Z(), 2, 0);
        for (int i = 0; i < 10; i++)
            pridajZbran(Z());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("riadok"), std::string::npos) << meno << ": " << err;
        EXPECT_EQ(err.find("ziadne volne miesto"), std::string::npos) << meno << ": " << err;
        EXPECT_NE(P()->zoznamPrekazok, nullptr) << meno;
        // Each level is unloaded and its lines are freed before the next file, so no level is
        // judged by what another left behind.
        zrusZapas();
        destroySubor(riadky);
    }
}

// Walls, animations and robots that name one picture share one decoded surface; the match's end
// releases the last reference, and a missing picture is reported once, not once per wall.
TEST_F(LevelTest, OnePicturePerFileNameIsSharedAndFreedAtTheEnd) {
    nacitaj({}); // the match's own pictures (projectiles, chat)
    // The pictures that a match loads without any level lines are counted first, so that the check
    // below sees just what the level adds.
    int vlastne = getPocetObrazkovZapasu();
    testing::internal::CaptureStderr();
    nacitaj({"ADD 0 0 10 10 0 0 10 10 1 lvl-forest-tree.png",
             "ADD 20 0 10 10 0 0 10 10 1 lvl-forest-tree.png",
             "ADD 40 0 10 10 0 0 10 10 1 lvl-forest-tree.png", "ADD 60 0 10 10 0 0 10 10 1 niet.png",
             "ADD 80 0 10 10 0 0 10 10 1 niet.png", "ANIMACIA 0 100 20 20 1 1 1 1 1 1 0 lvl-forest-crate.png",
             "ANIMACIA 40 100 20 20 1 1 1 1 1 1 0 lvl-forest-crate.png",
             "TELEPORT 0 200 20 20 lvl-forest-bush.png", "TELEPORT 40 200 20 20 lvl-forest-bush.png"});
    std::string err = testing::internal::GetCapturedStderr();
    // the tree, the missing file, the crate and the bush
    EXPECT_EQ(getPocetObrazkovZapasu(), vlastne + 4);
    size_t prve = err.find("niet.png");
    EXPECT_NE(prve, std::string::npos) << err;
    EXPECT_EQ(err.find("niet.png", prve + 1), std::string::npos) << err;
    Prekazka* p = P()->zoznamPrekazok; // niet, niet, tree, tree, tree
    EXPECT_EQ(p->obrazok, nullptr);
    SDL_Surface* strom = p->next->next->obrazok;
    ASSERT_NE(strom, nullptr);
    EXPECT_EQ(p->next->next->next->obrazok, strom);
    EXPECT_EQ(p->next->next->next->next->obrazok, strom);
    // Shows the sharing in numbers: each wall holds one reference of its own, so a wall can be
    // freed without asking about the others.
    EXPECT_EQ(strom->refcount, 4); // three walls and the cache
    EXPECT_EQ(P()->zoznamAnimacia->obrazok, P()->zoznamAnimacia->next->obrazok);
    EXPECT_EQ(P()->zoznamTeleport->obrazok, P()->zoznamTeleport->next->obrazok);
    // A wall freed alone leaves the others their picture.
    Prekazka* prvy = P()->zoznamPrekazok;
    // Takes the first two walls off the list, the ones without a picture, and frees them through a
    // field of their own. The tree's count must stay at 4.
    P()->zoznamPrekazok = prvy->next->next;
    // Without this cut the freed piece would still lead on to the tree walls, and they would be
    // released with it.
    prvy->next->next = nullptr;
    Pole kus;
    kus.zoznamPrekazok = prvy;
    quitPrekazka(&kus);
    EXPECT_EQ(strom->refcount, 4);
    // Now a single tree wall goes the same way, and the count drops from 4 to 3: two walls and the
    // cache.
    Prekazka* jeden = P()->zoznamPrekazok;
    P()->zoznamPrekazok = jeden->next;
    jeden->next = nullptr;
    kus.zoznamPrekazok = jeden;
    quitPrekazka(&kus);
    EXPECT_EQ(strom->refcount, 3);
    EXPECT_EQ(strom->w, P()->zoznamPrekazok->obrazok->w);
    // Freeing the whole match empties the cache as well, including the pictures counted at the
    // start.
    uvolniZapas(Z());
    EXPECT_EQ(getPocetObrazkovZapasu(), 0);
    EXPECT_EQ(P()->zoznamPrekazok, nullptr);
}

// Each kind has its ceiling; the lines over it are dropped with one message per kind, the rest loads.
TEST_F(LevelTest, LimitsPerKindKeepTheFirstObjects) {
    // One row for each kind: the line to repeat, the largest number kept and a function that
    // counts what was loaded.
    struct Pripad {
        const char* druh;
        std::string riadok;
        int limit;
        int (*pocet)();
    } pripady[] = {
        {"ADD", "ADD 1 1 1 1 0 0 1 1 1 w.png", 5000, pocetStien},
        {"ANIMACIA", "ANIMACIA 1 1 1 1 1 1 1 1 1 1 0 a.png", 1000,
         [] { return dlzkaZoznamu(P()->zoznamAnimacia); }},
        {"ROBOT", "ROBOT 1 1 1 1 1 1 1 1 2 0 1000 r.png", 256, [] { return dlzkaZoznamu(P()->zoznamRobot); }},
        {"TELEPORT", "TELEPORT 1 1 1 1 t.png", 128, [] { return dlzkaZoznamu(P()->zoznamTeleport); }},
        {"TRUBKA", "TRUBKA 1 1 1 1 2 1 1 t.png", 256, [] { return dlzkaZoznamu(P()->zoznamTrubka); }},
    };
    for (const Pripad& p : pripady) {
        // Seven lines over the limit, 5007 for ADD, so a message for each dropped line would be
        // seen as a repeat.
        std::vector<std::string> riadky(p.limit + 7, p.riadok);
        std::string err = nacitajLevelZRiadkov(riadky);
        EXPECT_EQ(p.pocet(), p.limit) << p.druh;
        std::string hlaska =
            ": viac ako " + std::to_string(p.limit) + " riadkov " + p.druh + ", dalsie preskakujem\n";
        EXPECT_NE(err.find(hlaska), std::string::npos) << err.substr(0, 300);
        // The first and the last place of the message are the same, so it was printed once.
        EXPECT_EQ(err.find(hlaska), err.rfind(hlaska)) << p.druh;
        uvolniZapas(Z());
    }
    // Lines past the 40 000th are not read.
    std::vector<std::string> riadky(40000, "poznamka");
    riadky.push_back("ADD 1 1 1 1 0 0 1 1 1 w.png");
    EXPECT_NE(nacitajLevelZRiadkov(riadky).find(": viac ako 40000 riadkov, zvysok preskakujem\n"),
              std::string::npos);
    EXPECT_EQ(pocetStien(), 0);
}

// A quit (SIGTERM, the window closed) waiting in the queue stops a long load early.
TEST_F(LevelTest, AQuitStopsLoading) {
    // 3000 walls stay below the limit of 5000, so the quit is the only thing that can cut the load
    // short.
    std::vector<std::string> riadky(3000, "ADD 1 1 1 1 0 0 1 1 1 w.png");
    SDL_Event e;
    e.type = SDL_QUIT;
    // The quit is in the queue before the load begins, yet walls are still made: the queue is not
    // looked at before the first lines.
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    std::string err = nacitajLevelZRiadkov(riadky);
    EXPECT_NE(err.find(": nacitanie prerusene, hra konci\n"), std::string::npos) << err.substr(0, 200);
    // 255 walls mean that the load stopped before the 256th line took effect.
    EXPECT_EQ(pocetStien(), 255);
    // the quit is still there for the main loop
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUITMASK), 1);
}
