// HSI and HSI SenseGps on the bench: the card, marker and course pointer
// turning with the heading, the deviation bar and TO/FROM pointer from a
// real station, the NAV, glideslope and heading flags under the warning
// words, the supply, the radio's power and test position, and the GPS view.
#include <cmath>
#include <string>

#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

enum Element {
  kCard = 1, kHeadingMarker = 2, kToFromPointer = 3, kNavFlag = 4, kCoursePointer = 5, kDeviationBar = 6,
  kHeadingFlag = 7, kGlideslope = 8, kGlideslopeFlag = 9, kCourseKnob = 11, kHeadingKnob = 12
};
constexpr double kBarScale = -0.23622, kGpsBarScale = -30;
constexpr double kParkedGlideslope = 236.47058823529412 * 0.283333;  // 67 pixels down

struct Pixel {
  int x, y;
};
constexpr Pixel kNavCommTest{298, 120}, kNavCommPowerOff{25, 117};
constexpr Pixel kHeadingKnobRight{196, 186}, kCourseKnobLeft{14, 186};

// Degrees folded into [0, 360), for needles turned by their values.
double folded(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

class HsiTest : public BenchTest {
 protected:
  // South of a VOR-DME at (0, 0), 30 nm out, with nav 1 tuned to it.
  int hsi(const char* gauge = "HSI", double north = -30) {
    host->simulation().load_world("vordme ABC 113.10 0 0 range 130\n", "test.world");
    bench::AircraftState a;
    a.latitude = north / 60;
    a.altitude = 3000;
    host->simulation().place_aircraft(a);
    host->variables().pin(simvar::kNav1Frequency, 0x1310);
    host->variables().pin(simvar::kSupplyVoltage, 28);
    return host->place(std::string("TARVEK_Avionics!") + gauge, std::nullopt);
  }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  void course(double degrees) { host->send_event(keyevent::kCourse1Set, static_cast<std::uint32_t>(degrees)); }
  bool nav_flag_in_view(int p) {
    const double relative = element(p, kCoursePointer).needle_angle;
    return element(p, kNavFlag).needle_angle == relative;  // out of view it stands 50 degrees on
  }
};

TEST_F(HsiTest, CardMarkerAndPointersTurnWithTheHeading) {
  const int p = hsi();
  host->variables().pin(simvar::kHeading, 350);
  host->variables().pin(simvar::kHsiHeadingMarker, 10);
  course(30);
  host->update(2);
  EXPECT_EQ(element(p, kCard).needle_angle, -350);
  EXPECT_EQ(folded(element(p, kHeadingMarker).needle_angle), 20) << "the marker 20 degrees right of the top";
  EXPECT_EQ(element(p, kCoursePointer).needle_angle, 30 - 350.0) << "relative course";
  EXPECT_EQ(element(p, kDeviationBar).draw_angle, -(30 - 350.0)) << "the bar turns with the pointer";
  EXPECT_EQ(element(p, kCourseKnob).needle_angle, 30) << "the course knob shows the course itself";
  EXPECT_EQ(element(p, kHeadingKnob).needle_angle, 10);
  EXPECT_EQ(element(p, kHeadingKnob).element->special_flags, 2u);

  // The knobs' rectangles carry the host's key events.
  events();
  click(p, kHeadingKnobRight);
  click(p, kCourseKnobLeft);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kHeadingMarkerUp, 0}, {keyevent::kCourse1Down, 0}}));
}

TEST_F(HsiTest, DeviationBarAndToFromPointerFromTheStation) {
  // On the 180 radial.  Course 005: the receiver's deviation, scaled by the
  // bar's -0.23622; the TO/FROM pointer along the course when TO, reversed
  // when FROM, across it when abeam.
  const int p = hsi();
  struct Case {
    const char* what;
    double course;
    double pointer_from_relative;  // degrees added to the relative course
  } cases[] = {
      {"course 005: TO", 5, 0},
      {"course 185: FROM", 185, 180},
      {"course 090: abeam, no flag", 90, 90},
  };
  for (const Case& c : cases) {
    course(c.course);
    host->update(2);
    const double received = host->variables().get(simvar::kNav1CourseDeviation);
    EXPECT_EQ(element(p, kDeviationBar).dx, received * kBarScale) << c.what;
    EXPECT_EQ(element(p, kToFromPointer).needle_angle, c.course + c.pointer_from_relative) << c.what;
    EXPECT_FALSE(nav_flag_in_view(p)) << c.what;
  }
  course(5);
  host->update(2);
  EXPECT_NEAR(element(p, kDeviationBar).dx, -63.5 * kBarScale, 0.01) << "half scale, the other way from a CDI's needle";
}

