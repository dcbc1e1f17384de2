// The simulation's channels: electrics from the switches, the aircraft's
// kinematics and the wind, the GPS route, the world file, the order the
// channels run in and the pins that win over all of them.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/sim/atmosphere.h"
#include "bench/sim/simulation.h"
#include "bench/base/text.h"
#include "framework/engine_numbers.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"
#include "navmath/geometry.h"

namespace {

using namespace simvar;

// Nautical miles in a degree of latitude, about 60. The tests below stay near the equator, where a
// degree of longitude is as long, so they use it for both directions.
constexpr double kNmPerDegree = navmath::NM_PER_RADIAN / navmath::DEG_PER_RADIAN;

TEST(Electrics, SwitchesAndEngineToBusVoltages) {
  struct Case {
    const char* what;
    bool battery, alternator, avionics, engine;
    double main_bus, avionics_bus;
  };
  const Case cases[] = {
      {"all on, engine running: the alternator holds 28 V", true, true, true, true, 28, 28},
      {"engine stopped: the battery's 24 V", true, true, true, false, 24, 24},
      {"alternator off", true, false, true, true, 24, 24},
      {"battery off: the alternator has no field", false, true, true, true, 0, 0},
      {"avionics master off", true, true, false, true, 28, 0},
      {"everything off", false, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Fresh variables for each case, as a pin from one row would otherwise still hold in the next.
    bench::Variables vars;
    bench::Simulation sim(vars);
    vars.pin(kBatterySwitch, c.battery);
    vars.pin(kAlternatorSwitch, c.alternator);
    vars.pin(kAvionicsMaster, c.avionics);
    // The engine is stopped through its mixture rather than by setting a speed, so the row also
    // covers the path from the engine to the alternator. One step of 0.1 s is enough for the bus
    // to fall from 28 to 24 V.
    if (!c.engine) vars.pin(kMixtureLever, 0);  // cut-off
    sim.step(0.1);
    EXPECT_EQ(vars.get(kMemorySupplyVoltage), c.main_bus) << c.what;
    // The turn gyro hangs on the main bus and not on the avionics bus: with the avionics master
    // off it still has 28 V while the supply voltage reads 0.
    EXPECT_EQ(vars.get(kTurnGyroVoltage), c.main_bus) << c.what;
    EXPECT_EQ(vars.get(kSupplyVoltage), c.avionics_bus) << c.what;
  }
}

TEST(Electrics, TheBatteryToggleTakesTheSupplyAway) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  // The voltage is there before any step, so a new simulation has already published its values.
  EXPECT_EQ(vars.get(kSupplyVoltage), 28);
  // The event carries no on or off, it flips the switch: the first one turns the battery off, the
  // same event again turns it back on. The voltages are read after a step, in which the electrics
  // work out the buses from the switch.
  sim.on_event(keyevent::kBatteryToggle, 0);
  sim.step(1.0 / 18);
  EXPECT_EQ(vars.get(kSupplyVoltage), 0);
  EXPECT_EQ(vars.get(kMemorySupplyVoltage), 0);
  sim.on_event(keyevent::kBatteryToggle, 0);
  sim.step(1.0 / 18);
  EXPECT_EQ(vars.get(kSupplyVoltage), 28);
}

// Engine readings as the gauges get them: degrees Rankine, pounds per
// square foot.
struct EngineReadings {
  // Here in units that are easy to compare: inches of mercury, degrees Fahrenheit, pounds per
  // square inch, and pounds an hour for the flow.
  double rpm, manifold_inches, egt_f, cht_f, oil_f, oil_psi, flow;
  // Undoes the units of the variables: 70.7328 pounds per square foot make an inch of mercury,
  // 519.67 degrees Rankine are 60 Fahrenheit, and 7200 pounds per square foot are 50 per square
  // inch. engine_var picks the variable that belongs to the given engine.
  static EngineReadings of(const bench::Variables& v, int engine) {
    const auto get = [&](std::uint32_t token) { return v.get(gauge::engine_var(token, engine)); };
    return {get(kEngineRpm),        get(kManifoldPressure) / 70.7328, get(kExhaustGasTemperature) - 459.67,
            get(kCylinderHeadTemperature) - 459.67, get(kOilTemperature) - 459.67, get(kOilPressure) / 144,
            get(kFuelFlow)};
  }
};

TEST(Engine, LeversMoveTheReadingsAndAStoppedEngineStandsCold) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  const double altitude = sim.aircraft().altitude;
  const double outside_f = bench::fahrenheit(bench::outside_air_celsius(altitude));
  const double outside_inches = bench::outside_air_inches(altitude);
  // The standard lapse rate of 1.98 degrees Celsius per 1000 ft from 15 at sea level; at 3000 ft
  // that gives 9.06.
  EXPECT_NEAR(vars.get(kOutsideAirTemperature), 15 - 1.98 * altitude / 1000, 1e-9);

