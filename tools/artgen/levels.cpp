// Level art: for every level file, its background and every picture its lines name.
// Level pictures are named "lvl-THEME-KIND[...].png"; the theme picks the look, the kind what is drawn,
// and the sizes come from the level line that names the picture.
#include "art.h"

#include <cctype>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

// Paints the background of each level, then the pictures its records name, and finally small
// previews put together from the saved files. makeLevel takes the theme from the background's
// name, draws floor and wall shadows, and copies that floor under the frames of animated objects,
// so the background must be finished before them. The theme's style selects the texture of floor
// and walls. Randomness is seeded from picture names, so a picture keeps its pattern from run to
// run. Previews load the pictures from disk, which is why makePreviews has to run after
// makeLevelArt.
struct Theme {
    const char* name;
    Rgb floor, floorAlt;   // floor colours
    Rgb wallTop, wallFace; // the wall material
    int style;             // how walls are textured
};
// Two styles have no case of their own in one of the switches: ST_BRICK uses the default branch of
// drawFloor and ST_HULL the default branch of drawWall. A new style would land in both.
enum { ST_HEDGE, ST_STONE, ST_LOG, ST_STEEL, ST_HULL, ST_BRICK, ST_ICE, ST_SAND };

// A theme name may hold only lower-case letters and digits, because makeLevel reads no other
// characters as part of the theme.
static const Theme THEMES[] = {
    {"meadow", hex(0x6cc04a), hex(0x4ea63a), hex(0x3f9a3a), hex(0x2a6e2c), ST_HEDGE},
    {"crypt", hex(0x4a5068), hex(0x3c4158), hex(0x9aa2b8), hex(0x646c84), ST_STONE},
    {"forest", hex(0x4a7a34), hex(0x3a6228), hex(0x9a6a3a), hex(0x6a4424), ST_LOG},
    {"factory", hex(0x6a7484), hex(0x5a6270), hex(0xc0c8d4), hex(0x7a8494), ST_STEEL},
    {"space", hex(0x1c2038), hex(0x141830), hex(0xd8dee8), hex(0x8a94a8), ST_HULL},
    {"sewer", hex(0x5a4a44), hex(0x4a3c38), hex(0xb45a3a), hex(0x7a3a26), ST_BRICK},
    {"ice", hex(0xa8d4ec), hex(0x7eb2d8), hex(0xf4faff), hex(0x5a9ccc), ST_ICE},
    {"temple", hex(0xe2c282), hex(0xc89c5a), hex(0xdcae66), hex(0x9a6630), ST_SAND},
};

// The match is exact. The result points into the static table, so nobody frees it; null means an
// unknown theme.
static const Theme* findTheme(const std::string& n) {
    for (const Theme& t : THEMES)
        if (n == t.name) return &t;
    return nullptr;
}

// ---- floors --------------------------------------------------------------------------------------
static void speckles(cairo_t* cr, Rng& rng, int n, Rgb c, double alpha, double rmin, double rmax) {
    for (int i = 0; i < n; i++) {
        // Positions are for the 640x480 background. Spots near the border are cut off by the
        // surface.
        double x = rrange(rng, 0, 640), y = rrange(rng, 0, 480), r = rrange(rng, rmin, rmax);
        ellipsePath(cr, x, y, r, r * 0.7);
        // Each spot gets between half and all of alpha, so the scatter does not look stamped.
        setColor(cr, c, alpha * rrange(rng, 0.5, 1));
        cairo_fill(cr);
    }
}

