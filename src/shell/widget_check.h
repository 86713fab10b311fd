// Check box widget: 25x25, toggle lock, disabled look, hover description of up to two lines.
#pragma once

struct Check {
    int x, y;
    int stav;
    int casZmeny;
    int zmenil;
    int aktivny;
    int popisX, popisY;
    char popis[256]; // "<" separates the two lines
};

// --- init / quit
void initCheck();
void quitCheck();
Check* newCheck(int x, int y, int stav);
void destroyCheck(Check* c);

// --- akcia / kresli
void akciaCheck(Check* c);
void kresliCheck(Check* c);

// --- get / set
void setCheckPopis(Check* c, int x, int y, const char* text);
int getStatus(Check* c);
int isZmenilStav(Check* c);
