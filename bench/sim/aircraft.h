// The aircraft channel: a typed state of the aircraft (where it is, where it
// points, how it moves) advanced at a fixed step by an aircraft model.
//
// Reads:   the control positions the autopilot and levers set (elevator,
//          ailerons, elevator trim, throttle, flaps), whether the engine
//          runs, the simulator's own autopilot holds (master, altitude hold
//          and target, glideslope hold with nav 1's glideslope), all through
//          AircraftInputs; the world's wind.
// Writes:  AircraftState; publish maps it to the variables.
//
// The model is the only part a flight model replaces (`AircraftModel`):
// the default, Kinematics, holds the attitude, airspeed and vertical speed
// the script sets and turns at the rate the bank gives (a coordinated turn),
// drifting with the wind; FlightModel (flight_model.h) flies the controls.
// Before each step the simulator's autopilot holds (host_autopilot.h) may
// take the elevator over; the model sees only the controls it flies with.
//
// Control signs, as the simulator's controls move the aircraft (and as the
// panel's autopilot loop, with its default gains, expects): a NEGATIVE
// aileron position rolls right (right wing down); a NEGATIVE elevator
// position pitches nose up; a POSITIVE elevator trim pitches nose up.
#pragma once

#include <memory>

#include "bench/sim/world.h"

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

// The simulator's own autopilot holds, as the controls set them.
struct HostHolds {
  bool master = false;                // 103 exactly 1.0
  bool altitude = false;              // 108 exactly 1.0
  double altitude_target = 0;         // feet
  bool glideslope = false;            // 111 exactly 1.0
  bool glideslope_received = false;   // nav 1, as the receivers last gave it
  double glideslope_deviation = 0;    // -120..120, positive above the path
};

struct AircraftInputs {
  double elevator = 0, ailerons = 0;  // -16384..16384 (negative: nose up, roll right)
  double elevator_trim = 0;           // radians, positive nose up
  double throttle = 0;                // 0..16384
  double flaps = 0;                   // 0 up..1 full
  bool engine_running = true;
  Wind wind;
  HostHolds holds;                    // for the host's autopilot, not the model
};

class AircraftModel {
 public:
  virtual ~AircraftModel() = default;
  // Moves the aircraft by `seconds` (the channel's fixed step).
  virtual void step(AircraftState& state, const AircraftInputs& inputs, double seconds) = 0;
  // The aircraft is put at `state` (placed, or this model has just taken
  // over): a model that keeps a state of its own starts it from here, and
  // may settle the state (the flight model trims for level flight).
  virtual void place(AircraftState& /*state*/, const AircraftInputs& /*inputs*/) {}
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
// Applies the wind and moves the position along the track for `seconds`.
void move_over_ground(AircraftState& state, const Wind& wind, double seconds);

// Whatever flies the controls for one model step besides the panel (the
// host's autopilot holds, host_autopilot.h): the inputs the model flies
// with, from the panel's.
class StepPilot {
 public:
  virtual ~StepPilot() = default;
  virtual AircraftInputs fly(const AircraftState& state, const AircraftInputs& panel, double seconds) = 0;
};

class Aircraft {
 public:
  static constexpr double kStep = 1.0 / 50.0;  // seconds per model step

  Aircraft();
  const AircraftState& state() const { return state_; }
  // Places the aircraft; the model goes on from there.
  void place(const AircraftState& s, const AircraftInputs& inputs);
  // A new wind: the ground speed and track change at once.
  void wind_changed(const Wind& wind) { apply_wind(state_, wind); }
  // Runs the model over `seconds` in fixed steps (a remainder waits for
  // the next call); before each step the pilot, if given, may take
  // controls over.
  void advance(double seconds, const AircraftInputs& inputs, StepPilot* pilot = nullptr);
  void set_model(std::unique_ptr<AircraftModel> model) { model_ = std::move(model); }

 private:
  AircraftState state_;
  std::unique_ptr<AircraftModel> model_;
  double pending_ = 0;
};

}  // namespace bench
