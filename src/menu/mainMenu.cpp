#include "mainMenu.h"
#include "interface.h"
#include "jazyk.h"
#include "kurzor.h"
#include "tapeta.h"
#include "widget_button.h"

// The five buttons in drawing and asking order, with the screen each one opens.
static Button* cudlikHrat = nullptr;
static Button* cudlikNastavenia = nullptr;
static Button* cudlikTabulka = nullptr;
static Button* cudlikAutory = nullptr;
static Button* cudlikKoniec = nullptr;
static Button* cudlikDema = nullptr;

void initMainMenu() {
    initTapeta();
    cudlikHrat = newButton(258, 175, Text(13));
    cudlikNastavenia = newButton(258, 225, Text(9));
    cudlikTabulka = newButton(258, 275, Text(15));
    cudlikAutory = newButton(258, 325, Text(14));
    cudlikKoniec = newButton(258, 375, Text(3));
    cudlikDema = newButton(258, 425, Text(TEXT_DEMA));
}

void quitMainMenu() {
    quitTapeta();
    Button** cudliky[] = {&cudlikHrat,   &cudlikNastavenia, &cudlikTabulka,
                          &cudlikAutory, &cudlikKoniec,     &cudlikDema};
    for (Button** b : cudliky) {
        destroyButton(*b);
        *b = nullptr;
    }
}

void kresliMainMenu() {
    SDL_Surface* tapeta = getTapeta();
    if (tapeta && screen) kresliPozadie(tapeta);
    kresliButton(cudlikHrat);
    kresliButton(cudlikNastavenia);
    kresliButton(cudlikTabulka);
    kresliButton(cudlikAutory);
    kresliButton(cudlikKoniec);
    kresliButton(cudlikDema);
    kresliKurzor();
    pridajPrekresli(&zoznamPrekresli, 0, 0, 640, 480);
}

void akciaMainMenu() {
    akciaButton();
    if (isKlik(cudlikHrat)) setMiesto_v_hre(MIESTO_NASTAVENIA_SIETE);
    if (isKlik(cudlikNastavenia)) setMiesto_v_hre(MIESTO_NASTAVENIA);
    if (isKlik(cudlikTabulka)) setMiesto_v_hre(MIESTO_TABULKA);
    if (isKlik(cudlikAutory)) setMiesto_v_hre(MIESTO_AUTORY);
    if (isKlik(cudlikKoniec)) setMiesto_v_hre(MIESTO_KONIEC);
    if (isKlik(cudlikDema)) setMiesto_v_hre(MIESTO_DEMA);
}
