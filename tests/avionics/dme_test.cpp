// DME and DME_2 on the bench: the windows' number formats, the power switch
// and its test, the mode button and the simulator's DME source, the station
// hold, the GPS view and the style parameters.
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>

#include "framework/sim_units.h"
#include "navmath/geometry.h"
#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

// Runs the two DME gauges on a bench host: pinned variables play the receivers, the GPS and the
// aircraft, clicks work the switch and mode button, and an update lets the gauge redraw before its
// texts, pictures and sent events are compared. Most tests start from dme_on(), which leaves the
// gauge on nav 2 with its start-up event already taken, so that later event checks see only what
// the test caused. The tests go from number formats and power through the mode steps and station
// hold to the GPS view, the style parameters and two gauges side by side. One hold test flies the
// simulated world instead of pinning the aircraft.
struct Pixel {
  int x, y;
};
// The switch positions lie one above the other on the gauge: test at the top, on in the middle,
// off at the bottom.
constexpr Pixel kModeButton{210, 80}, kSwitchTest{250, 200}, kSwitchOn{250, 215}, kSwitchOff{250, 235};

// Elements in drawing order.
enum Element {
  // The time, speed and distance windows are text elements; lamps, switch and decimal point are
  // read as pictures, where -1 means nothing is drawn. The order matters to the tests: the windows
  // come before the switch, the annunciator after it.
  kFace = 0, kLitFace = 1, kTime = 2, kSpeed = 3, kDistance = 4, kDecimalPoint = 5, kDisplay = 6, kGpsLamp = 7,
  kSwitch = 8, kLitSwitch = 9, kAnnunciator = 10,
};
// Annunciator pictures.
enum { kShowsNav1 = 0, kShowsHold = 1, kShowsNav2 = 2, kShowsAll = 3 };

constexpr double kKnotsPerMetrePerSecond = 0.00054 * 3600;  // the gauge's conversion of variable 832

class DmeTest : public BenchTest {
 protected:
  int dme(const std::string& gauge = "DME", std::optional<std::string> parameters = std::nullopt) {
    const int p = host->place("TARVEK_Avionics!" + gauge, std::move(parameters));
    host->update();
    return p;
  }
  // Switched on (nav 2), with the events of switching on taken.
  int dme_on(const std::string& gauge = "DME", std::optional<std::string> parameters = std::nullopt) {
    const int p = dme(gauge, std::move(parameters));
    click(p, kSwitchOn);
    host->update();
    events();
    return p;
  }
  void fresh_host() {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
  }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  std::string text(int p, int e) { return element(p, e).text.data(); }
  int picture(int p, int e) { return element(p, e).picture; }
  const gauge::GaugeString& string_record(int p, int e) {
    return *reinterpret_cast<const gauge::GaugeString*>(element(p, e).element);
  }
  // The simulator's DME values of the selected receiver.
  void pin_dme(double distance, double speed, double time) {
    host->variables().pin(simvar::kDmeDistance, distance);
    host->variables().pin(simvar::kDmeGroundSpeed, speed);
    host->variables().pin(simvar::kDmeTime, time);
  }
  void pin_aircraft(double latitude, double longitude, double heading, double knots) {
    host->variables().pin(simvar::kAircraftLatitude, simunit::latitude_to_units(latitude));
    host->variables().pin(simvar::kAircraftLongitude, simunit::longitude_to_units(longitude));
    host->variables().pin(simvar::kTrueHeading, heading);
    host->variables().pin(simvar::kGroundSpeed, knots / kKnotsPerMetrePerSecond);
  }
  void expect_windows(int p, const char* distance, const char* speed, const char* time, const char* what) {
    EXPECT_EQ(text(p, kDistance), distance) << what;
    EXPECT_EQ(text(p, kSpeed), speed) << what;
    EXPECT_EQ(text(p, kTime), time) << what;
  }
};

// ---------------------------------------------------------------------------
// Number formats.

