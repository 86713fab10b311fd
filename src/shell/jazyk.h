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
#define TEXT_OVLADANIE 69
#define TEXT_PREDVOLENE 70
#define TEXT_ZRUSIT 71
#define TEXT_PRESUNUT 72
#define TEXT_NECHAT_OBE 73
#define TEXT_STLAC_VSTUP 74
#define TEXT_UZ_PRIRADENE 75 // two %s: the input, then the action it has
#define TEXT_AKCIA_HORE 76
#define TEXT_AKCIA_DOLE 77
#define TEXT_AKCIA_VLAVO 78
#define TEXT_AKCIA_VPRAVO 79
#define TEXT_AKCIA_STRELBA 80
#define TEXT_AKCIA_ZBRAN 81
#define TEXT_AKCIA_PAUZA 82
#define TEXT_NAZOV_JAZYKA 83
#define TEXT_JAZYK_POPIS 84
#define TEXT_OKNO 85
#define TEXT_OKNO_NA_MIERU 86
#define TEXT_CELA_OBRAZOVKA 87
#define TEXT_ZOBRAZENIE_POPIS 88
#define TEXT_SKALUJE_KNIZNICA 89
#define TEXT_OVLADANIE_POPIS 90
#define TEXT_OVLADANIE_NAVOD 91
#define TEXT_ZAPIS_ZLYHAL 92
#define TEXT_AKCIA_BEZ_KLAVESY 93 // one %s: the action
#define TEXT_NAJDI_HRY 94
#define TEXT_HLADAM_HRY 95
#define TEXT_ZIADNA_HRA 96
#define TEXT_DOVOD_ZIADNY_SERVER 97
#define TEXT_DOVOD_FIREWALL 98
#define TEXT_DOVOD_INY_PORT 99
#define TEXT_HRAC_ODISIEL 100   // "%s" stands for the player's name (replaced, never a printf format)
#define TEXT_SERVER_STRATENY 101
#define TEXT_CAKA_NA_HRACOV 102 // "%d" stands for the number of players still missing (replaced)
#define TEXT_SILA_KLASICKA 103 // the computer opponent's strengths
#define TEXT_SILA_NORMALNA 104
#define TEXT_SILA_TAZKA 105
#define TEXT_DEMA 106
#define TEXT_DEMO_LEVEL 107
#define TEXT_DEMO_DATUM 108
#define TEXT_DEMO_HRACI 109
#define TEXT_DEMO_DLZKA 110
#define TEXT_DEMA_ZIADNE 111
#define TEXT_DEMO_NECITATELNE 112
#define TEXT_DEMO_ROZDIEL 113
#define TEXT_DEMO_CAST_ZAPAS 114
#define TEXT_DEMO_CAST_HRACI 115
#define TEXT_DEMO_CAST_VECI 116
#define TEXT_DEMO_CAST_STRELY 117
#define TEXT_DEMO_PAUZA 118
#define TEXT_DEMO_KLAVESY 119
#define TEXT_POSLEDNY_SERVER 120 // the list's mark of the server last joined
#define TEXT_REMIZA 121
#define POCET_STARYCH_TEXTOV 59
#define POCET_TEXTOV 122

struct Jazyk {
    char kod[3];
    char texty[POCET_TEXTOV][256];
    char subor[256];
};

// --- init
void initJazyk();
int kodJazyk();

// --- get
const char* Text(int n);    // "" for ids outside 0..POCET_TEXTOV-1
int idTextu(const char* p); // the id whose Text(id) is p (a caption that follows the language), or -1
int getJazyk();             // 1 sk, 2 cz, 3 en, 4 fr, 5 ru, 0 other
const char* getJazykStr();
const char* getJazykFont();
int getJazykFontSize();
void tabulkaJazyk();

// --- the choice in the game
struct VolbaJazyka {
    char kod[3];
    char nazov[64]; // the language's own name from its file, or the code
};
#define MAX_JAZYKOV 16
// The languages found in ./lang/ (ours in their usual order, then the others by code); how many.
int zoznamJazykov(VolbaJazyka* out, int max);
// Stores the choice in the language file and loads that table at once; 1 when done. The caller
// opens the font again when getJazykFont or getJazykFontSize changed.
int zmenJazyk(const char* kod);
