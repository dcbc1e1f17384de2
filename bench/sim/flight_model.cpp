#include "bench/sim/flight_model.h"

#include <algorithm>
#include <cmath>

#include "framework/sim_units.h"
#include "navmath/geometry.h"

namespace bench {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = 180.0 / kPi;                  // degrees
constexpr double kG = 9.80665;                           // m/s^2
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr double kFeetPerMetre = 3.28084;

// The aircraft.
constexpr double kMass = 2400 * 0.45359237;  // kg
constexpr double kWeight = kMass * kG;       // N
constexpr double kWingArea = 16.2;           // m^2
constexpr double kLiftSlope = 4.9;           // lift coefficient per radian of angle of attack
constexpr double kLiftAtZero = 0.31;         // lift coefficient at zero angle of attack (the wing's incidence)
constexpr double kFlapsLift = 0.6;           // added by full flaps
constexpr double kMaxLift = 1.5;             // at the stall, clean
constexpr double kFlapsMaxLift = 0.5;        // added by full flaps
constexpr double kParasiteDrag = 0.027;
constexpr double kInducedDrag = 0.054;       // per lift coefficient squared
constexpr double kFlapsDrag = 0.06;          // added by full flaps
constexpr double kPower = 134000;            // W, full throttle at sea level
constexpr double kPropellerEfficiency = 0.8;
constexpr double kStaticThrust = 2000;       // N, full throttle at sea level
constexpr double kStallPitchDown = 2.0;      // degrees of equilibrium pitch lost per degree past the stall

// Air.
constexpr double kSeaLevelDensity = 1.225;  // kg/m^3

// Guards: below this speed the path and the turn are figured at it; the
// turn's bank and the attitude stay short of the vertical.
constexpr double kSlowest = 5;              // m/s
constexpr double kMinimumTurnSpeed = 10;    // knots: slower, no turn from bank
constexpr double kSteepestTurnBank = 80;    // degrees
constexpr double kSteepestPitch = 89;       // degrees
constexpr double kSteepestPath = kPi / 2 - 0.01;

double density(double altitude_feet) {
  const double h = std::clamp(altitude_feet, -2000.0, 36089.0);
  return kSeaLevelDensity * std::pow(1.0 - 6.8755856e-6 * h, 4.2558797);
}

// The part of the sea-level power (and static thrust) an unsupercharged
// engine gives in air of this density.
double power_lapse(double rho) { return std::max(0.0, (rho / kSeaLevelDensity - 0.12) / 0.88); }

double stall_lift(double flaps) { return kMaxLift + kFlapsMaxLift * flaps; }
// Angle of attack (radians) at the stall.
double stall_angle(double flaps) { return (stall_lift(flaps) - kLiftAtZero - kFlapsLift * flaps) / kLiftSlope; }
double lift_coefficient(double alpha, double flaps) {
  const double limit = stall_lift(flaps);
  return std::clamp(kLiftAtZero + kLiftSlope * alpha + kFlapsLift * flaps, -limit, limit);
}

double fold_bank(double degrees) {
  const double b = std::fmod(degrees, 360.0);
  return b > 180 ? b - 360 : b <= -180 ? b + 360 : b;
}

double turn_rate(double airspeed_knots, double bank) {
  if (!(airspeed_knots > kMinimumTurnSpeed)) return 0;
  const double b = std::clamp(bank, -kSteepestTurnBank, kSteepestTurnBank) / kRadian;
  return kG * std::tan(b) / (airspeed_knots * kMetresPerSecondPerKnot) * kRadian;
}

double nose_up_elevator(const AircraftInputs& in) { return std::clamp(-in.elevator / simunit::kControlFull, -1.0, 1.0); }

}  // namespace

double FlightModel::level_pitch(double airspeed, double altitude, double bank, double flaps) {
  flaps = std::clamp(flaps, 0.0, 1.0);
  const double v = std::max(airspeed, 0.0) * kMetresPerSecondPerKnot;
  const double lift_per_coefficient = 0.5 * density(altitude) * v * v * kWingArea *
                                      std::cos(std::clamp(bank, -kSteepestTurnBank, kSteepestTurnBank) / kRadian);
  const double stall = stall_angle(flaps);
  if (!(lift_per_coefficient > 0)) return stall * kRadian;
  const double needed = kWeight / lift_per_coefficient;
  return std::min((needed - kLiftAtZero - kFlapsLift * flaps) / kLiftSlope, stall) * kRadian;
}

