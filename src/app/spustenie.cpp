#include "spustenie.h"
#include "skala.h"

#include <SDL/SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The build gives these; the fallbacks keep a stray compile of this file working.
#ifndef POMANCI_VERSION
#define POMANCI_VERSION "0.0.0"
#endif
#ifndef POMANCI_DATA_INSTALL
#define POMANCI_DATA_INSTALL "/usr/local/share/pomanci"
#endif
#ifndef POMANCI_DATA_RELATIVE
#define POMANCI_DATA_RELATIVE "../share/pomanci"
#endif

static const char* const USAGE =
    "Usage: pomanci [-server | -client | -none] [--scale N] [--play FILE]\n"
    "       pomanci -server --headless [--level FILE]\n"
    "       pomanci --replay-check FILE\n"
    "       pomanci -h | --help | -V | --version\n"
    "\n"
    "Pomanci is a two-player arena shooter: both players on one keyboard, against the\n"
    "computer, or over the network.\n"
    "\n"
    "Options:\n"
    "  -server     start with the network mode set to server\n"
    "  -client     start with the network mode set to client\n"
    "  -none       start with network play off\n"
    "              (only the first argument sets the network mode, for this run only:\n"
    "              the saved mode stays unless you choose another on the network screen)\n"
    "  --scale N, --scale=N\n"
    "              window scale 1, 2 or 3 (also POMANCI_SCALE; under sdl12-compat use\n"
    "              SDL12COMPAT_WINDOW_SCALING instead)\n"
    "  --play FILE replay a demo (every match is recorded into the demos folder)\n"
    "  --replay-check FILE\n"
    "              replay a demo with no window as fast as possible; exit 0 when it\n"
    "              plays exactly as recorded, 1 otherwise\n"
    "  --headless  (after -server) host network matches without a window, sound or DISPLAY:\n"
    "              the clients and the port of pomanci.conf, the server's player played by\n"
    "              the computer (its strength from ai.conf); answers the LAN search, logs\n"
    "              each client, match start, round and result to standard output, hosts\n"
    "              the next match when one ends, and stops on SIGTERM or SIGINT (status 0)\n"
    "  --level FILE\n"
    "              the level a headless server hosts (default: the first of the level list;\n"
    "              the clients need a level of the same file name); a file that is no level\n"
    "              ends the server with status 1\n"
    "  -h, --help  print this help and exit\n"
    "  -V, --version\n"
    "              print the version and exit\n"
    "\n"
    "Keys (right player / left player):\n"
    "  move           arrow keys or keypad 8 4 6 2          /  W A S D\n"
    "  shoot          right Ctrl, keypad 0 or keypad Enter  /  left Ctrl or Space\n"
    "  switch weapon  right Shift or keypad .               /  Q, Tab or left Shift\n"
    "  P pauses a match (and opens the chat in a network match), Escape leaves it,\n"
    "  F1 switches between window and full screen.\n"
    "\n"
    "Files:\n"
    "  $USERPROFILE/Pomanci, else $XDG_CONFIG_HOME/Pomanci, else ~/.config/Pomanci:\n"
    "    language, keytable.conf (the key bindings), pomanci.conf (the settings),\n"
    "    volume.conf (the sound and music volume), lastserver.conf (the server last\n"
    "    joined), hiscore, demos/ (the last 20 matches)\n"
    "  Game data: $POMANCI_DATA_DIR, the program's own folder, or " POMANCI_DATA_INSTALL "\n"
    "\n"
    "Network play uses TCP port 2200 by default; see pomanci(6).\n";

// 0 when the word is not a scale; the scale otherwise.
static int citajSkalu(const char* s) {
    if (s && s[0] >= '1' && s[0] <= '3' && s[1] == 0) return s[0] - '0';
    return 0;
}

static int jeSietovyRezim(const char* s) {
    return strcmp(s, "-server") == 0 || strcmp(s, "-client") == 0 || strcmp(s, "-none") == 0;
}

static int chybaPouzitia(const char* co, const char* slovo) {
    fprintf(stderr, "pomanci: %s '%s'; try 'pomanci --help'\n", co, slovo);
    return 2;
}

