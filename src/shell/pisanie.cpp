// Typing from key events: one bounded list per tick, written and read by the main thread.
#include "pisanie.h"

#include <cstring>

// More presses than anyone types in one tick; the rest of a flood of events is dropped.
static const int MAX_KLAVESOV = 64;
static struct {
    Klaves klavesy[MAX_KLAVESOV];
    int pocet;
} tik;

void pisaniePridaj(const SDL_keysym* k) {
    if (!k || tik.pocet >= MAX_KLAVESOV) return;
    char znak = 0;
    if (k->unicode >= 32 && k->unicode < 127)
        znak = (char)k->unicode;
    else if (k->unicode == 0 && k->sym >= SDLK_KP0 && k->sym <= SDLK_KP9)
        znak = (char)('0' + (k->sym - SDLK_KP0)); // the keypad without Num Lock still types digits
    tik.klavesy[tik.pocet++] = Klaves{k->sym, znak};
}

int pisaniePocet() {
    return tik.pocet;
}

Klaves pisanieKlaves(int i) {
    return i >= 0 && i < tik.pocet ? tik.klavesy[i] : Klaves{SDLK_UNKNOWN, 0};
}

void pisanieZahod() {
    tik.pocet = 0;
}

int upravRiadok(char* text, size_t cap, int limit, int* kurzor, const Klaves& k) {
    if (!text || cap == 0 || !kurzor) return 0;
    int n = (int)strnlen(text, cap - 1);
    if (*kurzor < 0 || *kurzor > n) *kurzor = n; // the text was set from outside
    int& c = *kurzor;
    switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 1;
    case SDLK_BACKSPACE:
        if (c > 0) memmove(text + c - 1, text + c, (size_t)(n - c + 1)), c--;
        return 0;
    case SDLK_DELETE:
        if (c < n) memmove(text + c, text + c + 1, (size_t)(n - c));
        return 0;
    case SDLK_LEFT:
        if (c > 0) c--;
        return 0;
    case SDLK_RIGHT:
        if (c < n) c++;
        return 0;
    case SDLK_HOME:
        c = 0;
        return 0;
    case SDLK_END:
        c = n;
        return 0;
    default:
        break;
    }
    if (!k.znak || n >= limit || (size_t)n + 1 >= cap) return 0;
    memmove(text + c + 1, text + c, (size_t)(n - c + 1));
    text[c++] = k.znak;
    return 0;
}
