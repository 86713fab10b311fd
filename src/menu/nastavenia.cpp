/*
 * Runs the settings screen and keeps its values in pomanci.conf. The widgets in s_nastavenia hold
 * the values being edited: the file is read into them and written from them, and zapisHodnoty
 * copies most of them to nastaveniaHodnoty for the rest of the game. The round count and the sound
 * and music switches are passed on by zmenNastavenia instead. The network values belong to
 * nastaveniaSiete and are only loaded and saved here. The widgets must exist before the file is
 * read and until it has been saved.
 */
#include "nastavenia.h"
#include "silaPocitaca.h"
#include "citanie.h"
#include "hlasitost.h"
#include "hudba.h"
#include "ikonky.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "nastaveniaHodnoty.h"
#include "nastaveniaSiete.h"
#include "subory.h"
#include "tapeta.h"
#include "volby.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_label.h"
#include "widget_textfield.h"
#include "w32func.h"
#include "zvuky.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

struct NastaveniaStav {
    char cesta[DLZKA_CESTY] = "";
    SDL_Surface* g_ramcek = nullptr;
    Button* cudlikOk = nullptr;
    // Indexed by item code; only the weapons 1..6 and the bonuses 8..13 have a box.
    Check* cudlik[16] = {};
    Check* cudlikZvuky = nullptr;
    Check* cudlikHudba = nullptr;
    Check* cudlikAI = nullptr;
    Label* napisZbrane = nullptr;
    Label* napisBonusy = nullptr;
    Label* napisPocetKol = nullptr;
    Label* napisHracVpravo = nullptr;
    Label* napisHracVlavo = nullptr;
    Label* napisZvuky = nullptr;
    Label* napisHudba = nullptr;
    Label* napisAI = nullptr;
    Textfield* pocetKolPis = nullptr;
    Textfield* meno1 = nullptr;
    Textfield* meno2 = nullptr;
};
static NastaveniaStav s_nastavenia;

// Codes 0, 7, 14 and 15 have no box, so their slots in cudlik stay null; loops over the 16 codes
// ask here first.
static int maBox(int code) {
    return (code >= 1 && code <= 6) || (code >= 8 && code <= 13);
}

// The values others read follow the widgets after every change.
static void zapisHodnoty() {
    NastaveniaHodnoty& h = nastaveniaHodnoty;
    for (int code = 0; code < 16; code++)
        h.povolene[code] = maBox(code) && s_nastavenia.cudlik[code] ? s_nastavenia.cudlik[code]->stav : 0;
    h.ai = getStatus(s_nastavenia.cudlikAI);
    snprintf(h.menoVpravo, sizeof h.menoVpravo, "%s", s_nastavenia.meno1 ? s_nastavenia.meno1->text : "");
    snprintf(h.menoVlavo, sizeof h.menoVlavo, "%s", s_nastavenia.meno2 ? s_nastavenia.meno2->text : "");
}

// Icon corner of an item code on the screen (a bonus icon sits 5 pixels higher than a weapon icon).
static void poziciaIkonky(int code, int* x, int* y) {
    if (code <= 6) {
        *x = code <= 3 ? 100 : 220;
        *y = 155 + 50 * ((code - 1) % 3);
    } else {
        *x = code <= 10 ? 440 : 540;
        *y = 150 + 50 * ((code - 8) % 3);
    }
}

