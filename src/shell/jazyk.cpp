// The language string table: the code chosen in the home directory, the language file's font and its
// numbered texts.
#include "jazyk.h"

#include "interface.h"
#include "w32func.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>

// The longest text a row keeps; the rest of a longer line is dropped, not moved to the next id.
#define DLZKA_TEXTU 254
// Font sizes a language file may ask for; a line of 254 wide letters still fits one surface at the largest.
#define MIN_FONT 6
#define MAX_FONT 48
#define PREDVOLENY_FONT 16

static Jazyk jazyk;

// What the ids added after the first language files showed before they could be translated.
static const char* const zaloznyText[POCET_TEXTOV - POCET_STARYCH_TEXTOV] = {
    "Spet",
    "Dalej",
    "AI :",
    "Ok",
    "player",
    "Name",
    "Score",
    "Results",
    "A server takes 0 to %d clients.",
    "Connection to the server failed.",
    "Demos",
    "Level",
    "Date",
    "Players",
    "Length",
    "No demos yet: every match is recorded here.",
    "This demo cannot be played: %s",
    "The replay differs from the recording at tick %u: %s.",
    "the round or the pause",
    "the players",
    "the items",
    "the projectiles",
    "paused",
    "Space pause · 1, 2, 3 speed · Esc back"};

static int statusJazyk = 0;
static char strFont[256] = "";
static int fontSize = 0;

// Cutting a long line may split a UTF-8 character; drop its incomplete lead so the text stays valid.
static void orezUtf8(char* s, int dlzka) {
    int i = dlzka - 1;
    while (i >= 0 && ((unsigned char)s[i] & 0xC0) == 0x80)
        i--;
    if (i < 0) return;
    unsigned char c = (unsigned char)s[i];
    int potrebne = c < 0x80             ? 1
                   : (c & 0xE0) == 0xC0 ? 2
                   : (c & 0xF0) == 0xE0 ? 3
                   : (c & 0xF8) == 0xF0 ? 4
                                        : 1;
    if (dlzka - i < potrebne) s[i] = 0;
}

// One physical line into riadok (at most DLZKA_TEXTU bytes, without its line end); 0 at end of file.
static int citajRiadok(FILE* f, char* riadok) {
    int dlzka = 0, c, orezany = 0;
    riadok[0] = 0;
    c = fgetc(f);
    if (c == EOF) return 0;
    while (c != EOF && c != '\n') {
        if (dlzka < DLZKA_TEXTU)
            riadok[dlzka++] = (char)c;
        else
            orezany = 1;
        c = fgetc(f);
    }
    riadok[dlzka] = 0;
    if (dlzka > 0 && riadok[dlzka - 1] == '\r' && !orezany) riadok[--dlzka] = 0;
    if (orezany) orezUtf8(riadok, dlzka);
    return 1;
}

static const char* const kody[] = {"sk", "cz", "en", "fr", "ru"};

static int cisloKodu(const char* kod) {
    for (int i = 0; i < 5; i++)
        if (strcmp(kod, kody[i]) == 0) return i + 1;
    return 0;
}

// The language part of one locale name ("fr_FR.UTF-8", "cs", "ru:en"): one of ours, or null. The
// system calls Czech "cs"; the game's own code for it is "cz".
static const char* kodZLokaly(const char* lokala) {
    char kod[3] = {0, 0, 0};
    for (int i = 0; i < 2 && lokala[i] >= 'a' && lokala[i] <= 'z'; i++)
        kod[i] = lokala[i];
    char za = kod[1] ? lokala[2] : 'x';
    if (!(za == 0 || za == '_' || za == '.' || za == '@' || za == ':')) return nullptr;
    if (strcmp(kod, "cs") == 0) return "cz";
    int n = cisloKodu(kod);
    return n ? kody[n - 1] : nullptr;
}

// The first start has no choice yet: the system's language when it is one of ours, English otherwise.
// The first variable that is set decides, as it does for every other program; $LANGUAGE may list
// several languages separated by colons.
static const char* kodZProstredia() {
    for (const char* meno : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = getenv(meno);
        if (!v || !*v) continue;
        for (const char* s = v; s; s = strchr(s, ':') ? strchr(s, ':') + 1 : nullptr)
            if (const char* k = kodZLokaly(s)) return k;
        if (strcmp(meno, "LANGUAGE") != 0) break;
    }
    return "en";
}

