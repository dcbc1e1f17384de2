// How fast the bench flies the flight model: ten minutes of flight,
// simulated without rendering, reported as simulated seconds per
// wall-clock second.  Once the simulation alone (its channels at panel
// rate, the flight model at its fixed step, the host's altitude hold and
// the receivers working from the example world), once with the example
// panel's gauges updating as well.
//
// The flight: placed at 3000 ft heading north at 110 kt, full throttle,
// the altitude hold climbing to 4500 ft while the ailerons roll it into a
// right turn and out again.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/sim/flight_model.h"
#include "bench/host/host.h"
#include "bench/front/script.h"
#include "bench/sim/simulation.h"

namespace {

constexpr double kFlightSeconds = 600;
constexpr int kUpdatesPerSecond = 18;

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void take_off(bench::Simulation& sim) {
  sim.set_aircraft_model(std::make_unique<bench::FlightModel>());
  sim.place_aircraft({.latitude = 47.0, .longitude = 8.0, .altitude = 3000, .airspeed = 110});
  sim.on_event(keyevent::kThrottleSet, 16384);
  sim.on_event(keyevent::kAltitudeTargetSet, 4500);
  sim.on_event(keyevent::kAutopilotMasterOn, 0);
  sim.on_event(keyevent::kAltitudeHoldOn, 0);
}

// The ailerons through the flight: a right turn from the second to the
// fourth minute.
void work_ailerons(bench::Simulation& sim, int update) {
  if (update == 60 * kUpdatesPerSecond) sim.on_event(keyevent::kAileronsSet, static_cast<std::uint32_t>(-2000));
  if (update == 62 * kUpdatesPerSecond) sim.on_event(keyevent::kAileronsSet, 0);
  if (update == 240 * kUpdatesPerSecond) sim.on_event(keyevent::kAileronsSet, 2000);
  if (update == 242 * kUpdatesPerSecond) sim.on_event(keyevent::kAileronsSet, 0);
}

void BM_FlightModelTenMinutes(benchmark::State& state) {
  const std::string world = read(GAUGE_EXAMPLES_DIR "/default.world");
  double altitude = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto vars = std::make_unique<bench::Variables>();
    auto sim = std::make_unique<bench::Simulation>(*vars);
    sim->load_world(world, "default.world");
    take_off(*sim);
    state.ResumeTiming();
    constexpr int kUpdates = static_cast<int>(kFlightSeconds) * kUpdatesPerSecond;
    for (int i = 0; i < kUpdates; ++i) {
      work_ailerons(*sim, i);
      sim->step(1.0 / kUpdatesPerSecond);
    }
    altitude = sim->aircraft().altitude;
  }
  state.counters["simulated_seconds_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFlightSeconds, benchmark::Counter::kIsRate);
  state.counters["final_altitude_ft"] = altitude;
}
BENCHMARK(BM_FlightModelTenMinutes)->Unit(benchmark::kMillisecond);

void BM_FlightModelTenMinutesOnTheExamplePanel(benchmark::State& state) {
  bench::Host host(GAUGE_MODULE_DIR);
  std::ostringstream quiet;
  bench::ScriptRunner runner(host, quiet);
  runner.load_panel(GAUGE_EXAMPLES_DIR "/panel.cfg");
  runner.load_world(GAUGE_EXAMPLES_DIR "/default.world");
  host.request_window(gauge::kSlotPanelWindowOpenIdent, 50);  // every gauge live
  double altitude = 0;
  for (auto _ : state) {
    state.PauseTiming();
    take_off(host.simulation());
    state.ResumeTiming();
    constexpr int kUpdates = static_cast<int>(kFlightSeconds) * kUpdatesPerSecond;
    for (int i = 0; i < kUpdates; ++i) {
      work_ailerons(host.simulation(), i);
      host.update(1);
    }
    altitude = host.simulation().aircraft().altitude;
  }
  state.counters["simulated_seconds_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFlightSeconds, benchmark::Counter::kIsRate);
  state.counters["final_altitude_ft"] = altitude;
}
BENCHMARK(BM_FlightModelTenMinutesOnTheExamplePanel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
