/*
 * Paints the shared grounds, discs and fitted text straight onto a cairo context. The colour
 * helpers leave their colour or pattern as the context's source, and text is drawn in whatever
 * source is current, so a caller sets its ink after filling a ground and before writing.
 */
#include "tools/art/paint.h"

namespace art {

void set(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void centred_text(cairo_t* cr, const std::string& text, double cx, double cy, double size, double max_width,
                  Font font) {
  if (text.empty()) return;
  if (font == Font::kDigits) {
    cairo_select_font_face(cr, "DSEG7 Classic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  } else {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  }
  cairo_text_extents_t ext;
  for (;;) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
    // Width 100 at size 10 with 85 allowed goes to 90, then 81 at size 8.1. At size 4 or below the
    // loop stops even if the text is still too wide.
    if (ext.width <= max_width || size <= 4.0) break;
    size *= 0.9;
  }
  // Subtracting the bearings centres the inked box itself, not the text's origin on the baseline.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_show_text(cr, text.c_str());
}

void fill(const Canvas& c, Colour colour) {
  set(c.cr, colour);
  cairo_paint(c.cr);
}

void disc(cairo_t* cr, double cx, double cy, double r, Colour colour) {
  set(cr, colour);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
}

void wheel_drum(const Canvas& c, bool along_x, Colour ends, Colour middle) {
  cairo_pattern_t* drum =
      along_x ? cairo_pattern_create_linear(0, 0, c.width, 0) : cairo_pattern_create_linear(0, 0, 0, c.height);
  cairo_pattern_add_color_stop_rgb(drum, 0.0, ends.r, ends.g, ends.b);
  cairo_pattern_add_color_stop_rgb(drum, 0.5, middle.r, middle.g, middle.b);
  cairo_pattern_add_color_stop_rgb(drum, 1.0, ends.r, ends.g, ends.b);
  cairo_set_source(c.cr, drum);
  cairo_paint(c.cr);
  // The context keeps its own reference, so only this one is dropped.
  cairo_pattern_destroy(drum);
}

void round_dial_face(const Canvas& c, double cx, double cy, double face, Light light) {
  const bool lit = light == Light::kLit;
  cairo_t* cr = c.cr;
  fill(c, lit ? kPanelGreyLit : kPanelGrey);
  disc(cr, cx, cy, face, kBezel);
  disc(cr, cx, cy, face * 0.97, lit ? kDialBlackLit : kDialBlack);
}

}  // namespace art
