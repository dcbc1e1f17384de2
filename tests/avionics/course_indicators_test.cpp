// VOR1, VOR1 SenseGps and VOR2 on the bench: the shared course routines,
// then the indicators flown past real station geometry (the world and the
// receivers, not pinned deviations): the needle and TO/FROM from a VOR, a
// station crossing, parking without a signal, the radio's test position,
// localizer and back course lamps with reversed sensing, the glideslope,
// the audio panel's lamp test, the course knob's slew and the GPS view.
#include <cmath>
#include <string>

#include "avionics/course.h"
#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

using avionics::course_deviation;
using avionics::obs_slew;
using avionics::to_from_flag;

constexpr double kDeviationScale = 0.456693, kGlideslopeScale = 0.483333;
constexpr double kParkedDeviation = 199.25862068965517, kParkedGlideslope = -184.13793103448276;
constexpr double kFullScale = 127 * kDeviationScale;  // 58 pixels

// ---------------------------------------------------------------------------
// The routines.

TEST(CourseRoutines, CourseDeviation) {
  struct Case {
    const char* what;
    double a;
    std::int32_t direct, power, test, negate;
    double course;
    std::int32_t valid_before;
    double result;
    std::int32_t valid_after;
  } cases[] = {
      {"received, valid", 40, 0, 1, 0, 0, 0, 1, 40, 1},
      {"received, back course reverses it", 40, 0, 1, 0, 1, 0, 1, -40, 1},
      {"no valid signal: parked", 40, 0, 1, 0, 0, 0, 0, 99, 0},
      {"power off: parked, validity cleared", 40, 0, 0, 0, 0, 0, 1, 99, 0},
      {"power off wins over the test", 40, 0, 0, 1, 0, 90, 1, 99, 0},
      {"test, course 0: centred and valid", 40, 0, 1, 1, 0, 0, 0, 0, 1},
      {"test, course 90: full scale", 40, 0, 1, 1, 0, 90, 0, 127, 1},
      {"test, course 270: full scale the other way", 40, 0, 1, 1, 0, 270, 0, -127, 1},
      {"test, course 5: inside the 10 degree ramp", 40, 0, 1, 1, 0, 5,
       0, std::sin(5 * 3.14159265358979323846 / 180) * avionics::kTestSignalGain * 127, 1},
      {"test with back course: reversed too", 40, 0, 1, 1, 1, 90, 0, -127, 1},
      {"GPS direct, valid: as it comes, not reversed", 40, 1, 0, 1, 1, 90, 1, 40, 1},
      {"GPS direct, not valid: parked", 40, 1, 1, 0, 0, 0, 0, 99, 0},
  };
  for (const Case& c : cases) {
    std::int32_t valid = c.valid_before;
    EXPECT_DOUBLE_EQ(course_deviation(c.a, 99, 127, c.direct, c.power, c.test, c.negate, c.course, &valid), c.result)
        << c.what;
    EXPECT_EQ(valid, c.valid_after) << c.what;
  }
}