  // Read before any step: the simulation starts with the engine already settled in cruise, not
  // warming up from cold.
  const EngineReadings cruise = EngineReadings::of(vars, 1);
  EXPECT_NEAR(cruise.rpm, 2200, 1e-6) << "three quarters throttle, propeller full forward";
  EXPECT_GT(cruise.manifold_inches, 15);
  EXPECT_LT(cruise.manifold_inches, outside_inches);
  EXPECT_GT(cruise.oil_psi, 25);
  EXPECT_GT(cruise.egt_f, cruise.cht_f);
  EXPECT_GT(cruise.cht_f, cruise.oil_f);
  EXPECT_GT(cruise.oil_f, outside_f);

  // Engine 2's numbers, which nothing sets: a cold engine.
  const EngineReadings second = EngineReadings::of(vars, 2);
  EXPECT_EQ(second.rpm, 0);
  EXPECT_EQ(second.oil_psi, 0);
  EXPECT_EQ(second.flow, 0);
  // With no pistons drawing air the manifold stands at outside pressure, not at zero, and the
  // temperatures stand at the outside air's. A stopped engine is therefore not a row of zeros.
  EXPECT_NEAR(second.manifold_inches, outside_inches, 1e-9);
  EXPECT_NEAR(second.egt_f, outside_f, 1e-9);
  EXPECT_NEAR(second.oil_f, outside_f, 1e-9);

  struct Step {
    const char* what;
    std::uint32_t event, parameter;
    double seconds;
    double rpm;  // after the step; negative: not checked
  };
  // The rows build on one another, each starting from the levers and temperatures the row before
  // left. The mixture is still leaned when the throttle goes to idle, for instance, so changing
  // the order changes what is tested.
  const Step steps[] = {
      {"full throttle", keyevent::kThrottleSet, 16384, 10, 2700},
      {"the propeller lever back: the governor holds it", keyevent::kPropellerSet, 0, 10, 2100},
      {"propeller forward again", keyevent::kPropellerSet, 16384, 10, 2700},
      {"leaned to peak", keyevent::kMixtureSet, 9011, 60, 2700},
      {"idle", keyevent::kThrottleSet, 0, 10, 700},
  };
  EngineReadings before = EngineReadings::of(vars, 1);
  for (const Step& s : steps) {
    sim.on_event(s.event, s.parameter);
    // The readings approach their new values over time. Ten seconds bring the speed to within 1
    // rpm; the leaning row gets 60 so that the exhaust temperature can follow.
    sim.step(s.seconds);
    const EngineReadings now = EngineReadings::of(vars, 1);
    EXPECT_NEAR(now.rpm, s.rpm, 1) << s.what;
    if (s.event == keyevent::kThrottleSet) {
      // Two truth values are compared: opening the throttle must raise the manifold pressure above
      // the previous reading, and closing it must not. The fuel flow is held to the same rule.
      EXPECT_EQ(now.manifold_inches > before.manifold_inches, s.parameter > 0) << s.what;
      EXPECT_EQ(now.flow > before.flow, s.parameter > 0) << s.what;
    }
    if (s.event == keyevent::kMixtureSet) EXPECT_GT(now.egt_f, before.egt_f + 100) << s.what;
    // Each row is measured against the one before it, and after the loop this holds the idle
    // readings, which the cooling check at the end uses.
    before = now;
  }

