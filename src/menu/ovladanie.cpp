/*
 * Edits a private copy of the key table, which reaches the key file and the game only when Ok is
 * accepted. otvorOvladanie fills the copy; akciaOvladanie then handles the mouse and the buttons
 * once a tick, udalostOvladanie feeds keys and pad inputs into a running capture, and
 * kresliOvladanie draws the outcome. They share s_ovladanie, where zachytAkcia and otazkaAkcia
 * give three modes: idle, waiting for an input, and asking about an input another action holds.
 * priradVstup, vymazVstup and konfliktVstupu work on the table they are given and touch no screen
 * state. The buttons come from initOvladanie, which has to run before the screen is used.
 */
#include "ovladanie.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "ovladac.h"
#include "tapeta.h"
#include "widget_button.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

// Six actions of the player's own and, last, the pause that both pages share. The last row ends at
// 156 + 6 * 34 + 28 = 388, above the message line at 403.
#define RIADKOV 7
#define RIADOK_Y 156
#define RIADOK_V 34
#define SLOT_X 170
#define SLOT_W 90
#define SLOT_H 28
// Three pixels more than a slot is wide. With five slots the last one ends at 170 + 4 * 93 + 90 =
// 632, inside the 640 pixels of the screen.
#define SLOT_KROK 93
// A capture nobody answers ends by itself: a pad alone has no Escape.
#define CAS_ZACHYTU 400

// otazkaAkcia and otazkaKod are set only while zachytAkcia is, so a question always has a slot
// waiting for its answer. zachytSlot and casZachytu mean nothing once zachytAkcia is -1.
struct OvladanieStav {
    TabulkaKlaves upravovana;
    int hrac = 0;         // 0 the right player's page, 1 the left one's
    int zachytAkcia = -1; // the action whose slot takes the next input, -1 none
    int zachytSlot = 0;
    int casZachytu = 0;
    int otazkaKod = -1, otazkaAkcia = -1; // the input asked about and the action that has it
    int cakajPustenie = 0;                // a press that ended a capture is no click
    // The buttons held at the last tick; a bit set now and clear here is a new press.
    Uint8 predoslaMys = 0;
    int chybaZapisu = 0;
    int bezKlavesy = -1; // the action Ok found without a key (the game would give it the shipped ones)
    Button* cudlikPredvolene = nullptr;
    Button* cudlikZrusit = nullptr;
    Button* cudlikOk = nullptr;
    Button* cudlikPresunut = nullptr;
    Button* cudlikObe = nullptr;
};
static OvladanieStav s_ovladanie;

static const SDL_Color biela = {255, 255, 255, 0};
static const SDL_Color zlta = {255, 214, 92, 0};

void initOvladanie() {
    s_ovladanie.cudlikPredvolene = newButton(60, 440, Text(TEXT_PREDVOLENE));
    s_ovladanie.cudlikZrusit = newButton(258, 440, Text(TEXT_ZRUSIT));
    s_ovladanie.cudlikOk = newButton(455, 440, Text(TEXT_OK));
    // These two stand on the same line as the three above and overlap them. That works because the
    // two sets are never drawn or obeyed at the same time: an open question swaps one for the
    // other.
    s_ovladanie.cudlikPresunut = newButton(160, 440, Text(TEXT_PRESUNUT));
    s_ovladanie.cudlikObe = newButton(355, 440, Text(TEXT_NECHAT_OBE));
    getTabulkaKlaves(s_ovladanie.upravovana);
}

void quitOvladanie() {
    // Goes through the addresses of the fields, so that each field itself becomes null and not
    // just a copy of it.
    for (Button** b : {&s_ovladanie.cudlikPredvolene, &s_ovladanie.cudlikZrusit, &s_ovladanie.cudlikOk,
                       &s_ovladanie.cudlikPresunut, &s_ovladanie.cudlikObe}) {
        destroyButton(*b);
        *b = nullptr;
    }
}

// Back to idle from a capture or a question. It leaves the table alone, and a caller that ends a
// capture by a press sets cakajPustenie itself.
static void nechajStav() {
    s_ovladanie.zachytAkcia = -1;
    s_ovladanie.otazkaKod = s_ovladanie.otazkaAkcia = -1;
    s_ovladanie.casZachytu = 0;
}