void initNastavenia() {
    snprintf(s_nastavenia.cesta, sizeof s_nastavenia.cesta, "%s/pomanci.conf", getDomovskyAdresar());
    s_nastavenia.g_ramcek = loadImage("./image/ramecek.png", 1);
    s_nastavenia.cudlikOk = newButton(445, 405, Text(TEXT_OK));
    for (Check*& c : s_nastavenia.cudlik)
        c = nullptr;
    for (int code = 1; code <= 6; code++)
        s_nastavenia.cudlik[code] = newCheck(code <= 3 ? 65 : 185, 150 + 50 * ((code - 1) % 3), 1);
    for (int code = 8; code <= 13; code++) {
        s_nastavenia.cudlik[code] = newCheck(code <= 10 ? 405 : 505, 150 + 50 * ((code - 8) % 3), 1);
        // The bonus descriptions are consecutive texts: code 8 takes text 20, code 13 takes text
        // 25.
        setCheckPopis(s_nastavenia.cudlik[code], 380, 300, Text(20 + code - 8));
    }

    s_nastavenia.napisZbrane = newLabel(65, 120, -2, Text(10));
    s_nastavenia.napisBonusy = newLabel(405, 120, -2, Text(11));
    s_nastavenia.napisPocetKol = newLabel(65, 295, -2, Text(12));
    // From here on positions depend on the width of the label before them, so a label has to be
    // created before its field or box. rozlozPodlaTextov repeats these offsets after a change of
    // language; change both together.
    s_nastavenia.pocetKolPis = newTextfield(65 + s_nastavenia.napisPocetKol->w + 10, 290, "15");
    char meno[256];
    s_nastavenia.napisHracVpravo = newLabel(65, 337, -2, Text(16));
    snprintf(meno, sizeof meno, "%s%d", Text(4), 1);
    s_nastavenia.meno1 = newTextfield(65 + s_nastavenia.napisHracVpravo->w + 10, 332, meno);
    s_nastavenia.napisHracVlavo = newLabel(65, 379, -2, Text(17));
    snprintf(meno, sizeof meno, "%s%d", Text(4), 2);
    s_nastavenia.meno2 = newTextfield(65 + s_nastavenia.napisHracVlavo->w + 10, 374, meno);
    s_nastavenia.napisZvuky = newLabel(65, 416, -2, Text(18));
    // The bottom row is one chain: with a sound label 50 pixels wide the box stands at 65 + 50 +
    // 10 = 125, the music label at 160, and so on up to the computer's strength, which follows the
    // AI box.
    s_nastavenia.cudlikZvuky = newCheck(s_nastavenia.napisZvuky->x + s_nastavenia.napisZvuky->w + 10, 411, 1);
    s_nastavenia.napisHudba = newLabel(s_nastavenia.cudlikZvuky->x + 35, 416, -2, Text(19));
    s_nastavenia.cudlikHudba = newCheck(s_nastavenia.napisHudba->x + s_nastavenia.napisHudba->w + 10, 411, 1);
    s_nastavenia.napisAI = newLabel(s_nastavenia.cudlikHudba->x + 35, 416, -2, Text(TEXT_AI));
    s_nastavenia.cudlikAI = newCheck(s_nastavenia.napisAI->x + s_nastavenia.napisAI->w + 10, 411, 0);
    initSilaPocitaca(s_nastavenia.cudlikAI->x + 32, 416);
    initHlasitost(s_nastavenia.cudlikZvuky->x - 12, s_nastavenia.cudlikHudba->x - 12, 438);

    struct stat st;
    // On the first start the defaults just put into the widgets become the file, which is then
    // read back like any other.
    if (stat(s_nastavenia.cesta, &st) != 0) {
        printf("vytvaram novy subor pomanci.conf\n");
        ulozNastavenia();
    }
    nacitajNastavenia();
    zapisHodnoty();
    initVolby();
}

void quitNastavenia() {
    quitVolby();
    quitHlasitost();
    quitSilaPocitaca();
    // Must come before the widgets are destroyed, because the file is written from them.
    ulozNastavenia();
    if (s_nastavenia.g_ramcek) SDL_FreeSurface(s_nastavenia.g_ramcek);
    s_nastavenia.g_ramcek = nullptr;
    destroyButton(s_nastavenia.cudlikOk);
    s_nastavenia.cudlikOk = nullptr;
    for (Check*& c : s_nastavenia.cudlik) {
        destroyCheck(c);
        c = nullptr;
    }
    for (Check** c : {&s_nastavenia.cudlikZvuky, &s_nastavenia.cudlikHudba, &s_nastavenia.cudlikAI}) {
        destroyCheck(*c);
        *c = nullptr;
    }
    for (Label** l : {&s_nastavenia.napisZbrane, &s_nastavenia.napisBonusy, &s_nastavenia.napisPocetKol,
                      &s_nastavenia.napisHracVpravo, &s_nastavenia.napisHracVlavo, &s_nastavenia.napisZvuky,
                      &s_nastavenia.napisHudba, &s_nastavenia.napisAI}) {
        destroyLabel(*l);
        *l = nullptr;
    }
    for (Textfield** t : {&s_nastavenia.pocetKolPis, &s_nastavenia.meno1, &s_nastavenia.meno2}) {
        destroyTextfield(*t);
        *t = nullptr;
    }
    // With the widgets gone this clears the item flags and names that others read.
    zapisHodnoty();
}

