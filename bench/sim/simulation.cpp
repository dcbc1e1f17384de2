/*
 * Owns the channels and runs them in order over one shared set of Variables, from which settings
 * are read and into which results are published. A step moves controls, time, engine and aircraft,
 * then refresh derives electrics, receivers and GPS from the new state and publishes. Changes made
 * between steps, such as a new wind, route or place, end in refresh too, so the gauges see them
 * without time passing.
 */
#include "bench/sim/simulation.h"

#include "bench/sim/publish.h"
#include "framework/sim_units.h"

namespace bench {

namespace {

// Where the aircraft is at the start: in cruise, level, heading north.
AircraftState initial_aircraft() {
  return {.latitude = 47.0, .longitude = 8.0, .altitude = 3000, .heading = 0, .airspeed = 110};
}

}  // namespace

Simulation::Simulation(Variables& variables) : vars_(variables) { reset(); }

// The world, controls and engine come before the aircraft, since aircraft_inputs reads the wind,
// the variables and whether the engine runs. The engine settles afterwards, as it needs the placed
// aircraft's altitude.
void Simulation::reset() {
  world_.clear();
  time_.reset();
  flight_record_.clear();
  controls_.reset();
  engine_.reset();
  host_autopilot_.reset();
  aircraft_.place(initial_aircraft(), aircraft_inputs());
  engine_.settle(vars_, aircraft_.state().altitude);
  gps_.set_route({}, aircraft_.state());
  refresh();
}

AircraftInputs Simulation::aircraft_inputs() const {
  AircraftInputs in;
  in.elevator = vars_.get(simvar::kElevatorPosition);
  in.ailerons = vars_.get(simvar::kAileronPosition);
  in.elevator_trim = vars_.get(simvar::kElevatorTrim);
  in.throttle = vars_.get(simvar::kThrottleLever);
  in.flaps = simunit::flaps_fraction(vars_.get(simvar::kFlapsPosition1));
  in.engine_running = engine_.state().running();
  in.wind = world_.wind();
  HostHolds& h = in.holds;
  h.master = vars_.get(simvar::kAutopilotMaster) == 1.0;
  h.altitude = vars_.get(simvar::kAutopilotAltitudeHold) == 1.0;
  h.altitude_target = vars_.get(simvar::kAltitudeTarget);
  h.glideslope = vars_.get(simvar::kAutopilotGlideslopeHold) == 1.0;
  // The receivers' last output: one step behind the aircraft.
  const NavReceiver& nav1 = receivers_.outputs().nav[0];
  h.glideslope_received = nav1.glideslope;
  h.glideslope_deviation = nav1.glideslope ? nav1.glideslope_deviation : 0.0;
  return in;
}

// Electrics takes the engine's state, so it must follow the engine's step; publish comes last
// because it reads the outputs of all the others.
void Simulation::refresh() {
  electrics_.step(vars_, engine_.state());
  receivers_.step(vars_, aircraft_.state(), world_);
  gps_.step(aircraft_.state());
  publish({time_.state(), engine_.state(), electrics_.state(), aircraft_.state(), receivers_.outputs(), gps_.outputs(),
           world_.variation(), world_.ground_elevation()},
          vars_);
}

void Simulation::step(double seconds) {
  // Written this way round so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  controls_.step(seconds);
  time_.step(seconds);
  engine_.step(vars_, aircraft_.state().altitude, seconds);
  // The inputs are gathered after the engine's step, so the aircraft flies with this step's engine
  // state.
  aircraft_.advance(seconds, aircraft_inputs(), &host_autopilot_);
  refresh();
  // Recorded after refresh, so that the receivers' outputs belong to the position stored with
  // them.
  flight_record_.record(time_.state().elapsed, aircraft_.state(), receivers_.outputs());
}

void Simulation::set_update_step(double seconds) {
  time_.set_update_step(seconds);
  publish_time(time_.state(), vars_);
}

bool Simulation::on_event(std::uint32_t event, std::uint32_t parameter) {
  // Every event is recorded, even one that no channel knows.
  flight_record_.on_event(time_.state().elapsed, event);
  if (controls_.on_event(event, parameter)) return true;
  // A clock button changes nothing but the time, so publishing the time is enough.
  if (time_.on_event(event)) {
    publish_time(time_.state(), vars_);
    return true;
  }
  return false;
}

void Simulation::load_world(std::string_view text, const std::string& file_name) {
  world_.load(text, file_name);
  aircraft_.wind_changed(world_.wind());
  refresh();
}

void Simulation::set_wind(Wind wind) {
  world_.set_wind(wind);
  aircraft_.wind_changed(world_.wind());
  refresh();
}

void Simulation::place_aircraft(const AircraftState& state) {
  host_autopilot_.reset();
  aircraft_.place(state, aircraft_inputs());
  // Must run before the record starts, or its first entry would pair the new place with the
  // receivers' outputs from the old one.
  refresh();
  // A new flight starts where the aircraft is placed.
  flight_record_.clear();
  flight_record_.record(time_.state().elapsed, aircraft_.state(), receivers_.outputs());
}

// Unlike place_aircraft, this lets the flight record run on.
void Simulation::set_aircraft_model(std::unique_ptr<AircraftModel> model) {
  aircraft_.set_model(std::move(model));
  host_autopilot_.reset();
  aircraft_.place(aircraft_.state(), aircraft_inputs());
  refresh();
}

void Simulation::set_route(std::vector<Waypoint> route) {
  gps_.set_route(std::move(route), aircraft_.state());
  refresh();
}

void Simulation::set_time_of_day(double seconds) {
  time_.set_time_of_day(seconds);
  refresh();
}

}  // namespace bench