  sim.on_event(keyevent::kMixtureSet, 0);  // cut-off
  sim.step(30);
  const EngineReadings stopped = EngineReadings::of(vars, 1);
  EXPECT_NEAR(stopped.rpm, 0, 1e-6);
  EXPECT_NEAR(stopped.oil_psi, 0, 1e-3);
  EXPECT_NEAR(stopped.flow, 0, 1e-6);
  EXPECT_NEAR(stopped.manifold_inches, outside_inches, 1e-3);
  // Cylinder heads cool slowly, so after 30 seconds the test asks only for less than at idle, not
  // for outside temperature.
  EXPECT_LT(stopped.cht_f, before.cht_f) << "cooling";
}

TEST(Engine, FuelBurnsFromTheSelectedTanksAndTheHourMeterCountsWhileItRuns) {
  struct Case {
    const char* what;
    std::uint32_t selector;
    double left_share, right_share;  // of the fuel burnt
  };
  const Case cases[] = {
      {"both", keyevent::kFuelSelectorBoth, 0.5, 0.5},
      {"left", keyevent::kFuelSelectorLeft, 1, 0},
      {"right", keyevent::kFuelSelectorRight, 0, 1},
  };
  // Turns a difference in tank units into gallons: 8388608 / 44 is about 190650 units for each
  // gallon.
  constexpr double kFull = 8388608 / 44.0;  // units a gallon
  for (const Case& c : cases) {
    bench::Variables vars;
    bench::Simulation sim(vars);
    sim.on_event(c.selector, 0);
    // The levels, the hour meter and the flow are read after a first step with the selector in
    // place, so the half hour that follows is measured by itself.
    sim.step(1);
    const double left = vars.get(kFuelLeftTank), right = vars.get(kFuelRightTank);
    const double hours = vars.get(kEngineRunningTime) / 3600;
    const double pph = vars.get(kFuelFlow);
    // Half an hour in a single step: the fuel burnt and the time counted must come out right for a
    // long step as well as for many short ones.
    sim.step(1800);
    // Pounds an hour, times half an hour, at 6 pounds a gallon: 60 pounds an hour would burn 5
    // gallons, 2.5 from each tank on BOTH and 5 from one tank on LEFT.
    const double gallons = pph * 0.5 / 6;
    EXPECT_NEAR((left - vars.get(kFuelLeftTank)) / kFull, gallons * c.left_share, 1e-6) << c.what;
    EXPECT_NEAR((right - vars.get(kFuelRightTank)) / kFull, gallons * c.right_share, 1e-6) << c.what;
    EXPECT_NEAR(vars.get(kEngineRunningTime) / 3600 - hours, 0.5, 1e-9) << c.what;
  }

  // A tank run dry stops the engine; the hour meter stops with it.
  bench::Variables vars;
  bench::Simulation sim(vars);
  sim.on_event(keyevent::kFuelSelectorLeft, 0);
  // The limit of six hours ends the loop if the tank never runs dry; the check below then fails
  // instead of the test hanging.
  for (int minute = 0; minute < 6 * 60 && vars.get(kFuelLeftTank) > 0; ++minute) sim.step(60);
  // Exactly zero: the last step may ask for more fuel than is left, and the level must stop at
  // empty rather than go negative.
  EXPECT_EQ(vars.get(kFuelLeftTank), 0);
  sim.step(10);
  EXPECT_LT(vars.get(kEngineRpm), 1) << "winding down";
  const double meter = vars.get(kEngineRunningTime);
  sim.step(60);
  // Equality without a tolerance, as the meter must not advance at all once the engine has
  // stopped, even in a step of a whole minute.
  EXPECT_EQ(vars.get(kEngineRunningTime), meter);
  EXPECT_GT(vars.get(kFuelRightTank), 0);
  sim.on_event(keyevent::kFuelSelectorRight, 0);
  sim.step(10);
  EXPECT_NEAR(vars.get(kEngineRpm), 2200, 1) << "restarts on the other tank";
}