// Covers the whole floor; tiles that do not fit are cut at the border, as with size 64, where the
// eighth row starts at 448 and would end at 512.
static void tiles(cairo_t* cr, Rng& rng, int size, Rgb a, Rgb b, Rgb line) {
    for (int y = 0; y < 480; y += size)
        for (int x = 0; x < 640; x += size) {
            cairo_rectangle(cr, x, y, size, size);
            // Each tile moves by a random amount, at most 80 percent, from colour a towards b.
            setColor(cr, mix(a, b, runit(rng) * 0.8));
            cairo_fill(cr);
            // The half-pixel offset centres the one-pixel line on a pixel, which keeps it crisp.
            cairo_rectangle(cr, x + 0.5, y + 0.5, size - 1, size - 1);
            setColor(cr, line, 0.5);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
}

// Paints a complete 640x480 floor. The gradient covers everything first, so the style branches
// only add detail. The seed must not be zero, which hashName guarantees.
static void drawFloor(cairo_t* cr, const Theme& t, uint64_t seed) {
    Rng rng{seed};
    cairo_rectangle(cr, 0, 0, 640, 480);
    vGradient(cr, 0, 480, t.floor, t.floorAlt);
    cairo_fill(cr);
    switch (t.style) {
    case ST_HEDGE: // grass with tufts, a sandy path and flowers
        cairo_move_to(cr, 0, 330);
        cairo_curve_to(cr, 180, 260, 420, 420, 640, 320);
        setColor(cr, hex(0xd8c080), 0.55);
        cairo_set_line_width(cr, 34);
        cairo_stroke(cr);
        speckles(cr, rng, 900, darken(t.floor, 0.3), 0.35, 1, 3);
        speckles(cr, rng, 500, lighten(t.floor, 0.3), 0.35, 1, 2.5);
        for (int i = 0; i < 60; i++) {
            double x = rrange(rng, 20, 620), y = rrange(rng, 20, 410);
            // A static inside the function is set up on the first call, when the palette of the
            // other source file is already filled.
            static const Rgb fl[3] = {pal::white, pal::yellow, pal::pink};
            ellipsePath(cr, x, y, 2, 2);
            setColor(cr, fl[i % 3]);
            cairo_fill(cr);
        }
        break;
    case ST_STONE:
        tiles(cr, rng, 40, t.floor, t.floorAlt, darken(t.floor, 0.5));
        speckles(cr, rng, 300, darken(t.floor, 0.4), 0.4, 0.8, 2);
        break;
    case ST_LOG: // forest floor: moss, leaves and dirt
        speckles(cr, rng, 60, hex(0x6a5030), 0.35, 12, 30);
        speckles(cr, rng, 1200, darken(t.floor, 0.35), 0.4, 1, 3);
        speckles(cr, rng, 400, hex(0xc08a3a), 0.5, 1, 2);
        speckles(cr, rng, 400, lighten(t.floor, 0.3), 0.3, 1, 2.5);
        break;
    case ST_STEEL:
        tiles(cr, rng, 64, t.floor, t.floorAlt, darken(t.floor, 0.5));
        for (int y = 0; y < 480; y += 64)
            for (int x = 0; x < 640; x += 64)
                for (int k = 0; k < 4; k++) {
                    // Rivets in the four corners of a tile: k % 2 picks the column and k / 2 the
                    // row, so k = 3 lies at (58, 58) of the 64 pixel tile.
                    ellipsePath(cr, x + 6 + (k % 2) * 52, y + 6 + (k / 2) * 52, 1.6, 1.6);
                    setColor(cr, lighten(t.floor, 0.4));
                    cairo_fill(cr);
                }
        break;
    case ST_HULL: // a station deck under the stars
        speckles(cr, rng, 250, pal::white, 0.8, 0.4, 1.2);
        // A glow that fades to nothing at radius 90. Its edge alpha of 0 also holds beyond the
        // radius, so painting the whole surface changes only the disc.
        rGradient(cr, 520, 110, 90, hex(0x5a3a9a), hex(0x1c2038), 0);
        cairo_paint_with_alpha(cr, 0.7);
        for (int x = 0; x <= 640; x += 80) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, 480);
        }
        for (int y = 0; y <= 480; y += 80) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, 640, y);
        }
        // The grid is one path with one stroke, so the crossings of the translucent lines do not
        // come out brighter.
        setColor(cr, pal::teal, 0.18);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case ST_ICE: // a frozen lake: pale ice with cracks and snow drifts along the shores
        speckles(cr, rng, 40, pal::white, 0.25, 10, 40);
        for (int i = 0; i < 26; i++) {
            double x = rrange(rng, 0, 640), y = rrange(rng, 0, 430), a = rrange(rng, 0, 2 * M_PI);
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 4; k++) {
                // The heading turns by at most 0.8 radians per piece, so a crack wanders but does
                // not fold back sharply.
                a += rrange(rng, -0.8, 0.8);
                x += cos(a) * rrange(rng, 10, 26);
                y += sin(a) * rrange(rng, 10, 26);
                cairo_line_to(cr, x, y);
            }
        }
        // All 26 cracks are collected before this single stroke, which gives crossing cracks the
        // same tone as the rest.
        setColor(cr, hex(0x2a6a9a), 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        for (int i = 0; i < 18; i++) { // drifts along the banks
            double x = i * 38 + rrange(rng, -8, 8);
            // The centres lie close to the top bank at y = 8, so part of each drift falls outside
            // the picture. The lower row is shifted by 19, half the spacing, to avoid a mirrored
            // look.
            ellipsePath(cr, x, 8, rrange(rng, 24, 40), rrange(rng, 10, 18));
            ellipsePath(cr, x + 19, 424, rrange(rng, 24, 40), rrange(rng, 10, 18));
        }
        for (int i = 0; i < 12; i++) {
            double y = i * 38 + rrange(rng, -8, 8);
            ellipsePath(cr, 8, y, rrange(rng, 10, 18), rrange(rng, 20, 34));
            ellipsePath(cr, 632, y + 19, rrange(rng, 10, 18), rrange(rng, 20, 34));
        }
        setColor(cr, pal::white, 0.85);
        // One fill for all drifts: overlapping ones merge into a single shape instead of growing
        // more opaque where they meet.
        cairo_fill(cr);
        speckles(cr, rng, 160, pal::white, 0.9, 0.5, 1.3); // glints
        break;
    case ST_SAND: // a temple courtyard: sand ripples and worn flagstones
        for (int y = 6; y < 480; y += 11) {
            cairo_move_to(cr, 0, y);
            for (int x = 0; x <= 640; x += 40)
                cairo_line_to(cr, x, y + sin(x * 0.05 + y * 0.3) * 3);
        }
        setColor(cr, darken(t.floor, 0.2), 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        for (int y = 40; y < 400; y += 48)
            for (int x = 60; x < 600; x += 48) {
                // Leaves out roughly 45 percent of the flagstones, so the sand shows through in
                // irregular gaps.
                if (runit(rng) < 0.45) continue;
                roundRect(cr, x + 2, y + 2, 44, 44, 4);
                setColor(cr, mix(hex(0xd8b478), hex(0xb48a50), runit(rng)), 0.55);
                cairo_fill_preserve(cr);
                setColor(cr, darken(t.floor, 0.45), 0.35);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        speckles(cr, rng, 600, darken(t.floor, 0.35), 0.35, 0.6, 1.6);
        break;
    default: // sewer: worn bricks and slime puddles
        // Also serves the brick theme. Odd rows start at x = -20, half a brick to the left, which
        // staggers the joints.
        for (int y = 0; y < 480; y += 20)
            for (int x = (y / 20) % 2 ? -20 : 0; x < 640; x += 40) {
                cairo_rectangle(cr, x + 1, y + 1, 38, 18);
                setColor(cr, mix(t.floor, t.floorAlt, runit(rng)));
                cairo_fill(cr);
            }
        speckles(cr, rng, 14, hex(0x6aa03a), 0.45, 14, 28);
        break;
    }
}

// ---- walls ---------------------------------------------------------------------------------------
// A wall block of w x h: the top surface with the front face (8 pixels) below it.
static void drawWall(cairo_t* cr, const Theme& t, int w, int h, uint64_t seed) {
    Rng rng{seed};
    // A block lower than 16 would be nearly all face, so it gets only a top. With h = 40 the top
    // is 32 high and the face takes the last 8.
    int face = h >= 16 ? 8 : 0;
    double topH = h - face;
    // The ink covers the whole block and the later fills stay one pixel inside it; what remains
    // visible is the outline.
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, w - 2, topH - 1);
    vGradient(cr, 0, topH, lighten(t.wallTop, 0.15), t.wallTop);
    cairo_fill(cr);
    if (face) {
        cairo_rectangle(cr, 1, topH, w - 2, face - 1);
        vGradient(cr, topH, h, t.wallFace, darken(t.wallFace, 0.3));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    // The texture code below may draw past the block, for example leaves at the edge or stripes
    // starting at x = -8. The clip keeps it off the ink border.
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    switch (t.style) {
    case ST_HEDGE:
        // The number of leaves follows the area, so large and small hedges look equally dense:
        // 40x40 gives 133.
        for (int i = 0; i < w * h / 12; i++) {
            double x = rrange(rng, 0, w), y = rrange(rng, 0, topH);
            ellipsePath(cr, x, y, 2.5, 2);
            setColor(cr, runit(rng) < 0.5 ? lighten(t.wallTop, 0.3) : darken(t.wallTop, 0.25), 0.7);
            cairo_fill(cr);
        }
        break;
    case ST_STONE:
    case ST_BRICK: {
        int bw = t.style == ST_STONE ? 20 : 14, bh = t.style == ST_STONE ? 10 : 7;
        setColor(cr, darken(t.wallTop, 0.4), 0.8);
        // The joints run over the full height, so unlike the sandstone courses they also cross the
        // front face.
        for (int y = 0; y < h; y += bh) {
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, w, y + 0.5);
            // Odd courses begin half a brick further right, at 10 for stone and 7 for brick.
            for (int x = (y / bh) % 2 ? bw / 2 : 0; x < w; x += bw) {
                cairo_move_to(cr, x + 0.5, y);
                cairo_line_to(cr, x + 0.5, y + bh);
            }
        }
        cairo_stroke(cr);
        break;
    }
    case ST_LOG:
        for (int y = 3; y < topH; y += 6) {
            cairo_move_to(cr, 0, y + 0.5);
            // Only the right end is moved, by up to one pixel, which tilts the lines a little like
            // rough bark.
            cairo_line_to(cr, w, y + 0.5 + rrange(rng, -1, 1));
        }
        setColor(cr, darken(t.wallTop, 0.35), 0.7);
        cairo_stroke(cr);
        break;
    case ST_STEEL:
        if (face)
            for (int x = -8; x < w; x += 10) {
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + 8, topH);
                cairo_line_to(cr, x + 13, topH);
                cairo_line_to(cr, x + 5, h);
                cairo_close_path(cr);
                setColor(cr, pal::yellow);
                cairo_fill(cr);
            }
        cairo_rectangle(cr, 4.5, 4.5, w - 9, topH - 9);
        setColor(cr, darken(t.wallTop, 0.3), 0.6);
        cairo_stroke(cr);
        break;
    case ST_ICE: { // ice blocks capped with snow
        if (face) {
            // Each icicle is a triangle 6 wide whose tip ends one pixel above the lower edge. The
            // fill closes the open shapes by itself.
            for (int x = 4; x < w; x += 9) {
                cairo_move_to(cr, x, topH);
                cairo_line_to(cr, x + 3, topH + face - 1);
                cairo_line_to(cr, x + 6, topH);
            }
            setColor(cr, hex(0xd8f0ff), 0.8);
            cairo_fill(cr);
        }
        // The count follows the side lengths and not the area, so large ice blocks stay mostly
        // clear.
        for (int i = 0; i < (w + h) / 12; i++) {
            double x = rrange(rng, 0, w), y = rrange(rng, 0, topH);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rrange(rng, -6, 6), y + rrange(rng, -6, 6));
        }
        setColor(cr, hex(0x7ab8e0), 0.7);
        cairo_stroke(cr);
        break;
    }
    case ST_SAND: { // sandstone courses with carved dots
        int bw = 24, bh = 12;
        setColor(cr, darken(t.wallTop, 0.35), 0.7);
        for (int y = 0; y < topH; y += bh) {
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, w, y + 0.5);
            for (int x = (y / bh) % 2 ? bw / 2 : 0; x < w; x += bw) {
                cairo_move_to(cr, x + 0.5, y);
                // The last course may be cut by the front face: with a top 32 high, courses start
                // at 0, 12 and 24, and the joints of the last stop at 32 instead of 36.
                cairo_line_to(cr, x + 0.5, std::min<double>(y + bh, topH));
            }
        }
        cairo_stroke(cr);
        if (face)
            for (int x = 6; x < w - 3; x += 12) {
                ellipsePath(cr, x, topH + face / 2.0, 1.6, 1.6);
                setColor(cr, hex(0x3a8aa0));
                cairo_fill(cr);
            }
        break;
    }
    default: // hull: panels with a cyan light strip
        if (face) {
            cairo_rectangle(cr, 3, topH + 3, w - 6, 2);
            setColor(cr, hex(0x40f0e0));
            cairo_fill(cr);
        }
        for (int x = 20; x < w; x += 20) {
            cairo_move_to(cr, x + 0.5, 0);
            cairo_line_to(cr, x + 0.5, topH);
        }
        setColor(cr, darken(t.wallTop, 0.3), 0.6);
        cairo_stroke(cr);
        break;
    }
    // Lifts the clip and restores the line settings, so the finishing edge is not tied to the
    // style's drawing state.
    cairo_restore(cr);
    // light edge along the top
    cairo_rectangle(cr, 1, 1, w - 2, 1);
    setColor(cr, pal::white, 0.35);
    cairo_fill(cr);
}

