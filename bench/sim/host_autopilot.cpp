/*
 * Flies a target vertical speed with two nested loops in place of the panel's elevator. fly turns
 * the active hold into a vertical speed, the error in climb angle into a pitch command, and the
 * pitch error into elevator. Both loops keep an integral between steps, which is seeded only when
 * engaged_ goes from false to true.
 */
#include "bench/sim/host_autopilot.h"

#include <algorithm>
#include <cmath>

#include "framework/sim_units.h"

namespace bench {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = 180.0 / kPi;              // degrees
constexpr double kFeetPerMinutePerKnot = 6076.12 / 60.0;

// The path law: degrees of pitch per degree of path error, and per degree
// and second.
constexpr double kPathGain = 0.5;
constexpr double kPathIntegral = 0.5;
// The pitch law: parts of full elevator per degree of pitch error, and per
// degree and second.
constexpr double kPitchGain = 0.08;
constexpr double kPitchIntegral = 0.05;
// The path is figured at this speed at least.
constexpr double kSlowest = 30;  // knots

double path_degrees(double vertical_speed, double speed_fpm) {
  return std::asin(std::clamp(vertical_speed / speed_fpm, -1.0, 1.0)) * kRadian;
}

}  // namespace

double HostAutopilot::target_vertical_speed(const AircraftState& s, const HostHolds& h) const {
  if (h.glideslope) {
    if (!h.glideslope_received) return 0;
    const double above = h.glideslope_deviation / kGlideslopeFullScale * kGlideslopeFullAngle;  // degrees
    const double path = std::max(s.ground_speed, 0.0) * kFeetPerMinutePerKnot * std::tan(kGlidePath / kRadian);
    // At 90 knots over the ground the path needs about 478 feet a minute down. A deviation of 60
    // is 0.35 degrees above it and adds 280, so the target is about -758.
    return -path - std::clamp(kGlideslopeGain * above, -kGlideslopeCorrection, kGlideslopeCorrection);
  }
  const double climb_allowed =
      kMaxClimb * std::clamp((s.airspeed - kClimbNoSpeed) / (kClimbFullSpeed - kClimbNoSpeed), 0.0, 1.0);
  // 300 feet below the target asks for 900 feet a minute; at 67.5 knots the climb is cut to 350.
  // The descent limit does not shrink with speed.
  return std::clamp(kAltitudeGain * (h.altitude_target - s.altitude), -kMaxClimb, climb_allowed);
}

AircraftInputs HostAutopilot::fly(const AircraftState& s, const AircraftInputs& panel, double seconds) {
  const HostHolds& h = panel.holds;
  if (!(h.master && (h.altitude || h.glideslope))) {
    engaged_ = false;
    return panel;
  }
  if (!engaged_) {
    engaged_ = true;
    pitch_reference_ = std::clamp(s.pitch, kLowestPitch, kHighestPitch);
    // The sign turns because a negative elevator is nose up. Seeding from the panel's position
    // keeps the elevator from jumping when a hold engages.
    elevator_reference_ = std::clamp(-panel.elevator / simunit::kControlFull, -1.0, 1.0);
  }
  vertical_speed_target_ = target_vertical_speed(s, h);

  const double speed = std::max(s.airspeed, kSlowest) * kFeetPerMinutePerKnot;
  const double path_error = path_degrees(vertical_speed_target_, speed) - path_degrees(s.vertical_speed, speed);
  // Clamping the stored integral, not just the command, stops it winding up beyond the pitch
  // limits during a long error.
  pitch_reference_ = std::clamp(pitch_reference_ + kPathIntegral * path_error * seconds, kLowestPitch, kHighestPitch);
  const double pitch_command = std::clamp(pitch_reference_ + kPathGain * path_error, kLowestPitch, kHighestPitch);

  const double pitch_error = pitch_command - s.pitch;
  elevator_reference_ = std::clamp(elevator_reference_ + kPitchIntegral * pitch_error * seconds, -1.0, 1.0);
  const double nose_up = std::clamp(elevator_reference_ + kPitchGain * pitch_error, -1.0, 1.0);

  AircraftInputs flown = panel;
  flown.elevator = -nose_up * simunit::kControlFull;
  return flown;
}

}  // namespace bench
