// The simulator's own autopilot holds, which the panel's autopilot hands
// the vertical path over to: the altitude hold (108) and the glideslope
// hold (111), while the master (103) is on.  While one of them flies the
// pitch it moves the elevator itself: the panel's elevator position is
// not flown meanwhile (ailerons, trim, throttle and flaps stay the
// panel's).  Bumpless both ways: engaged, it starts from the present pitch
// and elevator; released, the elevator goes back to the panel's position.
//
// Reads:   AircraftInputs::holds (master, holds, the altitude target, nav
//          1's glideslope as the receivers last gave it, so one panel
//          update behind), the aircraft state (altitude, vertical speed,
//          pitch, true airspeed, ground speed).
// Writes:  the elevator of the inputs the model flies with, at every step
//          of the aircraft channel.
//
// - Altitude hold: a vertical speed toward the target, kAltitudeGain feet a
//   minute per foot to go (about a 20 s approach), at most kMaxClimb either
//   way; slower than kClimbFullSpeed the climb allowed shrinks, to none at
//   kClimbNoSpeed, so that a climb the power cannot hold levels off rather
//   than stalls.
// - Glideslope hold: the descent of a kGlidePath path at the ground speed,
//   plus kGlideslopeGain feet a minute per degree the aircraft is above the
//   path (less below it), the correction at most kGlideslopeCorrection.
//   Without a glideslope it holds level.  It wins over the altitude hold.
// - The vertical speed is flown through the pitch: a proportional and
//   integral law on the flight path's error (the vertical speed over the
//   airspeed) gives a pitch command within kLowestPitch..kHighestPitch; a
//   proportional and integral law on the pitch error gives the elevator.
//
// The loop runs with the aircraft's fixed step, whatever the model; with
// Kinematics (which does not fly the elevator) the holds change nothing.
#pragma once

#include "bench/sim/aircraft.h"

namespace bench {

class HostAutopilot final : public StepPilot {
 public:
  static constexpr double kMaxClimb = 700;              // feet a minute, up or down
  static constexpr double kAltitudeGain = 3;            // feet a minute per foot
  static constexpr double kClimbFullSpeed = 75;         // knots true
  static constexpr double kClimbNoSpeed = 60;           // knots true
  static constexpr double kGlidePath = 3.0;             // degrees
  static constexpr double kGlideslopeGain = 800;        // feet a minute per degree
  static constexpr double kGlideslopeCorrection = 500;  // feet a minute
  static constexpr double kGlideslopeFullScale = 120;   // the deviation's units at...
  static constexpr double kGlideslopeFullAngle = 0.7;   // ...this many degrees
  static constexpr double kLowestPitch = -10, kHighestPitch = 15;  // degrees

  // Nothing engaged (a placed aircraft, a new model).
  void reset() { engaged_ = false; }
  // The inputs the model flies with for this step: the panel's, with the
  // elevator taken over while a hold flies the pitch.
  AircraftInputs fly(const AircraftState& state, const AircraftInputs& panel, double seconds) override;

  bool flying_pitch() const { return engaged_; }
  // What the engaged hold asks for, feet a minute.
  double vertical_speed_target() const { return vertical_speed_target_; }

 private:
  double target_vertical_speed(const AircraftState& s, const HostHolds& h) const;

  bool engaged_ = false;
  double pitch_reference_ = 0;    // degrees: the path law's integral
  double elevator_reference_ = 0; // nose-up part of full elevator: the pitch law's integral
  double vertical_speed_target_ = 0;
};

}  // namespace bench
