// The main menu: play, settings, high scores, credits, quit, and the demos.
#pragma once

// --- init / quit
void initMainMenu();
void quitMainMenu();

// --- akcia / kresli
void akciaMainMenu();
void kresliMainMenu();
