/*
 * Stateless arithmetic behind the course needle, TO/FROM window and knob slew: callers keep the
 * state and pass it by pointer. In the first two functions GPS overrides power, and power
 * overrides test.
 */
#include "avionics/course.h"

#include <cmath>

namespace avionics {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

}  // namespace

double course_deviation(double a, double parked, double test_scale, std::int32_t direct, std::int32_t power,
                        std::int32_t test, std::int32_t negate, double course, std::int32_t* valid) {
  if (direct) return *valid != 0 ? a : parked;
  if (!power) {
    *valid = 0;
    return parked;
  }
  if (test) {
    *valid = 1;
    a = std::sin(course * kRadiansPerDegree) * kTestSignalGain;
    if (a < -1) a = -1;
    if (a > 1) a = 1;
    a *= test_scale;
  }
  // Checked after the test block, which sets the flag, so a tested receiver shows its signal with
  // none received.
  if (*valid == 0) return parked;
  return negate ? -a : a;
}

void to_from_flag(std::int32_t direct, std::int32_t power, std::int32_t test, double course, double* value) {
  if (direct) return;
  if (!power) {
    *value = 0;
    return;
  }
  if (!test) return;
  const double x = std::cos(course * kRadiansPerDegree) * -kTestSignalGain;
  *value = 1;
  // Course 85 gives x of about -0.50, so none; course 0 gives -5.76, FROM.
  if (std::fabs(x) < 1) *value = 0;
  if (x < -1) *value = -1;
}

double obs_slew(std::int32_t direct, std::int32_t localizer, std::int32_t valid, std::int32_t test, double target,
                double* knob, double* course) {
  if (*knob == 0 || direct || localizer || valid == 0) return 0;
  if (test) target = 360;
  // 180 plus a full turn keeps fmod's argument positive: 90 becomes 630, then 270.
  if (*knob == 1) target = std::fmod(target + 540, 360);
  double e = target - *course;
  // Takes the short way round: from 10 to 350, 340 becomes -20.
  if (e > 180) e -= 360;
  if (e < -180) e += 360;
  if (std::fabs(e) < 0.6) {
    if (*knob == 1) *knob = 0;
    return 0;
  }
  if (std::fabs(e) > 1) e = e < 0 ? -1 : 1;
  *course = std::fmod(e + *course + 720, 360);
  return e;
}

}  // namespace avionics
