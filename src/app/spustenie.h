// What happens before the game proper starts: the command line, the data folder and the display.
#pragma once

// Reads the command line. Returns -1 when the game is to start; otherwise the exit status after
// printing the help or the version (0) or the usage after an unknown argument (2). A valid
// "--scale N" is handed on in POMANCI_SCALE. Opens no window and touches no file.
int spracujPrikazovyRiadok(int argc, char** argv);

// The demo "--play FILE" or "--replay-check FILE" named, made absolute (handed on in POMANCI_PLAY or
// POMANCI_REPLAY_CHECK); null when none was.
const char* getDemoZPrikazovehoRiadku();
int getKontrolaDema(); // 1 for --replay-check
// "-server --headless": the server runs without a window (handed on in POMANCI_HEADLESS, with the
// dummy video and audio drivers set); its "--level FILE" made absolute (POMANCI_HEADLESS_LEVEL), or null.
int jeServerBezOkna();
const char* getLevelServeraBezOkna();

// Makes the working directory the first folder that holds the game data (lang/ and image/):
// POMANCI_DATA_DIR, the program's own folder, then the install data folder. Relative paths in the
// environment that the game reads later are made absolute first. Returns 0, after one line on
// stderr, when no folder holds the data.
int prejdiDoAdresaraDat();

// Opens the display before anything draws: a DISPLAY that is unset or cannot be opened gives one line
// and 0, never SDL's text-console fallback. Says once that --scale does nothing under sdl12-compat.
// An SDL_VIDEODRIVER the user set is left to SDL.
int otvorDisplej();
