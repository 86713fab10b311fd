// Button widget: 125x32, hover look, press registered while drawn, one shared click lock.
#pragma once

struct Button {
    int x, y;
    int klik;
    const char* text; // not copied
};

// --- init / quit
void initButton();
void quitButton();
Button* newButton(int x, int y, const char* text);
void destroyButton(Button* b);

// --- akcia / kresli
void akciaButton();
void kresliButton(Button* b);

// --- get
int isKlik(Button* b);
