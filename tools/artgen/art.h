// Shared palette, drawing helpers and writers of the asset generator.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

// ---- colours -------------------------------------------------------------------------------------
struct Rgb {
    double r, g, b;
};

Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);
Rgb grey(Rgb c); // same brightness, no hue: the look of a disabled icon

// The shared palette: one outline colour and a handful of saturated accents.
namespace pal {
extern const Rgb ink;   // outlines everywhere
extern const Rgb white; // highlights and text
extern const Rgb red, orange, yellow, green, teal, blue, purple, pink, brown, steel, gold;
} // namespace pal

// ---- surfaces and files --------------------------------------------------------------------------
void setOutDir(const std::string& dir);
const std::string& outDir();

// A new surface; opaque pictures (those the game loads without alpha) are RGB24.
cairo_surface_t* newSurface(int w, int h, bool opaque = false);
// Writes OUTDIR/image/name, remembers it for the contact sheet and destroys the surface.
void savePng(cairo_surface_t* s, const std::string& name);
const std::vector<std::string>& writtenPictures();
void writeContactSheet(const std::string& file);

// ---- shapes --------------------------------------------------------------------------------------
void setColor(cairo_t* cr, Rgb c, double a = 1.0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path with `fill` and strokes it with the ink outline.
void fillOutlined(cairo_t* cr, Rgb fill, double lw = 1.5, Rgb line = pal::ink);
// Vertical gradient source from top to bottom over the given span.
void vGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Radial gradient source: bright centre fading to edge colour.
void rGradient(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb edge, double edgeAlpha = 1.0);
// A soft shiny blob: outlined disc with a gradient and a highlight.
void shinyBall(cairo_t* cr, double cx, double cy, double r, Rgb c);
// A bevelled panel: gradient body, light top edge, dark bottom edge, ink outline.
void bevelBox(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c);
// A star with n points.
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int n, double rot = 0);

// ---- text ----------------------------------------------------------------------------------------
enum { ALIGN_LEFT, ALIGN_CENTRE, ALIGN_RIGHT };
// Text with the bundled DejaVu face loaded from its file (no font lookup), outlined in ink.
void drawText(cairo_t* cr, const char* utf8, double x, double baseline, double size, bool bold, Rgb fill,
              int align = ALIGN_LEFT, double outline = 0.0);
void quitText();

// ---- deterministic randomness --------------------------------------------------------------------
struct Rng {
    uint64_t s;
};
uint32_t rnext(Rng& r);
double runit(Rng& r); // 0 .. 1
double rrange(Rng& r, double a, double b);

// ---- level files ---------------------------------------------------------------------------------
struct LevelRecord {
    std::string keyword; // SETPLOCHA, ADD, ANIMACIA, ROBOT, TELEPORT, TRUBKA, SETMUSIC, SCREEN, ...
    std::vector<int> v;  // the numbers in file order
    std::string name;    // the last word: a file name
};
struct LevelFile {
    std::string file;
    std::vector<LevelRecord> records;
};
// Reads every file of `dir` whose name contains "level", sorted by name.
std::vector<LevelFile> readLevels(const std::string& dir);

// A player figure in a 40x54 frame at (ox, oy): dir 2/4/6/8, walking phase 0..7, colour set 0..3.
void figure(cairo_t* cr, double ox, double oy, int dir, int phase, int set);

// The game's icon, a figure's head, filling a size x size square at the origin.
void drawGameIcon(cairo_t* cr, double size);
// Writes DIR/hicolor/{64x64,128x128,256x256}/apps/ID.png and DIR/hicolor/scalable/apps/ID.svg.
bool makeDesktopIcons(const std::string& dir, const std::string& id);

// ---- the generators ------------------------------------------------------------------------------
void makeSprites();                             // players, projectiles, items, icons
void makeUi();                                  // panel, widgets, menus, cursor
void makeLevelArt(const std::string& levelDir); // backgrounds, level objects, walls named by levels
void makePreviews(const std::string& levelDir); // previews read from the level files
void makeSounds();                              // sound effects
void makeMusic();                               // menu and level tracks

// ---- audio output --------------------------------------------------------------------------------
// Writes interleaved float samples (-1 .. 1) as OGG Vorbis with a fixed stream serial.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              float quality, int serial);
// Scales the samples so that the loudest peak reaches `peak`.
void normalise(std::vector<float>& s, float peak);