// Cuts the text in place at the first "#"; a null line is accepted.
void odstranMriez(char* line) {
    if (!line) return;
    char* m = strchr(line, '#');
    if (m) *m = 0;
}

// One whole line of the file, cut at "#": a longer line keeps its first velkost - 1 characters and
// the rest is skipped, so every read stays on its own line; a NUL byte ends the line's text, not the
// line. 0 at the end of the file.
static int citajRiadok(FILE* f, char* riadok, int velkost) {
    int c = fgetc(f), n = 0, nula = 0;
    // Only an end of file before the first character counts as the end: an empty line returns 1
    // with an empty text, and a last line without a newline is still read.
    if (c == EOF) return 0;
    for (; c != EOF && c != '\n'; c = fgetc(f)) {
        if (c == 0) nula = 1;
        if (!nula && n < velkost - 1) riadok[n++] = (char)c;
    }
    riadok[n] = 0;
    odstranMriez(riadok);
    return 1;
}

// A number too big for an int is reported and leaves the value as it was.
static void citajCislo(FILE* f, int* hodnota) {
    char riadok[256];
    if (!citajRiadok(f, riadok, sizeof riadok)) return;
    const char* zvysok = nullptr;
    if (textNaCislo(riadok, INT_MIN, INT_MAX, hodnota, &zvysok) < 0)
        fprintf(stderr, "zle cislo v %s: %.20s\n", s_nastavenia.cesta, riadok);
}

// Takes the first word of the next line. A line that is blank before its "#", such as that of an
// empty name, gives 0 and the caller keeps what it had. slovo needs room for 256 characters.
static int citajSlovo(FILE* f, char* slovo) {
    char riadok[256];
    return citajRiadok(f, riadok, sizeof riadok) && sscanf(riadok, "%255s", slovo) == 1;
}

// 1 when the file was written and put in place of the old one.
static int zapisNastavenia() {
    FILE* f = zacniZapis(s_nastavenia.cesta, "subor %s sa neda otvorit pre zapis!\n");
    if (!f) return 0;
    // Indexed by item code; the null entries are those maBox rejects, so none reaches the %s
    // below.
    static const char* const komentar[16] = {
        nullptr,         "mam pistol dual",    "mam brokovnicu", "mam samopal",           "mam lasser",
        "mam bomb-ball", "mam miny",           nullptr,          "mam bonus rychlost",    "mam bonus naboje",
        "mam bonus 4X",  "mam bonus teleport", "mam bonus duch", "mam bonus nevyditelny", nullptr,
        nullptr};
    fprintf(f, "%s %s\n", "VERSION", "0.4");
    for (int code = 0; code < 16; code++)
        if (maBox(code)) fprintf(f, "%d # %s\n", getStatus(s_nastavenia.cudlik[code]), komentar[code]);
    fprintf(f, "%s # pocet kol\n", s_nastavenia.pocetKolPis ? s_nastavenia.pocetKolPis->text : "15");
    fprintf(f, "%s # meno pomanca vpravo\n", s_nastavenia.meno1 ? s_nastavenia.meno1->text : "");
    fprintf(f, "%s # meno pomanca vlavo\n", s_nastavenia.meno2 ? s_nastavenia.meno2->text : "");
    fprintf(f, "%d # zvuky\n", getStatus(s_nastavenia.cudlikZvuky));
    fprintf(f, "%d # hudba\n", getStatus(s_nastavenia.cudlikHudba));
    fprintf(f, "%d # AI\n", getStatus(s_nastavenia.cudlikAI));
    fprintf(f, "%d # stav -- none | client | server\n", getNastaveniaSieteStav());
    fprintf(f, "%s # IP adresa servera\n", getIPAdresaServera());
    fprintf(f, "%d # pocet hracov, ktory sa na server pripoja\n", getPocetHracovKtoriSaPripoja());
    fprintf(f, "%d # sietovy port servera\n", getSietovyPortServera());
    return dokonciZapis(f, s_nastavenia.cesta);
}

