// Players, projectiles, items, explosions and the weapon and bonus icons.
#include "art.h"

#include <cmath>
#include <cstdio>

// ---- player figures ------------------------------------------------------------------------------
struct Outfit {
    // figure mixes the body, belt, arm and cap shades from these two colours with lighten and
    // darken, so an outfit needs nothing else.
    Rgb body, cap;
};
static const Rgb SKIN = hex(0xf6c79a);

static Outfit outfit(int set) {
    switch (set) {
    case 0:
        return {pal::red, hex(0xffd23a)};
    case 1:
        return {pal::blue, hex(0xff8a2a)};
    case 2:
        return {pal::green, hex(0x8a3ee0)};
    default:
        return {pal::yellow, hex(0x2a8ae8)};
    }
}

// Strokes the same line twice: 5 wide in ink, then 2.5 wide in grey, which leaves a dark rim of
// 1.25 on both sides. The round caps reach half the width past the end points, so a barrel ending
// at y = 8 goes up to 5.5.
static void gun(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // a short dark barrel with a light tip
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    setColor(cr, hex(0x6b7686));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// One figure of a 40x54 frame: dir 8 up, 4 left, 2 down, 6 right; phase 0..7 of the walk.
void figure(cairo_t* cr, double ox, double oy, int dir, int phase, int set) {
    Outfit o = outfit(set);
    // One sine period covers the 8 phases, so the walk loops. s is 1 at phase 2 and -1 at phase 6,
    // the two widest steps; bob is -1.5 at both, which lifts the body because y grows downwards.
    double s = sin(phase * M_PI / 4), bob = -fabs(s) * 1.5;
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    bool side = dir == 4 || dir == 6;
    // The shift has to come before the flip: together they send x to 40 - x, so a barrel end at 38
    // lands at 2, inside the frame. The code below then needs one side view, facing right.
    if (dir == 4) { // left is the mirror of right
        cairo_translate(cr, 40, 0);
        cairo_scale(cr, -1, 1);
    }
    // shadow on the floor
    ellipsePath(cr, 20, 51, 13, 3);
    setColor(cr, pal::ink, 0.3);
    cairo_fill(cr);
    // feet
    Rgb shoe = hex(0x3a2c26);
    // The feet slide against each other: at phase 2 the far one is at x = 15 and the near one at
    // 27, at phase 6 they are at 25 and 17. The far shoe is darker and drawn first, so the near
    // one covers it where they cross.
    if (side) {
        ellipsePath(cr, 20 - 5 * s, 49, 5, 3.2);
        fillOutlined(cr, darken(shoe, 0.2), 1.2);
        ellipsePath(cr, 20 + 5 * s + 2, 49, 5, 3.2);
        fillOutlined(cr, shoe, 1.2);
    } else {
        // From the front or back the feet lift instead. The max with 0 raises one at a time: the
        // left one of the picture in phases 1..3, up to y = 46.5 at phase 2, the other in phases
        // 5..7.
        ellipsePath(cr, 13, 49 - std::max(0.0, s) * 2.5, 4.5, 3.2);
        fillOutlined(cr, shoe, 1.2);
        ellipsePath(cr, 27, 49 - std::max(0.0, -s) * 2.5, 4.5, 3.2);
        fillOutlined(cr, shoe, 1.2);
    }
    // Shadow and feet are drawn by now, so the bob leaves them in place and moves just what
    // follows.
    cairo_translate(cr, 0, bob);
    // gun behind the body when walking up
    if (dir == 8) gun(cr, 29, 30, 29, 8);
    // body
    ellipsePath(cr, 20, 37, 12.5, 10.5);
    vGradient(cr, 26, 48, lighten(o.body, 0.2), darken(o.body, 0.25));
    // The preserve variant keeps the ellipse as the current path for the outline; a plain
    // cairo_fill would clear it and the stroke would have nothing to draw.
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // belt
    cairo_save(cr);
    // The belt is a bar as wide as the frame, cut to the body by the clip. A further clip could
    // not widen this one again, so the save and restore around it are what let the head be drawn
    // outside the body.
    ellipsePath(cr, 20, 37, 12.5, 10.5);
    cairo_clip(cr);
    setColor(cr, darken(o.body, 0.55));
    cairo_rectangle(cr, 0, 39, 40, 3);
    cairo_fill(cr);
    cairo_restore(cr);
    // head
    ellipsePath(cr, 20, 19, 11, 10.5);
    vGradient(cr, 9, 30, lighten(SKIN, 0.15), darken(SKIN, 0.12));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // cap
    cairo_save(cr);
    ellipsePath(cr, 20, 19, 11, 10.5);
    cairo_clip(cr);
    // The head spans y 8.5..29.5. From the front or side the cap ends at 15, above the eyes; from
    // behind it comes down to 26 and leaves a strip of neck. Gradient, brim line and peak all
    // follow this value.
    double capLow = dir == 8 ? 26 : 15;
    cairo_rectangle(cr, 0, 0, 40, capLow);
    vGradient(cr, 8, capLow, lighten(o.cap, 0.2), darken(o.cap, 0.15));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 9.2, capLow);
    cairo_line_to(cr, 30.8, capLow);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.2);
    if (dir != 8) cairo_stroke(cr);
    // From behind, the brim line is built but not stroked, so it is still the current path here.
    // Dropping it keeps it from being drawn as part of the next shape.
    cairo_new_path(cr);
    if (side) { // peak of the cap
        roundRect(cr, 24, capLow - 2.5, 10, 4, 2);
        fillOutlined(cr, darken(o.cap, 0.1), 1.2);
    } else if (dir == 2) {
        ellipsePath(cr, 20, capLow + 0.5, 8, 2.2);
        fillOutlined(cr, darken(o.cap, 0.1), 1.2);
    }
    // face
    if (dir == 2) {
        for (int e = -1; e <= 1; e += 2) {
            ellipsePath(cr, 20 + e * 4.2, 21, 2.6, 3.2);
            fillOutlined(cr, pal::white, 1.0);
            ellipsePath(cr, 20 + e * 4.0, 21.8, 1.3, 1.6);
            setColor(cr, pal::ink);
            cairo_fill(cr);
        }
        cairo_arc(cr, 20, 24.5, 3.2, 0.2 * M_PI, 0.8 * M_PI);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else if (side) {
        ellipsePath(cr, 25.5, 20.5, 2.4, 3.1);
        fillOutlined(cr, pal::white, 1.0);
        ellipsePath(cr, 26.5, 21.2, 1.2, 1.6);
        setColor(cr, pal::ink);
        cairo_fill(cr);
        cairo_move_to(cr, 27, 26);
        cairo_line_to(cr, 30, 25.5);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // arms and gun
    Rgb arm = darken(o.body, 0.1);
    // Facing down or sideways, the hand is drawn after the gun to cover its rear end. From behind,
    // the gun is already under the body and just its hand is added. The free arm moves up and down
    // by 1 with s.
    if (dir == 2) {
        gun(cr, 24, 38, 24, 50);
        ellipsePath(cr, 24, 38, 3.5, 3.5);
        fillOutlined(cr, SKIN, 1.2);
        ellipsePath(cr, 8.5, 37 + s, 3.2, 3.2);
        fillOutlined(cr, arm, 1.2);
    } else if (dir == 8) {
        ellipsePath(cr, 29, 31, 3.2, 3.2);
        fillOutlined(cr, arm, 1.2);
        ellipsePath(cr, 8.5, 36 + s, 3.2, 3.2);
        fillOutlined(cr, arm, 1.2);
    } else {
        gun(cr, 24, 36, 38, 36);
        ellipsePath(cr, 23, 36.5, 3.6, 3.6);
        fillOutlined(cr, SKIN, 1.2);
    }
    cairo_restore(cr);
}

static void makePlayers() {
    static const int dirs[4] = {8, 4, 2, 6}; // pom1 up, pom2 left, pom3 down, pom4 right
    // Sixteen strips, one per direction and outfit, with the phases side by side (8 * 40 = 320). d
    // = 1 and set = 2 give pom2c.png: the digit follows the order of dirs, so reordering that
    // array changes which picture a name holds.
    for (int d = 0; d < 4; d++)
        for (int set = 0; set < 4; set++) {
            cairo_surface_t* s = newSurface(320, 54);
            cairo_t* cr = cairo_create(s);
            for (int f = 0; f < 8; f++)
                figure(cr, f * 40, 0, dirs[d], f, set);
            cairo_destroy(cr);
            char name[32];
            snprintf(name, sizeof name, "pom%d%c.png", d + 1, 'a' + set);
            savePng(s, name);
        }
    // the cross of a fallen player: a little stone cross on a mound
    cairo_surface_t* s = newSurface(30, 40);
    cairo_t* cr = cairo_create(s);
    ellipsePath(cr, 15, 35, 13, 4.5);
    fillOutlined(cr, hex(0x7a5a3a), 1.2);
    cairo_move_to(cr, 12, 34);
    cairo_line_to(cr, 12, 16);
    cairo_line_to(cr, 5, 16);
    cairo_line_to(cr, 5, 10);
    cairo_line_to(cr, 12, 10);
    cairo_line_to(cr, 12, 3);
    cairo_line_to(cr, 18, 3);
    cairo_line_to(cr, 18, 10);
    cairo_line_to(cr, 25, 10);
    cairo_line_to(cr, 25, 16);
    cairo_line_to(cr, 18, 16);
    cairo_line_to(cr, 18, 34);
    cairo_close_path(cr);
    vGradient(cr, 3, 34, hex(0xe4e8ee), hex(0x8d96a4));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    savePng(s, "kriz.png");
}

// ---- projectiles ---------------------------------------------------------------------------------
static void glowCapsule(cairo_t* cr, double w, double h, Rgb core, Rgb edge) {
    roundRect(cr, 0, 0, w, h, std::min(w, h) / 2);
    setColor(cr, edge, 0.9);
    cairo_fill(cr);
    // The core is inset by 2 at the ends and by 1 along the sides, whichever way the capsule lies:
    // 20x5 leaves 16x3 at (2, 1), 5x20 leaves 3x16 at (1, 2).
    roundRect(cr, w > h ? 2 : 1, w > h ? 1 : 2, w > h ? w - 4 : w - 2, w > h ? h - 2 : h - 4, 1);
    setColor(cr, core);
    cairo_fill(cr);
}

static void makeProjectiles() {
    // The bullet's box is 5x5, but at 1x that reads like a flower dot: the picture is 9x9, drawn centred
    // on the box, pixel by pixel. A dark outline shows it on light floors, a hot body on dark ones.
    cairo_surface_t* s = newSurface(9, 9);
    cairo_t* cr = cairo_create(s);
    static const char* const vzor[9] = {"..KKKKK..", ".KOOOOOK.", "KOYYYYYOK", "KOYWWWYOK", "KOYWWWYOK",
                                        "KOYWWWYOK", "KOYYYYYOK", ".KOOOOOK.", "..KKKKK.."};
    // The squares lie on whole pixels, so no edge gets smoothed. A dot leaves its pixel untouched,
    // and a letter other than K, O or Y takes the last colour, near-white.
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 9; x++) {
            char c = vzor[y][x];
            if (c == '.') continue;
            cairo_rectangle(cr, x, y, 1, 1);
            setColor(cr, c == 'K'   ? hex(0x1a0c00)
                         : c == 'O' ? hex(0xff7a10)
                         : c == 'Y' ? hex(0xffe23a)
                                    : hex(0xfffbe8));
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    savePng(s, "strela.png");

    s = newSurface(20, 5);
    cr = cairo_create(s);
    glowCapsule(cr, 20, 5, hex(0xfff0f8), hex(0xff2a6a));
    cairo_destroy(cr);
    savePng(s, "lasserX.png");
    s = newSurface(5, 20);
    cr = cairo_create(s);
    glowCapsule(cr, 5, 20, hex(0xfff0f8), hex(0xff2a6a));
    cairo_destroy(cr);
    savePng(s, "lasserY.png");

    // The bomb-ball: a round armoured ball with a pulsing core, on transparency so it reads as a ball.
    s = newSurface(60, 20);
    cr = cairo_create(s);
    for (int f = 0; f < 3; f++) {
        double x = f * 20;
        // Radius 9.2 plus half of the 1.4 outline makes 9.9, just inside the 20-pixel cell, so
        // neighbouring frames do not touch.
        ellipsePath(cr, x + 10, 10, 9.2, 9.2);
        rGradient(cr, x + 7, 6.5, 11, hex(0x8a90a0), hex(0x23262e), 1);
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        double r = 3.6 + f * 0.9;
        rGradient(cr, x + 10, 10, r, hex(0xfffbe0), hex(0xff5a1a), 1);
        ellipsePath(cr, x + 10, 10, r, r);
        cairo_fill(cr);
        ellipsePath(cr, x + 6.5, 5.5, 2.2, 1.4); // shine
        setColor(cr, pal::white, 0.7);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    savePng(s, "bomb-ball.png");
}

// ---- weapons and bonuses -------------------------------------------------------------------------
// Draws weapon `code` (0..6) into a 50x20 box at (x, y).
static void weapon(cairo_t* cr, int code, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    Rgb metal = hex(0x5d6878), wood = hex(0xa4622e);
    // Draws a 22x13 pistol, scaled by sc, with its top left corner at (px, py). It works inside a
    // save of its own, so case 1 can call it twice without the second pistol inheriting the first
    // one's shift and scale.
    auto pistol = [&](double px, double py, double sc) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, sc, sc);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 22, 0);
        cairo_line_to(cr, 22, 5);
        cairo_line_to(cr, 9, 5);
        cairo_line_to(cr, 7, 13);
        cairo_line_to(cr, 1, 13);
        cairo_line_to(cr, 3, 5);
        cairo_line_to(cr, 0, 5);
        cairo_close_path(cr);
        vGradient(cr, 0, 13, lighten(metal, 0.35), darken(metal, 0.2));
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        // The scale applies to line widths too; dividing by sc cancels that, so the outline stays
        // 1.3 at both 0.95 and 1.05.
        cairo_set_line_width(cr, 1.3 / sc);
        cairo_stroke(cr);
        cairo_rectangle(cr, 2, 6, 4, 6);
        setColor(cr, wood);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    switch (code) {
    case 0:
        pistol(13, 3, 1.05);
        break;
    case 1:
        pistol(3, 2, 0.95);
        pistol(23, 5, 0.95);
        break;
    case 2: // shotgun: long double barrel and a wooden stock
        // The stock goes first: it reaches x = 18 while the barrels start at 16, so they cover the
        // joint.
        cairo_move_to(cr, 2, 8);
        cairo_line_to(cr, 16, 6);
        cairo_line_to(cr, 18, 12);
        cairo_line_to(cr, 4, 16);
        cairo_close_path(cr);
        fillOutlined(cr, wood, 1.3);
        roundRect(cr, 16, 5, 32, 4, 1);
        fillOutlined(cr, metal, 1.3);
        roundRect(cr, 16, 9, 28, 3.5, 1);
        fillOutlined(cr, darken(metal, 0.2), 1.3);
        roundRect(cr, 22, 12, 12, 4, 1.5);
        fillOutlined(cr, wood, 1.2);
        break;
    case 3: // sub-machine gun: compact body, long magazine
        roundRect(cr, 8, 4, 30, 7, 2);
        fillOutlined(cr, metal, 1.3);
        roundRect(cr, 38, 6, 10, 3, 1);
        fillOutlined(cr, darken(metal, 0.2), 1.2);
        cairo_move_to(cr, 22, 11);
        cairo_line_to(cr, 27, 11);
        cairo_line_to(cr, 29, 19);
        cairo_line_to(cr, 24, 19);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0x2f3540), 1.2);
        cairo_move_to(cr, 10, 11);
        cairo_line_to(cr, 15, 11);
        cairo_line_to(cr, 13, 17);
        cairo_line_to(cr, 8, 17);
        cairo_close_path(cr);
        fillOutlined(cr, wood, 1.2);
        roundRect(cr, 1, 5, 8, 4, 1);
        fillOutlined(cr, hex(0x2f3540), 1.2);
        break;
    case 4: // laser gun: bulbous body with glowing coils
        roundRect(cr, 4, 4, 30, 11, 5);
        vGradient(cr, 4, 15, hex(0xe8f4ff), hex(0x6a86a8));
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        for (int k = 0; k < 3; k++) {
            roundRect(cr, 10 + k * 6, 5.5, 3, 8, 1);
            setColor(cr, hex(0x2ae8d0));
            cairo_fill(cr);
        }
        roundRect(cr, 34, 7, 13, 5, 2);
        fillOutlined(cr, hex(0x2ae8d0), 1.2);
        roundRect(cr, 8, 14, 6, 5, 1);
        fillOutlined(cr, metal, 1.2);
        break;
    case 5: // bomb-ball launcher: a fat tube with a ball at its mouth
        roundRect(cr, 3, 5, 34, 10, 3);
        vGradient(cr, 5, 15, hex(0x9aa86a), hex(0x4e5a2c));
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        cairo_rectangle(cr, 12, 15, 5, 4);
        fillOutlined(cr, metal, 1.2);
        // The ball spans x 34..48 and is drawn last, so it hides the end of the tube at 37.
        shinyBall(cr, 41, 10, 7, hex(0xff6a1a));
        break;
    default: { // bomb: round, black, with a lit fuse
        shinyBall(cr, 22, 11, 8, hex(0x3a3a48));
        cairo_move_to(cr, 27, 4);
        cairo_curve_to(cr, 30, 0, 34, 2, 35, 4);
        setColor(cr, hex(0x9a7a50));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        starPath(cr, 36, 4, 4, 1.6, 5);
        setColor(cr, pal::yellow);
        cairo_fill(cr);
        drawText(cr, "x3", 40, 18, 8, true, pal::white, ALIGN_LEFT, 2);
        break;
    }
    }
    cairo_restore(cr);
}

