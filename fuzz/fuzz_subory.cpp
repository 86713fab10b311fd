// The other files of the home directory and of the game folder, each given the whole input: the
// configuration file, the high-score file, a language file and the header lines of a level.
#include "fuzz_common.h"

#include "ikonky.h"
#include "nastavenia.h"
#include "nastaveniaSiete.h"
#include "suborLevel.h"
#include "tabulka.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_textfield.h"
#include "vyberLevel.h"

#include <cstdint>
#include <string>

static std::string domov, hra;

// The menus load their pictures again on every input (the selection page its buttons and the two
// previews a header names): the link wraps loadImage, and a file decoded once is handed out again with
// one more reference, as the match's picture cache does. The menus only blit them. The key is the real
// path (a header may spell one file many ways); a name that fails is asked again, and at most 64 MB of
// pixels are kept.
extern "C" SDL_Surface* __real__Z9loadImagePKci(const char* path, int alpha);
extern "C" SDL_Surface* __wrap__Z9loadImagePKci(const char* path, int alpha) {
    static std::map<std::string, SDL_Surface*>& dekodovane = *new std::map<std::string, SDL_Surface*>;
    static size_t bajtov = 0;
    char skutocna[4096];
    if (!path || !realpath(path, skutocna)) return __real__Z9loadImagePKci(path, alpha);
    std::string kluc = std::string(alpha ? "a:" : "o:") + skutocna;
    auto it = dekodovane.find(kluc);
    if (it != dekodovane.end()) {
        it->second->refcount++;
        return it->second;
    }
    SDL_Surface* s = __real__Z9loadImagePKci(path, alpha);
    if (s && bajtov + (size_t)s->pitch * s->h <= (64u << 20)) {
        bajtov += (size_t)s->pitch * s->h;
        dekodovane.emplace(kluc, s);
        s->refcount++;
    }
    return s;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    hra = fuzzSpusti(argc, argv);
    domov = getDomovskyAdresar();
    initButton();
    initCheck();
    initTextfield();
    initIkonky();
    initNastaveniaSiete();
    initNastavenia();
    initTabulka();
    return 0;
}

// A language file "xx": the code is chosen in the home directory, the file read from ./lang/.
static void jazykovySubor(const char* d, size_t size) {
    fuzzZapis(domov + "/language", "xx\n", 3);
    fuzzZapis(hra + "/lang/xx.lang", d, size);
    initJazyk();
    // The shell opens the file's font at its size; every text is measured with it, a few drawn.
    // Opening a font parses the whole file: the last one is kept while name and size stay.
    static TTF_Font* f = nullptr;
    static std::string otvoreny;
    std::string font = std::string("./fonts/") + getJazykFont() + "@" + std::to_string(getJazykFontSize());
    if (font != otvoreny) {
        if (f) TTF_CloseFont(f);
        f = fuzzPismo(std::string("./fonts/") + getJazykFont(), getJazykFontSize());
        otvoreny = font;
    }
    // Through the shell's own measuring and drawing, with the file's font as the game's font: they
    // guard SDL_ttf against letters it cannot draw safely.
    if (f) {
        TTF_Font* hlavny = g_font;
        g_font = f;
        SDL_Color biela = {255, 255, 255, 0};
        for (int i = -1; i <= POCET_TEXTOV; i++) {
            int w = 0, h = 0;
            rozmerTextu(Text(i), &w, &h);
            if (i % 16 == 0)
                if (SDL_Surface* t = renderText(Text(i), biela)) SDL_FreeSurface(t);
        }
        g_font = hlavny;
    }
    // Back to English for the next run's widgets and the other readers.
    fuzzZapis(domov + "/language", "en\n", 3);
    initJazyk();
}

// The first byte chooses the reader, so each input costs one file's work.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* d = (const char*)data + 1;
    size--;
    switch (data[0] % 4) {
    case 0:
        fuzzZapis(domov + "/pomanci.conf", d, size);
        nacitajNastavenia();
        zmenNastavenia();
        kresliNastavenia();
        break;
    case 1:
        fuzzZapis(domov + "/hiscore", d, size);
        nacitajTabulku();
        vlozDoTabulky("fuzz", 5);
        kresliTabulka();
        break;
    case 2:
        jazykovySubor(d, size);
        break;
    default:
        // A level's header: the index reads it, and the selection draws its page, which decodes both
        // previews it names.
        fuzzZapis(hra + "/data/level_fuzz", d, size);
        initSuborLevelov();
        for (int i = -1; i <= getPocetLevelov(); i++) {
            (void)getNazovLevelu(i);
            (void)getScreenLevelu(i);
            (void)getScreenShadowLevelu(i);
        }
        initVyberLevel();
        kresliVyberLevel();
        quitVyberLevel();
        quitSuborLevel();
        quitPrekresli();
        break;
    }
    return 0;
}
