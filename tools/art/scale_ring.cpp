/*
 * Draws a gauge scale with cairo: coloured arcs, graduations and numbers placed round the needle's
 * pivot. A ScaleRing turns a value into an angle and an angle with a radius into a canvas point.
 * The three draw functions get every position through it, so the marks follow the needle's own
 * table even where that is uneven. Each of them sets its own colour and sizes, and whichever is
 * called later paints over the earlier ones.
 */
#include "tools/art/scale_ring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/needle_angle.h"

namespace art {

namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;

Colour arc_colour(gauge::ArcColour c) {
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
  // Written as a negated comparison so that a NaN step is refused along with zero and negative
  // ones.
  if (!(step > 0)) return false;
  const double q = value / step;
  return std::fabs(q - std::round(q)) < 1e-3;
}

// %g keeps six significant digits and drops trailing zeros: 2.50 prints as 2.5 and 10.0 as 10,
// while 1000000 would become 1e+06.
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// The scale is held by reference and must outlive the ring; its points are copied into the table
// once, so points added later are not seen by angle().
ScaleRing::ScaleRing(const gauge::DialScale& s, double ring_radius)
    : scale(s), cx(s.pivot_x), cy(s.pivot_y), radius(ring_radius) {
  for (const gauge::ScalePoint& p : s.points) table.push_back(gauge::Nonlinearity{p.x, p.y, p.value, 0, 0});
}

double ScaleRing::angle(double value) const {
  // Without points there is no table to look up, so the rotation is added to the direction the
  // needle is drawn in. Both branches work in degrees and convert at the end.
  if (table.empty()) return (scale.drawn_at + gauge::needle_rotation(scale, value)) * kRadiansPerDegree;
  return gauge::needle_turn(table.data(), static_cast<std::uint32_t>(table.size()), value, cx, cy) * kRadiansPerDegree;
}

// Canvas y grows downward, so a growing angle runs clockwise with plain cos and sin.
double ScaleRing::x(double a, double r) const { return cx + r * std::cos(a); }
double ScaleRing::y(double a, double r) const { return cy + r * std::sin(a); }

void draw_arcs(cairo_t* cr, const ScaleRing& ring, const RingStyle& style) {
  constexpr int kSteps = 48;
  cairo_set_line_width(cr, std::max(1.5, ring.radius * style.arc_width));
  for (const gauge::ScaleArc& arc : ring.scale.arcs) {
    set(cr, arc_colour(arc.colour));
    const double r =
        ring.radius * (arc.colour == gauge::ArcColour::kWhite ? style.white_arc_radius : style.arc_radius);
    for (int i = 0; i <= kSteps; ++i) {
      // Steps evenly in value, not in angle, so the line follows an uneven table. An arc from 40
      // to 100 is sampled every 1.25, with 70 at i = 24.
      const double a = ring.angle(arc.from + (arc.to - arc.from) * i / kSteps);
      if (i == 0) {
        cairo_move_to(cr, ring.x(a, r), ring.y(a, r));
      } else {
        cairo_line_to(cr, ring.x(a, r), ring.y(a, r));
      }
    }
    cairo_stroke(cr);
  }
}

void draw_graduations(cairo_t* cr, const ScaleRing& ring, Light light, const RingStyle& style) {
  const gauge::DialScale& s = ring.scale;
  if (!(s.minor_step > 0) && !(s.major_step > 0)) return;
  const double step = s.minor_step > 0 ? s.minor_step : s.major_step;
  // The small addition saves the last mark from rounding: 0.3 / 0.1 comes out just under 3 and
  // would floor to 2. A scale whose last lies below its first gives a negative count and draws
  // nothing.
  const int count = static_cast<int>(std::floor((s.last - s.first) / step + 1e-6));
  set(cr, ink(light));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // Where a scale is pressed together (a needle's points close), its
  // minor marks would run into one another: there only the major ones are
  // drawn.
  const double closest = std::max(4.0, ring.radius * 0.06);
  const auto apart = [&](double v, double w) {
    const double a = ring.angle(v), b = ring.angle(w);
    return std::hypot(ring.x(a, ring.radius) - ring.x(b, ring.radius), ring.y(a, ring.radius) - ring.y(b, ring.radius));
  };
  for (int i = 0; i <= std::min(count, 2000); ++i) {
    const double v = s.first + i * step;
    const bool major = on_step(v, s.major_step) || on_step(v, s.number_step);
    // Distances are straight lines between rim points. At radius 100 the limit is 6, so minor
    // marks one degree apart, about 1.75, are dropped. Both neighbours are tested, and major marks
    // are exempt.
    if (!major && (apart(v, v - step) < closest || apart(v, v + step) < closest)) continue;
    const double a = ring.angle(v);
    const double inner = ring.radius * (major ? style.major_inner : style.minor_inner);
    cairo_set_line_width(cr, std::max(major ? 2.0 : 1.2, ring.radius * (major ? 0.035 : 0.02)));
    cairo_move_to(cr, ring.x(a, inner), ring.y(a, inner));
    cairo_line_to(cr, ring.x(a, ring.radius), ring.y(a, ring.radius));
    cairo_stroke(cr);
  }
}

void draw_numbers(cairo_t* cr, const ScaleRing& ring, Light light, const RingStyle& style) {
  const gauge::DialScale& s = ring.scale;
  if (!(s.number_step > 0)) return;
  const int count = static_cast<int>(std::floor((s.last - s.first) / s.number_step + 1e-6));
  const double size = std::max(5.0, ring.radius * style.number_size);
  const double r = ring.radius * style.number_radius;
  struct Number {
    std::string text;
    double x, y;
  };
  std::vector<Number> numbers;
  for (int i = 0; i <= std::min(count, 200); ++i) {
    const double v = s.first + i * s.number_step;
    const double a = ring.angle(v);
    const double x = ring.x(a, r), y = ring.y(a, r);
    std::string text = number_text(gauge::printed_number(s, v));
    // Compares with the last number kept, not the last one tried, so after a skip the next
    // candidate is still measured from the number that will be printed.
    if (!numbers.empty() && std::hypot(x - numbers.back().x, y - numbers.back().y) < size * 1.3) {
      // The same number where the scale folds back on itself (a vertical
      // speed's climb and descent stops side by side) is printed once,
      // between the two; another that would touch the one before is left
      // out where the style says so.
      if (text == numbers.back().text) {
        numbers.back().x = (numbers.back().x + x) / 2;
        numbers.back().y = (numbers.back().y + y) / 2;
        continue;
      }
      if (style.skip_crowded_numbers) continue;
    }
    numbers.push_back({std::move(text), x, y});
  }
  // The two ends of a scale round the whole dial meet in the same way.
  if (numbers.size() > 2) {
    Number& first = numbers.front();
    const Number& last = numbers.back();
    // Both positions are read before pop_back, which leaves `last` dangling.
    if (first.text == last.text && std::hypot(first.x - last.x, first.y - last.y) < size * 1.3) {
      first.x = (first.x + last.x) / 2;
      first.y = (first.y + last.y) / 2;
      numbers.pop_back();
    }
  }
  set(cr, ink(light));
  // Drawing waits until now because merging moves numbers already in the list.
  for (const Number& n : numbers) centred_text(cr, n.text, n.x, n.y, size, ring.radius * style.number_room);
}

}  // namespace art
