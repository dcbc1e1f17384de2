// Panels with their labels, and placards.

#include <algorithm>

#include "tools/art/families.h"

namespace art {

// A dark plate with a bezel; the labels run along the top, warm under the
// panel lights.
void draw_panel(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  fill(c, d.light == Light::kLit ? kPanelGreyLit : kPanelGrey);
  set(cr, kBezel);
  cairo_set_line_width(cr, std::max(1.0, std::min(c.width, c.height) / 40));
  cairo_rectangle(cr, 0.5, 0.5, c.width - 1, c.height - 1);
  cairo_stroke(cr);
  // The legend row along the top edge, above the windows and knobs the
  // gauge puts on the face.
  set(cr, ink(d.light));
  const double size = std::clamp(c.height * 0.09, 6.0, 14.0);
  centred_text(cr, d.text, c.width / 2, std::min(size / 2 + std::max(3.0, c.height * 0.03), c.height / 2), size,
               c.width * 0.9);
}

// Dark text on a light plate with a thin border.
void draw_placard(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  fill(c, Colour{0.85, 0.85, 0.80});
  set(cr, Colour{0.35, 0.35, 0.33});
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, 0.5, 0.5, c.width - 1, c.height - 1);
  cairo_stroke(cr);
  set(cr, Colour{0.1, 0.1, 0.1});
  centred_text(cr, d.text, c.width / 2, c.height / 2, c.height * 0.6, c.width * 0.9);
}

}  // namespace art