// ---- objects -------------------------------------------------------------------------------------
static void drawTree(cairo_t* cr, int w, int h) {
    // trunk at the bottom (the blocking part), crown above it
    roundRect(cr, w / 2.0 - 7, h - 34, 14, 32, 4);
    vGradient(cr, h - 34, h, hex(0x8a5a30), hex(0x5a3418));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    ellipsePath(cr, w / 2.0, h - 3, 16, 3);
    setColor(cr, pal::ink, 0.3);
    cairo_fill(cr);
    // Each row holds the x offset from the middle, the y position from the top, and the radius.
    // The trunk is measured from the bottom instead, so a picture much taller than 76 would show a
    // gap between crown and trunk.
    static const double blobs[][3] = {{0, 26, 18}, {-13, 34, 12}, {13, 34, 12}, {-8, 16, 13}, {9, 15, 12}};
    for (auto& b : blobs) {
        ellipsePath(cr, w / 2.0 + b[0], b[1], b[2], b[2] * 0.9);
        fillOutlined(cr, hex(0x2e8a3a), 1.5);
    }
    // A loop of its own, because a highlight drawn together with its blob would be covered by the
    // next one.
    for (auto& b : blobs) {
        ellipsePath(cr, w / 2.0 + b[0] - b[2] * 0.25, b[1] - b[2] * 0.3, b[2] * 0.5, b[2] * 0.35);
        setColor(cr, hex(0x5ac04a), 0.8);
        cairo_fill(cr);
    }
}

