// Chat of a paused network match: the last ten lines, the line being typed, the chat box.
#include "chat.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "obrazky.h"
#include "pisanie.h"
#include "riadokTextu.h"
#include "snimka.h"
#include "siet.h"
#include "tabulkaSkore.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

static const int POCET_RIADKOV = 10;

struct ChatStav {
    char riadky[POCET_RIADKOV][256];
    // The line being typed.
    struct {
        char text[256];
        int kurzor;       // where the next character goes
        int maKlavesnicu; // it takes every key (Enter or a click gave it)
    } pisany;
    int blik = 0;
    SDL_Surface* g_chat = nullptr;
    // Lines arrive on network threads while the main thread draws them.
    std::mutex zamokRiadkov;
    // Rendered history lines, kept until their text changes (non-Latin-1 glyphs are slow to render).
    SDL_Surface* obrazRiadku[POCET_RIADKOV];
    char textObrazu[POCET_RIADKOV][256];
    unsigned verziaRiadku[POCET_RIADKOV]; // tells a match frame that a line was rendered anew
};
static ChatStav s_chat;
static const SDL_Color farba_pisma = {255, 255, 255, 0};

// Bounded copy of a line.
static void kopiruj(char* dst, size_t size, const char* src) {
    size_t n = strnlen(src, size - 1);
    memcpy(dst, src, n);
    dst[n] = 0;
}

static void zmazObrazy() {
    for (int i = 0; i < POCET_RIADKOV; i++) {
        if (s_chat.obrazRiadku[i]) SDL_FreeSurface(s_chat.obrazRiadku[i]);
        s_chat.obrazRiadku[i] = nullptr;
        s_chat.textObrazu[i][0] = 0;
    }
}

void initChat() {
    {
        std::lock_guard<std::mutex> lock(s_chat.zamokRiadkov);
        memset(s_chat.riadky, 0, sizeof s_chat.riadky);
    }
    s_chat.pisany.text[0] = 0;
    s_chat.pisany.kurzor = 0;
    s_chat.pisany.maKlavesnicu = 0;
    s_chat.blik = 0;
    zmazObrazy();
    if (s_chat.g_chat) SDL_FreeSurface(s_chat.g_chat);
    s_chat.g_chat = obrazokZapasu("./image/chat.png", 0); // decoded once per match, shared
}

void quitChat() {
    zmazObrazy();
    if (s_chat.g_chat) SDL_FreeSurface(s_chat.g_chat);
    s_chat.g_chat = nullptr;
    quitTabulkaSkore(); // the board beside it goes with the match
}

void chatPridajRiadok(const char* line) {
    if (!line) return;
    std::lock_guard<std::mutex> lock(s_chat.zamokRiadkov);
    for (int i = 0; i < POCET_RIADKOV; i++) {
        if (s_chat.riadky[i][0] == 0) {
            kopiruj(s_chat.riadky[i], sizeof s_chat.riadky[i], line);
            return;
        }
    }
    memmove(s_chat.riadky[0], s_chat.riadky[1], sizeof s_chat.riadky[0] * (POCET_RIADKOV - 1));
    kopiruj(s_chat.riadky[POCET_RIADKOV - 1], sizeof s_chat.riadky[0], line);
}

static void odosliRiadok() {
    Bulanec* ja = getbulanec(&getZapas()->pole, getPomKtorehoOvladam(getZapas()));
    char text[520]; // a name of 255 and a typed line of 255 characters; oznam refuses what is too long
    snprintf(text, sizeof text, "%s: %s", ja ? ja->meno : "", s_chat.pisany.text);
    chatPridajRiadok(text);
    for (char* c = text; *c; c++)
        if (*c == ' ') *c = '_';
    oznamChat(text);
    s_chat.pisany.text[0] = 0;
    s_chat.pisany.kurzor = 0;
}

// Where the typed line lies: a click there gives it the keyboard, a click elsewhere takes it back.
static const SDL_Rect RIADOK_PISANIA = {185, 320, 270, 40};

void akciaChat() {
    int mx = 0, my = 0;
    if (stavMysi(&mx, &my) & SDL_BUTTON(1))
        s_chat.pisany.maKlavesnicu = mx >= RIADOK_PISANIA.x && mx < RIADOK_PISANIA.x + RIADOK_PISANIA.w &&
                                     my >= RIADOK_PISANIA.y && my < RIADOK_PISANIA.y + RIADOK_PISANIA.h;
    // Room left on the wire line for the typed text.
    Bulanec* ja = getbulanec(&getZapas()->pole, getPomKtorehoOvladam(getZapas()));
    // "chat " + name + ": " + typed text + "\n" must fit one line on the wire.
    int limit = MAX_RIADOK - (int)strlen("chat : \n") - (int)(ja ? strlen(ja->meno) : 0);
    for (int i = 0; i < pisaniePocet(); i++) {
        Klaves k = pisanieKlaves(i);
        if (!s_chat.pisany.maKlavesnicu) {
            s_chat.pisany.maKlavesnicu = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
            continue;
        }
        if (k.sym == SDLK_ESCAPE)
            s_chat.pisany.maKlavesnicu = 0;
        else if (upravRiadok(s_chat.pisany.text, sizeof s_chat.pisany.text, limit, &s_chat.pisany.kurzor,
                             k) &&
                 s_chat.pisany.text[0])
            odosliRiadok();
    }
}

