// The flight log: a sample every half minute since the aircraft was last
// placed, the autopilot's moments with their places, bounded memory, and a
// summary a pilot can read.
#include <gtest/gtest.h>

#include "bench/output/flight_log.h"
#include "bench/sim/simulation.h"
#include "framework/sim_names.h"

namespace {

TEST(FlightLog, SamplesEveryHalfMinuteSinceThePlacementAndKeepsTheAutopilotsMoments) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  sim.step(100);  // a first flight, forgotten at the next placement
  sim.on_event(keyevent::kAltitudeHoldOn, 0);
  sim.place_aircraft({.latitude = 47, .longitude = 8, .altitude = 3000, .airspeed = 120});
  const bench::FlightRecord& log = sim.flight_record();
  ASSERT_EQ(log.samples().size(), 1u);
  EXPECT_TRUE(log.moments().empty());

  for (int i = 0; i < 18 * 95; ++i) sim.step(1.0 / 18);  // 95 s
  sim.on_event(keyevent::kGlideslopeHoldOn, 0);
  sim.on_event(keyevent::kGlideslopeHoldOn, 0);  // the same instant: once
  sim.on_event(keyevent::kCom1RadioSet, 0x1850);  // not the autopilot's
  ASSERT_EQ(log.samples().size(), 4u) << "at the placement (100 s), then 120, 150, 180 s";
  EXPECT_NEAR(log.samples()[1].time, 120, 0.06);
  EXPECT_NEAR(log.samples()[3].time, 180, 0.06);
  EXPECT_GT(log.samples()[3].aircraft.latitude, log.samples()[0].aircraft.latitude) << "flying north";
  ASSERT_EQ(log.moments().size(), 1u);
  EXPECT_EQ(log.moments()[0].event, keyevent::kGlideslopeHoldOn);
  EXPECT_NEAR(log.moments()[0].where.aircraft.latitude, sim.aircraft().latitude, 1e-9);

  const std::string text = bench::flight_log_text(log);
  EXPECT_NE(text.find("Flight: 95 s from 47.0000 N 8.0000 E, 3000 ft"), std::string::npos) << text;
  EXPECT_NE(text.find("3.2 nm flown"), std::string::npos) << text;  // 120 kt for 95 s
  EXPECT_NE(text.find("GlideslopeHoldOn at 47.05"), std::string::npos) << text;
  EXPECT_NE(text.find("nav 1 no signal"), std::string::npos) << "an empty world" << text;
}

TEST(FlightLog, MemoryStaysBounded) {
  bench::FlightRecord log;
  bench::AircraftState a;
  bench::ReceiverOutputs r;
  for (int i = 0; i < 3 * static_cast<int>(bench::FlightRecord::kMaxSamples); ++i) {
    log.record(i * bench::FlightRecord::kSampleSeconds, a, r);
    log.on_event(i, keyevent::kAutopilotMasterOn);
  }
  EXPECT_LE(log.samples().size(), bench::FlightRecord::kMaxSamples);
  EXPECT_LE(log.moments().size(), bench::FlightRecord::kMaxMoments);
  EXPECT_EQ(log.samples().back().time, (3 * bench::FlightRecord::kMaxSamples - 1) * bench::FlightRecord::kSampleSeconds)
      << "the newest kept";
}

}  // namespace
