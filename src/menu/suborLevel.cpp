#include "suborLevel.h"
#include "interface.h"
#include "citanie.h"
#include "jazyk.h"
#include "koniec.h"
#include "protokol.h"
#include "w32func.h"

#include <algorithm>
#include <string>
#include <vector>

#include <cstdio>
#include <cstring>
#include <dirent.h>

SuborLevelu* level = nullptr;
static int pocetLevelov = 0;

// Limits of the level index. The selection shows four levels a page and keeps every level's lines for
// the whole run: 10 000 levels are 2 500 pages, and 64 MB of level text is far beyond any real collection
// while it keeps a folder of huge files from taking all memory. One file is at most 4 MB (a level of
// 20 000 walls is 1.2 MB) and 40 000 lines, which is what the loader reads.
static const int MAX_LEVELOV = 10000;
static const int MAX_BAJTOV_LEVELU = (int)SUBOR_LEVEL;
static const long long MAX_BAJTOV_SPOLU = 64ll << 20;
static const int MAX_RIADKOV_LEVELU = 40000;

// A level is any entry whose name holds "level" and does not end with '~' (an editor's backup).
static int jeLevel(const char* meno) {
    size_t n = strlen(meno);
    return n > 0 && n < sizeof(SuborLevelu::menoSuboru) && strstr(meno, "level") != nullptr &&
           meno[n - 1] != '~';
}

// The level files of ./data/ sorted by name: the system lists a folder in no useful order.
static std::vector<std::string> menaLevelov() {
    std::vector<std::string> mena;
    DIR* d = opendir("./data/");
    if (!d) return mena;
    bool hlasil = false;
    for (dirent* e = readdir(d); e; e = readdir(d)) {
        if (!jeLevel(e->d_name)) continue;
        mena.push_back(e->d_name);
        if (mena.size() > (size_t)MAX_LEVELOV * 4 && !hlasil) {
            // keep listing only to sort the names, but bound even that
            fprintf(stderr, "v ./data/ je privela levelov, beriem prvych %d podla mena\n", MAX_LEVELOV);
            hlasil = true;
            break;
        }
    }
    closedir(d);
    std::sort(mena.begin(), mena.end());
    if (mena.size() > (size_t)MAX_LEVELOV) {
        if (!hlasil)
            fprintf(stderr, "v ./data/ je privela levelov, beriem prvych %d podla mena\n", MAX_LEVELOV);
        mena.resize(MAX_LEVELOV);
    }
    return mena;
}

// The lines of one level, within the limits; null with a message for a file over them.
static char** nacitajRiadkyLevelu(const char* meno, long long* spolu) {
    char cesta[300];
    snprintf(cesta, sizeof cesta, "./data/%s", meno);
    int velkost = p_GetFileSize(cesta);
    if (velkost > MAX_BAJTOV_LEVELU || *spolu + velkost > MAX_BAJTOV_SPOLU) {
        fprintf(stderr, "level %s je privelky (%d B), preskakujem ho\n", meno, velkost);
        return nullptr;
    }
    char** riadky = loadSubor(cesta, MAX_RIADKOV_LEVELU, SUBOR_LEVEL);
    if (riadky && velkost > 0) *spolu += velkost;
    return riadky;
}

// The lines of the level with this file name, or null: the level a server's "init" names.
static char** riadkyPodlaMena(const char* menoSuboru) {
    int i = getCisloLevelu(menoSuboru);
    return i >= 0 && level ? level[i].riadkyLevelu : nullptr;
}

void initSuborLevelov() {
    nastavHladanieLevelu(riadkyPodlaMena);
    quitSuborLevel();
    std::vector<std::string> mena = menaLevelov();
    level = new SuborLevelu[mena.size() + 1]();
    pocetLevelov = 0;
    long long spolu = 0;
    for (const std::string& meno : mena) {
        // A quit while thousands of files are read ends the start-up here; the main loop then quits.
        if ((pocetLevelov & 63) == 63 && koniecPoziadany(1)) break;
        SuborLevelu* l = &level[pocetLevelov++];
        snprintf(l->menoSuboru, sizeof l->menoSuboru, "%s", meno.c_str());
        l->riadkyLevelu = nacitajRiadkyLevelu(l->menoSuboru, &spolu);
        if (l->riadkyLevelu)
            printf("level %s nacitany\n", l->menoSuboru);
        else
            fprintf(stderr, "level %d sa nepodarilo nacitat!\n", pocetLevelov);
    }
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
        const char* hodnota = hlavickaLevelu(*r, kluc, odsadenie);
        return hodnota ? hodnota : predvolene;
    }
    return predvolene;
}

const char* getNazovLevelu(int i) {
    char kluc[16];
    snprintf(kluc, sizeof kluc, "TITLE %s", getJazykStr());
    return hlavicka(i, kluc, strlen(kluc), "???");
}

// A preview named outside the data folder is shown as no preview.
static const char* nahlad(int i, const char* kluc, size_t odsadenie, const char* predvolene) {
    const char* meno = hlavicka(i, kluc, odsadenie, predvolene);
    return jeMenoSuboru(meno) ? meno : predvolene;
}

const char* getScreenLevelu(int i) {
    return nahlad(i, "SCREEN", 7, "no_image.png");
}

const char* getScreenShadowLevelu(int i) {
    return nahlad(i, "SCREENSHADOW", 13, "no_image-shadow.png");
}
