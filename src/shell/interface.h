// What the screens use of the shell, in one include: the window, the tick clock, the screens and
// their switch, the locks, the message line, text, the mouse, the draw list with its pushes, and the
// files of the home folder.
#pragma once
#include "mys.h"
#include "obrazovky.h"
#include "okno.h"
#include "snimka.h" // the draw list and the screen push
#include "sprava.h"
#include "subory.h" // the home folder and line arrays
#include "takt.h"
#include "text.h"
#include "zamky.h"
