// The radio altimeter: its face, drawn from the scale its pointer and
// decision height marker turn through, its octagonal bezel and its
// decision height bug.
//
// The scale's points are given as places on the face, not as angles: every
// point within the scale gets a mark in the direction the host turns a
// needle toward it from the pivot (gauge::needle_turn), long enough that the
// point itself lies on it.  Between the points the graduations run every
// minor step where they have room, coarser where the scale is compressed.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/art/families.h"
#include "tools/art/scale_ring.h"

namespace art {

namespace {

constexpr Colour kOffRed{0.90, 0.15, 0.12};
constexpr Colour kBugAmber{1.0, 0.60, 0.10};
constexpr Colour kOutline{0.10, 0.10, 0.11};

constexpr double kMarkOuter = 1.0, kMajorInner = 0.80, kMediumInner = 0.87, kMinorInner = 0.91;
constexpr double kNumberRadius = 0.69;
constexpr double kLeastMarkSpacing = 6.0;  // pixels along the ring between minor marks

bool within(const gauge::DialScale& s, double v) {
  const double slack = 1e-9 * std::max(1.0, std::fabs(s.last - s.first));
  return v >= s.first - slack && v <= s.last + slack;
}

bool whole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

void mark(cairo_t* cr, const ScaleRing& ring, double value, double inner, double width) {
  const double a = ring.angle(value);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, ring.x(a, ring.radius * inner), ring.y(a, ring.radius * inner));
  cairo_line_to(cr, ring.x(a, ring.radius * kMarkOuter), ring.y(a, ring.radius * kMarkOuter));
  cairo_stroke(cr);
}

// Minor marks between two neighbouring points, every minor step or every
// 5, 10, 50 or 100 of them, whichever first leaves room between them.
void minor_marks(cairo_t* cr, const ScaleRing& ring, double from, double to) {
  const gauge::DialScale& s = ring.scale;
  if (!(s.minor_step > 0)) return;
  const double arc = std::fabs(ring.angle(to) - ring.angle(from)) * ring.radius;
  const double steps = (to - from) / s.minor_step;
  double every = 1;
  for (const double m : {1.0, 5.0, 10.0, 50.0, 100.0}) {
    every = m;
    if (arc / (steps / m) >= kLeastMarkSpacing) break;
  }
  const double step = s.minor_step * every;
  for (double k = std::floor(from / step + 1e-6) + 1; k * step < to - step * 1e-3; ++k) {
    const double v = k * step;
    const bool medium = every == 1 && whole(v / (5 * s.minor_step));
    mark(cr, ring, v, medium ? kMediumInner : kMinorInner, std::max(1.2, ring.radius * (medium ? 0.016 : 0.011)));
  }
}

// An octagon `inset` pixels inside the canvas, its corners cut where x + y
// (from each corner) reaches `cut`.
void octagon(cairo_t* cr, double w, double h, double inset, double cut) {
  const double k = cut - inset;
  cairo_move_to(cr, k, inset);
  cairo_line_to(cr, w - k, inset);
  cairo_line_to(cr, w - inset, k);
  cairo_line_to(cr, w - inset, h - k);
  cairo_line_to(cr, w - k, h - inset);
  cairo_line_to(cr, k, h - inset);
  cairo_line_to(cr, inset, h - k);
  cairo_line_to(cr, inset, k);
  cairo_close_path(cr);
}

}  // namespace

