// Airspeed, Encoding_Altimeter and Vertical_Speed on the bench: their
// needles' tables as documented, where the needles stand at the documented
// edge values, the barometric drums' clamps, and the knobs' key events.
#include <cmath>
#include <string>
#include <vector>

#include "tests/bench/bench_fixture.h"
#include "tests/bench/face_geometry.h"

namespace bench_test {
namespace {

// Checks the three pitot-static gauges from their declared needle tables up to the angles they
// show. The table test compares the records alone, while the edge and drum tests pin a variable,
// run one update and read the resulting angle. The knob test pins nothing, so that its clicks can
// change the bench's own settings, and it then compares the drawn angles with those settings.
// Needle angles are checked against directions from a pivot to a face point, so the pivots and the
// table points have to agree.
class PitotStaticTest : public BenchTest {
 protected:
  int place(const char* gauge) { return host->place(std::string("Q918_Instr!") + gauge, std::nullopt); }
  const gauge::GaugeNeedle& needle(int p, int index) {
    return *reinterpret_cast<const gauge::GaugeNeedle*>(element(p, index).element);
  }
  // The pin comes first, then a single update, then the reading, so the needle must reach its
  // place at once. The pin stays afterwards, which does no harm as each call pins the variable its
  // own needle reads.
  double angle_at(int p, int index, std::uint32_t variable, double value) {
    host->variables().pin(variable, value);
    host->update();
    return element(p, index).needle_angle;
  }
};

TEST_F(PitotStaticTest, TablesHoldTheDocumentedPointsAndValues) {
  struct Row {
    int x, y;
    double value;
  };
  struct Table {
    const char* gauge;
    int element;
    // Where the last two rows share a point, the needle stops there: airspeed 200 and 201 both lie
    // at (83, 79). The vertical speed table does this at both ends, from 2000 to 3000 ft/min. The
    // altimeter tables have just two rows, half a turn apart, and the pointers turn on in
    // proportion beyond them.
    std::vector<Row> rows;
  } tables[] = {
      {"Airspeed", 2, {{150, 45, 0}, {203, 64, 40}, {181, 254, 100}, {58, 210, 140}, {83, 79, 200}, {83, 79, 201}}},
      {"Encoding_Altimeter", 3, {{151, 95, 0}, {151, 195, 50000}}},
      {"Encoding_Altimeter", 4, {{151, 95, 0}, {151, 195, 5000}}},
      {"Encoding_Altimeter", 5, {{151, 95, 0}, {151, 195, 500}}},
      {"Vertical_Speed", 1,
       {{134, 85, -3901.4398751539243}, {134, 85, -2600.9599167692827}, {112, 118, -1950.7199375769621},
        {69, 134, -1300.4799583846413}, {35, 108, -650.2399791923207}, {35, 47, 650.2399791923207},
        {69, 24, 1300.4799583846413}, {112, 37, 1950.7199375769621}, {134, 71, 2600.9599167692827},
        {134, 71, 3901.4398751539243}}},
  };
  for (const Table& t : tables) {
    const int p = place(t.gauge);
    const gauge::GaugeNeedle& n = needle(p, t.element);
    // Stops the test on a wrong count, because the loop would otherwise index past the end of the
    // shorter table.
    ASSERT_EQ(n.nonlinearity_count, t.rows.size()) << t.gauge << " " << t.element;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      EXPECT_EQ(n.nonlinearity[i].x, t.rows[i].x) << t.gauge << " row " << i;
      EXPECT_EQ(n.nonlinearity[i].y, t.rows[i].y) << t.gauge << " row " << i;
      // Compared exactly, so a value retyped with fewer digits fails even when the needle would
      // look the same.
      EXPECT_EQ(n.nonlinearity[i].value, t.rows[i].value) << t.gauge << " row " << i;
    }
  }
  // The vertical speed values are the dial's feet per minute converted.
  EXPECT_DOUBLE_EQ(650.2399791923207, 500 / 60.0 / 3.28084 * 256);
}

TEST_F(PitotStaticTest, NeedlesAtTheDocumentedEdges) {
  // The needles' pivots on their faces. Expected angles are directions from these points, so a
  // pivot moved in the gauge has to be moved here too.
  const Pixel asi{150, 152}, vsi{78, 78}, alt{151, 145};
  const int airspeed = place("Airspeed"), vertical = place("Vertical_Speed"), altimeter = place("Encoding_Altimeter");
  // 2000 * kFpm is about 2600.96, the value in the table's row for 2000 ft/min.
  constexpr double kFpm = 256 / 60.0 / 3.28084;  // 1/256 m/s per foot a minute
  // Angles come from the points through atan2 and, between points, by
  // interpolation: compared to a millionth of a degree.
  struct Case {
    const char* what;
    int placement, element;
    std::uint32_t variable;
    // Angles lie within one turn, with 270 at the top. At 123456 ft the hundreds pointer has 456
    // ft left over, 0.456 * 360 = 164.16 degrees, and 360 is taken off to stay in range. The
    // thousands pointer at 1500 ft has turned 0.15 * 360 = 54. Vertical speed 0 is the mean of the
    // two 500 marks, slightly over 180 because those points are not quite level with each other
    // about the pivot.
    double value, angle;
  } cases[] = {
      {"airspeed 0: straight up", airspeed, 2, simvar::kIndicatedAirspeed, 0, toward(asi, {150, 45})},
      {"airspeed 200: at the 200 mark", airspeed, 2, simvar::kIndicatedAirspeed, 200, toward(asi, {83, 79})},
      {"airspeed 250: held at 200", airspeed, 2, simvar::kIndicatedAirspeed, 250, toward(asi, {83, 79})},
      {"vertical speed 0: midway between the +-500 points", vertical, 1, simvar::kVerticalSpeed, 0,
       (toward(vsi, {35, 108}) + toward(vsi, {35, 47})) / 2},
      {"2000 ft/min up", vertical, 1, simvar::kVerticalSpeed, 2000 * kFpm, toward(vsi, {134, 71})},
      {"2500 ft/min up: held", vertical, 1, simvar::kVerticalSpeed, 2500 * kFpm, toward(vsi, {134, 71})},
      {"5000 ft/min up: held", vertical, 1, simvar::kVerticalSpeed, 5000 * kFpm, toward(vsi, {134, 71})},
      {"2000 ft/min down", vertical, 1, simvar::kVerticalSpeed, -2000 * kFpm, toward(vsi, {134, 85})},
      {"5000 ft/min down: held", vertical, 1, simvar::kVerticalSpeed, -5000 * kFpm, toward(vsi, {134, 85})},
      {"1500 ft: hundreds pointer one and a half turns, at 500", altimeter, 5, simvar::kIndicatedAltitude, 1500,
       toward(alt, {151, 195})},
      {"1500 ft: thousands pointer 0.15 of a turn", altimeter, 4, simvar::kIndicatedAltitude, 1500, 270 + 54},
      {"1500 ft: ten thousands pointer 0.015 of a turn", altimeter, 3, simvar::kIndicatedAltitude, 1500, 270 + 5.4},
      {"10000 ft: thousands pointer back at the top", altimeter, 4, simvar::kIndicatedAltitude, 10000, 270},
      {"123456 ft: the hundreds pointer turns on without limit, at 456", altimeter, 5, simvar::kIndicatedAltitude,
       123456, 270 + 164.16 - 360},
      {"-300 ft: below the zero, the hundreds pointer at 700", altimeter, 5, simvar::kIndicatedAltitude, -300,
       270 - 108},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(angle_at(c.placement, c.element, c.variable, c.value), c.angle, 1e-6) << c.what;
  }
}

TEST_F(PitotStaticTest, BarometricDrumsTurnWithinTheirPrintedRange) {
  const int p = place("Encoding_Altimeter");
  enum { kInches = 1, kMillibars = 2 };
  struct Case {
    const char* what;
    std::uint32_t variable;
    double setting;
    int drum;
    // The millibar drum turns 2 degrees a millibar from 1000, so 1013.25 gives 26.5. The inches
    // drum turns 120 degrees an inch from 29.6, so 31.1 gives 180. Settings are clamped before the
    // conversion, to 950 to 1085 and 28.1 to 31.1, and NaN ends at the lower limit.
    double angle;
  } cases[] = {
      {"1013.25 mb", simvar::kKollsmanMillibars, 1013.25, kMillibars, 26.5},
      {"950 mb: the bottom", simvar::kKollsmanMillibars, 950, kMillibars, -100},
      {"900 mb: held at 950", simvar::kKollsmanMillibars, 900, kMillibars, -100},
      {"1085 mb: the top", simvar::kKollsmanMillibars, 1085, kMillibars, 170},
      {"1090 mb: held at 1085", simvar::kKollsmanMillibars, 1090, kMillibars, 170},
      {"NaN: the bottom", simvar::kKollsmanMillibars, NAN, kMillibars, -100},
      {"29.6 inHg: unturned", simvar::kKollsmanInches, 29.6, kInches, 0},
      {"27.0 inHg: held at 28.1", simvar::kKollsmanInches, 27.0, kInches, -180},
      {"31.1 inHg: the top", simvar::kKollsmanInches, 31.1, kInches, 180},
      {"32.0 inHg: held at 31.1", simvar::kKollsmanInches, 32.0, kInches, 180},
  };
  for (const Case& c : cases) {
    host->variables().pin(c.variable, c.setting);
    host->update();
    EXPECT_NEAR(element(p, c.drum).draw_angle, c.angle, 1e-9) << c.what;
  }
  host->variables().pin(simvar::kKollsmanMillibars, 1013.25);
  host->update();
  EXPECT_EQ(host->variables().get(simvar::kKollsmanMillibars), 1013.25) << "the clamp writes nothing back";
}

TEST_F(PitotStaticTest, KnobsCarryTheHostsKeyEvents) {
  const int airspeed = place("Airspeed"), altimeter = place("Encoding_Altimeter"), vertical = place("Vertical_Speed");
  host->update();
  // Empties the event list, so the first click is compared with its own event alone.
  events();
  struct Case {
    const char* what;
    int placement, x, y;
    std::uint32_t event;
  } cases[] = {
      {"airspeed ring knob, left half", airspeed, 30, 254, keyevent::kAirspeedRingDown},
      {"airspeed ring knob, right half", airspeed, 54, 254, keyevent::kAirspeedRingUp},
      {"barometric knob, left half", altimeter, 23, 261, keyevent::kBarometricDown},
      {"barometric knob, right half", altimeter, 47, 261, keyevent::kBarometricUp},
  };
  for (const Case& c : cases) {
    host->click(c.placement, c.x, c.y);
    // The list must hold exactly one event, so a click that sent a second one would fail too.
    EXPECT_EQ(events(), (std::vector<Event>{{c.event, 0}})) << c.what;
  }
  // The bench acts on them: the ring turns by twice its setting, the
  // millibar drum by two degrees a millibar.
  host->update();
  EXPECT_EQ(element(airspeed, 1).draw_angle, 0) << "one step down and one up";
  host->click(airspeed, 54, 254);
  host->click(altimeter, 47, 261);
  host->update();
  // The expected angle is taken from the variable after the click, so the test does not depend on
  // how far one step moves the ring.
  EXPECT_EQ(element(airspeed, 1).draw_angle, 2 * host->variables().get(simvar::kAirspeedRing));
  // Without this check a click that changed nothing would pass, as 0 equals 2 * 0.
  EXPECT_NE(host->variables().get(simvar::kAirspeedRing), 0);
  // The same rule as in the drum test, 2 degrees for each millibar from 1000, here with a setting
  // reached by the knob.
  EXPECT_NEAR(element(altimeter, 2).draw_angle, 2 * (host->variables().get(simvar::kKollsmanMillibars) - 1000), 1e-9);
  EXPECT_EQ(host->pointer_at(vertical, 78, 78).help, 43894u);
  EXPECT_EQ(host->pointer_at(airspeed, 30, 254).cursor, gauge::kCursorDecrease);
  EXPECT_EQ(host->pointer_at(airspeed, 30, 254).help, 43881u);
  EXPECT_EQ(host->pointer_at(altimeter, 150, 150).help, 43783u);
}

}  // namespace
}  // namespace bench_test