TEST(CourseRoutines, ToFromUnderTestAndWithoutPower) {
  struct Case {
    const char* what;
    std::int32_t direct, power, test;
    double course, before, after;
  } cases[] = {
      {"test, course 0: FROM", 0, 1, 1, 0, 1, -1},
      {"test, course 79: still FROM", 0, 1, 1, 79, 1, -1},
      {"test, course 81: none", 0, 1, 1, 81, 1, 0},
      {"test, course 90: none", 0, 1, 1, 90, -1, 0},
      {"test, course 101: TO", 0, 1, 1, 101, 0, 1},
      {"test, course 180: TO", 0, 1, 1, 180, -1, 1},
      {"test, course 350: FROM", 0, 1, 1, 350, 0, -1},
      {"no test: as received", 0, 1, 0, 0, 1, 1},
      {"power off: none", 0, 0, 1, 180, 1, 0},
      {"GPS direct: as it comes", 1, 0, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    double value = c.before;
    to_from_flag(c.direct, c.power, c.test, c.course, &value);
    EXPECT_EQ(value, c.after) << c.what;
  }
}

TEST(CourseRoutines, ObsSlew) {
  struct Case {
    const char* what;
    std::int32_t direct, localizer, valid, test;
    double target, knob, course;
    double step, knob_after, course_after;
  } cases[] = {
      {"knob at 0: nothing", 0, 0, 1, 0, 90, 0, 100, 0, 0, 100},
      {"GPS driving: nothing", 1, 0, 1, 0, 90, -1, 100, 0, -1, 100},
      {"localizer: nothing", 0, 1, 1, 0, 90, -1, 100, 0, -1, 100},
      {"no signal: nothing", 0, 0, 0, 0, 90, -1, 100, 0, -1, 100},
      {"-1 follows the radial down", 0, 0, 1, 0, 90, -1, 100, -1, -1, 99},
      {"+1 turns toward the reciprocal", 0, 0, 1, 0, 90, 1, 100, 1, 1, 101},
      {"a last step shorter than a degree", 0, 0, 1, 0, 90, -1, 90.8, -0.8, -1, 90},
      {"within 0.6: -1 stays", 0, 0, 1, 0, 90, -1, 90.5, 0, -1, 90.5},
      {"within 0.6 of the reciprocal: +1 returns to 0", 0, 0, 1, 0, 90, 1, 269.5, 0, 0, 269.5},
      {"across north downward: 0 to 359", 0, 0, 1, 0, 358, -1, 0, -1, -1, 359},
      {"across north upward: 359.5 to 0.5", 0, 0, 1, 0, 2, -1, 359.5, 1, -1, 0.5},
      {"test: the target is 360", 0, 0, 1, 1, 90, -1, 5, -1, -1, 4},
  };
  for (const Case& c : cases) {
    double knob = c.knob, course = c.course;
    EXPECT_NEAR(obs_slew(c.direct, c.localizer, c.valid, c.test, c.target, &knob, &course), c.step, 1e-12) << c.what;
    EXPECT_EQ(knob, c.knob_after) << c.what;
    EXPECT_NEAR(course, c.course_after, 1e-12) << c.what;
  }
}

// ---------------------------------------------------------------------------
// The indicators on the bench.

// Element numbers in drawing order.
enum Vor1Element {
  kBackCourseLamp = 1, kLocalizerLamp = 2, kSlewLamp = 3, kToFrom = 5, kGlideslopeCover = 7, kDeviation = 8,
  kGlideslope = 9, kCard = 10, kKnob0 = 13, kKnobPlus = 14, kKnobMinus = 15
};
constexpr int kGpsLamp = 4, kGpsShift = 1;  // VOR1 SenseGps: the GPS lamp, the later elements one on
enum Vor2Element { kVor2BackCourseLamp = 1, kVor2LocalizerLamp = 2, kVor2ToFrom = 4, kVor2Deviation = 5 };

struct Pixel {
  int x, y;
};
constexpr Pixel kKnobLeft{32, 258}, kKnobRight{52, 258};
constexpr Pixel kNavCommTest{298, 120}, kNavCommPowerOff{25, 117};
constexpr Pixel kAudioTest{275, 48};
constexpr Pixel kBackCourseNav1{285, 33};

constexpr double kNmPerDegree = 60;

class CourseIndicatorTest : public BenchTest {
 protected:
  // A station in the world; the aircraft `north` and `east` nm of (0, 0),
  // heading north at `speed` knots; nav 1 and 2 tuned to `frequency`.
  void fly(const char* world, double north, double east, std::uint32_t frequency, double speed = 0,
           double altitude = 3000) {
    host->simulation().load_world(world, "test.world");
    bench::AircraftState a;
    a.latitude = north / kNmPerDegree;
    a.longitude = east / kNmPerDegree;
    a.altitude = altitude;
    a.airspeed = speed;
    host->simulation().place_aircraft(a);
    host->variables().pin(simvar::kNav1Frequency, frequency);
    host->variables().pin(simvar::kNav2Frequency, frequency);
  }
  void course(double degrees) {
    host->send_event(keyevent::kCourse1Set, static_cast<std::uint32_t>(degrees));
    host->variables().set(simvar::kNav2Course, degrees);
  }
  int place(const char* gauge) { return host->place(std::string("TARVEK_Avionics!") + gauge, std::nullopt); }
  // VOR1 placed on a 28-volt supply with its course at `degrees`, updated
  // once, the events so far taken.
  int powered_vor1(double degrees) {
    host->variables().pin(simvar::kSupplyVoltage, 28);
    const int vor1 = place("VOR1");
    course(degrees);
    host->update();
    events();
    return vor1;
  }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  std::vector<std::uint32_t> course_sets() {
    std::vector<std::uint32_t> out;
    for (const Event& e : events())
      if (e.event == keyevent::kCourse1Set) out.push_back(e.parameter);
    return out;
  }
};

constexpr const char* kVorDme = "vordme ABC 113.10 0 0 range 130\n";

TEST_F(CourseIndicatorTest, NeedleAndToFromFollowTheStationAndTheCourse) {
  // South of the station on the 180 radial.  The receiver's deviation is
  // full scale at 10 degrees off course; the needle is it times the
  // slider's scale, as the host draws it.
  fly(kVorDme, -30, 0, 0x1310);
  const int vor1 = place("VOR1"), vor2 = place("VOR2");
  struct Case {
    const char* what;
    double course;
    double pixels;  // fly right positive
    int to_from;    // picture: 1 TO, 0 FROM
  } cases[] = {
      {"course 000: on course, TO", 0, 0, 1},
      {"course 005: half scale", 5, -kFullScale / 2, 1},
      {"course 355: half scale the other way", 355, kFullScale / 2, 1},
      {"course 020: pegged", 20, -kFullScale, 1},
      {"course 180: on course, FROM", 180, 0, 0},
  };
  for (const Case& c : cases) {
    course(c.course);
    host->update(2);
    // Geometry: the radial comes from latitude and longitude, so allow a
    // hundredth of a pixel.
    EXPECT_NEAR(element(vor1, kDeviation).dx, c.pixels, 0.01) << c.what;
    EXPECT_EQ(element(vor1, kDeviation).dx, host->variables().get(simvar::kNav1CourseDeviation) * kDeviationScale)
        << c.what << ": the receiver's deviation, as the host scales it";
    EXPECT_EQ(element(vor1, kToFrom).picture, c.to_from) << c.what;
    EXPECT_NEAR(element(vor2, kVor2Deviation).dx, c.pixels, 0.01) << c.what << " (VOR2)";
    EXPECT_EQ(element(vor2, kVor2ToFrom).picture, c.to_from) << c.what << " (VOR2)";
    EXPECT_EQ(element(vor1, kCard).draw_angle, c.course) << c.what << ": the card turns with the course";
  }
}

TEST_F(CourseIndicatorTest, CrossingTheStationTurnsToIntoFrom) {
  // Half a mile south, northbound at 360 knots on course 000: overhead in
  // 5 seconds, 90 panel updates.
  fly(kVorDme, -0.5, 0, 0x1310, 360);
  const int vor1 = place("VOR1");
  course(0);
  host->update();
  std::vector<int> shown;
  for (int i = 0; i < 180; ++i) {
    host->update();
    const int picture = element(vor1, kToFrom).picture;
    if (shown.empty() || shown.back() != picture) shown.push_back(picture);
    EXPECT_NEAR(element(vor1, kDeviation).dx, 0, 0.01) << "on the radial all the way";
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0})) << "TO, then FROM once past the station";
}