// Draws bonus `code` (8..13) into a 20x20 box at (x, y).
static void bonus(cairo_t* cr, int code, double x, double y) {
    static const Rgb disc[6] = {hex(0xf28c28), hex(0xf5b935), hex(0xe8403a),
                                hex(0x9a54d6), hex(0x5ab0e8), hex(0x4c5a78)};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // code must be 8..13: it picks the colour before the switch runs, so the default case there
    // does not make other numbers valid. Code 10 takes disc[2], the red one.
    Rgb c = disc[code - 8];
    ellipsePath(cr, 10, 10, 9, 9);
    rGradient(cr, 8, 7, 10, lighten(c, 0.4), darken(c, 0.2));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    switch (code) {
    case 8: // speed: lightning bolt
        cairo_move_to(cr, 12, 3);
        cairo_line_to(cr, 6, 11);
        cairo_line_to(cr, 10, 11);
        cairo_line_to(cr, 8, 17);
        cairo_line_to(cr, 14, 9);
        cairo_line_to(cr, 10, 9);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xfff6a0), 1.0);
        break;
    case 9: // ammunition: three cartridges
        for (int k = 0; k < 3; k++) {
            double bx = 5 + k * 4;
            roundRect(cr, bx, 6, 3, 9, 1.4);
            fillOutlined(cr, hex(0xd08a2a), 0.8);
            ellipsePath(cr, bx + 1.5, 6.5, 1.5, 2);
            setColor(cr, hex(0xe0e4ea));
            cairo_fill(cr);
        }
        break;
    case 10: // four-way fire: four arrows
        for (int k = 0; k < 4; k++) {
            // One upward arrow, turned by 0, 90, 180 and 270 degrees about the disc's centre. The
            // save and restore inside the loop keep the turns from adding up, and the shift must
            // precede the rotation, or the arrows would turn about the box's corner.
            cairo_save(cr);
            cairo_translate(cr, 10, 10);
            cairo_rotate(cr, k * M_PI / 2);
            cairo_move_to(cr, 0, -8);
            cairo_line_to(cr, 3, -4.5);
            cairo_line_to(cr, 1, -4.5);
            cairo_line_to(cr, 1, -1.5);
            cairo_line_to(cr, -1, -1.5);
            cairo_line_to(cr, -1, -4.5);
            cairo_line_to(cr, -3, -4.5);
            cairo_close_path(cr);
            setColor(cr, pal::white);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        break;
    case 11: // teleport: a swirl
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Two turns in straight steps of 0.2 radians. At the last step, a = 12.4, the radius is
        // 7.82; with half the line width that makes 8.62, still inside the disc's 9. The test for
        // a == 0 is exact because the loop starts there.
        for (double a = 0; a < 4 * M_PI; a += 0.2) {
            double r = 1 + a * 0.55;
            if (a == 0)
                cairo_move_to(cr, 10 + r * cos(a), 10 + r * sin(a));
            else
                cairo_line_to(cr, 10 + r * cos(a), 10 + r * sin(a));
        }
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        break;
    case 12: // ghost
        cairo_move_to(cr, 5, 16);
        cairo_line_to(cr, 5, 9);
        cairo_arc(cr, 10, 9, 5, M_PI, 2 * M_PI);
        cairo_line_to(cr, 15, 16);
        cairo_line_to(cr, 13.3, 14.5);
        cairo_line_to(cr, 11.6, 16);
        cairo_line_to(cr, 10, 14.5);
        cairo_line_to(cr, 8.4, 16);
        cairo_line_to(cr, 6.7, 14.5);
        cairo_close_path(cr);
        fillOutlined(cr, pal::white, 1.0);
        // Both eyes go into one path and one fill, which relies on ellipsePath adding to the path
        // instead of replacing it.
        ellipsePath(cr, 8.3, 9.5, 1, 1.4);
        ellipsePath(cr, 11.7, 9.5, 1, 1.4);
        setColor(cr, pal::ink);
        cairo_fill(cr);
        break;
    default: // invisibility: an eye crossed out
        cairo_move_to(cr, 3, 10);
        cairo_curve_to(cr, 7, 4, 13, 4, 17, 10);
        cairo_curve_to(cr, 13, 16, 7, 16, 3, 10);
        cairo_close_path(cr);
        fillOutlined(cr, pal::white, 1.0);
        ellipsePath(cr, 10, 10, 2.5, 2.5);
        setColor(cr, pal::ink);
        cairo_fill(cr);
        cairo_move_to(cr, 4, 16);
        cairo_line_to(cr, 16, 4);
        setColor(cr, pal::red);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
}