// The borders follow w and h, but the star in the middle has fixed radii of 26 and 11.
static void drawCarpet(cairo_t* cr, int w, int h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 6);
    fillOutlined(cr, hex(0x8a1a2a), 2);
    roundRect(cr, 8, 8, w - 16, h - 16, 4);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    starPath(cr, w / 2.0, h / 2.0, 26, 11, 8);
    setColor(cr, pal::gold, 0.8);
    cairo_fill(cr);
    // A smaller star in the carpet's own red, turned by 0.2 radians, leaves only a gold rim of the
    // large one.
    starPath(cr, w / 2.0, h / 2.0, 13, 6, 8, 0.2);
    setColor(cr, hex(0x8a1a2a));
    cairo_fill(cr);
}

// One frame of a bush; frames 0..3 sway, 4..7 are the run after a shot: it shakes and ends trampled.
static void drawBush(cairo_t* cr, int f, int w, int h) {
    // Idle frames 0..3 move by 0, 1.5, 0 and -1.5, so the loop closes without a jump. Frames 4, 5
    // and 6 jerk by -2, 2 and -2, and frame 7 rests.
    double sway = f < 4 ? sin(f * M_PI / 2) * 1.5 : 0, shake = f >= 4 && f < 7 ? (f % 2 ? 2 : -2) : 0;
    // Shrinks from 0.88 in frame 4 to 0.52 in frame 7.
    double size = f < 4 ? 1.0 : 1.0 - (f - 3) * 0.12;
    cairo_save(cr);
    // The origin is placed at the foot of the bush, so the scaling below shrinks it towards the
    // ground and not towards its middle.
    cairo_translate(cr, w / 2.0 + sway + shake, h - 4);
    cairo_scale(cr, size, size);
    ellipsePath(cr, 0, 1, 18, 4);
    setColor(cr, pal::ink, 0.3);
    cairo_fill(cr);
    static const double blobs[][3] = {{-9, -8, 9}, {9, -8, 9}, {0, -13, 11}};
    for (auto& b : blobs) {
        ellipsePath(cr, b[0], b[1], b[2], b[2] * 0.85);
        fillOutlined(cr, f >= 4 ? hex(0x6a9a2a) : hex(0x3aa04a), 1.3);
    }
    for (int k = 0; k < 5; k++) { // berries
        ellipsePath(cr, -10 + k * 5, -10 + (k % 2) * 5, 1.5, 1.5);
        setColor(cr, f >= 4 ? hex(0x8a5a3a) : pal::red);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Drawn after the restore, so the leaves use frame coordinates and neither shake nor shrink
    // with the bush. They sink 5 pixels per frame: the first is at y = 4, 9, 14 and 19.
    if (f >= 4) // falling leaves
        for (int k = 0; k < 4; k++) {
            ellipsePath(cr, 6 + k * 9, 4 + (f - 4) * 5 + (k % 2) * 3, 2, 1.2);
            setColor(cr, hex(0x8ac040), 0.9);
            cairo_fill(cr);
        }
}

// The temple's floor mosaic: a sun in turquoise and gold tiles.
static void drawMosaic(cairo_t* cr, int w, int h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 4);
    fillOutlined(cr, hex(0x2a8a9a), 2);
    for (int y = 6; y < h - 6; y += 8)
        for (int x = 6; x < w - 6; x += 8) {
            cairo_rectangle(cr, x + 0.5, y + 0.5, 7, 7);
            // Dividing by 8 gives the column and row number of the tile, and the parity of their
            // sum makes the checkerboard.
            setColor(cr, (x / 8 + y / 8) % 2 ? hex(0x3aa8b0) : hex(0x237482), 0.9);
            cairo_fill(cr);
        }
    // The sun is sized by the height alone, so it stays round on a wide mosaic but needs w to be
    // at least about as large as h.
    starPath(cr, w / 2.0, h / 2.0, h * 0.42, h * 0.2, 12);
    fillOutlined(cr, pal::gold, 1.5);
    ellipsePath(cr, w / 2.0, h / 2.0, h * 0.16, h * 0.16);
    fillOutlined(cr, hex(0xe06a2a), 1.5);
}

// One frame of a frost-covered shrub: frames 0..3 sway, 4..7 it shakes and loses its frost.
static void drawShrub(cairo_t* cr, int f, int w, int h) {
    // The same frame scheme as the bush, with a smaller sway of 1.2 pixels.
    double sway = f < 4 ? sin(f * M_PI / 2) * 1.2 : 0, shake = f >= 4 && f < 7 ? (f % 2 ? 2 : -2) : 0;
    cairo_save(cr);
    cairo_translate(cr, w / 2.0 + sway + shake, h - 3);
    ellipsePath(cr, 0, 0, 17, 3.5);
    setColor(cr, hex(0x2a4a6a), 0.3);
    cairo_fill(cr);
    // bare twigs
    static const double twigs[][2] = {{-13, -15}, {-7, -20}, {0, -22}, {7, -20}, {13, -15}};
    for (auto& t : twigs) {
        // Twigs start at the origin, which the translation has put at the foot. Each entry of the
        // table is the tip relative to that point.
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, t[0] * 0.3, t[1] * 0.5, t[0] * 0.8, t[1] * 0.7, t[0], t[1]);
    }
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 3.2);
    // Stroking the same path twice, wide in ink and then narrower in brown, leaves an outline of
    // 0.7 on either side of a twig.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x6a4a3a));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Falls from 0.78 in frame 4 to 0.12 in frame 7. The + 1 in the radii below keeps a small
    // white tip even then.
    double frost = f < 4 ? 1.0 : 1.0 - (f - 3) * 0.22;
    for (auto& t : twigs) {
        ellipsePath(cr, t[0], t[1] + 1, 4.5 * frost + 1, 3.2 * frost + 1);
        fillOutlined(cr, hex(0xeaf6ff), 1.0);
    }
    cairo_restore(cr);
    if (f >= 4) // falling snow
        for (int k = 0; k < 5; k++) {
            ellipsePath(cr, 5 + k * 7.5, 3 + (f - 4) * 5 + (k % 2) * 4, 1.6, 1.6);
            setColor(cr, pal::white, 0.9);
            cairo_fill(cr);
        }
}

