// Annunciator lamps, dark and lit, with their legends.

#include <algorithm>

#include "tools/art/families.h"

namespace art {

namespace {

Colour lens(LampColour colour) {
  switch (colour) {
    case LampColour::kGreen: return {0.30, 1.00, 0.35};
    case LampColour::kAmber: return {1.00, 0.70, 0.10};
    case LampColour::kBlue: return {0.35, 0.55, 1.00};
    case LampColour::kWhite: return {0.97, 0.97, 0.92};
    case LampColour::kRed: return {1.00, 0.20, 0.15};
  }
  return {1, 1, 1};
}

}  // namespace

// Lit: the lens glows in its colour, brightest at the centre, the legend
// dark on it.  Dark: the lens is a dim tint of its colour with the legend
// barely readable, as an unlit lamp looks by day.
void draw_lamp(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const Colour on = lens(d.colour);
  if (d.position == 1) {  // a pilot lamp: a small round lens in a dark rim, the rest keyed out
    const double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(cx, cy) * 0.6;
    disc(cr, cx, cy, r, kMetalDark);
    disc(cr, cx, cy, r - 1, on);
    return;
  }
  fill(c, kMetalDark);
  const double inset = std::min(c.width, c.height) > 8 ? 1.0 : 0.0;
  if (d.on) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(c.width / 2, c.height / 2, 0, c.width / 2, c.height / 2,
                                                        std::max(c.width, c.height) / 1.5);
    cairo_pattern_add_color_stop_rgb(glow, 0, on.r, on.g, on.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, on.r * 0.7, on.g * 0.7, on.b * 0.7);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, inset, inset, c.width - 2 * inset, c.height - 2 * inset);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    set(cr, Colour{0.08, 0.08, 0.08});
  } else {
    // Tinted enough to keep its colour through the 8-bit palette.
    set(cr, Colour{0.05 + on.r * 0.3, 0.05 + on.g * 0.3, 0.05 + on.b * 0.3});
    cairo_rectangle(cr, inset, inset, c.width - 2 * inset, c.height - 2 * inset);
    cairo_fill(cr);
    set(cr, Colour{0.45, 0.45, 0.43});
  }
  centred_text(cr, d.text, c.width / 2, c.height / 2, c.height * 0.6, c.width * 0.85);
  if (d.pitch > 0) {  // a swinging flag: nothing beyond its reach from the pivot
    set(cr, Colour{0, 0, 0});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, c.width, c.height);
    cairo_arc(cr, d.pivot_x, d.pivot_y, d.pitch, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
}

}  // namespace art
