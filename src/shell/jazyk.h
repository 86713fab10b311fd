// Language string table: numbered on-screen texts and the font named by the language file.
#pragma once

// Ids 59 and later came after the first language files. Every id a file leaves missing or empty
// shows the English text of the fallback table in jazyk.cpp.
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
#define TEXT_DEMA 69
#define TEXT_DEMO_LEVEL 70
#define TEXT_DEMO_DATUM 71
#define TEXT_DEMO_HRACI 72
#define TEXT_DEMO_DLZKA 73
#define TEXT_DEMA_ZIADNE 74
#define TEXT_DEMO_NECITATELNE 75
#define TEXT_DEMO_ROZDIEL 76
#define TEXT_DEMO_CAST_ZAPAS 77
#define TEXT_DEMO_CAST_HRACI 78
#define TEXT_DEMO_CAST_VECI 79
#define TEXT_DEMO_CAST_STRELY 80
#define TEXT_DEMO_PAUZA 81
#define TEXT_DEMO_KLAVESY 82
#define POCET_STARYCH_TEXTOV 59
#define POCET_TEXTOV 83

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