// One frame of desert reeds: frames 0..3 sway, 4..7 they are shot to stubble.
static void drawReeds(cairo_t* cr, int f, int w, int h) {
    // Idle frames swing by 0, 3, 0 and -3 pixels; from frame 4 on the reeds jerk by 2 from side to
    // side.
    double sway = f < 4 ? sin(f * M_PI / 2) * 3 : (f % 2 ? 2 : -2);
    // Cuts the reeds to 85 percent of their length in frame 4 and down to 40 percent in frame 7.
    double len = f < 4 ? 1.0 : 1.0 - (f - 3) * 0.15;
    ellipsePath(cr, w / 2.0, h - 3, 17, 3);
    setColor(cr, hex(0x6a4a1a), 0.3);
    cairo_fill(cr);
    for (int k = 0; k < 7; k++) {
        // (k * 7) % 9 gives uneven heights without random numbers, so a reed keeps its length
        // across frames: 18, 25, 23, 21, 19, 26 and 24. The roots run from 6 to 33.6 whatever w
        // is.
        double bx = 6 + k * 4.6, top = (h - 3) - (18 + (k * 7) % 9) * len;
        cairo_move_to(cr, bx, h - 3);
        // The root stays put while the middle takes half the sway and the tip all of it, so the
        // reed bends instead of sliding.
        cairo_curve_to(cr, bx, h - 10, bx + sway * 0.5, top + 6, bx + sway, top);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        setColor(cr, k % 2 ? hex(0x9aa83a) : hex(0xc8b04a));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // Every second reed carries a seed head, which is gone once the reeds are hit.
        if (f < 4 && k % 2 == 0) {
            ellipsePath(cr, bx + sway, top, 1.8, 4);
            fillOutlined(cr, hex(0x8a5a2a), 1.0);
        }
    }
}

// One frame of a breakable object: frame 0 whole, 1..5 its shards fly apart and fade.
static void drawShards(cairo_t* cr, int f, int w, int h, Rgb c, Rgb dust) {
    // Callers draw frame 0 themselves and come here from frame 1. By frame 5 the shards are 15
    // pixels out (5 * 2.5 * 1.2) and their opacity is down to 0.25.
    double spread = f * 2.5, fade = 1.0 - f * 0.15;
    for (int k = 0; k < 5; k++) {
        // Five directions 72 degrees apart; the 0.4 turns the star of shards off the axes.
        double a = k * 2 * M_PI / 5 + 0.4;
        cairo_save(cr);
        cairo_translate(cr, w / 2.0 + cos(a) * spread * 1.2, h / 2.0 + sin(a) * spread * 1.2);
        // Shards before the middle one spin one way and those after it the other; the middle
        // shard, k = 2, does not turn.
        cairo_rotate(cr, (k - 2) * f * 0.3);
        cairo_move_to(cr, -5, -3);
        cairo_line_to(cr, 5, -4);
        cairo_line_to(cr, 2, 4);
        cairo_close_path(cr);
        setColor(cr, c, fade);
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink, fade);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The dust cloud grows while it fades together with the shards.
    ellipsePath(cr, w / 2.0, h / 2.0, 4 + f * 2, 3 + f * 1.5);
    setColor(cr, dust, 0.5 * fade);
    cairo_fill(cr);
}

// Frame 0 is the whole block; later frames are left to drawShards in ice colours.
static void drawIceBlock(cairo_t* cr, int f, int w, int h) {
    if (f > 0) return drawShards(cr, f, w, h, hex(0xbfe6fa), pal::white);
    roundRect(cr, 2, 2, w - 4, h - 4, 4);
    // The bright centre lies in the upper left and the radius follows the width, which shades the
    // block towards the lower right.
    rGradient(cr, w * 0.35, h * 0.3, w * 0.8, hex(0xf0fbff), hex(0x6ab4e0));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x1a4a7a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 7, h - 8);
    cairo_line_to(cr, w / 2.0, h / 2.0);
    cairo_line_to(cr, w - 9, 8);
    setColor(cr, pal::white, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    roundRect(cr, 5, 5, 8, 4, 2);
    setColor(cr, pal::white, 0.9);
    cairo_fill(cr);
}

// Only the foot follows h: neck, belly and band have fixed heights. The shape therefore suits
// frames clearly taller than 25 pixels.
static void drawUrn(cairo_t* cr, int f, int w, int h) {
    if (f > 0) return drawShards(cr, f, w, h, hex(0xc0643a), hex(0xe8d0a0));
    double cx = w / 2.0;
    // Runs down the right side to the foot and back up the left with mirrored offsets, so a change
    // to one curve needs the same change in its partner.
    cairo_move_to(cr, cx - 5, 3);
    cairo_line_to(cr, cx + 5, 3);
    cairo_curve_to(cr, cx + 5, 8, cx + 13, 9, cx + 12, 18);
    cairo_curve_to(cr, cx + 11, 25, cx + 7, h - 2, cx, h - 2);
    cairo_curve_to(cr, cx - 7, h - 2, cx - 11, 25, cx - 12, 18);
    cairo_curve_to(cr, cx - 13, 9, cx - 5, 8, cx - 5, 3);
    cairo_close_path(cr);
    vGradient(cr, 3, h - 2, hex(0xe08a4a), hex(0x8a3a1a));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 11, 15, 22, 3);
    setColor(cr, hex(0x2a8a9a));
    cairo_fill(cr);
    ellipsePath(cr, cx - 5, 12, 2, 4);
    setColor(cr, pal::white, 0.45);
    cairo_fill(cr);
}

