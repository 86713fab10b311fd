// The Demos screen. Only the headers are read for the list; the whole demo is checked when played.
#include "dema.h"

#include "demoZapasu.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "prehravanie.h"
#include "tapeta.h"
#include "widget_button.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// Limits both the list and obr.textyRiadkov, so a row index that is valid in one is valid in the
// other.
static const int RIADKOV = DEMO_PONECHAT;
static const int HORE = 78;                       // the first row
static const int VYSKA = 17;                      // of a row
static const int STLPCE[4] = {20, 250, 400, 620}; // level, date, players; the length ends at the last

// One recording in the list. There is no destructor, so copies made by the vector share the
// pictures harmlessly, but dropping a row does not free them: uvolniRiadky has to run before
// riadky is emptied.
struct RiadokDema {
    std::string cesta;
    std::string stlpce[4];
    // False when the header could not be read: the row then shows the file name and the error in
    // grey, is not highlighted and takes no click.
    bool citatelny;
    SDL_Surface* obr[4]; // rendered once per visit: a Cyrillic text costs tens of microseconds
};

// The screen's state: what the list shows, its pictures and the mouse on it.
static struct {
    std::vector<RiadokDema> riadky;
    Button* cudlikSpat = nullptr;
    // 0..3 are the column headings, 4 is the title of the screen.
    SDL_Surface* nadpisy[5] = {};
    // Index into riadky, or -1 when the pointer is over no row.
    int podMysou = -1;
    int stlacenyRiadok = -2; // -2: no press is held
    char textyRiadkov[RIADKOV][512];
} obr;

static const SDL_Color BIELA = {255, 255, 255, 0};
static const SDL_Color SIVA = {150, 150, 150, 0};
static const SDL_Color ZLTA = {255, 214, 92, 0};

static void uvolniRiadky() {
    for (RiadokDema& r : obr.riadky)
        for (SDL_Surface*& s : r.obr) {
            if (s) SDL_FreeSurface(s);
            s = nullptr;
        }
    obr.riadky.clear();
}

static void uvolniNadpisy() {
    for (SDL_Surface*& s : obr.nadpisy) {
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    }
}

void initDema() {
    obr.cudlikSpat = newButton(258, 440, Text(TEXT_SIET_SPAT));
}

// The pictures and the button are set to null or cleared after freeing, so the static state keeps
// no pointer to freed memory.
void quitDema() {
    uvolniRiadky();
    uvolniNadpisy();
    destroyButton(obr.cudlikSpat);
    obr.cudlikSpat = nullptr;
}

// 40 ticks make a second, and minutes are not carried into hours: 5000 ticks are 125 s and give
// "2:05", 144000 ticks give "60:00".
static std::string dlzka(uint32_t tikov) {
    uint32_t s = tikov / 40;
    char t[32];
    snprintf(t, sizeof t, "%u:%02u", s / 60, s % 60);
    return t;
}

// The 200-character limit is tested before a name is added, so the last one may run past it. With
// the ai flag set and at least two names, the joined list is replaced by the first name and
// "Pom-Bot".
static std::string hraci(const DemoHlavicka& h) {
    std::string t;
    for (size_t i = 0; i < h.mena.size() && t.size() < 200; i++)
        t += (i ? ", " : "") + h.mena[i];
    if (h.ai && h.mena.size() > 1) t = h.mena[0] + ", Pom-Bot";
    return t;
}

static RiadokDema novyRiadok(const std::string& adr, const std::string& meno) {
    RiadokDema r;
    r.cesta = adr + "/" + meno;
    // nacitajDema renders the pictures later, once the texts have passed platneUtf8. Until then
    // the pointers must be null, because uvolniRiadky frees whatever is not.
    r.obr[0] = r.obr[1] = r.obr[2] = r.obr[3] = nullptr;
    DemoHlavicka h;
    std::string chyba;
    r.citatelny = demoCitajHlavicku(r.cesta.c_str(), &h, &chyba);
    if (!r.citatelny) {
        r.stlpce[0] = meno;
        r.stlpce[2] = chyba;
        return r;
    }
    r.stlpce[0] = h.level;
    time_t t = (time_t)h.cas;
    struct tm tm;
    char datum[32] = "";
    // When the conversion fails, datum stays empty and the column is left blank.
    if (localtime_r(&t, &tm)) strftime(datum, sizeof datum, "%Y-%m-%d %H:%M", &tm);
    r.stlpce[1] = datum;
    r.stlpce[2] = hraci(h);
    r.stlpce[3] = dlzka(h.tikov);
    return r;
}

// Rebuilds the list from nothing: old pictures are freed first, the rows are collected, and only
// then are the texts rendered. The headings are rendered again too, so they follow the current
// language.
void nacitajDema() {
    uvolniRiadky();
    std::string adr = demoAdresar();
    for (const std::string& meno : demoZoznam()) {
        if ((int)obr.riadky.size() >= RIADKOV) break;
        obr.riadky.push_back(novyRiadok(adr, meno));
    }
    for (int i = 0; i < (int)obr.riadky.size(); i++) {
        RiadokDema& r = obr.riadky[i];
        for (int k = 0; k < 4; k++) {
            std::string& text = r.stlpce[k];
            // Works in place on the row's own string and has to come before both the rendering and
            // the joined text below, which read the same string.
            if (!text.empty()) platneUtf8(&text[0]); // a name or a file name from a foreign file
            r.obr[k] =
                r.stlpce[k].empty() ? nullptr : renderText(r.stlpce[k].c_str(), r.citatelny ? BIELA : SIVA);
        }
        // Cut to 511 characters and the closing NUL when the columns are longer.
        snprintf(obr.textyRiadkov[i], sizeof obr.textyRiadkov[i], "%s | %s | %s | %s", r.stlpce[0].c_str(),
                 r.stlpce[1].c_str(), r.stlpce[2].c_str(), r.stlpce[3].c_str());
    }
    uvolniNadpisy();
    const int ids[5] = {TEXT_DEMO_LEVEL, TEXT_DEMO_DATUM, TEXT_DEMO_HRACI, TEXT_DEMO_DLZKA, TEXT_DEMA};
    for (int k = 0; k < 5; k++)
        obr.nadpisy[k] = renderText(Text(ids[k]), ZLTA);
    // The old index may lie past the end of the new list.
    obr.podMysou = -1;
    printf("Dema: %d v zozname\n", (int)obr.riadky.size());
    oznacZmenu();
}

