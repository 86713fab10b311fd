/*
 * Shows the main menu and turns a click on one of its buttons into a change of screen through
 * setMiesto_v_hre. The buttons live in s_mainMenu from initMainMenu to quitMainMenu, and drawing
 * and clicks both work on them. The background's lifetime is tied to this menu as well:
 * initMainMenu sets it up and quitMainMenu releases it, while other screens also draw it through
 * getTapeta.
 */
#include "mainMenu.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "tapeta.h"
#include "widget_button.h"

struct MainMenuStav {
    // The five buttons in drawing and asking order, with the screen each one opens.
    Button* cudlikHrat = nullptr;
    Button* cudlikNastavenia = nullptr;
    Button* cudlikTabulka = nullptr;
    Button* cudlikAutory = nullptr;
    Button* cudlikKoniec = nullptr;
    Button* cudlikDema = nullptr;
};
// The pointers are null before initMainMenu and again after quitMainMenu.
static MainMenuStav s_mainMenu;

void initMainMenu() {
    initTapeta();
    s_mainMenu.cudlikHrat = newButton(258, 175, Text(13));
    s_mainMenu.cudlikNastavenia = newButton(258, 225, Text(9));
    s_mainMenu.cudlikTabulka = newButton(258, 275, Text(15));
    s_mainMenu.cudlikAutory = newButton(258, 325, Text(14));
    s_mainMenu.cudlikKoniec = newButton(258, 375, Text(3));
    s_mainMenu.cudlikDema = newButton(258, 425, Text(TEXT_DEMA));
}

void quitMainMenu() {
    quitTapeta();
    // Addresses rather than values, so the loop can clear the members themselves; a new button has
    // to be added here too.
    Button** cudliky[] = {&s_mainMenu.cudlikHrat,   &s_mainMenu.cudlikNastavenia, &s_mainMenu.cudlikTabulka,
                          &s_mainMenu.cudlikAutory, &s_mainMenu.cudlikKoniec,     &s_mainMenu.cudlikDema};
    for (Button** b : cudliky) {
        destroyButton(*b);
        *b = nullptr;
    }
}

void kresliMainMenu() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    kresliButton(s_mainMenu.cudlikHrat);
    kresliButton(s_mainMenu.cudlikNastavenia);
    kresliButton(s_mainMenu.cudlikTabulka);
    kresliButton(s_mainMenu.cudlikAutory);
    kresliButton(s_mainMenu.cudlikKoniec);
    kresliButton(s_mainMenu.cudlikDema);
    // The cursor comes after the background and the buttons, otherwise they would cover it.
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaMainMenu() {
    // Runs before the isKlik questions below, as on the other screens.
    akciaButton();
    if (isKlik(s_mainMenu.cudlikHrat)) setMiesto_v_hre(MIESTO_NASTAVENIA_SIETE);
    if (isKlik(s_mainMenu.cudlikNastavenia)) setMiesto_v_hre(MIESTO_NASTAVENIA);
    if (isKlik(s_mainMenu.cudlikTabulka)) setMiesto_v_hre(MIESTO_TABULKA);
    if (isKlik(s_mainMenu.cudlikAutory)) setMiesto_v_hre(MIESTO_AUTORY);
    if (isKlik(s_mainMenu.cudlikKoniec)) setMiesto_v_hre(MIESTO_KONIEC);
    if (isKlik(s_mainMenu.cudlikDema)) setMiesto_v_hre(MIESTO_DEMA);
}