// One frame of a crate; frame 0 is whole, 1..5 fly apart.
static void drawCrate(cairo_t* cr, int f, int w, int h) {
    if (f == 0) {
        bevelBox(cr, 1, 1, w - 2, h - 2, 2, hex(0xc08a4a));
        cairo_move_to(cr, 4, 4);
        cairo_line_to(cr, w - 4, h - 4);
        cairo_move_to(cr, w - 4, 4);
        cairo_line_to(cr, 4, h - 4);
        setColor(cr, hex(0x6a4420));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, 3.5, 3.5, w - 7, h - 7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return;
    }
    double spread = f * 2.5, fade = 1.0 - f * 0.15;
    for (int k = 0; k < 4; k++) {
        // The four planks leave through the four corners: k % 2 picks left or right and k / 2 up
        // or down, so k = 1 goes up and to the right.
        double dx = (k % 2 ? 1 : -1) * spread, dy = (k / 2 ? 1 : -1) * spread;
        cairo_save(cr);
        cairo_translate(cr, w / 2.0 + dx, h / 2.0 + dy);
        // The factors -1.5, -0.5, 0.5 and 1.5 make the planks tumble at different speeds and in
        // both directions.
        cairo_rotate(cr, (k - 1.5) * f * 0.25);
        roundRect(cr, -6, -3, 12, 6, 1);
        setColor(cr, hex(0xc08a4a), fade);
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink, fade);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    ellipsePath(cr, w / 2.0, h / 2.0, 4 + f * 2, 3 + f * 1.5);
    setColor(cr, hex(0xe8d8b0), 0.5 * fade);
    cairo_fill(cr);
}

// One frame of a gun robot facing `dir`; 0..3 idle with a blinking eye, 4..7 firing with recoil.
static void drawRobot(cairo_t* cr, int f, int w, int h, int dir) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The turret is drawn facing right, which is dir 6. Positive angles turn clockwise on screen
    // because y grows downwards, so dir 2 takes a quarter turn to point down. Values other than 2,
    // 4 and 6 point up.
    double rot = dir == 6 ? 0 : dir == 2 ? M_PI / 2 : dir == 4 ? M_PI : -M_PI / 2;
    // base plate, drawn unrotated
    roundRect(cr, -w / 2.0 + 1, -h / 2.0 + 1, w - 2, h - 2, 5);
    vGradient(cr, -h / 2.0, h / 2.0, hex(0x8a94a4), hex(0x4a5262));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Follows the base plate on purpose: a turned plate would swap width and height and no longer
    // fit a frame that is not square.
    cairo_rotate(cr, rot);
    // The limit comes from the shorter side: a 16 pixel wide robot draws its turret at about 0.73
    // of full size, and anything from 22 up at full size.
    double k = std::min(1.0, std::min(w, h) / 22.0); // a narrow robot gets a smaller turret
    cairo_scale(cr, k, k);
    // The barrel jumps back 3 pixels in the first firing frame, then 2, and stays 1 back for the
    // rest. Idle frames have no recoil.
    double recoil = f >= 4 ? (f == 4 ? -3 : f == 5 ? -2 : -1) : 0;
    roundRect(cr, 4 + recoil, -3.5, 12, 7, 2);
    fillOutlined(cr, hex(0x3a3f4a), 1.3);
    if (f == 4 || f == 5) {
        starPath(cr, 18 + recoil, 0, f == 4 ? 6 : 4, 2, 6);
        setColor(cr, pal::yellow);
        cairo_fill(cr);
    }
    ellipsePath(cr, 0, 0, 9, 9);
    rGradient(cr, -3, -3, 11, hex(0xf0f4f8), hex(0xe05a3a));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The eye blinks with every other idle frame and stays lit while firing.
    bool lit = f >= 4 || f % 2 == 0;
    ellipsePath(cr, 3, 0, 3, 3);
    setColor(cr, lit ? hex(0xff2a2a) : hex(0x6a1a1a));
    cairo_fill(cr);
    cairo_restore(cr);
}

static void drawTeleport(cairo_t* cr, int w, int h) {
    // The radius comes from the shorter side, less one pixel, so the ring stays round and inside
    // the picture.
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    rGradient(cr, cx, cy, r, hex(0xe0f8ff), hex(0x6a3ae0), 0.0);
    ellipsePath(cr, cx, cy, r, r);
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, r - 1, r - 1);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    // Keeps the circle so that the narrower cyan stroke lies on top of the ink one and leaves a
    // dark rim on both sides.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x40f0e0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int k = 0; k < 3; k++) {
        // Three arcs with radii of 0.35, 0.53 and 0.71 of r, each a bit more than a half turn long
        // and rotated 2.1 radians further, form the swirl. The stroke in each round clears the
        // path, so no lines join the arcs.
        cairo_arc(cr, cx, cy, r * (0.35 + 0.18 * k), k * 2.1, k * 2.1 + 3.4);
        setColor(cr, pal::white, 0.8 - 0.2 * k);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// A pipe mouth of w x h whose opening faces `dir`.
static void drawPipe(cairo_t* cr, int w, int h, int dir) {
    // Left and right pipes lie flat; every other direction is drawn upright.
    bool horiz = dir == 4 || dir == 6;
    cairo_save(cr);
    // body
    if (horiz) {
        cairo_rectangle(cr, 0, 5, w, h - 10);
        vGradient(cr, 5, h - 5, hex(0x8ad06a), hex(0x3a7a2a));
    } else {
        cairo_rectangle(cr, 5, 0, w - 10, h);
        // vGradient runs only from top to bottom, so the upright pipe builds its own from left to
        // right. The numbers are the same two greens as in the flat case and should change with
        // them.
        cairo_pattern_t* p = cairo_pattern_create_linear(5, 0, w - 5, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.54, 0.82, 0.42);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.23, 0.48, 0.16);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    }
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // rim at the mouth and the dark opening
    double rx = dir == 6 ? w - 10 : 0, ry = dir == 2 ? h - 10 : 0;
    // The rim takes 10 pixels along the pipe and its full width across. It sits at the far end for
    // right and down, and at the origin for left and up.
    double rw = horiz ? 10 : w, rh = horiz ? h : 10;
    roundRect(cr, rx + 1, ry + 1, rw - 2, rh - 2, 3);
    fillOutlined(cr, hex(0x6ab04a), 1.5);
    // The opening keeps 7 pixels clear on both sides. In a pipe 14 wide or less its radius is not
    // positive, and ellipsePath then adds nothing.
    if (horiz)
        ellipsePath(cr, rx + 5, h / 2.0, 3, h / 2.0 - 7);
    else
        ellipsePath(cr, w / 2.0, ry + 5, w / 2.0 - 7, 3);
    setColor(cr, hex(0x10180c));
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- one level -----------------------------------------------------------------------------------
static uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s)
        h = (h ^ (unsigned char)c) * 1099511628211ull;
    // Forces the lowest bit on, so the hash can never be zero; a zero state would make rnext
    // return nothing but zeros.
    return h | 1;
}