// The magneto key: one position per event, the engine running on either
// magneto and stopping at OFF, START only while the events keep coming.
TEST(Engine, TheMagnetoKeyRunsTheEngineOnAMagnetoAndSpringsBackFromStart) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  struct Step {
    const char* what;
    std::uint32_t event;  // 0: time passes only
    double seconds;
    double left, right, starter;
    bool running;
  };
  constexpr std::uint32_t kOff = keyevent::kMagnetoTowardOff, kStart = keyevent::kMagnetoTowardStart;
  // The rows follow one another on the same key. From BOTH, turning toward OFF passes L, then R,
  // then OFF, and turning toward START goes back the same way. The hold times add up: after the
  // last START event 0.4 s and then 0.05 s pass with the key still at START, and another 0.1 s,
  // 0.55 in all, finds it sprung back.
  const Step steps[] = {
      {"cruise: BOTH", 0, 10, 1, 1, 0, true},
      {"toward OFF: L alone", kOff, 10, 1, 0, 0, true},
      {"R alone", kOff, 10, 0, 1, 0, true},
      {"OFF: the engine stops", kOff, 30, 0, 0, 0, false},
      {"no further than OFF", kOff, 1, 0, 0, 0, false},
      {"toward START: R, it runs again", kStart, 10, 0, 1, 0, true},
      {"L", kStart, 1, 1, 0, 0, true},
      {"BOTH", kStart, 1, 1, 1, 0, true},
      {"START: the starter with both magnetos", kStart, 0.1, 1, 1, 1, true},
      {"held: still START", kStart, 0.4, 1, 1, 1, true},
      {"no further than START", kStart, 0.4, 1, 1, 1, true},
      {"released, a moment later", 0, 0.05, 1, 1, 1, true},
      {"sprung back to BOTH", 0, 0.1, 1, 1, 0, true},
      {"turned back from START", kStart, 0.1, 1, 1, 1, true},
      {"... to BOTH by hand", kOff, 1, 1, 1, 0, true},
  };
  for (const Step& s : steps) {
    // An event at the end of the key's travel is still accepted, it just moves nothing; the
    // handler's result says the event is known, not that something changed.
    if (s.event != 0) EXPECT_TRUE(sim.on_event(s.event, 0)) << s.what;
    sim.step(s.seconds);
    EXPECT_EQ(vars.get(kLeftMagneto), s.left) << s.what;
    EXPECT_EQ(vars.get(kRightMagneto), s.right) << s.what;
    EXPECT_EQ(vars.get(kStarter), s.starter) << s.what;
    // The speed needs time to run up or down, so it is compared only after the long steps. The
    // short ones check the key's position alone.
    if (s.seconds >= 10) EXPECT_NEAR(vars.get(kEngineRpm), s.running ? 2200 : 0, 1) << s.what;
  }
}

TEST(Engine, TheFuelSelectorFeedsTheEngine) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  struct Step {
    const char* what;
    std::uint32_t event;
    int selector;
    bool running;
  };
  // The selector's numbers are 0 for off, 1 for both, 2 for left and 3 for right. Starting with
  // OFF means the next row also shows the engine coming back by itself once it is fed.
  const Step steps[] = {
      {"OFF starves it", keyevent::kFuelSelectorOff, 0, false},
      {"both tanks", keyevent::kFuelSelectorBoth, 1, true},
      {"left", keyevent::kFuelSelectorLeft, 2, true},
      {"right", keyevent::kFuelSelectorRight, 3, true},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(sim.on_event(s.event, 0)) << s.what;
    // Read before the step: the event moves the selector at once, and the engine follows in the 30
    // seconds after.
    EXPECT_EQ(vars.get_int(kFuelSelector), s.selector) << s.what;
    sim.step(30);
    EXPECT_NEAR(vars.get(kEngineRpm), s.running ? 2200 : 0, 1) << s.what;
  }
  // A position no valve has feeds nothing.
  vars.pin(kFuelSelector, 7);
  sim.step(30);
  EXPECT_NEAR(vars.get(kEngineRpm), 0, 1);
  // Removing the pin uncovers the position the last row left, RIGHT, so the engine runs again
  // without a new event.
  vars.unpin(kFuelSelector);
  sim.step(30);
  EXPECT_NEAR(vars.get(kEngineRpm), 2200, 1);
}

