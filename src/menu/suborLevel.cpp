#include "suborLevel.h"
#include "interface.h"
#include "jazyk.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>

SuborLevelu* level = nullptr;
static int pocetLevelov = 0;

// A level is any entry whose name holds "level" and does not end with '~' (an editor's backup).
static int jeLevel(const char* meno) {
    size_t n = strlen(meno);
    return n > 0 && strstr(meno, "level") != nullptr && meno[n - 1] != '~';
}

void initSuborLevelov() {
    quitSuborLevel();
    int pocet = 0;
    DIR* d = opendir("./data/");
    if (d) {
        for (dirent* e = readdir(d); e; e = readdir(d))
            if (jeLevel(e->d_name)) pocet++;
        closedir(d);
    }
    level = new SuborLevelu[pocet + 1]();
    pocetLevelov = 0;
    d = opendir("./data/");
    if (!d) return;
    // The listing may change between the passes: never fill more entries than were counted.
    for (dirent* e = readdir(d); e && pocetLevelov < pocet; e = readdir(d)) {
        if (!jeLevel(e->d_name)) continue;
        SuborLevelu* l = &level[pocetLevelov++];
        snprintf(l->menoSuboru, sizeof l->menoSuboru, "%s", e->d_name);
        char cesta[300];
        snprintf(cesta, sizeof cesta, "./data/%s", l->menoSuboru);
        l->riadkyLevelu = loadSubor(cesta);
        if (l->riadkyLevelu)
            printf("level %s nacitany\n", l->menoSuboru);
        else
            fprintf(stderr, "level %d sa nepodarilo nacitat!\n", pocetLevelov);
    }
    closedir(d);
}

void quitSuborLevel() {
    if (level)
        for (int i = 0; i < pocetLevelov; i++)
            if (level[i].riadkyLevelu) destroySubor(level[i].riadkyLevelu);
    delete[] level;
    level = nullptr;
    pocetLevelov = 0;
}

int getPocetLevelov() {
    return pocetLevelov;
}

int getCisloLevelu(const char* menoSuboru) {
    if (!menoSuboru || !level) return -1;
    for (int i = 0; i < pocetLevelov; i++)
        if (strcmp(level[i].menoSuboru, menoSuboru) == 0) return i;
    return -1;
}

// The value of the first line that begins with the key, from the given offset; a line too short
// to hold a value counts as missing.
static const char* hlavicka(int i, const char* kluc, size_t odsadenie, const char* predvolene) {
    if (i < 0 || i >= pocetLevelov || !level[i].riadkyLevelu) return predvolene;
    size_t dlzka = strlen(kluc);
    for (char** r = level[i].riadkyLevelu; *r; r++) {
        if (strncmp(*r, kluc, dlzka) != 0) continue;
        if (strlen(*r) < odsadenie) return predvolene;
        return *r + odsadenie;
    }
    return predvolene;
}

const char* getNazovLevelu(int i) {
    char kluc[16];
    snprintf(kluc, sizeof kluc, "TITLE %s", getJazykStr());
    return hlavicka(i, kluc, strlen(kluc), "???");
}

const char* getScreenLevelu(int i) {
    return hlavicka(i, "SCREEN", 7, "no_image.png");
}

const char* getScreenShadowLevelu(int i) {
    return hlavicka(i, "SCREENSHADOW", 13, "no_image-shadow.png");
}
