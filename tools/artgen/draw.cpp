// Palette, surfaces, shapes, text and the contact sheet.
#include "art.h"
#include "citanie.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// Supplies the drawing toolkit of the generator: colour arithmetic, path and gradient helpers,
// outlined text, a seeded number generator, the level reader and the contact sheet. Shape helpers
// either leave a path or a source on the cairo context for the caller to use, or paint and consume
// the path themselves. Pictures leave through savePng, which records each written name, and the
// contact sheet later reads those names back from disk. The output directory therefore has to be
// set before the first picture and kept until the sheet is done. Font faces load on the first text
// call and stay cached until quitText.
Rgb hex(uint32_t rgb) {
    return Rgb{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) {
    return mix(c, Rgb{1, 1, 1}, t);
}
Rgb darken(Rgb c, double t) {
    return mix(c, Rgb{0, 0, 0}, t);
}
Rgb grey(Rgb c) {
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    // Squeezes the brightness from 0..1 into 0.35..0.75, so black turns into a mid grey and white
    // loses its glare. pal::red has l of about 0.45 and comes out near 0.53.
    l = 0.35 + l * 0.4;
    return Rgb{l, l, l};
}

namespace pal {
// These are filled in by calls to hex, possibly only at program start. A global in another source
// file must not copy from them, because its initialiser may run first.
const Rgb ink = hex(0x1c1830);
const Rgb white = hex(0xfaf6ec);
const Rgb red = hex(0xe8403a);
const Rgb orange = hex(0xf28c28);
const Rgb yellow = hex(0xf7d23e);
const Rgb green = hex(0x4cbb47);
const Rgb teal = hex(0x2fb3a8);
const Rgb blue = hex(0x3a7be8);
const Rgb purple = hex(0x9a54d6);
const Rgb pink = hex(0xf06bb0);
const Rgb brown = hex(0x9a6236);
const Rgb steel = hex(0x8a97a8);
const Rgb gold = hex(0xf5b935);
} // namespace pal

// ---- surfaces --------------------------------------------------------------------------------------
static std::string g_outDir = ".";
// Names relative to OUTDIR/image in the order of their first successful write, each listed once.
static std::vector<std::string> g_written;

void setOutDir(const std::string& dir) {
    g_outDir = dir;
}
const std::string& outDir() {
    return g_outDir;
}

// The caller owns the surface until savePng or cairo_surface_destroy takes it. Cairo clears new
// surfaces, so an ARGB32 one starts transparent and an RGB24 one black.
cairo_surface_t* newSurface(int w, int h, bool opaque) {
    return cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
}

// Takes over the surface and destroys it even when writing fails, so the caller must not touch it
// afterwards. A failure is only reported on stderr and leaves the name unrecorded. Writing a name
// again replaces the file without listing it twice. The image directory has to exist already.
void savePng(cairo_surface_t* s, const std::string& name) {
    cairo_surface_flush(s);
    std::string path = g_outDir + "/image/" + name;
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS)
        fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    else if (std::find(g_written.begin(), g_written.end(), name) == g_written.end())
        g_written.push_back(name);
    cairo_surface_destroy(s);
}

const std::vector<std::string>& writtenPictures() {
    return g_written;
}

