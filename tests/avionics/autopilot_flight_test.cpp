// The autopilot flying the bench's flight model, closed loop, with the
// panel's fixed update step: heading turns, a VOR radial intercept, a
// localizer with the glideslope capture handing over to the host's
// glideslope hold, the pitch hold with its trim, and the timer flying on
// while panel updates stop.  Each test prints what it measured.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench/sim/flight_model.h"
#include "framework/sim_names.h"
#include "navmath/geometry.h"
#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

struct Pixel {
  int x, y;
};
constexpr Pixel kPitchUp{40, 90};
// Seconds per panel update. It turns loop counts into times: 18 * 120 updates are 120 seconds.
constexpr double kUpdate = 1.0 / 18;
// Holds for latitude. For longitude it must be multiplied by the cosine of the latitude, as the
// placements below do.
constexpr double kNmPerDegree = 60;

// Signed shortest turn from heading to target, positive to the right. Target 10 with heading 350
// gives -340, which wraps to 20. Differences of exactly 180 either way are left as they are.
double heading_error(double target, double heading) {
  double e = target - heading;
  while (e > 180) e -= 360;
  while (e < -180) e += 360;
  return e;
}

// Closes the loop: the head's outputs move the flight model, and the head reads the resulting
// state back through the simulator's variables. Each test places the aircraft first, then engages
// a mode.
class AutopilotFlightTest : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    std::ifstream in(std::string(GAUGE_EXAMPLES_DIR) + "/default.world");
    std::stringstream text;
    text << in.rdbuf();
    host->simulation().load_world(text.str(), "default.world");
    host->simulation().set_aircraft_model(std::make_unique<bench::FlightModel>());
    head = host->place("TARVEK_Avionics!STEERWELL 3B", std::nullopt);
  }
  // Ends with one update, so that the gauge has run with the new position before a mode is
  // engaged.
  void place(double latitude, double longitude, double altitude, double heading, double speed) {
    bench::AircraftState a;
    a.latitude = latitude;
    a.longitude = longitude;
    a.altitude = altitude;
    a.heading = heading;
    a.airspeed = speed;
    host->simulation().place_aircraft(a);
    host->update();
  }
  // The host's own hold switched on: the head takes the mode over at its
  // next tick.
  void engage(std::uint32_t host_hold) {
    host->send_event(keyevent::kAutopilotMasterOn, 0);
    host->variables().set(host_hold, 1);
  }
  const bench::AircraftState& aircraft() { return host->simulation().aircraft(); }
  // The tests compare this with the heading marker, so it comes from the simulator variable and
  // not from the heading given to place.
  double magnetic_heading() { return host->variables().get(simvar::kHeading); }
  void click(Pixel at, int times = 1) {
    for (int i = 0; i < times; ++i) host->click(head, at.x, at.y);
  }

  int head = -1;
};

TEST_F(AutopilotFlightTest, HeadingHoldTurnsToTheBugWithinTheBankLimit) {
  place(47.0, 8.0, 3000, 0, 110);
  host->variables().set(simvar::kHsiHeadingMarker, 90);
  engage(simvar::kAutopilotHeadingHold);
  // The overshoot starts far below any real value because it is negative until the aircraft passes
  // the bug; starting at 0 would hide a turn that stops short.
  double most_bank = 0, most_past = -1e9;
  for (int i = 0; i < 18 * 120; ++i) {
    host->update();
    most_bank = std::fmax(most_bank, std::fabs(aircraft().bank));
    // The sign is reversed so that degrees past the bug count as positive: heading 93 gives 3,
    // heading 80 gives -10.
    most_past = std::fmax(most_past, -heading_error(90, magnetic_heading()));
  }
  const double settled = heading_error(90, magnetic_heading());
  std::printf("heading hold, bug 90 right: largest bank %.2f, overshoot %.2f, after 120 s %.2f off\n", most_bank,
              most_past, settled);
  EXPECT_LE(most_bank, 27.5 + 0.5);
  EXPECT_LT(most_past, 5);
  EXPECT_LT(std::fabs(settled), 2);
}