TEST_F(HsiTest, FlagsUnderTheWarningWordsAndTheSupply) {
  struct Case {
    const char* what;
    std::uint32_t warning;
    double value;
    bool nav_flag, heading_flag;
  } cases[] = {
      {"no warning", 0, 0, false, false},
      {"every warning raised (279)", simvar::kHsiWarningAll, 1, true, true},
      {"NAV warning (285)", simvar::kHsiWarningNav, 1, true, false},
      {"heading warning word (288)", simvar::kHsiWarningHeading, 1, false, true},
      {"heading flag variable (282)", simvar::kHeadingWarning, 1, false, true},
      {"supply below 20 volts", simvar::kSupplyVoltage, 19.5, true, false},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh bench, and the modules loaded afresh
    SetUp();
    const int p = hsi();
    course(0);
    if (c.warning != 0) host->variables().pin(c.warning, c.value);
    host->update(2);
    EXPECT_EQ(nav_flag_in_view(p), c.nav_flag) << c.what;
    EXPECT_EQ(element(p, kHeadingFlag).picture, c.heading_flag ? 0 : -1) << c.what;
    // No glideslope from a VOR: its flag in view (picture 0) in every case.
    EXPECT_EQ(element(p, kGlideslopeFlag).picture, 0) << c.what;
    EXPECT_EQ(element(p, kGlideslope).dy, kParkedGlideslope) << c.what;
  }
}

TEST_F(HsiTest, RadioOffAndTestPosition) {
  const int p = hsi("HSI", -200);  // out of range: only the test moves anything
  const int radio = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
  host->variables().pin(simvar::kHsiWarningNav, 1);
  course(90);
  click(radio, kNavCommTest);
  host->update(2);
  EXPECT_FALSE(nav_flag_in_view(p)) << "the test takes the NAV flag out of view, even with 285 raised";
  EXPECT_NEAR(element(p, kDeviationBar).dx, 127 * kBarScale, 1e-9) << "course 90: full scale";
  EXPECT_EQ(element(p, kGlideslopeFlag).picture, 0);
  EXPECT_EQ(element(p, kGlideslope).dy, kParkedGlideslope);
  EXPECT_EQ(element(p, kToFromPointer).needle_angle, 90 + 90.0) << "no flag at course 90";

  host->update(40);  // the selector has returned from test
  click(radio, kNavCommPowerOff);
  host->update(2);
  EXPECT_TRUE(nav_flag_in_view(p));
  EXPECT_EQ(element(p, kDeviationBar).dx, 0) << "centred";
  EXPECT_EQ(element(p, kGlideslopeFlag).picture, 0);
  EXPECT_EQ(element(p, kToFromPointer).needle_angle, 90 + 90.0);
}

TEST_F(HsiTest, SenseGpsShowsTheSourceWhileTheGpsDrives) {
  const int p = hsi("HSI SenseGps");
  const int radio = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
  auto& v = host->variables();
  pin_gps_source(0.4, 0.5, -1, 40);
  v.pin(simvar::kHsiWarningNav, 1);  // the GPS is past the receiver's warnings
  click(radio, kNavCommPowerOff);
  host->update(3);
  EXPECT_NEAR(element(p, kDeviationBar).dx, 0.4 * kGpsBarScale, 1e-9);
  EXPECT_FALSE(nav_flag_in_view(p));
  EXPECT_EQ(element(p, kCoursePointer).needle_angle, 40);
  EXPECT_EQ(element(p, kToFromPointer).needle_angle, 40 + 180.0) << "FROM";
  EXPECT_EQ(element(p, kGlideslopeFlag).picture, -1) << "hidden: the source calls it valid";
  EXPECT_NEAR(element(p, kGlideslope).dy, 1.9705882352941178 * 34, 1e-9) << "parked: no vertical guidance";
  EXPECT_NEAR(element(p, kGlideslope).dy, 67, 1e-4);

  v.pin(simvar::kNavSourceDeviationValid, 0);
  host->update(2);
  EXPECT_EQ(element(p, kDeviationBar).dx, 0) << "not valid: centred";
  EXPECT_TRUE(nav_flag_in_view(p));

  v.pin(simvar::kHsiWarningAll, 1);
  v.pin(simvar::kNavSourceDeviationValid, 1);
  host->update(2);
  EXPECT_TRUE(nav_flag_in_view(p)) << "279 raises the NAV flag even while the GPS drives";
  EXPECT_EQ(element(p, kHeadingFlag).picture, 0);
}

}  // namespace
}  // namespace bench_test
