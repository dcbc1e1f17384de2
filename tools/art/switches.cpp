// Panel switches that are neither toggles nor buttons: rocker switches, the
// magneto key in its lock and the fuel valve's handle.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/families.h"

namespace art {

namespace {

constexpr Colour kFrame{0.10, 0.10, 0.11};
constexpr Colour kOutline{0.08, 0.08, 0.09};
constexpr Colour kHandleRed{0.78, 0.10, 0.08};

Colour body_colour(LampColour colour) {
  switch (colour) {
    case LampColour::kRed: return {0.72, 0.10, 0.08};
    case LampColour::kBlue: return {0.12, 0.25, 0.65};
    case LampColour::kGreen: return {0.10, 0.50, 0.18};
    case LampColour::kAmber: return {0.85, 0.50, 0.08};
    case LampColour::kWhite: break;
  }
  return {0.55, 0.55, 0.57};
}

Colour scaled(Colour c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// A direction on the canvas: `degrees` clockwise from straight up.
struct Direction {
  double x, y;
};
Direction direction(double degrees) {
  const double a = degrees * kPi / 180;
  return {std::sin(a), -std::cos(a)};
}

double pointing_degrees(Pointing p) {
  switch (p) {
    case Pointing::kRight: return 90;
    case Pointing::kDown: return 180;
    case Pointing::kLeft: return 270;
    case Pointing::kUp: break;
  }
  return 0;
}

// A blade along `along` from `back` behind the centre to `front` ahead of
// it, `width` wide, ending in a point at the front.
void blade(cairo_t* cr, double cx, double cy, Direction along, double back, double front, double width) {
  const Direction across{-along.y, along.x};
  const double half = width / 2, shoulder = front - width * 0.7;
  cairo_move_to(cr, cx - along.x * back + across.x * half, cy - along.y * back + across.y * half);
  cairo_line_to(cr, cx + along.x * shoulder + across.x * half, cy + along.y * shoulder + across.y * half);
  cairo_line_to(cr, cx + along.x * front, cy + along.y * front);
  cairo_line_to(cr, cx + along.x * shoulder - across.x * half, cy + along.y * shoulder - across.y * half);
  cairo_line_to(cr, cx - along.x * back - across.x * half, cy - along.y * back - across.y * half);
  cairo_close_path(cr);
}

// A rocker's legend across its half, or on a narrow rocker its letters
// stacked down the half, each as large as the width allows.
void legend(cairo_t* cr, const std::string& text, double cx, double y0, double y1, double width) {
  const double height = y1 - y0;
  if (width >= 20 || text.empty()) {
    centred_text(cr, text, cx, (y0 + y1) / 2, std::min(width * 0.55, height * 0.4), width - 1);
    return;
  }
  const double cell = (height - 2) / static_cast<double>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    centred_text(cr, text.substr(i, 1), cx, y0 + 1 + cell * (i + 0.5), std::min(cell * 0.95, width * 0.85), width - 2);
  }
}

}  // namespace

// A rocker in its dark frame, ON on the upper half and OFF on the lower.
// The half in effect faces the pilot in the rocker's colour, its legend
// white; the other tilts away into shadow, its legend dull.
void draw_rocker(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  fill(c, kFrame);
  const double inset = std::max(1.0, std::min(c.width, c.height) / 12);
  const double x = inset, w = c.width - 2 * inset, top = inset, middle = c.height / 2, bottom = c.height - inset;
  const Colour body = body_colour(d.colour);
  const struct {
    const char* legend;
    double y0, y1;
    bool in_effect;
  } halves[] = {{"ON", top, middle, d.on}, {"OFF", middle, bottom, !d.on}};
  for (const auto& h : halves) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, h.y0, 0, h.y1);
    const Colour near = h.in_effect ? scaled(body, 1.15) : scaled(body, 0.25);
    const Colour far = h.in_effect ? scaled(body, 0.85) : scaled(body, 0.40);
    cairo_pattern_add_color_stop_rgb(shade, 0, std::min(near.r, 1.0), std::min(near.g, 1.0), std::min(near.b, 1.0));
    cairo_pattern_add_color_stop_rgb(shade, 1, far.r, far.g, far.b);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, x, h.y0, w, h.y1 - h.y0);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    set(cr, h.in_effect ? kNeedleWhite : scaled(body, 0.60));
    legend(cr, h.legend, c.width / 2, h.y0, h.y1, w);
  }
  set(cr, kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, x, std::floor(middle) + 0.5);
  cairo_line_to(cr, x + w, std::floor(middle) + 0.5);
  cairo_stroke(cr);
}

// A lock cylinder in a chrome ring.  With a key, its grip turned
// `position` degrees clockwise from straight up, a white point at the end
// that reads the position; without one, the empty keyway, upright.
void draw_key_switch(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2, r = std::min(cx, cy) - 0.5;
  cairo_pattern_t* chrome = cairo_pattern_create_linear(0, 0, c.width, c.height);
  cairo_pattern_add_color_stop_rgb(chrome, 0, 0.85, 0.85, 0.87);
  cairo_pattern_add_color_stop_rgb(chrome, 1, 0.38, 0.38, 0.40);
  cairo_set_source(cr, chrome);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(chrome);
  disc(cr, cx, cy, r * 0.80, kFrame);
  disc(cr, cx, cy, r * 0.45, kMetalDark);

  if (!d.on) {
    set(cr, kOutline);
    cairo_rectangle(cr, cx - r * 0.05, cy - r * 0.32, r * 0.10 + 1, r * 0.64);
    cairo_fill(cr);
    return;
  }
  const Direction along = direction(d.position);
  blade(cr, cx, cy, along, r * 0.62, r * 0.98, r * 0.46);
  cairo_pattern_t* brass = cairo_pattern_create_linear(0, 0, c.width, c.height);
  cairo_pattern_add_color_stop_rgb(brass, 0, 0.80, 0.78, 0.70);
  cairo_pattern_add_color_stop_rgb(brass, 1, 0.50, 0.48, 0.42);
  cairo_set_source(cr, brass);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(brass);
  set(cr, kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The index: a white point from the middle of the grip to its tip.
  blade(cr, cx, cy, along, -r * 0.30, r * 0.94, r * 0.20);
  set(cr, kNeedleWhite);
  cairo_fill(cr);
}

// The fuel valve: a round dark base and a red handle across it, its long
// pointed end (white-edged) toward the position it selects.
void draw_valve_handle(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2, r = std::min(cx, cy) - 0.5;
  disc(cr, cx, cy, r, kMetalDark);
  disc(cr, cx, cy, r * 0.88, kFrame);

  const Direction along = direction(pointing_degrees(static_cast<Pointing>(d.position)));
  blade(cr, cx, cy, along, r * 0.45, r * 0.98, r * 0.42);
  set(cr, kHandleRed);
  cairo_fill_preserve(cr);
  set(cr, kNeedleWhite);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  blade(cr, cx, cy, along, -r * 0.35, r * 0.92, r * 0.14);
  set(cr, kNeedleWhite);
  cairo_fill(cr);
  disc(cr, cx, cy, r * 0.16, kMetal);
}

}  // namespace art
