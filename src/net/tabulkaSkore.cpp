// The scoreboard of a network match, and the round trips it shows.
#include "tabulkaSkore.h"
#include "bulanec.h"
#include "citanie.h"
#include "hraSa.h"
#include "interface.h"
#include "snimka.h"
#include "zapas.h"

#include <SDL/SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// The server's last table (main thread).
struct Odozvy {
    // Only the first pocet entries count; a shorter table leaves old numbers behind them, so
    // readers check pocet first.
    int ms[MAX_NA_TABULKE];
    int pocet;
};
static Odozvy& odozvy() {
    static Odozvy o{};
    return o;
}

// The player array ends at its first null pointer, and rows stop at MAX_NA_TABULKE. A null pole or
// a missing array gives no rows, and kresliTabulkuSkore then draws nothing.
std::vector<RiadokSkore> riadkySkore(const Pole* pole, const int* ms, int pocet) {
    std::vector<RiadokSkore> rady;
    for (int i = 0; pole && pole->armadaBulancov && pole->armadaBulancov[i] && i < MAX_NA_TABULKE; i++) {
        const Bulanec* b = pole->armadaBulancov[i];
        RiadokSkore r{};
        size_t n = strnlen(b->meno, sizeof r.meno - 1); // a long name is cut at the column anyway
        // meno[n] is the first byte left out. While it is a continuation byte the cut moves back
        // to that character's lead byte, so the character is dropped whole. The zeroed row
        // supplies the final null.
        while (n > 0 && b->meno[n] && ((unsigned char)b->meno[n] & 0xC0) == 0x80)
            n--; // not inside a UTF-8 character
        memcpy(r.meno, b->meno, n);
        r.score = b->score;
        // The round trip is looked up before the sort, while i is still the player's place in the
        // array.
        r.odozva = ms && i < pocet ? ms[i] : -1;
        rady.push_back(r);
    }
    // Scores 3, 5, 3 become 5, 3, 3 with the two threes in player order, so tied rows do not swap
    // from frame to frame.
    std::stable_sort(rady.begin(), rady.end(),
                     [](const RiadokSkore& a, const RiadokSkore& b) { return a.score > b.score; });
    return rady;
}

void textOdozvy(int odozva, char* out, int size) {
    if (odozva < 0)
        snprintf(out, (size_t)size, "-");
    else
        snprintf(out, (size_t)size, "%d ms", odozva);
}

// With ms {0, 40, 60} and ja 1 the result is 20, 0, 50: half of 40 to the server, nothing to
// itself, half of 40 + 60 to player 2. Entry 0 of ms is never read, as the server's own way counts
// as 0.
std::vector<int> jednosmerneOneskorenia(const int* ms, int pocet, int ja) {
    pocet = std::max(0, std::min(pocet, MAX_NA_TABULKE));
    std::vector<int> d((size_t)pocet, -1);
    if (ja < 0 || ja >= pocet) return d;
    int moja = ja == 0 ? 0 : ms[ja]; // this machine to the server
    for (int id = 0; id < pocet; id++) {
        int jeho = id == 0 ? 0 : ms[id]; // player id's machine to the server
        if (id == ja)
            d[(size_t)id] = 0;
        else if (moja >= 0 && jeho >= 0)
            d[(size_t)id] = (moja + jeho) / 2;
    }
    return d;
}

void nastavOdozvy(const int* ms, int pocet) {
    Odozvy& o = odozvy();
    o.pocet = std::max(0, std::min(pocet, MAX_NA_TABULKE));
    for (int i = 0; i < o.pocet; i++)
        o.ms[i] = ms[i];
    // The delays are derived from the stored table, so they must be worked out again whenever it
    // changes.
    Zapas* z = getZapas();
    z->oneskorenie = jednosmerneOneskorenia(o.ms, o.pocet, getPomKtorehoOvladam(z));
}

int getOdozva(int id) {
    return id >= 0 && id < odozvy().pocet ? odozvy().ms[id] : -1;
}

// ms needs room for MAX_NA_TABULKE numbers. Empty text gives 0, numbers past the limit are left
// unread, and after -1 the first entries may already be overwritten.
int citajOdozvy(const char* text, int* ms) {
    int n = 0;
    for (const char* c = text; *c && n < MAX_NA_TABULKE;) {
        const char* koniec = nullptr;
        if (textNaCislo(c, -1, 60000, &ms[n], &koniec) != 1 || (*koniec && *koniec != ' ')) return -1;
        n++;
        c = *koniec ? koniec + 1 : koniec;
    }
    return n;
}

