// The Demos screen: the recorded matches in the home's demos/ folder, newest first, with level, date,
// players and length; a click on a row replays it.
#pragma once

// --- init / quit
void initDema();
void quitDema();
void nacitajDema(); // reads the folder again (on entering the screen)

// --- akcia / kresli
void akciaDema();
void kresliDema();

// --- get
int getPocetDem(); // rows the list shows
// A row's text, the columns joined by " | " (tests)
const char* getRiadokDema(int i);
