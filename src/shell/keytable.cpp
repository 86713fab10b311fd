// Key bindings: the user's keytable.conf names its keys with key definition lines and binds up to
// five of them to each of the twelve player actions.
#include "keytable.h"

#include "citanie.h"
#include "interface.h"
#include "ovladac.h"
#include "w32func.h"

#include <SDL/SDL.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#define PREDVOLENA_TABULKA "./data/keytable.conf"

struct KeytableStav {
    // Five slots an action, filled from slot 0 up. A slot holds -1 when it is empty or when its
    // name was not found.
    int keytable[POCET_AKCII][KLAVESY_NA_AKCIU];
    // The lines of the table being read, ended by a null pointer. setKeytable and getKeySDLCode
    // search whatever hangs here, so a caller can put another file's lines in for a while and must
    // put the old ones back.
    char** keyTableConfig = nullptr;
    int nacitane = 0;  // the slots hold -1 or a key only after initKeytable
    int maOvladac = 0; // the key table binds a pad entry: the default pad binding is off
};
static KeytableStav s_keytable;

// Indexed by the action codes of keytable.h, so the order must follow that enum. setKeytable
// matches only the beginning of a line, so no name here may be the beginning of another.
static const char* const nazvyAkcii[POCET_AKCII] = {
    "POM_RIGHT_MOVE_UP",  "POM_RIGHT_MOVE_RIGHT",    "POM_RIGHT_MOVE_LEFT", "POM_RIGHT_MOVE_DOWN",
    "POM_RIGHT_SHOOT",    "POM_RIGHT_SWITCH_WEAPON", "POM_LEFT_MOVE_UP",    "POM_LEFT_MOVE_RIGHT",
    "POM_LEFT_MOVE_LEFT", "POM_LEFT_MOVE_DOWN",      "POM_LEFT_SHOOT",      "POM_LEFT_SWITCH_WEAPON",
    "POM_PAUSE"};

// Empty is -1 and not 0, because 0 lies inside the range of key codes.
static void vymazKlavesy() {
    for (int a = 0; a < POCET_AKCII; a++)
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
            s_keytable.keytable[a][k] = -1;
}

// Looks at all five slots: an unknown name leaves -1 in its slot, and a good key may still follow
// it. An action with nothing but unknown names counts as having no key.
static int maKlaves(int akcia) {
    for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
        if (s_keytable.keytable[akcia][k] >= 0) return 1;
    return 0;
}

// A truncated or garbled table would leave a player unable to move or shoot: every action the
// table leaves without a key gets the default table's keys, said once.
static void doplnPredvolene(const char* cesta) {
    int chyba = 0;
    for (int a = 0; a < POCET_AKCII; a++)
        chyba += !maKlaves(a);
    if (!chyba) return;
    // setKeytable reads only the shared line pointer, so the user's lines are set aside here and
    // put back once the default ones are freed. Only actions with every slot at -1 are filled, so
    // no binding of the user's is overwritten.
    char** vlastna = s_keytable.keyTableConfig;
    s_keytable.keyTableConfig = loadSubor(PREDVOLENA_TABULKA);
    if (s_keytable.keyTableConfig) {
        // Its names are looked up in its own key definitions, whatever the user's file defines.
        for (int a = 0; a < POCET_AKCII; a++)
            if (!maKlaves(a)) setKeytable(nazvyAkcii[a], a);
        fprintf(stderr, "Tabulka klaves %s necha %d akcii bez klavesy: dostali predvolene klavesy z %s\n",
                cesta, chyba, PREDVOLENA_TABULKA);
    }
    destroySubor(s_keytable.keyTableConfig);
    s_keytable.keyTableConfig = vlastna;
}