TEST_F(CourseIndicatorTest, WithoutASignalOrWithTheRadioOffTheNeedlesPark) {
  const double parked = kParkedDeviation * kDeviationScale, parked_up = kParkedGlideslope * kGlideslopeScale;
  EXPECT_NEAR(parked, 91, 1e-4);
  EXPECT_NEAR(parked_up, -89, 1e-4);
  struct Case {
    const char* what;
    double north;  // nm; the VOR reaches 130
    bool radio_off;
  } cases[] = {
      {"out of range", -200, false},
      {"in range, radio switched off", -30, true},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh bench, and the modules loaded afresh
    SetUp();
    fly(kVorDme, c.north, 0, 0x1310);
    const int radio = place("Nav Comm 1"), vor1 = place("VOR1");
    course(10);
    if (c.radio_off) click(radio, kNavCommPowerOff);
    host->update(2);
    EXPECT_EQ(element(vor1, kDeviation).dx, parked) << c.what;
    EXPECT_EQ(element(vor1, kDeviation).dy, 0) << c.what << ": the status word does not move the needle";
    EXPECT_EQ(element(vor1, kGlideslope).dy, parked_up) << c.what;
    EXPECT_EQ(element(vor1, kToFrom).picture, -1) << c.what << ": the window's flag shows";
    EXPECT_EQ(element(vor1, kGlideslopeCover).picture, -1) << c.what << ": the glideslope flag shows";
    for (int lamp : {kBackCourseLamp, kLocalizerLamp, kSlewLamp})
      EXPECT_EQ(element(vor1, lamp).picture, -1) << c.what << ": lamp " << lamp;
  }
}

