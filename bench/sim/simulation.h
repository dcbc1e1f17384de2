// The substitute simulation: a set of channels, each in its own file with
// what it reads and writes, run in a fixed order whenever time passes:
//
//   controls    key events -> settings                  (controls.h; on events, and
//               the magneto key springing back from START)
//   time        the clock and running counts           (time_of_day.h)
//   engine      ignition, fuel, throttle -> rpm         (engine.h)
//   aircraft    the aircraft model at a fixed step,     (aircraft.h)
//               the host's autopilot holds before it    (host_autopilot.h)
//   electrics   switches, engine -> bus voltages        (electrics.h)
//   receivers   stations, aircraft, tuning -> signals   (receivers.h)
//   GPS         route, aircraft -> GPS navigation       (gps.h)
//   publish     typed state -> simulation variables     (publish.h)
//
// The world (stations, wind and ground, world.h) is read by the aircraft,
// receivers and GPS, and its ground by publish (the radio altitude).  Pins on the variables win over every channel: the
// gauges see the pin, and a channel reading a pinned setting reads the pin.
// Pins on published quantities (the position, an attitude) change what the
// gauges see, not the aircraft.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/sim/aircraft.h"
#include "bench/sim/controls.h"
#include "bench/sim/electrics.h"
#include "bench/sim/engine.h"
#include "bench/sim/flight_record.h"
#include "bench/sim/gps.h"
#include "bench/sim/host_autopilot.h"
#include "bench/sim/receivers.h"
#include "bench/sim/time_of_day.h"
#include "bench/sim/variables.h"
#include "bench/sim/world.h"

namespace bench {

class Simulation {
 public:
  explicit Simulation(Variables& variables);

  // An aircraft in cruise with its battery, alternator and avionics on, at
  // noon, in an empty world.
  void reset();
  // Acts on a key event; false when no channel knows it.
  bool on_event(std::uint32_t event, std::uint32_t parameter);
  // Time passes: every channel in order, then publish.
  void step(double seconds);
  // The time step of a panel update, as variable 336 gives it.
  void set_update_step(double seconds);

  const World& world() const { return world_; }
  // Adds a world file's stations (and its wind, if it gives one).
  void load_world(std::string_view text, const std::string& file_name);
  void set_wind(Wind wind);
  // Places the aircraft (the model may settle the state: the flight model
  // trims for level flight); the host's autopilot holds start afresh.
  void place_aircraft(const AircraftState& state);
  const AircraftState& aircraft() const { return aircraft_.state(); }
  // A new aircraft model (Kinematics by default; FlightModel), placed where
  // the aircraft is.
  void set_aircraft_model(std::unique_ptr<AircraftModel> model);
  const HostAutopilot& host_autopilot() const { return host_autopilot_; }
  void set_route(std::vector<Waypoint> route);
  const Gps& gps() const { return gps_; }
  const ReceiverOutputs& receivers() const { return receivers_.outputs(); }
  const ElectricsState& electrics() const { return electrics_.state(); }
  const TimeState& time() const { return time_.state(); }
  // Where the flight went and what the autopilot did (flight_record.h).
  const FlightRecord& flight_record() const { return flight_record_; }
  // The simulator's local time, seconds since midnight.
  void set_time_of_day(double seconds);

  // Runs the channels that need no time (after a change of settings or of
  // the world) and publishes.
  void refresh();

 private:
  AircraftInputs aircraft_inputs() const;

  Variables& vars_;
  World world_;
  TimeOfDay time_;
  Controls controls_{vars_};
  Engine engine_;
  FlightRecord flight_record_;
  Electrics electrics_;
  Aircraft aircraft_;
  HostAutopilot host_autopilot_;
  Receivers receivers_;
  Gps gps_;
};

}  // namespace bench
