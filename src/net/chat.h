// Chat of a paused network match.
#pragma once

// --- init / quit
void initChat();
void quitChat();

// --- akcia / kresli
void akciaChat();
void kresliChat();

// --- pridaj
void chatPridajRiadok(const char* line);

// --- get: a copy of history line i (0 oldest, 9 newest; "" for a free slot or i outside 0..9)
void getChatRiadok(int i, char* out, int size);
const char* getChatPisanyRiadok(); // the line being typed