TEST_F(CourseIndicatorTest, TheRadiosTestPositionSwingsTheNeedleWithTheCourse) {
  fly(kVorDme, -200, 0, 0x1310);  // no signal: only the test moves the needle
  const int radio = place("Nav Comm 1"), vor1 = place("VOR1");
  click(radio, kNavCommTest);
  struct Case {
    const char* what;
    double course, pixels;
    int to_from;
  } cases[] = {
      {"course 000: centred, FROM", 0, 0, 0},
      {"course 090: full scale, no flag", 90, kFullScale, -1},
      {"course 180: centred, TO", 180, 0, 1},
      {"course 270: full scale left", 270, -kFullScale, -1},
  };
  for (const Case& c : cases) {
    course(c.course);
    host->update(2);
    EXPECT_NEAR(element(vor1, kDeviation).dx, c.pixels, 1e-9) << c.what;
    EXPECT_EQ(element(vor1, kToFrom).picture, c.to_from) << c.what;
    EXPECT_EQ(element(vor1, kGlideslopeCover).picture, -1) << c.what << ": glideslope flag";
    EXPECT_EQ(element(vor1, kGlideslope).dy, kParkedGlideslope * kGlideslopeScale) << c.what;
  }
}

TEST_F(CourseIndicatorTest, LocalizerAndBackCourseLampsAndReversedSensing) {
  // A localizer at (0, 0), course 360; the aircraft 5 nm out, 0.2 nm west
  // of the centreline.
  const char* ils = "ils ILOC 110.30 0 0 course 360\nvor EVN 110.20 0 0\n";
  fly(ils, -5, -0.2, 0x1030);
  const int vor1 = place("VOR1"), vor2 = place("VOR2"), head = place("STEERWELL 3B");
  host->update(2);
  const double received = host->variables().get(simvar::kNav1CourseDeviation) * kDeviationScale;
  ASSERT_GT(received, 0) << "west of the centreline: fly right";
  EXPECT_EQ(element(vor1, kLocalizerLamp).picture, 0);
  EXPECT_EQ(element(vor1, kBackCourseLamp).picture, -1) << "back course not selected";
  EXPECT_EQ(element(vor1, kDeviation).dx, received);
  EXPECT_EQ(host->variables().get_int(simvar::kNav1Status), 0x80) << "a localizer's status word";
  EXPECT_EQ(element(vor1, kDeviation).dy, 0) << "the status word rides on the needle's y value without moving it";

  click(head, kBackCourseNav1);
  host->update(2);
  EXPECT_EQ(element(vor1, kBackCourseLamp).picture, 0);
  EXPECT_EQ(element(vor1, kLocalizerLamp).picture, 0);
  EXPECT_EQ(element(vor1, kDeviation).dx, -received) << "reversed sensing";
  EXPECT_EQ(element(vor2, kVor2LocalizerLamp).picture, 0);
  EXPECT_EQ(element(vor2, kVor2BackCourseLamp).picture, -1) << "back course is on nav 1, not this receiver";
  EXPECT_EQ(element(vor2, kVor2Deviation).dx, host->variables().get(simvar::kNav2CourseDeviation) * kDeviationScale);


  host->variables().pin(simvar::kNav1Frequency, 0x1020);  // 110.20: even tenths, a VOR
  host->update(2);
  EXPECT_EQ(element(vor1, kLocalizerLamp).picture, -1);
  EXPECT_EQ(element(vor1, kBackCourseLamp).picture, -1);
  EXPECT_EQ(element(vor1, kDeviation).dx, host->variables().get(simvar::kNav1CourseDeviation) * kDeviationScale)
      << "not reversed";
}

