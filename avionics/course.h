// What a course needle, a TO/FROM window and a slewing course knob show,
// shared by the course indicators, the HSIs and the autopilot loop.
//
// Flags are the indicator's own: `direct` while the GPS drives the
// instruments (its values are shown as they come), `power` the receiver
// switched on, `test` its function selector at the test position,
// `negate` back course (reversed sensing).  Courses are in degrees.
#pragma once

#include <cstdint>

#include "framework/records.h"
#include "framework/sim_units.h"
#include "framework/whole_number.h"

namespace avionics {

// A nav receiver's status word without its no-signal bit.
inline std::int32_t signal_usable(std::int32_t status) {
  return (static_cast<std::uint32_t>(status) & simunit::kNavStatusNoSignal) == 0;
}

// The receivers' valid flags are read as whole numbers.
using gauge::whole_number;

// Whether the signal an indicator shows is valid: from the navigation
// source's valid flag (`source_flag`) or from a receiver's status word.
inline std::int32_t signal_valid(gauge::VariableValue value, bool source_flag) {
  return source_flag ? whole_number(value.f) : signal_usable(value.i);
}

// The TO/FROM value (1 TO, -1 FROM, 0 none) as received: the navigation
// source's as it comes (`source_value`), a receiver's 1 TO and 2 FROM.
inline double to_from_received(double received, bool source_value) {
  if (source_value) return received;
  return received == 1 ? 1 : received == 2 ? -1 : 0;
}

// 1 / sin 10 degrees: the test signal reaches full scale 10 degrees either
// side of the course 0 or 180.
inline constexpr double kTestSignalGain = 5.758770483143634;

// The deviation needle's value: `a` as received, `parked` without a valid
// signal, the test signal (sin course x gain, within +-1, times
// `test_scale`) while the receiver is tested.  `valid` is read and written:
// cleared with the power off, set by the test.
double course_deviation(double a, double parked, double test_scale, std::int32_t direct, std::int32_t power,
                        std::int32_t test, std::int32_t negate, double course, std::int32_t* valid);

// The TO/FROM value (1 TO, -1 FROM, 0 none), read and written: cleared
// with the power off; under test FROM within 80 degrees of the course 0, TO
// within 80 degrees of 180, none between; otherwise left as received.
void to_from_flag(std::int32_t direct, std::int32_t power, std::int32_t test, double course, double* value);

// One update's step of the course knob's slew onto `target` (the radial
// the aircraft is on; 360 under test), or onto its reciprocal with the knob
// at +1: at most one degree, `course` kept in [0, 360).  Within 0.6 degree
// the slew stops and a knob at +1 returns to 0.  Returns the step taken, 0
// when nothing was done.
double obs_slew(std::int32_t direct, std::int32_t localizer, std::int32_t valid, std::int32_t test, double target,
                double* knob, double* course);

}  // namespace avionics