TEST(Controls, LeverEventsAreSignedAndHeldToTheLeversTravel) {
  struct Case {
    std::uint32_t parameter;
    double lever;
  };
  // Parameters arrive unsigned but are read as signed 32-bit numbers: 0xFFFFF800 is -2048 and is
  // held at 0, where an unsigned reading would give full lever. At the other end 18432 is held at
  // 16384.
  const Case cases[] = {{8192, 8192}, {16384, 16384}, {18432, 16384}, {0, 0}, {0xFFFFF800u, 0} /* -2048 */};
  bench::Variables vars;
  bench::Simulation sim(vars);
  // The three levers share the same cases. No step is needed between the event and the reading,
  // since the event sets the lever directly.
  for (auto [event, token] : {std::pair{keyevent::kThrottleSet, kThrottleLever}, {keyevent::kPropellerSet, kPropellerLever},
                              {keyevent::kMixtureSet, kMixtureLever}}) {
    for (const Case& c : cases) {
      EXPECT_TRUE(sim.on_event(event, c.parameter));
      EXPECT_EQ(vars.get(token), c.lever) << token << " " << c.parameter;
    }
  }
}

TEST(Controls, AHeadRemovedInAModeHandsItToTheHostsHold) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  EXPECT_EQ(vars.get(kAutopilotHeadingHold), 0);
  EXPECT_EQ(vars.get(kAutopilotNavHold), 0);
  EXPECT_TRUE(sim.on_event(keyevent::kAutopilotRemovedHeadingMode, 0));
  EXPECT_EQ(vars.get(kAutopilotHeadingHold), 1);
  // Handing over in heading mode must leave the navigation hold off; each event switches on the
  // hold of its own mode.
  EXPECT_EQ(vars.get(kAutopilotNavHold), 0);
  EXPECT_TRUE(sim.on_event(keyevent::kAutopilotRemovedNavMode, 0));
  EXPECT_EQ(vars.get(kAutopilotNavHold), 1);
}

TEST(Controls, EachEnginesEgtReferenceKnobMovesItsOwnNeedle) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  for (int k = 1; k <= gauge::kMaxEngines; ++k) {
    const std::uint32_t token = gauge::engine_var(kEgtReference, k);
    // A known start away from both ends, so one press up shows its full size.
    vars.set(token, 100);
    EXPECT_TRUE(sim.on_event(gauge::engine_event(keyevent::kEgtReferenceUp, k), 0));
    EXPECT_NEAR(vars.get(token), 100 + 327.67, 1e-9) << k;
    // One press up gave 427.67; three presses down would take off 983.01, so the needle would end
    // well below zero if it were not held there.
    for (int i = 0; i < 3; ++i) sim.on_event(gauge::engine_event(keyevent::kEgtReferenceDown, k), 0);
    EXPECT_EQ(vars.get(token), 0) << "held at the bottom";
    // The loop would also pass if the engines shared one variable, so this makes sure that each
    // engine number leads to a different one.
    for (int other = 1; other <= gauge::kMaxEngines; ++other) {
      if (other != k) EXPECT_NE(gauge::engine_var(kEgtReference, other), token);
    }
  }
  EXPECT_FALSE(sim.on_event(gauge::engine_event(keyevent::kEgtReferenceUp, 5), 0)) << "no fifth engine";
  // Unlike the up and down presses, this event carries the value itself, and it lands in the
  // reference unchanged.
  sim.on_event(keyevent::kEgtIndicatorConnect, 20480);
  EXPECT_EQ(vars.get(kEgtReference), 20480);
}