// A code is usable when it is one of ours or a language file of that name is there (a translator's
// own); only letters, so that it never names a path.
static int jePouzitelnyKod(const char* kod) {
    if (!kod[0]) return 0;
    for (const char* c = kod; *c; c++)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))) return 0;
    if (cisloKodu(kod)) return 1;
    char subor[64];
    snprintf(subor, sizeof subor, "./lang/%s.lang", kod);
    struct stat st;
    return stat(subor, &st) == 0;
}

static void zapisKod(const char* cesta, const char* kod) {
    char obsah[8];
    snprintf(obsah, sizeof obsah, "%s\n", kod);
    // A failed write (a full disk) is reported; the game runs in the language chosen and tries again at
    // the next start.
    zapisSubor(cesta, obsah, strlen(obsah), "Can't create the file %s!\n");
}

int kodJazyk() {
    char cesta[512];
    snprintf(cesta, sizeof cesta, "%s/language", getDomovskyAdresar());

    struct stat st;
    jazyk.kod[0] = 0;
    if (stat(cesta, &st) != 0) {
        printf("Language config file %s not found, creating new one...\n", cesta);
        snprintf(jazyk.kod, sizeof jazyk.kod, "%s", kodZProstredia());
        zapisKod(cesta, jazyk.kod);
    } else if (FILE* f = fopen(cesta, "r")) {
        if (fscanf(f, "%2s", jazyk.kod) != 1) jazyk.kod[0] = 0;
        fclose(f);
        // An empty file (left by a full disk or a crash of an older game) or a code without its language
        // file would end every start: read it as English and mend the file.
        if (!jePouzitelnyKod(jazyk.kod)) {
            fprintf(stderr, "Language config file %s holds no known language, using en\n", cesta);
            snprintf(jazyk.kod, sizeof jazyk.kod, "%s", "en");
            zapisKod(cesta, jazyk.kod);
        }
    } else {
        fprintf(stderr, "Can't load language config file %s, using en\n", cesta);
        snprintf(jazyk.kod, sizeof jazyk.kod, "%s", "en");
    }
    printf("Language: %s\n", jazyk.kod);
    statusJazyk = cisloKodu(jazyk.kod);
    return 0;
}

void initJazyk() {
    kodJazyk();
    snprintf(jazyk.subor, sizeof jazyk.subor, "%s%s.lang", "./lang/", jazyk.kod);

    FILE* f = fopen(jazyk.subor, "r");
    if (!f) {
        fprintf(stderr, "Language file \"%s\" not found!\n", jazyk.subor);
        exit(1);
    }

    char riadok[DLZKA_TEXTU + 2];
    strFont[0] = 0;
    fontSize = 0;
    if (citajRiadok(f, riadok)) {
        char slovo[256];
        if (sscanf(riadok, "%255s %255s %d", slovo, strFont, &fontSize) < 2) strFont[0] = 0;
        // A huge size makes every rendered text a picture of hundreds of megabytes (or none at all, when
        // it is wider than a surface may be); a tiny one cannot be read.
        if (fontSize != 0 && (fontSize < MIN_FONT || fontSize > MAX_FONT)) {
            fprintf(stderr, "velkost fontu %d v %s mimo %d..%d, beriem %d\n", fontSize, jazyk.subor, MIN_FONT,
                    MAX_FONT, PREDVOLENY_FONT);
            fontSize = PREDVOLENY_FONT;
        }
    }

    for (int i = 0; i < POCET_TEXTOV; i++) {
        jazyk.texty[i][0] = 0;
        if (citajRiadok(f, riadok)) snprintf(jazyk.texty[i], sizeof jazyk.texty[i], "%s", riadok);
    }
    fclose(f);
}

const char* Text(int n) {
    if (n < 0 || n >= POCET_TEXTOV) return "";
    if (n >= POCET_STARYCH_TEXTOV && !jazyk.texty[n][0]) return zaloznyText[n - POCET_STARYCH_TEXTOV];
    return jazyk.texty[n];
}

int getJazyk() {
    return statusJazyk;
}
const char* getJazykStr() {
    return jazyk.kod;
}
const char* getJazykFont() {
    return strFont;
}
int getJazykFontSize() {
    return fontSize;
}

void tabulkaJazyk() {
    printf(" ======== String table ======== \n\n");
    printf(" Language:      %s \n", jazyk.kod);
    printf(" Language file: %s \n", jazyk.subor);
    for (int i = 0; i < POCET_TEXTOV; i++)
        printf("%d  -  %s\n", i, jazyk.texty[i]);
    printf(" ============================== \n");
}
