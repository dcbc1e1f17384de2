// Drums and digit strips, numbered drum discs and rings, and the lit
// characters of the radios' displays.

#include <algorithm>
#include <cmath>
#include <cstdio>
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
// colour key so the display behind shows between them; or, with a pitch,
// legends in rows beside the display's windows; or a decimal point.
void draw_readout(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  if (d.text[0] == '\0') return;
  if (d.on) {  // a decimal point: rounded, its corners on the colour key
    fill(c, kDisplayDigits);
    set(cr, kKey);
    for (const double x : {0.0, c.width - 1.0})
      for (const double y : {0.0, c.height - 1.0}) cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
    return;
  }
  if (d.pitch > 0) {
    set(cr, kDisplayAmber);
    const std::string lines = d.text;
    double row = d.pivot_y;
    for (std::size_t start = 0; start <= lines.size(); row += d.pitch) {
      const std::size_t end = std::min(lines.find('|', start), lines.size());
      centred_text(cr, lines.substr(start, end - start), c.width / 2.0, row, std::min(18.0, d.pitch * 0.4), c.width * 0.9);
      start = end + 1;
    }
    return;
  }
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

namespace {
// Half the width of a drum's band of numbers, on a canvas of its size.
double drum_band(const Canvas& c) { return std::max(6.0, std::min(c.width, c.height) / 2.0 * 0.1); }
}  // namespace

// The band of a turning drum: each number drawn where the drum's own turn
// for that value brings it under the window, upright there; a graduation
// every tick step along the band's outer edge.
void draw_drum_disc(const Canvas& c, const Drawing& d) {
  const gauge::DrumScale& s = *d.drum;
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2;
  const double band = drum_band(c);
  const double inner = std::max(0.0, s.window_distance - band), outer = s.window_distance + band;
  set(cr, kDialBlack);
  cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
  cairo_arc_negative(cr, cx, cy, inner, 2 * kPi, 0);
  cairo_fill(cr);
  const auto angle_of = [&](double value) {
    return (s.window_angle + (value - s.centre_value) * s.degrees_per_unit) * kPi / 180;
  };
  set(cr, kInk);
  cairo_set_line_width(cr, 1.0);
  if (s.tick_step > 0) {
    for (int i = 0; s.first + i * s.tick_step <= s.last + 1e-9 && i < 2000; ++i) {
      const double a = angle_of(s.first + i * s.tick_step);
      cairo_move_to(cr, cx + (outer - band * 0.35) * std::cos(a), cy + (outer - band * 0.35) * std::sin(a));
      cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
    }
    cairo_stroke(cr);
  }
  if (s.label_step <= 0) return;
  for (int i = 0; s.first + i * s.label_step <= s.last + 1e-9 && i < 500; ++i) {
    const double value = s.first + i * s.label_step;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", s.decimals, value);
    const double a = angle_of(value);
    cairo_save(cr);
    cairo_translate(cr, cx + (s.window_distance - band * 0.15) * std::cos(a),
                    cy + (s.window_distance - band * 0.15) * std::sin(a));
    // Upright when the drum has turned it to the window.
    cairo_rotate(cr, a - s.window_angle * kPi / 180);
    centred_text(cr, text, 0, 0, band * 1.1, band * 4);
    cairo_restore(cr);
  }
}

// The window over a drum drawn by draw_drum_disc on a canvas of the same
// size: its band, from a label step before the window's angle to one after,
// so the number set shows whole and its neighbours half.
void draw_drum_window(const Canvas& c, const Drawing& d) {
  const gauge::DrumScale& s = *d.drum;
  const double cx = c.width / 2, cy = c.height / 2, band = drum_band(c);
  const double middle = s.window_angle * kPi / 180;
  const double half = std::abs(s.label_step * s.degrees_per_unit) * 0.75 * kPi / 180;
  set(c.cr, kNeedleWhite);
  cairo_new_path(c.cr);
  cairo_arc(c.cr, cx, cy, s.window_distance + band, middle - half, middle + half);
  cairo_arc_negative(c.cr, cx, cy, std::max(0.0, s.window_distance - band), middle + half, middle - half);
  cairo_close_path(c.cr);
  cairo_fill(c.cr);
}

}  // namespace art
