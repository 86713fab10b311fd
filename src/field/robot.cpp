#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "robot.h"

// Placeholder until the module is written: links, does nothing.

Robot* zoznamRobot = {};
void initRobot() {}
void quitRobot(Robot** list) {}
void akciaRobot(Robot** list) {}
void kresliRobot(Robot** list) {}
Robot* pridajRobot(Robot** list, int x, int y, int w, int h, SDL_Surface* obrazok, int casSnimky, int slucka, int koncovaSnimka, int vrstva, int smer, int zbran, int sanca) { return {}; }
int koliziaBulanecRobot(Bulanec* player, int dx, int dy) { return {}; }
int koliziaStrelaRobot() { return {}; }