int getPocetDem() {
    return (int)obr.riadky.size();
}

// An index outside the list gives an empty string. The pointer leads into static storage, which
// the next nacitajDema overwrites.
const char* getRiadokDema(int i) {
    return i >= 0 && i < (int)obr.riadky.size() ? obr.textyRiadkov[i] : "";
}

// A text cut at sirka pixels, its left edge at x (or its right edge when doprava).
static void kresliText(SDL_Surface* t, int x, int y, int sirka, bool doprava) {
    if (!t || !screen) return;
    // The source rectangle does the cutting: a text 300 pixels wide with sirka 140 shows its left
    // 140 pixels. Aligned right at x = 620, a 40-pixel text starts at 580.
    SDL_Rect zdroj = {0, 0, (Uint16)(t->w < sirka ? t->w : sirka), (Uint16)t->h};
    SDL_Rect kam = {(Sint16)(doprava ? x - zdroj.w : x), (Sint16)y, 0, 0};
    SDL_BlitSurface(t, &zdroj, screen, &kam);
}

void kresliDema() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    if (screen) { // the list over a dark sheet: the background's title would show through the rows
        SDL_Rect ram = {8, 22, 624, 410}, plocha = {9, 23, 622, 408};
        SDL_FillRect(screen, &ram, SDL_MapRGB(screen->format, 110, 110, 170));
        SDL_FillRect(screen, &plocha, SDL_MapRGB(screen->format, 18, 20, 44));
    }
    if (obr.nadpisy[4]) kresliText(obr.nadpisy[4], 320 - obr.nadpisy[4]->w / 2, 30, 600, false);
    for (int k = 0; k < 3; k++)
        kresliText(obr.nadpisy[k], STLPCE[k], HORE - 22, STLPCE[k + 1] - STLPCE[k] - 10, false);
    kresliText(obr.nadpisy[3], STLPCE[3], HORE - 22, 100, true);
    if (obr.riadky.empty()) {
        // Unlike the row pictures this one is not kept: it is rendered and freed on each draw
        // while the list is empty.
        SDL_Surface* t = renderText(Text(TEXT_DEMA_ZIADNE), BIELA);
        if (t) kresliText(t, 320 - t->w / 2, 200, 620, false);
        if (t) SDL_FreeSurface(t);
    }
    for (int i = 0; i < (int)obr.riadky.size(); i++) {
        int y = HORE + VYSKA * i;
        if (i == obr.podMysou && obr.riadky[i].citatelny && screen) {
            SDL_Rect r = {14, (Sint16)y, 612, VYSKA};
            SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, 60, 60, 110));
        }
        // The players column gets 170 pixels instead of 210, so it ends at 570, just where the 50
        // pixels of the right-aligned length (570..620) begin.
        for (int k = 0; k < 3; k++)
            kresliText(obr.riadky[i].obr[k], STLPCE[k], y, (k == 2 ? 170 : STLPCE[k + 1] - STLPCE[k] - 10),
                       false);
        kresliText(obr.riadky[i].obr[3], STLPCE[3], y, 50, true);
    }
    kresliButton(obr.cudlikSpat);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaDema() {
    akciaButton();
    int mx = 0, my = 0;
    bool drzi = (stavMysi(&mx, &my) & SDL_BUTTON(1)) != 0;
    // The test for my >= HORE guards the division: 5 pixels above the list, -5 / 17 would round to
    // 0 and pick the first row. Inside the list my = 100 gives 22 / 17 = 1, the second row.
    int riadok = my >= HORE && mx > 14 && mx < 626 ? (my - HORE) / VYSKA : -1;
    if (riadok >= (int)obr.riadky.size()) riadok = -1;
    if (riadok != obr.podMysou) {
        obr.podMysou = riadok;
        oznacZmenu();
    }
    // A row takes the release of a press that began on it.
    if (drzi && obr.stlacenyRiadok == -2) obr.stlacenyRiadok = riadok;
    // A press that began off the rows is held as -1, so releasing it on a row starts nothing.
    // Press and release can also match at -1, hence the test for riadok >= 0 before indexing.
    if (!drzi && obr.stlacenyRiadok != -2) {
        bool ten = obr.stlacenyRiadok == riadok;
        obr.stlacenyRiadok = -2;
        if (ten && riadok >= 0 && obr.riadky[riadok].citatelny) {
            std::string cesta = obr.riadky[riadok].cesta; // the list is read again when the replay ends
            prehrajDemo(cesta.c_str(), MIESTO_DEMA);
            return;
        }
    }
    if (isKlik(obr.cudlikSpat)) setMiesto_v_hre(MIESTO_MENU);
}
