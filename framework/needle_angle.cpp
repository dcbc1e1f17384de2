/*
 * Turns a needle's value into an angle in two stages. unfold() does the trigonometry once, storing
 * a running angle per table point, and turn() then only interpolates between those angles. The
 * free functions run both stages on a temporary scale at each call, while a kept UnfoldedScale
 * must be unfolded again once is_of() returns false.
 */
#include "framework/needle_angle.h"

#include <cmath>
#include <cstring>

namespace gauge {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// floor rather than fmod, so negative angles wrap upward: -30 gives 330.
double reduce360(double a) { return a - std::floor(a / 360.0) * 360.0; }

}  // namespace

bool UnfoldedScale::is_of(const Nonlinearity* table, std::uint32_t count, double pivot_x, double pivot_y) const {
  // The byte comparison catches a table edited in place at the same address.
  return table == table_ && count == points_.size() && pivot_x == pivot_x_ && pivot_y == pivot_y_ &&
         (count == 0 || std::memcmp(table, points_.data(), count * sizeof(Nonlinearity)) == 0);
}

void UnfoldedScale::unfold(const Nonlinearity* table, std::uint32_t count, double pivot_x, double pivot_y) {
  table_ = table;
  pivot_x_ = pivot_x;
  pivot_y_ = pivot_y;
  if (table == nullptr) count = 0;
  points_.assign(table, table + count);
  angles_.clear();
  if (count == 0) return;
  const auto point_angle = [&](std::uint32_t i) {
    return std::atan2(table[i].y - pivot_y, table[i].x - pivot_x) * kDegreesPerRadian;
  };
  double previous = point_angle(0);
  double a = previous;
  angles_.push_back(a);
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    const double next = point_angle(i + 1);
    double step = next - previous;
    // Brings the step into [-180, 180): from 170 to -170 the raw -340 becomes 20, so the running
    // angle reaches 190.
    step -= std::floor(step / 360.0 + 0.5) * 360.0;
    // Rounding could give a half turn either sign, so the values decide it.
    if (std::fabs(std::fabs(step) - 180.0) < 1e-9) step = table[i + 1].value >= table[i].value ? 180.0 : -180.0;
    a += step;
    angles_.push_back(a);
    previous = next;
  }
}

double UnfoldedScale::turn(double value) const {
  const std::size_t count = points_.size();
  if (count == 0) return value;
  if (count == 1) return angles_[0];
  const bool rising = points_[count - 1].value >= points_[0].value;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double v0 = points_[i].value, v1 = points_[i + 1].value;
    const double a0 = angles_[i], a1 = angles_[i + 1];
    const bool beyond = rising ? value > v1 : value < v1;
    // The last segment also takes values beyond it, and the first takes those before it, so both
    // ends extrapolate.
    if (!beyond || i + 2 == count) {
      // Equal values would divide by zero below.
      if (v1 == v0) return beyond ? a1 : a0;
      return a0 + (value - v0) / (v1 - v0) * (a1 - a0);
    }
  }
  return angles_[count - 1];
}

double UnfoldedScale::angle(double value) const {
  return points_.empty() ? value : reduce360(turn(value));
}

double needle_turn(const Nonlinearity* table, std::uint32_t count, double value, double pivot_x, double pivot_y) {
  UnfoldedScale scale;
  scale.unfold(table, count, pivot_x, pivot_y);
  return scale.turn(value);
}

double needle_angle(const Nonlinearity* table, std::uint32_t count, double value, double pivot_x, double pivot_y) {
  UnfoldedScale scale;
  scale.unfold(table, count, pivot_x, pivot_y);
  return scale.angle(value);
}

}  // namespace gauge