TEST(Aircraft, StraightAndLevelDriftsWithTheWind) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  // The wind is given by where it comes from, as in weather reports, so 270 adds a component
  // toward 90 degrees.
  sim.set_wind({270, 20});  // from the west: pushes east
  bench::AircraftState a;
  a.heading = 0;
  a.airspeed = 100;
  a.altitude = 3000;
  sim.place_aircraft(a);
  // Airspeed north and wind east are at right angles: the ground speed is about 101.98 knots and
  // the track about 11.3 degrees, though the heading stays 0.
  EXPECT_NEAR(sim.aircraft().ground_speed, std::hypot(100.0, 20.0), 1e-9);
  EXPECT_NEAR(sim.aircraft().track, std::atan2(20.0, 100.0) * navmath::DEG_PER_RADIAN, 1e-9);
  // A tenth of an hour: 100 knots make 10 miles north and 20 knots make 2 miles east. The aircraft
  // starts at latitude and longitude 0, so the position reads directly as distance flown.
  sim.step(360);  // six minutes
  EXPECT_NEAR(sim.aircraft().latitude * kNmPerDegree, 10.0, 1e-3);
  EXPECT_NEAR(sim.aircraft().longitude * kNmPerDegree, 2.0, 1e-3);
  EXPECT_EQ(sim.aircraft().heading, 0) << "the wind moves the aircraft, not its nose";
  EXPECT_EQ(sim.aircraft().altitude, 3000);
  // The variable is in metres per second: 1852 metres a mile, 3600 seconds an hour, here about
  // 52.46.
  EXPECT_NEAR(vars.get(kGroundSpeed), std::hypot(100.0, 20.0) * 1852 / 3600, 1e-9);
}

TEST(Aircraft, BankTurnsAtTheCoordinatedRateAndClimbHolds) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  // The fields not named keep their defaults; the altitude starts from 0, which the climb check
  // below relies on.
  sim.place_aircraft({.heading = 350, .bank = 30, .airspeed = 100, .vertical_speed = 600});
  sim.step(10);
  // Gravity times the tangent of the bank, divided by the speed in metres per second: at 30
  // degrees and 100 knots about 0.110 radians, or 6.31 degrees, a second.
  const double rate = 9.80665 * std::tan(30 / navmath::DEG_PER_RADIAN) / (100 * 1852.0 / 3600) * navmath::DEG_PER_RADIAN;
  EXPECT_NEAR(sim.aircraft().turn_rate, rate, 1e-9);
  // Ten seconds turn about 63 degrees, from 350 to 413, which must be brought back into the circle
  // as 53.
  EXPECT_NEAR(sim.aircraft().heading, std::fmod(350 + 10 * rate, 360), 1e-6) << "through north";
  EXPECT_NEAR(sim.aircraft().altitude, 100, 1e-6);
  EXPECT_NEAR(vars.get(kTurnRate), rate * 1.5 * 256, 1e-6) << "3 degrees a second is 4.5 x 256";
  EXPECT_NEAR(vars.get(kBank), -30, 1e-9) << "the simulator signs right bank negative";
  // Feet a minute become metres a second times 256: 600 is 10 ft/s, 3.048 m/s, and reads as about
  // 780.3.
  EXPECT_NEAR(vars.get(kVerticalSpeed), 600 / 60.0 / 3.28084 * 256, 1e-6);
}

TEST(Aircraft, PositionEncodings) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  bench::AircraftState a;
  // South and west, so that both coordinates are negative and a lost sign would show.
  a.latitude = -33.5;
  a.longitude = -70.25;
  sim.place_aircraft(a);
  EXPECT_NEAR(simunit::latitude_from_units(vars.get(kAircraftLatitude)), -33.5, 1e-9);
  // A west longitude is not stored as a negative number but as a large one, so the raw value has
  // to go through longitude_from_units, which tells west from east by that mark.
  const double raw = vars.get(kAircraftLongitude);
  EXPECT_GT(raw, simunit::kWestLongitudeAbove) << "a west longitude reads above the mark";
  EXPECT_NEAR(simunit::longitude_from_units(raw), -70.25, 1e-9);
}

