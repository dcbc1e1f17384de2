// RMI on the bench: the narrow pointer's source (knob, SenseGps and the
// GPS), parking without a usable source, the radios' test position, the
// test swing, the ADF pointer and the compass card.
#include <cmath>
#include <string>

#include "navmath/geometry.h"
#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

struct Pixel {
  int x, y;
};
constexpr Pixel kTestButton{40, 42}, kSourceKnob{250, 250};
// On the nav/com radios and the ADF head.
constexpr Pixel kNavPowerOff{28, 118}, kNavSelectorTest{300, 120};
constexpr Pixel kAdfPowerOff{30, 122}, kAdfMode2{119, 110}, kAdfTest{242, 110};
enum { kCard = 1, kAdfPointer = 2, kVorPointer = 3, kSourceKnobIcon = 5 };

constexpr double kParked = 90;

// The variables a case starts from: heading 30, reference 40 (so a nav
// station bearing reads 10 more on the gauge), nav 1 station at 100, nav 2
// at 200, GPS waypoint at 300 (valid, not driving), both nav signals good,
// supply 28 volts.
struct Sky {
  double heading = 30, reference = 40;
  double nav1_bearing = 100, nav2_bearing = 200, gps_bearing = 300;
  double gps_drives = 0, gps_valid = 1;
  std::int32_t nav1_status = 0, nav2_status = 0;
  double supply = 28;
};

class RmiTest : public BenchTest {
 protected:
  // The radios and the ADF head are placed before the RMI, so their own
  // routines run first in each update, as on a panel laid out that way.
  void place(std::optional<std::string> parameters = std::nullopt) {
    nav1 = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
    nav2 = host->place("TARVEK_Avionics!Nav Comm 2", std::nullopt);
    adf = host->place("TARVEK_Avionics!Radio ADF", std::nullopt);
    rmi = host->place("TARVEK_Avionics!RMI", std::move(parameters));
  }
  void set(const Sky& s) {
    auto& v = host->variables();
    v.pin(simvar::kHeading, s.heading);
    v.pin(simvar::kBearingReference, s.reference);
    v.pin(simvar::kNav1StationBearing, s.nav1_bearing);
    v.pin(simvar::kNav2StationBearing, s.nav2_bearing);
    v.pin(simvar::kGpsBearing, s.gps_bearing);
    v.pin(simvar::kNavSourceIsGps, s.gps_drives);
    v.pin(simvar::kGpsBearingValid, s.gps_valid);
    v.pin(simvar::kNav1Status, s.nav1_status);
    v.pin(simvar::kNav2Status, s.nav2_status);
    v.pin(simvar::kSupplyVoltage, s.supply);
  }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  // The narrow pointer settled: the card heading and the chosen token need
  // an update each to reach the pointer.
  double vor_pointer() {
    host->update(3);
    return element(rmi, kVorPointer).value;
  }
  double adf_pointer() {
    host->update();
    return element(rmi, kAdfPointer).value;
  }
  int nav1 = -1, nav2 = -1, adf = -1, rmi = -1;
};

// What the pilot does on the radios before the pointer is read.
enum class Radios { kAsLoaded, kNav1Off, kNav2Off, kNav1Test, kNav2Test, kNav2OffThenTest };

