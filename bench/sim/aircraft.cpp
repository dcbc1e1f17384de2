#include "bench/sim/aircraft.h"

#include <algorithm>
#include <cmath>

#include "navmath/geometry.h"

namespace bench {

namespace {
constexpr double kG = 9.80665;                   // m/s^2
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr double kMinimumTurnSpeed = 10;         // knots: slower, no turn from bank
constexpr double kNmPerDegree = navmath::NM_PER_RADIAN / navmath::DEG_PER_RADIAN;
constexpr double kLongJump = 3600;               // seconds: a longer jump takes as many steps as an hour
}  // namespace

void apply_wind(AircraftState& s, const Wind& wind) {
  const double h = s.heading / navmath::DEG_PER_RADIAN;
  const double to = (wind.from + 180.0) / navmath::DEG_PER_RADIAN;  // the wind blows toward here
  const double north = s.airspeed * std::cos(h) + wind.speed * std::cos(to);
  const double east = s.airspeed * std::sin(h) + wind.speed * std::sin(to);
  s.ground_speed = std::hypot(north, east);
  s.track = s.ground_speed > 0 ? navmath::reduce_course(std::atan2(east, north) * navmath::DEG_PER_RADIAN) : s.heading;
}

void Kinematics::step(AircraftState& s, const AircraftInputs& inputs, double seconds) {
  const double v = s.airspeed * kMetresPerSecondPerKnot;
  s.turn_rate = s.airspeed > kMinimumTurnSpeed
                    ? kG * std::tan(s.bank / navmath::DEG_PER_RADIAN) / v * navmath::DEG_PER_RADIAN
                    : 0.0;
  s.slip = 0;  // coordinated
  s.heading = navmath::reduce_course(s.heading + s.turn_rate * seconds);
  s.altitude += s.vertical_speed / 60.0 * seconds;
  move_over_ground(s, inputs.wind, seconds);
}

void move_over_ground(AircraftState& s, const Wind& wind, double seconds) {
  apply_wind(s, wind);
  // A step is a few hundred feet: flat across it, with the meridians'
  // convergence at this latitude.
  const double distance = s.ground_speed * seconds / 3600.0;
  const double track = s.track / navmath::DEG_PER_RADIAN;
  const double lat = s.latitude / navmath::DEG_PER_RADIAN;
  s.latitude = std::clamp(s.latitude + distance * std::cos(track) / kNmPerDegree, -90.0, 90.0);
  const double across = std::cos(lat);
  if (across > 1e-9) s.longitude = navmath::fold_angle(s.longitude + distance * std::sin(track) / (kNmPerDegree * across));
}

Aircraft::Aircraft() : model_(std::make_unique<Kinematics>()) {}

void Aircraft::place(const AircraftState& s, const AircraftInputs& inputs) {
  const AircraftState placed = s;  // s may be this channel's own state
  state_ = placed;
  state_.heading = navmath::reduce_course(placed.heading);
  model_->place(state_, inputs);
  apply_wind(state_, inputs.wind);
  pending_ = 0;
}

void Aircraft::advance(double seconds, const AircraftInputs& inputs, StepPilot* pilot) {
  if (!(seconds > 0)) return;
  pending_ += seconds;
  const double step = pending_ > kLongJump ? pending_ / (kLongJump / kStep) : kStep;
  // Steps are counted whole, so that sums like 100 x 0.02 s come out even.
  const auto steps = static_cast<long long>(std::floor(pending_ / step + 1e-9));
  for (long long i = 0; i < steps; ++i) {
    if (pilot != nullptr) {
      model_->step(state_, pilot->fly(state_, inputs, step), step);
    } else {
      model_->step(state_, inputs, step);
    }
  }
  pending_ = std::fmax(0.0, pending_ - static_cast<double>(steps) * step);
}

}  // namespace bench