// Takes the direction from a word anywhere in the name, in numeric keypad style: 2 down, 4 left, 6
// right, and 8 for up or a name without any of these words.
static int dirOf(const std::string& kind) {
    if (kind.find("down") != std::string::npos) return 2;
    if (kind.find("left") != std::string::npos) return 4;
    if (kind.find("right") != std::string::npos) return 6;
    return 8;
}

static void makeLevel(const LevelFile& lf, std::set<std::string>& done) {
    // If a level names several backgrounds, the last one counts.
    std::string bgName;
    for (const LevelRecord& r : lf.records)
        if (r.keyword == "SETPLOCHA") bgName = r.name;
    // "lvl-THEME-bg.png"
    char themeName[64] = "";
    // The width 63 leaves room for the terminating zero in the buffer. A level without a
    // background record has an empty name, fails here and is skipped along with its objects.
    if (sscanf(bgName.c_str(), "lvl-%63[a-z0-9]-bg.png", themeName) != 1) {
        fprintf(stderr, "artgen: %s: background %s is not lvl-THEME-bg.png\n", lf.file.c_str(),
                bgName.c_str());
        return;
    }
    const Theme* t = findTheme(themeName);
    // Without a theme there are no colours to draw with, so none of this level's pictures are
    // made.
    if (!t) {
        fprintf(stderr, "artgen: %s: unknown theme %s\n", lf.file.c_str(), themeName);
        return;
    }
    cairo_surface_t* bg = newSurface(640, 480, true);
    cairo_t* cr = cairo_create(bg);
    drawFloor(cr, *t, hashName(bgName));
    // soft shadows of the blocking walls fall to the lower right
    for (const LevelRecord& r : lf.records)
        if (r.keyword == "ADD" && r.v.size() >= 9 && r.v[0] >= 0 && r.v[2] < 600 && r.v[3] < 400) {
            // Only boxes with x not below 0, narrower than 600 and lower than 400 get this far, so
            // a blocker about the size of the field does not darken the entire floor.
            if (r.name.find("tree") != std::string::npos) {
                // a tree's blocking box is its trunk's foot: a round soft shadow, not a slab
                for (int k = 3; k >= 1; k--) {
                    // Three ellipses from large to small, 22 down to 14 wide from the centre,
                    // overlap into a soft edge. In the middle their alphas of 0.09 add up to about
                    // 0.25.
                    ellipsePath(cr, r.v[0] + r.v[2] / 2.0 + 3, r.v[1] + r.v[3] - 2, 10 + 4 * k, 3 + 1.5 * k);
                    setColor(cr, pal::ink, 0.09);
                    cairo_fill(cr);
                }
                continue;
            }
            roundRect(cr, r.v[0] + 4, r.v[1] + 4, r.v[2], r.v[3], 4);
            setColor(cr, pal::ink, 0.35);
            cairo_fill(cr);
        }
    // Drawing on the background ends here, but the surface stays alive because the animated
    // objects below copy pieces of it.
    cairo_destroy(cr);
    cairo_surface_flush(bg);

    std::string prefix = std::string("lvl-") + t->name + "-";
    for (const LevelRecord& r : lf.records) {
        const std::string& n = r.name;
        // Skips pictures of other themes, the background itself and names already handled. `done`
        // is shared by all levels, so a picture used by several of them is drawn once, with the
        // numbers of the first record.
        if (n.compare(0, prefix.size(), prefix) != 0 || n == bgName || done.count(n)) continue;
        if (r.keyword != "ADD" && r.keyword != "ANIMACIA" && r.keyword != "ROBOT" &&
            r.keyword != "TELEPORT" && r.keyword != "TRUBKA")
            continue;
        // Cuts off the prefix and the four characters of the extension: "lvl-ice-urn2.png" leaves
        // "urn2", and the loop below reduces that to "urn".
        std::string kind = n.substr(prefix.size(), n.size() - prefix.size() - 4);
        // A picture without transparency copies the floor of its own place: a second bush elsewhere is
        // "bush2", drawn the same way over its own floor.
        while (!kind.empty() && isdigit((unsigned char)kind.back()))
            kind.pop_back();
        done.insert(n);
        if (r.keyword == "ADD") {
            if (r.v.size() < 9) continue;
            // Numbers 6 and 7 are the size of the picture. They are separate from the blocking box
            // in numbers 0 to 3, which was used for the shadow, so a tree can be much larger than
            // the spot it blocks.
            int w = r.v[6], h = r.v[7];
            // The surface is transparent, unlike the animated strips. A kind that is not tree,
            // carpet or mosaic is drawn as a wall, so a misspelt name shows up as a wall block.
            cairo_surface_t* s = newSurface(w, h);
            cairo_t* c = cairo_create(s);
            if (kind == "tree")
                drawTree(c, w, h);
            else if (kind == "carpet")
                drawCarpet(c, w, h);
            else if (kind == "mosaic")
                drawMosaic(c, w, h);
            else
                drawWall(c, *t, w, h, hashName(n));
            cairo_destroy(c);
            savePng(s, n);
        } else if (r.keyword == "ANIMACIA" || r.keyword == "ROBOT") {
            // drawn without transparency: every frame lies on the floor it stands on
            if (r.v.size() < 7) continue;
            int x = r.v[0], y = r.v[1], w = r.v[2], h = r.v[3];
            // The strip must hold the longer of the two frame numbers, so the larger one sets its
            // length.
            int frames = std::max(r.v[5], r.v[6]);
            // Refuses empty sizes and absurd frame numbers before they turn into a surface width.
            if (w <= 0 || h <= 0 || frames <= 0 || frames > 64) continue;
            cairo_surface_t* s = newSurface(w * frames, h, true);
            cairo_t* c = cairo_create(s);
            for (int f = 0; f < frames; f++) {
                cairo_save(c);
                // The frames lie side by side in one strip. The clip stops flying shards or leaves
                // from spilling into the neighbouring frame.
                cairo_rectangle(c, f * w, 0, w, h);
                cairo_clip(c);
                // Shifts the background so that the object's place in the level lands on this
                // frame: with x = 100, w = 40 and f = 2 the offset is -20, and background column
                // 100 falls on strip column 80.
                cairo_set_source_surface(c, bg, f * w - x, -y);
                cairo_paint(c);
                // From here on the draw functions can treat the corner of their frame as (0, 0).
                cairo_translate(c, f * w, 0);
                // A robot faces as its ninth number says; older or shorter records without it fall
                // back to the direction word in the name.
                if (r.keyword == "ROBOT")
                    drawRobot(c, f, w, h, r.v.size() > 8 ? r.v[8] : dirOf(kind));
                else if (kind == "crate")
                    drawCrate(c, f, w, h);
                else if (kind == "iceblock")
                    drawIceBlock(c, f, w, h);
                else if (kind == "urn")
                    drawUrn(c, f, w, h);
                else if (kind == "shrub")
                    drawShrub(c, f, w, h);
                else if (kind == "reeds")
                    drawReeds(c, f, w, h);
                else
                    drawBush(c, f, w, h);
                cairo_restore(c);
            }
            cairo_destroy(c);
            savePng(s, n);
        } else {
            if (r.v.size() < 4) continue;
            // Teleports and pipes are single transparent pictures with their size in numbers 2 and
            // 3. A pipe's direction is the fifth number if there is one, otherwise it comes from
            // the name.
            int w = r.v[2], h = r.v[3];
            cairo_surface_t* s = newSurface(w, h);
            cairo_t* c = cairo_create(s);
            if (r.keyword == "TELEPORT")
                drawTeleport(c, w, h);
            else
                drawPipe(c, w, h, r.v.size() > 4 ? r.v[4] : dirOf(kind));
            cairo_destroy(c);
            savePng(s, n);
        }
    }
    // Comes last because savePng destroys the surface that the object frames were copying from.
    savePng(bg, bgName);
}

