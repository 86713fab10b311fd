// The main menu: play, settings, high scores, credits, quit.
#pragma once

// --- init / quit
void initMainMenu();
void quitMainMenu();

// --- akcia / kresli
void akciaMainMenu();
void kresliMainMenu();