void ulozNastavenia() {
    zapisNastavenia();
}

// Fills the widgets and the network values from the file, line by line. Each value starts from
// what is already set, so a short file changes only the values it still has lines for.
static void citajSubor() {
    if (!s_nastavenia.pocetKolPis || !s_nastavenia.cudlikAI)
        return; // no widgets to fill before initNastavenia
    FILE* f = nullptr;
    // An old file is rewritten once from the current values and read again; when the rewrite fails
    // reading ends and the values stay as they are.
    for (int pokus = 0;; pokus++) {
        f = otvorNaCitanie(s_nastavenia.cesta, SUBOR_MALY);
        if (!f) {
            // Only a missing file is reported here; after any other failure to open, the function
            // returns without a message of its own.
            if (errno == ENOENT)
                fprintf(stderr, "subor %s sa neda otvorit pre citanie!\n", s_nastavenia.cesta);
            return;
        }
        char riadok[256] = "", slovo1[256] = "", slovo2[256] = "";
        // The words are emptied on each pass, so an empty file fails the version test and is
        // treated as an old one.
        if (citajRiadok(f, riadok, 255)) sscanf(riadok, "%255s %255s", slovo1, slovo2);
        if (strcmp(slovo1, "VERSION") == 0 && strcmp(slovo2, "0.4") == 0) break;
        printf("stara verzia suboru pomanci.conf vytvaram novu..\n");
        fclose(f);
        // The second attempt ends here too if the version still does not match, so the loop cannot
        // run forever.
        if (pokus > 0 || !zapisNastavenia()) return;
    }
    for (int code = 0; code < 16; code++)
        if (maBox(code)) citajCislo(f, &s_nastavenia.cudlik[code]->stav);
    char slovo[256];
    // The list follows the order of the lines in the file: rounds, right-hand name, left-hand
    // name.
    for (Textfield* t : {s_nastavenia.pocetKolPis, s_nastavenia.meno1, s_nastavenia.meno2})
        if (citajSlovo(f, slovo)) snprintf(t->text, sizeof t->text, "%s", slovo);
    citajCislo(f, &s_nastavenia.cudlikZvuky->stav);
    citajCislo(f, &s_nastavenia.cudlikHudba->stav);
    citajCislo(f, &s_nastavenia.cudlikAI->stav);
    // A network state other than none, server or client would start no match and tick no box; a port
    // outside the TCP range would be cut to another one. Such a line keeps the value there is.
    int n = getNastaveniaSieteStav();
    citajCislo(f, &n);
    if (n < 0 || n > 2) {
        fprintf(stderr, "zly stav siete %d v %s, nechavam %d\n", n, s_nastavenia.cesta,
                getNastaveniaSieteStav());
        n = getNastaveniaSieteStav();
    }
    setNastaveniaSieteStav(n);
    if (citajSlovo(f, slovo)) setIPAdresaServera(slovo);
    n = getPocetHracovKtoriSaPripoja();
    citajCislo(f, &n);
    setPocetHracovKtoriSaPripoja(n);
    n = getSietovyPortServera();
    citajCislo(f, &n);
    // 70000, for example, would become 4464 in 16 bits; here it is reported and the present port
    // is set again.
    if (n < 1 || n > 65535) {
        fprintf(stderr, "zly sietovy port %d v %s, nechavam %d\n", n, s_nastavenia.cesta,
                getSietovyPortServera());
        n = getSietovyPortServera();
    }
    setSietovyPortServera(n);
    fclose(f);
}

