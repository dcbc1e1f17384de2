/*
 * Simulates the engines and their fuel in two stages: target works out where the settings, the
 * altitude and the tanks would take an engine in the end, and step moves the state toward that
 * with a separate lag for each reading. Fuel is burned after the engines have moved, so a tank
 * that runs dry stops an engine on the following step. settle puts the targets in place with no
 * lag and leaves the tanks and the hour meter alone.
 */
#include "bench/sim/engine.h"

#include <algorithm>
#include <cmath>

#include "bench/sim/atmosphere.h"
#include "framework/engine_numbers.h"
#include "framework/sim_units.h"

namespace bench {

namespace {

using gauge::engine_var;

constexpr double kGovernorLowRpm = 2100;      // propeller lever at the bottom
constexpr double kHourMeterStart = 1482.3 * 3600;
constexpr double kStartGallons = 38;
constexpr double kPeakEgtMixture = 0.55;      // the lever's setting at peak EGT

// Seconds to settle about two thirds of the way to a new value.
struct Lags {
  double rpm = 1.0, manifold = 0.5, egt = 8, cht = 90, oil_temperature = 150, oil_pressure = 2, fuel_flow = 1,
         suction = 1;
};
constexpr Lags kLag;

double lever(const Variables& in, std::uint32_t token, int engine) {
  return std::clamp(in.get(engine_var(token, engine)) / simunit::kLeverFull, 0.0, 1.0);
}

// The exact solution of a first-order lag: two half steps give the same as one whole step, and no
// step length overshoots. After lag seconds about 37% of the gap is left.
double approach(double now, double target, double seconds, double lag) {
  return target + (now - target) * std::exp(-seconds / lag);
}

}  // namespace

// Leaves the engines stopped with zero readings; settle is what puts them straight at running
// values.
void Engine::reset() {
  state_ = EngineState{};
  state_.running_time = kHourMeterStart;
  state_.left_gallons = state_.right_gallons = kStartGallons;
}

bool Engine::fuel_available(const Variables& in) const {
  switch (in.get_int(simvar::kFuelSelector)) {
    case 1: return state_.left_gallons > 0 || state_.right_gallons > 0;
    case 2: return state_.left_gallons > 0;
    case 3: return state_.right_gallons > 0;
    default: return false;
  }
}

PowerplantState Engine::target(const Variables& in, int engine, double altitude) const {
  PowerplantState t;
  const double outside_f = fahrenheit(outside_air_celsius(altitude));
  const double outside_inches = outside_air_inches(altitude);
  const bool ignition = in.get(engine_var(simvar::kLeftMagneto, engine)) != 0 ||
                        in.get(engine_var(simvar::kRightMagneto, engine)) != 0;
  const double mixture = lever(in, simvar::kMixtureLever, engine);
  t.running = ignition && mixture > 0 && fuel_available(in);
  t.manifold_inches = outside_inches;
  t.egt_f = t.cht_f = t.oil_temperature_f = outside_f;
  // The fields not yet set stay 0, so a stopped engine's speed, oil pressure, fuel flow and
  // suction run down to nothing.
  if (!t.running) return t;

  const double throttle = lever(in, simvar::kThrottleLever, engine);
  const double governor = kGovernorLowRpm + lever(in, simvar::kPropellerLever, engine) * (kFullRpm - kGovernorLowRpm);
  // The lower of throttle and governor wins: throttle 0.75 asks for 700 + 0.75 * 2000 = 2200 rpm,
  // which a propeller lever at the bottom holds to 2100.
  t.rpm = std::min(kIdleRpm + throttle * (kFullRpm - kIdleRpm), governor);
  const double power = (t.rpm - kIdleRpm) / (kFullRpm - kIdleRpm);
  // 1 at peak EGT, falling evenly to 0 at full rich; on the lean side it reaches 0 at a lever of
  // 0.1, and the clamp holds it there below that.
  const double leaned = std::clamp(1 - std::fabs(mixture - kPeakEgtMixture) / (1 - kPeakEgtMixture), 0.0, 1.0);
  const double cowl = std::clamp(in.get(simvar::kCowlFlaps), 0.0, 1.0);
  t.manifold_inches = outside_inches * (0.4 + 0.57 * throttle);
  t.egt_f = 850 + 250 * throttle + 200 * leaned;
  t.cht_f = 250 + 150 * throttle + 40 * leaned - 60 * cowl;
  t.oil_temperature_f = 150 + 50 * power;
  t.oil_pressure_psi = 25 + 55 * t.rpm / kFullRpm;
  t.fuel_flow_pph = (6 + 84 * throttle) * (0.7 + 0.3 * mixture);
  t.suction_inches = 3.5 + 1.5 * std::min(t.rpm / kGovernorLowRpm, 1.0);
  return t;
}

void Engine::burn(const Variables& in, double pounds) {
  const double gallons = pounds / kPoundsPerGallon;
  double* left = &state_.left_gallons;
  double* right = &state_.right_gallons;
  switch (in.get_int(simvar::kFuelSelector)) {
    case 1:
      // With one tank empty the other feeds the whole flow. The floor at 0 below drops what a
      // nearly empty tank could not give.
      if (*left > 0 && *right > 0) {
        *left -= gallons / 2;
        *right -= gallons / 2;
      } else {
        (*left > 0 ? *left : *right) -= gallons;
      }
      break;
    case 2: *left -= gallons; break;
    case 3: *right -= gallons; break;
    default: break;
  }
  *left = std::max(*left, 0.0);
  *right = std::max(*right, 0.0);
}

void Engine::step(const Variables& in, double altitude, double seconds) {
  if (!(seconds > 0)) return;
  double flow = 0;
  for (int k = 0; k < EngineState::kEngines; ++k) {
    const PowerplantState t = target(in, k + 1, altitude);
    PowerplantState& e = state_.engine[k];
    e.running = t.running;
    e.rpm = approach(e.rpm, t.rpm, seconds, kLag.rpm);
    e.manifold_inches = approach(e.manifold_inches, t.manifold_inches, seconds, kLag.manifold);
    e.egt_f = approach(e.egt_f, t.egt_f, seconds, kLag.egt);
    e.cht_f = approach(e.cht_f, t.cht_f, seconds, kLag.cht);
    e.oil_temperature_f = approach(e.oil_temperature_f, t.oil_temperature_f, seconds, kLag.oil_temperature);
    e.oil_pressure_psi = approach(e.oil_pressure_psi, t.oil_pressure_psi, seconds, kLag.oil_pressure);
    e.fuel_flow_pph = approach(e.fuel_flow_pph, t.fuel_flow_pph, seconds, kLag.fuel_flow);
    e.suction_inches = approach(e.suction_inches, t.suction_inches, seconds, kLag.suction);
    // A stopped engine's flow reading is still dying away and must burn nothing.
    if (e.running) flow += e.fuel_flow_pph;
  }
  burn(in, flow * seconds / 3600);
  if (state_.running()) state_.running_time += seconds;
}

void Engine::settle(const Variables& in, double altitude) {
  for (int k = 0; k < EngineState::kEngines; ++k) state_.engine[k] = target(in, k + 1, altitude);
}

}  // namespace bench
