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
