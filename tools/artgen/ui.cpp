// The status panel, the widgets, the menu backgrounds, the pause word, the chat box and the pointer.
#include "art.h"

#include <cmath>

// cairo_paint ignores any path and covers the whole clip area, so no rectangle is needed first.
static void fillAll(cairo_t* cr, Rgb c) {
    setColor(cr, c);
    cairo_paint(cr);
}

// A sunken slot in a panel.
static void slot(cairo_t* cr, double x, double y, double w, double h) {
    // The gradient runs dark at the top to lighter at the bottom over exactly y to y + h, which
    // makes the slot look pressed in. The fill keeps the path because the rim is stroked along the
    // same outline.
    roundRect(cr, x, y, w, h, 5);
    vGradient(cr, y, y + h, hex(0x14121e), hex(0x2a2838));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6a6e88), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Draws three separate pictures one after another, reusing s and cr. Each context is destroyed
// before its surface goes to savePng, and only then are the two variables pointed at the next
// picture.
static void makePanel() {
    cairo_surface_t* s = newSurface(640, 50);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 0, 0, 640, 50);
    vGradient(cr, 0, 50, hex(0x4a4e66), hex(0x23222f));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 640, 2);
    setColor(cr, hex(0x9aa0c0));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 2, 640, 1);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    // Rivets along the upper edge at x 40, 120 and so on up to 600, which leaves 40 pixels free at
    // both ends.
    for (int x = 40; x < 640; x += 80) {
        ellipsePath(cr, x, 8, 1.5, 1.5);
        setColor(cr, hex(0x8a90aa));
        cairo_fill(cr);
    }
    // From here on, coordinates are those of the 480-line screen, where the panel's top edge is at
    // y 430. A slot at y 450 lands at y 20 of the picture, and anything reaching below 480 would
    // be cut off. The left slots are not exact mirrors of the right ones: 484 with width 62
    // mirrors to 94, but 364 with width 114 would give 162 and stands at 154.
    cairo_translate(cr, 0, -430);
    slot(cr, 484, 450, 62, 28);
    slot(cr, 364, 446, 114, 32);
    slot(cr, 585, 455, 46, 18);
    slot(cr, 94, 450, 62, 28);
    slot(cr, 154, 446, 114, 32);
    slot(cr, 4, 455, 46, 18);
    // score plate in the middle
    roundRect(cr, 272, 443, 96, 30, 8);
    vGradient(cr, 443, 473, hex(0x2c2a40), hex(0x14121e));
    cairo_fill_preserve(cr);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // colour badges: the right player wears set a (red), the left one set b (blue)
    roundRect(cr, 634, 440, 5, 36, 2);
    setColor(cr, pal::red);
    cairo_fill(cr);
    // This badge covers x 1 to 6 and the slot at x 4 reaches under it, so the badges have to be
    // drawn after the slots to stay whole.
    roundRect(cr, 1, 440, 5, 36, 2);
    setColor(cr, pal::blue);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(s, "panel.png");

    // rounds: full, empty and reload marks of 4x8
    s = newSurface(12, 8);
    cr = cairo_create(s);
    // The three marks sit in cells starting at x 0, 4 and 8. The full round keeps half a pixel
    // free on each side of its cell.
    roundRect(cr, 0.5, 0.5, 3, 7, 1.2);
    vGradient(cr, 0, 8, hex(0xffe08a), hex(0xc07a1a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0.5, 0.5, 3, 2);
    setColor(cr, hex(0xd8dde6));
    cairo_fill(cr);
    roundRect(cr, 4.5, 0.5, 3, 7, 1.2);
    setColor(cr, hex(0x6a6e88));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 8.5, 1, 3, 6);
    setColor(cr, hex(0x5ae86a));
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(s, "naboj.png");

    // bonus time bar: empty bar on top, filling below (drawn without transparency)
    s = newSurface(102, 8, true);
    cr = cairo_create(s);
    // The rim is what remains visible of this rectangle once the 100 by 2 trough is laid over it,
    // one pixel on every side.
    cairo_rectangle(cr, 0, 0, 102, 4);
    setColor(cr, hex(0x6a6e88));
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, 100, 2);
    setColor(cr, hex(0x14121e));
    cairo_fill(cr);
    // The colours are spread over the full width of 102, from red through orange to yellow, so a
    // piece cut from the left at half width ends in orange.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 102, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.25, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.97, 0.6, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.92, 0.3);
    cairo_rectangle(cr, 0, 4, 102, 4);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source pattern, so this only gives up the one
    // obtained at creation.
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, 4, 102, 1);
    setColor(cr, pal::white, 0.5);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(s, "cas_bonus.png");
}

