// The application icon for the desktop's menus and task bars: bricks over a dark field, a ball,
// the paddle and a dune of sand, on a rounded square with a transparent surround. One drawing
// in a 256-unit square, rendered at each size desktops ask for.
#include <cstdio>
#include <string>

#include "art_draw.h"
#include "datagen.h"

namespace {

const int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};  // 192 and 512 for the web app
const int WINDOW_ICON_SIZE = 64;

void drawIcon(cairo_t* cr, double size) {
    cairo_scale(cr, size / 256.0, size / 256.0);
    roundedRect(cr, 8, 8, 240, 240, 44);
    cairo_clip_preserve(cr);
    fillVertical(cr, 8, 248, rgb(52, 24, 92), rgb(22, 10, 44));
    cairo_fill(cr);

    static const uint32_t rows[3] = {rgb(236, 64, 80), rgb(250, 170, 40), rgb(70, 200, 110)};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++) {
            if (r == 2 && c == 1) continue;  // one brick already broken
            roundedRect(cr, 30 + c * 50, 36 + r * 30, 44, 22, 6);
            setRgb(cr, rows[r]);
            cairo_fill(cr);
        }

    // Crumbs falling from the broken brick onto the dune.
    setRgb(cr, rgb(240, 190, 110));
    static const double crumbs[][2] = {{92, 124}, {100, 140}, {86, 156}, {96, 170}, {90, 186}};
    for (const auto& p : crumbs) {
        cairo_rectangle(cr, p[0], p[1], 7, 7);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 248);
    cairo_curve_to(cr, 40, 196, 110, 186, 150, 214);
    cairo_curve_to(cr, 190, 238, 230, 226, 256, 214);
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    fillVertical(cr, 186, 256, rgb(240, 190, 110), rgb(196, 120, 60));
    cairo_fill(cr);

    cairo_arc(cr, 170, 146, 16, 0, 6.2832);
    setRgb(cr, rgb(255, 255, 255));
    cairo_fill(cr);
    roundedRect(cr, 120, 178, 96, 20, 10);
    setRgb(cr, rgb(90, 180, 250));
    cairo_fill(cr);
}

// Renders the icon at size pixels into path.
int writeIcon(int size, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    int ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int generateIcons(const std::string& iconDir, const std::string& dataDir) {
    for (int size : ICON_SIZES)
        if (!writeIcon(size, iconDir + "zapblok-" + std::to_string(size) + ".png")) return 0;
    // The game sets it as its window's icon, for the task bar and the window switcher.
    return writeIcon(WINDOW_ICON_SIZE, dataDir + "window_icon.png");
}
