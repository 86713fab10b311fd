// The home folder, the safe opener, line arrays and whole-file copies.
#include "subory.h"
#include "w32func.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

struct SuboryStav {
    char homeDirector[DLZKA_DOMOVA] = "";
    // Paths refused this run; few, so a list. The level index may read from another thread than the writers.
    std::mutex odmietnuteZamok;
    std::vector<std::string> odmietnute;
};
static SuboryStav s_subory;

static void bezDomova(const char* preco, const char* cesta) {
    fprintf(stderr, "Can't create home directory %s: %s\n", cesta, preco);
    exit(1);
}

// The folder that holds the home folder: USERPROFILE, else XDG_CONFIG_HOME when it is absolute (a
// relative one is ignored, as the XDG rules say), else ~/.config. 0 when no variable names one.
static int zakladDomova(char* zaklad, size_t size) {
    const char* profil = getenv("USERPROFILE");
    const char* xdg = getenv("XDG_CONFIG_HOME");
    const char* home = getenv("HOME");
    if (xdg && *xdg && xdg[0] != '/' && !(profil && *profil)) {
        fprintf(stderr, "XDG_CONFIG_HOME=%s is not an absolute path: ignored\n", xdg);
        xdg = nullptr;
    }
    int n = -1;
    if (profil && *profil)
        n = snprintf(zaklad, size, "%s", profil);
    else if (xdg && *xdg)
        n = snprintf(zaklad, size, "%s", xdg);
    else if (home && *home)
        n = snprintf(zaklad, size, "%s/.config", home);
    if (n > 0 && n < (int)size) return 1;
    if (n < 0) {
        fprintf(stderr,
                "Neni domovsky adresar pro hru! (USERPROFILE, XDG_CONFIG_HOME and HOME are not set)\n");
        exit(1);
    }
    fprintf(stderr, "Home directory path too long (%d characters, at most %d): %.60s...\n", n, (int)size - 1,
            zaklad);
    exit(1);
}

// mkdir -p with mode 0700 for every folder it makes; 0 with errno set when one cannot be made.
static int vytvorCestu(char* cesta) {
    for (char* c = cesta + 1;; c++) {
        if (*c != '/' && *c) continue;
        char bol = *c;
        *c = 0;
        struct stat st;
        int ok = stat(cesta, &st) == 0 ? (S_ISDIR(st.st_mode) ? 1 : (errno = ENOTDIR, 0))
                                       : mkdir(cesta, 0700) == 0 || errno == EEXIST;
        *c = bol;
        if (!ok) return 0;
        if (!bol) return 1;
    }
}

void vytvorDomovskyAdresar() {
    char zaklad[DLZKA_DOMOVA - 8]; // room for "/Pomanci"
    if (!zakladDomova(zaklad, sizeof zaklad)) return;
    snprintf(s_subory.homeDirector, sizeof s_subory.homeDirector, "%s/Pomanci", zaklad);
    struct stat st;
    if (stat(s_subory.homeDirector, &st) == 0) {
        if (!S_ISDIR(st.st_mode)) bezDomova("it exists and is not a directory", s_subory.homeDirector);
        return;
    }
    printf("Vytvarim adresar %s\n", s_subory.homeDirector);
    fflush(stdout);
    // The configuration folder itself may not exist yet on a fresh account.
    if (!vytvorCestu(zaklad) || mkdir(s_subory.homeDirector, 0700) != 0)
        bezDomova(strerror(errno), s_subory.homeDirector);
}

const char* getDomovskyAdresar() {
    return s_subory.homeDirector;
}

// Said once per file, however often the game looks at it again.
static void odmietni(const char* cesta, const char* preco) {
    std::lock_guard<std::mutex> z(s_subory.odmietnuteZamok);
    for (const std::string& o : s_subory.odmietnute)
        if (o == cesta) return;
    fprintf(stderr, "CHYBA: subor %s necitam: %s\n", cesta, preco);
    if (s_subory.odmietnute.size() < 256) s_subory.odmietnute.push_back(cesta);
}

int jeOdmietnuty(const char* cesta) {
    if (!cesta) return 0;
    std::lock_guard<std::mutex> z(s_subory.odmietnuteZamok);
    for (const std::string& o : s_subory.odmietnute)
        if (o == cesta) return 1;
    return 0;
}

