// Shared set-up of the fuzz targets: SDL on the dummy drivers with a 32-bit 640x480 screen, the font
// and the three mutexes, a private copy of the game folder as working directory and a temporary home
// whose language file says English.
#pragma once
#include "interface.h"
#include "jazyk.h"
#include "protokol.h"

#include <SDL/SDL.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The game's safe writes sync every file before the rename; a fuzzer's files need no durability, and
// on a disk the sync costs more than the rest of an input (fuzz_subory: 194 exec/s on disk against
// thousands in memory). Every target links with fsync wrapped to this (one source file per target).
extern "C" int __wrap_fsync(int fd) {
    return fcntl(fd, F_GETFD) == -1 ? -1 : 0;
}

inline std::string fuzzTemp(const char* tag) {
    char tmpl[256];
    const char* base = getenv("TMPDIR");
    snprintf(tmpl, sizeof tmpl, "%s/pomanci-fuzz-%s-XXXXXX", base && *base ? base : "/tmp", tag);
    char* d = mkdtemp(tmpl);
    if (!d) {
        perror("mkdtemp");
        abort();
    }
    return d;
}

inline void fuzzZapis(const std::string& path, const char* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) fwrite(data, 1, size, f);
    fclose(f);
}

// A font opened from memory: FreeType reads the glyphs it has not cached (everything beyond Latin-1)
// from its stream on every use, which from a file is a seek and a read each, the most of what a text
// costs here. Each file is read once and kept for the run, by its real path (a language file may spell
// one font many ways) and at most 8 files; others are opened from the file as the game does.
inline TTF_Font* fuzzPismo(const std::string& cesta, int velkost) {
    static std::map<std::string, std::string>& subory = *new std::map<std::string, std::string>;
    char skutocna[4096];
    if (!realpath(cesta.c_str(), skutocna)) return nullptr;
    auto it = subory.find(skutocna);
    if (it == subory.end()) {
        if (subory.size() >= 8) return TTF_OpenFont(cesta.c_str(), velkost);
        std::string obsah;
        if (FILE* f = fopen(skutocna, "rb")) {
            char buf[65536];
            for (size_t n; obsah.size() < (64u << 20) && (n = fread(buf, 1, sizeof buf, f)) > 0;)
                obsah.append(buf, n);
            fclose(f);
        }
        it = subory.emplace(skutocna, obsah).first;
    }
    if (it->second.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), (int)it->second.size());
    return rw ? TTF_OpenFontRW(rw, 1, velkost) : nullptr;
}

// The temporary folders of this process, removed when it exits (fork mode starts many processes).
inline std::string& fuzzDocasne() {
    static std::string zoznam;
    return zoznam;
}
inline void fuzzUprac() {
    std::string cmd = "rm -rf" + fuzzDocasne();
    if (system(cmd.c_str()) != 0) fprintf(stderr, "cannot remove the temporary folders\n");
}

// The set-up changes the working directory: relative corpus, dictionary and artifact paths of the
// command line are made absolute first (libFuzzer reads them after LLVMFuzzerInitialize). The program
// itself may not be changed: with -fork, start it by its absolute path.
inline void fuzzAbsolutneCesty(int* argc, char*** argv) {
    char cwd[4096];
    if (!argc || !argv || !getcwd(cwd, sizeof cwd)) return;
    static const char* const volby[] = {
        "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file=", "-features_dir="};
    for (int i = 1; i < *argc; i++) {
        std::string a = (*argv)[i];
        size_t zac = std::string::npos;
        if (a[0] != '-') zac = 0;
        for (const char* v : volby)
            if (a.rfind(v, 0) == 0) zac = strlen(v);
        if (zac == std::string::npos || zac >= a.size() || a[zac] == '/') continue;
        a.insert(zac, std::string(cwd) + "/");
        (*argv)[i] = strdup(a.c_str());
    }
}

// The game folder comes from POMANCI_GAME_DIR (a built build-X/game); data/ and lang/ are private
// (data/ holds only the key table), so a target can put its own levels and languages there.
inline std::string fuzzSpusti(int* argc, char*** argv) {
    fuzzAbsolutneCesty(argc, argv);
    const char* premenna = getenv("POMANCI_GAME_DIR");
    char game[4096];
    if (!premenna || !*premenna || !realpath(premenna, game)) {
        fprintf(stderr, "set POMANCI_GAME_DIR to a built game folder\n");
        exit(1);
    }
    std::string d = fuzzTemp("game");
    for (const char* sub : {"image", "sound", "music", "fonts"}) {
        std::string from = std::string(game) + "/" + sub, to = d + "/" + sub;
        if (symlink(from.c_str(), to.c_str()) != 0) perror("symlink");
    }
    // The languages are copied too: a target writes its own language file there.
    mkdir((d + "/data").c_str(), 0755);
    std::string cmd = "cp '" + std::string(game) + "/data/keytable.conf' '" + d + "/data/' && cp -r '" +
                      std::string(game) + "/lang' '" + d + "/lang'";
    if (system(cmd.c_str()) != 0) fprintf(stderr, "copy of the key table failed\n");
    if (chdir(d.c_str()) != 0) perror("chdir");

    std::string home = fuzzTemp("home");
    fuzzDocasne() = " '" + d + "' '" + home + "'";
    atexit(fuzzUprac);
    setenv("USERPROFILE", home.c_str(), 1);
    vytvorDomovskyAdresar();
    std::string lang = std::string(getDomovskyAdresar()) + "/language";
    fuzzZapis(lang, "en\n", 3);
    initJazyk();

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) abort();
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    if (!screen) abort();
    if (TTF_Init() == 0) g_font = fuzzPismo("./fonts/DejaVuSans.ttf", 16);
    zamky.akcia = SDL_CreateMutex();
    zamky.kresli = SDL_CreateMutex();
    zamky.prekresli = SDL_CreateMutex();
    zapojSiet(); // the match reaches the network as in the game
    return d;
}