TEST(Gps, RouteLegsDeviationAndSequencing) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  bench::AircraftState a;
  a.latitude = 0;
  a.longitude = -0.5 / kNmPerDegree;  // half a mile west of the first leg
  a.heading = 0;
  a.airspeed = 120;
  sim.place_aircraft(a);
  // The order counts: set_route takes the aircraft's position at that moment as the start of the
  // first leg, so the aircraft has to be placed before it. From half a mile west to A, 10 miles
  // north, the course is about 2.86 degrees.
  sim.set_route({{"A", 10 / kNmPerDegree, 0}, {"B", 10 / kNmPerDegree, 10 / kNmPerDegree}});
  const bench::GpsOutputs& g = sim.gps().outputs();
  ASSERT_TRUE(g.valid);
  EXPECT_EQ(g.active, 0);
  EXPECT_NEAR(g.leg_course, std::atan2(0.5, 10) * navmath::DEG_PER_RADIAN, 1e-4)
      << "the first leg starts where the route was given";
  EXPECT_NEAR(g.deviation, 0, 1e-9) << "on the leg at the start";
  EXPECT_NEAR(g.distance, std::hypot(10.0, 0.5), 1e-3);
  sim.set_route({{"A", 10 / kNmPerDegree, 0}});
  bench::AircraftState off = a;
  off.longitude = -1.0 / kNmPerDegree;
  // The aircraft is put at 1 mile west before the route is given, so the first leg runs due north
  // along that line. Moving it to 2 miles west afterwards leaves the leg where it is and puts the
  // aircraft exactly 1 mile off it; full scale is 5 miles, hence 0.2.
  sim.place_aircraft(off);
  sim.set_route({{"A", 10 / kNmPerDegree, -1.0 / kNmPerDegree}, {"B", 10 / kNmPerDegree, 10 / kNmPerDegree}});
  off.longitude = -2.0 / kNmPerDegree;  // one mile west of the leg: fly right, a fifth of full scale
  sim.place_aircraft(off);
  EXPECT_NEAR(sim.gps().outputs().deviation, 0.2, 1e-3);
  vars.pin(kNavSourceIsGps, 1);
  // Runs the channels again without letting time pass, so the new source shows while the aircraft
  // is still where it was placed.
  sim.refresh();
  EXPECT_NEAR(vars.get(kNavSourceDeviation), 0.2, 1e-3) << "the GPS drives the navigation source";
  EXPECT_EQ(vars.get(kNavSourceToFrom), 1);
  // At 120 knots, 5.5 minutes are 11 miles, one beyond A. The aircraft passes a mile to the side,
  // so it is passing abeam, not reaching the point, that moves the route on to the next leg.
  sim.step(5.5 * 60);  // 11 nm north: past A
  EXPECT_EQ(sim.gps().outputs().active, 1) << "abeam A, B is next";
  EXPECT_NEAR(vars.get(kNavSourceCourse), 90, 1.0);
  EXPECT_NEAR(vars.get(kGpsGroundSpeed), 120, 1e-9);
}

TEST(World, FileEntriesAndErrors) {
  bench::World w;
  // The variation stands ahead of the stations, which take it over. The options after the position
  // come in pairs of name and value, except threshold, which takes a latitude and a longitude.
  w.load("# a small world\nvariation -3\nwind 250 12\n"
         "vordme XYZ 116.80 47.1 8.2 elev 1400 range 80 name Tower\n"
         "ils IXY 110.30 47.2 8.3 course 163 gs 3.2 threshold 47.19 8.29 threshold_elev 1300 dme 1\n"
         "ndb XN 372.5 47.0 8.0\nmarker outer 47.1 8.2 elev 1200\n",
         "a.world");
  ASSERT_EQ(w.stations().size(), 4u);
  const bench::Station* vor = w.find("XYZ");
  ASSERT_NE(vor, nullptr);
  EXPECT_TRUE(vor->has_dme);
  EXPECT_EQ(vor->range, 80);
  EXPECT_EQ(vor->variation, -3) << "stations take the area's variation";
  EXPECT_EQ(vor->name, "Tower");
  const bench::Station* ils = w.find("IXY");
  EXPECT_EQ(ils->course, 163);
  EXPECT_EQ(ils->glideslope, 3.2);
  EXPECT_EQ(ils->threshold_elevation, 1300);
  EXPECT_EQ(ils->dme_range, 25) << "the DME's range defaults to the localizer's";
  EXPECT_EQ(w.wind().from, 250);
  EXPECT_EQ(w.find("XN")->frequency, 372.5);

  struct Bad {
    const char* text;
    const char* message;
  };
  const Bad bad[] = {
      {"vor ABC 113.1 47\n", "a.world:1: \"vor\" needs IDENT FREQUENCY LAT LON"},
      {"\n\nvor ABC 99.0 47 8\n", "a.world:3: bad frequency \"99.0\""},
      {"vor ABC 113.1 91 8\n", "a.world:1: bad latitude \"91\""},
      {"ndb N 350 47 8 course 10\n", "a.world:1: unknown option \"course\""},
      {"ils I 110.3 47 8 threshold 47\n", "a.world:1: threshold needs LAT LON"},
      {"vor ABC 113.1 47 8 range\n", "a.world:1: option \"range\" needs a value"},
      {"tower ABC\n", "a.world:1: no world entry: a line starts with variation, wind, ground, vor, vordme, ils, ndb or marker"},
      {"marker outermost 47 8\n", "a.world:1: expected outer, middle or inner"},
      {"wind 400 10\n", "a.world:1: bad wind direction \"400\""},
  };
  for (const Bad& b : bad) {
    // A new world for each text, so nothing read from one case can affect the next.
    bench::World fresh;
    try {
      fresh.load(b.text, "a.world");
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const bench::ParseError& e) {
      EXPECT_STREQ(e.what(), b.message);
    }
  }
}

