// Language string table: numbered on-screen texts and the font named by the language file.
#pragma once

// Ids 59 and later came after the first language files; a file without them gets the texts of the
// fallback table in jazyk.cpp.
#define TEXT_SIET_SPAT 59
#define TEXT_SIET_DALEJ 60
#define TEXT_AI 61
#define TEXT_OK 62
#define TEXT_HRAC 63
#define TEXT_MENO 64
#define TEXT_SKORE 65
#define TEXT_VYSLEDKY 66
#define TEXT_POCET_KLIENTOV 67 // a format with one %d: the client limit
#define TEXT_SPOJENIE_ZLYHALO 68
#define POCET_STARYCH_TEXTOV 59
#define TEXT_SILA_KLASICKA 69 // the computer opponent's strengths
#define TEXT_SILA_NORMALNA 70
#define TEXT_SILA_TAZKA 71
#define POCET_TEXTOV 72

struct Jazyk {
    char kod[3];
    char texty[POCET_TEXTOV][256];
    char subor[256];
};

// --- init
void initJazyk();
int kodJazyk();

// --- get
const char* Text(int n); // "" for ids outside 0..POCET_TEXTOV-1
int getJazyk();          // 1 sk, 2 cz, 3 en, 4 fr, 5 ru, 0 other
const char* getJazykStr();
const char* getJazykFont();
int getJazykFontSize();
void tabulkaJazyk();