// Why a file of this kind and size is not read, or null when it may be.
static const char* dovodOdmietnutia(const struct stat& st, long najviac, char* buf, size_t size) {
    if (S_ISFIFO(st.st_mode)) return "je to rura (FIFO), nie obycajny subor";
    if (S_ISDIR(st.st_mode)) return "je to adresar, nie obycajny subor";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "je to zariadenie, nie obycajny subor";
    if (!S_ISREG(st.st_mode)) return "nie je obycajny subor";
    if (st.st_size > najviac) {
        snprintf(buf, size, "ma %lld bajtov, najviac smie mat %ld", (long long)st.st_size, najviac);
        return buf;
    }
    return nullptr;
}

FILE* otvorNaCitanie(const char* cesta, long najviac) {
    if (!cesta) {
        errno = ENOENT;
        return nullptr;
    }
    // Looked at before opening: opening a FIFO or a device may block or act on the device.
    struct stat st;
    char buf[96];
    if (stat(cesta, &st) != 0) {
        int e = errno;
        if (e != ENOENT)
            fprintf(stderr, "CHYBA: nemozem otvorit subor %s pre citanie: %s\n", cesta, strerror(e));
        errno = e;
        return nullptr;
    }
    if (const char* preco = dovodOdmietnutia(st, najviac, buf, sizeof buf)) {
        odmietni(cesta, preco);
        errno = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK stays: a regular file ignores it, and what replaced the file since the look cannot block.
    int fd = open(cesta, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        fprintf(stderr, "CHYBA: nemozem otvorit subor %s pre citanie: %s\n", cesta, strerror(e));
        errno = e;
        return nullptr;
    }
    const char* preco =
        fstat(fd, &st) != 0 ? "neda sa zistit, co to je" : dovodOdmietnutia(st, najviac, buf, sizeof buf);
    FILE* f = preco ? nullptr : fdopen(fd, "r");
    if (!f) {
        close(fd);
        if (preco) odmietni(cesta, preco);
        errno = EINVAL;
    }
    return f;
}

// Reads a whole file of at most najviac bytes; null (message printed) when it cannot be opened, is
// refused or cannot be read in full.
static char* citajCelySubor(const char* path, long najviac, int* velkost) {
    FILE* f = otvorNaCitanie(path, najviac);
    if (!f) {
        if (errno == ENOENT)
            fprintf(stderr, "CHYBA: nemozem otvorit subor %s pre citanie\n", path ? path : "(null)");
        return nullptr;
    }
    // One byte more than allowed shows a file that grew since it was looked at.
    char* buf = (char*)malloc((size_t)najviac + 1);
    size_t precital = buf ? fread(buf, 1, (size_t)najviac + 1, f) : 0;
    int chyba = ferror(f);
    fclose(f);
    if (precital > (size_t)najviac) {
        free(buf);
        odmietni(path, "narastol nad dovolenu velkost");
        return nullptr;
    }
    if (!buf || chyba || precital == 0) {
        fprintf(stderr, "CHYBA: nemozem nacitat udahe zo suboru %s\n", path);
        free(buf);
        return nullptr;
    }
    *velkost = (int)precital;
    return buf;
}

char** loadSubor(const char* path, int maxRiadkov, long najviac) {
    int size = 0;
    char* buf = citajCelySubor(path, najviac, &size);
    if (!buf) return nullptr;

    int pocet = 0;
    for (int i = 0; i < size; i++)
        if (buf[i] == '\n') pocet++;
    // A last line without its newline is still a line.
    if (buf[size - 1] != '\n') pocet++;
    if (maxRiadkov >= 0 && pocet > maxRiadkov) pocet = maxRiadkov;

    char** lines = (char**)calloc((size_t)pocet + 1, sizeof(char*));
    if (!lines) {
        free(buf);
        return nullptr;
    }
    int riadok = 0, zaciatok = 0;
    for (int i = 0; i <= size && riadok < pocet; i++) {
        if (i < size && buf[i] != '\n') continue;
        if (i == size && zaciatok == size) break;
        int dlzka = i - zaciatok;
        if (dlzka > 0 && buf[zaciatok + dlzka - 1] == '\r') dlzka--;
        char* s = (char*)malloc((size_t)dlzka + 1);
        if (!s) break;
        memcpy(s, buf + zaciatok, (size_t)dlzka);
        s[dlzka] = 0;
        lines[riadok++] = s;
        zaciatok = i + 1;
    }
    lines[riadok] = nullptr;
    free(buf);
    return lines;
}

void destroySubor(char** lines) {
    if (!lines) return;
    for (char** l = lines; *l; l++)
        free(*l);
    free(lines);
}

void prekopirujSubor(const char* source, const char* target) {
    int size = 0;
    char* buf = citajCelySubor(source, SUBOR_MALY, &size);
    if (!buf) return;
    zapisSubor(target, buf, (size_t)size, "CHYBA: nemozem otvorit subor %s pre zapis\n");
    free(buf);
}
