/*
 * Walks the scale segment by segment, adding each turn to a running angle until the value's
 * segment is reached, then interpolates there; folding into one circle comes last.
 */
#include "framework/needle_angle.h"

#include <cmath>

namespace gauge {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

double reduce360(double a) { return a - std::floor(a / 360.0) * 360.0; }

}  // namespace

double needle_turn(const Nonlinearity* table, std::uint32_t count, double value, double pivot_x, double pivot_y) {
  if (table == nullptr || count == 0) return value;
  const auto point_angle = [&](std::uint32_t i) {
    return std::atan2(table[i].y - pivot_y, table[i].x - pivot_x) * kDegreesPerRadian;
  };
  if (count == 1) return point_angle(0);
  const bool rising = table[count - 1].value >= table[0].value;
  double a0 = point_angle(0);
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    const double v0 = table[i].value, v1 = table[i + 1].value;
    double step = point_angle(i + 1) - point_angle(i);
    // Folds the step into [-180, 180): from 170 to -170 degrees the raw -340 becomes 20.
    step -= std::floor(step / 360.0 + 0.5) * 360.0;
    if (std::fabs(std::fabs(step) - 180.0) < 1e-9) step = v1 >= v0 ? 180.0 : -180.0;
    const double a1 = a0 + step;
    const bool beyond = rising ? value > v1 : value < v1;
    // A value before the first entry stops at the first segment and extrapolates backwards from
    // it.
    if (!beyond || i + 2 == count) {
      // Equal values would divide by zero, so the segment acts as a jump.
      if (v1 == v0) return beyond ? a1 : a0;
      return a0 + (value - v0) / (v1 - v0) * (a1 - a0);
    }
    a0 = a1;
  }
  return a0;
}

double needle_angle(const Nonlinearity* table, std::uint32_t count, double value, double pivot_x, double pivot_y) {
  if (table == nullptr || count == 0) return value;
  return reduce360(needle_turn(table, count, value, pivot_x, pivot_y));
}

}  // namespace gauge