TEST_F(RmiTest, TheNarrowPointerFollowsTheChosenSourceOrParks) {
  const bool gps = true;
  const struct {
    const char* what;
    bool sense_gps;
    int knob_clicks;
    Radios radios;
    Sky sky;
    double pointer;
  } cases[] = {
      {"at load it follows nav 2: 200 + 40 - 30", !gps, 0, Radios::kAsLoaded, {}, 210},
      {"the knob turns it to nav 1: 100 + 10", !gps, 1, Radios::kAsLoaded, {}, 110},
      {"a second click returns to nav 2", !gps, 2, Radios::kAsLoaded, {}, 210},
      {"nav 2 without a usable signal parks", !gps, 0, Radios::kAsLoaded, {.nav2_status = 0x8}, kParked},
      {"nav 2 on a localizer parks", !gps, 0, Radios::kAsLoaded, {.nav2_status = 0x80}, kParked},
      {"nav 1's signal does not matter on nav 2", !gps, 0, Radios::kAsLoaded, {.nav1_status = 0x88}, 210},
      {"nav 1 without a usable signal parks", !gps, 1, Radios::kAsLoaded, {.nav1_status = 0x8}, kParked},
      {"nav 1 on a localizer parks", !gps, 1, Radios::kAsLoaded, {.nav1_status = 0x80}, kParked},
      {"other status bits do not matter", !gps, 1, Radios::kAsLoaded, {.nav1_status = 0x77}, 110},
      {"nav 2 switched off parks", !gps, 0, Radios::kNav2Off, {}, kParked},
      {"nav 1 switched off does not matter on nav 2", !gps, 0, Radios::kNav1Off, {}, 210},
      {"nav 1 switched off parks on nav 1", !gps, 1, Radios::kNav1Off, {}, kParked},
      {"supply below 20 parks", !gps, 0, Radios::kAsLoaded, {.supply = 19.9}, kParked},
      {"a supply of exactly 20 works", !gps, 0, Radios::kAsLoaded, {.supply = 20}, 210},
      {"nav 2 at test reads 180 on the card without a station", !gps, 0, Radios::kNav2Test, {.nav2_status = 0x8}, 150},
      {"nav 2 at test reads 180 on the card over a localizer", !gps, 0, Radios::kNav2Test, {.nav2_status = 0x80}, 150},
      {"nav 2 at test while switched off parks", !gps, 0, Radios::kNav2OffThenTest, {}, kParked},
      {"nav 2 at test without supply parks", !gps, 0, Radios::kNav2Test, {.supply = 12}, kParked},
      {"nav 1 at test does not move the nav 2 pointer", !gps, 0, Radios::kNav1Test, {}, 210},
      {"nav 1 at test reads 180 on the card", !gps, 1, Radios::kNav1Test, {.nav1_status = 0x8}, 150},
      {"without SenseGps the GPS is ignored on nav 1", !gps, 1, Radios::kAsLoaded, {.gps_drives = 1}, 110},
      {"SenseGps, GPS not driving: nav 1", gps, 1, Radios::kAsLoaded, {}, 110},
      {"SenseGps, GPS driving: its bearing with no reference added, 300 - 30", gps, 1, Radios::kAsLoaded,
       {.gps_drives = 1}, 270},
      {"SenseGps, GPS driving, bearing not valid: parks", gps, 1, Radios::kAsLoaded,
       {.gps_drives = 1, .gps_valid = 0}, kParked},
      {"SenseGps, GPS driving, validity other than exactly 1: parks", gps, 1, Radios::kAsLoaded,
       {.gps_drives = 1, .gps_valid = 0.5}, kParked},
      {"SenseGps, GPS driving, nav 1 switched off does not matter", gps, 1, Radios::kNav1Off, {.gps_drives = 1}, 270},
      {"SenseGps, GPS driving, nav 1 at test does not matter", gps, 1, Radios::kNav1Test, {.gps_drives = 1}, 270},
      {"SenseGps, GPS driving, the knob at nav 2 keeps nav 2", gps, 0, Radios::kAsLoaded, {.gps_drives = 1}, 210},
      {"SenseGps, GPS driving without supply parks", gps, 1, Radios::kAsLoaded, {.gps_drives = 1, .supply = 0},
       kParked},
  };
  for (const auto& c : cases) {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    place(c.sense_gps ? std::optional<std::string>("SenseGps") : std::nullopt);
    set(c.sky);
    for (int i = 0; i < c.knob_clicks; ++i) click(rmi, kSourceKnob);
    switch (c.radios) {
      case Radios::kAsLoaded: break;
      case Radios::kNav1Off: click(nav1, kNavPowerOff); break;
      case Radios::kNav2Off: click(nav2, kNavPowerOff); break;
      case Radios::kNav1Test: click(nav1, kNavSelectorTest); break;
      case Radios::kNav2Test: click(nav2, kNavSelectorTest); break;
      case Radios::kNav2OffThenTest:
        click(nav2, kNavPowerOff);
        click(nav2, kNavSelectorTest);
        break;
    }
    EXPECT_EQ(vor_pointer(), c.pointer) << c.what;
  }
}

TEST_F(RmiTest, TheKnobShowsItsPositionAndANewSourceShowsFromTheNextUpdate) {
  place();
  set({});
  EXPECT_EQ(vor_pointer(), 210);
  EXPECT_EQ(element(rmi, kSourceKnobIcon).picture, 1) << "nav 2 at load";
  click(rmi, kSourceKnob);
  host->update();
  EXPECT_EQ(element(rmi, kSourceKnobIcon).picture, 0);
  EXPECT_EQ(element(rmi, kVorPointer).value, 210) << "the host still read nav 2's bearing in this update";
  host->update();
  EXPECT_EQ(element(rmi, kVorPointer).value, 110);
  EXPECT_EQ(element(rmi, kVorPointer).element->kind, gauge::kNeedle);
  EXPECT_EQ(reinterpret_cast<const gauge::GaugeNeedle*>(element(rmi, kVorPointer).element)->source.token,
            simvar::kNav1StationBearing);
}