#include "bulanec.h"
#include "hraSa.h"
#include "keytable.h"
#include "nastavenia.h"
#include "vec.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_textfield.h"
#include "suborLevel.h"
#include "siet.h"
#include "panel.h"
#include "obrazky.h"
#include "nastaveniaSiete.h"
#include "ikonky.h"

// The settings screen from a configuration file that allows every weapon and bonus, three rounds, no
// sound, and the computer opponent on or off.
inline void fuzzNastavenia(int ai) {
    std::string conf = "VERSION 0.4\n";
    for (int i = 0; i < 12; i++)
        conf += "1 # box\n";
    conf += "3 # pocet kol\nA # meno\nB # meno\n0 # zvuky\n0 # hudba\n" + std::to_string(ai) +
            " # AI\n0 # stav\n127.0.0.1 # ip\n1 # hracov\n2200 # port\n";
    fuzzZapis(std::string(getDomovskyAdresar()) + "/pomanci.conf", conf.data(), conf.size());
    initButton();
    initCheck();
    initTextfield();
    initNastavenia();
    nacitajNastavenia();
    zmenNastavenia();
}

// Items of every kind on the field, so bomb-balls and bombs (weapons 5 and 6), mines, bonuses and
// explosions are met within a few ticks: a few around each player, the rest spread from the seed.
inline void fuzzPolozVeci() {
    static const int kody[] = {ZBRAN_BOMBBALL, ZBRAN_BOMBA,    ZBRAN_MINA,   BONUS_4X,   BONUS_TELEPORT,
                               BONUS_DUCH,     BONUS_RYCHLOST, ZBRAN_LASSER, VEC_VYBUCH, VEC_MAX_VYBUCH};
    Pole* pole = &getZapas()->pole;
    Bulanec** armadaBulancov = pole->armadaBulancov;
    int k = 0;
    for (int i = 0; armadaBulancov && armadaBulancov[i] && i < 2; i++)
        for (int d = 0; d < 3; d++, k++) {
            Bulanec* b = armadaBulancov[i];
            pridajVec(pole, b->x - 15 + (d - 1) * 40, b->y - 15 + 40, kody[k % 10], nullptr);
        }
    for (; k < 14; k++)
        pridajVec(pole, rand() % 610, rand() % 400, kody[k % 10], nullptr);
}

// Ticks and frames of the running match with both players walking, turning, shooting every weapon
// and switching weapons through the keys of the key table, so projectiles meet the level's objects.
inline void fuzzHraj(int tikov) {
    Bulanec** armadaBulancov = getZapas()->pole.armadaBulancov;
    for (int i = 0; armadaBulancov && armadaBulancov[i]; i++)
        for (int z = 1; z <= 6; z++)
            armadaBulancov[i]->naboje[z] = 20;
    int n = 0;
    Uint8* klavesy = SDL_GetKeyState(&n);
    for (int t = 0; t < tikov; t++) {
        memset(klavesy, 0, (size_t)n);
        for (int strana = 0; strana < 2; strana++) {
            int prva = strana ? POM_LEFT_MOVE_UP : POM_RIGHT_MOVE_UP;
            int akcie[3] = {prva + (t / 4 + strana) % 4, t % 2 ? prva + 4 : -1, t % 7 == 3 ? prva + 5 : -1};
            for (int a : akcie) {
                int kod = a >= 0 ? getKlaves(a, 0) : -1;
                if (kod >= 0 && kod < n) klavesy[kod] = 1;
            }
        }
        akciaHraSa(getZapas());
        // A frame costs as much as twenty ticks (SDL's blits of the whole field): two frames a match
        // still walk every drawing path, with the objects in two different states.
        if (t % 30 == 29) kresliHraSa(getZapas());
    }
    memset(klavesy, 0, (size_t)n);
}

// The start-up of the network targets: the game, a small level of two walls, the modules a network
// match needs. Returns the level's lines.
inline char** fuzzSpustiSiet(int* argc, char*** argv) {
    std::string hra = fuzzSpusti(argc, argv);
    setTrvaleObrazkyZapasu(1);
    const char* lvl = "TITLE en Fuzz\nADD 0 0 640 10 0 0 640 10 1 lvl-crypt-wall-640x10.png\n"
                      "ADD 300 200 40 40 300 200 40 40 1 lvl-crypt-wall-640x10.png\n";
    fuzzZapis(hra + "/data/level_fuzz", lvl, strlen(lvl));
    SDLNet_Init();
    initKeytable();
    initIkonky();
    initPanel();
    initHraSa();
    initBulanec();
    initSuborLevelov();
    initNastaveniaSiete();
    setLimitKol(100000);
    return level && getPocetLevelov() > 0 ? level[0].riadkyLevelu : nullptr;
}
