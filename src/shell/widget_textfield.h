// Text field widget: focus by click, typing by key names, at most 255 characters.
#pragma once

struct Textfield {
    int x, y;
    int zvoleny;
    int casKlavesy;
    int blik;
    int aktivny;
    char text[256];
};

// --- init / quit
void initTextfield();
void quitTextfield();
Textfield* newTextfield(int x, int y, const char* text);
void destroyTextfield(Textfield* t);

// --- akcia / kresli
void akciaTextfield(Textfield* t);
void kresliTextfield(Textfield* t);