TEST_F(DmeTest, WindowsFormatTheirNumbersAcrossTheRanges) {
  const struct {
    const char* what;
    double distance, speed, time;
    // Numbers are right-aligned in three characters. Below 100 nm the distance is in rounded
    // tenths: 12.36 becomes 124 with the point. 99.95 would round to 1000 tenths, so it is held at
    // 999, and speed and time stop at 999 as well.
    const char* distance_text, *speed_text, *time_text;
    // 0 draws the point, -1 hides it; it goes out from 100 nm up and when there is no signal.
    int decimal_point;
  } cases[] = {
      {"0.04 nm: a blank and two zeros with the point (0.0)", 0.04, 30, 0.08, " 00", " 30", "  0", 0},
      {"0.54 nm reads 0.5", 0.54, 100, 0.32, " 05", "100", "  0", 0},
      {"0.96 nm rounds up to 1.0", 0.96, 100, 0.58, " 10", "100", "  1", 0},
      {"5.0 nm reads 5.0", 5.0, 120, 2.5, " 50", "120", "  3", 0},
      {"12.36 nm reads 12.4", 12.36, 123.6, 6.0, "124", "124", "  6", 0},
      {"99.95 nm reads 99.9, not 1000", 99.95, 120, 49.97, "999", "120", " 50", 0},
      {"100 nm: whole miles without the point", 100, 120, 50, "100", "120", " 50", -1},
      {"123.6 nm reads 124", 123.6, 99.4, 74.6, "124", " 99", " 75", -1},
      {"1500 nm reads 999", 1500, 120, 750, "999", "120", "750", -1},
      {"ground speed of 1000 kt and more reads 999", 50, 1200, 2.5, "500", "999", "  3", 0},
      {"time of 1000 minutes and more reads 999", 50, 2, 1500, "500", "  2", "999", 0},
      {"no DME signal: all blank", -1, 0, 0, "", "", "", -1},
  };
  const int p = dme_on();
  for (const auto& c : cases) {
    pin_dme(c.distance, c.speed, c.time);
    host->update();
    expect_windows(p, c.distance_text, c.speed_text, c.time_text, c.what);
    EXPECT_EQ(picture(p, kDecimalPoint), c.decimal_point) << c.what;
  }
}

TEST_F(DmeTest, WindowsBlankWhileTheirReceiverIsOff) {
  // Only nav 2 has a radio on this panel. Nav 1 counts as on without one, which the last step
  // relies on.
  const int radio2 = host->place("TARVEK_Avionics!Nav Comm 2", std::nullopt);
  const int p = dme_on();  // nav 2
  pin_dme(12.36, 120, 6.18);
  host->update();
  expect_windows(p, "124", "120", "  6", "nav 2 on");
  // Kept so that the check after the next update can show the number moved by exactly one.
  const double change = element(p, kDistance).change;
  // The pinned DME values stay as they are, so the blank windows can only come from the radio's
  // power.
  host->click(radio2, 25, 117);  // Nav Comm 2 power off
  host->update();
  expect_windows(p, "", "", "", "nav 2 radio off");
  EXPECT_EQ(picture(p, kDecimalPoint), -1);
  EXPECT_EQ(element(p, kDistance).change, change + 1) << "the blanking changes the text's change number";
  click(p, kModeButton);  // hold after nav 2: still nav 2's radio
  host->update();
  expect_windows(p, "", "", "", "hold on nav 2 with its radio off");
  // The second press leaves hold for nav 1. The same pinned values come back into view because nav
  // 1 is not switched off.
  click(p, kModeButton);  // nav 1, whose radio is on
  host->update();
  expect_windows(p, "124", "120", "  6", "nav 1 on");
}

// ---------------------------------------------------------------------------
// Power switch, test, mode button.

