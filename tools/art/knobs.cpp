// Knobs in each position, thumb wheels, toggle switches and push buttons.

#include <algorithm>
#include <cmath>

#include "tools/art/families.h"

namespace art {

// A knurled metal knob; its index mark points `position` eighths of a turn
// clockwise from the top.  Corners stay on the colour key.  Turned as a
// needle, it stands about the needle's pivot.
void draw_knob(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const bool about_pivot = d.pivot_x != 0 || d.pivot_y != 0;
  const double cx = about_pivot ? d.pivot_x : c.width / 2, cy = about_pivot ? d.pivot_y : c.height / 2;
  const double r = std::min({cx, cy, c.width - cx, c.height - cy}) - 0.5;
  disc(cr, cx, cy, r, kMetalDark);
  cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, c.width, c.height);
  cairo_pattern_add_color_stop_rgb(shine, 0, 0.80, 0.80, 0.82);
  cairo_pattern_add_color_stop_rgb(shine, 1, 0.42, 0.42, 0.44);
  cairo_set_source(cr, shine);
  cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(shine);
  if (r >= 8) {  // knurling on the rim
    set(cr, Colour{0.22, 0.22, 0.24});
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 36; ++i) {
      const double a = i * kPi / 18;
      cairo_move_to(cr, cx + r * 0.88 * std::cos(a), cy + r * 0.88 * std::sin(a));
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_stroke(cr);
  }
  const double a = d.position * kPi / 4;
  set(cr, d.light == Light::kLit ? kInkLit : kNeedleWhite);
  cairo_set_line_width(cr, std::max(1.0, r / 6));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx + r * 0.25 * std::sin(a), cy - r * 0.25 * std::cos(a));
  cairo_line_to(cr, cx + r * 0.80 * std::sin(a), cy - r * 0.80 * std::cos(a));
  cairo_stroke(cr);
}

// A wheel seen edge on through a slot: ridges across it, shifted a quarter
// ridge per step so the four steps turn it.
void draw_wheel(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  wheel_drum(c, false, Colour{0.12, 0.12, 0.13}, Colour{0.55, 0.55, 0.57});
  constexpr double kRidge = 8.0;
  set(cr, Colour{0.08, 0.08, 0.09});
  cairo_set_line_width(cr, 2.0);
  const double shift = (((d.position % 4) + 4) % 4) * kRidge / 4;
  for (double y = shift; y < c.height; y += kRidge) {
    cairo_move_to(cr, 1, y);
    cairo_line_to(cr, c.width - 1, y);
  }
  cairo_stroke(cr);
}

// A toggle on its round mounting plate: the lever up when on, down when
// off.  The rest stays on the colour key, so the face around it shows as
// it is lit.
void draw_toggle(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2;
  const double lever = std::max(2.0, std::min(c.width, c.height) / 3);
  disc(cr, cx, cy, std::min(std::min(cx, cy) - 0.5, lever * 1.3), kPanelGrey);
  set(cr, kMetal);
  cairo_set_line_width(cr, lever);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, d.on ? lever / 2 + 0.5 : c.height - lever / 2 - 0.5);
  cairo_stroke(cr);
  disc(cr, cx, cy, lever * 0.75, kMetalDark);
}

// A square push button in its bezel; pressed, it sits deeper and its legend
// lights.
void draw_button(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  fill(c, kBezel);
  const double inset = d.on ? 3.0 : 2.0;
  set(cr, d.on ? Colour{0.20, 0.20, 0.22} : Colour{0.30, 0.30, 0.32});
  cairo_rectangle(cr, inset, inset, c.width - 2 * inset, c.height - 2 * inset);
  cairo_fill(cr);
  set(cr, d.on ? kInkLit : kInk);
  centred_text(cr, d.text, c.width / 2, c.height / 2, c.height * 0.5, c.width - 2 * inset - 2);
}

}  // namespace art