TEST_F(RmiTest, TheGpsHasNoTestPositionOfItsOwn) {
  // Nav 1 at its test position reads 180; when the GPS takes over it shows
  // its own bearing, not the test reading left over from nav 1.
  place("SenseGps");
  set({});
  click(rmi, kSourceKnob);
  click(nav1, kNavSelectorTest);
  EXPECT_EQ(vor_pointer(), 150);
  host->variables().pin(simvar::kNavSourceIsGps, 1);
  EXPECT_EQ(vor_pointer(), 270);
}

TEST_F(RmiTest, TheTestSwingRunsEighteenUpdatesThenDropsBack) {
  place();
  set({});
  EXPECT_EQ(vor_pointer(), 210);
  click(rmi, kTestButton);
  host->update();
  EXPECT_EQ(element(rmi, kVorPointer).value, 210 + 1.0 / 6.0);
  host->update(17);
  // Eighteen steps of 1/6: three degrees, within the rounding of the sum.
  EXPECT_DOUBLE_EQ(element(rmi, kVorPointer).value, 213);
  host->update();
  EXPECT_EQ(element(rmi, kVorPointer).value, 210) << "the 19th update drops the swing at once";
}

TEST_F(RmiTest, HoldingTheTestButtonKeepsTheSwingGrowing) {
  place();
  set({});
  host->update(3);
  // Each held update renews the counter before the pre-update takes a step,
  // so the last press still has 17 steps to run after the release.
  host->hold(rmi, kTestButton.x, kTestButton.y, 30);
  EXPECT_DOUBLE_EQ(element(rmi, kVorPointer).value, 210 + 30.0 / 6.0);
  host->update(17);
  EXPECT_DOUBLE_EQ(element(rmi, kVorPointer).value, 210 + 47.0 / 6.0);
  host->update();
  EXPECT_EQ(element(rmi, kVorPointer).value, 210);
}

TEST_F(RmiTest, TheSwingIsAddedOnlyToAValidPointerAndClearedWithoutSupply) {
  place();
  set({.nav2_status = 0x8});
  host->update(3);
  click(rmi, kTestButton);
  host->update(5);
  EXPECT_EQ(element(rmi, kVorPointer).value, kParked) << "a parked pointer does not swing";
  host->variables().pin(simvar::kNav2Status, 0);
  host->update();
  EXPECT_DOUBLE_EQ(element(rmi, kVorPointer).value, 210 + 6.0 / 6.0) << "the swing ran on while parked";

  host->variables().pin(simvar::kSupplyVoltage, 19);
  host->update();
  host->variables().pin(simvar::kSupplyVoltage, 28);
  host->update();
  EXPECT_EQ(element(rmi, kVorPointer).value, 210) << "swing and counter were cleared";
  host->update(5);
  EXPECT_EQ(element(rmi, kVorPointer).value, 210);
}

TEST_F(RmiTest, TheSwingAddsToTheTestReading) {
  place();
  set({});
  click(nav2, kNavSelectorTest);
  EXPECT_EQ(vor_pointer(), 150);
  click(rmi, kTestButton);
  host->update(3);
  EXPECT_DOUBLE_EQ(element(rmi, kVorPointer).value, 150 + 3.0 / 6.0);
}

TEST_F(RmiTest, TheAdfPointerShowsTheBearingOnlyWhenOnInModeOne) {
  const struct {
    const char* what;
    double bearing;
    Pixel click;  // on the ADF head; {0, 0} for none
    double pointer;
  } cases[] = {
      {"on, mode 1: the relative bearing", 45, {0, 0}, 45},
      {"a bearing of 0.0 means none: parks", 0, {0, 0}, kParked},
      {"a bearing of 360 is shown", 360, {0, 0}, 360},
      {"ADF switched off parks", 45, kAdfPowerOff, kParked},
      {"mode 2 parks", 45, kAdfMode2, kParked},
  };
  for (const auto& c : cases) {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    place();
    set({});
    host->variables().pin(simvar::kAdfRelativeBearing, c.bearing);
    if (c.click.x != 0) click(adf, c.click);
    EXPECT_EQ(adf_pointer(), c.pointer) << c.what;
  }
}