TEST_F(DmeTest, SwitchedOffEverythingIsDarkAndTheModeButtonDoesNothing) {
  const int p = dme();
  pin_dme(12.36, 120, 6.18);
  // Pressed while off; had it stepped the mode, the event check or the later nav 2 annunciator
  // would show it.
  click(p, kModeButton);
  host->update();
  EXPECT_TRUE(events().empty()) << "the mode button is dead while off";
  expect_windows(p, "", "", "", "a new DME is off");
  for (int e : {kDecimalPoint, kDisplay, kGpsLamp, kAnnunciator}) EXPECT_EQ(picture(p, e), -1) << "element " << e;
  EXPECT_EQ(picture(p, kSwitch), 0);

  click(p, kSwitchOn);
  // Read before an update: the click itself sends the event.
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kDmeSelectNav2, 0}})) << "switching on selects nav 2";
  host->update();
  expect_windows(p, "124", "120", "  6", "on");
  EXPECT_EQ(picture(p, kSwitch), 1);
  EXPECT_EQ(picture(p, kDisplay), 0);
  EXPECT_EQ(picture(p, kAnnunciator), kShowsNav2);
  EXPECT_EQ(host->variables().get_int(simvar::kDmeSource), 2);
  click(p, kSwitchOn);
  EXPECT_TRUE(events().empty()) << "already on: nothing sent";

  // Going from nav 2 to hold sends nothing, nor does switching off. The list taken after switching
  // on again covers all three clicks, so its single event checks that too.
  click(p, kModeButton);  // hold, then off and on again: back to nav 2
  click(p, kSwitchOff);
  host->update();
  expect_windows(p, "", "", "", "off again");
  EXPECT_EQ(picture(p, kSwitch), 0);
  EXPECT_EQ(picture(p, kAnnunciator), -1);
  click(p, kSwitchOn);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kDmeSelectNav2, 0}}));
  host->update();
  EXPECT_EQ(picture(p, kAnnunciator), kShowsNav2);
}

TEST_F(DmeTest, TestShows888AndAllLampsFor17RunsOfTheSwitchRoutine) {
  const struct {
    const char* what;
    double panel_lights;
    // The test lasts 17 runs of a counter. With the lights off it runs once an update and gives 17
    // updates; with them on, twice, so 8 full updates use 16 runs and the last one falls in the
    // ninth.
    int annunciator_updates;  // updates after the press that show all segments
  } cases[] = {
      {"lights off: the switch picture runs once per update", 0, 17},
      {"lights on: the lit switch picture runs it a second time", 1, 8},
  };
  for (const auto& c : cases) {
    fresh_host();
    // Pinned before the gauge is placed, so its first update already has the lights as the case
    // wants them.
    host->variables().pin(simvar::kPanelLights, c.panel_lights);
    const int p = dme();
    pin_dme(12.36, 120, 6.18);
    click(p, kSwitchTest);  // from off: switches on first
    EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kDmeSelectNav2, 0}})) << c.what;
    for (int update = 1; update <= c.annunciator_updates; ++update) {
      host->update();
      EXPECT_EQ(picture(p, kAnnunciator), kShowsAll) << c.what << ", update " << update;
      EXPECT_EQ(picture(p, kSwitch), 2) << c.what << ", update " << update;
      EXPECT_EQ(picture(p, kLitSwitch), c.panel_lights != 0 ? 2 : -1) << c.what << ", update " << update;
      // The windows are elements 2 to 4 and are drawn before the switch, element 8, whose routine
      // starts the test; the annunciator, element 10, comes after it and shows the test in the
      // first update.
      if (update < 2) continue;  // the windows see the test from the update after the switch set it
      expect_windows(p, "888", "888", "888", c.what);
      EXPECT_EQ(picture(p, kDecimalPoint), 0) << c.what;
      EXPECT_EQ(picture(p, kGpsLamp), 0) << c.what;
    }
    // The annunciator returns in the update where the count runs out. The switch picture and the
    // windows are checked one update later.
    host->update();
    EXPECT_EQ(picture(p, kAnnunciator), kShowsNav2) << c.what << ": the test is over";
    host->update();
    EXPECT_EQ(picture(p, kSwitch), 1) << c.what;
    EXPECT_EQ(picture(p, kLitSwitch), c.panel_lights != 0 ? 1 : -1) << c.what;
    EXPECT_EQ(picture(p, kLitFace), c.panel_lights != 0 ? 0 : -1) << c.what;
    expect_windows(p, "124", "120", "  6", c.what);
    EXPECT_EQ(picture(p, kGpsLamp), -1) << c.what;
  }
}