TEST_F(CourseIndicatorTest, GlideslopeNeedleAndFlag) {
  // Threshold at (0, 0) landing north, glideslope point 1000 ft past it.
  const char* ils = "ils IGS 110.10 0.05 0 course 0 gs 3 threshold 0 0\n";
  struct Case {
    const char* what;
    double north, altitude;
    bool received;
  } cases[] = {
      {"6 nm out above the path", -6, 2400, true},
      {"6 nm out below it", -6, 1500, true},
      {"12 nm out: no glideslope", -12, 3800, false},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh bench, and the modules loaded afresh
    SetUp();
    fly(ils, c.north, 0, 0x1010, 0, c.altitude);
    const int vor1 = place("VOR1");
    host->update(2);
    const double gs = host->variables().get(simvar::kNav1GlideslopeDeviation);
    if (c.received) {
      EXPECT_EQ(element(vor1, kGlideslopeCover).picture, 0) << c.what << ": the cover hides the flag";
      EXPECT_EQ(element(vor1, kGlideslope).dy, gs * kGlideslopeScale) << c.what;
      EXPECT_NE(gs, 0) << c.what;
      EXPECT_EQ(element(vor1, kGlideslope).dx, 1) << c.what << ": its x variable is the received flag";
    } else {
      EXPECT_EQ(element(vor1, kGlideslopeCover).picture, -1) << c.what;
      EXPECT_EQ(element(vor1, kGlideslope).dy, kParkedGlideslope * kGlideslopeScale) << c.what;
    }
  }
}

TEST_F(CourseIndicatorTest, TheAudioPanelsLampTestLightsEveryLamp) {
  fly(kVorDme, -200, 0, 0x1310);  // no signal: every lamp dark
  const int audio = place("AudioPanel"), vor1 = place("VOR1"), gps = place("VOR1 SenseGps"), vor2 = place("VOR2");
  host->update();
  EXPECT_EQ(element(vor1, kLocalizerLamp).picture, -1);
  click(audio, kAudioTest);
  host->update(2);
  for (int lamp : {kBackCourseLamp, kLocalizerLamp, kSlewLamp}) {
    EXPECT_EQ(element(vor1, lamp).picture, 0) << "VOR1 lamp " << lamp;
    EXPECT_EQ(element(gps, lamp).picture, 0) << "VOR1 SenseGps lamp " << lamp;
  }
  EXPECT_EQ(element(gps, kGpsLamp).picture, 0) << "the GPS lamp";
  EXPECT_EQ(element(vor2, kVor2BackCourseLamp).picture, 0);
  EXPECT_EQ(element(vor2, kVor2LocalizerLamp).picture, 0);
  host->update(40);  // the test has ended
  EXPECT_EQ(element(vor1, kLocalizerLamp).picture, -1);
  EXPECT_EQ(element(gps, kGpsLamp).picture, -1);
}

TEST_F(CourseIndicatorTest, KnobAtPlusOneSlewsToTheReciprocalAndReturns) {
  // On the 090 radial, course 100: +1 turns the course a degree an update
  // to 270, then the knob returns to 0.
  fly(kVorDme, 0, 30, 0x1310);
  const int vor1 = powered_vor1(100);
  click(vor1, kKnobRight);
  host->update();
  EXPECT_EQ(element(vor1, kSlewLamp).picture, 0);
  EXPECT_TRUE(element(vor1, kKnob0).element->image_flags & gauge::kHidden);
  EXPECT_FALSE(element(vor1, kKnobPlus).element->image_flags & gauge::kHidden);
  host->update(200);
  const std::vector<std::uint32_t> sets = course_sets();
  ASSERT_EQ(sets.size(), 170u) << "101 to 270, one degree an update";
  for (std::size_t i = 0; i < sets.size(); ++i) EXPECT_EQ(sets[i], 101 + i);
  EXPECT_EQ(host->variables().get(simvar::kNav1Course), 270);
  EXPECT_EQ(element(vor1, kSlewLamp).picture, -1) << "the knob is back at 0";
  EXPECT_FALSE(element(vor1, kKnob0).element->image_flags & gauge::kHidden);
  EXPECT_TRUE(element(vor1, kKnobPlus).element->image_flags & gauge::kHidden);
  EXPECT_EQ(element(vor1, kKnob0).needle_angle, 270 * -3.0) << "the knob turns with the course";
}

