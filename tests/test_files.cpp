// Line arrays, file sizes, whole-file copies and the home directory with its messages.
#include "interface.h"
#include "subory.h"
#include "testenv.h"
#include "w32func.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dlfcn.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> riadky(char** lines) {
    std::vector<std::string> v;
    for (char** l = lines; l && *l; l++)
        v.push_back(*l);
    return v;
}

bool jeAdresar(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What the interposed fsync saw: the file it synced and what the target held at that moment.
int fsyncov = 0;
std::string synchronizovany, cielPriSynchronizacii, sledovanyCiel;

} // namespace

// Every fsync of the test program passes here on its way to the C library's.
extern "C" int fsync(int fd) {
    static auto skutocny = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    fsyncov++;
    char odkaz[64], cesta[PATH_MAX] = "";
    snprintf(odkaz, sizeof odkaz, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(odkaz, cesta, sizeof cesta - 1);
    synchronizovany.assign(cesta, n > 0 ? (size_t)n : 0);
    if (!sledovanyCiel.empty()) cielPriSynchronizacii = testCitajSubor(sledovanyCiel);
    return skutocny ? skutocny(fd) : 0;
}

TEST(LoadSubor, CutsLinesKeepsALastUnterminatedLineAndDropsCarriageReturns) {
    std::string d = testDomov();
    struct Pripad {
        std::string obsah;
        std::vector<std::string> riadky;
    } pripady[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}}, // a file that lost its final newline keeps its last line
        {"\n\n", {"", ""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"\r\n", {""}},
        {"x", {"x"}},
        {"a\n\nb", {"a", "", "b"}},
        {"keycode SDLK_UP = 273\r\nPOM_RIGHT_MOVE_UP SDLK_UP\n",
         {"keycode SDLK_UP = 273", "POM_RIGHT_MOVE_UP SDLK_UP"}},
        {"a\rb\n", {"a\rb"}}, // only a carriage return at the line's end goes
    };
    std::string f = d + "/subor.txt";
    for (const Pripad& p : pripady) {
        testZapisSubor(f, p.obsah);
        char** lines = loadSubor(f.c_str());
        ASSERT_NE(lines, nullptr) << p.obsah;
        EXPECT_EQ(riadky(lines), p.riadky) << "content: " << testing::PrintToString(p.obsah);
        destroySubor(lines);
    }
}

TEST(LoadSubor, EmptyOrMissingFilesGiveTheirMessageAndNoArray) {
    std::string d = testDomov();
    std::string prazdny = d + "/prazdny", chyba = d + "/niet";
    testZapisSubor(prazdny, "");
    struct Pripad {
        std::string cesta, sprava;
    } pripady[] = {
        {prazdny, "CHYBA: nemozem nacitat udahe zo suboru " + prazdny + "\n"},
        {chyba, "CHYBA: nemozem otvorit subor " + chyba + " pre citanie\n"},
        {d, "CHYBA: subor " + d + " necitam: je to adresar, nie obycajny subor\n"},
    };
    for (const Pripad& p : pripady) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadSubor(p.cesta.c_str()), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), p.sprava);
    }
    destroySubor(nullptr);
}

