// The game's icon: one drawing of a figure's head, for the window (32 px) and for the desktop
// (64, 128 and 256 px and a scalable SVG), so that every size shows the same picture.
#include "art.h"

#include <cairo-svg.h>
#include <cstdio>
#include <string>
#include <sys/stat.h>

// Draws the icon by scaling the player figure until its head fills the square, then stores that
// drawing as PNG and SVG files in a hicolor icon tree. Each writer creates its directories first
// and reports success, which makeDesktopIcons combines into one result.
void drawGameIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    // At size 32 the factor is 0.8, which fits the figure's 40 wide frame exactly; the y offset of
    // -10 moves the top of the frame out of the square.
    double k = size / 32.0 * 0.8;
    cairo_scale(cr, k, k);
    figure(cr, 0, -10, 2, 0, 0);
    cairo_restore(cr);
}

static bool makeDirs(const std::string& path) {
    // Creates every parent in turn. mkdir also fails for a directory that exists, so its result is
    // ignored and the final stat decides.
    for (size_t i = 1; i <= path.size(); i++)
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static bool writePngIcon(const std::string& dir, const std::string& id, int size) {
    std::string d = dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    if (!makeDirs(d)) return false;
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    drawGameIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    bool ok = cairo_surface_write_to_png(s, (d + "/" + id + ".png").c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

static bool writeSvgIcon(const std::string& dir, const std::string& id) {
    std::string d = dir + "/hicolor/scalable/apps";
    if (!makeDirs(d)) return false;
    cairo_surface_t* s = cairo_svg_surface_create((d + "/" + id + ".svg").c_str(), 256, 256);
    cairo_t* cr = cairo_create(s);
    drawGameIcon(cr, 256);
    cairo_destroy(cr);
    // Finishing completes the SVG output, so the status is read only after it.
    cairo_surface_finish(s);
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool makeDesktopIcons(const std::string& dir, const std::string& id) {
    bool ok = true;
    // The writer stands left of the &&, so one failure does not stop the other sizes.
    for (int size : {64, 128, 256})
        ok = writePngIcon(dir, id, size) && ok;
    ok = writeSvgIcon(dir, id) && ok;
    if (!ok) fprintf(stderr, "artgen: cannot write the icons into %s\n", dir.c_str());
    return ok;
}
