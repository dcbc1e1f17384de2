// The substitute simulation closes the loop: an event a gauge sends reads
// back through the variables as a simulator would show it.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/sim/simulation.h"
#include "framework/sim_names.h"

namespace {

// One degree in radians. The elevator trim case needs it because that variable is expected in
// radians: 8192 of 16384 is half of 20 degrees, so 10 * kDegree, about 0.1745.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct EventCase {
  const char* what;
  // Sent in order, so a later event can undo or build on an earlier one. The parameter is
  // unsigned: a negative position travels as its two's complement, -8000 as 4294959296, and must
  // read back signed.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> events;  // event, parameter
  std::uint32_t token;
  double expected;
};

// Each row starts from the simulation's initial state, so many expected values depend on it: a
// course at 0 steps down to 359, the clock at 12 steps up to 13, and 1013.25 millibars becomes
// 1014.25. Two of three flap steps give 16383 * 2 / 3 = 10922. Changing a starting value means
// revisiting these rows.
TEST(Simulation, EventsReadBackThroughTheVariables) {
  const EventCase cases[] = {
      {"com 1 frequency in BCD", {{65707, 0x1850}}, 23, 0x1850},
      {"com 2 frequency", {{66371, 0x3697}}, 617, 0x3697},
      {"nav 1 frequency", {{65708, 0x0800}}, 24, 0x0800},
      {"nav 2 frequency", {{65709, 0x1795}}, 27, 0x1795},
      {"ADF low digits", {{65714, 0x385}}, 16, 0x385},
      {"ADF extension with the thousands flag", {{66047, 0x105}}, 18, 0x105},
      {"transponder code", {{65715, 0x7700}}, 38, 0x7700},
      {"DME source nav 2", {{65788, 0}}, 355, 2},
      {"DME source back to nav 1", {{65788, 0}, {65787, 0}}, 355, 1},
      {"autopilot master on", {{65792, 0}}, 103, 1},
      {"autopilot master off", {{65792, 0}, {65791, 0}}, 103, 0},
      {"altitude hold on", {{65808, 0}}, 108, 1},
      {"altitude hold off", {{65808, 0}, {65816, 0}}, 108, 0},
      {"glideslope hold on then off", {{65806, 0}, {65814, 0}}, 111, 0},
      {"altitude target", {{66124, 4500}}, simvar::kAltitudeTarget, 4500},
      {"altitude target, the other event", {{66035, 1200}}, simvar::kAltitudeTarget, 1200},
      {"aileron position is signed", {{65763, static_cast<std::uint32_t>(-8000)}}, simvar::kAileronPosition, -8000},
      {"elevator trim: 16384 is 20 degrees", {{65706, 8192}}, 783, 10 * kDegree},
      {"panel lights toggle", {{65750, 0}}, 10, 1},
      {"panel lights toggle twice", {{65750, 0}, {65750, 0}}, 10, 0},
      {"strobes follow the parameter", {{66054, 1}}, 11, 1},
      {"fuel selector left", {{65957, 0}}, 307, 2},
      {"magnetos from BOTH toward OFF: L", {{65634, 0}}, 400, 0},
      {"magnetos to START engages the starter", {{65635, 0}}, 401, 1},
      {"magnetos never below OFF", {{65634, 0}, {65634, 0}, {65634, 0}, {65634, 0}, {65634, 0}}, 399, 0},
      {"flaps two steps down", {{65758, 0}, {65758, 0}}, 328, 10922},
      {"flaps never above full", {{65758, 0}, {65758, 0}, {65758, 0}, {65758, 0}}, 329, 16383},
      {"flaps back up", {{65758, 0}, {65759, 0}}, 328, 0},
      {"course 1 down wraps below 0", {{65662, 0}}, 45, 359},
      {"course 1 set", {{65716, 270}}, 45, 270},
      {"course 2 up", {{65665, 0}}, 54, 1},
      {"heading marker down", {{65880, 0}}, 855, 359},
      {"barometric setting up a millibar", {{65883, 0}}, 75, 1014.25},
      {"throttle lever", {{65697, 12000}}, 128, 12000},
      {"cowl flaps stop at open", {{66243, 0}, {66243, 0}, {66243, 0}, {66243, 0}, {66243, 0}, {66243, 0},
                                    {66243, 0}, {66243, 0}, {66243, 0}, {66243, 0}, {66243, 0}}, 362, 1},
      {"clock hours up", {{65658, 0}}, 3, 13},
      {"navigation source to GPS", {{66375, 0}}, 848, 1},
  };
  for (const EventCase& c : cases) {
    // Fresh objects for each row keep one case's switches and levers out of the next.
    bench::Variables vars;
    bench::Simulation sim(vars);
    for (const auto& [event, parameter] : c.events) EXPECT_TRUE(sim.on_event(event, parameter)) << c.what;
    // No step() comes between the events and this read, so an event has to show in the variables
    // at once, without waiting for time to pass.
    EXPECT_NEAR(vars.get(c.token), c.expected, 1e-9) << c.what;
  }
}