// As the scale, the demo is handed on in the environment: POMANCI_PLAY or POMANCI_REPLAY_CHECK.
const char* getDemoZPrikazovehoRiadku() {
    const char* kontrola = getenv("POMANCI_REPLAY_CHECK");
    if (kontrola && *kontrola) return kontrola;
    const char* hraj = getenv("POMANCI_PLAY");
    return hraj && *hraj ? hraj : nullptr;
}

const char* getLevelServeraBezOkna() {
    const char* l = getenv("POMANCI_HEADLESS_LEVEL");
    return l && *l ? l : nullptr;
}

int jeServerBezOkna() {
    const char* h = getenv("POMANCI_HEADLESS");
    return h && strcmp(h, "1") == 0;
}

int getKontrolaDema() {
    const char* kontrola = getenv("POMANCI_REPLAY_CHECK");
    return kontrola && *kontrola ? 1 : 0;
}

static std::string pracovnyAdresar();

// The demo's path made absolute: the game changes into its data folder before it reads the file.
static void zapamatajDemo(const char* cesta, int kontrola) {
    std::string abs = cesta[0] == '/' ? std::string(cesta) : pracovnyAdresar() + "/" + cesta;
    setenv(kontrola ? "POMANCI_REPLAY_CHECK" : "POMANCI_PLAY", abs.c_str(), 1);
    if (kontrola) { // no window and no sound device
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
}

// A headless server runs on SDL's dummy drivers: no display, no sound device.
static int zapamatajBezOkna(int argc, char** argv, const char* level) {
    if (argc < 2 || strcmp(argv[1], "-server") != 0)
        return chybaPouzitia("--headless hosts a game: -server must come first, before", "--headless");
    setenv("POMANCI_HEADLESS", "1", 1);
    if (level) {
        std::string abs = level[0] == '/' ? std::string(level) : pracovnyAdresar() + "/" + level;
        setenv("POMANCI_HEADLESS_LEVEL", abs.c_str(), 1);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return -1;
}

int spracujPrikazovyRiadok(int argc, char** argv) {
    int skala = 0, bezOkna = 0, demo = 0;
    const char* level = nullptr;
    // Only the command line makes a headless server, never what the environment held before.
    unsetenv("POMANCI_HEADLESS");
    unsetenv("POMANCI_HEADLESS_LEVEL");
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
            fputs(USAGE, stdout);
            return 0;
        }
        if (strcmp(a, "--version") == 0 || strcmp(a, "-V") == 0) {
            puts("pomanci " POMANCI_VERSION);
            return 0;
        }
        // A network word after the first argument is accepted and, as always, not read.
        if (jeSietovyRezim(a)) continue;
        if (strcmp(a, "--play") == 0 || strcmp(a, "--replay-check") == 0) {
            if (i + 1 >= argc || !argv[i + 1][0]) return chybaPouzitia("a demo file must follow", a);
            zapamatajDemo(argv[i + 1], strcmp(a, "--replay-check") == 0);
            demo = 1;
            i++;
            continue;
        }
        if (strcmp(a, "--headless") == 0) {
            bezOkna = 1;
            continue;
        }
        if (strcmp(a, "--level") == 0) {
            if (i + 1 >= argc || !argv[i + 1][0]) return chybaPouzitia("a level file must follow", a);
            level = argv[++i];
            continue;
        }
        if (strcmp(a, "--scale") == 0 || strncmp(a, "--scale=", 8) == 0) {
            const char* n = a[7] == '=' ? a + 8 : i + 1 < argc ? argv[++i] : nullptr;
            skala = citajSkalu(n);
            if (!skala) return chybaPouzitia("--scale takes 1, 2 or 3, not", n ? n : "");
            continue;
        }
        return chybaPouzitia("unknown argument", a);
    }
    if (level && !bezOkna)
        return chybaPouzitia("--level is for a headless server (-server --headless), not", level);
    if (bezOkna && demo)
        return chybaPouzitia("a headless server plays no demo; drop --play or", "--headless");
    if (bezOkna && zapamatajBezOkna(argc, argv, level) >= 0) return 2;
    if (skala) {
        char n[2] = {(char)('0' + skala), 0};
        setenv("POMANCI_SCALE", n, 1);
    }
    return -1;
}