TEST_F(RmiTest, TheAdfTestSwingsTheWidePointer) {
  place();
  set({});
  host->variables().pin(simvar::kAdfRelativeBearing, 45);
  click(adf, kAdfTest);
  host->update(3);
  EXPECT_DOUBLE_EQ(element(rmi, kAdfPointer).value, 45 + 3.0 / 6.0);
  host->update(16);
  EXPECT_EQ(element(rmi, kAdfPointer).value, 45) << "the ADF's test ran out";
}

TEST_F(RmiTest, TheCardTurnsAgainstTheHeadingAndPointersReadOnTheGauge) {
  place();
  // The card is turned by its routine's result, degrees clockwise: minus
  // the heading puts the heading under the top of the gauge.
  const double headings[] = {0, 30, 200, 359};
  for (const double heading : headings) {
    set({.heading = heading});
    host->update();
    EXPECT_EQ(element(rmi, kCard).value, -heading) << heading;
    EXPECT_EQ(element(rmi, kCard).needle_angle, -heading) << heading;
  }
  // The pointers' table: 0 straight up, 90 right, 180 down, beyond 180 on
  // round.  Angles come from the table's points through atan2, hence the
  // tolerance.
  host->variables().pin(simvar::kAdfRelativeBearing, 0);
  host->update();
  EXPECT_NEAR(element(rmi, kAdfPointer).needle_angle, 0, 1e-9) << "parked: pointing right";
  const struct {
    double bearing, angle;
  } pointer_cases[] = {{360, 270}, {90, 0}, {180, 90}, {270, 180}, {45, 315}};
  for (const auto& c : pointer_cases) {
    host->variables().pin(simvar::kAdfRelativeBearing, c.bearing);
    host->update();
    EXPECT_NEAR(element(rmi, kAdfPointer).needle_angle, c.angle, 1e-9) << c.bearing;
  }
}

// Flown around real stations: whatever the heading, the card's reading
// under each pointer is the magnetic bearing to its station (an NDB on the
// ADF, a VOR-DME on nav 2).  The receivers give bearings on the sphere, the
// pointers pass through the table's atan2: a tenth of a degree.
TEST_F(RmiTest, FlownAroundTheStationsThePointersReadTheirBearingsOnTheCard) {
  host->simulation().load_world("variation 3\nndb HB 350 47.0 8.0\nvordme ABC 113.10 47.3 8.3 range 130\n",
                                "rmi.world");
  host->variables().pin(simvar::kAdfFrequency, 0x350);
  host->variables().pin(simvar::kNav2Frequency, 0x1310);
  host->variables().pin(simvar::kSupplyVoltage, 28);
  place();
  const auto fold = [](double a) { return std::remainder(a, 360.0); };
  // The card's mark under a pointer: the pointer's angle from the top of
  // the gauge, less the card's turn.
  const auto reading = [&](int pointer) {
    return element(rmi, pointer).needle_angle + 90 - element(rmi, kCard).needle_angle;
  };
  const struct {
    const char* what;
    double latitude, longitude, heading;
  } cases[] = {
      {"south-west of both, heading north", 46.8, 7.8, 0},
      {"between them, heading east", 47.15, 8.1, 90},
      {"north of both, heading 225", 47.5, 8.05, 225},
      {"west, heading 300", 47.1, 7.6, 300},
  };
  for (const auto& c : cases) {
    bench::AircraftState a;
    a.latitude = c.latitude;
    a.longitude = c.longitude;
    a.heading = c.heading;
    a.altitude = 5000;
    host->simulation().place_aircraft(a);
    host->update(3);
    // The course from the aircraft to each station: the station's position
    // as a point on the aircraft's "radials".
    double to_ndb, to_vor;
    navmath::gc_distance_radial(&to_ndb, 47.0, 8.0, c.latitude, c.longitude);
    navmath::gc_distance_radial(&to_vor, 47.3, 8.3, c.latitude, c.longitude);
    EXPECT_NEAR(fold(reading(kAdfPointer) - (to_ndb - 3)), 0, 0.1) << c.what << ": ADF";
    EXPECT_NEAR(fold(reading(kVorPointer) - (to_vor - 3)), 0, 0.1) << c.what << ": VOR";
    EXPECT_NEAR(fold(-element(rmi, kCard).needle_angle - (c.heading - 3)), 0, 1e-9) << c.what << ": card";
  }
}

TEST_F(RmiTest, HelpAndCursors) {
  place();
  expect_help_and_cursors(rmi, 150, 150, 43866u,
                          {{kTestButton.x, kTestButton.y, gauge::kCursorPush}, {kSourceKnob.x, kSourceKnob.y, gauge::kCursorPush}});
}

}  // namespace
}  // namespace bench_test