// Can be called again: the old lines are freed and every slot is cleared before the new table is
// read.
void initKeytable() {
    char cesta[DLZKA_CESTY];
    snprintf(cesta, sizeof cesta, "%s/keytable.conf", getDomovskyAdresar());

    struct stat st;
    if (stat(cesta, &st) != 0) {
        // If the copy fails, the load below fails too and the default table is then read from its
        // own place.
        prekopirujSubor(PREDVOLENA_TABULKA, cesta);
        printf("vytvaram subor %s\n", cesta);
    }

    if (s_keytable.keyTableConfig) destroySubor(s_keytable.keyTableConfig);
    s_keytable.keyTableConfig = loadSubor(cesta);
    if (!s_keytable.keyTableConfig) {
        fprintf(stderr, "Tabulka klaves %s sa neda nacitat, beriem " PREDVOLENA_TABULKA "\n", cesta);
        s_keytable.keyTableConfig = loadSubor(PREDVOLENA_TABULKA);
    }

    initOvladac();
    vymazKlavesy();
    // Must be cleared before the names are read, since kodVstupu sets it at the first known pad
    // entry.
    s_keytable.maOvladac = 0;
    // Set even when no table could be loaded: the slots are all -1 by now, which is a valid
    // answer. The pause then still works on P.
    s_keytable.nacitane = 1;
    if (!s_keytable.keyTableConfig) {
        fprintf(stderr, "Ziadna tabulka klaves: hraci nemaju klavesy\n");
        return;
    }
    for (int a = 0; a < POCET_AKCII; a++)
        setKeytable(nazvyAkcii[a], a);
    doplnPredvolene(cesta);
}

// Frees the lines but leaves the slots as they are. From here on getKeySDLCode finds no name until
// the next initKeytable.
void quitKeytable() {
    quitOvladac();
    destroySubor(s_keytable.keyTableConfig);
    s_keytable.keyTableConfig = nullptr;
}

// The next key name ("SDLK...") or pad entry ("JOY...") of an action line, whichever comes first.
static const char* dalsiVstup(const char* p) {
    const char* k = strstr(p, "SDLK");
    const char* j = strstr(p, "JOY");
    if (!k) return j;
    if (!j) return k;
    return k < j ? k : j;
}

// Key names are looked up in the table's own definition lines, pad names by kodOvladaca. One known
// pad entry anywhere in the table turns the default pad binding off for all actions, not just for
// its own.
static int kodVstupu(const char* meno) {
    if (strncmp(meno, "SDLK", 4) == 0) return getKeySDLCode(meno);
    int kod = kodOvladaca(meno);
    if (kod < 0)
        fprintf(stderr, "Kod ovladaca %s nenajdeny !\n", meno);
    else
        s_keytable.maOvladac = 1;
    return kod;
}

// Gathers the names from every line that begins with the keyword, so an action may be spread over
// several lines. It writes from slot 0 and never clears the rest of the row, so the caller has to
// empty the row first.
void setKeytable(const char* keyword, int code) {
    if (!keyword || code < 0 || code >= POCET_AKCII || !s_keytable.keyTableConfig) return;
    size_t dlzka = strlen(keyword);
    int pocet = 0;
    for (char** l = s_keytable.keyTableConfig; *l; l++) {
        if (strncmp(*l, keyword, dlzka) != 0) continue;
        const char* p = *l;
        while ((p = dalsiVstup(p)) != nullptr) {
            char meno[64];
            size_t n = strcspn(p, " \t\r\n\v\f");
            // A longer name is cut to 63 characters to leave room for the closing zero.
            if (n >= sizeof meno) n = sizeof meno - 1;
            memcpy(meno, p, n);
            meno[n] = 0;
            // A name that is not found still takes a slot, as -1.
            s_keytable.keytable[code][pocet++] = kodVstupu(meno);
            if (pocet == KLAVESY_NA_AKCIU) {
                // The row is full, and going on would write past its last slot.
                printf("prilis velka klaves definovanych v %s\n", *l);
                return;
            }
            // Steps off the start of this name so that it is not found again. Three characters is
            // the length of "JOY", the shorter mark, so the step cannot pass the end of the
            // string.
            p += 3;
        }
    }
    if (pocet == 0) fprintf(stderr, "Kod akcie %s nenajdeny !\n", keyword);
}