// The copy for others is refreshed even when citajSubor gave up early, so it matches the widgets
// either way.
void nacitajNastavenia() {
    citajSubor();
    zapisHodnoty();
}

// Passes on the values that zapisHodnoty leaves out. It runs on OK and when the music box changes,
// so a change of the sound box alone waits for OK.
void zmenNastavenia() {
    nastaveniaHodnoty.pocetKol =
        s_nastavenia.pocetKolPis ? cisloNaZaciatku(s_nastavenia.pocetKolPis->text) : 0;
    // Zero, a text that is no number, or a negative count: the default match length.
    if (nastaveniaHodnoty.pocetKol <= 0) nastaveniaHodnoty.pocetKol = 15;
    setZvukyStatus(getStatus(s_nastavenia.cudlikZvuky));
    setHudbaStatus(getStatus(s_nastavenia.cudlikHudba));
}

void kresliNastavenia() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    if (s_nastavenia.g_ramcek && screen) {
        SDL_Rect kam = {370, 290, 0, 0};
        SDL_BlitSurface(s_nastavenia.g_ramcek, nullptr, screen, &kam);
    }
    // State 2 is a client, whose items come from the server; it gets the other set of icons.
    int klient = getNastaveniaSieteStav() == 2;
    for (int code = 0; code < 16; code++) {
        if (!maBox(code) || !screen) continue;
        SDL_Surface* ikonka = code <= 6 ? (klient ? getIkonkaCbZbran(code) : getIkonkaZbran(code))
                                        : (klient ? getIkonkaCbBonus(code) : getIkonkaBonus(code));
        // An item without an icon is skipped, while its check box is still drawn below.
        if (!ikonka) continue;
        int x, y;
        poziciaIkonky(code, &x, &y);
        SDL_Rect kam = {(Sint16)x, (Sint16)y, 0, 0};
        SDL_BlitSurface(ikonka, nullptr, screen, &kam);
    }
    for (int code = 0; code < 16; code++)
        if (maBox(code)) kresliCheck(s_nastavenia.cudlik[code]);
    kresliCheck(s_nastavenia.cudlikZvuky);
    kresliCheck(s_nastavenia.cudlikHudba);
    kresliCheck(s_nastavenia.cudlikAI);
    kresliSilaPocitaca();
    kresliHlasitost();
    for (Label* l : {s_nastavenia.napisZbrane, s_nastavenia.napisBonusy, s_nastavenia.napisPocetKol,
                     s_nastavenia.napisHracVpravo, s_nastavenia.napisHracVlavo, s_nastavenia.napisZvuky,
                     s_nastavenia.napisHudba, s_nastavenia.napisAI})
        kresliLabel(l);
    kresliTextfield(s_nastavenia.pocetKolPis);
    kresliTextfield(s_nastavenia.meno1);
    kresliTextfield(s_nastavenia.meno2);
    kresliButton(s_nastavenia.cudlikOk);
    // Drawn after the other widgets so that it lies over them, with just the cursor above it.
    kresliVolby();
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