static void makeWidgets() {
    for (int hover = 0; hover < 2; hover++) {
        cairo_surface_t* s = newSurface(125, 32);
        cairo_t* cr = cairo_create(s);
        bevelBox(cr, 0, 0, 125, 32, 9, hover ? hex(0xe8602a) : hex(0x3a4aa8));
        cairo_destroy(cr);
        savePng(s, hover ? "button1.png" : "button0.png");
    }
    // text fields: a sunken slot to type into, not a raised button; with the focus its rim glows
    for (int focus = 0; focus < 2; focus++) {
        cairo_surface_t* s = newSurface(125, 32);
        cairo_t* cr = cairo_create(s);
        // The frame ends at x 120 and its focused rim at 121, so the last four columns of the
        // 125-wide picture stay unpainted, unlike those of the buttons.
        roundRect(cr, 1, 1, 119, 30, 5);
        vGradient(cr, 1, 31, hex(0x0c0b14), hex(0x24233a));
        cairo_fill_preserve(cr);
        setColor(cr, focus ? pal::teal : hex(0x6a6e88));
        cairo_set_line_width(cr, focus ? 2 : 1.2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 4, 3, 113, 2); // the shadow under the slot's upper lip
        setColor(cr, pal::ink, 0.6);
        cairo_fill(cr);
        cairo_destroy(cr);
        savePng(s, focus ? "textfield1.png" : "textfield0.png");
    }
    // check boxes: ticked, not ticked, ticked disabled, not ticked disabled
    cairo_surface_t* s = newSurface(100, 25);
    cairo_t* cr = cairo_create(s);
    for (int k = 0; k < 4; k++) {
        // Even cells are ticked and the last two are disabled: k = 2 gives on and off both true,
        // the ticked disabled box.
        bool on = k % 2 == 0, off = k >= 2;
        double x = k * 25;
        bevelBox(cr, x + 1, 1, 23, 23, 5, off ? hex(0x55586a) : hex(0x3a4aa8));
        if (on) {
            // The tick is stroked twice along one path, 5 wide in ink and then 3 wide in colour,
            // which leaves a dark edge of one pixel on both sides. The first stroke must preserve
            // the path or the second would have nothing to draw.
            cairo_move_to(cr, x + 6, 12);
            cairo_line_to(cr, x + 11, 18);
            cairo_line_to(cr, x + 20, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 5);
            cairo_stroke_preserve(cr);
            setColor(cr, off ? hex(0xa0a4b0) : hex(0x7af06a));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    cairo_destroy(cr);
    savePng(s, "skrk.png");

    // the frame behind the two description lines of the settings screen
    s = newSurface(262, 58);
    cr = cairo_create(s);
    roundRect(cr, 1, 1, 260, 56, 8);
    // Partly transparent, so the screen behind shows through while the text on top stays readable.
    setColor(cr, hex(0x14121e), 0.72);
    cairo_fill_preserve(cr);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    savePng(s, "ramecek.png");
}

// The menu background: night-blue sky, a lattice of dots and the title.
static void menuBackground(cairo_t* cr, bool title) {
    cairo_rectangle(cr, 0, 0, 640, 480);
    vGradient(cr, 0, 480, hex(0x241a4a), hex(0x0c2a48));
    cairo_fill(cr);
    // The generator starts from the same seed in each call, so both backgrounds get the same
    // pattern of dots.
    Rng rng{0x51ab1e};
    // Odd rows start 12 pixels further right, half a step, which staggers the lattice. y / 24 is
    // the row number: y 10 gives 0 and starts at x 0, y 34 gives 1 and starts at x 12. The last
    // row is at y 466, just above the floor strip.
    for (int y = 10; y < 480; y += 24)
        for (int x = (y / 24) % 2 ? 12 : 0; x < 640; x += 24) {
            ellipsePath(cr, x, y, 1.2, 1.2);
            setColor(cr, pal::white, 0.06 + 0.06 * runit(rng));
            cairo_fill(cr);
        }
    // a glowing disc behind the title
    rGradient(cr, 320, 60, 260, hex(0x6a3ac0), hex(0x241a4a), 0);
    // This paints over the whole surface, not just the disc, so it has to come after the sky and
    // dots but before the floor strip and title, which would otherwise be tinted.
    cairo_paint_with_alpha(cr, 0.6);
    // a dark floor strip along the bottom edge, below every button
    cairo_rectangle(cr, 0, 468, 640, 12);
    setColor(cr, hex(0x0a1424));
    cairo_fill(cr);
    if (title) {
        // The title is built in three layers: a dark copy shifted by 2 and 4 pixels as the shadow,
        // the outlined yellow letters, and a lighter copy clipped to y 40 to 70 so that only the
        // upper part of the letters catches the light.
        drawText(cr, "POMANCI", 322, 96, 64, true, pal::ink, ALIGN_CENTRE, 0);
        drawText(cr, "POMANCI", 320, 92, 64, true, pal::yellow, ALIGN_CENTRE, 5);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 40, 640, 30);
        cairo_clip(cr);
        drawText(cr, "POMANCI", 320, 92, 64, true, lighten(pal::yellow, 0.6), ALIGN_CENTRE, 0);
        // Removes the clip. The caller goes on drawing with the same context, and its figures
        // would otherwise be cut to that band.
        cairo_restore(cr);
    }
}

static void makeMenus() {
    // level selection and every menu: the shared background
    cairo_surface_t* bg = newSurface(640, 480, true);
    cairo_t* cr = cairo_create(bg);
    menuBackground(cr, true);
    // two figures beside the title, facing it; no widget of any menu screen sits above y 100
    cairo_save(cr);
    // Each figure is drawn at 0, 0 in its own moved and enlarged coordinates. The save and restore
    // around it keep the second figure's offset from being added to the first one's and scaled by
    // it.
    cairo_translate(cr, 40, 16);
    cairo_scale(cr, 1.3, 1.3);
    figure(cr, 0, 0, 6, 2, 0);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 548, 16);
    cairo_scale(cr, 1.3, 1.3);
    figure(cr, 0, 0, 4, 6, 1);
    cairo_restore(cr);
    cairo_destroy(cr);
    // Finishes pending drawing on bg before the arrows below read it as their source.
    cairo_surface_flush(bg);

    // arrows on a copy of the background where they stand: (590, 100) up, (590, 300) down
    for (int down = 0; down < 2; down++) {
        cairo_surface_t* s = newSurface(40, 60, true);
        cairo_t* a = cairo_create(s);
        // The offset is negative because it says where bg's origin falls in the small picture:
        // with -590 and -100, pixel (590, 100) of bg lands at (0, 0). The arrow blends in only at
        // that screen position, so moving it on screen means changing these numbers too.
        cairo_set_source_surface(a, bg, -590, down ? -300 : -100);
        cairo_paint(a);
        bevelBox(a, 2, 2, 36, 56, 10, hex(0x3a4aa8));
        // dir flips the triangle about y 30. Down puts the tip at 44 and the base at 24, up puts
        // the tip at 16 and the base at 36.
        double dir = down ? 1 : -1;
        cairo_move_to(a, 20, 30 + 14 * dir);
        cairo_line_to(a, 8, 30 - 6 * dir);
        cairo_line_to(a, 32, 30 - 6 * dir);
        cairo_close_path(a);
        fillOutlined(a, pal::yellow, 1.5);
        cairo_destroy(a);
        savePng(s, down ? "dole.png" : "hore.png");
    }
    // Saved only after the loop, since both arrows copy from this surface.
    savePng(bg, "vyber_level.png");

    // the high-score background: the same sky with a trophy
    cairo_surface_t* s = newSurface(640, 480, true);
    cr = cairo_create(s);
    menuBackground(cr, false);
    cairo_save(cr);
    // The trophy is drawn around its own origin, so its y range of -40 to 28 becomes 22 to 90 on
    // the picture, above the first row at 150.
    cairo_translate(cr, 320, 62);
    cairo_move_to(cr, -26, -40);
    cairo_line_to(cr, 26, -40);
    cairo_curve_to(cr, 26, -5, 12, 6, 5, 8);
    cairo_line_to(cr, 5, 20);
    cairo_line_to(cr, 16, 28);
    cairo_line_to(cr, -16, 28);
    cairo_line_to(cr, -5, 20);
    cairo_line_to(cr, -5, 8);
    cairo_curve_to(cr, -12, 6, -26, -5, -26, -40);
    cairo_close_path(cr);
    // The path was built in the moved coordinates, so the gradient is given in them as well, from
    // rim to foot.
    vGradient(cr, -40, 28, hex(0xffe88a), hex(0xc07a10));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // One ring as a handle on each side, at x -28 and 28. The last stroke clears the path, so the
    // second arc starts afresh instead of being joined to the first by a line.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, side * 28, -26, 9, 0, 2 * M_PI);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    starPath(cr, 0, -18, 10, 4.5, 5);
    fillOutlined(cr, pal::white, 1.5);
    cairo_restore(cr);
    for (int k = 0; k < 10; k++) { // faint stripes behind the ten rows, which are 20 pixels apart from y 150
        cairo_rectangle(cr, 120, 150 + k * 20, 400, 20);
        setColor(cr, pal::white, k % 2 ? 0.03 : 0.07);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    savePng(s, "main_menu.png");
}

static void makePause() {
    struct {
        const char* file;
        const char* word;
    } words[4] = {{"pauza.en.png", "PAUSE"},
                  {"pauza.sk-cz.png", "PAUZA"},
                  {"pauza.fr.png", "PAUSE"},
                  {"pauza.ru.png", "ПАУЗА"}};
    // The words have different widths but share one plate size, so a longer word must still fit
    // between the bars, which end at x 29 on the left and begin at 190 on the right.
    for (auto& w : words) {
        cairo_surface_t* s = newSurface(219, 46);
        cairo_t* cr = cairo_create(s);
        roundRect(cr, 1.5, 1.5, 216, 43, 12);
        setColor(cr, hex(0x14121e), 0.8);
        cairo_fill_preserve(cr);
        setColor(cr, pal::yellow);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int k = 0; k < 2; k++) { // pause bars on both sides
            // The left pair starts 16 pixels from the left edge and the right pair ends at 203, 16
            // from the right edge of 219. Nothing is painted in the loop; the call after it fills
            // the gathered path.
            roundRect(cr, 16 + k * 8, 12, 5, 22, 1.5);
            roundRect(cr, 190 + k * 8, 12, 5, 22, 1.5);
        }
        fillOutlined(cr, pal::yellow, 1.2);
        drawText(cr, w.word, 109.5, 35, 32, true, pal::white, ALIGN_CENTRE, 3.5);
        cairo_destroy(cr);
        savePng(s, w.file);
    }
}

