// The UTF-8 rules of the game's texts: what a whole letter is, and how a cut text stays whole.
#pragma once

// Length of the whole UTF-8 letter at s (1 to 4), or 0 when s does not begin one (a bad or overlong
// lead, a missing continuation). Never reads past the text's terminating zero.
int dlzkaUtf8Znaku(const char* s);
// Replaces every byte that begins no whole letter by '?', in place.
void platneUtf8(char* text);
// A text cut at a byte limit may end inside a letter: drops that incomplete last letter.
void orezUtf8(char* text);