TEST_F(CourseIndicatorTest, KnobAtMinusOneFollowsTheRadialAcrossNorth) {
  // On the 358.6 radial (as the receiver's 16-bit radial gives it) with
  // course 002: 1, 0, then 359 and the slew rests within 0.6 degree.
  const double radial = 358.6 * 3.14159265358979323846 / 180;
  fly(kVorDme, 30 * std::cos(radial), 30 * std::sin(radial), 0x1310);
  const int vor1 = powered_vor1(2);
  click(vor1, kKnobLeft);
  host->update(20);
  EXPECT_EQ(course_sets(), (std::vector<std::uint32_t>{1, 0, 359}));
  EXPECT_FALSE(element(vor1, kKnobMinus).element->image_flags & gauge::kHidden) << "the knob stays at -1";
  EXPECT_EQ(element(vor1, kSlewLamp).picture, 0);

  // Below 20 volts the slew does not run.
  click(vor1, kKnobRight);  // back to 0
  click(vor1, kKnobLeft);   // and -1 again, from the course shown
  host->variables().pin(simvar::kSupplyVoltage, 19.9);
  course(10);
  host->update(5);
  events();
  host->update(5);
  EXPECT_TRUE(course_sets().empty());
}

TEST_F(CourseIndicatorTest, SenseGpsShowsTheSourceWhileTheGpsDrives) {
  fly(kVorDme, -30, 0, 0x1310);
  host->variables().pin(simvar::kSupplyVoltage, 28);
  pin_gps_source(0.5, -0.25, 1, 30);
  auto& v = host->variables();
  const int gps = place("VOR1 SenseGps"), radio = place("Nav Comm 1");
  host->update(2);
  EXPECT_EQ(element(gps, kGpsLamp).picture, 0);
  EXPECT_EQ(element(gps, kDeviation + kGpsShift).dx, 0.5 * 58);
  EXPECT_EQ(element(gps, kToFrom + kGpsShift).picture, 1);
  EXPECT_EQ(element(gps, kCard + kGpsShift).draw_angle, 30);
  for (int lamp : {kBackCourseLamp, kLocalizerLamp, kSlewLamp}) EXPECT_EQ(element(gps, lamp).picture, -1) << lamp;
  // The GPS gives no vertical guidance: the needle stays parked though the
  // cover follows the source's valid flag.
  EXPECT_EQ(element(gps, kGlideslopeCover + kGpsShift).picture, 0);
  EXPECT_NEAR(element(gps, kGlideslope + kGpsShift).dy, -89, 1e-9);

  // The receiver's power and test do not reach the GPS's values.
  click(radio, kNavCommTest);
  host->update(2);
  EXPECT_EQ(element(gps, kDeviation + kGpsShift).dx, 0.5 * 58);

  // Not valid: parked 91 pixels right; no glideslope: parked up.
  v.pin(simvar::kNavSourceDeviationValid, 0);
  v.pin(simvar::kNavSourceGlideslopeValid, 0);
  host->update(40);
  EXPECT_NEAR(element(gps, kDeviation + kGpsShift).dx, 91, 1e-9);
  EXPECT_NEAR(element(gps, kGlideslope + kGpsShift).dy, -89, 1e-9);

  // No slew while the GPS drives.
  events();
  click(gps, kKnobRight);
  host->update(5);
  EXPECT_TRUE(course_sets().empty());

  // The GPS hands back: the lamp goes out.
  v.pin(simvar::kNavSourceIsGps, 0);
  host->update(2);
  EXPECT_EQ(element(gps, kGpsLamp).picture, -1);
}

}  // namespace
}  // namespace bench_test