static void makeChat() {
    cairo_surface_t* s = newSurface(270, 280, true);
    cairo_t* cr = cairo_create(s);
    // Colours the corners that the rounded box leaves uncovered.
    fillAll(cr, pal::ink);
    roundRect(cr, 2, 2, 266, 276, 10);
    vGradient(cr, 0, 280, hex(0x2a2c48), hex(0x161628));
    cairo_fill_preserve(cr);
    setColor(cr, pal::teal);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // history lines at 110 + 20 i on screen (box at y 100), typing line at y 330
    for (int i = 0; i < 10; i++) {
        cairo_rectangle(cr, 8, 10 + i * 20, 254, 19);
        setColor(cr, pal::white, i % 2 ? 0.02 : 0.05);
        cairo_fill(cr);
    }
    // The typing line at screen y 330 is y 230 here, inside this field's 226 to 254. Moving either
    // one means moving the other.
    roundRect(cr, 6, 226, 258, 28, 6);
    setColor(cr, hex(0x0a0a16));
    cairo_fill_preserve(cr);
    setColor(cr, lighten(pal::teal, 0.2));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    savePng(s, "chat.png");
}

static void makePointer() {
    cairo_surface_t* s = newSurface(120, 120);
    cairo_t* cr = cairo_create(s);
    // The whole crosshair is drawn first in ink at 4.5 and then in yellow at 2, so a dark edge of
    // 1.25 pixels keeps it visible on bright ground.
    for (int pass = 0; pass < 2; pass++) {
        setColor(cr, pass ? pal::yellow : pal::ink);
        cairo_set_line_width(cr, pass ? 2 : 4.5);
        cairo_arc(cr, 60, 60, 13, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int k = 0; k < 4; k++) {
            // Four spokes at quarter turns, each from radius 8 to 19, so they cross the ring at 13
            // and leave the centre free for the red dot. Each move starts a new piece of the path,
            // and one stroke after the loop draws them all.
            double a = k * M_PI / 2;
            cairo_move_to(cr, 60 + 8 * cos(a), 60 + 8 * sin(a));
            cairo_line_to(cr, 60 + 19 * cos(a), 60 + 19 * sin(a));
        }
        cairo_stroke(cr);
    }
    ellipsePath(cr, 60, 60, 2, 2);
    setColor(cr, pal::red);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(s, "kurzor.png");

    for (int vertical = 0; vertical < 2; vertical++) {
        int w = vertical ? 3 : 640, h = vertical ? 480 : 3;
        s = newSurface(w, h);
        cr = cairo_create(s);
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, pal::yellow, 0.18);
        cairo_fill(cr);
        // The middle pixel line is laid over the faint band, so its opacity adds up to about 0.55
        // (1 - 0.82 * 0.55), with 0.18 on either side.
        cairo_rectangle(cr, vertical ? 1 : 0, vertical ? 0 : 1, vertical ? 1 : w, vertical ? h : 1);
        setColor(cr, pal::yellow, 0.45);
        cairo_fill(cr);
        cairo_destroy(cr);
        savePng(s, vertical ? "y.png" : "x.png");
    }

    s = newSurface(32, 32);
    cr = cairo_create(s);
    drawGameIcon(cr, 32);
    cairo_destroy(cr);
    savePng(s, "ikonka.png");
}

