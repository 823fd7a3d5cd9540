#include <cairo.h>

#include <cstdio>

#include "datagen.h"

namespace {

int writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return 0;
    }
    return 1;
}

// The picture shown while the game starts.
int loadingPicture(const std::string& dir) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 160, 60);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (int i = 0; i < 8; i++) {
        cairo_set_source_rgb(cr, 0.2 + 0.1 * i, 0.5, 1.0 - 0.1 * i);
        cairo_rectangle(cr, 8 + 18 * i, 8, 16, 8);
        cairo_fill(cr);
    }
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 26);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_move_to(cr, 18, 48);
    cairo_show_text(cr, "ZAPBLOK");
    cairo_destroy(cr);
    int ok = writePng(s, dir + "loading.png");
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int generateArt(const std::string& dataDir) { return loadingPicture(dataDir); }
