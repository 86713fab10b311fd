// Text field widget: focus by click, typing from the key events at its cursor, at most 255 characters.
#pragma once

struct Textfield {
    int x, y;
    int zvoleny;
    int blik;
    int aktivny;
    int kurzor; // where the next character goes; outside the text: at its end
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