// What may stand in the home folder in place of a file: the opener never blocks, names the file and
// the reason, and the game never writes over what it refused.
TEST(SafeOpen, RefusesWhatIsNoRegularFileOrTooBigAndNeverWritesOverIt) {
    std::string d = testDomov();
    struct Pripad {
        const char* meno;
        void (*vyrob)(const std::string& cesta);
        long najviac;
        const char* dovod; // null: opened
    } pripady[] = {
        {"rura", [](const std::string& c) { ASSERT_EQ(mkfifo(c.c_str(), 0600), 0); }, SUBOR_MALY,
         "je to rura (FIFO), nie obycajny subor"},
        {"nuly", [](const std::string& c) { ASSERT_EQ(symlink("/dev/zero", c.c_str()), 0); }, SUBOR_MALY,
         "je to zariadenie, nie obycajny subor"},
        {"adresar", [](const std::string& c) { ASSERT_EQ(mkdir(c.c_str(), 0700), 0); }, SUBOR_MALY,
         "je to adresar, nie obycajny subor"},
        {"obrovsky",
         [](const std::string& c) { ASSERT_EQ(truncate((testZapisSubor(c, ""), c).c_str(), 1L << 30), 0); },
         SUBOR_MALY, "ma 1073741824 bajtov, najviac smie mat 65536"},
        {"o_bajt_vacsi", [](const std::string& c) { testZapisSubor(c, std::string(65537, 'x')); }, SUBOR_MALY,
         "ma 65537 bajtov, najviac smie mat 65536"},
        {"akurat", [](const std::string& c) { testZapisSubor(c, std::string(65536, 'x')); }, SUBOR_MALY,
         nullptr},
        {"level", [](const std::string& c) { testZapisSubor(c, std::string(65537, 'x')); }, SUBOR_LEVEL,
         nullptr},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.meno);
        std::string cesta = d + "/" + p.meno;
        p.vyrob(cesta);
        struct stat pred;
        ASSERT_EQ(lstat(cesta.c_str(), &pred), 0);
        testing::internal::CaptureStderr();
        FILE* f = otvorNaCitanie(cesta.c_str(), p.najviac);
        std::string err = testing::internal::GetCapturedStderr();
        if (!p.dovod) {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(err, "");
            EXPECT_EQ(jeOdmietnuty(cesta.c_str()), 0);
            fclose(f);
            continue;
        }
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(err, "CHYBA: subor " + cesta + " necitam: " + p.dovod + "\n");
        EXPECT_EQ(jeOdmietnuty(cesta.c_str()), 1);
        EXPECT_EQ(loadSubor(cesta.c_str()), nullptr);
        testing::internal::CaptureStderr();
        EXPECT_EQ(zapisSubor(cesta.c_str(), "novy\n", 5, nullptr), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "CHYBA: subor " + cesta + " nezapisem, lebo som ho odmietol citat\n");
        struct stat po;
        ASSERT_EQ(lstat(cesta.c_str(), &po), 0);
        EXPECT_EQ(po.st_mode, pred.st_mode);
        EXPECT_EQ(po.st_size, pred.st_size);
        EXPECT_EQ(po.st_ino, pred.st_ino);
    }
    // A missing file says nothing here: the caller knows what that means.
    testing::internal::CaptureStderr();
    errno = 0;
    EXPECT_EQ(otvorNaCitanie((d + "/niet").c_str(), SUBOR_MALY), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Files, FileSizeAndWholeFileCopy) {
    std::string d = testDomov();
    EXPECT_EQ(p_GetFileSize(nullptr), -1);
    EXPECT_EQ(p_GetFileSize((d + "/niet").c_str()), -1);

    std::string zdroj = d + "/zdroj", ciel = d + "/ciel";
    std::string obsah("a\r\n\0b\xff\n", 7);
    testZapisSubor(zdroj, obsah);
    EXPECT_EQ(p_GetFileSize(zdroj.c_str()), 7);
    testZapisSubor(ciel, "stary dlhsi obsah, ktory zmizne");
    testing::internal::CaptureStderr();
    prekopirujSubor(zdroj.c_str(), ciel.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testCitajSubor(ciel), obsah);

    std::string prazdny = d + "/prazdny", niet = d + "/niet", novy = d + "/novy";
    testZapisSubor(prazdny, "");
    struct Pripad {
        std::string zdroj, ciel, sprava;
    } pripady[] = {
        {niet, novy, "CHYBA: nemozem otvorit subor " + niet + " pre citanie\n"},
        {prazdny, novy, "CHYBA: nemozem nacitat udahe zo suboru " + prazdny + "\n"},
        {zdroj, d + "/x/y", "CHYBA: nemozem otvorit subor " + d + "/x/y pre zapis\n"},
    };
    for (const Pripad& p : pripady) {
        testing::internal::CaptureStderr();
        prekopirujSubor(p.zdroj.c_str(), p.ciel.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), p.sprava);
    }
    EXPECT_EQ(p_GetFileSize(novy.c_str()), -1);
}