static void makeNoImage() {
    for (int dim = 0; dim < 2; dim++) {
        cairo_surface_t* s = newSurface(160, 105, true);
        cairo_t* cr = cairo_create(s);
        cairo_rectangle(cr, 0, 0, 160, 105);
        vGradient(cr, 0, 105, hex(0x3a3c58), hex(0x1a1a2a));
        cairo_fill(cr);
        // Each stripe rises 105 pixels over 105 to the right. Starting at -105 lets the first one
        // end in the top left corner, so the stripes cover the full width of the picture.
        for (int k = -105; k < 160; k += 14) {
            cairo_move_to(cr, k, 105);
            cairo_line_to(cr, k + 105, 0);
        }
        setColor(cr, pal::white, 0.05);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        drawText(cr, "?", 80, 72, 54, true, pal::yellow, ALIGN_CENTRE, 4);
        cairo_rectangle(cr, 1, 1, 158, 103);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        if (dim) {
            // The shade goes on last so that it darkens the question mark and the frame too. It
            // leaves 45 percent of the brightness, so a value of 200 becomes 90.
            cairo_rectangle(cr, 0, 0, 160, 105);
            setColor(cr, hex(0x000000), 0.55);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        savePng(s, dim ? "no_image-shadow.png" : "no_image.png");
    }
}

// The only function here visible to other sources. The makers share no surface or context, and
// none uses a picture made by another.
void makeUi() {
    makePanel();
    makeWidgets();
    makeMenus();
    makePause();
    makeChat();
    makePointer();
    makeNoImage();
}
