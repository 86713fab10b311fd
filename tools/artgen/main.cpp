// The asset generator: draws every picture and synthesises every sound and music track of the game.
//   artgen OUTDIR [LEVELDIR]             writes OUTDIR/image, OUTDIR/sound and OUTDIR/music
//   artgen --contact-sheet OUTDIR FILE [LEVELDIR]   the same, then one PNG of every picture with its name
//   artgen --icons DIR ID                the desktop icons only, as DIR/hicolor/.../apps/ID.png and .svg
#include "art.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

static void makeDir(const std::string& d) {
    mkdir(d.c_str(), 0755);
}

int main(int argc, char** argv) {
    std::string out, sheet, levels = ARTGEN_LEVEL_DIR;
    if (argc == 4 && strcmp(argv[1], "--icons") == 0) return makeDesktopIcons(argv[2], argv[3]) ? 0 : 1;
    if (argc >= 4 && strcmp(argv[1], "--contact-sheet") == 0) {
        out = argv[2];
        sheet = argv[3];
        if (argc > 4) levels = argv[4];
    } else if (argc >= 2 && argv[1][0] != '-') {
        out = argv[1];
        if (argc > 2) levels = argv[2];
    } else {
        fprintf(stderr,
                "usage: artgen OUTDIR [LEVELDIR] | artgen --contact-sheet OUTDIR FILE.png [LEVELDIR] | "
                "artgen --icons DIR ID\n");
        return 1;
    }
    makeDir(out);
    makeDir(out + "/image");
    makeDir(out + "/sound");
    makeDir(out + "/music");
    setOutDir(out);
    makeSprites();
    makeUi();
    makeLevelArt(levels);
    makePreviews(levels);
    makeSounds();
    makeMusic();
    if (!sheet.empty()) writeContactSheet(sheet);
    quitText();
    return 0;
}
