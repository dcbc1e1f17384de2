// The substitute simulation: what the bench's world does with the key
// events the gauges send, and the variables that change as time passes.
//
// It acts on the events of the panel as a simulator would: radio and
// transponder settings in BCD, DME source, autopilot master and holds with
// the altitude target, control positions, switches and lights, flaps,
// levers, trims, course and heading knobs, barometric setting, clock.  An
// event it does not know is only logged by the host.  A flight model plugs
// in through Simulation::Model; without one the aircraft stays where the
// variables put it.
//
// Variables the bench keeps that the simulator's token list has no number
// for live at 100000 and above (kAltitudeTargetToken and the control
// positions below).
#pragma once

#include <cstdint>
#include <memory>

#include "bench/variables.h"

namespace bench {

inline constexpr std::uint32_t kAltitudeTargetToken = 100001;  // feet
inline constexpr std::uint32_t kElevatorToken = 100002;        // -16384..16384
inline constexpr std::uint32_t kAileronToken = 100003;         // -16384..16384
inline constexpr std::uint32_t kTimeStepToken = 336;           // 1/36 s units per panel update

class Simulation {
 public:
  // A flight model: moves the aircraft as time passes and may act on
  // events itself (returning true when it did).
  class Model {
   public:
    virtual ~Model() = default;
    virtual void step(Variables& variables, double seconds) = 0;
    virtual bool on_event(Variables&, std::uint32_t, std::uint32_t) { return false; }
  };

  explicit Simulation(Variables& variables);

  // Sets every variable the panel reads to the state of an aircraft parked
  // with its battery on at noon.
  void reset();
  // Acts on a key event; false when the simulation does not know it.
  bool on_event(std::uint32_t event, std::uint32_t parameter);
  // Time passes.
  void step(double seconds);
  // The time step of a panel update, as variable 336 gives it.
  void set_update_step(double seconds);

  void set_model(std::unique_ptr<Model> model) { model_ = std::move(model); }
  double time_of_day() const { return time_of_day_; }

 private:
  void set_time_of_day(double seconds);
  void step_magnetos(int direction);
  void step_flaps(int direction);

  Variables& vars_;
  std::unique_ptr<Model> model_;
  double time_of_day_ = 12 * 3600.0;
  double elapsed_ = 0;
};

}  // namespace bench
