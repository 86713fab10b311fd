// Language string table: 59 numbered on-screen texts and the font named by the language file.
#pragma once

#define POCET_TEXTOV 59

struct Jazyk {
    char kod[3];
    char texty[POCET_TEXTOV][256];
    char subor[256];
};

// --- init
void initJazyk();
int kodJazyk();

// --- get
const char* Text(int n); // "" for ids outside 0..58
int getJazyk();          // 1 sk, 2 cz, 3 en, 4 fr, 5 ru, 0 other
const char* getJazykStr();
const char* getJazykFont();
int getJazykFontSize();
void tabulkaJazyk();
