// The language string table: the code chosen in the home directory, the language file's font and its
// numbered texts.
#include "jazyk.h"

#include "interface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    "Spet", "Dalej", "AI :", "Ok", "player", "Name", "Score", "Results"};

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

int kodJazyk() {
    char cesta[512];
    snprintf(cesta, sizeof cesta, "%s/language", getDomovskyAdresar());

    struct stat st;
    if (stat(cesta, &st) != 0) {
        printf("Language config file %s not found, creating new one...\n", cesta);
        FILE* f = fopen(cesta, "w");
        if (!f) {
            fprintf(stderr, "Can't create the file, quitting!\n");
            exit(1);
        }
        fputs("en\n", f);
        fclose(f);
    }

    FILE* f = fopen(cesta, "r");
    if (!f) {
        fprintf(stderr, "Can't load language config file %s!\n", cesta);
        exit(1);
    }
    jazyk.kod[0] = 0;
    if (fscanf(f, "%2s", jazyk.kod) != 1) jazyk.kod[0] = 0;
    printf("Language: %s\n", jazyk.kod);
    fclose(f);

    static const char* const kody[] = {"sk", "cz", "en", "fr", "ru"};
    statusJazyk = 0;
    for (int i = 0; i < 5; i++)
        if (strstr(jazyk.kod, kody[i])) statusJazyk = i + 1;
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
