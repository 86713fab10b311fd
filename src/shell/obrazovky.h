// The screens: their table by id, the switch between them, and each tick's action and frame.
#pragma once

// Screen identifiers (values of miesto_v_hre).
enum {
    MIESTO_MENU = 1,
    MIESTO_HRA = 2,
    MIESTO_VYBER_LEVEL = 3,
    MIESTO_NASTAVENIA = 4,
    MIESTO_NASTAVENIA_SIETE = 5,
    MIESTO_TABULKA = 6,
    MIESTO_AUTORY = 7,
    MIESTO_VYHODNOTENIE = 8,
    MIESTO_KONIEC = 9,
    MIESTO_OVLADANIE = 10, // the Controls screen, reached from the settings
    MIESTO_DEMA = 11,      // the list of demos
    MIESTO_PREHRAVANIE = 12 // a demo replayed
};

extern unsigned int miesto_v_hre;

// What a screen does each tick and each frame; the program's top gives one per screen id.
struct Obrazovka {
    void (*akcia)();
    void (*kresli)();
    int lenZmeny; // 1: a menu, drawn only in a tick where something may have changed (oznacZmenu)
};

// The screens by id (tabulka[id] for id < pocet); priprav runs on every switch before the frame,
// koniec before the program exits on screen 9.
void nastavObrazovky(const Obrazovka* tabulka, int pocet, void (*priprav)(unsigned int), void (*koniec)());
// Takes SIGTERM and SIGINT from the program's first line on. SDL's own handler turns them into a quit
// event, but one that comes while SDL opens its event queue is lost and the game runs on; SDL leaves a
// handler that is already there in place.
void zachytavajKoniec();
int koniecSignalom(); // 1 once SIGTERM or SIGINT came (after zachytavajKoniec)

// --- akcia / kresli
int akcia();
// f runs at the start of every tick, before the screen's own (the network applies what came).
void nastavPredTaktom(void (*f)());
void kresli();
void setMiesto_v_hre(unsigned int n);
// A menu's picture is out of date: its next frame is drawn. The shell itself marks a screen switch,
// a new video mode, the message line and a mouse that moved, clicked or is held; a menu marks what
// changes on its own (a blinking text cursor). Any thread may call it.
void oznacZmenu();
