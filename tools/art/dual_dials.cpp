// Dual dials: one round face with a scale on each half, for the engine and
// fuel gauges that carry a needle on either side of the middle.
//
// Each half is drawn from the scale its needle's table comes from: every
// graduation, number and coloured band lies where the host points that
// needle for the value (gauge::needle_turn over the scale's points about
// the half's pivot).  The marks run on a ring that stays inside its own half
// of the face; the half's label stands below, away from the needles.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/needle_angle.h"
#include "tools/art/families.h"

namespace art {

namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;

Colour band_colour(gauge::ArcColour c) {
  switch (c) {
    case gauge::ArcColour::kGreen: return {0.10, 0.75, 0.20};
    case gauge::ArcColour::kYellow: return {0.95, 0.80, 0.10};
    case gauge::ArcColour::kRed: return {0.90, 0.12, 0.10};
    case gauge::ArcColour::kWhite: break;
  }
  return {0.95, 0.95, 0.95};
}

// A multiple of `step` within a thousandth of a step.
bool on_step(double value, double step) {
  if (!(step > 0)) return false;
  const double q = value / step;
  return std::fabs(q - std::round(q)) < 1e-3;
}

// One half's ring: where its needle points for a value, about its pivot.
struct HalfRing {
  const gauge::DialScale& scale;
  std::vector<gauge::Nonlinearity> table;
  double cx, cy, radius;

  double angle(double value) const {
    if (table.empty()) return (scale.drawn_at + gauge::needle_rotation(scale, value)) * kRadiansPerDegree;
    return gauge::needle_turn(table.data(), static_cast<std::uint32_t>(table.size()), value, cx, cy) *
           kRadiansPerDegree;
  }
  double x(double a, double r) const { return cx + r * std::cos(a); }
  double y(double a, double r) const { return cy + r * std::sin(a); }
};

// The ring stays short of the face's middle line and of its top and bottom.
HalfRing ring_of(const Canvas& c, const gauge::DialScale& s) {
  HalfRing ring{s, {}, static_cast<double>(s.pivot_x), static_cast<double>(s.pivot_y), 0};
  for (const gauge::ScalePoint& p : s.points) ring.table.push_back(gauge::Nonlinearity{p.x, p.y, p.value, 0, 0});
  const double to_middle = std::fabs(c.width / 2 - ring.cx);
  const double to_edge = std::min(ring.cy, c.height - ring.cy);
  ring.radius = std::max(4.0, std::min(to_middle * 0.92, to_edge * 0.8));
  return ring;
}

void draw_bands(cairo_t* cr, const HalfRing& ring) {
  constexpr int kSteps = 48;
  cairo_set_line_width(cr, std::max(1.5, ring.radius * 0.07));
  for (const gauge::ScaleArc& band : ring.scale.arcs) {
    set(cr, band_colour(band.colour));
    const double r = ring.radius * 0.955;
    for (int i = 0; i <= kSteps; ++i) {
      const double a = ring.angle(band.from + (band.to - band.from) * i / kSteps);
      if (i == 0) {
        cairo_move_to(cr, ring.x(a, r), ring.y(a, r));
      } else {
        cairo_line_to(cr, ring.x(a, r), ring.y(a, r));
      }
    }
    cairo_stroke(cr);
  }
}

void draw_graduations(cairo_t* cr, const HalfRing& ring, Light light) {
  const gauge::DialScale& s = ring.scale;
  if (!(s.minor_step > 0) && !(s.major_step > 0)) return;
  const double step = s.minor_step > 0 ? s.minor_step : s.major_step;
  const int count = static_cast<int>(std::floor((s.last - s.first) / step + 1e-6));
  set(cr, ink(light));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int i = 0; i <= std::min(count, 1000); ++i) {
    const double v = s.first + i * step;
    const bool major = on_step(v, s.major_step) || on_step(v, s.number_step);
    const double a = ring.angle(v);
    const double inner = ring.radius * (major ? 0.78 : 0.87);
    cairo_set_line_width(cr, std::max(major ? 2.0 : 1.2, ring.radius * (major ? 0.035 : 0.02)));
    cairo_move_to(cr, ring.x(a, inner), ring.y(a, inner));
    cairo_line_to(cr, ring.x(a, ring.radius), ring.y(a, ring.radius));
    cairo_stroke(cr);
  }
}

std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Numbers inside the graduations; one that would crowd the number before it
// (where a scale's points lie close together) is left out.
void draw_numbers(cairo_t* cr, const HalfRing& ring, Light light) {
  const gauge::DialScale& s = ring.scale;
  if (!(s.number_step > 0)) return;
  const int count = static_cast<int>(std::floor((s.last - s.first) / s.number_step + 1e-6));
  const double size = std::max(5.0, ring.radius * 0.16);
  const double r = ring.radius * 0.6;
  bool drawn = false;
  double last_x = 0, last_y = 0;
  set(cr, ink(light));
  for (int i = 0; i <= std::min(count, 200); ++i) {
    const double v = s.first + i * s.number_step;
    const double a = ring.angle(v);
    const double x = ring.x(a, r), y = ring.y(a, r);
    if (drawn && std::hypot(x - last_x, y - last_y) < size * 1.3) continue;
    centred_text(cr, number_text(gauge::printed_number(s, v)), x, y, size, ring.radius * 0.45);
    drawn = true;
    last_x = x;
    last_y = y;
  }
}

void draw_half(const Canvas& c, const gauge::DialScale& s, double label_x, Light light) {
  const HalfRing ring = ring_of(c, s);
  cairo_t* cr = c.cr;
  draw_bands(cr, ring);
  draw_graduations(cr, ring, light);
  draw_numbers(cr, ring, light);
  set(cr, ink(light));
  centred_text(cr, s.label, label_x, c.height * 0.84, std::max(5.0, c.height * 0.045), c.width * 0.3);
}

}  // namespace

void draw_dual_dial(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2, face = std::max(2.0, std::min(cx, cy) - 1.0);
  fill(c, d.light == Light::kLit ? kPanelGreyLit : kPanelGrey);
  set(cr, kBezel);
  cairo_arc(cr, cx, cy, face, 0, 2 * kPi);
  cairo_fill(cr);
  set(cr, d.light == Light::kLit ? Colour{0.12, 0.09, 0.06} : kDialBlack);
  cairo_arc(cr, cx, cy, face * 0.97, 0, 2 * kPi);
  cairo_fill(cr);
  // The two halves apart.
  set(cr, kMetalDark);
  cairo_set_line_width(cr, std::max(1.0, c.width / 150));
  cairo_move_to(cr, cx, cy - face * 0.6);
  cairo_line_to(cr, cx, cy + face * 0.6);
  cairo_stroke(cr);
  draw_half(c, *d.scale, c.width * 0.32, d.light);
  draw_half(c, *d.right_scale, c.width * 0.68, d.light);
}

}  // namespace art