TEST(Channels, PinsWinOverEveryChannel) {
  bench::Variables vars;
  bench::Simulation sim(vars);
  // Pinning an input changes what the channels read, and so what they work out; pinning an output
  // further down just covers the result.
  vars.pin(kBatterySwitch, 0);  // a setting the electrics read
  sim.step(0.1);
  EXPECT_EQ(vars.get(kSupplyVoltage), 0) << "the electrics read the pinned switch";
  // The simulated value stays reachable under the pin, which is how it can come back when the pin
  // is removed.
  EXPECT_EQ(vars.simulated(kBatterySwitch), 1) << "the setting itself is untouched";
  vars.unpin(kBatterySwitch);
  vars.pin(kSupplyVoltage, 12);  // a published quantity
  sim.step(0.1);
  EXPECT_EQ(vars.get(kSupplyVoltage), 12);
  EXPECT_EQ(sim.electrics().avionics_bus, 28) << "the channel goes on underneath";
  // The channel kept writing its 28 V beneath the pin, so they are visible at once, with no step
  // in between.
  vars.unpin(kSupplyVoltage);
  EXPECT_EQ(vars.get(kSupplyVoltage), 28);
  // The frequency is coded as decimal digits in hexadecimal without the leading 1, so 0x1310
  // stands for 113.10, the station loaded below.
  vars.pin(kNav1Frequency, 0x1310);  // receivers tune to a pinned frequency
  sim.load_world("vor ABC 113.10 47.1 8\n", "w");
  sim.refresh();
  EXPECT_EQ(vars.get_int(kNav1Status) & 8, 0);
}

TEST(Channels, OneStepRunsThemInOrder) {
  // Within one step each channel sees what the channels before it wrote:
  // the engine stopping takes the alternator off at once, and the
  // receivers measure from where the aircraft has just moved to.
  bench::Variables vars;
  bench::Simulation sim(vars);
  sim.load_world("vordme ABC 113.10 0 0 range 200\n", "w");
  vars.pin(kNav1Frequency, 0x1310);
  bench::AircraftState a;
  a.latitude = -1;  // 60 nm south
  // 360 knots for 60 seconds are 6 miles, so the distance falls from 60 to 54. A receiver run
  // before the aircraft moved would still read 60.
  a.airspeed = 360;
  sim.place_aircraft(a);
  // Cut off just before the step, so the engine stops within it. Electrics run ahead of the engine
  // would still see it turning and publish 28 V.
  vars.pin(kMixtureLever, 0);
  sim.step(60);  // six miles north
  EXPECT_NEAR(vars.get(kDme1Distance), 54, 1e-6);
  EXPECT_EQ(vars.get(kMemorySupplyVoltage), 24) << "the engine stopped in this step; the battery alone";
  EXPECT_EQ(vars.get(kClockMinutes), 1);
}

}  // namespace
