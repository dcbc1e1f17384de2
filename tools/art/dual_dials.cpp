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
#include "tools/art/scale_ring.h"

namespace art {

namespace {

// A half's ring: arcs along the rim, numbers inside the graduations, one
// that would crowd the number before it (where a scale's points lie close
// together) left out.
constexpr RingStyle kHalfRing{.arc_radius = 0.955, .arc_width = 0.07, .white_arc_radius = 0.955,
                              .major_inner = 0.78, .minor_inner = 0.87,
                              .number_radius = 0.6, .number_size = 0.16, .number_room = 0.45,
                              .skip_crowded_numbers = true};

// The ring stays short of the face's middle line and of its top and bottom.
ScaleRing ring_of(const Canvas& c, const gauge::DialScale& s) {
  const double to_middle = std::fabs(c.width / 2 - s.pivot_x);
  const double to_edge = std::min<double>(s.pivot_y, c.height - s.pivot_y);
  return ScaleRing(s, std::max(4.0, std::min(to_middle * 0.92, to_edge * 0.8)));
}

void draw_half(const Canvas& c, const gauge::DialScale& s, double label_x, Light light) {
  const ScaleRing ring = ring_of(c, s);
  cairo_t* cr = c.cr;
  draw_arcs(cr, ring, kHalfRing);
  draw_graduations(cr, ring, light, kHalfRing);
  draw_numbers(cr, ring, light, kHalfRing);
  set(cr, ink(light));
  centred_text(cr, s.label, label_x, c.height * 0.84, std::max(5.0, c.height * 0.045), c.width * 0.3);
}

}  // namespace

void draw_dual_dial(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2, face = std::max(2.0, std::min(cx, cy) - 1.0);
  round_dial_face(c, cx, cy, face, d.light);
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