// ---------------------------------------------------------------- the data folder

static bool jeAdresar(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static bool drziData(const std::string& d) {
    return !d.empty() && jeAdresar(d + "/lang") && jeAdresar(d + "/image");
}

// The folder of the running binary, or "" where /proc is not mounted.
static std::string adresarProgramu() {
    char cesta[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", cesta, sizeof cesta - 1);
    if (n <= 0) return "";
    cesta[n] = 0;
    char* lomka = strrchr(cesta, '/');
    if (!lomka) return "";
    *lomka = 0;
    return cesta[0] ? cesta : "/";
}

// Paths the game reads after the change of folder would otherwise point into the data folder.
static void zabsolutniPremennu(const char* meno, const std::string& zaciatok) {
    const char* v = getenv(meno);
    if (!v || !*v || v[0] == '/' || zaciatok.empty()) return;
    std::string abs = zaciatok + "/" + v;
    setenv(meno, abs.c_str(), 1);
}

static std::string pracovnyAdresar() {
    char cesta[PATH_MAX];
    return getcwd(cesta, sizeof cesta) ? cesta : "";
}

int prejdiDoAdresaraDat() {
    std::string zaciatok = pracovnyAdresar();
    // A relative XDG_CONFIG_HOME is not made absolute: the XDG rules say to ignore it.
    for (const char* meno : {"POMANCI_DATA_DIR", "POMANCI_LEVEL", "USERPROFILE"})
        zabsolutniPremennu(meno, zaciatok);

    const char* env = getenv("POMANCI_DATA_DIR");
    std::string program = adresarProgramu();
    std::string kandidati[4];
    int n = 0;
    if (env && *env) {
        kandidati[n++] = env;
        if (!drziData(env))
            fprintf(stderr, "pomanci: POMANCI_DATA_DIR=%s holds no lang/ and image/; looking further\n", env);
    }
    if (!program.empty()) {
        kandidati[n++] = program;
        // The install folder relative to the binary first: an install moved to another prefix
        // still finds its own data.
        kandidati[n++] = program + "/" POMANCI_DATA_RELATIVE;
    }
    kandidati[n++] = POMANCI_DATA_INSTALL;
    std::string zoznam;
    for (int i = 0; i < n; i++) {
        if (drziData(kandidati[i]) && chdir(kandidati[i].c_str()) == 0) return 1;
        zoznam += (i ? ", " : "") + kandidati[i];
    }
    fprintf(stderr,
            "pomanci: no game data (lang/ and image/) in %s; set POMANCI_DATA_DIR to the folder that "
            "holds them\n",
            zoznam.c_str());
    return 0;
}

// ---------------------------------------------------------------- the display

int otvorDisplej() {
    const char* skala = getenv("POMANCI_SCALE");
    if (skala && *skala && jeSdl12Compat())
        fprintf(stderr, "pomanci: --scale and POMANCI_SCALE do nothing under sdl12-compat; set "
                        "SDL12COMPAT_WINDOW_SCALING (e.g. 2) instead\n");
    // The window's WM_CLASS, whatever the binary is called: the desktop entry's StartupWMClass names it.
    setenv("SDL_VIDEO_X11_WMCLASS", "pomanci", 0);
    const char* ovladac = getenv("SDL_VIDEODRIVER");
    if (ovladac && *ovladac) return 1; // the user's own choice
    const char* displej = getenv("DISPLAY");
    // SDL 2 under sdl12-compat may reach a Wayland desktop of its own.
    if ((!displej || !*displej) && jeSdl12Compat() && getenv("WAYLAND_DISPLAY")) return 1;
    if (!displej || !*displej) {
        fprintf(stderr, "pomanci: no display to open: DISPLAY is not set (SDL_VIDEODRIVER chooses another "
                        "video driver)\n");
        return 0;
    }
    // Left to itself, SDL falls back to a text console driver that floods the terminal.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "pomanci: cannot open the display %s: %s\n", displej, SDL_GetError());
        return 0;
    }
    return 1;
}
