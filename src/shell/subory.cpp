// The home folder, line arrays and whole-file copies.
#include "subory.h"
#include "w32func.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

static char homeDirector[256] = "";

static int existuje(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

void vytvorDomovskyAdresar() {
    const char* profil = getenv("USERPROFILE");
    char zaklad[256] = "";
    if (profil && *profil) {
        snprintf(zaklad, sizeof zaklad, "%s", profil);
    } else {
        const char* xdg = getenv("XDG_CONFIG_HOME");
        const char* home = getenv("HOME");
        int n = -1;
        if (xdg && *xdg)
            n = snprintf(zaklad, sizeof zaklad, "%s", xdg);
        else if (home && *home)
            n = snprintf(zaklad, sizeof zaklad, "%s/.config", home);
        // The configuration folder itself may not exist yet on a fresh account.
        if (n > 0 && n < (int)sizeof zaklad && !existuje(zaklad)) mkdir(zaklad, 0700);
        if (n <= 0 || n >= (int)sizeof zaklad) zaklad[0] = 0;
    }
    int n = zaklad[0] ? snprintf(homeDirector, sizeof homeDirector, "%s/%s", zaklad, "Pomanci") : -1;
    if (n <= 0 || n >= (int)sizeof homeDirector) {
        homeDirector[0] = 0;
        fprintf(stderr, "Neni domovsky adresar pro hru!\n");
        exit(1);
    }
    if (existuje(homeDirector)) return;
    printf("Vytvarim adresar %s\n", homeDirector);
    fflush(stdout);
    if (mkdir(homeDirector, 0755) != 0) {
        fprintf(stderr, "Can't create home directory!\n");
        exit(1);
    }
}

const char* getDomovskyAdresar() {
    return homeDirector;
}

// Reads a whole file; null (message printed) when it cannot be opened or read in full.
static char* citajCelySubor(const char* path, const char* mod, int* velkost) {
    int size = p_GetFileSize(path);
    FILE* f = path ? fopen(path, mod) : nullptr;
    if (!f) {
        fprintf(stderr, "CHYBA: nemozem otvorit subor %s pre citanie\n", path ? path : "(null)");
        return nullptr;
    }
    char* buf = size > 0 ? (char*)malloc((size_t)size) : nullptr;
    size_t precital = buf ? fread(buf, 1, (size_t)size, f) : 0;
    fclose(f);
    if (!buf || size <= 0 || precital != (size_t)size) {
        fprintf(stderr, "CHYBA: nemozem nacitat udahe zo suboru %s\n", path);
        free(buf);
        return nullptr;
    }
    *velkost = size;
    return buf;
}

char** loadSubor(const char* path, int maxRiadkov) {
    int size = 0;
    char* buf = citajCelySubor(path, "r", &size);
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
    char* buf = citajCelySubor(source, "rb", &size);
    if (!buf) return;
    zapisSubor(target, buf, (size_t)size, "CHYBA: nemozem otvorit subor %s pre zapis\n");
    free(buf);
}