// The first definition of a name wins. "keycode SDLK_UP = 273" gives the three words "keycode",
// "SDLK_UP" and "=", and the number is read from where the third one ended. The spaces around "="
// are therefore needed, and a line that does not fit this form is skipped.
int getKeySDLCode(const char* name) {
    if (name && s_keytable.keyTableConfig) {
        for (char** l = s_keytable.keyTableConfig; *l; l++) {
            if (strncmp(*l, "keycode", 7) != 0) continue;
            char slovo[64], meno[64], dalsie[64];
            int kod = 0, koniecSlov = 0;
            const char* zvysok = nullptr;
            if (sscanf(*l, "%63s %63s %63s%n", slovo, meno, dalsie, &koniecSlov) != 3 ||
                textNaCislo(*l + koniecSlov, INT_MIN, INT_MAX, &kod, &zvysok) != 1)
                continue;
            if (strcmp(meno, name) == 0) return kod;
        }
    }
    fprintf(stderr, "Kod klavesy %s nenajdeny !\n", name ? name : "(null)");
    return -1;
}

int getKlaves(int code, int slot) {
    // Before initKeytable the static slots hold 0, which would pass for a key code.
    if (!s_keytable.nacitane || code < 0 || code >= POCET_AKCII || slot < 0 || slot >= KLAVESY_NA_AKCIU)
        return -1;
    return s_keytable.keytable[code][slot];
}

int isStlacilKlaves(int code) {
    if (code < 0 || code >= POCET_AKCII) return 0;
    int pocet = 0;
    Uint8* klavesy = SDL_GetKeyState(&pocet);
    if (!klavesy) return 0;
    // A table from before the pause could be bound has no line for it: the pause stays on P.
    if (code == POM_PAUSE && (!s_keytable.nacitane || s_keytable.keytable[code][0] < 0))
        return SDLK_p < pocet && klavesy[SDLK_p];
    if (!s_keytable.nacitane) return 0;
    for (int k = 0; k < KLAVESY_NA_AKCIU; k++) {
        int kod = s_keytable.keytable[code][k];
        if (kod >= OVLADAC_ZAKLAD && isStlacenyOvladac(kod)) return 1;
        // Skips empty slots and pad codes, and keeps the index inside the array SDL returned.
        if (kod < 0 || kod > NAJVYSSI_KOD || kod >= pocet) continue;
        if (klavesy[kod]) return 1;
    }
    return !s_keytable.maOvladac && predvolenyOvladac(code);
}

// ---------------------------------------------------------------- the table as a whole

const char* nazovAkcie(int code) {
    return code >= 0 && code < POCET_AKCII ? nazvyAkcii[code] : "";
}

// Goes through getKlaves, so before initKeytable the caller gets -1 everywhere and not the zeros
// of the static table.
void getTabulkaKlaves(TabulkaKlaves t) {
    for (int a = 0; a < POCET_AKCII; a++)
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
            t[a][k] = getKlaves(a, k);
}

// The buffer is shared by all calls, so the next call writes over it.
const char* cestaKeytable() {
    static char cesta[512];
    snprintf(cesta, sizeof cesta, "%s/keytable.conf", getDomovskyAdresar());
    return cesta;
}

// Unlike initKeytable it fills nothing in from the default table: an action the file does not bind
// stays at -1 in t. While it runs, the shared slots hold the other file's keys, so no key may be
// tested until it returns.
int citajTabulkuKlaves(const char* cesta, TabulkaKlaves t) {
    // The game's own reading, over the other file's lines; the bindings in effect are put back after.
    TabulkaKlaves drzane;
    memcpy(drzane, s_keytable.keytable, sizeof drzane);
    char** riadky = s_keytable.keyTableConfig;
    int ovladac = s_keytable.maOvladac, bolo = s_keytable.nacitane;
    s_keytable.keyTableConfig = cesta ? loadSubor(cesta) : nullptr;
    int ok = s_keytable.keyTableConfig != nullptr;
    vymazKlavesy();
    if (ok)
        for (int a = 0; a < POCET_AKCII; a++)
            setKeytable(nazvyAkcii[a], a);
    // The size comes from the shared table because t, as a parameter, is only a pointer. If the
    // file did not load, this copies the -1 of vymazKlavesy.
    memcpy(t, s_keytable.keytable, sizeof s_keytable.keytable);
    destroySubor(s_keytable.keyTableConfig);
    s_keytable.keyTableConfig = riadky;
    memcpy(s_keytable.keytable, drzane, sizeof s_keytable.keytable);
    s_keytable.maOvladac = ovladac;
    s_keytable.nacitane = bolo;
    return ok;
}