// Each repeat of the held click starts the count again. Sixteen updates after the last one are
// still inside the 17 runs; two more reach the eighteenth, where the annunciator is back on nav 2.
TEST_F(DmeTest, HoldingTheTestSwitchKeepsTheTestUntil17RunsAfterTheLastRepeat) {
  const int p = dme_on();
  host->hold(p, kSwitchTest.x, kSwitchTest.y, 40);
  EXPECT_TRUE(events().empty()) << "already on: the repeats send nothing";
  host->update(16);
  EXPECT_EQ(text(p, kDistance), "888");
  host->update(2);
  EXPECT_EQ(picture(p, kAnnunciator), kShowsNav2);
}

TEST_F(DmeTest, ModeButtonStepsNav1HoldNav2HoldAndTellsTheSimulator) {
  const int p = dme_on();  // nav 2
  const struct {
    const char* what;
    // Only a step onto a receiver sends an event. Going to hold sends none, because the
    // simulator's source stays on the receiver just left.
    std::vector<Event> sent;
    int annunciator;
    int source;  // the simulator's DME source afterwards
  } steps[] = {
      {"nav 2 to hold", {}, kShowsHold, 2},
      {"hold to nav 1", {{keyevent::kDmeSelectNav1, 0}}, kShowsNav1, 1},
      {"nav 1 to hold", {}, kShowsHold, 1},
      {"hold to nav 2", {{keyevent::kDmeSelectNav2, 0}}, kShowsNav2, 2},
      {"nav 2 to hold again", {}, kShowsHold, 2},
  };
  // The rows form one sequence on one gauge, each starting in the mode the row before left, so
  // their order cannot change.
  for (const auto& s : steps) {
    click(p, kModeButton);
    EXPECT_EQ(events(), s.sent) << s.what;
    host->update();
    EXPECT_EQ(picture(p, kAnnunciator), s.annunciator) << s.what;
    EXPECT_EQ(host->variables().get_int(simvar::kDmeSource), s.source) << s.what;
  }
}

TEST_F(DmeTest, TheModeFollowsTheSimulatorsDmeSource) {
  const int p = dme_on();
  click(p, kModeButton);
  click(p, kModeButton);  // nav 1
  host->update();
  events();
  // An assertion, since the rest of the test means nothing unless the gauge stands on nav 1.
  ASSERT_EQ(picture(p, kAnnunciator), kShowsNav1);
  host->send_event(keyevent::kDmeSelectNav2, 0);  // from the keyboard
  // Takes the event the test itself sent, so the empty list below speaks for the gauge alone.
  events();
  host->update();
  EXPECT_EQ(picture(p, kAnnunciator), kShowsNav2) << "source 2 while on nav 1: nav 2";
  EXPECT_TRUE(events().empty()) << "following sends nothing";
  click(p, kModeButton);
  host->update();
  EXPECT_EQ(picture(p, kAnnunciator), kShowsHold) << "the next step is hold after nav 2";
  // Holding nav 2 goes with source 2; a change to source 1 contradicts it and ends the hold.
  host->send_event(keyevent::kDmeSelectNav1, 0);
  host->update();
  EXPECT_EQ(picture(p, kAnnunciator), kShowsNav1) << "source 1 while holding nav 2: nav 1";
  // Hold after nav 1 agrees with source 1, so an update must not pull the gauge out of it.
  click(p, kModeButton);
  host->update();
  EXPECT_EQ(picture(p, kAnnunciator), kShowsHold) << "hold after nav 1 stays with source 1";
}

// ---------------------------------------------------------------------------
// Station hold.