void makeLevelArt(const std::string& levelDir) {
    // Lives across all levels, so a picture shared by several files is drawn only for the first of
    // them in name order.
    std::set<std::string> done;
    for (const LevelFile& lf : readLevels(levelDir))
        makeLevel(lf, done);
}

// ---- previews ------------------------------------------------------------------------------------
// The preview is the level drawn as the match draws it (without players), scaled into 160x105.
static cairo_surface_t* loadPicture(const std::string& name) {
    // Reads what an earlier step has written to the output directory. The caller owns the surface;
    // null means the file could not be read.
    std::string path = outDir() + "/image/" + name;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Draws the w x h part of a picture that starts at column sx. The callers here pass 0, which shows
// the first frame of a strip. A picture that cannot be loaded leaves its place unchanged.
static void blitPart(cairo_t* cr, const std::string& name, int x, int y, int sx, int w, int h) {
    cairo_surface_t* p = loadPicture(name);
    if (!p) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Moving the source left by sx brings the wanted column to x, and the clip hides the rest of
    // the strip.
    cairo_set_source_surface(cr, p, x - sx, y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(p);
}

void makePreviews(const std::string& levelDir) {
    for (const LevelFile& lf : readLevels(levelDir)) {
        std::string screen, shadow;
        // The preview shows the upper 430 rows; the lowest 50 of the 480 high background are cut
        // off.
        cairo_surface_t* full = newSurface(640, 430, true);
        cairo_t* cr = cairo_create(full);
        // Shows through wherever no background picture could be drawn.
        setColor(cr, pal::ink);
        cairo_paint(cr);
        // layer 0 first, then the rest, in file order
        for (int pass = 0; pass < 2; pass++)
            for (const LevelRecord& r : lf.records) {
                const std::vector<int>& v = r.v;
                // The background is painted when its record comes up, so in the level file it has
                // to stand before the layer 0 pictures and teleports or it would cover them.
                if (pass == 0 && r.keyword == "SETPLOCHA") blitPart(cr, r.name, 0, 0, 0, 640, 480);
                if (pass == 0 && r.keyword == "SCREEN") screen = r.name;
                if (pass == 0 && r.keyword == "SCREENSHADOW") shadow = r.name;
                // Number 8 is the layer: pictures with 0 belong to the first pass and all others
                // to the second, so each is drawn exactly once.
                if (r.keyword == "ADD" && v.size() >= 9 && (v[8] == 0) == (pass == 0))
                    blitPart(cr, r.name, v[4], v[5], 0, v[6], v[7]);
                // Teleports lie flat on the floor and therefore go into the first pass, under
                // walls and robots.
                if (pass == 0 && r.keyword == "TELEPORT" && v.size() >= 4)
                    blitPart(cr, r.name, v[0], v[1], 0, v[2], v[3]);
                if (pass == 1 && (r.keyword == "ANIMACIA" || r.keyword == "ROBOT" || r.keyword == "TRUBKA") &&
                    v.size() >= 4)
                    blitPart(cr, r.name, v[0], v[1], 0, v[2], v[3]);
            }
        cairo_destroy(cr);
        // Makes up to two pictures from the same full-size drawing, the normal one and a darkened
        // one. A level that does not name one of them simply goes without it.
        for (int dim = 0; dim < 2; dim++) {
            const std::string& name = dim ? shadow : screen;
            if (name.empty()) continue;
            cairo_surface_t* s = newSurface(160, 105, true);
            cairo_t* c = cairo_create(s);
            // The factors are 0.25 across and about 0.244 down, so the preview is squashed very
            // slightly to fill 160x105.
            cairo_scale(c, 160.0 / 640.0, 105.0 / 430.0);
            cairo_set_source_surface(c, full, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
            cairo_paint(c);
            // Drops the scale, so the veil and the frame are measured in preview pixels.
            cairo_identity_matrix(c);
            if (dim) {
                cairo_rectangle(c, 0, 0, 160, 105);
                setColor(c, hex(0x101020), 0.6);
                cairo_fill(c);
            }
            // A line of width 2 centred one pixel inside the border covers exactly the outer two
            // pixels on each side.
            cairo_rectangle(c, 1, 1, 158, 103);
            setColor(c, dim ? hex(0x50506a) : pal::yellow);
            cairo_set_line_width(c, 2);
            cairo_stroke(c);
            cairo_destroy(c);
            savePng(s, name);
        }
        // savePng took only the small pictures, so the full-size one is released here.
        cairo_surface_destroy(full);
    }
}