void otvorOvladanie() {
    getTabulkaKlaves(s_ovladanie.upravovana);
    s_ovladanie.hrac = 0;
    nechajStav();
    s_ovladanie.chybaZapisu = 0;
    s_ovladanie.bezKlavesy = -1;
    // The click that opened this screen may still be held down; until it is released it must not
    // count as a press on a slot.
    s_ovladanie.cakajPustenie = 1;
    setMiesto_v_hre(MIESTO_OVLADANIE);
}

// ---------------------------------------------------------------- the rules

int akciaRiadku(int hrac, int riadok) {
    // Offsets from the player's first action, so both players' codes have to run in the same order
    // without gaps. Row 1 on either page gives offset 3, the move down.
    static const int poradie[RIADKOV - 1] = {0, 3, 2, 1, 4, 5}; // up, down, left, right, shoot, switch
    if (riadok < 0 || riadok >= RIADKOV) return -1;
    // The same code on both pages: a change of the pause on one page shows on the other.
    if (riadok == RIADKOV - 1) return POM_PAUSE;
    return (hrac ? POM_LEFT_MOVE_UP : POM_RIGHT_MOVE_UP) + poradie[riadok];
}

int konfliktVstupu(const TabulkaKlaves t, int akcia, int kod) {
    // The action's own slots are searched first, so -2 wins even when another action shares the
    // input. If several others hold it, the one with the lowest number is returned.
    for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
        if (t[akcia][k] == kod) return -2;
    for (int a = 0; a < POCET_AKCII; a++)
        for (int k = 0; a != akcia && k < KLAVESY_NA_AKCIU; k++)
            if (t[a][k] == kod) return a;
    return -1;
}

static void zbal(TabulkaKlaves t, int akcia) {
    // Moves the bound codes to the front in their order: {97, -1, 98, -1, -1} becomes {97, 98, -1,
    // -1, -1}. Working in place is fine, as n never gets ahead of k. ulozAOdid relies on this
    // packing when it looks at slot 0 alone.
    int n = 0;
    for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
        if (t[akcia][k] >= 0) t[akcia][n++] = t[akcia][k];
    while (n < KLAVESY_NA_AKCIU)
        t[akcia][n++] = -1;
}

void vymazVstup(TabulkaKlaves t, int akcia, int slot) {
    if (akcia < 0 || akcia >= POCET_AKCII || slot < 0 || slot >= KLAVESY_NA_AKCIU) return;
    t[akcia][slot] = -1;
    zbal(t, akcia);
}

void priradVstup(TabulkaKlaves t, int akcia, int slot, int kod, int presun) {
    if (akcia < 0 || akcia >= POCET_AKCII || slot < 0 || slot >= KLAVESY_NA_AKCIU || kod < 0) return;
    // With presun the input is first taken from the other actions; without it they keep it and one
    // input serves several actions.
    if (presun)
        for (int a = 0; a < POCET_AKCII; a++)
            for (int k = 0; a != akcia && k < KLAVESY_NA_AKCIU; k++)
                if (t[a][k] == kod) t[a][k] = -1;
    // Within the action the input only changes place: what the slot held goes where it was.
    int bol = -1;
    // For {97, 98, -1, -1, -1} with 98 going to slot 0, bol is 1: slot 1 gets 97 and slot 0 gets
    // 98, so nothing is lost or doubled. An input new to the action leaves bol at -1, and the
    // slot's old code is overwritten.
    for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
        if (t[akcia][k] == kod) bol = k;
    if (bol >= 0) t[akcia][bol] = t[akcia][slot];
    t[akcia][slot] = kod;
    // Every action is packed, since the move above may have left a hole in any of them. It also
    // pulls a code put past the bound ones forward: slot 3 of an action with one key becomes slot
    // 1.
    for (int a = 0; a < POCET_AKCII; a++)
        zbal(t, a);
}

int stavOvladania(int* slot, int* otazka) {
    // Either pointer may be null. The slot means something only when the returned action is not
    // -1.
    if (slot) *slot = s_ovladanie.zachytSlot;
    if (otazka) *otazka = s_ovladanie.otazkaAkcia;
    return s_ovladanie.zachytAkcia;
}

void testTabulkaOvladania(TabulkaKlaves t) {
    // The size is taken from the field: t is an array parameter, hence a pointer, and sizeof t
    // would give the pointer's size.
    memcpy(t, s_ovladanie.upravovana, sizeof s_ovladanie.upravovana);
}

// ---------------------------------------------------------------- capturing

