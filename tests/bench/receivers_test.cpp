// The receivers against closed forms: stations placed due north, east,
// south and west of the aircraft, crossing a station, the localizer's
// sensing on both sides of the antenna, the glideslope, the DME's range,
// the ADF bearing with the heading, the marker cones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bench/sim/simulation.h"
#include "framework/sim_names.h"
#include "navmath/geometry.h"

namespace {

using namespace simvar;

constexpr double kFeetPerNm = 6076.12;
// Derived from navmath's own earth radius, so an offset in nautical miles comes back as the same
// distance when the receivers measure it; a rounded figure could break the 1e-6 tolerances below.
constexpr double kNmPerDegree = navmath::NM_PER_RADIAN / navmath::DEG_PER_RADIAN;

// A simulation with one world, the aircraft placed by offsets from (0, 0)
// in nautical miles, standing still unless given a speed.
struct Sky {
  // The variables must stay declared before the simulation: members are built in this order and
  // destroyed in reverse, and the simulation is constructed on a reference to them.
  bench::Variables vars;
  bench::Simulation sim{vars};

  explicit Sky(const std::string& world) { sim.load_world(world, "test.world"); }
  // East offsets are converted without the cosine of the latitude, which is right on the equator
  // and close enough near it. A world far from latitude 0 would need a different conversion.
  void place(double north_nm, double east_nm, double altitude, double heading, double speed = 0) {
    bench::AircraftState a;
    a.latitude = north_nm / kNmPerDegree;
    a.longitude = east_nm / kNmPerDegree;
    a.altitude = altitude;
    a.heading = heading;
    a.airspeed = speed;
    sim.place_aircraft(a);
  }
  // The frequency is BCD with the leading 1 left out, so 113.10 is 0x1310. The course is cut to
  // whole degrees and must not be negative. The refresh comes last so that the receivers see both
  // settings.
  void tune_nav1(std::uint32_t bcd, double course = 0) {
    sim.on_event(keyevent::kNav1RadioSet, bcd);
    sim.on_event(keyevent::kCourse1Set, static_cast<std::uint32_t>(course));
    sim.refresh();
  }
  double get(std::uint32_t token) const { return vars.get(token); }
};

const char* const kVorDme = "vordme ABC 113.10 0 0 range 100\n";

// A course deviation is worth 12.7 per degree and is held at 127, ten degrees. On radial 5 with
// course 010 the aircraft is 5 degrees left of its course, giving +63.5, positive meaning fly
// right; 20 degrees off would give 254 and is held at 127. TO is 1, FROM is 2 and neither is 0.
TEST(Receivers, VorDmeAroundTheStation) {
  struct Case {
    const char* what;
    double radial;  // where the aircraft is: 60 nm out on this radial (no variation)
    double heading, course;
    double relative_bearing;
    int to_from;
    double deviation;
  };
  const Case cases[] = {
      {"south of it, flying the 000 course to it", 180, 0, 0, 0, 1, 0},
      {"north of it, flying the 000 course from it", 0, 0, 0, 180, 2, 0},
      {"east of it, course 090 from it", 90, 0, 90, 270, 2, 0},
      {"west of it, heading east to it", 270, 90, 90, 0, 1, 0},
      {"on the 005 radial, course 010 outbound: fly right", 5, 10, 10, 175, 2, 5 * 12.7},
      {"on the 185 radial, course 000 inbound: fly right", 185, 0, 0, 5, 1, 5 * 12.7},
      {"on the 185 radial, course 010 inbound: fly left", 185, 10, 10, 355, 1, -5 * 12.7},
      {"20 degrees off the course: full scale", 340, 0, 0, 160, 2, 127},
      {"abeam: neither TO nor FROM", 90, 0, 0, 270, 0, -127},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the tuning and course of one case out of the next.
    Sky sky(kVorDme);
    double lat, lon;
    navmath::gc_destination(0, 0, c.radial, 60, &lat, &lon);
    // The destination comes in degrees and place() wants nautical miles, which it divides back, so
    // the great-circle position survives unchanged.
    sky.place(lat * kNmPerDegree, lon * kNmPerDegree, 0, c.heading);
    sky.tune_nav1(0x1310, c.course);
    const bench::NavReceiver& r = sky.sim.receivers().nav[0];
    ASSERT_TRUE(r.signal) << c.what;
    EXPECT_NEAR(r.radial, c.radial, 1e-6) << c.what;
    // The bearing back to the station differs from the reciprocal of the
    // radial by the meridians' convergence: thousandths of a degree here.
    EXPECT_NEAR(std::fmod(sky.get(kNav1StationBearing) + 360, 360), c.relative_bearing, 0.01) << c.what;
    EXPECT_EQ(sky.get(kNav1ToFrom), c.to_from) << c.what;
    EXPECT_NEAR(sky.get(kNav1CourseDeviation), c.deviation, 1e-6) << c.what;
    EXPECT_NEAR(sky.get(kDme1Distance), 60, 1e-6) << c.what;
    // The radial variable counts 65536 to the full turn, so 90 degrees is 16384. The tolerance of
    // 1 allows for either way of rounding.
    EXPECT_NEAR(sky.get(kNav1Radial), std::floor(c.radial / 360 * 65536), 1) << c.what;
    // Bit 8 of the status is set when no signal arrives, so it has to be clear here.
    EXPECT_EQ(sky.vars.get_int(kNav1Status) & 8, 0) << c.what;
  }
}

TEST(Receivers, BothRadiosOnOneVorSenseTheirOwnCourses) {
  Sky sky(kVorDme);
  double lat, lon;
  navmath::gc_destination(0, 0, 5, 60, &lat, &lon);  // on the 005 radial
  sky.place(lat * kNmPerDegree, lon * kNmPerDegree, 0, 10);
  sky.sim.on_event(keyevent::kNav2RadioSet, 0x1310);
  // One step up takes the second course from 0 to 1. On radial 5 that leaves 1 - 5 = -4 degrees
  // for nav 2 and 10 - 5 = +5 for nav 1. Nav 2 is set first because the refresh inside tune_nav1
  // then covers both radios.
  sky.sim.on_event(keyevent::kCourse2Up, 0);  // nav 2 on course 001, nav 1 on 010
  sky.tune_nav1(0x1310, 10);
  EXPECT_NEAR(sky.get(kNav1CourseDeviation), 5 * 12.7, 1e-6);
  EXPECT_NEAR(sky.get(kNav2CourseDeviation), -4 * 12.7, 1e-6);
  EXPECT_EQ(sky.get(kNav2ToFrom), 2);
  EXPECT_NEAR(sky.get(kDme2Distance), 60, 1e-6);
}

TEST(Receivers, NoStationOnTheFrequencyOrOutOfRangeMeansNoSignal) {
  Sky sky(kVorDme);
  sky.place(-60, 0, 0, 0);
  sky.tune_nav1(0x1320);
  EXPECT_EQ(sky.vars.get_int(kNav1Status) & 8, 8) << "nothing on 113.20";
  // A negative distance stands for no DME reading, since 0 would be a possible distance.
  EXPECT_LT(sky.get(kDme1Distance), 0);
  sky.tune_nav1(0x1310);
  EXPECT_EQ(sky.vars.get_int(kNav1Status) & 8, 0);
  // No refresh follows the move: placing the aircraft brings the receivers up to date by itself.
  sky.place(-101, 0, 0, 0);
  EXPECT_EQ(sky.vars.get_int(kNav1Status) & 8, 8) << "beyond its 100 nm";
  EXPECT_LT(sky.get(kDme1Distance), 0);
}

TEST(Receivers, CrossingTheStationFlipsToFromAtTheSlantRangeMinimum) {
  Sky sky(kVorDme);
  // At 120 knots the aircraft covers 2 nm a minute, so it is overhead after 60 steps. The height
  // of 1 nm keeps the slant range from reaching zero there.
  sky.place(-2, 0, kFeetPerNm, 0, 120);  // one nautical mile above the station's elevation
  sky.tune_nav1(0x1310, 0);
  double minimum = 1e9;
  int before = 0, after = 0;
  for (int i = 0; i < 120; ++i) {  // two minutes: from 2 nm south to 2 nm north
    sky.sim.step(1);
    minimum = std::min(minimum, sky.get(kDme1Distance));
    // After 51 steps it is still 0.3 nm short of the station, and after 71 steps about 0.37 nm
    // past it, so both samples stay clear of the overhead point.
    if (i == 50) before = static_cast<int>(sky.get(kNav1ToFrom));
    if (i == 70) after = static_cast<int>(sky.get(kNav1ToFrom));
  }
  EXPECT_EQ(before, 1) << "TO before the station";
  EXPECT_EQ(after, 2) << "FROM past it";
  EXPECT_NEAR(minimum, 1.0, 1e-3) << "overhead, the DME reads the height";
  EXPECT_NEAR(sky.get(kDme1Distance), std::hypot(2.0, 1.0), 1e-3);
  // At the end the station is 2 nm behind and 1 nm below, a slant range of 2.236 nm, so the 120
  // knots shrink to about 107 along that line.
  EXPECT_NEAR(sky.get(kDmeGroundSpeed), 120 * 2 / std::hypot(2.0, 1.0), 1.0)
      << "the selected DME's speed is the speed along the line to the station";
}

TEST(Receivers, LocalizerSensingOnBothSidesOfTheAntenna) {
  // Antenna at (0, 0), localizer course 360: the approach comes from the south.
  Sky sky("ils ILOC 109.30 0 0 course 360 threshold -0.0166667 0\n");
  struct Case {
    const char* what;
    double north, east;
    double deviation;
    int to_from;
  };
  // Full scale on the localizer is 2.5 degrees. An offset of 0.1 nm at 5 nm is 1.146 degrees,
  // which gives about 58 of 127; 2 nm at the same distance is nearly 22 degrees and is held at
  // full scale.
  const double off = std::atan(0.1 / 5) * navmath::DEG_PER_RADIAN / 2.5 * 127;
  const Case cases[] = {
      {"on the centreline, 5 nm out", -5, 0, 0, 1},
      {"west of the centreline: fly right", -5, -0.1, off, 1},
      {"east of it: fly left", -5, 0.1, -off, 1},
      {"west of it behind the antenna: same sign in space", 5, -0.1, off, 2},
      {"far east of it: full scale", -5, 2, -127, 1},
  };
  for (const Case& c : cases) {
    // One world serves all cases, because position, frequency and course are set anew in each.
    sky.place(c.north, c.east, 1500, 0);
    sky.tune_nav1(0x0930);
    EXPECT_NEAR(sky.get(kNav1CourseDeviation), c.deviation, 1e-3) << c.what;
    EXPECT_EQ(sky.get(kNav1ToFrom), c.to_from) << c.what;
    EXPECT_EQ(sky.vars.get_int(kNav1Flags) & 2, 2) << "109.30 is a localizer frequency";
    // The status is compared whole, which also shows that the no-signal bit 8 is clear.
    EXPECT_EQ(sky.vars.get_int(kNav1Status), 0x80) << c.what;
  }
}

TEST(Receivers, GlideslopeAboveBelowAndOutOfRange) {
  // Threshold at (0, 0), elevation 500 ft, landing north, glide path 3 degrees;
  // the glideslope point lies 1000 ft past the threshold.
  Sky sky("ils IGS 110.10 0.05 0 course 0 gs 3 threshold 0 0 threshold_elev 500 elev 500\n");
  // The setback turns the 1000 ft into about 0.165 nm. Positions are then taken from the
  // glideslope point, so 5 nm out lies at 0.165 - 5 = -4.835 nm north.
  const double setback = 1000 / kFeetPerNm;
  struct Case {
    const char* what;
    double from_point;  // nm south of the glideslope point
    double angle;       // degrees above the horizon seen from it
    bool received;
    double deviation;
  };
  // Full scale is 120 at 0.7 degrees off the path, so 0.35 degrees gives 60 and the 3 degrees of
  // the far case are held at 120. The 10.5 nm case sits exactly on the path, so only its distance
  // can cost it the signal.
  const Case cases[] = {
      {"on the path", 5, 3.0, true, 0},
      {"0.35 degree above: half scale, positive", 5, 3.35, true, 60},
      {"0.35 degree below", 5, 2.65, true, -60},
      {"far above: full scale", 5, 6.0, true, 120},
      {"beyond 10 nm", 10.5, 3.0, false, 0},
  };
  for (const Case& c : cases) {
    // Three degrees at 5 nm is about 1592 ft above the glideslope point; the threshold's 500 ft
    // are added when the aircraft is placed.
    const double height = std::tan(c.angle / navmath::DEG_PER_RADIAN) * c.from_point * kFeetPerNm;
    sky.place(setback - c.from_point, 0, 500 + height, 0);
    sky.tune_nav1(0x1010);
    EXPECT_EQ(sky.get(kNav1GlideslopeReceived), c.received ? 1 : 0) << c.what;
    EXPECT_NEAR(sky.get(kNav1GlideslopeDeviation), c.deviation, 0.05) << c.what;
  }
  sky.place(2, 0, 1000, 180);  // past the glideslope point
  EXPECT_EQ(sky.get(kNav1GlideslopeReceived), 0) << "no glideslope behind it";
}

TEST(Receivers, DmeStopsAtItsOwnRange) {
  // The localizer's range of 30 and the DME's of 20 differ on purpose: 19 nm lies inside both, 21
  // nm inside the first only.
  Sky sky("ils IDM 108.50 0 0 course 90 dme 1 range 30 dme_range 20\n");
  sky.tune_nav1(0x0850);
  sky.place(0, -19, 0, 90);
  EXPECT_NEAR(sky.get(kDme1Distance), 19, 1e-6);
  sky.place(0, -21, 0, 90);
  EXPECT_LT(sky.get(kDme1Distance), 0) << "the localizer still comes in at 21 nm, its DME does not";
  EXPECT_EQ(sky.vars.get_int(kNav1Status) & 8, 0);
}

TEST(Receivers, SelectedDmeFollowsTheSource) {
  Sky sky("vordme ONE 113.10 0 0\nvordme TWO 114.20 0 1\n");
  sky.sim.on_event(keyevent::kNav2RadioSet, 0x1420);
  sky.tune_nav1(0x1310);
  // The aircraft sits 0.3 nm from one station and nearly 60 from the other, so the selected
  // distance cannot match both. The last check keeps the test from passing on two equal distances.
  sky.place(0, 0.3, 0, 90);
  const double one = sky.get(kDme1Distance), two = sky.get(kDme2Distance);
  EXPECT_NEAR(sky.get(kDmeDistance), one, 1e-9);
  sky.sim.on_event(keyevent::kDmeSelectNav2, 0);
  sky.sim.refresh();
  EXPECT_NEAR(sky.get(kDmeDistance), two, 1e-9);
  EXPECT_NE(one, two);
}

TEST(Receivers, AdfBearingTurnsWithTheHeading) {
  Sky sky("ndb NB 350 0 0\n");
  struct Case {
    double heading, bearing;
  };
  // The beacon bears 090, so the reading is 90 minus the heading, brought into a full turn:
  // heading 180 gives -90 and reads 270. Dead ahead reads 360 and not 0, because 0 is what the
  // variable holds without a bearing.
  for (const Case c : {Case{0, 90}, Case{90, 360}, Case{180, 270}, Case{300, 150}}) {
    sky.place(0, -20, 2000, c.heading);  // the beacon due east
    EXPECT_NEAR(sky.get(kAdfRelativeBearing), c.bearing, 1e-6) << "heading " << c.heading;
  }
  sky.sim.on_event(keyevent::kAdfSet, 0x351);
  sky.sim.refresh();
  EXPECT_EQ(sky.get(kAdfRelativeBearing), 0) << "nothing on 351 kHz: no bearing";
}

TEST(Receivers, MarkersInsideTheirConesOnly) {
  Sky sky("marker outer 0 0\nmarker middle 0.05 0\n");
  // A marker is heard within 40 degrees of the vertical. At 1000 ft that is a circle of about 839
  // ft, so the two edge cases lie at roughly 831 and 847 ft.
  const double cone = std::tan(40 / navmath::DEG_PER_RADIAN);
  struct Case {
    const char* what;
    double north_ft, height_ft;
    int state;
  };
  // The middle marker's 0.05 degrees of latitude are turned into feet here because the cases are
  // given in feet, and back into nautical miles when the aircraft is placed.
  const double middle_ft = 0.05 * kNmPerDegree * kFeetPerNm;
  const Case cases[] = {
      {"over the outer marker", 0, 1000, 1},
      {"just inside its cone", 0.99 * 1000 * cone, 1000, 1},
      {"just outside it", 1.01 * 1000 * cone, 1000, 0},
      {"over the middle marker", middle_ft, 500, 2},
      {"below the marker's elevation", 0, -10, 0},
  };
  for (const Case& c : cases) {
    sky.place(c.north_ft / kFeetPerNm, 0, c.height_ft, 0);
    EXPECT_EQ(sky.get(kMarkerBeacon), c.state) << c.what;
  }
  // Both markers stand on the same spot, so the aircraft is in both cones at once and the inner
  // marker's 3 must prevail over the outer's 1.
  Sky both("marker outer 0 0\nmarker inner 0 0\n");
  both.place(0, 0, 800, 0);
  EXPECT_EQ(both.get(kMarkerBeacon), 3) << "the highest state wins";
}

}  // namespace