int chatMaKlavesnicu() {
    return s_chat.pisany.maKlavesnicu && getPauza(getZapas());
}

void chatPustiKlavesnicu() {
    s_chat.pisany.maKlavesnicu = 0;
}

// From the text's left edge at x 195 to the box's inner rim.
#define SIRKA_RIADKU 250

// The history as the box's rows: each line wrapped at its last blank that fits (inside a word when
// the word alone is wider than a row), the newest rows kept when they are more than the box holds.
static std::vector<std::string> zalomHistoriu(const char (&historia)[POCET_RIADKOV][256]) {
    std::vector<std::string> rady;
    for (const auto& line : historia) {
        std::string zvysok = line;
        while (!zvysok.empty()) {
            size_t n = zvysok.size();
            int w = 0, h = 0;
            // The longest piece that fits, cut only between UTF-8 characters.
            while (n > 1 && (rozmerTextu(zvysok.substr(0, n).c_str(), &w, &h) != 0 || w > SIRKA_RIADKU)) {
                n--;
                while (n > 1 && ((unsigned char)zvysok[n] & 0xC0) == 0x80)
                    n--;
            }
            size_t medzera = n < zvysok.size() ? zvysok.rfind(' ', n) : std::string::npos;
            if (medzera != std::string::npos && medzera > 0) n = medzera;
            rady.push_back(zvysok.substr(0, n));
            zvysok.erase(0, n);
            if (!zvysok.empty() && zvysok[0] == ' ') zvysok.erase(0, 1);
        }
    }
    if (rady.size() > (size_t)POCET_RIADKOV) rady.erase(rady.begin(), rady.end() - POCET_RIADKOV);
    return rady;
}

// The rows to draw, wrapped anew only when the history has changed.
static void obnovRady() {
    static char videna[POCET_RIADKOV][256];
    static std::vector<std::string> rady;
    {
        std::lock_guard<std::mutex> lock(s_chat.zamokRiadkov);
        if (memcmp(videna, s_chat.riadky, sizeof s_chat.riadky) != 0 || rady.empty()) {
            memcpy(videna, s_chat.riadky, sizeof s_chat.riadky);
            rady.clear();
        }
    }
    if (rady.empty() && g_font) rady = zalomHistoriu(videna);
    for (int i = 0; i < POCET_RIADKOV; i++) {
        const char* text = i < (int)rady.size() ? rady[i].c_str() : "";
        if (strcmp(s_chat.textObrazu[i], text) == 0) continue;
        if (s_chat.obrazRiadku[i]) SDL_FreeSurface(s_chat.obrazRiadku[i]);
        s_chat.obrazRiadku[i] = nullptr;
        kopiruj(s_chat.textObrazu[i], sizeof s_chat.textObrazu[i], text);
        if (g_font && text[0]) s_chat.obrazRiadku[i] = renderText(text, farba_pisma);
        s_chat.verziaRiadku[i] = novaVerzia();
    }
}

void kresliChat() {
    if (!screen) return;
    if (s_chat.g_chat) {
        kresliObrazok(s_chat.g_chat, nullptr, 185, 100, 0);
    }
    if (g_font)
        kresliPisanyRiadok(s_chat.pisany.text, s_chat.pisany.kurzor,
                           s_chat.pisany.maKlavesnicu && s_chat.blik < 5, 195, 330, SIRKA_RIADKU,
                           farba_pisma);
    s_chat.blik = (s_chat.blik + 1) % 10;
    obnovRady();
    for (int i = 0; i < POCET_RIADKOV; i++) {
        if (!s_chat.obrazRiadku[i]) continue;
        // A row measured to fit may still render a pixel wider: it never reaches over the field.
        SDL_Rect zdroj = {
            0, 0, (Uint16)(s_chat.obrazRiadku[i]->w < SIRKA_RIADKU ? s_chat.obrazRiadku[i]->w : SIRKA_RIADKU),
            (Uint16)s_chat.obrazRiadku[i]->h};
        kresliObrazok(s_chat.obrazRiadku[i], &zdroj, 195, 110 + 20 * i, s_chat.verziaRiadku[i]);
    }
    pridajPrekresli(&zoznamPrekresli, 185, 100, 270, 280);
}

void getChatRiadok(int i, char* out, int size) {
    if (!out || size <= 0) return;
    std::lock_guard<std::mutex> lock(s_chat.zamokRiadkov);
    kopiruj(out, (size_t)size, i >= 0 && i < POCET_RIADKOV ? s_chat.riadky[i] : "");
}

const char* getChatPisanyRiadok() {
    return s_chat.pisany.text;
}