TEST_F(AutopilotFlightTest, VorRadialInterceptFromThirtyDegreesOffAtTenMiles) {
  // HBV's 268 radial inbound (course 088): 10 nm west of the station,
  // 1.5 nm south of the radial, heading 30 degrees to the left of it.
  host->send_event(keyevent::kNav1RadioSet, 0x1485);
  host->send_event(keyevent::kCourse1Set, 88);
  // The latitude is 1.5 / 60 = 0.025 degrees south of 47.15. In longitude 10 nm is 10 / (60 *
  // 0.680), about 0.245 degrees, which puts the start near 7.925.
  place(47.125, 8.170 - 10 / (kNmPerDegree * std::cos(47.15 / navmath::DEG_PER_RADIAN)), 4000, 60, 110);
  engage(simvar::kAutopilotNavHold);
  bool centred = false;
  double after = 0, first_centred = -1;
  // Stops at 2.5 nm because the needle shows an angle: close to the station a small sideways
  // offset already gives a large deviation. The 600 seconds end the loop if the aircraft never
  // gets there.
  for (int i = 0; i < 18 * 600 && host->variables().get(simvar::kDme1Distance) > 2.5; ++i) {
    host->update();
    const double deviation = host->variables().get(simvar::kNav1CourseDeviation);
    // Five percent of full scale is 6.35. The flag is never cleared, so any later swing away from
    // the radial counts in the largest deviation.
    if (!centred && std::fabs(deviation) < 127 * 0.05) {
      centred = true;
      first_centred = i * kUpdate;
    }
    if (centred) after = std::fmax(after, std::fabs(deviation));
  }
  std::printf("VOR intercept: centred after %.0f s, then within %.1f of 127 to 2.5 nm\n", first_centred, after);
  EXPECT_TRUE(centred);
  EXPECT_LE(after, 127 / 4.0);
}

TEST_F(AutopilotFlightTest, LocalizerTrackedToTheThresholdAndTheGlideslopeCapturedInItsWindow) {
  // The runway 36 ILS (110.30, nav 1's own): 12 nm south of the threshold,
  // a mile east of the centreline at 3000 ft, heading 330; approach mode.
  // In calm air: the tracking law has no integral, so a crosswind leaves a
  // standing offset (a tenth of full scale in the example world's 10 kt).
  host->simulation().set_wind({0, 0});
  host->send_event(keyevent::kCourse1Set, 358);
  // 12 nm is 0.2 degrees of latitude, so the start is at 46.98. One mile east is about 0.0245
  // degrees of longitude here.
  place(47.18 - 12 / kNmPerDegree, 8.0 + 1 / (kNmPerDegree * std::cos(47.1 / navmath::DEG_PER_RADIAN)), 3000, 332, 110);
  engage(simvar::kAutopilotApproachHold);
  bool tracking = false, captured = false;
  double worst = 0, previous = 0, capture_deviation = 0, capture_previous = 0, capture_distance = 0;
  double worst_glideslope = 0, captured_at = 0;
  // Ends at the threshold's latitude or after 900 seconds; the latitude check after the loop tells
  // the two apart.
  for (int i = 0; i < 18 * 900 && aircraft().latitude < 47.18; ++i) {
    host->update();
    // What the tick of this update read.
    const double glideslope = host->variables().get(simvar::kNav1GlideslopeDeviation);
    const double deviation = host->variables().get(simvar::kNav1CourseDeviation);
    if (!tracking && std::fabs(deviation) < 127 * 0.05) tracking = true;  // established
    if (tracking) worst = std::fmax(worst, std::fabs(deviation));
    // Collected in every update, so that the glideslope event is paired with the needle, distance
    // and time of the update that sent it. Only the first such event is kept.
    for (const Event& e : events()) {
      if (e.event != keyevent::kGlideslopeHoldOn || captured) continue;
      captured = true;
      capture_deviation = glideslope;
      capture_previous = previous;
      capture_distance = host->variables().get(simvar::kDme1Distance);
      captured_at = i * kUpdate;
    }
    // The first minute after the capture is left out to let the host's hold settle, and the last 2
    // nm because the beam narrows toward the runway.
    if (captured && i * kUpdate > captured_at + 60 && host->variables().get(simvar::kDme1Distance) > 2) {
      worst_glideslope = std::fmax(worst_glideslope, std::fabs(host->variables().get(simvar::kNav1GlideslopeDeviation)));
    }
    // Stored last, so that a capture in the next pass still finds the needle of the update before
    // it.
    previous = glideslope;
  }
  std::printf("localizer: within %.1f of 127 to the threshold; glideslope captured at %.1f nm with the needle at %.1f "
              "(%.1f the tick before), from a minute later within %.1f of 120 to 2 nm; over the threshold at %.0f ft\n",
              worst, capture_distance, capture_deviation, capture_previous, worst_glideslope, aircraft().altitude);
  EXPECT_GE(aircraft().latitude, 47.18) << "reached the threshold";
  EXPECT_TRUE(tracking);
  EXPECT_LE(worst, 127 / 10.0);
  // Stops the test here without a capture: the capture values would still be 0, and 0 would pass
  // the window check below.
  ASSERT_TRUE(captured);
  EXPECT_LE(std::fabs(capture_deviation), 20);
  EXPECT_LT(capture_previous, capture_deviation) << "the needle moving toward the centre from below";
  EXPECT_EQ(host->variables().get(simvar::kAutopilotGlideslopeHold), 1) << "the host flies the glideslope";
  EXPECT_LE(worst_glideslope, 120 / 10.0);
}