// The SDL 1.2 names of the keys (SDL_keysym.h); a code without one is written as SDLK_K<code>, which
// the file's own definition line makes as good a name.
struct MenoKlavesy {
    int kod;
    // Without the "SDLK_" that menoVstupu puts in front.
    const char* meno;
};
// Digits, letters, the keypad digits, the F keys and codes 160 to 255 are not listed, since
// menoVstupu works their names out from the code.
static const MenoKlavesy menaKlaves[] = {
    {8, "BACKSPACE"},     {9, "TAB"},         {12, "CLEAR"},        {13, "RETURN"},      {19, "PAUSE"},
    {27, "ESCAPE"},       {32, "SPACE"},      {33, "EXCLAIM"},      {34, "QUOTEDBL"},    {35, "HASH"},
    {36, "DOLLAR"},       {38, "AMPERSAND"},  {39, "QUOTE"},        {40, "LEFTPAREN"},   {41, "RIGHTPAREN"},
    {42, "ASTERISK"},     {43, "PLUS"},       {44, "COMMA"},        {45, "MINUS"},       {46, "PERIOD"},
    {47, "SLASH"},        {58, "COLON"},      {59, "SEMICOLON"},    {60, "LESS"},        {61, "EQUALS"},
    {62, "GREATER"},      {63, "QUESTION"},   {64, "AT"},           {91, "LEFTBRACKET"}, {92, "BACKSLASH"},
    {93, "RIGHTBRACKET"}, {94, "CARET"},      {95, "UNDERSCORE"},   {96, "BACKQUOTE"},   {127, "DELETE"},
    {266, "KP_PERIOD"},   {267, "KP_DIVIDE"}, {268, "KP_MULTIPLY"}, {269, "KP_MINUS"},   {270, "KP_PLUS"},
    {271, "KP_ENTER"},    {272, "KP_EQUALS"}, {273, "UP"},          {274, "DOWN"},       {275, "RIGHT"},
    {276, "LEFT"},        {277, "INSERT"},    {278, "HOME"},        {279, "END"},        {280, "PAGEUP"},
    {281, "PAGEDOWN"},    {300, "NUMLOCK"},   {301, "CAPSLOCK"},    {302, "SCROLLOCK"},  {303, "RSHIFT"},
    {304, "LSHIFT"},      {305, "RCTRL"},     {306, "LCTRL"},       {307, "RALT"},       {308, "LALT"},
    {309, "RMETA"},       {310, "LMETA"},     {311, "LSUPER"},      {312, "RSUPER"},     {313, "MODE"},
    {314, "COMPOSE"},     {315, "HELP"},      {316, "PRINT"},       {317, "SYSREQ"},     {318, "BREAK"},
    {319, "MENU"},        {320, "POWER"},     {321, "EURO"},        {322, "UNDO"}};

// snprintf returns the length the whole name needs, so a name cut short gives false: "SDLK_UP" has
// 7 characters and needs n of at least 8.
bool menoVstupu(int kod, char* buf, int n) {
    if (!buf || n <= 0) return false;
    buf[0] = 0;
    if (kod >= OVLADAC_ZAKLAD) return menoOvladaca(kod, buf, n);
    if (kod < 0 || kod > NAJVYSSI_KOD) return false;
    for (const MenoKlavesy& m : menaKlaves)
        if (m.kod == kod) return snprintf(buf, (size_t)n, "SDLK_%s", m.meno) < n;
    if ((kod >= '0' && kod <= '9') || (kod >= 'a' && kod <= 'z'))
        return snprintf(buf, (size_t)n, "SDLK_%c", (char)kod) < n;
    if (kod >= 160 && kod <= 255) return snprintf(buf, (size_t)n, "SDLK_WORLD_%d", kod - 160) < n;
    if (kod >= 256 && kod <= 265) return snprintf(buf, (size_t)n, "SDLK_KP%d", kod - 256) < n;
    // 282 gives SDLK_F1 and 296 gives SDLK_F15.
    if (kod >= 282 && kod <= 296) return snprintf(buf, (size_t)n, "SDLK_F%d", kod - 281) < n;
    return snprintf(buf, (size_t)n, "SDLK_K%d", kod) < n;
}