void FlightModel::place(AircraftState& s, const AircraftInputs& in) {
  const double flaps = std::clamp(in.flaps, 0.0, 1.0);
  s.bank = fold_bank(s.bank);
  s.pitch = level_pitch(s.airspeed, s.altitude, s.bank, flaps);
  s.vertical_speed = 0;
  s.turn_rate = turn_rate(s.airspeed, s.bank);
  s.slip = 0;
  balance_ = s.pitch - kPitchPerElevator * nose_up_elevator(in) - kPitchPerTrim * in.elevator_trim * kRadian;
  pitch_rate_ = 0;
  roll_rate_ = 0;
  path_ = 0;
}

void FlightModel::step(AircraftState& s, const AircraftInputs& in, double dt) {
  if (!(dt > 0)) return;
  const double flaps = std::clamp(in.flaps, 0.0, 1.0);
  const double v = std::max(s.airspeed, 0.0) * kMetresPerSecondPerKnot;

  // Roll: a first-order mode toward the rate the ailerons ask for.
  const double asked_roll = kFullAileronRollRate * std::clamp(-in.ailerons / simunit::kControlFull, -1.0, 1.0);
  const double decay = std::exp(-dt / kRollTimeConstant);
  s.bank = fold_bank(s.bank + asked_roll * dt + (roll_rate_ - asked_roll) * kRollTimeConstant * (1 - decay));
  roll_rate_ = asked_roll + (roll_rate_ - asked_roll) * decay;

  // Pitch: a damped second-order mode toward the controls' equilibrium,
  // integrated implicitly.
  const double past_stall = std::max(0.0, s.pitch / kRadian - path_ - stall_angle(flaps)) * kRadian;
  const double equilibrium = balance_ + kPitchPerElevator * nose_up_elevator(in) +
                             kPitchPerTrim * in.elevator_trim * kRadian - kStallPitchDown * past_stall;
  const double w2 = kPitchFrequency * kPitchFrequency;
  pitch_rate_ = (pitch_rate_ + dt * w2 * (equilibrium - s.pitch)) /
                (1 + 2 * kPitchDamping * kPitchFrequency * dt + w2 * dt * dt);
  s.pitch += pitch_rate_ * dt;
  if (std::fabs(s.pitch) > kSteepestPitch) {
    s.pitch = std::copysign(kSteepestPitch, s.pitch);
    pitch_rate_ = 0;
  }

  // Forces.
  const double rho = density(s.altitude);
  const double q_area = 0.5 * rho * v * v * kWingArea;  // dynamic pressure times wing area
  const double cl = lift_coefficient(s.pitch / kRadian - path_, flaps);
  const double load = q_area * cl / kWeight;
  const double drag = q_area * (kParasiteDrag + kInducedDrag * cl * cl + kFlapsDrag * flaps);
  const double lever = in.engine_running ? std::clamp(in.throttle / simunit::kLeverFull, 0.0, 1.0) : 0.0;
  const double thrust = lever * power_lapse(rho) *
                        std::min(kPropellerEfficiency * kPower / std::max(v, kSlowest), kStaticThrust);

  // The path bends with the lift's surplus over the weight's part across
  // it (implicit in the lift's response to the path).
  const double slow = std::max(v, kSlowest);
  const double cos_bank = std::cos(s.bank / kRadian);
  const double bend = kG / slow * (load * cos_bank - std::cos(path_));
  const double stiffness = kG / slow * q_area * kLiftSlope / kWeight * std::fabs(cos_bank);
  path_ = std::clamp(path_ + dt * bend / (1 + dt * stiffness), -kSteepestPath, kSteepestPath);

  // Speed: thrust less drag less the weight along the path.
  const double accel = (thrust - drag) / kMass - kG * std::sin(path_);
  const double drag_stiffness = 2 * drag / (kMass * slow);
  const double v_new = std::max(0.0, v + dt * accel / (1 + dt * drag_stiffness));

  s.airspeed = v_new / kMetresPerSecondPerKnot;
  s.vertical_speed = v_new * std::sin(path_) * kFeetPerMetre * 60.0;
  s.altitude += s.vertical_speed / 60.0 * dt;
  s.turn_rate = turn_rate(s.airspeed, s.bank);
  s.heading = navmath::reduce_course(s.heading + s.turn_rate * dt);
  s.slip = 0;  // coordinated
  move_over_ground(s, in.wind, dt);
}

}  // namespace bench
