// Compass cards and heading tapes, graduated every 5 degrees and numbered
// every 30, and the windows they show through.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/families.h"

namespace art {

namespace {

// A heading's number on a card: the cardinal letters, else tens of degrees.
std::string heading_number(int degrees) {
  switch (degrees % 360) {
    case 0: return "N";
    case 90: return "E";
    case 180: return "S";
    case 270: return "W";
  }
  return std::to_string(degrees / 10);
}

}  // namespace

// North at the top; headings run clockwise.  Numbers stand on the
// graduations with their tops outward, as on a real card.  A course card
// (`on`) is the ring alone, numbered nearer the rim.
void draw_compass_card(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const bool ring = d.on;
  const double cx = c.width / 2, cy = c.height / 2, r = std::min(cx, cy) - 0.5;
  disc(cr, cx, cy, r, kDialBlack);
  if (ring) {
    disc(cr, cx, cy, r * 0.66, kKey);
  }
  set(cr, ink(d.light));
  for (int h = 0; h < 360; h += 5) {
    const double a = h * kPi / 180;
    const double inner = r * (h % 30 == 0 ? 0.80 : h % 10 == 0 ? 0.86 : 0.91);
    cairo_set_line_width(cr, std::max(0.8, r * (h % 10 == 0 ? 0.025 : 0.015)));
    cairo_move_to(cr, cx + inner * std::sin(a), cy - inner * std::cos(a));
    cairo_line_to(cr, cx + r * std::sin(a), cy - r * std::cos(a));
    cairo_stroke(cr);
  }
  const double size = std::max(4.0, r * (ring ? 0.15 : 0.2));
  const double numbers = r * (ring ? 0.77 : 0.64);
  for (int h = 0; h < 360; h += 30) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, h * kPi / 180);
    if (h % 90 == 0) set(cr, h == 0 ? Colour{1.0, 0.55, 0.2} : ink(d.light));
    centred_text(cr, heading_number(h), 0, -numbers, size * (h % 90 == 0 ? 1.15 : 1.0), r * 0.5);
    set(cr, ink(d.light));
    cairo_restore(cr);
  }
}

// 360 at the left end down to 0 at the right end, across the whole width.
void draw_heading_tape(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  fill(c, kDialBlack);
  set(cr, ink(d.light));
  const auto x_of = [&](int heading) { return (360 - heading) / 360.0 * (c.width - 1) + 0.5; };
  for (int h = 0; h <= 360; h += 5) {
    const double length = c.height * (h % 30 == 0 ? 0.45 : h % 10 == 0 ? 0.3 : 0.18);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, x_of(h), c.height);
    cairo_line_to(cr, x_of(h), c.height - length);
    cairo_stroke(cr);
  }
  for (int h = 0; h <= 360; h += 30) {
    centred_text(cr, heading_number(h), x_of(h), c.height * 0.3, c.height * 0.5, 360.0 / c.width * 30 * 0.8);
  }
}

// Sky over ground with the horizon across the middle and pitch lines every
// 5 degrees (long ones every 10, numbered), spaced at the card's pixels per
// degree.
void draw_horizon_card(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2;
  const double per_degree = d.pitch > 0 ? d.pitch / 100.0 : 1.0;
  set(cr, Colour{0.22, 0.52, 0.85});
  cairo_rectangle(cr, 0, 0, c.width, cy);
  cairo_fill(cr);
  set(cr, Colour{0.50, 0.32, 0.16});
  cairo_rectangle(cr, 0, cy, c.width, c.height - cy);
  cairo_fill(cr);
  set(cr, kNeedleWhite);
  cairo_set_line_width(cr, 2.0);
  cairo_move_to(cr, 0, cy);
  cairo_line_to(cr, c.width, cy);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.0);
  for (int degrees = 5; degrees <= 30; degrees += 5) {
    const double half = c.width * (degrees % 10 == 0 ? 0.14 : 0.07);
    for (const int side : {-1, 1}) {
      const double y = cy + side * degrees * per_degree;
      if (y < 0 || y > c.height) continue;
      cairo_move_to(cr, cx - half, y);
      cairo_line_to(cr, cx + half, y);
      cairo_stroke(cr);
      if (degrees % 10 == 0) {
        centred_text(cr, std::to_string(degrees), cx + half + c.width * 0.05, y, std::max(5.0, c.width * 0.05),
                     c.width * 0.1);
      }
    }
  }
}

// Opaque where the strip or card shows; a round window keys out its corners,
// a slot all but its middle band.
void draw_window(const Canvas& c, const Drawing& d) {
  if (d.family == Family::kRoundWindow && d.drum != nullptr) {
    draw_drum_window(c, d);
  } else if (d.family == Family::kRoundWindow) {
    set(c.cr, kNeedleWhite);
    cairo_arc(c.cr, c.width / 2, c.height / 2, d.pitch > 0 ? d.pitch : std::min(c.width, c.height) / 2, 0, 2 * kPi);
    cairo_fill(c.cr);
  } else if (d.pitch > 0) {
    set(c.cr, kNeedleWhite);
    cairo_rectangle(c.cr, 0, (c.height - d.pitch) / 2.0, c.width, d.pitch);
    cairo_fill(c.cr);
  } else {
    fill(c, kNeedleWhite);
  }
}

}  // namespace art
