/*
 * Keeps one state, speed and running flag, that both update methods derive from the same target
 * speed: step closes the gap to it over time, settle jumps to it, and a target of 0 means stopped.
 */
#include "bench/engine.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {
constexpr double kLagSeconds = 1.0;
constexpr double kLeverFull = 16384;
}  // namespace

double Engine::target_rpm(const Variables& in) const {
  const bool ignition = in.get(simvar::kLeftMagneto) != 0 || in.get(simvar::kRightMagneto) != 0;
  const bool fuel = in.get(simvar::kMixtureLever) > 0 && in.get_int(simvar::kFuelSelector) != 0;
  if (!ignition || !fuel) return 0;
  const double throttle = std::clamp(in.get(simvar::kThrottleLever) / kLeverFull, 0.0, 1.0);
  return kIdleRpm + throttle * (kFullRpm - kIdleRpm);
}

void Engine::step(const Variables& in, double seconds) {
  if (!(seconds > 0)) return;
  const double target = target_rpm(in);
  // Exact for any step length: one second leaves about 37% of the gap, and two half seconds leave
  // the same.
  state_.rpm = target + (state_.rpm - target) * std::exp(-seconds / kLagSeconds);
  state_.running = target > 0;
}

void Engine::settle(const Variables& in) {
  state_.rpm = target_rpm(in);
  state_.running = state_.rpm > 0;
}

}  // namespace bench
