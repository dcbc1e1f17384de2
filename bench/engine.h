// The engine channel: whether the engine runs and how fast.
//
// Reads:   magnetos (399, 400), mixture lever (130), fuel selector (307),
//          throttle lever (128).
// Writes:  EngineState; publish gives the speed to variable 390.
//
// The engine runs while a magneto is on, the mixture is not at cut-off and
// the fuel selector is not off; its speed follows the throttle between
// idle and full power with a lag of about a second.
#pragma once

#include "bench/variables.h"

namespace bench {

struct EngineState {
  bool running = false;
  double rpm = 0;
};

class Engine {
 public:
  static constexpr double kIdleRpm = 700;
  static constexpr double kFullRpm = 2700;

  const EngineState& state() const { return state_; }
  void step(const Variables& settings, double seconds);
  // Running at the throttle's speed at once (a reset, a placed aircraft).
  void settle(const Variables& settings);

 private:
  double target_rpm(const Variables& settings) const;
  EngineState state_;
};

}  // namespace bench