// A dark round dial about the scale's pivot, as large as the knob at the
// lower left allows; a mark at every point of the scale, numbers in the
// scale's number unit at the points that show a whole one, OFF under the
// first point (where the pointer rests without power), the label and
// "x100 FT" in the empty sector, and the decision height knob with its
// "DH" legend.
void draw_radio_altimeter_face(const Canvas& c, const Drawing& d) {
  const gauge::DialScale& s = *d.scale;
  cairo_t* cr = c.cr;
  const double cx = s.pivot_x, cy = s.pivot_y;
  const double knob_x = d.pivot_x, knob_y = d.pivot_y, knob_r = d.pitch / 2.0;
  const double to_knob = std::hypot(knob_x - cx, knob_y - cy) - knob_r - 1;
  const double face = std::max(2.0, std::min({cx, cy, c.width - cx, c.height - cy, to_knob}) - 1.0);
  const ScaleRing ring(s, face * 0.95);

  round_dial_face(c, cx, cy, face, kDay);  // this face has no lit variant

  set(cr, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  bool have_previous = false;
  double previous = 0;
  for (const gauge::ScalePoint& p : s.points) {
    if (!within(s, p.value)) continue;
    mark(cr, ring, p.value, kMajorInner, std::max(2.0, ring.radius * 0.025));
    if (have_previous) minor_marks(cr, ring, previous, p.value);
    previous = p.value;
    have_previous = true;
  }

  const double size = std::max(5.0, ring.radius * 0.14);
  for (const gauge::ScalePoint& p : s.points) {
    if (!within(s, p.value)) continue;
    const double a = ring.angle(p.value);
    const double x = ring.x(a, ring.radius * kNumberRadius), y = ring.y(a, ring.radius * kNumberRadius);
    if (p.value == s.first) {
      // Under the rest mark, inside the numbers: clear of the first number
      // beside it and of the decision height lamp at its left.
      set(cr, kOffRed);
      centred_text(cr, "OFF", x, y + size * 1.1, size * 0.8, ring.radius * 0.25);
      continue;
    }
    const double shown = gauge::printed_number(s, p.value);
    if (!whole(shown)) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", shown);
    set(cr, kInk);
    centred_text(cr, text, x, y, size, ring.radius * 0.3);
  }

  // The label and the unit, left of the pivot where no mark stands.
  set(cr, kInk);
  const double label_x = cx - ring.radius * 0.48;
  centred_text(cr, s.label, label_x, cy - ring.radius * 0.08, size * 0.75, ring.radius * 0.6);
  centred_text(cr, "x100 FT", label_x, cy + ring.radius * 0.07, size * 0.6, ring.radius * 0.5);

  if (knob_r > 2) {
    draw(c, in_box(knob(0), static_cast<int>(knob_x - knob_r), static_cast<int>(knob_y - knob_r), d.pitch, d.pitch));
    set(cr, kInk);
    centred_text(cr, "DH", knob_x, knob_y - knob_r - 7, 10, knob_r * 2);
  }
}

// A square case of dark metal with an octagonal window keyed out, so the
// face shows through, and a round hole for the knob; screws in the corners
// away from the knob.
void draw_octagon_bezel(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double w = c.width, h = c.height, side = std::min(w, h);
  fill(c, kMetalDark);
  set(cr, kBezel);
  octagon(cr, w, h, side * 0.01, side * 0.30);
  cairo_fill(cr);
  set(cr, kKey);
  octagon(cr, w, h, side * 0.045, side * 0.33);
  cairo_fill(cr);
  const double knob_r = d.pitch / 2.0;
  if (knob_r > 0) {
    cairo_arc(cr, d.pivot_x, d.pivot_y, knob_r + 2, 0, 2 * kPi);
    cairo_fill(cr);
  }
  set(cr, kMetal);
  const double inset = side * 0.06, screw = std::max(1.5, side * 0.018);
  for (const double sx : {inset, w - inset})
    for (const double sy : {inset, h - inset}) {
      if (knob_r > 0 && std::hypot(sx - d.pivot_x, sy - d.pivot_y) < knob_r * 2.5) continue;
      cairo_arc(cr, sx, sy, screw, 0, 2 * kPi);
      cairo_fill(cr);
    }
}

// A needle's bug: an amber triangle at the bitmap's far end pointing back
// at the pivot, outlined; the rest on the colour key.
void draw_bug(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double py = d.pivot_y;
  const double half = std::max(2.0, std::min(py, c.height - py) - 2.5);
  const double length = std::min(c.width - d.pivot_x - 1.0, half * 2.2);
  const double tip = c.width - 1.0 - length;
  cairo_move_to(cr, tip, py);
  cairo_line_to(cr, c.width - 1.0, py - half);
  cairo_line_to(cr, c.width - 1.0, py + half);
  cairo_close_path(cr);
  set(cr, kBugAmber);
  cairo_fill_preserve(cr);
  set(cr, kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

}  // namespace art