// The aircraft at 47N 8E heading east at 120 kt receives a nav 2 DME 20 nm
// ahead; the DME goes to hold, nav 2 is retuned to another station, and the
// aircraft is placed about the held station.
TEST_F(DmeTest, HoldKeepsTheStationAfterRetuningAndSolvesFromTheAircraft) {
  double station_latitude, station_longitude;
  // Puts the station 20 nm due east, where the pinned distance and bearing will place it too.
  navmath::gc_destination(47, 8, 90, 20, &station_latitude, &station_longitude);
  const int p = dme_on();  // nav 2
  pin_aircraft(47, 8, 90, 120);
  host->variables().pin(simvar::kDme2Distance, 20);
  // The bearing is counted from the nose: 0 with heading 90 points due east, at the station
  // computed above.
  host->variables().pin(simvar::kNav2StationBearing, 0);
  host->update();
  click(p, kModeButton);  // hold after nav 2
  host->update();
  // 20 nm at 120 knots takes 10 minutes, and 200 with the point reads 20.0 nm.
  expect_windows(p, "200", "120", " 10", "held at once: 20 nm dead ahead at 120 kt");
  EXPECT_EQ(picture(p, kDecimalPoint), 0);
  // Retuned: another station, 55 nm behind.
  host->variables().pin(simvar::kDme2Distance, 55);
  host->variables().pin(simvar::kNav2StationBearing, 180);
  // The receiver's own values now differ from the held station's, so a gauge that went on showing
  // them would read 55.0 nm.
  pin_dme(55, 120, 27.5);

  const struct {
    const char* what;
    // The aircraft is set out from the station: on radial 200 the way in is heading 20.
    double radial, distance;  // where the aircraft is: on the held station's radial, nm from it
    double heading, knots;
    // Speed is the ground speed times the cosine of the angle off the radial, without its sign,
    // and time is distance over that speed. On radial 200 with heading 80 the angle is 60 degrees:
    // 120 knots become 60, and 30 nm take 30 minutes. Heading 110 is square to the radial, giving
    // 0 knots and 999 minutes.
    const char* distance_text, *speed_text, *time_text;
    int decimal_point;
  } cases[] = {
      {"4 nm out, heading for the station", 200, 4, 20, 120, " 40", "120", "  2", 0},
      {"4 nm out, flying away: the same closure", 200, 4, 200, 90, " 40", " 90", "  3", 0},
      {"4 nm out, crossing the radial: no closure, 999 minutes", 200, 4, 110, 120, " 40", "  0", "999", 0},
      {"60 degrees off the radial: half the speed", 200, 30, 80, 120, "300", " 60", " 30", 0},
      {"0.5 nm out", 10, 0.5, 190, 150, " 05", "150", "  0", 0},
      {"150 nm out: whole miles", 270, 150, 90, 150, "150", "150", " 60", -1},
      {"389 nm out: still held", 0, 389, 180, 300, "389", "300", " 78", -1},
      {"400 nm out: beyond the hold's range, blank", 0, 400, 180, 300, "", "", "", -1},
  };
  for (const auto& c : cases) {
    double latitude, longitude;
    navmath::gc_destination(station_latitude, station_longitude, c.radial, c.distance, &latitude, &longitude);
    pin_aircraft(latitude, longitude, c.heading, c.knots);
    host->update();
    expect_windows(p, c.distance_text, c.speed_text, c.time_text, c.what);
    EXPECT_EQ(picture(p, kDecimalPoint), c.decimal_point) << c.what;
    // Differs from the receiver view, where the blanking test sees the number go up by one.
    EXPECT_EQ(element(p, kDistance).change, host->variables().get(simvar::kRunningValue))
        << c.what << ": in hold the change number is the running value";
  }

  // Back to nav 1 and hold on nav 1: nav 2's station stays held for later,
  // nav 1's is the one captured from its own DME.
  pin_aircraft(47, 8, 90, 120);
  // Pinned ahead of the mode clicks, so nav 1 has a station to capture when the gauge shows it for
  // an update.
  host->variables().pin(simvar::kDme1Distance, 8);
  host->variables().pin(simvar::kNav1StationBearing, 270);  // 8 nm north, off the left wing
  click(p, kModeButton);  // nav 1
  host->update();
  click(p, kModeButton);  // hold after nav 1
  host->update();
  // The station lies north and the aircraft heads east, 90 degrees apart, so nothing closes and
  // the time stands at 999.
  expect_windows(p, " 80", "  0", "999", "nav 1's station abeam: 8 nm, no closure");
}

