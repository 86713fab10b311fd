// Line arrays, file sizes, whole-file copies and the home directory with its messages.
#include "interface.h"
#include "testenv.h"
#include "w32func.h"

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
        {d, "CHYBA: nemozem nacitat udahe zo suboru " + d + "\n"}, // a directory reads nothing
    };
    for (const Pripad& p : pripady) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadSubor(p.cesta.c_str()), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), p.sprava);
    }
    destroySubor(nullptr);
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

TEST(HomeDirectory, FallsBackToTheConfigFolders) {
    std::string d = testDomov();
    unsetenv("USERPROFILE");
    setenv("XDG_CONFIG_HOME", (d + "/xdg").c_str(), 1);
    testing::internal::CaptureStdout();
    vytvorDomovskyAdresar();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vytvarim adresar " + d + "/xdg/Pomanci\n");
    EXPECT_TRUE(jeAdresar(d + "/xdg/Pomanci"));

    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", d.c_str(), 1);
    testing::internal::CaptureStdout();
    vytvorDomovskyAdresar();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(getDomovskyAdresar(), d + "/.config/Pomanci");
    EXPECT_TRUE(jeAdresar(d + "/.config/Pomanci"));
}

TEST(HomeDirectoryDeathTest, NoHomeOrNoWayToMakeItEndsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string d = testDomov();
    EXPECT_EXIT(
        {
            unsetenv("USERPROFILE");
            unsetenv("XDG_CONFIG_HOME");
            unsetenv("HOME");
            vytvorDomovskyAdresar();
        },
        testing::ExitedWithCode(1), "^Neni domovsky adresar pro hru!\n$");

    testZapisSubor(d + "/subor", "x");
    setenv("USERPROFILE", (d + "/subor").c_str(), 1); // a file cannot hold the folder
    EXPECT_EXIT(vytvorDomovskyAdresar(), testing::ExitedWithCode(1), "^Can't create home directory!\n$");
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
