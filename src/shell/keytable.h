// Key bindings: twelve player actions, up to five keys each, read from the user's keytable.conf.
#pragma once

enum {
    POM_RIGHT_MOVE_UP = 0,
    POM_RIGHT_MOVE_RIGHT,
    POM_RIGHT_MOVE_LEFT,
    POM_RIGHT_MOVE_DOWN,
    POM_RIGHT_SHOOT,
    POM_RIGHT_SWITCH_WEAPON,
    POM_LEFT_MOVE_UP,
    POM_LEFT_MOVE_RIGHT,
    POM_LEFT_MOVE_LEFT,
    POM_LEFT_MOVE_DOWN,
    POM_LEFT_SHOOT,
    POM_LEFT_SWITCH_WEAPON,
    POCET_AKCII
};

// --- init / quit
void initKeytable();
void quitKeytable();

// --- get / set
void setKeytable(const char* keyword, int code);
int getKeySDLCode(const char* name);
int isStlacilKlaves(int code);     // 1 while any key of the action is held
int getKlaves(int code, int slot); // key code bound in one of the action's five slots, -1 when empty