TEST_F(AutopilotFlightTest, PitchHoldSettlesAFiveDegreeStepAndTheTrimTakesTheLoad) {
  place(47.0, 8.0, 3000, 0, 110);
  host->send_event(keyevent::kAutopilotMasterOn, 0);
  host->update();
  const double start = aircraft().pitch;
  const double start_trim = host->variables().get(simvar::kElevatorTrim);
  // Ten clicks make the 5 degrees that are added to the starting pitch in the checks.
  click(kPitchUp, 10);  // half a degree a click
  double largest_elevator = 0, settled_at = -1;
  for (int i = 0; i < 18 * 90; ++i) {
    host->update();
    largest_elevator = std::fmax(largest_elevator, std::fabs(host->variables().get(simvar::kElevatorPosition)));
    const bool within = std::fabs(aircraft().pitch - (start + 5)) <= 0.5;
    if (within && settled_at < 0) settled_at = i * kUpdate;
    // Leaving the band discards the time, so the result is the start of the last unbroken stretch.
    // In at 4 s, out at 6 s and in again at 8 s gives 8 s; ending outside gives -1.
    if (!within) settled_at = -1;
  }
  const double elevator = host->variables().get(simvar::kElevatorPosition);
  const double trim = host->variables().get(simvar::kElevatorTrim);
  std::printf("pitch hold, 5 degree step: within half a degree from %.1f s on, %.2f off after 90 s; elevator %.0f "
              "(largest %.0f), trim %.4f -> %.4f rad\n",
              settled_at, aircraft().pitch - (start + 5), elevator, largest_elevator, start_trim, trim);
  EXPECT_GE(settled_at, 0);
  EXPECT_LE(std::fabs(aircraft().pitch - (start + 5)), 0.5);
  EXPECT_GT(trim, start_trim) << "trimmed nose up";
  // Compared with the largest deflection of this same run, so no absolute elevator figure is
  // needed.
  EXPECT_LT(std::fabs(elevator), 0.1 * largest_elevator) << "the trim holds the new attitude";
}

TEST_F(AutopilotFlightTest, WithPanelUpdatesStoppedTheTimerFliesOn) {
  place(47.0, 8.0, 3000, 0, 110);
  host->variables().set(simvar::kHsiHeadingMarker, 30);
  engage(simvar::kAutopilotHeadingHold);
  host->update(18 * 60);
  // Discards the events of the first minute, so that the count below covers only the time without
  // panel updates.
  events();
  host->variables().set(simvar::kHsiHeadingMarker, 60);
  constexpr double kSeconds = 60;
  host->advance(kSeconds);
  int ticks = 0;
  // Each aileron event counts as one tick of the control loop.
  for (const Event& e : events()) ticks += e.event == keyevent::kAileronsSet;
  const double off = heading_error(60, magnetic_heading());
  std::printf("timer alone: %.2f ticks a second, heading %.2f off the bug after %.0f s\n", ticks / kSeconds, off,
              kSeconds);
  // One tick every 55 ms is about 18.2 a second, or some 1091 in the 60 seconds.
  EXPECT_NEAR(ticks / kSeconds, 1000.0 / 55, 0.5);
  EXPECT_LT(std::fabs(off), 2);
}

}  // namespace
}  // namespace bench_test