void zabudniOdozvy() {
    odozvy().pocet = 0;
    getZapas()->oneskorenie.clear();
    getZapas()->predstih.clear();
}

// The board as drawn last, rebuilt only when its text or place changes.
struct ObrazTabulky {
    SDL_Surface* obraz = nullptr;
    std::string text;
    unsigned verzia = 0;
};
static ObrazTabulky& obrazTabulky() {
    static ObrazTabulky t;
    return t;
}

static const SDL_Color farba_pisma = {255, 255, 255, 0};
static const int RIADOK_VYSKA = 20;

// The source rectangle clips text to its column. The rendered surface is freed here, so every call
// renders anew, which is why the finished board is kept.
static void napis(SDL_Surface* kam, const char* text, int x, int y, int sirka) {
    if (!text[0]) return;
    SDL_Surface* t = renderText(text, farba_pisma);
    if (!t) return;
    SDL_Rect zdroj = {0, 0, naUint16(std::min(t->w, sirka)), naUint16(t->h)};
    SDL_Rect ciel = {naSint16(x), naSint16(y), 0, 0};
    SDL_BlitSurface(t, &zdroj, kam, &ciel);
    SDL_FreeSurface(t);
}

// Columns: the name takes what the score and the round trip leave.
static SDL_Surface* vykresli(const std::vector<RiadokSkore>& rady, int sirka) {
    int vyska = 10 + RIADOK_VYSKA * (int)rady.size();
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, sirka, vyska, 32, 0xff0000, 0xff00, 0xff, 0);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 16, 20, 28));
    // At width 176 the score starts at 66 and the round trip at 116; the name gets 52 pixels from
    // 8, ending 6 short of the score.
    int stlpecSkore = sirka - 110, stlpecOdozvy = sirka - 60;
    for (size_t i = 0; i < rady.size(); i++) {
        int y = 5 + RIADOK_VYSKA * (int)i;
        char skore[16], odozva[16];
        snprintf(skore, sizeof skore, "%d", rady[i].score);
        textOdozvy(rady[i].odozva, odozva, sizeof odozva);
        napis(s, rady[i].meno, 8, y, stlpecSkore - 14);
        napis(s, skore, stlpecSkore, y, 46);
        napis(s, odozva, stlpecOdozvy, y, 56);
    }
    return s;
}

void kresliTabulkuSkore(int pauza) {
    if (!screen || !g_font) return;
    std::vector<RiadokSkore> rady = riadkySkore(&getZapas()->pole, odozvy().ms, odozvy().pocet);
    ObrazTabulky& tabulka = obrazTabulky();
    if (rady.empty()) return;
    // Beside the chat box (185..455) in the pause; over the middle of the field while Tab is held.
    int x = pauza ? 460 : 170, sirka = pauza ? 176 : 300;
    // The width belongs to the key because the same rows need another picture in the pause than
    // under Tab.
    std::string text = std::to_string(sirka);
    for (const RiadokSkore& r : rady)
        text += "\n" + std::string(r.meno) + "\t" + std::to_string(r.score) + "\t" + std::to_string(r.odozva);
    // A failed drawing leaves obraz null, so the next frame tries again even with unchanged text.
    if (!tabulka.obraz || text != tabulka.text) {
        if (tabulka.obraz) SDL_FreeSurface(tabulka.obraz);
        tabulka.obraz = vykresli(rady, sirka);
        tabulka.text = text;
        tabulka.verzia = novaVerzia();
    }
    if (!tabulka.obraz) return;
    kresliObrazok(tabulka.obraz, nullptr, x, 100, tabulka.verzia);
    pridajPrekresli(&zoznamPrekresli, x, 100, tabulka.obraz->w, tabulka.obraz->h);
}

// Clearing the pointer makes a second call harmless and lets a later draw build the board anew.
void quitTabulkaSkore() {
    ObrazTabulky& tabulka = obrazTabulky();
    if (tabulka.obraz) SDL_FreeSurface(tabulka.obraz);
    tabulka.obraz = nullptr;
    tabulka.text.clear();
}