TEST(Simulation, UnknownEventsAreNotActedOn) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  // The return value tells the caller whether the simulation took the event; false leaves it for
  // someone else to handle.
  EXPECT_FALSE(sim.on_event(12345, 1));
  EXPECT_FALSE(sim.on_event(66524, 0));  // panel stepping belongs to the host's windows
}

TEST(Simulation, TimePassesOnTheClockAndTheRunningCounts) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  // Read before any step, so construction alone must already have published the clock.
  EXPECT_EQ(vars.get(3), 12);
  sim.step(3725.5);  // one hour, two minutes, five and a half seconds
  EXPECT_EQ(vars.get(3), 13);
  EXPECT_EQ(vars.get(4), 2);
  // The clock shows whole seconds, so 5.5 reads as 5, while the running count below keeps the
  // fraction.
  EXPECT_EQ(vars.get(5), 5);
  EXPECT_NEAR(vars.get(557), 3725.5, 1e-9);
  // The steps add up: 13:02:05.5 plus eleven hours is 24:02:05.5, so the hour must wrap to 0 and
  // not read 24.
  sim.step(11 * 3600.0);  // past midnight
  EXPECT_EQ(vars.get(3), 0);
  sim.set_update_step(0.5);
  // 0.5 s * 36 = 18.
  EXPECT_EQ(vars.get(simvar::kUpdateTimeStep), 18);  // 1/36 s units
}

TEST(Simulation, AnAircraftModelReplacesOnlyTheDynamics) {
  // A model that climbs at 600 ft/min whatever the attitude: the channels
  // around it (publish, receivers, electrics) go on as before.
  struct Climb : bench::AircraftModel {
    void step(bench::AircraftState& a, const bench::AircraftInputs& in, double seconds) override {
      // 600 ft/min is 10 ft/s, so the two-second step below adds 20 ft.
      a.altitude += 10 * seconds;
      // Half aileron travel, 8192 / 16384, gives 15 degrees. The model keeps right bank positive;
      // the sign flips only when the state is published, hence the -15 expected below.
      a.bank = in.ailerons / 16384.0 * 30;
    }
  };
  bench::Variables vars;
  bench::Simulation sim(vars);
  sim.set_aircraft_model(std::make_unique<Climb>());
  // Taken before the step so the check measures the climb alone, whatever altitude the simulation
  // starts at.
  const double start = vars.get(simvar::kIndicatedAltitude);
  // Must precede step(), since the model sees the ailerons only through the inputs handed to it
  // there.
  sim.on_event(keyevent::kAileronsSet, 8192);
  sim.step(2);
  EXPECT_NEAR(vars.get(simvar::kIndicatedAltitude), start + 20, 1e-9);
  EXPECT_NEAR(vars.get(simvar::kBank), -15, 1e-9) << "the simulator signs right bank negative";
  EXPECT_EQ(vars.get(simvar::kSupplyVoltage), 28) << "electrics still publish";
}

}  // namespace
