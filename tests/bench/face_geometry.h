// Points on a gauge's face, in gauge pixels, and the direction the host turns
// a needle toward one of them.
#pragma once

#include <cmath>

namespace bench_test {

inline constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;

struct Pixel {
  int x, y;
  bool operator==(const Pixel&) const = default;
};

// The direction of a face point from a pivot, as the host turns a needle
// toward it: degrees clockwise from pointing right, in [0, 360).
inline double toward(Pixel pivot, Pixel p) {
  const double a = std::atan2(p.y - pivot.y, p.x - pivot.x) * kDegreesPerRadian;
  return a < 0 ? a + 360 : a;
}

}  // namespace bench_test
