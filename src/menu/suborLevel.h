// The level index: every file of "./data/" whose name contains "level", with its lines and header.
#pragma once

struct SuborLevelu {
    char menoSuboru[256];
    char** riadkyLevelu; // as loadSubor gives them, or null when unreadable
};

extern SuborLevelu* level; // pocetLevelov entries and one all-zero entry

// --- init / quit
void initSuborLevelov();
void quitSuborLevel();

// --- get
int getPocetLevelov();
int getCisloLevelu(const char* menoSuboru); // -1 when none
const char* getNazovLevelu(int i);
const char* getScreenLevelu(int i);
const char* getScreenShadowLevelu(int i);
