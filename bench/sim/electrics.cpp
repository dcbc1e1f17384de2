/*
 * Turns the electrical switches and the engine's running state into bus voltages and a battery
 * current, worked out afresh at each step with nothing carried over.
 */
#include "bench/sim/electrics.h"

namespace bench {

namespace {
constexpr double kChargingAmperes = 5.0;
constexpr double kDischargingAmperes = -8.0;
}  // namespace

void Electrics::step(const Variables& in, const EngineState& engine) {
  const bool battery = in.get(simvar::kBatterySwitch) != 0;
  const bool alternator = battery && in.get(simvar::kAlternatorSwitch) != 0 && engine.running();
  state_.main_bus = alternator ? kAlternatorVolts : battery ? kBatteryVolts : 0.0;
  // Copies the main bus, so it has to come after it.
  state_.avionics_bus = in.get(simvar::kAvionicsMaster) != 0 ? state_.main_bus : 0.0;
  state_.ammeter = alternator ? kChargingAmperes : battery ? kDischargingAmperes : 0.0;
}

}  // namespace bench
