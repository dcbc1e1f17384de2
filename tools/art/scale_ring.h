// A scale drawn round its needle's pivot: where the host points the needle
// for each value, and the coloured arcs, graduations and numbers put there.
// The round dials and the dual engine gauges' halves are drawn with it, each
// in its own proportions.
#pragma once

#include <vector>

#include "framework/dial_scale.h"
#include "framework/records.h"
#include "tools/art/paint.h"

namespace art {

struct ScaleRing {
  const gauge::DialScale& scale;
  std::vector<gauge::Nonlinearity> table;  // the scale's points as the needle's table
  double cx, cy, radius;

  ScaleRing(const gauge::DialScale& s, double ring_radius);
  // Where the needle points for a value, in radians clockwise from pointing
  // right: through the table as the host places it, or turned from the
  // direction the needle is drawn in.
  double angle(double value) const;
  double x(double a, double r) const;
  double y(double a, double r) const;
};

// Proportions of the ring's parts, as fractions of its radius.
struct RingStyle {
  double arc_radius, arc_width;
  double white_arc_radius;            // a white arc (flaps) runs inside the coloured ones
  double major_inner, minor_inner;    // where the graduations start
  double number_radius, number_size, number_room;
  bool skip_crowded_numbers;          // leave out a number that would touch the one before
};

void draw_arcs(cairo_t* cr, const ScaleRing& ring, const RingStyle& style);
void draw_graduations(cairo_t* cr, const ScaleRing& ring, Light light, const RingStyle& style);
void draw_numbers(cairo_t* cr, const ScaleRing& ring, Light light, const RingStyle& style);

}  // namespace art
