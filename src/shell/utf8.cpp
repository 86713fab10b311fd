// UTF-8 letters: their lengths, the repair of bad bytes and the end of a cut text.
#include "utf8.h"

#include <cstring>

int dlzkaUtf8Znaku(const char* text) {
    const unsigned char* s = (const unsigned char*)text;
    unsigned char c = s[0];
    // C0 and C1 could only lead overlong forms and F5 upward would pass U+10FFFF, so they give 0,
    // as does a stray continuation byte.
    int n = c < 0x80                 ? 1
            : c >= 0xC2 && c <= 0xDF ? 2
            : c >= 0xE0 && c <= 0xEF ? 3
            : c >= 0xF0 && c <= 0xF4 ? 4
                                     : 0;
    // The terminating zero fails this test too, so a letter cut short ends the loop before
    // anything beyond the text is read.
    for (int i = 1; i < n; i++)
        if ((s[i] & 0xC0) != 0x80) return 0;
    return n;
}

void platneUtf8(char* text) {
    if (!text) return;
    while (*text) {
        int n = dlzkaUtf8Znaku(text);
        if (n == 0) {
            *text++ = '?';
        } else {
            text += n;
        }
    }
}

void orezUtf8(char* text) {
    if (!text) return;
    size_t n = strlen(text), i = n;
    while (i > 0 && ((unsigned char)text[i - 1] & 0xC0) == 0x80)
        i--;
    if (i == 0) return;
    unsigned char c = (unsigned char)text[i - 1];
    size_t potrebne = c < 0x80             ? 1
                      : (c & 0xE0) == 0xC0 ? 2
                      : (c & 0xF0) == 0xE0 ? 3
                      : (c & 0xF8) == 0xF0 ? 4
                                           : 1;
    // With only E2 82 left, i stops at 1: two bytes stand where three are needed, so E2 becomes
    // the terminator.
    if (n - (i - 1) < potrebne) text[i - 1] = 0;
}
