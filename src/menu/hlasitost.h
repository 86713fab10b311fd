// Volume steps of the effects and the music: two bars of eight steps under their check boxes on the
// settings screen, kept in volume.conf in the home folder (the configuration file keeps its lines).
#pragma once

#define KROKOV_HLASITOSTI 8

// --- init / quit
void initHlasitost(int zvukyX, int hudbaX, int y);  // bars at these corners; reads the file and applies it
void quitHlasitost();                               // writes the file
void posunHlasitost(int zvukyX, int hudbaX, int y); // the bars moved (the texts beside them changed)

// --- file
void nacitajHlasitost(); // a missing file keeps the steps; a bad one: one message, full volume
int ulozHlasitost();     // 1 when written (beside the old file, then renamed over it)

// --- akcia / kresli
void akciaHlasitost(); // a held left button over a bar sets its step
void kresliHlasitost();

// --- get
int getHlasitostZvukov(); // 1..KROKOV_HLASITOSTI
int getHlasitostHudby();
