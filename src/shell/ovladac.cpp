/*
 * Turns SDL joystick events into a table of what each pad holds down, and translates between pad
 * inputs, numeric binding codes and their names. spracujJoystick writes the table as events
 * arrive; isStlacenyOvladac, predvolenyOvladac and tlacidlaOvladaca read it, so a query never asks
 * the device itself. Outside a match a tick event moves the pointer from the same table, and Start
 * is passed on through SDL's key state. For an axis or hat event, spracujJoystick must run before
 * predoslaHodnotaOvladaca, whose result is the predtym that kodUdalostiOvladaca expects.
 */
#include "ovladac.h"
#include "citanie.h"
#include "interface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A stick counts as pushed past a third of its travel: a worn pad rests near but not at zero.
#define PRAH_OSI 12000
// Pointer speed in pixels per tick, at full deflection.
#define RYCHLOST_KURZORA 7

struct Ovladac {
    Uint8 tlacidla[OVLADAC_TLACIDIEL];
    Sint16 osi[OVLADAC_OS];
    Uint8 hat; // SDL_HAT_* bits of the first hat
};

struct OvladacStav {
    Ovladac ovladace[POCET_OVLADACOV];
    SDL_Joystick* otvorene[POCET_OVLADACOV] = {};
    int startDrzi = 0;
    // One value shared by both pads and all axes, so it is valid only until the next axis or hat
    // event is handled.
    int predosla = 0; // the axis value or hat bits the last pad event replaced
};
static OvladacStav s_ovladac;

// When the joystick subsystem does not start, the table stays cleared and the queries answer as if
// nothing were held.
void initOvladac() {
    vymazOvladac();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n && i < POCET_OVLADACOV; i++) {
        // The handle is kept open because SDL reports events only for opened joysticks.
        s_ovladac.otvorene[i] = SDL_JoystickOpen(i);
        if (s_ovladac.otvorene[i]) printf("ovladac %d: %s\n", i, SDL_JoystickName(i));
    }
    SDL_JoystickEventState(SDL_ENABLE);
}

