// Where the host points a needle: its value placed between the entries of a
// nonlinearity table.  The bench draws needles with it and the art
// generator puts a dial's graduations and numbers with it, so a needle at a
// value points at that value's mark on the face.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/records.h"

namespace gauge {

// The angle, in degrees clockwise from pointing right, about
// (pivot_x, pivot_y).  Neighbouring scale points are joined the short way
// round (exactly opposite points: clockwise for a rising value); a value
// beyond the last entry keeps turning at the end segment's rate, which holds
// it still where the table repeats its end point.  Without a table the
// value is the angle.  The result is in [0, 360).
double needle_angle(const Nonlinearity* table, std::uint32_t count, double value, double pivot_x, double pivot_y);

// The same angle unfolded: continuous in the value, so a scale that turns
// more than once (an altimeter's hundreds pointer) or passes through 0
// degrees can be walked mark by mark.  needle_angle() is this reduced to
// [0, 360).
double needle_turn(const Nonlinearity* table, std::uint32_t count, double value, double pivot_x, double pivot_y);

// A needle's scale unfolded once, for a host that points the same needle
// every frame: the table's point angles about the pivot, each joined to the
// one before as needle_turn joins them.  turn() and angle() give exactly
// what needle_turn() and needle_angle() give, without their trigonometry.
class UnfoldedScale {
 public:
  // Whether this is the scale of that table (its points compared, not
  // only where it lies) and pivot.
  bool is_of(const Nonlinearity* table, std::uint32_t count, double pivot_x, double pivot_y) const;
  void unfold(const Nonlinearity* table, std::uint32_t count, double pivot_x, double pivot_y);

  double turn(double value) const;
  double angle(double value) const;

 private:
  const Nonlinearity* table_ = nullptr;
  std::vector<Nonlinearity> points_;  // the table as it was unfolded
  std::vector<double> angles_;        // each point's unfolded angle
  double pivot_x_ = 0, pivot_y_ = 0;
};

}  // namespace gauge