// Near the pole the held station lies where the DME's distance and the
// bearing said: held at once, the hold's own distance from the aircraft to
// it is the DME's, whether the station lies over the pole, beside it or
// short of it.
TEST_F(DmeTest, HoldNearThePolePlacesTheStationWhereTheDmeSaid) {
  const struct {
    const char* what;
    double latitude, longitude, heading, bearing, distance;
    const char* distance_text;
  } cases[] = {
      {"over the pole, dead ahead on the meridian", 85, 10, 0, 0, 389, "389"},
      {"over the pole from the other side", 86, -170, 0, 0, 300, "300"},
      {"just off the meridian, past the pole", 85, 10, 0, 8, 389, "389"},
      {"beside the pole, a quarter turn of longitude away", 89, 0, 90, 0, 200, "200"},
      {"behind, short of the pole", 88, 45, 180, 0, 150, "150"},
      {"in the south, over the pole", -87, 120, 180, 0, 250, "250"},
  };
  const int p = dme_on();  // nav 2
  for (const auto& c : cases) {
    pin_aircraft(c.latitude, c.longitude, c.heading, 120);
    host->variables().pin(simvar::kDme2Distance, c.distance);
    host->variables().pin(simvar::kNav2StationBearing, c.bearing);
    host->update();
    click(p, kModeButton);  // hold after nav 2: the station captured here
    host->update();
    EXPECT_EQ(text(p, kDistance), c.distance_text) << c.what;
    EXPECT_EQ(picture(p, kAnnunciator), kShowsHold) << c.what;
    click(p, kModeButton);  // nav 1
    click(p, kModeButton);  // hold after nav 1
    click(p, kModeButton);  // nav 2 again, for the next station
    host->update();
  }
}

TEST_F(DmeTest, HoldOnAStationNeverCapturedIsBlankFarFromIt) {
  const int p = dme_on();
  pin_aircraft(47, 8, 0, 120);
  // A distance of -1 means no DME is received, so hold finds nothing to capture. The mode still
  // changes, as the annunciator check shows.
  host->variables().pin(simvar::kDme2Distance, -1);  // nav 2 has no DME
  host->update();
  click(p, kModeButton);
  host->update();
  expect_windows(p, "", "", "", "no station held");
  EXPECT_EQ(picture(p, kDecimalPoint), -1);
  EXPECT_EQ(picture(p, kAnnunciator), kShowsHold);
}

// Flown on the bench's world: the station is captured from the receiver's
// DME, held through a retune to a frequency without a station, and the
// windows follow the aircraft as it flies on.
TEST_F(DmeTest, HoldFollowsTheAircraftFlyingOnAfterTheStationIsLost) {
  // The station is 0.2 degree of latitude, about 12 nm, north of the start, and the aircraft flies
  // toward it.
  host->simulation().load_world("vordme ABC 113.10 47.2 8.0 elev 0 range 130 dme_range 130\n", "dme.world");
  // Starts from the simulator's current state and changes some fields only, so the airspeed stays
  // as the bench set it.
  bench::AircraftState a = host->simulation().aircraft();
  a.latitude = 47.0;
  a.longitude = 8.0;
  a.heading = 0;
  a.altitude = 0;  // on the station's level, so the DME's slant range is the ground distance
  a.vertical_speed = 0;
  host->simulation().place_aircraft(a);
  host->variables().pin(simvar::kNav2Frequency, 0x1310);
  const int p = dme_on();
  host->update(5);
  // Without reception here there would be nothing to hold, and the later comparison would fail for
  // the wrong reason.
  ASSERT_GT(host->variables().get(simvar::kDme2Distance), 0) << "nav 2 receives ABC's DME";
  click(p, kModeButton);  // hold
  host->variables().pin(simvar::kNav2Frequency, 0x1160);  // nothing there
  // The bench runs 18 updates a second.
  host->update(18 * 60);  // a minute on
  ASSERT_LT(host->variables().get(simvar::kDme2Distance), 0) << "the receiver has lost the station";
  const bench::AircraftState& now = host->simulation().aircraft();
  double radial;
  // The expected distance is worked out from where the aircraft is now. The radial is returned as
  // well but not compared.
  const double distance = navmath::gc_distance_radial(&radial, now.latitude, now.longitude, 47.2, 8.0);
  // The text carries no point, so it is divided by ten. That holds only below 100 nm, which this
  // flight never leaves.
  const double shown = std::stod(text(p, kDistance)) / 10;
  // The window shows tenths, rounded: within half a tenth of the distance
  // (and a hair more for the station's round trip through the variables).
  EXPECT_NEAR(shown, distance, 0.051) << "flying north toward it: " << text(p, kDistance);
  // Whole knots, from variable 832 in metres per second converted with the
  // gauge's factor (0.00054 x 3600, 0.008 % above 3600 / 1852).
  EXPECT_NEAR(std::stod(text(p, kSpeed)), now.ground_speed, 1.0) << "closing at the ground speed";
}