static void zachyt(int kod) {
    int a = s_ovladanie.zachytAkcia;
    int k = konfliktVstupu(s_ovladanie.upravovana, a, kod);
    // Another action holds the input, so nothing is written yet. zachytAkcia and zachytSlot stay
    // as they are, because odpovedz needs them as the target once the player has chosen.
    if (k >= 0) {
        s_ovladanie.otazkaKod = kod;
        s_ovladanie.otazkaAkcia = k;
        s_ovladanie.casZachytu = 0;
        s_ovladanie.cakajPustenie = 1;
        return;
    }
    // Only a free input is written. On -2 the action has it already, so the capture ends with the
    // table unchanged.
    if (k == -1) priradVstup(s_ovladanie.upravovana, a, s_ovladanie.zachytSlot, kod, 0);
    nechajStav();
    s_ovladanie.cakajPustenie = 1;
}

static void odpovedz(int presun) {
    // The assignment comes before nechajStav, which wipes the very action and code it uses.
    priradVstup(s_ovladanie.upravovana, s_ovladanie.zachytAkcia, s_ovladanie.zachytSlot,
                s_ovladanie.otazkaKod, presun);
    nechajStav();
    s_ovladanie.cakajPustenie = 1;
}

void udalostOvladanie(const SDL_Event* e) {
    if (!e || miesto_v_hre != MIESTO_OVLADANIE) return;
    if (e->type == SDL_KEYDOWN) {
        SDLKey k = e->key.keysym.sym;
        // Escape goes back one step at a time: it first drops a capture or an open question, and
        // only from idle does it leave the screen, without saving.
        if (k == SDLK_ESCAPE) {
            if (s_ovladanie.zachytAkcia >= 0) {
                nechajStav();
            } else {
                setMiesto_v_hre(MIESTO_NASTAVENIA);
            }
            return;
        }
        // F1 stays the full-screen switch everywhere.
        if (s_ovladanie.zachytAkcia < 0 || s_ovladanie.otazkaAkcia >= 0 || k == SDLK_F1 || k <= 0 ||
            k > NAJVYSSI_KOD)
            return;
        // Only a waiting capture with no open question gets here, and the code lies between 1 and
        // NAJVYSSI_KOD. Zero and less are kept out, as a negative code in the table means an empty
        // slot.
        zachyt((int)k);
        return;
    }
    if (s_ovladanie.zachytAkcia < 0 || s_ovladanie.otazkaAkcia >= 0) return;
    // A negative code means that the event is nothing to bind, and the capture goes on waiting.
    int kod = kodUdalostiOvladaca(e, predoslaHodnotaOvladaca());
    if (kod >= 0) zachyt(kod);
}

// ---------------------------------------------------------------- the screen

static SDL_Rect slotRect(int riadok, int k) {
    // Slot 2 of row 3 starts at x = 170 + 2 * 93 = 356 and y = 156 + 3 * 34 = 258. Drawing and hit
    // testing both use this, so they cannot drift apart.
    return {(Sint16)(SLOT_X + k * SLOT_KROK), (Sint16)(RIADOK_Y + riadok * RIADOK_V), SLOT_W, SLOT_H};
}