TEST(HomeDirectory, IsCreatedOnceUnderTheProfile) {
    std::string d = testDomov();
    testing::internal::CaptureStdout();
    vytvorDomovskyAdresar();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vytvarim adresar " + d + "/Pomanci\n");
    EXPECT_EQ(getDomovskyAdresar(), d + "/Pomanci");
    EXPECT_TRUE(jeAdresar(d + "/Pomanci"));

    testing::internal::CaptureStdout();
    vytvorDomovskyAdresar();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The XDG rules: a relative XDG_CONFIG_HOME is ignored, missing folders are made with mode 0700; a
// long path is no fault.
TEST(HomeDirectory, FallsBackToTheConfigFoldersAndMakesThemPrivate) {
    std::string d = testDomov();
    std::string dlhy = d + "/" + std::string(200, 'a') + "/" + std::string(200, 'b');
    struct Pripad {
        const char *xdg, *home; // null: unset
        std::string domov, hlasenie;
    } pripady[] = {
        {"xdg/nove/hlboko", nullptr, "",
         "XDG_CONFIG_HOME=xdg/nove/hlboko is not an absolute path: ignored\n"},
        {nullptr, "h1", d + "/h1/.config/Pomanci", ""},
        {"", "h2", d + "/h2/.config/Pomanci", ""},
        {"relativny", "h3", d + "/h3/.config/Pomanci",
         "XDG_CONFIG_HOME=relativny is not an absolute path: ignored\n"},
        {"ABS/x/y", "h4", d + "/x/y/Pomanci", ""},
        {"DLHY", nullptr, dlhy + "/Pomanci", ""},
    };
    unsetenv("USERPROFILE");
    for (Pripad& p : pripady) {
        std::string xdg = p.xdg ? p.xdg : "";
        if (xdg == "ABS/x/y") xdg = d + "/x/y";
        if (xdg == "DLHY") xdg = dlhy;
        std::string home = p.home ? d + "/" + p.home : "";
        SCOPED_TRACE(xdg + " " + home);
        p.xdg ? setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
        p.home ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
        if (p.domov.empty()) {
            EXPECT_EXIT(vytvorDomovskyAdresar(), testing::ExitedWithCode(1),
                        "^" + p.hlasenie + "Neni domovsky");
            continue;
        }
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        vytvorDomovskyAdresar();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), p.hlasenie);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vytvarim adresar " + p.domov + "\n");
        EXPECT_EQ(getDomovskyAdresar(), p.domov);
        struct stat st;
        ASSERT_EQ(stat(p.domov.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::string rodic = p.domov.substr(0, p.domov.rfind('/'));
        ASSERT_EQ(stat(rodic.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << rodic;
    }
}

TEST(HomeDirectoryDeathTest, NoHomeOrNoWayToMakeItEndsWithStatusOneNamingPathAndReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string d = testDomov();
    EXPECT_EXIT(
        {
            unsetenv("USERPROFILE");
            unsetenv("XDG_CONFIG_HOME");
            unsetenv("HOME");
            vytvorDomovskyAdresar();
        },
        testing::ExitedWithCode(1),
        "^Neni domovsky adresar pro hru! \\(USERPROFILE, XDG_CONFIG_HOME and HOME are not set\\)\n$");

    testZapisSubor(d + "/subor", "x");
    ASSERT_EQ(mkdir((d + "/p").c_str(), 0700), 0);
    testZapisSubor(d + "/p/Pomanci", "x");
    ASSERT_EQ(mkdir((d + "/ro").c_str(), 0500), 0);
    struct Pripad {
        std::string profil, sprava;
    } pripady[] = {
        // A file where a folder of the path should be.
        {d + "/subor",
         "Vytvarim adresar /[^ ]*/subor/Pomanci\nCan't create home directory /[^ ]*/subor/Pomanci: "
         "Not a directory\n$"},
        // A file named like the home folder: the game would run and save nothing.
        {d + "/p", "Can't create home directory /[^ ]*/p/Pomanci: it exists and is not a directory\n"},
        {d + "/" + std::string(1100, 'x'),
         "^Home directory path too long \\(1[0-9]+ characters, at most 1015\\)"},
    };
    for (const Pripad& p : pripady) {
        setenv("USERPROFILE", p.profil.c_str(), 1);
        EXPECT_EXIT(
            {
                dup2(2, 1); // the creation line and the error in one stream, in order
                vytvorDomovskyAdresar();
            },
            testing::ExitedWithCode(1), p.sprava);
    }
    if (geteuid() != 0) { // root may write anywhere
        setenv("USERPROFILE", (d + "/ro").c_str(), 1);
        EXPECT_EXIT(vytvorDomovskyAdresar(), testing::ExitedWithCode(1), "Permission denied\n$");
    }
}

namespace {

FILE* otvorPlnyDisk(const char*, const char* mod) {
    return fopen("/dev/full", mod);
}

} // namespace

// Every file the user owns is written through one helper: the old content survives a full disk, a
// folder in the way and a game killed in the middle of the write.
TEST(AtomicWrite, ReplacesWholeOrKeepsTheOldFile) {
    std::string d = testDomov();
    std::string ciel = d + "/subor";
    testZapisSubor(ciel, "stary\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(zapisSubor(ciel.c_str(), "novy\n", 5, nullptr), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testCitajSubor(ciel), "novy\n");
    EXPECT_EQ(p_GetFileSize((ciel + ".tmp").c_str()), -1);

    // A full disk: the write fails at the flush, says so, and the old file stays.
    testNastavOtvorZapis(otvorPlnyDisk);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zapisSubor(ciel.c_str(), "treti\n", 6, nullptr), 0);
    std::string err = testing::internal::GetCapturedStderr();
    testNastavOtvorZapis(nullptr);
    EXPECT_EQ(err, "CHYBA: disk je plny, subor " + ciel + " sa neda zapisat\n");
    EXPECT_EQ(testCitajSubor(ciel), "novy\n");

    // The caller's own text when the temporary file cannot be made.
    ASSERT_EQ(mkdir((ciel + ".tmp").c_str(), 0700), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(zapisSubor(ciel.c_str(), "x", 1, "nejde %s\n"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nejde " + ciel + "\n");
    EXPECT_EQ(testCitajSubor(ciel), "novy\n");
    rmdir((ciel + ".tmp").c_str());

    // Killed with SIGKILL after half the content: the old file is whole and nothing else changed.
    pid_t pid = fork();
    if (pid == 0) {
        FILE* f = zacniZapis(ciel.c_str(), nullptr);
        fputs("polovica", f);
        fflush(f);
        raise(SIGKILL);
        _exit(0);
    }
    int stav = 0;
    ASSERT_EQ(waitpid(pid, &stav, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(stav));
    EXPECT_EQ(testCitajSubor(ciel), "novy\n");
    // ... and the next write goes through over the left-over temporary file.
    EXPECT_EQ(zapisSubor(ciel.c_str(), "posledny\n", 9, nullptr), 1);
    EXPECT_EQ(testCitajSubor(ciel), "posledny\n");
}

// The data reaches the disk before the new file takes the old one's name: the temporary file is synced
// while the target still holds the old content. A write that fails after the temporary file was made
// (the name is taken by a folder) leaves no NAME.tmp behind.
TEST(AtomicWrite, SyncsBeforeTheRenameAndLeavesNoTemporaryFileAfterAFailure) {
    std::string d = testDomov();
    std::string ciel = d + "/subor";
    testZapisSubor(ciel, "stary\n");
    char skutocna[PATH_MAX];
    ASSERT_NE(realpath(d.c_str(), skutocna), nullptr);
    fsyncov = 0;
    sledovanyCiel = ciel;
    EXPECT_EQ(zapisSubor(ciel.c_str(), "novy\n", 5, nullptr), 1);
    sledovanyCiel.clear();
    EXPECT_EQ(fsyncov, 1);
    EXPECT_EQ(synchronizovany, std::string(skutocna) + "/subor.tmp");
    EXPECT_EQ(cielPriSynchronizacii, "stary\n");
    EXPECT_EQ(testCitajSubor(ciel), "novy\n");

    std::string priecinok = d + "/priecinok";
    ASSERT_EQ(mkdir(priecinok.c_str(), 0700), 0);
    testZapisSubor(priecinok + "/vnutri", "x");
    testing::internal::CaptureStderr();
    EXPECT_EQ(zapisSubor(priecinok.c_str(), "y", 1, nullptr), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "CHYBA: nemozem zapisat udaje do suboru " + priecinok + "\n");
    EXPECT_EQ(p_GetFileSize((priecinok + ".tmp").c_str()), -1) << "the temporary file was left behind";
    EXPECT_EQ(testCitajSubor(priecinok + "/vnutri"), "x");
}
