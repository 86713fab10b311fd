// Text: every text is measured and rendered with g_font through these. SDL_ttf 2.0 reads past the
// end of a text that ends inside a UTF-8 letter, and texts come from files and the network: a byte
// that does not begin a whole UTF-8 letter is drawn as '?'.
#pragma once
#include "utf8.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

extern TTF_Font* g_font;

SDL_Surface* renderText(const char* text, SDL_Color farba); // blended; caller owns it; null on failure
SDL_Surface* renderTextFontom(TTF_Font* font, const char* text, SDL_Color farba); // the same in another font
int rozmerTextu(const char* text, int* w, int* h); // as TTF_SizeUTF8: 0 when measured