// Handles are closed before their subsystem goes, and nulled so that a second call closes nothing
// twice.
void quitOvladac() {
    for (SDL_Joystick*& j : s_ovladac.otvorene) {
        if (j) SDL_JoystickClose(j);
        j = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    vymazOvladac();
}

// The pads stay open. An input still physically held counts as released until its next event,
// since the table is filled from events alone.
void vymazOvladac() {
    memset(s_ovladac.ovladace, 0, sizeof s_ovladac.ovladace);
    s_ovladac.startDrzi = 0;
}

// Reads a decimal number at *p and moves past it; -1 when there is none. Digits only: no sign or
// blank may start the number of a pad entry.
static int citajCislo(const char** p) {
    int n = -1;
    if (**p < '0' || **p > '9' || textNaCislo(*p, 0, 999, &n, p) != 1) return -1;
    return n;
}

// Builds the code as base, pad and input: "JOY1_AXIS0+" gives 1000 + 100 + 40 + 0 + 1 = 1141. The
// whole name must match, so trailing characters give -1.
int kodOvladaca(const char* name) {
    if (!name || strncmp(name, "JOY", 3) != 0) return -1;
    const char* p = name + 3;
    int pad = citajCislo(&p);
    if (pad < 0 || pad >= POCET_OVLADACOV || *p++ != '_') return -1;
    int zaklad = OVLADAC_ZAKLAD + 100 * pad;
    if (strncmp(p, "BUTTON", 6) == 0) {
        p += 6;
        int b = citajCislo(&p);
        return b >= 0 && b < OVLADAC_TLACIDIEL && !*p ? zaklad + b : -1;
    }
    if (strncmp(p, "AXIS", 4) == 0) {
        p += 4;
        int a = citajCislo(&p);
        // The sign is tested before p[1], so a name that ends after the axis number is not read
        // past its terminator.
        if (a < 0 || a >= OVLADAC_OS || (p[0] != '-' && p[0] != '+') || p[1]) return -1;
        return zaklad + 40 + 2 * a + (p[0] == '+');
    }
    static const char* const smery[4] = {"HAT0_UP", "HAT0_RIGHT", "HAT0_DOWN", "HAT0_LEFT"};
    for (int s = 0; s < 4; s++)
        if (strcmp(p, smery[s]) == 0) return zaklad + 60 + s;
    return -1;
}

// Pad, kind and number of a pad code: 0 button, 1 axis (cislo*2 + towards plus), 2 hat direction.
static bool rozlozKod(int code, int* pad, int* druh, int* cislo) {
    // Must come before the division: a code just below the base would otherwise round to pad 0.
    if (code < OVLADAC_ZAKLAD) return false;
    *pad = (code - OVLADAC_ZAKLAD) / 100;
    int k = (code - OVLADAC_ZAKLAD) % 100;
    if (*pad >= POCET_OVLADACOV) return false;
    if (k < OVLADAC_TLACIDIEL) return *druh = 0, *cislo = k, true;
    if (k >= 40 && k < 40 + 2 * OVLADAC_OS) return *druh = 1, *cislo = k - 40, true;
    if (k >= 60 && k < 64) return *druh = 2, *cislo = k - 60, true;
    // Codes in the gaps between the kinds (32..39, 56..59, 64..99 within a pad) name no input.
    return false;
}

// The order up, right, down, left is that of codes 60..63; the other hat tables here must keep it
// too.
static const char* const smeryHatu[4] = {"UP", "RIGHT", "DOWN", "LEFT"};

// The inverse of kodOvladaca: 1141 becomes "JOY1_AXIS0+". A name cut short by the buffer also
// returns false, as it could not be read back.
bool menoOvladaca(int code, char* buf, int n) {
    int pad, druh, c;
    if (!buf || n <= 0 || !rozlozKod(code, &pad, &druh, &c)) return false;
    if (druh == 0) return snprintf(buf, (size_t)n, "JOY%d_BUTTON%d", pad, c) < n;
    if (druh == 1) return snprintf(buf, (size_t)n, "JOY%d_AXIS%d%c", pad, c / 2, c % 2 ? '+' : '-') < n;
    return snprintf(buf, (size_t)n, "JOY%d_HAT0_%s", pad, smeryHatu[c]) < n;
}

// Pads are counted from 1 here, so code 1141 shows as "pad2 X+". A code that is no pad input
// leaves an empty text.
void popisOvladaca(int code, char* buf, int n) {
    int pad, druh, c;
    if (!buf || n <= 0) return;
    buf[0] = 0;
    if (!rozlozKod(code, &pad, &druh, &c)) return;
    static const char* const sipky[4] = {"\xE2\x86\x91", "\xE2\x86\x92", "\xE2\x86\x93", "\xE2\x86\x90"};
    static const char* const osi[2] = {"X", "Y"};
    if (druh == 0)
        snprintf(buf, (size_t)n, "pad%d B%d", pad + 1, c);
    else if (druh == 1 && c / 2 < 2)
        snprintf(buf, (size_t)n, "pad%d %s%c", pad + 1, osi[c / 2], c % 2 ? '+' : '-');
    else if (druh == 1)
        snprintf(buf, (size_t)n, "pad%d A%d%c", pad + 1, c / 2, c % 2 ? '+' : '-');
    else
        snprintf(buf, (size_t)n, "pad%d %s", pad + 1, sipky[c]);
}

int kodUdalostiOvladaca(const SDL_Event* e, int predtym) {
    if (!e) return -1;
    if (e->type == SDL_JOYBUTTONDOWN && e->jbutton.which < POCET_OVLADACOV &&
        e->jbutton.button < OVLADAC_TLACIDIEL)
        return OVLADAC_ZAKLAD + 100 * e->jbutton.which + e->jbutton.button;
    if (e->type == SDL_JOYAXISMOTION && e->jaxis.which < POCET_OVLADACOV && e->jaxis.axis < OVLADAC_OS) {
        int v = e->jaxis.value, plus = v > PRAH_OSI, minus = v < -PRAH_OSI;
        // One push gives one code: on pad 0, axis 1 going from 5000 to 20000 gives 1043, and a
        // further move to 25000 gives -1. A jump straight from one side to the other gives -1 as
        // well.
        bool zPokoja = predtym >= -PRAH_OSI && predtym <= PRAH_OSI;
        if ((!plus && !minus) || !zPokoja) return -1;
        return OVLADAC_ZAKLAD + 100 * e->jaxis.which + 40 + 2 * e->jaxis.axis + plus;
    }
    if (e->type == SDL_JOYHATMOTION && e->jhat.which < POCET_OVLADACOV && e->jhat.hat == 0) {
        static const Uint8 bity[4] = {SDL_HAT_UP, SDL_HAT_RIGHT, SDL_HAT_DOWN, SDL_HAT_LEFT};
        // With up already held, a change to up and right gives only the code for right. If two
        // directions arrive at once, the first in table order wins.
        for (int s = 0; s < 4; s++)
            if ((e->jhat.value & bity[s]) && !(predtym & bity[s]))
                return OVLADAC_ZAKLAD + 100 * e->jhat.which + 60 + s;
    }
    return -1;
}

int predoslaHodnotaOvladaca() {
    return s_ovladac.predosla;
}

int isStlacenyOvladac(int code) {
    int pad = (code - OVLADAC_ZAKLAD) / 100, k = (code - OVLADAC_ZAKLAD) % 100;
    if (code < OVLADAC_ZAKLAD || pad >= POCET_OVLADACOV) return 0;
    const Ovladac& o = s_ovladac.ovladace[pad];
    if (k < OVLADAC_TLACIDIEL) return o.tlacidla[k] != 0;
    if (k >= 40 && k < 40 + 2 * OVLADAC_OS) {
        int v = o.osi[(k - 40) / 2];
        // Odd codes are the plus side because 40 is even: 41 reads axis 0 towards plus.
        return (k % 2) ? v > PRAH_OSI : v < -PRAH_OSI;
    }
    static const Uint8 bity[4] = {SDL_HAT_UP, SDL_HAT_RIGHT, SDL_HAT_DOWN, SDL_HAT_LEFT};
    if (k >= 60 && k < 64) return (o.hat & bity[k - 60]) != 0;
    return 0;
}

int predvolenyOvladac(int akcia) {
    if (akcia < 0 || akcia >= 12) return 0;
    // Per player: up, right, left, down (stick and hat), shoot (A or X), switch weapon (B or Y).
    static const int vstupy[6][2] = {{42, 60}, {41, 61}, {40, 63}, {43, 62}, {0, 2}, {1, 3}};
    // Actions 0..5 read pad 0 and 6..11 pad 1; action 7, for example, checks codes 1141 and 1161.
    int zaklad = OVLADAC_ZAKLAD + 100 * (akcia / 6);
    const int* v = vstupy[akcia % 6];
    return isStlacenyOvladac(zaklad + v[0]) || isStlacenyOvladac(zaklad + v[1]);
}

Uint8 tlacidlaOvladaca() {
    if (miesto_v_hre == MIESTO_HRA) return 0;
    for (const Ovladac& o : s_ovladac.ovladace)
        if (o.tlacidla[0]) return SDL_BUTTON(1);
    return 0;
}

// The Start button holds the pause key in the keyboard state the match polls.
static void nastavStart(int drzi) {
    // Writes only on a change, so other pad events do not clear a pause key held on the keyboard.
    if (drzi == s_ovladac.startDrzi) return;
    s_ovladac.startDrzi = drzi;
    int pocet = 0;
    Uint8* klavesy = SDL_GetKeyState(&pocet);
    if (klavesy && SDLK_p < pocet) klavesy[SDLK_p] = (Uint8)drzi;
}

// One tick outside a match: every pad's stick or hat moves the pointer.
static void posunKurzor() {
    if (miesto_v_hre == MIESTO_HRA) return;
    int dx = 0, dy = 0;
    for (const Ovladac& o : s_ovladac.ovladace) {
        // Integer scaling: a deflection of 16000 gives 16000 * 7 / 32767 = 3 pixels. Stick, hat
        // and both pads add up.
        if (abs(o.osi[0]) > PRAH_OSI) dx += o.osi[0] * RYCHLOST_KURZORA / 32767;
        if (abs(o.osi[1]) > PRAH_OSI) dy += o.osi[1] * RYCHLOST_KURZORA / 32767;
        dx += (o.hat & SDL_HAT_RIGHT ? RYCHLOST_KURZORA : 0) - (o.hat & SDL_HAT_LEFT ? RYCHLOST_KURZORA : 0);
        dy += (o.hat & SDL_HAT_DOWN ? RYCHLOST_KURZORA : 0) - (o.hat & SDL_HAT_UP ? RYCHLOST_KURZORA : 0);
    }
    if (!dx && !dy) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    // Kept within the 640x480 picture; a negative position would wrap in the cast to Uint16 below.
    x = x + dx < 0 ? 0 : x + dx > 639 ? 639 : x + dx;
    y = y + dy < 0 ? 0 : y + dy > 479 ? 479 : y + dy;
    SDL_WarpMouse((Uint16)x, (Uint16)y);
}

void spracujJoystick(const SDL_Event* e) {
    if (!e) return;
    switch (e->type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (e->jbutton.which < POCET_OVLADACOV && e->jbutton.button < OVLADAC_TLACIDIEL)
            s_ovladac.ovladace[e->jbutton.which].tlacidla[e->jbutton.button] = e->type == SDL_JOYBUTTONDOWN;
        break;
    case SDL_JOYAXISMOTION:
        if (e->jaxis.which < POCET_OVLADACOV && e->jaxis.axis < OVLADAC_OS) {
            // The old value is saved before it is overwritten; afterwards a fresh push could not
            // be told from a stick already held.
            s_ovladac.predosla = s_ovladac.ovladace[e->jaxis.which].osi[e->jaxis.axis];
            s_ovladac.ovladace[e->jaxis.which].osi[e->jaxis.axis] = e->jaxis.value;
        }
        break;
    case SDL_JOYHATMOTION:
        if (e->jhat.which < POCET_OVLADACOV && e->jhat.hat == 0) {
            s_ovladac.predosla = s_ovladac.ovladace[e->jhat.which].hat;
            s_ovladac.ovladace[e->jhat.which].hat = e->jhat.value;
        }
        break;
    case SDL_USEREVENT:
        if (e->user.code == 0) posunKurzor();
        // Returns rather than breaks: a tick changes no button, so Start need not be worked out
        // again.
        return;
    default:
        return;
    }
    // Start is combined over both pads, so releasing it on one keeps the pause key down while the
    // other still holds it.
    int start = 0;
    for (const Ovladac& o : s_ovladac.ovladace)
        start |= o.tlacidla[OVLADAC_START];
    nastavStart(start);
}
