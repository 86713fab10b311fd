// Chat of a paused network match: the last ten lines, the line being typed, the chat box.
#include "chat.h"
#include "bulanec.h"
#include "hraSa.h"
#include "interface.h"
#include "obrazky.h"
#include "riadokTextu.h"
#include "snimka.h"
#include "siet.h"

#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstring>
#include <mutex>

static const int POCET_RIADKOV = 10;
// "chat " + name + ": " + typed text + "\n" must fit one line on the wire (254 characters).
static const int MAX_SPRAVA = 254;

static char riadky[POCET_RIADKOV][256];
static char riadok[256];
static int mozePisat = 0;
static int blik = 0;
static SDL_Surface* g_chat = nullptr;
static const SDL_Color farba_pisma = {255, 255, 255, 0};

// Lines arrive on network threads while the main thread draws them.
static std::mutex zamokRiadkov;

// Rendered history lines, kept until their text changes (non-Latin-1 glyphs are slow to render).
static SDL_Surface* obrazRiadku[POCET_RIADKOV];
static char textObrazu[POCET_RIADKOV][256];
static unsigned verziaRiadku[POCET_RIADKOV]; // tells a match frame that a line was rendered anew

// Bounded copy of a line.
static void kopiruj(char* dst, size_t size, const char* src) {
    size_t n = strnlen(src, size - 1);
    memcpy(dst, src, n);
    dst[n] = 0;
}

static void zmazObrazy() {
    for (int i = 0; i < POCET_RIADKOV; i++) {
        if (obrazRiadku[i]) SDL_FreeSurface(obrazRiadku[i]);
        obrazRiadku[i] = nullptr;
        textObrazu[i][0] = 0;
    }
}

void initChat() {
    {
        std::lock_guard<std::mutex> lock(zamokRiadkov);
        memset(riadky, 0, sizeof riadky);
    }
    riadok[0] = 0;
    mozePisat = 0;
    blik = 0;
    zmazObrazy();
    if (g_chat) SDL_FreeSurface(g_chat);
    g_chat = obrazokZapasu("./image/chat.png", 0); // decoded once per match, shared
}

void quitChat() {
    zmazObrazy();
    if (g_chat) SDL_FreeSurface(g_chat);
    g_chat = nullptr;
}

void chatPridajRiadok(const char* line) {
    if (!line) return;
    std::lock_guard<std::mutex> lock(zamokRiadkov);
    for (int i = 0; i < POCET_RIADKOV; i++) {
        if (riadky[i][0] == 0) {
            kopiruj(riadky[i], sizeof riadky[i], line);
            return;
        }
    }
    memmove(riadky[0], riadky[1], sizeof riadky[0] * (POCET_RIADKOV - 1));
    kopiruj(riadky[POCET_RIADKOV - 1], sizeof riadky[0], line);
}

static void pripis(char c, int limit) {
    size_t n = strlen(riadok);
    if ((int)n < limit && n + 1 < sizeof riadok) {
        riadok[n] = c;
        riadok[n + 1] = 0;
    }
    mozePisat = 5;
}

static void odosliRiadok() {
    Bulanec* ja = getbulanec(&getZapas()->pole, getPomKtorehoOvladam(getZapas()));
    char text[520]; // a name of 255 and a typed line of 255 characters; oznam refuses what is too long
    snprintf(text, sizeof text, "%s: %s", ja ? ja->meno : "", riadok);
    chatPridajRiadok(text);
    for (char* c = text; *c; c++)
        if (*c == ' ') *c = '_';
    oznamChat(text);
    mozePisat = 5;
    riadok[0] = 0;
}

void akciaChat() {
    int pocet = 0;
    Uint8* keys = SDL_GetKeyState(&pocet);
    if (!keys || pocet <= SDLK_KP_ENTER) return;
    if (mozePisat > 0) mozePisat--;
    if (mozePisat != 0) return;
    if (keys[SDLK_BACKSPACE]) {
        mozePisat = 5;
        size_t n = strlen(riadok);
        if (n > 0) riadok[n - 1] = 0;
        return;
    }
    // Room left on the wire line for the typed text.
    Bulanec* ja = getbulanec(&getZapas()->pole, getPomKtorehoOvladam(getZapas()));
    int limit = MAX_SPRAVA - (int)strlen("chat : \n") - (int)(ja ? strlen(ja->meno) : 0);
    if (keys[SDLK_SPACE]) {
        pripis(' ', limit);
        return;
    }
    if (keys[SDLK_RETURN] || keys[SDLK_KP_ENTER]) {
        odosliRiadok();
        return;
    }
    bool shift = keys[SDLK_LSHIFT] || keys[SDLK_RSHIFT];
    for (int k = SDLK_a; k <= SDLK_z; k++) {
        // P is the pause key: it ends the pause and the chat, it is never typed.
        if (k == SDLK_p || !keys[k]) continue;
        pripis(shift ? (char)(k - 'a' + 'A') : (char)k, limit);
    }
    for (int k = SDLK_0; k <= SDLK_9; k++)
        if (keys[k]) pripis((char)k, limit);
    for (int k = SDLK_KP0; k <= SDLK_KP9; k++)
        if (keys[k]) pripis((char)('0' + k - SDLK_KP0), limit);
}

// From the text's left edge at x 195 to the box's inner rim.
#define SIRKA_RIADKU 250

void kresliChat() {
    if (!screen) return;
    if (g_chat) {
        kresliObrazok(g_chat, nullptr, 185, 100, 0);
    }
    if (g_font) kresliPisanyText(riadok, blik < 5, 195, 330, SIRKA_RIADKU, farba_pisma);
    blik = (blik + 1) % 10;
    {
        std::lock_guard<std::mutex> lock(zamokRiadkov);
        for (int i = 0; i < POCET_RIADKOV; i++) {
            if (strcmp(textObrazu[i], riadky[i]) != 0) {
                if (obrazRiadku[i]) SDL_FreeSurface(obrazRiadku[i]);
                obrazRiadku[i] = nullptr;
                kopiruj(textObrazu[i], sizeof textObrazu[i], riadky[i]);
                if (g_font && riadky[i][0]) obrazRiadku[i] = renderText(riadky[i], farba_pisma);
                verziaRiadku[i] = novaVerzia();
            }
        }
    }
    for (int i = 0; i < POCET_RIADKOV; i++) {
        if (!obrazRiadku[i]) continue;
        // A long line is cut at the box's inner edge rather than drawn over the field.
        SDL_Rect zdroj = {0, 0, (Uint16)(obrazRiadku[i]->w < SIRKA_RIADKU ? obrazRiadku[i]->w : SIRKA_RIADKU),
                          (Uint16)obrazRiadku[i]->h};
        kresliObrazok(obrazRiadku[i], &zdroj, 195, 110 + 20 * i, verziaRiadku[i]);
    }
    pridajPrekresli(&zoznamPrekresli, 185, 100, 270, 280);
}

void getChatRiadok(int i, char* out, int size) {
    if (!out || size <= 0) return;
    std::lock_guard<std::mutex> lock(zamokRiadkov);
    kopiruj(out, (size_t)size, i >= 0 && i < POCET_RIADKOV ? riadky[i] : "");
}

const char* getChatPisanyRiadok() {
    return riadok;
}
