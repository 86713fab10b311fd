// The status panel below the field: weapons, rounds, reload, bonus time and the score.
#pragma once

struct Bulanec;

// --- init / quit
void initPanel();
void quitPanel();

// --- kresli
void kresliPanel(Bulanec* player, Bulanec* other); // other may be null (network game)
