// The flight model flown open loop at its fixed step (control signs, the
// roll and pitch modes, the trade of speed and height, throttle, flaps,
// wind), the host's altitude and glideslope holds flying it through the
// simulation, the panel autopilot's default gains closing their loops on
// it, and the script command that chooses the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/sim/flight_model.h"
#include "bench/host/host.h"
#include "bench/front/script.h"
#include "bench/sim/simulation.h"
#include "bench/base/text.h"
#include "framework/sim_names.h"
#include "tests/gauges_dir.h"

namespace {

using namespace simvar;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = 180.0 / kPi;
constexpr double kG = 9.80665;
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr double kStep = bench::Aircraft::kStep;
constexpr double kFull = 16384;

// The rate of a coordinated turn, degrees a second.
double coordinated_rate(double bank, double knots) {
  return kG * std::tan(bank / kRadian) / (knots * kMetresPerSecondPerKnot) * kRadian;
}

// The model alone, stepped at the aircraft channel's step: placed trimmed
// in level flight, at three quarters throttle, in still air.
struct Flight {
  bench::FlightModel model;
  bench::AircraftState state;
  bench::AircraftInputs in;

  explicit Flight(double airspeed = 110, double altitude = 3000, double flaps = 0) {
    state.latitude = 47;
    state.longitude = 8;
    state.altitude = altitude;
    state.airspeed = airspeed;
    in.throttle = 0.75 * kFull;
    in.flaps = flaps;
    model.place(state, in);
  }
  void fly(double seconds) {
    for (long n = std::lround(seconds / kStep); n > 0; --n) model.step(state, in, kStep);
  }
  // The rate of a quantity over the next `seconds`.
  template <typename Read>
  double rate(Read read, double seconds = 0.1) {
    const double before = read(state);
    fly(seconds);
    return (read(state) - before) / seconds;
  }
};

double bank_of(const bench::AircraftState& s) { return s.bank; }
// Altitude and airspeed as one: the height the aircraft would have with
// its speed traded for height.
double energy_height(const bench::AircraftState& s) {
  const double v = s.airspeed * kMetresPerSecondPerKnot;
  return s.altitude + v * v / (2 * kG) * 3.28084;
}

TEST(FlightModel, ControlSigns) {
  struct Case {
    const char* what;
    double ailerons, elevator, trim_degrees;
    double bank_sign, pitch_sign;  // of the change after two seconds
  };
  const Case cases[] = {
      {"negative aileron rolls right", -4096, 0, 0, 1, 0},
      {"positive aileron rolls left", 4096, 0, 0, -1, 0},
      {"negative elevator pitches nose up", 0, -4096, 0, 0, 1},
      {"positive elevator pitches nose down", 0, 4096, 0, 0, -1},
      {"positive trim pitches nose up", 0, 0, 4, 0, 1},
      {"negative trim pitches nose down", 0, 0, -4, 0, -1},
  };
  for (const Case& c : cases) {
    Flight f;
    const bench::AircraftState start = f.state;
    f.in.ailerons = c.ailerons;
    f.in.elevator = c.elevator;
    f.in.elevator_trim = c.trim_degrees / kRadian;
    f.fly(2);
    const double bank = f.state.bank - start.bank, pitch = f.state.pitch - start.pitch;
    if (c.bank_sign != 0) {
      EXPECT_GT(bank * c.bank_sign, 10) << c.what;
    } else {
      EXPECT_NEAR(bank, 0, 1e-9) << c.what;
    }
    if (c.pitch_sign != 0) {
      EXPECT_GT(pitch * c.pitch_sign, 1) << c.what;
    } else {
      EXPECT_NEAR(pitch, 0, 0.05) << c.what;
    }
  }
}

TEST(FlightModel, HeadingTurnsAtTheCoordinatedRateForTheBankAndSpeed) {
  struct Case {
    double ailerons;  // held one second, then centred
    double airspeed;
  };
  const Case cases[] = {{-4096, 110}, {4096, 110}, {-4096, 70}, {-8192, 130}};
  for (const Case& c : cases) {
    Flight f(c.airspeed);
    f.in.ailerons = c.ailerons;
    f.fly(1);
    f.in.ailerons = 0;
    f.fly(2);
    ASSERT_GT(std::fabs(f.state.bank), 5) << c.ailerons;
    EXPECT_EQ(f.state.bank > 0, c.ailerons < 0) << "negative aileron banks right";
    const double expected = coordinated_rate(f.state.bank, f.state.airspeed);
    EXPECT_NEAR(f.state.turn_rate, expected, 1e-6 * std::fabs(expected)) << c.ailerons << " at " << c.airspeed;
    // The heading follows it (right turns increase it), either side of north.
    const double heading_rate = f.rate([](const bench::AircraftState& s) { return std::remainder(s.heading, 360.0); });
    EXPECT_NEAR(heading_rate, expected, 0.02 * std::fabs(expected)) << c.ailerons << " at " << c.airspeed;
    EXPECT_EQ(f.state.slip, 0) << "coordinated";
  }
}

TEST(FlightModel, RollRateSettlesWithDampingAndStopsWithTheAilerons) {
  struct Case {
    double ailerons, start_bank;
  };
  for (const Case& c : {Case{-kFull, -50}, Case{-kFull / 2, 0}, Case{kFull / 3, 0}}) {
    const double ailerons = c.ailerons;
    Flight f;
    f.state.bank = c.start_bank;
    f.model.place(f.state, f.in);
    const double steady = -ailerons / kFull * bench::FlightModel::kFullAileronRollRate;
    f.in.ailerons = ailerons;
    // A first-order mode: 63% of the steady rate after one time constant.
    f.fly(bench::FlightModel::kRollTimeConstant);
    EXPECT_NEAR(f.model.roll_rate() / steady, 1 - std::exp(-1.0), 0.02) << ailerons;
    f.fly(1.2);
    EXPECT_NEAR(f.rate(bank_of, 0.1), steady, 0.01 * std::fabs(steady)) << ailerons << ": a steady roll rate";
    // Centred ailerons: the roll stops within two seconds, the bank stays.
    f.in.ailerons = 0;
    f.fly(2);
    EXPECT_NEAR(f.rate(bank_of, 1), 0, 0.05) << ailerons;
    EXPECT_GT(std::fabs(f.state.bank - c.start_bank), 0.9 * std::fabs(steady) * 1.2) << ailerons << ": it rolled";
    f.fly(20);
    EXPECT_NEAR(f.rate(bank_of, 1), 0, 1e-3) << ailerons << ": no spiral";
  }
}

TEST(FlightModel, PitchStepSettlesWithLittleOvershoot) {
  struct Case {
    const char* what;
    double elevator, trim_degrees;
    double step;  // degrees of pitch the control holds
  };
  const Case cases[] = {
      {"elevator a quarter up", -kFull / 4, 0, 0.25 * bench::FlightModel::kPitchPerElevator},
      {"elevator a quarter down", kFull / 4, 0, -0.25 * bench::FlightModel::kPitchPerElevator},
      {"trim 6 degrees up", 0, 6, 6 * bench::FlightModel::kPitchPerTrim},
      {"trim 4 degrees down", 0, -4, -4 * bench::FlightModel::kPitchPerTrim},
  };
  for (const Case& c : cases) {
    Flight f;
    const double start = f.state.pitch;
    f.in.elevator = c.elevator;
    f.in.elevator_trim = c.trim_degrees / kRadian;
    double beyond = 0;  // the largest excursion past the new pitch
    double last_off = 0;
    for (int i = 0; i < 5 * 50; ++i) {
      f.fly(kStep);
      const double moved = (f.state.pitch - start) / c.step;  // 0 -> 1
      beyond = std::max(beyond, moved - 1);
      if (std::fabs(moved - 1) > 0.02) last_off = (i + 1) * kStep;
    }
    EXPECT_LT(beyond, 0.05) << c.what << ": overshoots at most a little";
    EXPECT_LT(last_off, 2.0) << c.what << ": within 2% after two seconds";
    // And stays there: the controls hold a steady pitch, whatever the speed does.
    f.fly(60);
    EXPECT_NEAR(f.state.pitch, start + c.step, 0.01) << c.what;
    EXPECT_NEAR(f.model.pitch_rate(), 0, 1e-6) << c.what;
  }
}

TEST(FlightModel, ClimbTradesSpeedAndDescentGainsIt) {
  struct Case {
    double trim_degrees;
    double climb_sign;
  };
  for (const Case& c : {Case{4, 1}, Case{-4, -1}}) {
    Flight level, pitched;
    pitched.in.elevator_trim = c.trim_degrees / kRadian;
    level.fly(5);
    pitched.fly(5);
    EXPECT_GT(pitched.state.vertical_speed * c.climb_sign, 200) << c.trim_degrees;
    // Climb rate is the true airspeed along the path's angle.
    EXPECT_NEAR(pitched.rate([](const bench::AircraftState& s) { return s.altitude; }, kStep),
                pitched.state.vertical_speed / 60, 0.5)
        << c.trim_degrees;
    level.fly(25);
    pitched.fly(25);
    EXPECT_GT((level.state.airspeed - pitched.state.airspeed) * c.climb_sign, 5)
        << c.trim_degrees << ": the same throttle, speed traded for height";
    EXPECT_GT((pitched.state.altitude - level.state.altitude) * c.climb_sign, 100) << c.trim_degrees;
  }
}

TEST(FlightModel, MoreThrottleMoreSpeedOrClimbAndNoneWithTheEngineStopped) {
  double previous = -1e9;
  for (const double lever : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    Flight f;
    f.in.throttle = lever * kFull;
    const double gained = f.rate(energy_height, 120);
    EXPECT_GT(gained, previous + 0.5) << lever;
    previous = gained;
  }
  Flight stopped;
  stopped.in.throttle = kFull;
  stopped.in.engine_running = false;
  EXPECT_LT(stopped.rate(energy_height, 60), -5) << "a glide";
  // Cruise: three quarters throttle levels off at about 120 kt at 3000 ft
  // (the pitch held a little low so that the flight stays level).
  Flight cruise(122);
  cruise.fly(300);
  EXPECT_NEAR(cruise.state.airspeed, 120, 6);
  EXPECT_NEAR(cruise.state.vertical_speed, 0, 60);
}

TEST(FlightModel, FlapsAddLiftAndDrag) {
  EXPECT_LT(bench::FlightModel::level_pitch(80, 2000, 0, 1), bench::FlightModel::level_pitch(80, 2000, 0, 0) - 3)
      << "full flaps hold level flight at a lower pitch";
  Flight clean, flaps;
  flaps.in.flaps = 1;
  clean.fly(3);
  flaps.fly(3);
  EXPECT_GT(flaps.state.vertical_speed, clean.state.vertical_speed + 300) << "lift: the same pitch climbs";
  const double clean_loss = clean.rate(energy_height, 30);
  const double flaps_loss = flaps.rate(energy_height, 30);
  EXPECT_LT(flaps_loss, clean_loss - 5) << "drag: energy goes";
}

TEST(FlightModel, PlacedTrimmedInLevelFlight) {
  struct Case {
    double airspeed, altitude, flaps, trim_degrees, bank;
  };
  const Case cases[] = {{110, 3000, 0, 0, 0}, {70, 1500, 1.0 / 3, 3, 0}, {140, 9000, 0, -2, 0}, {100, 4000, 0, 0, 20}};
  for (const Case& c : cases) {
    bench::FlightModel model;
    bench::AircraftState s;
    s.altitude = c.altitude;
    s.airspeed = c.airspeed;
    s.bank = c.bank;
    s.pitch = 12;             // replaced
    s.vertical_speed = -900;  // replaced
    bench::AircraftInputs in;
    in.throttle = 0.75 * kFull;
    in.flaps = c.flaps;
    in.elevator_trim = c.trim_degrees / kRadian;
    model.place(s, in);
    EXPECT_NEAR(s.pitch, bench::FlightModel::level_pitch(c.airspeed, c.altitude, c.bank, c.flaps), 1e-9);
    EXPECT_EQ(s.vertical_speed, 0);
    const double start_pitch = s.pitch;
    for (int i = 0; i < 50; ++i) model.step(s, in, kStep);
    EXPECT_NEAR(s.pitch, start_pitch, 1e-6) << c.airspeed << ": the trim as it was holds the pitch";
    EXPECT_NEAR(s.vertical_speed, 0, 50) << c.airspeed << " kt: level, the speed only starting to settle";
    EXPECT_NEAR(s.bank, c.bank, 1e-9);
  }
}

TEST(FlightModel, WindDriftsIt) {
  struct Case {
    double from, speed;
    double north_kt, east_kt;  // the wind's part of the ground vector
  };
  const Case cases[] = {{270, 20, 0, 20}, {0, 20, -20, 0}, {135, 14.142135623730951, 10, -10}};
  for (const Case& c : cases) {
    Flight still, windy;
    windy.in.wind = {c.from, c.speed};
    still.fly(60);
    windy.fly(60);
    constexpr double kNmPerDegree = 60.0;
    const double north = (windy.state.latitude - still.state.latitude) * kNmPerDegree;
    const double east = (windy.state.longitude - still.state.longitude) * kNmPerDegree * std::cos(47 / kRadian);
    EXPECT_NEAR(north, c.north_kt / 60, 0.003) << c.from;
    EXPECT_NEAR(east, c.east_kt / 60, 0.003) << c.from;
    EXPECT_NEAR(windy.state.airspeed, still.state.airspeed, 1e-9) << "the wind does not fly the aircraft";
    EXPECT_NEAR(windy.state.ground_speed, std::hypot(still.state.airspeed + c.north_kt, c.east_kt), 1e-6) << c.from;
  }
}

TEST(FlightModel, LongStepsStayBounded) {
  Flight f;
  f.in.ailerons = -kFull;
  f.in.elevator = -kFull;
  f.in.throttle = 0;
  for (int i = 0; i < 50; ++i) {
    f.model.step(f.state, f.in, 60);
    ASSERT_TRUE(std::isfinite(f.state.altitude) && std::isfinite(f.state.airspeed) && std::isfinite(f.state.pitch))
        << i;
    ASSERT_LE(std::fabs(f.state.pitch), 90) << i;
    ASSERT_LE(std::fabs(f.state.bank), 180) << i;
    ASSERT_GE(f.state.airspeed, 0) << i;
  }
  // A standing start: the placed aircraft has no speed to fly on.
  Flight still(0);
  still.fly(30);
  EXPECT_TRUE(std::isfinite(still.state.altitude));
  EXPECT_GT(still.state.airspeed, 20) << "it falls until the wings fly";
}

// ---------------------------------------------------------------------------
// Through the simulation: the host's holds.

struct Sky {
  bench::Variables vars;
  bench::Simulation sim{vars};

