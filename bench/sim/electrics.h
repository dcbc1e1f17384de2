// The electrics channel: battery, alternator, master and avionics switches
// to bus voltages.
//
// Reads:   battery switch (364), alternator switch (363), avionics master
//          (740); whether the engine runs.
// Writes:  ElectricsState; publish gives the main bus to 757 (the radios'
//          memory supply) and 753 (the turn gyro), the avionics bus to 755
//          (the radios and instruments), the current to 751.
//
// The battery gives 24 V while its switch is on; the alternator, excited
// through the battery switch, holds the bus at 28 V while its switch is on
// and the engine runs.  The avionics bus is the main bus behind the
// avionics master.  Switches off, no volts.
#pragma once

#include "bench/sim/engine.h"
#include "bench/sim/variables.h"

namespace bench {

struct ElectricsState {
  double main_bus = 0;      // volts
  double avionics_bus = 0;  // volts
  double ammeter = 0;       // amperes, charging positive
};

class Electrics {
 public:
  static constexpr double kBatteryVolts = 24.0;
  static constexpr double kAlternatorVolts = 28.0;

  const ElectricsState& state() const { return state_; }
  void step(const Variables& settings, const EngineState& engine);

 private:
  ElectricsState state_;
};

}  // namespace bench
