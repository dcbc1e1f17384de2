// The simulator's time: the clock the panel clock shows and the running
// counts the lamps blink by.
//
// Reads:   the clock buttons' key events; time passing; the panel update's
//          time step.
// Writes:  TimeState; publish gives 3, 4, 5 (clock hours, minutes,
//          seconds), 1 (running count, 18 per second), 557 (running
//          seconds), 336 (the update step in 1/36 s).
#pragma once

#include <cstdint>

namespace bench {

struct TimeState {
  double time_of_day = 12 * 3600.0;  // seconds since midnight
  double elapsed = 0;                // seconds since the start
  double update_step = 1.0 / 18.0;   // seconds per panel update
};

class TimeOfDay {
 public:
  const TimeState& state() const { return state_; }
  void reset() { state_ = TimeState{}; }
  void step(double seconds);
  void set_update_step(double seconds) { state_.update_step = seconds; }
  // The clock buttons; false for any other event.
  bool on_event(std::uint32_t event);
  // Local time, seconds since midnight (folded into one day).
  void set_time_of_day(double seconds);

 private:
  TimeState state_;
};

}  // namespace bench