// ---- shapes ----------------------------------------------------------------------------------------
void setColor(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Larger radii would make the corner arcs overlap: a 20x10 box asked for radius 8 gets 5,
    // which makes its short ends half circles.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path the first arc would be joined by a line to whatever point the context
    // was left at. The straight sides need no calls, since each arc is joined to the end of the
    // one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale cannot be inverted and would put the context into a lasting error state, so a
    // flat ellipse adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its shape after the restore while the scale is gone, so a later stroke has
    // the same width all round instead of being stretched with the ellipse.
    cairo_restore(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double lw, Rgb line) {
    setColor(cr, fill);
    // The fill has to keep the path for the outline; the stroke at the end then clears it. The
    // stroke is centred on the edge, so half of lw lies outside the shape.
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void vGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so only the local one is dropped here.
    cairo_pattern_destroy(p);
}

// Outside radius r the gradient continues with the edge colour and edgeAlpha. With edgeAlpha 0 the
// source can be painted over a whole picture and still colours only the disc.
void rGradient(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb edge, double edgeAlpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edgeAlpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void shinyBall(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    // The bright inner circle sits up and to the left of the outer one, which makes the light seem
    // to come from there. For r = 10 it is a circle of radius 1, shifted by 3.5 both ways.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    Rgb hi = lighten(c, 0.45), lo = darken(c, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    ellipsePath(cr, cx, cy, r, r);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, r > 6 ? 1.5 : 1.0);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.18);
    setColor(cr, pal::white, 0.8);
    cairo_fill(cr);
}

void bevelBox(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    // The inset of 0.75 is half the outline width, which keeps the whole stroke inside the w x h
    // box.
    roundRect(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
    vGradient(cr, y, y + h, lighten(c, 0.25), darken(c, 0.25));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // light rim along the top, dark rim along the bottom
    cairo_set_line_width(cr, 1.0);
    setColor(cr, pal::white, 0.45);
    // For whole-number coordinates a line of width 1 at y + 2.5 fills exactly one pixel row. The
    // ends stay clear of the rounded corners.
    cairo_move_to(cr, x + r + 1, y + 2.5);
    cairo_line_to(cr, x + w - r - 1, y + 2.5);
    cairo_stroke(cr);
    setColor(cr, darken(c, 0.5), 0.6);
    cairo_move_to(cr, x + r + 1, y + h - 2.5);
    cairo_line_to(cr, x + w - r - 1, y + h - 2.5);
    cairo_stroke(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int n, double rot) {
    for (int i = 0; i < 2 * n; i++) {
        // Steps through 2n corners, half a point apart, with outer and inner radius alternating.
        // The -M_PI / 2 puts the first outer point straight up when rot is 0.
        double a = rot - M_PI / 2 + i * M_PI / n;
        double r = (i % 2) ? rIn : rOut;
        if (i == 0)
            cairo_move_to(cr, cx + r * cos(a), cy + r * sin(a));
        else
            cairo_line_to(cr, cx + r * cos(a), cy + r * sin(a));
    }
    cairo_close_path(cr);
}

// ---- text ------------------------------------------------------------------------------------------
static FT_Library g_ft = nullptr;
// Index 0 is the regular face and 1 the bold one, here and in g_cfaces.
static FT_Face g_faces[2] = {nullptr, nullptr};
static cairo_font_face_t* g_cfaces[2] = {nullptr, nullptr};

// Loads a face on first use and returns the cached one afterwards. A failure yields null and is
// not remembered, so the next call tries again and reports again.
static cairo_font_face_t* face(bool bold) {
    int i = bold ? 1 : 0;
    if (g_cfaces[i]) return g_cfaces[i];
    if (!g_ft && FT_Init_FreeType(&g_ft) != 0) return nullptr;
    const char* file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (FT_New_Face(g_ft, file, 0, &g_faces[i]) != 0) {
        fprintf(stderr, "artgen: cannot open %s\n", file);
        return nullptr;
    }
    // The cairo face refers to the FreeType face without owning it, so g_faces[i] must stay open
    // as long as this one is in use.
    g_cfaces[i] = cairo_ft_font_face_create_for_ft_face(g_faces[i], 0);
    return g_cfaces[i];
}

void drawText(cairo_t* cr, const char* utf8, double x, double baseline, double size, bool bold, Rgb fill,
              int align, double outline) {
    cairo_font_face_t* f = face(bold);
    // Without the font the text is left out and the rest of the picture is still drawn.
    if (!f) return;
    cairo_save(cr);
    cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // With hinting off, glyph shapes and advances scale evenly with the size instead of snapping
    // to the pixel grid.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8, &e);
    // Alignment uses the advance width, not the inked width: a centred text with an advance of 50
    // starts 25 to the left of x.
    if (align == ALIGN_CENTRE) x -= e.x_advance / 2;
    if (align == ALIGN_RIGHT) x -= e.x_advance;
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, utf8);
    if (outline > 0) {
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline goes down first and the fill then covers its inner half, so about outline /
        // 2 remains visible around the letters.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Releases in the reverse order of creation, because a cairo face uses its FreeType face and that
// belongs to the library. The pointers are reset, so a later drawText loads the fonts anew.
void quitText() {
    for (int i = 0; i < 2; i++) {
        if (g_cfaces[i]) cairo_font_face_destroy(g_cfaces[i]);
        g_cfaces[i] = nullptr;
        if (g_faces[i]) FT_Done_Face(g_faces[i]);
        g_faces[i] = nullptr;
    }
    if (g_ft) FT_Done_FreeType(g_ft);
    g_ft = nullptr;
}

// ---- randomness ------------------------------------------------------------------------------------
uint32_t rnext(Rng& r) {
    // An xorshift step: a state of 0 would stay 0 for good, so a seed must not be zero.
    r.s ^= r.s << 13;
    r.s ^= r.s >> 7;
    r.s ^= r.s << 17;
    return (uint32_t)(r.s >> 11);
}
double runit(Rng& r) {
    // Uses 24 bits, so the result can be 0 but stays below 1.
    return (rnext(r) & 0xffffff) / double(0x1000000);
}
// Each call advances the generator by one step. An extra draw in the middle of a picture therefore
// changes everything random that follows it.
double rrange(Rng& r, double a, double b) {
    return a + (b - a) * runit(r);
}

// ---- level files -----------------------------------------------------------------------------------
std::vector<LevelFile> readLevels(const std::string& dir) {
    std::vector<LevelFile> out;
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list without an error.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.find("level") != std::string::npos && !n.empty() && n.back() != '~') names.push_back(n);
        }
        closedir(d);
    }
    // readdir promises no order. Sorting keeps runs repeatable, and it matters to makeLevelArt,
    // where the first level to name a picture decides its size.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        std::ifstream in(dir + "/" + n);
        if (!in) continue;
        LevelFile lf;
        lf.file = n;
        std::string line;
        while (std::getline(in, line) && lf.records.size() < 10000) {
            // Drops the carriage return that files with Windows line ends leave behind after
            // getline.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The game's own reader: what it loads is what gets drawn.
            LevelRecord r;
            ZaznamLevelu z;
            int druh = citajRiadokLevelu(line.c_str(), &z);
            if (druh > 0) {
                r.keyword = nazovDruhuLevelu(druh);
                r.v.assign(z.cisla, z.cisla + z.pocetCisel);
                r.name = z.meno;
            } else if (const char* h = hlavickaLevelu(line.c_str(), "SCREENSHADOW", 13)) {
                // The longer keyword is tested before SCREEN, because SCREENSHADOW itself begins
                // with that word.
                r.keyword = "SCREENSHADOW";
                r.name = h;
            } else if (const char* h2 = hlavickaLevelu(line.c_str(), "SCREEN", 7)) {
                r.keyword = "SCREEN";
                r.name = h2;
            } else {
                // Lines that none of the readers accept are dropped; the remaining records keep
                // the file order.
                continue;
            }
            lf.records.push_back(r);
        }
        // A file that opened but held no usable line is still returned, with an empty record list.
        out.push_back(lf);
    }
    return out;
}

// ---- contact sheet ---------------------------------------------------------------------------------
void writeContactSheet(const std::string& file) {
    struct Pic {
        std::string name;
        cairo_surface_t* s;
        int w, h;
    };
    std::vector<Pic> pics;
    for (const std::string& n : g_written) {
        std::string path = g_outDir + "/image/" + n;
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        // Cairo reports a missing or broken file through the status of a non-null surface, which
        // has to be destroyed as well.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            continue;
        }
        pics.push_back({n, s, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
    }
    // Shelf packing: rows of pictures with their names under them.
    const int sheetW = 1700, pad = 8, label = 14;
    int x = pad, y = pad, rowH = 0;
    std::vector<std::pair<int, int>> pos;
    for (const Pic& p : pics) {
        // A cell is at least 90 wide, which gives the name under a tiny picture some room.
        int cw = std::max(p.w, 90) + pad;
        // Pictures 800 wide have cells of 808: the first goes to x = 8 and the second to 816, but
        // the third would end at 2432 and starts a new row at x = 8.
        if (x + cw > sheetW) {
            x = pad;
            y += rowH + label + pad;
            rowH = 0;
        }
        pos.push_back({x, y});
        x += cw;
        rowH = std::max(rowH, p.h);
    }
    // The row still open has not been added to y yet, so its height and label are counted here.
    // Without pictures the sheet is 30 high.
    int sheetH = y + rowH + label + pad;
    cairo_surface_t* sheet = newSurface(sheetW, sheetH, true);
    cairo_t* cr = cairo_create(sheet);
    // checkerboard so transparency shows
    for (int cy = 0; cy < sheetH; cy += 8)
        for (int cx = 0; cx < sheetW; cx += 8) {
            setColor(cr, ((cx + cy) / 8) % 2 ? hex(0x5a5a66) : hex(0x4a4a55));
            cairo_rectangle(cr, cx, cy, 8, 8);
            cairo_fill(cr);
        }
    for (size_t i = 0; i < pics.size(); i++) {
        cairo_set_source_surface(cr, pics[i].s, pos[i].first, pos[i].second);
        cairo_paint(cr);
        drawText(cr, pics[i].name.c_str(), pos[i].first, pos[i].second + pics[i].h + 11, 9, false,
                 pal::white);
        cairo_surface_destroy(pics[i].s);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    // Written directly and not through savePng, so `file` is used as a path of its own and the
    // sheet does not enter the list of pictures.
    if (cairo_surface_write_to_png(sheet, file.c_str()) != CAIRO_STATUS_SUCCESS)
        fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
    cairo_surface_destroy(sheet);
}