// After a change of language: every widget that follows a label moves with the label's new width.
static void rozlozPodlaTextov() {
    for (Label* l : {s_nastavenia.napisZbrane, s_nastavenia.napisBonusy, s_nastavenia.napisPocetKol,
                     s_nastavenia.napisHracVpravo, s_nastavenia.napisHracVlavo, s_nastavenia.napisZvuky,
                     s_nastavenia.napisHudba, s_nastavenia.napisAI})
        obnovLabel(l);
    s_nastavenia.pocetKolPis->x = 65 + s_nastavenia.napisPocetKol->w + 10;
    s_nastavenia.meno1->x = 65 + s_nastavenia.napisHracVpravo->w + 10;
    s_nastavenia.meno2->x = 65 + s_nastavenia.napisHracVlavo->w + 10;
    s_nastavenia.cudlikZvuky->x = s_nastavenia.napisZvuky->x + s_nastavenia.napisZvuky->w + 10;
    s_nastavenia.napisHudba->x = s_nastavenia.cudlikZvuky->x + 35;
    s_nastavenia.cudlikHudba->x = s_nastavenia.napisHudba->x + s_nastavenia.napisHudba->w + 10;
    s_nastavenia.napisAI->x = s_nastavenia.cudlikHudba->x + 35;
    s_nastavenia.cudlikAI->x = s_nastavenia.napisAI->x + s_nastavenia.napisAI->w + 10;
    posunSilaPocitaca(s_nastavenia.cudlikAI->x + 32, 416);
    posunHlasitost(s_nastavenia.cudlikZvuky->x - 12, s_nastavenia.cudlikHudba->x - 12, 438);
    // The bonus descriptions are texts too and have to be set again in the new language.
    for (int code = 8; code <= 13; code++)
        setCheckPopis(s_nastavenia.cudlik[code], 380, 300, Text(20 + code - 8));
}

// Which widgets may be changed follows the network state: a client takes the server's items and
// rounds, and only a local game has a left-hand player of its own.
static void nastavAktivne() {
    int stav = getNastaveniaSieteStav();
    // State 0 gives nieKlient = 1 and lokalne = 1, state 1 gives 1 and 0, state 2 gives 0 and 0.
    int nieKlient = stav != 2, lokalne = stav == 0;
    for (int code = 0; code < 16; code++)
        if (maBox(code)) s_nastavenia.cudlik[code]->aktivny = nieKlient;
    s_nastavenia.napisZbrane->aktivny = s_nastavenia.napisBonusy->aktivny =
        s_nastavenia.napisPocetKol->aktivny = s_nastavenia.napisHracVlavo->aktivny = nieKlient;
    s_nastavenia.pocetKolPis->aktivny = nieKlient;
    s_nastavenia.napisAI->aktivny = s_nastavenia.cudlikAI->aktivny = s_nastavenia.meno2->aktivny = lokalne;
    // The player's own name, sound and music can be changed in any network state.
    s_nastavenia.napisHracVpravo->aktivny = s_nastavenia.napisZvuky->aktivny =
        s_nastavenia.napisHudba->aktivny = 1;
    s_nastavenia.meno1->aktivny = s_nastavenia.cudlikZvuky->aktivny = s_nastavenia.cudlikHudba->aktivny = 1;
}

void akciaNastavenia() {
    akciaButton();
    // Comes before the fields and boxes are handled, so they work with flags that match the
    // present network state.
    nastavAktivne();
    akciaTextfield(s_nastavenia.pocetKolPis);
    akciaTextfield(s_nastavenia.meno1);
    akciaTextfield(s_nastavenia.meno2);
    // There is no return after OK: the rest of the pass still runs, and zapisHodnoty at its end
    // takes the final values.
    if (isKlik(s_nastavenia.cudlikOk)) {
        zmenNastavenia();
        setMiesto_v_hre(MIESTO_MENU);
    }
    for (int code = 0; code < 16; code++)
        if (maBox(code)) akciaCheck(s_nastavenia.cudlik[code]);
    akciaCheck(s_nastavenia.cudlikZvuky);
    akciaCheck(s_nastavenia.cudlikHudba);
    akciaCheck(s_nastavenia.cudlikAI);
    // The computer's strength can be set only in a local game, like the AI box itself.
    akciaSilaPocitaca(getNastaveniaSieteStav() == 0);
    akciaHlasitost();
    // A nonzero result calls for a new layout, since the labels may have changed width.
    if (akciaVolby()) rozlozPodlaTextov();
    if (isZmenilStav(s_nastavenia.cudlikHudba)) {
        // Goes before prehrajHudbu, so the music is already switched on when the menu tune is
        // started.
        zmenNastavenia();
        if (getStatus(s_nastavenia.cudlikHudba)) prehrajHudbu(HUDBA_MENU);
    }
    zapisHodnoty();
}