// Turns a picture into its disabled look: grey and faded.
static void fadeToGrey(cairo_surface_t* s) {
    // The pixels are edited directly, so the flush first completes pending drawing, and
    // cairo_surface_mark_dirty at the end tells cairo that they changed. makeIcons destroys its
    // context before it calls this.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // The stride counts bytes and may exceed w * 4, so the row is found on the byte
            // pointer and just x counts in pixels. The shifts need 32-bit pixels with alpha in the
            // top byte.
            uint32_t* p = (uint32_t*)(d + y * stride) + x;
            uint32_t a = *p >> 24, r = (*p >> 16) & 255, g = (*p >> 8) & 255, b = *p & 255;
            // The weights add up to 100. The next line squeezes the grey into 20 to 80 percent of
            // alpha: opaque white becomes 153 + 51 = 204, opaque black 51. A transparent pixel
            // stays 0, and alpha is kept, so the shape of the picture does not change.
            uint32_t l = (r * 30 + g * 59 + b * 11) / 100;
            l = l * 6 / 10 + a * 2 / 10; // premultiplied: keep within alpha
            if (l > a) l = a;
            *p = (a << 24) | (l << 16) | (l << 8) | l;
        }
    cairo_surface_mark_dirty(s);
}

// Indexed by the code that weapon takes, so the order must match its cases; BONUS_FILES goes by
// code - 8 in the same way.
static const char* WEAPON_FILES[7] = {"pistole",  "pistole-dual", "brokovnica", "samopal",
                                      "lasergun", "bomb-ball",    "bomba"};