static bool jeVstup(int kod) {
    return (kod >= 0 && kod <= NAJVYSSI_KOD) || kod >= OVLADAC_ZAKLAD;
}

// The key definition lines: each key the table uses once, in code order, named for the reader.
static void zapisDefinicie(FILE* f, const TabulkaKlaves t) {
    // One flag for each code, with one more for NAJVYSSI_KOD itself. A key bound to several
    // actions sets the same flag and gets one line. Pad codes are left out, because kodVstupu
    // never looks for them in definition lines.
    bool pouzity[NAJVYSSI_KOD + 1] = {};
    for (int a = 0; a < POCET_AKCII; a++)
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
            if (t[a][k] >= 0 && t[a][k] <= NAJVYSSI_KOD) pouzity[t[a][k]] = true;
    for (int kod = 0; kod <= NAJVYSSI_KOD; kod++) {
        char meno[64], popis[64];
        if (!pouzity[kod] || !menoVstupu(kod, meno, sizeof meno)) continue;
        popisVstupu(kod, popis, sizeof popis);
        fprintf(f, "keycode %s = %d # %s\n", meno, kod, popis);
    }
}

// An action without a key is still written, as its bare name. On the next start doplnPredvolene
// finds it empty and gives it the default keys.
int zapisTabulkuKlaves(const char* cesta, const TabulkaKlaves t) {
    if (!cesta || !t) return 0;
    FILE* f = zacniZapis(cesta, "Tabulku klaves %s sa neda zapisat!\n");
    if (!f) return 0;
    // Each header line starts with "#", so the reader, which matches from the first character,
    // does not take the JOY examples for bindings.
    fprintf(f, "# Pomanci key table, written by the Controls screen (edit it there or here).\n"
               "# Key definition lines: keycode NAME = CODE (SDL 1.2 key codes). Action lines: ACTION KEY "
               "KEY ...\n"
               "# At most five keys an action; pad entries JOY0_BUTTON0..31, JOY0_AXIS0-/+, "
               "JOY0_HAT0_UP/_RIGHT/_DOWN/_LEFT.\n\n");
    zapisDefinicie(f, t);
    fputc('\n', f);
    for (int a = 0; a < POCET_AKCII; a++) {
        std::string riadok = nazvyAkcii[a], popisy;
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++) {
            char meno[64], popis[64];
            // Empty slots are passed over, so the keys move up when the file is read: -1, 273
            // comes back as 273, -1.
            if (!jeVstup(t[a][k]) || !menoVstupu(t[a][k], meno, sizeof meno)) continue;
            popisVstupu(t[a][k], popis, sizeof popis);
            riadok = riadok + " " + meno;
            popisy = popisy + (popisy.empty() ? "" : ", ") + popis;
        }
        // The names go on a line of their own above: the reader takes every "SDLK" and "JOY" of an
        // action line as a binding.
        if (!popisy.empty()) fprintf(f, "# %s\n", popisy.c_str());
        fprintf(f, "%s\n", riadok.c_str());
    }
    return dokonciZapis(f, cesta);
}

// The buffer is emptied first, so a code that is neither a key nor a pad entry leaves "". The text
// is only for people to read; the table is read by the names from menoVstupu.
void popisVstupu(int kod, char* buf, int n) {
    if (!buf || n <= 0) return;
    buf[0] = 0;
    if (kod >= OVLADAC_ZAKLAD) {
        popisOvladaca(kod, buf, n);
    } else if (kod >= 0 && kod <= NAJVYSSI_KOD) {
        const char* m = SDL_GetKeyName((SDLKey)kod);
        // Without video SDL names no key; the number still tells which one.
        if (!m || strcmp(m, "unknown key") == 0)
            snprintf(buf, (size_t)n, "key %d", kod);
        else
            snprintf(buf, (size_t)n, "%s", m);
    }
}
