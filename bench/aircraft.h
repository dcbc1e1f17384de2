// The aircraft channel: a typed state of the aircraft (where it is, where it
// points, how it moves) advanced at a fixed step by an aircraft model.
//
// Reads:   the control positions the autopilot and levers set (elevator,
//          ailerons, throttle: through AircraftInputs), the world's wind.
// Writes:  AircraftState; publish maps it to the variables.
//
// The model is the only part a flight model replaces (`AircraftModel`):
// the default, Kinematics, holds the attitude, airspeed and vertical speed
// the script sets and turns at the rate the bank gives (a coordinated turn),
// drifting with the wind.
#pragma once

#include <memory>

#include "bench/world.h"

namespace bench {

struct AircraftState {
  double latitude = 0, longitude = 0;  // degrees
  double altitude = 0;                 // feet above sea level
  double heading = 0;                  // degrees true
  double pitch = 0;                    // degrees, nose up positive
  double bank = 0;                     // degrees, right wing down positive
  double airspeed = 0;                 // true airspeed, knots
  double vertical_speed = 0;           // feet per minute, up positive
  double turn_rate = 0;                // degrees per second, right positive
  double slip = 0;                     // inclinometer ball, -128..128, right positive
  // Derived from the above and the wind at every step.
  double ground_speed = 0;  // knots
  double track = 0;         // degrees true
};

struct AircraftInputs {
  double elevator = 0, ailerons = 0;  // -16384..16384
  double throttle = 0;                // 0..16384
  Wind wind;
};

class AircraftModel {
 public:
  virtual ~AircraftModel() = default;
  // Moves the aircraft by `seconds` (the channel's fixed step).
  virtual void step(AircraftState& state, const AircraftInputs& inputs, double seconds) = 0;
};

// Coordinated turns at the bank's rate, the set vertical speed, the wind's
// drift.
class Kinematics : public AircraftModel {
 public:
  void step(AircraftState& state, const AircraftInputs& inputs, double seconds) override;
};

// The ground vector of an air vector in a wind: writes ground speed and
// track into the state.
void apply_wind(AircraftState& state, const Wind& wind);

class Aircraft {
 public:
  static constexpr double kStep = 1.0 / 50.0;  // seconds per model step

  Aircraft();
  const AircraftState& state() const { return state_; }
  // Places the aircraft; the model goes on from there.
  void place(const AircraftState& s, const Wind& wind);
  // A new wind: the ground speed and track change at once.
  void wind_changed(const Wind& wind) { apply_wind(state_, wind); }
  // Runs the model over `seconds` in fixed steps (a remainder waits for
  // the next call).
  void advance(double seconds, const AircraftInputs& inputs);
  void set_model(std::unique_ptr<AircraftModel> model) { model_ = std::move(model); }

 private:
  AircraftState state_;
  std::unique_ptr<AircraftModel> model_;
  double pending_ = 0;
};

}  // namespace bench
