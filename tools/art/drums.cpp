// Drums and digit strips, and the lit characters of the radios' displays.

#include <algorithm>
#include <string>

#include "tools/art/families.h"

namespace art {

// Ten digits and a second 0, one every `pitch` pixels (the whole height
// shared out when no pitch is given), each centred in its step.
void draw_digit_strip(const Canvas& c, const Drawing& d) {
  const double pitch = d.pitch > 0 ? d.pitch : c.height / 11.0;
  fill(c, Colour{0.05, 0.05, 0.05});
  set(c.cr, ink(d.light));
  for (int i = 0; i <= 10; ++i) {
    centred_text(c.cr, std::to_string(i % 10), c.width / 2, pitch * i + pitch / 2, pitch * 0.75, c.width * 0.85);
  }
}

// Seven-segment characters standing on a line near the bottom, on the
// colour key so the display behind shows between them.
void draw_readout(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  if (d.text[0] == '\0') return;
  cairo_select_font_face(cr, "DSEG7 Classic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = c.height * 0.55;
  cairo_text_extents_t ext;
  for (;;) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, d.text, &ext);
    if (ext.x_advance <= c.width || size <= 3.0) break;
    size *= 0.9;
  }
  set(cr, kDisplayAmber);
  cairo_move_to(cr, (c.width - ext.x_advance) / 2, c.height * 0.78);
  cairo_show_text(cr, d.text);
}

}  // namespace art