static const char* BONUS_FILES[6] = {"rychlost", "naboje", "4x", "teleport", "duch", "nevyditelny"};

static void makeIcons() {
    for (int code = 0; code < 7; code++)
        for (int cb = 0; cb < 2; cb++) {
            // Code 0 gets no grey picture, so this loop writes 13 files. code = 1 with cb = 1
            // gives cb.ikonka.pistole-dual.png.
            if (cb && code == 0) continue;
            cairo_surface_t* s = newSurface(50, 20);
            cairo_t* cr = cairo_create(s);
            weapon(cr, code, 0, 0);
            cairo_destroy(cr);
            if (cb) fadeToGrey(s);
            savePng(s, std::string(cb ? "cb." : "") + "ikonka." + WEAPON_FILES[code] + ".png");
        }
    for (int code = 8; code < 14; code++)
        for (int cb = 0; cb < 2; cb++) {
            cairo_surface_t* s = newSurface(20, 20);
            cairo_t* cr = cairo_create(s);
            bonus(cr, code, 0, 0);
            cairo_destroy(cr);
            if (cb) fadeToGrey(s);
            savePng(s, std::string(cb ? "cb." : "") + "bonus_" + BONUS_FILES[code - 8] + ".png");
        }
}

// Items lying on the field: the icon over a pulsing halo with a glint that sweeps past.
static void makeItems() {
    for (int code = 1; code < 7; code++) {
        cairo_surface_t* s = newSurface(400, 20);
        cairo_t* cr = cairo_create(s);
        for (int f = 0; f < 8; f++) {
            // One sine period over the 8 frames: pulse is 0.5 at frame 0, 1 at frame 2 and 0 at
            // frame 6, so the halo's size and opacity loop without a jump.
            double x = f * 50, pulse = 0.5 + 0.5 * sin(f * M_PI / 4);
            rGradient(cr, x + 25, 10, 25, hex(0xfff4b0), hex(0xffd040), 0);
            cairo_save(cr);
            // The gradient was set before this squeeze and stays round; just the shape it shines
            // through is flattened. The path is not part of what cairo_restore brings back, so the
            // ellipse survives for the clip below while the scale is gone.
            cairo_translate(cr, x + 25, 10);
            cairo_scale(cr, 1, 0.42);
            cairo_arc(cr, 0, 0, 20 + 4 * pulse, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_save(cr);
            // Painting through a clip lets one alpha fade the whole gradient. The restore after it
            // lifts the clip, which would otherwise crop the weapon and the later frames.
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, 0.5 + 0.35 * pulse);
            cairo_restore(cr);
            weapon(cr, code, x, 0);
            // glint
            double gx = x + 4 + f * 6;
            starPath(cr, gx, 4 + (f % 2) * 2, 3.5, 1, 4);
            setColor(cr, pal::white, 0.9);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        savePng(s, std::string("anim.ikonka.") + WEAPON_FILES[code] + ".png");
    }
    for (int code = 8; code < 14; code++) {
        cairo_surface_t* s = newSurface(160, 20);
        cairo_t* cr = cairo_create(s);
        for (int f = 0; f < 8; f++) {
            double x = f * 20;
            cairo_save(cr);
            // The rays reach 11 from the centre of a cell that ends at 10, so without this clip
            // they would spill into the neighbouring frames.
            cairo_rectangle(cr, x, 0, 20, 20);
            cairo_clip(cr);
            // rotating rays behind the disc
            for (int k = 0; k < 6; k++) {
                // Eight frames of pi / 24 add up to pi / 3, exactly the spacing of the six rays,
                // so the frame after the last equals the first and the rotation loops.
                double a = f * M_PI / 24 + k * M_PI / 3;
                cairo_move_to(cr, x + 10, 10);
                cairo_arc(cr, x + 10, 10, 11, a, a + 0.45);
                cairo_close_path(cr);
            }
            setColor(cr, hex(0xfff4b0), 0.8);
            cairo_fill(cr);
            double sc = 0.86 + 0.08 * sin(f * M_PI / 4);
            // The origin moves to the middle of the cell before the scale, and the icon is drawn
            // from (-10, -10), so it swells about its own centre. sc stays within 0.78..0.94,
            // which leaves the rays visible around the disc.
            cairo_translate(cr, x + 10, 10);
            cairo_scale(cr, sc, sc);
            bonus(cr, code, -10, -10);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        savePng(s, std::string("anim.bonus_") + BONUS_FILES[code - 8] + ".png");
    }
    // a laid mine: a flat disc with spikes and a red light
    cairo_surface_t* s = newSurface(15, 11);
    cairo_t* cr = cairo_create(s);
    ellipsePath(cr, 7.5, 6.5, 6.5, 4);
    vGradient(cr, 2, 11, hex(0x7a8494), hex(0x2c3038));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ellipsePath(cr, 7.5, 5, 2, 1.6);
    setColor(cr, hex(0xff3020));
    cairo_fill(cr);
    ellipsePath(cr, 7, 4.5, 0.8, 0.6);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(s, "mina.png");
}

// An explosion strip of 10 frames of size n: a fireball that grows, then smoke that fades.
static void explosion(const char* name, int n, uint64_t seed) {
    cairo_surface_t* s = newSurface(10 * n, n);
    cairo_t* cr = cairo_create(s);
    for (int f = 0; f < 10; f++) {
        // Restarting with the same seed gives puff k the same angle, distance and size factors in
        // each frame, so the puffs grow and drift instead of jumping about. The random draws must
        // keep their number and order for this: one made for some frames alone would shift the
        // draws after it.
        Rng rng{seed};
        double cx = f * n + n / 2.0, cy = n / 2.0;
        // t goes from 0 to 1 over the strip. grow is 0.25, 0.5, 0.75 and then stays at 1; fade is
        // 1 up to frame 5 and then 0.8, 0.6, 0.4 and 0.2, so the last frame still shows faint
        // smoke.
        double t = f / 9.0;
        double grow = std::min(1.0, (f + 1) / 4.0);
        double fade = f < 5 ? 1.0 : 1.0 - (f - 5) / 5.0;
        // shock ring on the big one
        if (n > 50 && f < 6) {
            ellipsePath(cr, cx, cy, n * (0.2 + t * 0.55), n * (0.2 + t * 0.55));
            setColor(cr, hex(0xfff0c0), 0.6 * (1 - f / 6.0));
            cairo_set_line_width(cr, n * 0.04);
            cairo_stroke(cr);
        }
        // puffs of smoke and fire
        for (int k = 0; k < 9; k++) {
            double a = rrange(rng, 0, 2 * M_PI), d = rrange(rng, 0.05, 0.26) * n * grow;
            double r = rrange(rng, 0.17, 0.27) * n * (0.6 + grow * 0.5) * (1 + t * 0.25);
            double px = cx + d * cos(a), py = cy + d * sin(a) - t * n * 0.08;
            // The min caps the mix at its second colour: hot is fully orange from frame 6 (t =
            // 0.67), edge fully smoke grey from frame 8 (t = 0.89).
            Rgb hot = mix(hex(0xfff6c0), hex(0xff7a1a), std::min(1.0, t * 1.6));
            Rgb edge = mix(hex(0xf04a10), hex(0x5a5058), std::min(1.0, t * 1.2));
            rGradient(cr, px, py, r, hot, edge, 0.85);
            ellipsePath(cr, px, py, r, r);
            cairo_save(cr);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, fade);
            cairo_restore(cr);
            if (f < 6) { // a crisp rim while it still burns
                ellipsePath(cr, px, py, r, r);
                setColor(cr, darken(edge, 0.45), 0.55 * fade);
                cairo_set_line_width(cr, std::max(1.0, n * 0.02));
                cairo_stroke(cr);
            }
        }
        // white-hot flash in the first frames
        if (f < 4) {
            rGradient(cr, cx, cy, n * 0.3, hex(0xffffff), hex(0xfff0a0), 0);
            ellipsePath(cr, cx, cy, n * 0.3, n * 0.3);
            cairo_save(cr);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, 1.0 - f * 0.25);
            cairo_restore(cr);
        }
        // sparks
        for (int k = 0; k < 6 && f < 7; k++) {
            // The angle is random but the distance is not, so the sparks fly outwards as one ring,
            // from 0.15 n to 0.38 n at frame 6.
            double a = rrange(rng, 0, 2 * M_PI), d = (0.15 + t * 0.35) * n;
            ellipsePath(cr, cx + d * cos(a), cy + d * sin(a), n * 0.025 + 0.6, n * 0.025 + 0.6);
            setColor(cr, hex(0xfff27a), 1 - t);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    savePng(s, name);
}

void makeSprites() {
    makePlayers();
    makeProjectiles();
    makeIcons();
    makeItems();
    // Size 40 is below the limit of 50 in explosion, so the shock ring appears in the second strip
    // alone. The different seeds give the two their own arrangement of puffs.
    explosion("vybuch.png", 40, 0x9e3779b97f4a7c15ull);
    explosion("max-vybuch.png", 100, 0x2545f4914f6cdd1dull);
}
