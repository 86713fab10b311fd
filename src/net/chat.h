// Chat of a paused network match.
#pragma once

// --- init / quit
void initChat();
void quitChat();

// --- akcia / kresli
// Types the keys of this tick into the line once Enter or a click on it has given it the keyboard;
// then Enter sends and Escape gives the keyboard back.
void akciaChat();
// 1 while the paused match's chat line has the keyboard: P types, Escape only gives it back.
int chatMaKlavesnicu();
void chatPustiKlavesnicu();
void kresliChat();

// --- pridaj
void chatPridajRiadok(const char* line);

// --- get: a copy of history line i (0 oldest, 9 newest; "" for a free slot or i outside 0..9)
void getChatRiadok(int i, char* out, int size);
const char* getChatPisanyRiadok(); // the line being typed
