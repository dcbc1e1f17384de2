// The engine channel: the engines and the fuel system.
//
// Reads:   per engine (engine-1 tokens moved by the engine strides):
//          magnetos (399, 400), throttle, propeller and mixture levers
//          (128, 129, 130); shared: the fuel selector (307), the cowl
//          flaps (362); the aircraft's altitude (the air the engine
//          breathes).
// Writes:  EngineState; publish gives each engine's speed (390), manifold
//          pressure (391), EGT and CHT (413, 415), oil temperature and
//          pressure (416, 418), fuel flow (421); the hour meter (607), the
//          suction (353) and the two tanks (291, 297).
//
// An engine runs while a magneto is on, its mixture is not at cut-off and
// the selected tanks hold fuel.  Its speed follows the throttle between idle
// and full power, held down by the propeller governor, with a lag of about
// a second; manifold pressure follows the throttle below the outside air's
// pressure; temperatures and pressures settle toward what the power,
// mixture and cowl flaps make of them, the heavy parts slowly.  A stopped
// engine cools to the outside air.  Fuel burns from the selected tanks
// (half from each on BOTH), and the hour meter counts while engine 1 runs.
//
// The aircraft has one engine; the channel keeps a second whose settings
// nothing sets, so it stands cold, and an engine-2 gauge has something to
// show.
#pragma once

#include "bench/sim/variables.h"

namespace bench {

struct PowerplantState {
  bool running = false;
  double rpm = 0;
  double manifold_inches = 0;        // inches of mercury
  double egt_f = 0, cht_f = 0;       // degrees Fahrenheit
  double oil_temperature_f = 0;      // degrees Fahrenheit
  double oil_pressure_psi = 0;
  double fuel_flow_pph = 0;          // pounds per hour
  double suction_inches = 0;         // the vacuum pump's, inches of mercury
};

struct EngineState {
  static constexpr int kEngines = 2;
  PowerplantState engine[kEngines];
  double running_time = 0;            // seconds, engine 1's hour meter
  double left_gallons = 0, right_gallons = 0;
  bool running() const { return engine[0].running; }
};

class Engine {
 public:
  static constexpr double kIdleRpm = 700;
  static constexpr double kFullRpm = 2700;
  static constexpr double kTankGallons = 44;
  static constexpr double kPoundsPerGallon = 6;

  Engine() { reset(); }
  const EngineState& state() const { return state_; }
  // Full-ish tanks, the hour meter where this aircraft's stands.
  void reset();
  void step(const Variables& settings, double altitude_feet, double seconds);
  // Every engine at once where its settings take it (a reset, a placed
  // aircraft).
  void settle(const Variables& settings, double altitude_feet);

 private:
  bool fuel_available(const Variables& settings) const;
  PowerplantState target(const Variables& settings, int engine, double altitude_feet) const;
  void burn(const Variables& settings, double pounds);
  EngineState state_;
};

}  // namespace bench
