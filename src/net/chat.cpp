#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "chat.h"

// Placeholder until the module is written: links, does nothing.

void initChat() {}
void quitChat() {}
void akciaChat() {}
void kresliChat() {}
void chatPridajRiadok(const char* line) {}