static int vnutri(const SDL_Rect& r, int x, int y) {
    // The right and bottom edges lie outside, so two rectangles that touch never both claim a
    // pixel.
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The row and slot under the pointer; false when none.
static bool slotPodMysou(int mx, int my, int* riadok, int* slot) {
    for (int r = 0; r < RIADKOV; r++)
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
            if (vnutri(slotRect(r, k), mx, my)) {
                *riadok = r;
                *slot = k;
                return true;
            }
    // riadok and slot are left unset here; the caller must not read them after false.
    return false;
}

// The two pages' tabs, wide enough for the longest player caption.
static SDL_Rect zalozka(int h) {
    // The tabs cover x from 115 to 315 and from 325 to 525, together centred on 320, and end at y
    // = 144, above the first row.
    return {(Sint16)(h ? 325 : 115), 112, 200, 32};
}

static void klikNaSlot(int mx, int my, Uint8 tlacidla, Uint8 nove) {
    // A tab only changes the page. It lies outside the slots, so such a click goes no further than
    // the test below.
    for (int h = 0; h < 2; h++)
        if ((nove & SDL_BUTTON(1)) && vnutri(zalozka(h), mx, my)) s_ovladanie.hrac = h;
    int r, k;
    if (!slotPodMysou(mx, my, &r, &k)) return;
    int a = akciaRiadku(s_ovladanie.hrac, r);
    // The right button empties the slot at once, with no capture; the codes behind it move up by
    // one.
    if (nove & SDL_BUTTON(3)) {
        vymazVstup(s_ovladanie.upravovana, a, k);
        return;
    }
    if (!(nove & SDL_BUTTON(1)) || !(tlacidla & SDL_BUTTON(1))) return;
    s_ovladanie.zachytAkcia = a;
    s_ovladanie.zachytSlot = k;
    s_ovladanie.casZachytu = CAS_ZACHYTU;
}

static void ulozAOdid() {
    s_ovladanie.bezKlavesy = -1;
    // Counting down leaves the lowest action without a key in bezKlavesy, so the player is led
    // through the gaps from the top. Slot 0 is enough to look at because the slots are packed.
    for (int a = POCET_AKCII - 1; a >= 0; a--)
        if (s_ovladanie.upravovana[a][0] < 0) s_ovladanie.bezKlavesy = a;
    if (s_ovladanie.bezKlavesy >= 0) {
        // Turns to the page where the missing action can be seen. The pause is on both pages, so
        // the page then stays.
        if (s_ovladanie.bezKlavesy != POM_PAUSE)
            s_ovladanie.hrac = s_ovladanie.bezKlavesy >= POM_LEFT_MOVE_UP;
        return;
    }
    // When the write fails the screen stays open with the edits kept, so Ok can be pressed again.
    // The error text is cleared only by the next otvorOvladanie.
    if (!zapisTabulkuKlaves(cestaKeytable(), s_ovladanie.upravovana)) {
        s_ovladanie.chybaZapisu = 1;
        return;
    }
    initKeytable(); // the game plays with what the file now says
    setMiesto_v_hre(MIESTO_NASTAVENIA);
}

// Every button's click is taken each tick, so that one pressed while a capture ran counts for nothing.
static void akciaTlacidiel(bool smie) {
    // The order matters: klik below is read by these positions.
    Button* b[5] = {s_ovladanie.cudlikPredvolene, s_ovladanie.cudlikZrusit, s_ovladanie.cudlikOk,
                    s_ovladanie.cudlikPresunut, s_ovladanie.cudlikObe};
    int klik[5];
    for (int i = 0; i < 5; i++)
        klik[i] = isKlik(b[i]);
    if (!smie) return;
    // While a question is open only its two answers act; clicks on the other three have been taken
    // and are dropped.
    if (s_ovladanie.otazkaAkcia >= 0) {
        if (klik[3])
            odpovedz(1);
        else if (klik[4])
            odpovedz(0);
        return;
    }
    // The defaults go into the edited copy only, so Cancel still discards them.
    if (klik[0]) citajTabulkuKlaves("./data/keytable.conf", s_ovladanie.upravovana);
    if (klik[1])
        setMiesto_v_hre(MIESTO_NASTAVENIA);
    else if (klik[2])
        ulozAOdid();
}

void akciaOvladanie() {
    akciaButton();
    // Once the action named in the message has a key, the message goes away without another Ok.
    if (s_ovladanie.bezKlavesy >= 0 && s_ovladanie.upravovana[s_ovladanie.bezKlavesy][0] >= 0)
        s_ovladanie.bezKlavesy = -1;
    int mx = 0, my = 0;
    Uint8 tlacidla = stavMysi(&mx, &my);
    // The release is looked for before new presses are worked out. With buttons 5 now and 1
    // before, nove is 4: only the button that has just gone down.
    if (!tlacidla) s_ovladanie.cakajPustenie = 0;
    Uint8 nove = s_ovladanie.cakajPustenie ? 0 : (Uint8)(tlacidla & ~s_ovladanie.predoslaMys);
    s_ovladanie.predoslaMys = tlacidla;
    // With a question open neither branch below runs, and the answer buttons are obeyed as soon as
    // the mouse has been released.
    bool smie = !s_ovladanie.cakajPustenie;
    if (s_ovladanie.zachytAkcia >= 0 && s_ovladanie.otazkaAkcia < 0) {
        // A click is no input: it ends the capture, as Escape does.
        if ((nove & (SDL_BUTTON(1) | SDL_BUTTON(3))) || --s_ovladanie.casZachytu <= 0) {
            nechajStav();
            s_ovladanie.cakajPustenie = 1;
        }
        // Holds for the tick in which the capture ends too, so the click that ended it cannot also
        // press a button.
        smie = false;
    } else if (smie && s_ovladanie.zachytAkcia < 0) {
        klikNaSlot(mx, my, tlacidla, nove);
        // A click that has just opened a capture goes no further in this tick.
        if (s_ovladanie.zachytAkcia >= 0) smie = false;
    }
    akciaTlacidiel(smie);
}

// A text at (x, y), cut at sirka pixels; centred on x when stred is set.
static void kresliText(const char* text, int x, int y, int sirka, SDL_Color farba, bool stred) {
    if (!text || !text[0] || !screen || !g_font) return;
    SDL_Surface* t = renderText(text, farba);
    if (!t) return;
    // A text 120 pixels wide in a slot shows its first 82. Centring below uses the cut width, so a
    // long text still stays inside its box.
    SDL_Rect zdroj = {0, 0, (Uint16)(t->w < sirka ? t->w : sirka), (Uint16)t->h};
    SDL_Rect kam = {(Sint16)(stred ? x - zdroj.w / 2 : x), (Sint16)y, 0, 0};
    SDL_BlitSurface(t, &zdroj, screen, &kam);
    SDL_FreeSurface(t);
}

// The format's first two "%s" replaced by a and b; the format comes from a language file, so it is
// never handed to printf.
static void dosad(const char* format, const char* a, const char* b, char* out, size_t n) {
    std::string v;
    const char* hodnoty[2] = {a, b};
    int i = 0;
    for (const char* p = format; *p; p++) {
        // A third "%s" or any other % is copied as it stands: "%s: %d %s" with "A" and "B" gives
        // "A: %d B". Reading p[1] is within bounds, since at worst it is the closing zero.
        if (p[0] == '%' && p[1] == 's' && i < 2) {
            v += hodnoty[i++];
            p++;
        } else {
            v += *p;
        }
    }
    snprintf(out, n, "%s", v.c_str());
}

static int textAkcie(int akcia) {
    // Listed in the order of the action codes, not of the rows. The remainder serves both players
    // as long as each one's six codes start at a multiple of six; the pause is outside those
    // blocks and is tested first.
    static const int texty[6] = {TEXT_AKCIA_HORE, TEXT_AKCIA_VPRAVO,  TEXT_AKCIA_VLAVO,
                                 TEXT_AKCIA_DOLE, TEXT_AKCIA_STRELBA, TEXT_AKCIA_ZBRAN};
    return akcia == POM_PAUSE ? TEXT_AKCIA_PAUZA : texty[akcia % 6];
}

static void kresliSlot(int riadok, int k, int mx, int my) {
    SDL_Rect r = slotRect(riadok, k);
    int a = akciaRiadku(s_ovladanie.hrac, riadok);
    bool zachytava = a == s_ovladanie.zachytAkcia && k == s_ovladanie.zachytSlot;
    // A slot lights up under the pointer only when idle; during a capture the waiting slot alone
    // stands out.
    bool nad = vnutri(r, mx, my) && s_ovladanie.zachytAkcia < 0;
    Uint32 okraj =
        zachytava || nad ? SDL_MapRGB(screen->format, 255, 214, 92) : SDL_MapRGB(screen->format, 80, 84, 110);
    // The border is what the smaller inner box leaves uncovered, two pixels on each side.
    SDL_FillRect(screen, &r, okraj);
    SDL_Rect vnutro = {(Sint16)(r.x + 2), (Sint16)(r.y + 2), (Uint16)(r.w - 4), (Uint16)(r.h - 4)};
    SDL_FillRect(screen, &vnutro,
                 zachytava ? SDL_MapRGB(screen->format, 90, 70, 20) : SDL_MapRGB(screen->format, 20, 18, 30));
    char popis[64] = "";
    // The dots stand only while an input is awaited. During a question the slot shows its old
    // binding again, as nothing has been replaced yet.
    if (zachytava && s_ovladanie.otazkaAkcia < 0)
        snprintf(popis, sizeof popis, "...");
    else
        popisVstupu(s_ovladanie.upravovana[a][k], popis, sizeof popis);
    int y = r.y + (SLOT_H - (g_font ? TTF_FontHeight(g_font) : 0)) / 2;
    kresliText(popis, r.x + SLOT_W / 2, y, SLOT_W - 8, biela, true);
}

// "Left player: Shoot", "Pause (both)".
static void menoAkcie(int a, char* out, size_t n) {
    if (a == POM_PAUSE)
        snprintf(out, n, "%s", Text(textAkcie(a)));
    else
        snprintf(out, n, "%s: %s", Text(a < POM_LEFT_MOVE_UP ? 16 : 17), Text(textAkcie(a)));
}

static void kresliRiadok() {
    char text[512], akcia[600];
    // One line for all messages, the most pressing first: a question, then a missing key, then the
    // prompt of a capture. The missing key gives way while a capture runs, so that the prompt is
    // seen.
    if (s_ovladanie.otazkaAkcia >= 0) {
        char vstup[64];
        popisVstupu(s_ovladanie.otazkaKod, vstup, sizeof vstup);
        menoAkcie(s_ovladanie.otazkaAkcia, akcia, sizeof akcia);
        dosad(Text(TEXT_UZ_PRIRADENE), vstup, akcia, text, sizeof text);
    } else if (s_ovladanie.bezKlavesy >= 0 && s_ovladanie.zachytAkcia < 0) {
        menoAkcie(s_ovladanie.bezKlavesy, akcia, sizeof akcia);
        dosad(Text(TEXT_AKCIA_BEZ_KLAVESY), akcia, "", text, sizeof text);
    } else if (s_ovladanie.zachytAkcia >= 0) {
        snprintf(text, sizeof text, "%s", Text(TEXT_STLAC_VSTUP));
    } else {
        snprintf(text, sizeof text, "%s",
                 Text(s_ovladanie.chybaZapisu ? TEXT_ZAPIS_ZLYHAL : TEXT_OVLADANIE_NAVOD));
    }
    kresliText(text, 320, 403, 630,
               s_ovladanie.zachytAkcia >= 0 || s_ovladanie.bezKlavesy >= 0 ? zlta : biela, true);
}

void kresliOvladanie() {
    if (!screen) return;
    SDL_Surface* tapeta = getTapeta();
    if (tapeta) kresliPozadie(tapeta);
    int mx = 0, my = 0;
    stavMysi(&mx, &my);
    for (int h = 0; h < 2; h++) {
        SDL_Rect z = zalozka(h);
        bool nad = vnutri(z, mx, my);
        // The frame is bright for the chosen tab and for the one under the pointer; the inside is
        // bright for the chosen one only.
        SDL_FillRect(screen, &z,
                     h == s_ovladanie.hrac || nad ? SDL_MapRGB(screen->format, 255, 214, 92)
                                                  : SDL_MapRGB(screen->format, 80, 84, 110));
        SDL_Rect v = {(Sint16)(z.x + 2), (Sint16)(z.y + 2), (Uint16)(z.w - 4), (Uint16)(z.h - 4)};
        SDL_FillRect(screen, &v,
                     h == s_ovladanie.hrac ? SDL_MapRGB(screen->format, 70, 60, 130)
                                           : SDL_MapRGB(screen->format, 20, 18, 30));
        int y = z.y + (z.h - (g_font ? TTF_FontHeight(g_font) : 0)) / 2;
        kresliText(Text(h ? 17 : 16), z.x + z.w / 2, y, z.w - 8, h == s_ovladanie.hrac ? zlta : biela, true);
    }
    for (int r = 0; r < RIADKOV; r++) {
        int a = akciaRiadku(s_ovladanie.hrac, r);
        int y = RIADOK_Y + r * RIADOK_V + (SLOT_H - (g_font ? TTF_FontHeight(g_font) : 0)) / 2;
        // The label may take 152 pixels from x = 12 and so ends at 164, short of the first slot at
        // 170.
        kresliText(Text(textAkcie(a)), 12, y, SLOT_X - 18,
                   a == s_ovladanie.zachytAkcia || a == s_ovladanie.bezKlavesy ? zlta : biela, false);
        for (int k = 0; k < KLAVESY_NA_AKCIU; k++)
            kresliSlot(r, k, mx, my);
    }
    kresliRiadok();
    // The same condition as in akciaTlacidiel, so the buttons seen are the ones obeyed.
    if (s_ovladanie.otazkaAkcia >= 0) {
        kresliButton(s_ovladanie.cudlikPresunut);
        kresliButton(s_ovladanie.cudlikObe);
    } else {
        kresliButton(s_ovladanie.cudlikPredvolene);
        kresliButton(s_ovladanie.cudlikZrusit);
        kresliButton(s_ovladanie.cudlikOk);
    }
    // Drawn last, to lie on top of everything else.
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}