// ---------------------------------------------------------------------------
// GPS view.

TEST_F(DmeTest, WithSenseGpsItShowsTheGpsWhileTheGpsDrivesTheInstruments) {
  // Not 0 on purpose: with a track of 0, a gauge that took the bearing alone as the closing angle
  // would still pass the rows.
  constexpr double kTrack = 0.5;  // radians
  const struct {
    const char* what;
    double drives, valid, offset;  // offset: bearing to the waypoint less the track, radians
    // The closing speed is 120 knots times the cosine of the offset: at 60 degrees 60 knots, so
    // 12.36 nm take 12 minutes. Flying away shows the speed without a sign but a time of 999,
    // where station hold gives a finite time in both directions.
    const char* distance_text, *speed_text, *time_text;
    int decimal_point, gps_lamp, annunciator;
  } cases[] = {
      {"heading for the waypoint", 1, 1, 0, "124", "120", "  6", 0, 0, -1},
      {"60 degrees off: half the speed closes", 1, 1, std::numbers::pi / 3, "124", " 60", " 12", 0, 0, -1},
      {"flying away: 999 minutes", 1, 1, std::numbers::pi, "124", "120", "999", 0, 0, -1},
      {"GPS data invalid: blank", 1, 0, 0, "", "", "", -1, 0, -1},
      {"the receivers drive the instruments: the DME's own", 0, 1, 0, " 50", " 90", "  3", 0, -1, kShowsNav2},
  };
  const int p = dme_on("DME", "SenseGps");
  // Chosen unlike the GPS values, so the windows tell which source is being shown.
  pin_dme(5.0, 90, 3.3);
  host->variables().pin(simvar::kGpsWaypointDistance, 12.36);
  host->variables().pin(simvar::kGpsGroundSpeed, 120);
  host->variables().pin(simvar::kGpsGroundTrack, kTrack);
  for (const auto& c : cases) {
    host->variables().pin(simvar::kNavSourceIsGps, c.drives);
    host->variables().pin(simvar::kNavSourceDeviationValid, c.valid);
    host->variables().pin(simvar::kGpsWaypointBearing, kTrack + c.offset);
    host->update();
    expect_windows(p, c.distance_text, c.speed_text, c.time_text, c.what);
    EXPECT_EQ(picture(p, kDecimalPoint), c.decimal_point) << c.what;
    EXPECT_EQ(picture(p, kGpsLamp), c.gps_lamp) << c.what;
    EXPECT_EQ(picture(p, kAnnunciator), c.annunciator) << c.what;
  }
  // In GPS view the mode button is dead.
  host->variables().pin(simvar::kNavSourceIsGps, 1);
  host->update();
  // Two presses, because the first step from nav 2 only goes to hold and sends nothing; a live
  // button would send its event on the second.
  click(p, kModeButton);
  click(p, kModeButton);
  EXPECT_TRUE(events().empty());
  host->variables().pin(simvar::kNavSourceIsGps, 0);
  host->update();
  EXPECT_EQ(picture(p, kAnnunciator), kShowsNav2) << "the mode did not move";
}