  Sky() { sim.set_aircraft_model(std::make_unique<bench::FlightModel>()); }
  void event(std::uint32_t e, double parameter = 0) {
    sim.on_event(e, static_cast<std::uint32_t>(static_cast<std::int32_t>(parameter)));
  }
  // Panel updates of 1/18 s.
  void fly(double seconds) {
    for (long n = std::lround(seconds * 18); n > 0; --n) sim.step(1.0 / 18);
  }
  const bench::AircraftState& aircraft() const { return sim.aircraft(); }
};

std::string example_world() {
  std::ifstream in(GAUGE_EXAMPLES_DIR "/default.world");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HostAutopilot, AltitudeHoldReachesTheTargetAtABoundedRateAndHoldsIt) {
  struct Case {
    const char* what;
    double target, throttle;
    double panel_elevator;  // where the panel left the elevator: the hold flies over it
  };
  const Case cases[] = {
      {"climb at full throttle", 4500, 1.0, 0},
      {"descend at cruise power", 1800, 0.75, 0},
      {"climb with the panel's elevator full down", 3800, 1.0, kFull},
      {"climb at cruise power, slowing", 4000, 0.75, 0},
      {"hold where it is", 3000, 0.75, -kFull / 2},
  };
  for (const Case& c : cases) {
    Sky sky;
    sky.event(keyevent::kThrottleSet, c.throttle * kFull);
    sky.event(keyevent::kElevatorSet, c.panel_elevator);
    sky.event(keyevent::kAltitudeTargetSet, c.target);
    sky.event(keyevent::kAutopilotMasterOn);
    sky.event(keyevent::kAltitudeHoldOn);
    const double start = sky.aircraft().altitude;
    double fastest = 0;
    double reached = -1;
    for (int second = 1; second <= 600 && reached < 0; ++second) {
      sky.fly(1);
      // Once the hold has the elevator in hand (it starts from the panel's).
      if (second > 15) fastest = std::max(fastest, std::fabs(sky.aircraft().vertical_speed));
      if (std::fabs(sky.aircraft().altitude - c.target) <= 50) reached = second;
    }
    ASSERT_GE(reached, 0) << c.what;
    EXPECT_LE(fastest, bench::HostAutopilot::kMaxClimb * 1.03) << c.what;
    // At most 700 ft a minute: no sooner than that allows.
    EXPECT_GE(reached, (std::fabs(c.target - start) - 50) / bench::HostAutopilot::kMaxClimb * 60 - 1) << c.what;
    double worst = 0;
    for (int second = 0; second < 240; ++second) {
      sky.fly(1);
      worst = std::max(worst, std::fabs(sky.aircraft().altitude - c.target));
    }
    EXPECT_LE(worst, 50) << c.what << ": holds it";
    EXPECT_NEAR(sky.aircraft().altitude, c.target, 5) << c.what << ": settled";
    EXPECT_EQ(sky.vars.get(kElevatorPosition), c.panel_elevator) << c.what << ": the panel's setting stays as it was";
  }
}

TEST(HostAutopilot, HoldsFlyOnlyWithTheMasterOnAndHandTheElevatorBack) {
  Sky sky;
  sky.event(keyevent::kAltitudeTargetSet, 5000);
  sky.event(keyevent::kAltitudeHoldOn);
  sky.fly(30);
  EXPECT_FALSE(sky.sim.host_autopilot().flying_pitch());
  EXPECT_LT(sky.aircraft().altitude, 3150) << "master off: the holds fly nothing";
  sky.event(keyevent::kAutopilotMasterOn);
  sky.fly(30);
  EXPECT_TRUE(sky.sim.host_autopilot().flying_pitch());
  EXPECT_GT(sky.aircraft().vertical_speed, 500);
  // Released: the panel's elevator (full nose down) flies again.
  sky.event(keyevent::kElevatorSet, kFull);
  sky.event(keyevent::kAltitudeHoldOff);
  sky.fly(3);
  EXPECT_FALSE(sky.sim.host_autopilot().flying_pitch());
  EXPECT_LT(sky.aircraft().vertical_speed, -1000);
}

// The example world's ILS for runway 36 (110.30, nav 1's frequency from the
// start): the threshold at 47.18 N 8.0 E, 1400 ft, the glide path of 3
// degrees from 1000 ft past it; the world's wind is 10 kt from 300.
class GlideslopeHold : public ::testing::TestWithParam<double> {};

TEST_P(GlideslopeHold, KeepsTheNeedleCentredDownTheExampleIls) {
  const double start_above_path = GetParam();  // feet
  Sky sky;
  sky.sim.load_world(example_world(), "default.world");
  constexpr double kThreshold = 47.18, kFeetPerNm = 6076.12;
  const double path_point = kThreshold + 1000 / kFeetPerNm / 60;
  sky.event(keyevent::kThrottleSet, 0.35 * kFull);
  sky.event(keyevent::kFlapsDownStep);
  bench::AircraftState a;
  a.latitude = 47.05;
  a.longitude = 8.0;
  a.airspeed = 95;
  a.altitude = 1400 + (path_point - a.latitude) * 60 * kFeetPerNm * std::tan(3 / kRadian) + start_above_path;
  // Crabbed into the wind's 8.7 kt from the west: tracking the localizer.
  a.heading = 360 - std::asin(10 * std::sin(60 / kRadian) / 85) * kRadian;
  sky.sim.place_aircraft(a);
  sky.fly(1);
  ASSERT_TRUE(sky.sim.receivers().nav[0].glideslope);
  const double first = sky.sim.receivers().nav[0].glideslope_deviation;
  EXPECT_NEAR(first, start_above_path / 5.0, 6) << "the needle where we put it";
  sky.event(keyevent::kAutopilotMasterOn);
  sky.event(keyevent::kGlideslopeHoldOn);
  double worst_late = 0;
  double previous_off = std::fabs(first);
  for (int second = 1; (kThreshold - sky.aircraft().latitude) * 60 > 1.0; ++second) {
    ASSERT_LT(second, 600);
    sky.fly(1);
    const bench::NavReceiver& nav = sky.sim.receivers().nav[0];
    ASSERT_TRUE(nav.glideslope) << second;
    const double off = std::fabs(nav.glideslope_deviation);
    if (second % 20 == 0) {
      // Toward the path, never swinging through it by much.
      EXPECT_LE(off, std::max(previous_off, 5.0)) << second;
      previous_off = off;
    }
    if (second > 150) worst_late = std::max(worst_late, off);
    EXPECT_LT(sky.aircraft().vertical_speed, 0) << second << ": always descending";
  }
  EXPECT_LT(worst_late, 6) << "within a twentieth of full scale from 2.5 minutes on, down to a mile out";
  EXPECT_NEAR(sky.aircraft().vertical_speed,
              -sky.aircraft().ground_speed * kFeetPerNm / 60 * std::tan(3 / kRadian), 30)
      << "the path's descent at the ground speed";
}

INSTANTIATE_TEST_SUITE_P(FromOnAboveAndBelowThePath, GlideslopeHold, ::testing::Values(0.0, 250.0, -200.0));

TEST(HostAutopilot, GlideslopeHoldWithoutAGlideslopeHoldsLevel) {
  Sky sky;  // an empty world
  sky.event(keyevent::kElevatorTrimSet, 4000);  // trimmed to climb
  sky.event(keyevent::kAutopilotMasterOn);
  sky.event(keyevent::kGlideslopeHoldOn);
  sky.fly(60);
  EXPECT_NEAR(sky.aircraft().vertical_speed, 0, 20);
  EXPECT_NEAR(sky.aircraft().altitude, 3000, 30);
}

// ---------------------------------------------------------------------------
// The panel autopilot's pitch and roll holds, as its loop computes them at
// each panel update with the default gains (elev -4, elev_trim 2, ail -3),
// close on the model: the signs agree and the loops settle.
TEST(FlightModel, ThePanelAutopilotsDefaultGainsSettleOnIt) {
  struct Case {
    double pitch_command, bank_command;
  };
  for (const Case& c : {Case{5, 20}, Case{-3, -25}, Case{2, 0}}) {
    Sky sky;
    double trim_integrator = 18 * (kRadian * sky.vars.get(kElevatorTrim)) / 2.0;
    const auto tick = [&] {
      const double e = std::clamp(c.pitch_command + sky.vars.get(kPitch), -5.0, 5.0);
      trim_integrator += e;
      sky.event(keyevent::kElevatorSet, std::trunc(-4.0 * e * 16384 / 20));
      sky.event(keyevent::kElevatorTrimSet, std::trunc(2.0 * trim_integrator * 16384 / 20 / 18));
      const double b = std::clamp(c.bank_command + sky.vars.get(kBank), -5.0, 5.0);
      sky.event(keyevent::kAileronsSet, std::trunc(-3.0 * b * 16384 / 30));
    };
    // How far each went past its command, in the direction it moved.
    const double pitch_way = c.pitch_command > sky.aircraft().pitch ? 1 : -1;
    const double bank_way = c.bank_command > sky.aircraft().bank ? 1 : -1;
    double bank_beyond = 0, pitch_beyond = 0;
    for (int i = 0; i < 18 * 60; ++i) {
      sky.fly(1.0 / 18);
      tick();
      bank_beyond = std::max(bank_beyond, (sky.aircraft().bank - c.bank_command) * bank_way);
      pitch_beyond = std::max(pitch_beyond, (sky.aircraft().pitch - c.pitch_command) * pitch_way);
      if (i == 18 * 5) {
        EXPECT_NEAR(sky.aircraft().bank, c.bank_command, 0.5) << c.bank_command << ": settled in five seconds";
      }
    }
    EXPECT_LT(bank_beyond, std::fabs(c.bank_command) * 0.25 + 0.1) << c.bank_command;
    EXPECT_LT(pitch_beyond, 0.5) << c.pitch_command;
    EXPECT_NEAR(sky.aircraft().bank, c.bank_command, 0.05) << c.bank_command;
    EXPECT_NEAR(sky.aircraft().pitch, c.pitch_command, 0.05) << c.pitch_command;
  }
}

// ---------------------------------------------------------------------------

TEST(FlightModel, ScriptChoosesTheModel) {
  bench::Host host(test_gauges_dir());
  std::ostringstream out;
  bench::ScriptRunner runner(host, out);
  runner.run("model flight\naircraft 47 8 3000 0 100\nattitude 9 0\nclimb 800\nevent ElevatorSet -4096\nupdate 90\n",
             "flight.scn", ".");
  EXPECT_GT(host.simulation().aircraft().pitch, bench::FlightModel::level_pitch(100, 3000, 0, 0) + 2)
      << "placed level, then the elevator pitches it up";
  EXPECT_GT(host.simulation().aircraft().vertical_speed, 300);
  runner.run("model kinematics\nclimb -500\nupdate 18\n", "kinematics.scn", ".");
  EXPECT_EQ(host.simulation().aircraft().vertical_speed, -500) << "kinematics holds the climb it is given";
  try {
    runner.run("model jet\n", "bad.scn", ".");
    ADD_FAILURE() << "no error";
  } catch (const bench::ParseError& e) {
    EXPECT_STREQ(e.what(), "bad.scn:1: expected flight or kinematics");
  }
  EXPECT_NE(bench::script_help().find("model flight|kinematics"), std::string::npos);
}

}  // namespace
