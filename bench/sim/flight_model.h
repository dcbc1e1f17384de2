// The bench's flight model: a light single-engine aircraft of 2,400 lb
// (180 hp, about 120 kt true at three quarters throttle in cruise) flown by
// its controls.  It takes Kinematics' place when a scenario asks for it
// (script "model flight", Simulation::set_aircraft_model).
//
// Reads:   AircraftInputs: elevator, ailerons, elevator trim, throttle,
//          flaps, whether the engine runs, the wind.
// Writes:  the whole AircraftState at every fixed step of the aircraft
//          channel (pitch, bank, heading, airspeed, vertical speed, turn
//          rate, position; the ball stays centred).
//
// Control signs (the simulator's, which the panel's autopilot loop and its
// default gains rely on): a NEGATIVE aileron position rolls right (right
// wing down); a NEGATIVE elevator position pitches nose up; a POSITIVE
// elevator trim (radians) pitches nose up.
//
// The modes, each simple and well damped:
// - Roll: the roll rate follows the ailerons as a first-order mode (time
//   constant kRollTimeConstant); full aileron rolls at kFullAileronRollRate.
//   Centred ailerons stop the roll and the bank stays where it is.
// - Turn: the heading turns at the coordinated rate g tan(bank) / TAS.
// - Pitch: the attitude goes to an equilibrium that elevator and trim set
//   (kPitchPerElevator for full elevator, kPitchPerTrim per degree of trim,
//   from the balance found when the aircraft is placed), as a damped
//   second-order mode (kPitchFrequency, kPitchDamping: settled in about
//   1.5 s with a few percent of overshoot).  Trim alone holds a steady
//   pitch.  Past the stall the nose drops.  The control power does not
//   change with the speed.
// - Path and speed: lift from the angle of attack (pitch less flight path)
//   and the flaps, in the air's density at the altitude; drag parabolic in
//   the lift, plus the flaps'; thrust from the throttle lever (the power
//   over the speed, at most the static thrust, less in thin air, none with
//   the engine stopped).  Surplus lift bends the flight path (about a third
//   of a second in cruise); thrust less drag less the weight along the path
//   changes the speed.  So at a held pitch a climb costs speed and a descent
//   gains it, more throttle gives more speed and climb, and flaps lift and
//   brake.  Climb rate = TAS sin(flight path).
// - Wind: the aircraft flies in the air; the air drifts it over the ground.
// There is no ground: the model flies through any altitude.
//
// Placed (the script's "aircraft", or when it takes over), it starts
// trimmed in level flight at the given airspeed, altitude, heading and
// bank, with the controls as they are: the pitch is the one that holds
// level flight at that speed, and the balance is set so that the present
// elevator and trim hold it (the given pitch and vertical speed are
// replaced; the speed then settles where the throttle holds it).
//
// Steps of any length stay bounded: the fast modes are integrated
// implicitly, so a long jump of the bench clock is coarse, never unstable.
//
// An external flight-dynamics program can take this model's place: the
// AircraftModel interface is the whole contract (controls and wind in, the
// typed state out, a fixed step).  An adapter implementing it would send,
// at each step(), the inputs and the step length to the program over a
// socket, wait for the state it returns after that step (position,
// altitude, heading, pitch, bank, true airspeed, vertical speed, turn rate,
// slip), write it into the AircraftState and call apply_wind for the
// ground speed and track; place() would send the program its initial
// conditions.  Nothing else in the bench reaches into the model, and the
// host's autopilot holds act through the elevator of the inputs only.
#pragma once

#include "bench/sim/aircraft.h"

namespace bench {

class FlightModel : public AircraftModel {
 public:
  static constexpr double kFullAileronRollRate = 40;  // degrees a second
  static constexpr double kRollTimeConstant = 0.1;    // seconds
  static constexpr double kPitchPerElevator = 12;     // degrees of pitch, full elevator
  static constexpr double kPitchPerTrim = 0.5;        // degrees of pitch per degree of trim
  static constexpr double kPitchFrequency = 3.5;      // radians a second
  static constexpr double kPitchDamping = 0.75;

  void step(AircraftState& state, const AircraftInputs& inputs, double seconds) override;
  void place(AircraftState& state, const AircraftInputs& inputs) override;

  // The pitch (degrees) that holds level flight at this true airspeed
  // (knots), altitude (feet), bank (degrees) and flap setting (0..1); at
  // most the stall's.
  static double level_pitch(double airspeed, double altitude, double bank, double flaps);

  double roll_rate() const { return roll_rate_; }    // degrees a second, right positive
  double pitch_rate() const { return pitch_rate_; }  // degrees a second, nose up positive

 private:
  double balance_ = 0;     // degrees: the pitch with elevator and trim centred
  double pitch_rate_ = 0;  // degrees a second
  double roll_rate_ = 0;   // degrees a second
  double path_ = 0;        // flight path angle, radians, up positive
};

}  // namespace bench
