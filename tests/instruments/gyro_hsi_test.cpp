// Attitude, Turn Coordinator, Magnetic_Compass and the instrument panel's
// HSI on the bench: the records a slip in would go unseen (the turn table,
// scales, failure records, the knobs' rectangles), the pitch clamp, the
// ball's curve, the gyro flag, the turn needle without lag, the compass
// card's travel, and the HSI's routines on pinned navigation variables,
// their shared state one update behind where the drawing order says so.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/host/module.h"
#include "tests/bench/bench_fixture.h"
#include "tests/bench/face_geometry.h"

namespace bench_test {
namespace {

// Places four panel gauges on a bench host and checks them from two sides. Some tests read the
// records the module declares, such as tables, scales, failure lists, bitmaps and mouse
// rectangles. The others pin simulator variables, run an update, and compare the pictures, offsets
// and angles the elements then hold. Pins have to come before the update, and one pin stays in
// force until the next pin of the same variable. The HSI tests mostly run two updates per case,
// because some of its routines read what another routine stored in the update before.
enum Attitude { kBankRing = 1, kHorizonCard = 2, kMiniatureAircraft = 3 };
enum Turn { kBall = 1, kGyroFlag = 3, kTurnSymbol = 4 };
enum Compass { kCompassCard = 1 };
// The numbers are the indices element() takes for a placement, so they have to follow the gauge's
// own element order. The face is index 0, written as a bare number where it is needed, and 10 has
// no name here; a new name must not renumber the others.
enum Hsi {
  kCard = 1, kHeadingMarker = 2, kToFrom = 3, kNavFlag = 4, kCoursePointer = 5, kDeviationBar = 6,
  kHeadingFlag = 7, kGlideslope = 8, kGlideslopeFlag = 9, kCourseKnob = 11, kHeadingKnob = 12
};
// The table's points lie 33 pixels to either side of this pivot and 33 above it, which puts the
// two ends of the scale 45 degrees from upright: 225 on the left and 315 on the right.
constexpr Pixel kTurnPivot{79, 76};
// A slider's dy is its value times scale_y, and the glideslope pointer's scale_y is 34. A reading
// of 0.5 gives 17 pixels; the parked value is 67/34, which gives 67.
constexpr double kParkedGlideslope = 1.9705882352941178 * 34;  // 67 pixels down

class GyroHsiTest : public BenchTest {
 protected:
  // Returns the placement number that element(), click and hold take, so a test can have several
  // gauges on one host and tell them apart.
  int place(const char* gauge) { return host->place(std::string("Q918_Instr!") + gauge, std::nullopt); }
  template <typename Record>
  const Record& record(int p, int index) {
    // The cast is unchecked: the caller must name the record type that matches the element's kind,
    // or the fields read are meaningless. The result refers to the element's own record and is not
    // a copy.
    return *reinterpret_cast<const Record*>(element(p, index).element);
  }
  // Draws nothing by itself; the values reach the gauges at the next host->update(). When one
  // variable is pinned twice, the later value counts, and the flag test builds its cases on that.
  void pin(std::initializer_list<std::pair<std::uint32_t, double>> values) {
    for (const auto& [variable, value] : values) host->variables().pin(variable, value);
  }
};

// No variable is pinned and no update runs here, so this test sees purely what the module
// declares, before any routine has worked on it.
TEST_F(GyroHsiTest, DeclaredTablesScalesAndFailures) {
  const int attitude = place("Attitude"), turn = place("Turn Coordinator"), compass = place("Magnetic_Compass"),
            hsi = place("HSI");

  // The turn table, exactly.
  const gauge::GaugeNeedle& symbol = record<gauge::GaugeNeedle>(turn, kTurnSymbol);
  // The outer two rows on each side share one point, so from 4.5 to 5.0 the angle stays the same
  // and the symbol stops at its mark. Between -4.5 and 4.5 it swings from 225 to 315 degrees.
  const struct {
    int x, y;
    double value;
  } table[] = {{46, 43, -5.0}, {46, 43, -4.5}, {112, 43, 4.5}, {112, 43, 5.0}};
  // An ASSERT, because the loop below reads four rows and must not run past a shorter table.
  ASSERT_EQ(symbol.nonlinearity_count, 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(symbol.nonlinearity[i].x, table[i].x) << "row " << i;
    EXPECT_EQ(symbol.nonlinearity[i].y, table[i].y) << "row " << i;
    EXPECT_EQ(symbol.nonlinearity[i].value, table[i].value) << "row " << i;
  }

  // Sprite scales: x, y, angle, texture.
  struct SpriteScales {
    const char* what;
    int placement, index;
    double x, y, angle;
    // These are floats like the values they are compared with. 0.9 as a double differs from 0.9f,
    // so a double here would make the exact comparison of the horizon card fail.
    float texture_x, texture_y;
  } sprites[] = {
      {"bank ring", attitude, kBankRing, 0.0, 1.0, -1.0, 1.0f, 1.0f},
      {"horizon card", attitude, kHorizonCard, 0.0, 1.25, -1.0, 1.0f, 0.9f},
      {"HSI deviation bar", hsi, kDeviationBar, -30.0, 1.0, -1.0, 1.0f, 1.0f},
  };
  // A zero scale_x means the value cannot move the sprite sideways, and an angle scale of -1 turns
  // it against its reading. The deviation bar's -30 moves it left for a positive deviation: 0.5
  // gives -15 pixels.
  for (const SpriteScales& s : sprites) {
    const auto& sp = record<gauge::GaugeSprite>(s.placement, s.index);
    EXPECT_EQ(sp.scale_x, s.x) << s.what;
    EXPECT_EQ(sp.scale_y, s.y) << s.what;
    EXPECT_EQ(sp.scale_angle, s.angle) << s.what;
    EXPECT_EQ(sp.texture_scale_x, s.texture_x) << s.what;
    EXPECT_EQ(sp.texture_scale_y, s.texture_y) << s.what;
  }
  struct SliderScales {
    const char* what;
    int placement, index;
    double x, y;
  } sliders[] = {
      {"miniature aircraft", attitude, kMiniatureAircraft, 0.0, -0.14},
      {"ball", turn, kBall, 0.234375, -0.00018310546875},
      {"glideslope pointer", hsi, kGlideslope, 0.0, 34.0},
  };
  // The ball's vertical scale works on the square of its reading. At 128 it gives 128 * 0.234375 =
  // 30 across and 16384 * -0.00018310546875 = -3 down, so the ball rises by 3 pixels at either
  // end.
  for (const SliderScales& s : sliders) {
    const auto& sl = record<gauge::GaugeSlider>(s.placement, s.index);
    EXPECT_EQ(sl.scale_x, s.x) << s.what;
    EXPECT_EQ(sl.scale_y, s.y) << s.what;
  }
  // The horizontal range is reversed on purpose of direction: 360 belongs to offset 0 and 0 to the
  // far end of the travel. The vertical range has equal ends, so it spans nothing.
  const auto& card = record<gauge::GaugeMovingImage>(compass, kCompassCard);
  EXPECT_EQ(card.min_x, 360);
  EXPECT_EQ(card.max_x, 0);
  EXPECT_EQ(card.min_y, 360);
  EXPECT_EQ(card.max_y, 360);

  // Failure records, (key, action) in order; the rest carry none.
  using Failures = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  // The bank ring and the horizon card must carry the same three records. Order counts, because
  // the lists are compared as vectors.
  const Failures gyro{{8, 0}, {2, 0}, {4, 0}};
  struct FailureCase {
    const char* what;
    int placement, index;
    Failures records;
  } failure_cases[] = {
      {"attitude face", attitude, 0, {}},
      {"bank ring", attitude, kBankRing, gyro},
      {"horizon card", attitude, kHorizonCard, gyro},
      {"miniature aircraft", attitude, kMiniatureAircraft, {}},
      {"ball", turn, kBall, {}},
      {"gyro flag", turn, kGyroFlag, {}},
      {"turn symbol", turn, kTurnSymbol, {{18, 1}, {20, 2}}},
      {"compass card", compass, kCompassCard, {{12, 0}}},
      {"HSI card", hsi, kCard, {{20, 1}, {11, 1}, {4, 1}}},
      {"heading marker", hsi, kHeadingMarker, {}},
      {"TO/FROM arrow", hsi, kToFrom, {{20, 3}, {21, 3}, {14, 3}}},
      {"NAV flag", hsi, kNavFlag, {}},
      {"course pointer", hsi, kCoursePointer, {{20, 1}, {21, 2}}},
      {"deviation bar", hsi, kDeviationBar, {{20, 2}, {21, 2}, {14, 2}}},
      {"HDG flag", hsi, kHeadingFlag, {}},
      {"glideslope pointer", hsi, kGlideslope, {{20, 3}, {21, 3}, {14, 3}}},
      {"GS flag", hsi, kGlideslopeFlag, {}},
      {"heading knob", hsi, kHeadingKnob, {}},
  };
  for (const FailureCase& c : failure_cases) {
    Failures declared;
    // A record with key 0 ends the list, and a null pointer counts as an empty list, so an element
    // without failures matches {} in either form.
    for (const gauge::FailureRecord* f = element(c.placement, c.index).element->failures; f && f->key != 0; ++f) {
      declared.emplace_back(f->key, f->action);
    }
    // Comparing whole lists also catches a record too many, which a check of the expected ones
    // alone would let through.
    EXPECT_EQ(declared, c.records) << c.what;
  }
  EXPECT_EQ(element(hsi, kHeadingKnob).element->special_flags, 2u);
  EXPECT_EQ(element(hsi, kCourseKnob).element->special_flags, 0u);
  // The int{} conversions give the pairs one common type. With the enumerators left as they are,
  // the pairs would hold different enum types and the braced list would not compile.
  for (const auto& [placement, index] : {std::pair{turn, int{kGyroFlag}}, std::pair{hsi, int{kHeadingFlag}},
                                         std::pair{hsi, int{kGlideslopeFlag}}}) {
    // With a single picture the icon has two states in the tests below: picture 0 is shown and -1
    // is hidden.
    EXPECT_EQ(record<gauge::GaugeIcon>(placement, index).picture_count, 1u) << "icon " << index;
  }
}

TEST_F(GyroHsiTest, EveryBitmapIsHeldAtItsSize) {
  // Width and height by bitmap number. The numbers ending in 1 belong to the bitmap just before
  // them, as its mask or window: 1241 is the 111-pixel window over the 531-pixel compass card
  // 1240.
  const std::map<std::int32_t, std::pair<int, int>> sizes = {
      {380, {158, 158}},  {390, {158, 158}},  {391, {158, 158}},  {400, {158, 158}},  {401, {158, 158}},
      {410, {71, 41}},    {420, {158, 158}},  {1170, {158, 158}}, {1180, {25, 94}},   {1190, {16, 20}},
      {1200, {158, 158}}, {1210, {15, 17}},   {1220, {158, 158}}, {1230, {111, 59}},  {1240, {531, 59}},
      {1241, {111, 59}},  {2310, {210, 210}}, {2320, {160, 160}}, {2330, {24, 9}},    {2340, {15, 15}},
      {2350, {160, 160}}, {2360, {160, 160}}, {2361, {200, 190}}, {2370, {17, 48}},   {2380, {14, 20}},
      {2390, {28, 26}},   {2400, {41, 41}},   {2410, {210, 210}}, {2420, {41, 41}},   {2430, {32, 33}},
  };
  const bench::LoadedModule& module = host->module("Q918_Instr");
  for (const auto& [id, size] : sizes) EXPECT_EQ(module.bitmap_size(id), size) << "bitmap " << id;
  // Each element draws one of them, and a sprite or moving image the next
  // one as its mask or window too.
  for (const char* gauge : {"Attitude", "Turn Coordinator", "Magnetic_Compass", "HSI"}) {
    const int p = place(gauge);
    for (const bench::ElementState& e : host->placement(p).elements) {
      const gauge::ElementHeader* h = e.element;
      EXPECT_TRUE(sizes.count(h->bitmap)) << gauge << " draws bitmap " << h->bitmap;
      // Other kinds are left out because the number after theirs need not exist: 410 is in the
      // table and 411 is not.
      if (h->kind == gauge::kSprite || h->kind == gauge::kMovingImage) {
        EXPECT_TRUE(sizes.count(h->bitmap + 1)) << gauge << " masks bitmap " << h->bitmap;
      }
    }
  }
}

TEST_F(GyroHsiTest, KnobRectanglesSendTheirEventsAndCarryTheirHelp) {
  const int attitude = place("Attitude"), hsi = place("HSI"), turn = place("Turn Coordinator"),
            compass = place("Magnetic_Compass");
  // Brings the gauges up and then empties the event list, so that the first case below sees just
  // the events of its own click.
  host->update();
  events();
  constexpr std::uint32_t kNone = 0;
  // The fields are placement, x, y, expected event, cursor and help number. Points sit on both
  // sides of an edge: the attitude knob's halves meet between columns 79 and 80 and end after
  // column 92 and row 152. Outside the halves the event and the cursor are none while the help
  // number can remain, as in the HSI heading knob's column 206.
  const RectangleCase cases[] = {
      {"attitude knob, left half", attitude, 67, 127, keyevent::kMiniatureAircraftDown, gauge::kCursorDecrease, 43789},
      {"attitude knob, left half's last column", attitude, 79, 152, keyevent::kMiniatureAircraftDown,
       gauge::kCursorDecrease, 43789},
      {"attitude knob, right half", attitude, 80, 127, keyevent::kMiniatureAircraftUp, gauge::kCursorIncrease, 43789},
      {"attitude knob, right half's last pixel", attitude, 92, 152, keyevent::kMiniatureAircraftUp,
       gauge::kCursorIncrease, 43789},
      {"attitude, left of the knob", attitude, 66, 140, kNone, gauge::kCursorNone, 43789},
      {"attitude, right of the knob", attitude, 93, 140, kNone, gauge::kCursorNone, 43789},
      {"attitude, below the knob", attitude, 70, 153, kNone, gauge::kCursorNone, 43789},
      {"HSI heading knob, left half", hsi, 166, 166, keyevent::kHeadingMarkerDown, gauge::kCursorDecrease, 43827},
      {"HSI heading knob, right half", hsi, 205, 206, keyevent::kHeadingMarkerUp, gauge::kCursorIncrease, 43827},
      {"HSI heading knob's last column: no half", hsi, 206, 180, kNone, gauge::kCursorNone, 43827},
      {"HSI course knob, left half", hsi, 4, 186, keyevent::kCourse1Down, gauge::kCursorDecrease, 43832},
      {"HSI course knob, right half", hsi, 24, 186, keyevent::kCourse1Up, gauge::kCursorIncrease, 43832},
      {"HSI face", hsi, 105, 112, kNone, gauge::kCursorNone, 43830},
      {"turn coordinator, top", turn, 79, 20, kNone, gauge::kCursorNone, 43889},
      {"turn coordinator, middle band", turn, 79, 60, kNone, gauge::kCursorNone, 43873},
      {"turn coordinator, below both", turn, 79, 120, kNone, gauge::kCursorNone, 0},
      {"compass", compass, 55, 30, kNone, gauge::kCursorNone, 43895},
  };
  for (const RectangleCase& c : cases) expect_rectangle(c);
  // The last argument is the number of repeats, and the expected vector holds that many copies of
  // one event. The round brackets matter there: they make 3 a count.
  host->hold(hsi, 30, 180, 3);
  EXPECT_EQ(events(), (std::vector<Event>(3, {keyevent::kCourse1Up, 0}))) << "repeats while held";
  host->hold(attitude, 70, 130, 2);
  EXPECT_EQ(events(), (std::vector<Event>(2, {keyevent::kMiniatureAircraftDown, 0}))) << "repeats while held";
}

TEST_F(GyroHsiTest, AttitudeClampsThePitchAndTurnsAgainstTheBank) {
  const int p = place("Attitude");
  struct Case {
    const char* what;
    double pitch, bank, aircraft;
    // card_dy is the clamped pitch times 1.25: 60 is cut to 39 and gives 48.75, while -38.5 passes
    // and gives -48.125. aircraft_dy is the height times -0.14, so -20 gives 2.8.
    double card_dy, aircraft_dy;
  } cases[] = {
      {"level", 0, 0, 0, 0, 0},
      {"pitch 39: the limit", 39, 0, 0, 48.75, 0},
      {"pitch 60: held at 39", 60, 0, 0, 48.75, 0},
      {"pitch -45: held at -39", -45, 0, 0, -48.75, 0},
      {"pitch -38.5: inside", -38.5, 0, 0, -48.125, 0},
      {"bank 30, aircraft up 10", 10, 30, 10, 12.5, -1.4},
      {"bank -120, aircraft down 20", -20, -120, -20, -25, 2.8},
  };
  for (const Case& c : cases) {
    // All three variables are pinned in every case, so no case depends on the one before it.
    pin({{simvar::kPitch, c.pitch}, {simvar::kBank, c.bank}, {simvar::kMiniatureAircraftHeight, c.aircraft}});
    host->update();
    EXPECT_NEAR(element(p, kHorizonCard).dy, c.card_dy, 1e-9) << c.what;
    EXPECT_EQ(element(p, kHorizonCard).dx, 0) << c.what;
    // Exact comparison is fine because the angle is just the bank with its sign changed. In the
    // level case -c.bank is negative zero, which compares equal to 0.
    EXPECT_EQ(element(p, kHorizonCard).draw_angle, -c.bank) << c.what;
    EXPECT_EQ(element(p, kBankRing).draw_angle, -c.bank) << c.what;
    EXPECT_EQ(element(p, kBankRing).dy, 0) << c.what << ": the ring does not move with the pitch";
    EXPECT_NEAR(element(p, kMiniatureAircraft).dy, c.aircraft_dy, 1e-9) << c.what;
    EXPECT_EQ(element(p, kMiniatureAircraft).dx, 0) << c.what;
  }
}

TEST_F(GyroHsiTest, TurnCoordinatorBallFlagAndSymbol) {
  const int p = place("Turn Coordinator");
  // Host angles are in degrees with 270 pointing straight up and larger angles further clockwise.
  const double upright = 270, right_rate = toward(kTurnPivot, {112, 43}), left_rate = toward(kTurnPivot, {46, 43});
  // Checks the helper against a known angle first, since the expected symbol angles below are
  // built with it.
  ASSERT_NEAR(right_rate, 315, 1e-9);
  // One update each, in this order: the symbol follows each reading at
  // once, and a reading no number holds does not stay.
  struct Case {
    const char* what;
    double ball, supply, turn;
    double dx, dy;
    // 0 is the flag in view, -1 hidden. It hides above 20 V, and exactly 20 still shows it. A NaN
    // supply fails any comparison, so the flag shows for it too, provided the routine asks whether
    // the supply is above 20 and not whether it is 20 or less.
    int flag;
    // The raw rate is 256 times the table's value: 1152 stands for 4.5, and -576 for -2.25, half
    // way to the left mark. 2000 would be about 7.8 and stays at the 4.5 mark.
    double symbol;
  } cases[] = {
      {"centred, supply 28 V", 0, 28, 0, 0, 0, -1, upright},
      {"ball full right, 4.5 right", 128, 28, 1152, 30, -3, -1, right_rate},
      {"ball full left, 2000 held at 4.5", -128, 28, 2000, -30, -3, -1, right_rate},
      {"ball half right; straight back to upright", 64, 28, 0, 15, -0.75, -1, upright},
      {"supply exactly 20: flag", 0, 20, -1152, 0, 0, 0, left_rate},
      {"supply 20.5: no flag; half rate left", 0, 20.5, -576, 0, 0, -1, (upright + left_rate) / 2},
      {"no supply: flag", 0, 0, -5000, 0, 0, 0, left_rate},
      {"NaN supply: flag", 0, NAN, 1152, 0, 0, 0, right_rate},
      {"then 1152 again", 0, 28, 1152, 0, 0, -1, right_rate},
  };
  for (const Case& c : cases) {
    pin({{simvar::kInclinometerBall, c.ball}, {simvar::kTurnGyroVoltage, c.supply}, {simvar::kTurnRate, c.turn}});
    // A single update has to bring the symbol all the way, even from one end to upright; a needle
    // that lagged would fail here.
    host->update();
    EXPECT_EQ(element(p, kBall).dx, c.dx) << c.what;
    EXPECT_EQ(element(p, kBall).dy, c.dy) << c.what;
    EXPECT_EQ(element(p, kGyroFlag).picture, c.flag) << c.what;
    EXPECT_NEAR(element(p, kTurnSymbol).needle_angle, c.symbol, 1e-9) << c.what;
  }

  // An infinite rate is drawn for its update and then forgotten: the next
  // reading shows as it is.
  pin({{simvar::kTurnRate, INFINITY}});
  // The angle is not checked while the rate is infinite. This update just passes the value through
  // the gauge, and the next one shows whether anything of it was kept.
  host->update();
  pin({{simvar::kTurnRate, -1152}});
  host->update();
  EXPECT_NEAR(element(p, kTurnSymbol).needle_angle, left_rate, 1e-9) << "after an infinite rate";
  // The same with NaN. Had it entered a stored value, later angles would be NaN as well, and
  // EXPECT_NEAR fails on NaN.
  pin({{simvar::kTurnRate, NAN}});
  host->update();
  pin({{simvar::kTurnRate, 0}});
  host->update();
  EXPECT_NEAR(element(p, kTurnSymbol).needle_angle, upright, 1e-9) << "after a NaN rate";
}

TEST_F(GyroHsiTest, CompassCardRunsFrom360AtOneEndTo0AtTheOther) {
  const int p = place("Magnetic_Compass");
  // The travel is the card's width less the window's, 420 pixels. Both are 59 pixels high, which
  // leaves no vertical travel.
  ASSERT_EQ(element(p, kCompassCard).travel_x, 531 - 111);
  ASSERT_EQ(element(p, kCompassCard).travel_y, 0);
  struct Case {
    double heading, offset;
  } cases[] = {{360, 0}, {180, 210}, {0, 420}, {90, 315}, {270, 105}};
  // The offset is (360 - heading) / 360 * 420, so heading 90 gives 315 and heading 270 gives 105.
  for (const Case& c : cases) {
    pin({{simvar::kMagneticCompassHeading, c.heading}});
    host->update();
    EXPECT_EQ(element(p, kCompassCard).offset_x, c.offset) << "heading " << c.heading;
    EXPECT_EQ(element(p, kCompassCard).offset, 0) << "heading " << c.heading;
  }
}

TEST_F(GyroHsiTest, HsiNeedlesFromHeadingAndCourse) {
  const int p = place("HSI");
  struct Case {
    const char* what;
    double heading, course, to_from, marker, deviation;
    // card is minus the heading, relative is course less heading, and marker_angle is marker less
    // heading. The arrow equals relative for exactly 1, relative + 180 for exactly -1, and 0 for
    // other values. Angles are not wrapped: course 180 with FROM gives 360, and heading 350 with
    // course 30 gives -320.
    double card, relative, arrow, marker_angle, bar_dx;
  } cases[] = {
      {"heading 90, course 0, TO", 90, 0, 1, 0, 0, -90, -90, -90, -90, 0},
      {"heading 90, course 0, FROM", 90, 0, -1, 0, 0, -90, -90, 90, -90, 0},
      {"heading 90, course 0, 0.5: neither", 90, 0, 0.5, 0, 0, -90, -90, 0, -90, 0},
      {"heading 90, course 0, -0.5: neither", 90, 0, -0.5, 0, 0, -90, -90, 0, -90, 0},
      {"heading 90, course 0, 2: neither", 90, 0, 2, 0, 0, -90, -90, 0, -90, 0},
      {"heading 350, course 30, marker 10, half right", 350, 30, 1, 10, 0.5, -350, -320, -320, -340, -15},
      {"full left deviation", 0, 180, -1, 270, -1, 0, 180, 360, 270, 30},
  };
  for (const Case& c : cases) {
    pin({{simvar::kHeading, c.heading}, {simvar::kNavSourceCourse, c.course}, {simvar::kNavSourceToFrom, c.to_from},
         {simvar::kHsiHeadingMarker, c.marker}, {simvar::kNavSourceDeviation, c.deviation},
         {simvar::kNavSourceIsGps, 1}, {simvar::kNav1Course, c.course}});
    // The arrow reads the relative course the course pointer stored the
    // update before: one update after a change it still shows the old one.
    host->update(2);
    EXPECT_EQ(element(p, kCard).needle_angle, c.card) << c.what;
    EXPECT_EQ(element(p, kCoursePointer).needle_angle, c.relative) << c.what;
    // The bar is a sprite with an angle scale of -1, so its draw angle has the opposite sign to
    // the pointer's needle angle although both follow the same course.
    EXPECT_EQ(element(p, kDeviationBar).draw_angle, -c.relative) << c.what;
    EXPECT_EQ(element(p, kToFrom).needle_angle, c.arrow) << c.what;
    EXPECT_EQ(element(p, kHeadingMarker).needle_angle, c.marker_angle) << c.what;
    EXPECT_EQ(element(p, kDeviationBar).dx, c.bar_dx) << c.what;
    EXPECT_EQ(element(p, kDeviationBar).dy, 0) << c.what << ": the source never moves the bar";
    EXPECT_EQ(element(p, kCourseKnob).needle_angle, c.course) << c.what;
    EXPECT_EQ(element(p, kHeadingKnob).needle_angle, c.marker) << c.what;
  }

  // Lets the stored relative course settle at 0, so that the single update after the change to 40
  // can tell the old value from the new.
  pin({{simvar::kHeading, 0}, {simvar::kNavSourceCourse, 0}, {simvar::kNavSourceToFrom, 1}});
  host->update(2);
  pin({{simvar::kNavSourceCourse, 40}});
  host->update();
  EXPECT_EQ(element(p, kCoursePointer).needle_angle, 40);
  EXPECT_EQ(element(p, kToFrom).needle_angle, 0) << "the previous update's relative course";
  // Nothing is pinned in between; the arrow moves purely because the course pointer's routine
  // stored 40 in the previous update.
  host->update();
  EXPECT_EQ(element(p, kToFrom).needle_angle, 40);
}

TEST_F(GyroHsiTest, HsiFlagsAndGlideslopeUnderSourceWarningsAndSupply) {
  const int p = place("HSI");
  // The NAV flag is hidden by turning it 50 degrees on from the course, not by a picture number.
  // With relative course 30 it stands at 30 in view and at 80 out of view.
  const auto nav_flag_in_view = [&] {
    const double relative = element(p, kCoursePointer).needle_angle;
    const double flag = element(p, kNavFlag).needle_angle;
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and would not compile in
    // a lambda that returns bool.
    EXPECT_TRUE(flag == relative || flag == relative + 50) << "the NAV flag turns with the course";
    return flag == relative;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint32_t, double>> pins;  // over the baseline
    // On the receiver, a supply below 20 V brings up both the NAV and the GS flag, but exactly 20
    // does not, unlike the turn coordinator's flag. On GPS the supply and 285 have no effect, and
    // the pointer is parked even with a valid glideslope of 0.5.
    bool nav_flag;
    int heading_flag, glideslope_flag;
    double glideslope_dy;
  } cases[] = {
      {"receiver, all valid", {}, false, -1, -1, 17},
      {"receiver, no deviation signal", {{simvar::kNavSourceDeviationValid, 0}}, true, -1, -1, 17},
      {"receiver, 285", {{simvar::kHsiWarningNav, 1}}, true, -1, 0, 17},
      {"receiver, 279", {{simvar::kHsiWarningAll, 1}}, true, 0, 0, 17},
      {"receiver, supply 19.9", {{simvar::kSupplyVoltage, 19.9}}, true, -1, 0, 17},
      {"receiver, supply 20", {{simvar::kSupplyVoltage, 20}}, false, -1, -1, 17},
      {"receiver, no glideslope", {{simvar::kNavSourceGlideslopeValid, 0}}, false, -1, 0, kParkedGlideslope},
      {"282 shows the HDG flag", {{simvar::kHeadingWarning, 1}}, false, 0, -1, 17},
      {"288 shows it whatever 282 says", {{simvar::kHsiWarningHeading, 1}}, false, 0, -1, 17},
      {"GPS, 285 and 755 ignored", {{simvar::kNavSourceIsGps, 1}, {simvar::kHsiWarningNav, 1},
                                    {simvar::kSupplyVoltage, 10}},
       false, -1, -1, kParkedGlideslope},
      {"GPS, deviation not valid", {{simvar::kNavSourceIsGps, 1}, {simvar::kNavSourceDeviationValid, 0}},
       true, -1, -1, kParkedGlideslope},
      {"GPS, 279", {{simvar::kNavSourceIsGps, 1}, {simvar::kHsiWarningAll, 1}}, true, 0, -1, kParkedGlideslope},
      {"GPS, no glideslope: flag", {{simvar::kNavSourceIsGps, 1}, {simvar::kNavSourceGlideslopeValid, 0}},
       false, -1, 0, kParkedGlideslope},
  };
  for (const Case& c : cases) {
    // The whole baseline is pinned again for each case, which undoes the changes of the case
    // before.
    pin({{simvar::kHeading, 0}, {simvar::kNavSourceCourse, 30}, {simvar::kNavSourceDeviationValid, 1},
         {simvar::kNavSourceIsGps, 0}, {simvar::kNavSourceGlideslope, 0.5}, {simvar::kNavSourceGlideslopeValid, 1},
         {simvar::kHeadingWarning, 0}, {simvar::kHsiWarningAll, 0}, {simvar::kHsiWarningNav, 0},
         {simvar::kHsiWarningHeading, 0}, {simvar::kSupplyVoltage, 28}});
    // Has to follow the baseline, since the later pin of a variable is the one that counts.
    for (const auto& [variable, value] : c.pins) host->variables().pin(variable, value);
    // The second update is needed by the glideslope pointer, which learns one update late whether
    // it should park.
    host->update(2);
    EXPECT_EQ(nav_flag_in_view(), c.nav_flag) << c.what;
    EXPECT_EQ(element(p, kHeadingFlag).picture, c.heading_flag) << c.what;
    EXPECT_EQ(element(p, kGlideslopeFlag).picture, c.glideslope_flag) << c.what;
    EXPECT_NEAR(element(p, kGlideslope).dy, c.glideslope_dy, 1e-9) << c.what;
  }
  EXPECT_NEAR(kParkedGlideslope, 67, 1e-9);

  // Below 20 V on the receiver the GS flag shows, yet the pointer follows
  // the glideslope while it is valid; once it is not, the pointer parks
  // from the update after.
  pin({{simvar::kNavSourceIsGps, 0}, {simvar::kSupplyVoltage, 19.9}, {simvar::kNavSourceGlideslopeValid, 1},
       {simvar::kNavSourceGlideslope, -0.25}, {simvar::kHsiWarningAll, 0}, {simvar::kHsiWarningNav, 0}});
  // The last case above left the pointer parked; two updates bring it back to following, at -0.25
  // * 34 = -8.5.
  host->update(2);
  EXPECT_EQ(element(p, kGlideslopeFlag).picture, 0);
  EXPECT_EQ(element(p, kGlideslope).dy, -8.5);
  pin({{simvar::kNavSourceGlideslopeValid, 0}});
  host->update();
  EXPECT_EQ(element(p, kGlideslope).dy, -8.5) << "the update 852 drops: still following";
  host->update();
  EXPECT_NEAR(element(p, kGlideslope).dy, kParkedGlideslope, 1e-9) << "the next: parked";
  EXPECT_EQ(element(p, kGlideslope).dx, 0) << "852 moves nothing across";
}

}  // namespace
}  // namespace bench_test
