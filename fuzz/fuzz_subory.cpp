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

#include <cstdint>
#include <string>

static std::string domov, hra;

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* d = (const char*)data;
    fuzzZapis(domov + "/pomanci.conf", d, size);
    nacitajNastavenia();
    zmenNastavenia();
    kresliNastavenia();

    fuzzZapis(domov + "/hiscore", d, size);
    nacitajTabulku();
    vlozDoTabulky("fuzz", 5);
    kresliTabulka();

    // A language file "xx": the code is chosen in the home directory, the file read from ./lang/.
    fuzzZapis(domov + "/language", "xx\n", 3);
    fuzzZapis(hra + "/lang/xx.lang", d, size);
    initJazyk();
    // The shell opens the file's font at its size; every text is then rendered with it.
    std::string font = std::string("./fonts/") + getJazykFont();
    if (TTF_Font* f = TTF_OpenFont(font.c_str(), getJazykFontSize())) {
        SDL_Color biela = {255, 255, 255, 0};
        for (int i = -1; i <= POCET_TEXTOV; i++)
            if (SDL_Surface* t = TTF_RenderUTF8_Blended(f, Text(i), biela)) SDL_FreeSurface(t);
        TTF_CloseFont(f);
    }

    fuzzZapis(hra + "/data/level_fuzz", d, size);
    initSuborLevelov();
    for (int i = -1; i <= getPocetLevelov(); i++) {
        (void)getNazovLevelu(i);
        (void)getScreenLevelu(i);
        (void)getScreenShadowLevelu(i);
    }
    quitSuborLevel();

    // Back to English for the next run's widgets and the other readers.
    fuzzZapis(domov + "/language", "en\n", 3);
    return 0;
}