TEST_F(DmeTest, WithoutSenseGpsTheGpsIsIgnored) {
  const struct {
    const char* what;
    // No parameter string and an empty one are separate cases, so both are tried.
    std::optional<std::string> parameters;
  } cases[] = {
      {"no parameters", std::nullopt},
      {"an empty string", ""},
      {"the keyword commented out by a slash", "/SenseGps"},
      {"the keyword commented out by a hash", "x #SenseGps"},
  };
  for (const auto& c : cases) {
    fresh_host();
    const int p = dme_on("DME", c.parameters);
    pin_dme(5.0, 90, 3.3);
    // The GPS is driving, valid and 12.36 nm from its waypoint; a gauge that followed it would
    // show 124 where 5.0 nm is expected.
    host->variables().pin(simvar::kNavSourceIsGps, 1);
    host->variables().pin(simvar::kNavSourceDeviationValid, 1);
    host->variables().pin(simvar::kGpsWaypointDistance, 12.36);
    host->update();
    expect_windows(p, " 50", " 90", "  3", c.what);
    EXPECT_EQ(picture(p, kGpsLamp), -1) << c.what;
    EXPECT_EQ(picture(p, kAnnunciator), kShowsNav2) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Style parameters and the two gauges.

TEST_F(DmeTest, StyleParametersRestyleTheThreeWindowsAtInstall) {
  const struct {
    const char* what;
    std::optional<std::string> parameters;
    const char* face;
    // Red is in the lowest byte, then green, then blue: r255 g0 b128 gives 0x8000FF, and g16 alone
    // turns 0x00C8C8 into 0x0010C8. Components above 255 are cut to 255. Style letters count only
    // after a blank, and a face name runs on past blanks, so it comes last.
    std::uint32_t colour;
  } cases[] = {
      {"none: Quartz in the DME's colour", std::nullopt, "Quartz", 0x00C8C8},
      {"no blank: nothing changes", "r10g20b30", "Quartz", 0x00C8C8},
      {"colour components", "SenseGps r255 g0 b128", "Quartz", 0x8000FF},
      {"one component: the others kept", "x g16", "Quartz", 0x0010C8},
      {"a red of 300 gives 255", "x r300", "Quartz", 0x00C8FF},
      {"a face after f, the colour before it", "SenseGps r1 g2 b3 fCourier New", "Courier New", 0x030201},
  };
  for (const auto& c : cases) {
    fresh_host();
    // The styles are set when the gauge is installed, so it need not be switched on.
    const int p = dme("DME", c.parameters);
    for (int e : {kTime, kSpeed, kDistance}) {
      EXPECT_STREQ(string_record(p, e).font_face, c.face) << c.what << ", element " << e;
      EXPECT_EQ(string_record(p, e).text_colour, c.colour) << c.what << ", element " << e;
    }
  }
}

TEST_F(DmeTest, Dme2HasItsOwnFaceAndStateAndSharesTheHold) {
  // The first gauge gets a colour of its own, so the check on the second would show a style
  // leaking across.
  const int first = dme_on("DME", "x r255 g255 b255");
  const int second = dme("DME_2");
  EXPECT_EQ(element(first, kFace).element->bitmap, 100);
  EXPECT_EQ(element(second, kFace).element->bitmap, 130);
  EXPECT_EQ(string_record(second, kDistance).text_colour, 0x00C8C8u) << "the first one's style is its own";
  pin_dme(12.36, 120, 6.18);
  host->update();
  expect_windows(first, "124", "120", "  6", "DME on");
  expect_windows(second, "", "", "", "DME_2 still off");

  // DME holds nav 2's station; DME_2, on nav 2, keeps showing the receiver.
  pin_aircraft(47, 8, 90, 120);
  host->variables().pin(simvar::kDme2Distance, 20);
  host->variables().pin(simvar::kNav2StationBearing, 0);
  host->update();
  click(first, kModeButton);
  click(second, kSwitchOn);
  // The list covers both clicks above: the first gauge's step to hold adds nothing, and the
  // second's switching on sends the one event.
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kDmeSelectNav2, 0}}));
  host->variables().pin(simvar::kDme2Distance, 55);  // retuned
  host->update();
  expect_windows(first, "200", "120", " 10", "DME holds the station");
  // pin_dme()'s values were left at 12.36 nm; only nav 2's own distance was changed, so this
  // window shows them still.
  expect_windows(second, "124", "120", "  6", "DME_2 on nav 2");
  EXPECT_EQ(picture(first, kAnnunciator), kShowsHold);
  EXPECT_EQ(picture(second, kAnnunciator), kShowsNav2);
  // DME_2 to hold as well: the same station, held for both.
  click(second, kModeButton);
  host->update();
  // DME_2 stood on nav 2 for an update with 55 nm received, yet hold gives 20.0 nm: the station
  // held by the first gauge was not captured anew.
  expect_windows(second, "200", "120", " 10", "DME_2 holds the shared station");
}

}  // namespace
}  // namespace bench_test
