// The engine and fuel gauges on the bench: every element, table and mouse
// rectangle as documented, the needles on and between their scale points,
// the hour meter's strips, engine selection (also for a gauge placed twice
// and for the module's own declaration handed out again after a placement
// that moved it was removed), and the outside air temperature text at the
// edges of its window.  The stride tables and the walk's guards are checked
// directly.
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/host/module_code.h"
#include "instruments/engine_select.h"
#include "tests/bench/bench_fixture.h"
#include "tests/bench/face_geometry.h"

namespace bench_test {
namespace {

// Halfway from one direction to another, the short way round, in [0, 360).
double halfway(double a, double b) {
  // The sum stays positive for directions in [0, 360), so fmod gives a value in [0, 360) and d
  // lands in [-180, 180): the signed short way from a to b. From 350 to 10 that is fmod(200, 360)
  // - 180 = 20, not -340.
  const double d = std::fmod(b - a + 540.0, 360.0) - 180.0;
  // C++'s fmod keeps the sign of its first operand, so 360 is added first: a = 10 with d = -40
  // would otherwise give -10, not 350.
  return std::fmod(a + d / 2 + 360.0, 360.0);
}

// Angles differ by less than `tolerance`, across the 0/360 seam too.
::testing::AssertionResult same_direction(double actual, double expected, double tolerance = 1e-6) {
  // The same short-way difference without its sign: 359.9999999 against 0 gives about 1e-7, not
  // nearly 360. `expected` may lie somewhat outside [0, 360), which the 25 inHg check relies on.
  // An angle that is not a number fails, because its comparison with the tolerance is false.
  const double d = std::fabs(std::fmod(actual - expected + 540.0, 360.0) - 180.0);
  if (d < tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " degrees, expected " << expected;
}

using Failures = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Failures failures_of(const gauge::ElementHeader& e) {
  Failures out;
  // The list ends at a record whose key is 0, and an element without failures has a null pointer
  // instead. Both give an empty result, which is what the EGT reference needle's `{}` is compared
  // with.
  for (const gauge::FailureRecord* f = e.failures; f != nullptr && f->key != 0; ++f) out.emplace_back(f->key, f->action);
  return out;
}

// One scale point: the pixel the needle points at when its variable has this value.
struct Row {
  int x, y;
  double value;
};

// Every needle of the six dial gauges, as documented.
struct DeclaredNeedle {
  // `position` is where the needle turns on the gauge face and `pivot` the matching point inside
  // its bitmap. `token` is the number for engine 1, and `rows` keep the module's own order, which
  // runs up in some tables and down in others.
  const char* gauge;
  int element;
  int bitmap;
  Pixel position, pivot;
  std::uint32_t flags, token;
  Failures failures;
  std::vector<Row> rows;
};

const Failures kGaugeFailure{{failkey::kEngineGauges, 0}};
const Failures kGaugeAndPower{{failkey::kEngineGauges, 0}, {failkey::kElectrical, 2}};

const std::vector<DeclaredNeedle>& declared_needles() {
  // Built on the first call and kept, so the reference returned stays valid. Many tables name the
  // same pixel twice at an end, as 1766 and 1765 do for the exhaust gas needle, and the needle
  // then rests there beyond the scale. A table whose end pixels differ, such as the Tachometer's,
  // makes no such promise, and the tests check nothing past that end.
  static const std::vector<DeclaredNeedle> needles = {
      {"Tachometer", 1, 470, {150, 152}, {12, 11}, 0x4083, simvar::kEngineRpm, kGaugeFailure,
       {{64, 183, 0}, {46, 122, 500}, {56, 74, 1000}, {89, 59, 1500}, {149, 58, 2000}, {225, 97, 2500},
        {254, 157, 3000}, {233, 219, 3500}}},
      {"EGT_CHT_Indicator", 1, 1070, {65, 152}, {4, 5}, 0x4083, simvar::kExhaustGasTemperature, kGaugeFailure,
       {{106, 93, 1766}, {106, 93, 1765}, {107, 214, 1365}, {107, 214, 0}}},
      {"EGT_CHT_Indicator", 2, 1070, {232, 150}, {5, 5}, 0x4083, simvar::kCylinderHeadTemperature, kGaugeFailure,
       {{108, 212, 0}, {108, 212, 660}, {108, 92, 960}, {108, 92, 961}}},
      {"EGT_CHT_Indicator", 4, 1090, {65, 152}, {18, 17}, 0x83, simvar::kEgtReference, {},
       {{106, 93, 32768}, {106, 93, 32767}, {107, 214, 0}, {107, 214, -1}}},
      {"FF_Man_Press_Indicator", 1, 300, {45, 153}, {2, 5}, 0x4083, simvar::kManifoldPressure, kGaugeFailure,
       {{102, 78, 2546.3808}, {102, 78, 2475.648}, {100, 229, 707.328}, {91, 236, 0}}},
      {"FF_Man_Press_Indicator", 2, 300, {232, 153}, {2, 5}, 0x4083, simvar::kFuelFlow, kGaugeFailure,
       {{201, 235, -10}, {192, 230, 0}, {179, 214, 60}, {165, 191, 90}, {157, 157, 120}, {166, 114, 150},
        {199, 78, 180}, {199, 78, 210}}},
      {"Oil_Indicator", 1, 1380, {65, 152}, {4, 5}, 0x4083, simvar::kOilTemperature, kGaugeAndPower,
       {{113, 93, 800}, {113, 93, 705}, {124, 120, 660}, {141, 169, 610}, {121, 203, 560}, {111, 213, 535},
        {100, 220, 0}}},
      {"Oil_Indicator", 2, 1380, {232, 150}, {5, 5}, 0x4083, simvar::kOilPressure, kGaugeAndPower,
       {{191, 213, -1440}, {191, 213, 0}, {174, 196, 2880}, {163, 174, 5760}, {161, 150, 8640}, {166, 126, 11520},
        {179, 105, 14400}, {191, 93, 16560}, {191, 93, 28800}}},
      {"Vac_Amp_Indicator", 1, 1350, {65, 157}, {5, 5}, 0x4083, simvar::kSuction, kGaugeFailure,
       {{108, 96, 8}, {108, 96, 7}, {131, 123, 6}, {140, 157, 5}, {129, 191, 4}, {106, 217, 3}, {93, 226, 0}}},
      {"Vac_Amp_Indicator", 2, 1350, {232, 157}, {5, 5}, 0x4083, simvar::kAmmeter, kGaugeFailure,
       {{190, 221, -70}, {190, 221, -60}, {168, 192, -30}, {162, 157, 0}, {171, 125, 30}, {195, 100, 60},
        {195, 100, 70}}},
      {"Fuel_Qty", 1, 2220, {65, 155}, {0, 5}, 0x4083, simvar::kFuelLeftTank, kGaugeAndPower,
       {{106, 96, 8388601}, {106, 96, 8388600}, {126, 117, 5719500}, {136, 147, 3813000}, {133, 178, 1906500},
        {125, 196, 953250}, {107, 214, 0}, {97, 219, -10}}},
      {"Fuel_Qty", 2, 2220, {235, 155}, {0, 5}, 0x4083, simvar::kFuelRightTank, kGaugeAndPower,
       {{204, 219, -10}, {192, 213, 0}, {176, 196, 953250}, {167, 179, 1906500}, {163, 147, 3813000},
        {174, 116, 5719500}, {193, 97, 8388600}, {193, 97, 8388601}}},
  };
  return needles;
}

// GoogleTest makes a new fixture object for each test, so the placements remembered here are never
// shared between tests.
class EngineGaugesTest : public BenchTest {
 protected:
  // Each call makes another placement, even of a gauge that is already there; tests that only read
  // a gauge use placed() instead. No parameters at all (nullopt) and an empty string are different
  // inputs, and the engine selection tests try both.
  int place(const std::string& gauge, std::optional<std::string> parameters = std::nullopt) {
    return host->place("Q918_Instr!" + gauge, std::move(parameters));
  }
  template <typename T>
  T& record(int p, int index) {
    // The cast is unchecked: the caller must name the record type that fits the element's kind.
    // The reference is to the record the placement runs on, so it shows the numbers after any
    // engine selection.
    return *reinterpret_cast<T*>(element(p, index).element);
  }
  // Only for needle elements, since it reads the record as a GaugeNeedle.
  std::uint32_t token(int p, int index) { return record<gauge::GaugeNeedle>(p, index).source.token; }
  // The key events of the placement's child rectangles, in list order.
  std::vector<std::uint32_t> child_events(int p) {
    std::vector<std::uint32_t> out;
    // The walk has no other stop than the end-of-list marker, so the gauge must have a rectangle
    // list that carries one.
    for (const gauge::MouseRect* r = host->placement(p).header->mouse_rects; r->kind != gauge::kMouseEndOfList; ++r) {
      if (r->kind == gauge::kMouseChild) out.push_back(r->key_event);
    }
    return out;
  }
  double angle_at(int p, int index, std::uint32_t variable, double value) {
    // The value must be in place before the update that reads it. There is one update only, so a
    // needle that took several to arrive would fail the comparisons made with this angle.
    host->variables().pin(variable, value);
    host->update();
    return element(p, index).needle_angle;
  }
  // Places each gauge once.
  int placed(const std::string& gauge) {
    // The first placement made under a name is handed out again, always without parameters, so the
    // tests using it see the numbers for engine 1. Do not remove a placement obtained here: its
    // number would still be returned.
    for (const auto& [name, p] : placements_) {
      if (name == gauge) return p;
    }
    placements_.emplace_back(gauge, place(gauge));
    return placements_.back().second;
  }

 private:
  std::vector<std::pair<std::string, int>> placements_;
};

// ---------------------------------------------------------------------------
// Declarations.

TEST_F(EngineGaugesTest, HeadersNamesWidthsAndCallbacks) {
  struct Case {
    const char* gauge;
    std::uint32_t width;
    std::size_t elements;
    bool callback;
  } cases[] = {
      {"Tachometer", 100, 9, false},         {"EGT_CHT_Indicator", 100, 5, true}, {"FF_Man_Press_Indicator", 100, 4, true},
      {"Oil_Indicator", 100, 4, true},       {"Vac_Amp_Indicator", 100, 4, true}, {"Fuel_Qty", 100, 4, true},
      {"Digital_IOAT", 90, 2, false},
  };
  for (const Case& c : cases) {
    const int p = placed(c.gauge);
    const bench::Placement& placement = host->placement(p);
    EXPECT_STREQ(placement.header->name, c.gauge);
    EXPECT_EQ(placement.header->default_width_mm, c.width) << c.gauge;
    EXPECT_EQ(placement.header->callback != nullptr, c.callback) << c.gauge;
    // Stops the test on a wrong count, because the loop below indexes the elements up to the
    // expected number.
    ASSERT_EQ(placement.elements.size(), c.elements) << c.gauge;
    // Each element one level below the one before it.
    for (std::size_t i = 0; i < c.elements; ++i) EXPECT_EQ(placement.elements[i].depth, static_cast<int>(i)) << c.gauge;
  }
  // One callback serves the four dual gauges without a connect event.
  const auto callback = [&](const char* g) { return host->placement(placed(g)).header->callback; };
  EXPECT_EQ(callback("FF_Man_Press_Indicator"), callback("Oil_Indicator"));
  EXPECT_EQ(callback("FF_Man_Press_Indicator"), callback("Vac_Amp_Indicator"));
  EXPECT_EQ(callback("FF_Man_Press_Indicator"), callback("Fuel_Qty"));
  // The EGT gauge needs a callback of its own: it is the one that sends an event at connect, as
  // TheConnectEventIsSentOnceAndNeverMoved checks.
  EXPECT_NE(callback("FF_Man_Press_Indicator"), callback("EGT_CHT_Indicator"));
}

TEST_F(EngineGaugesTest, StaticImagesAsDocumented) {
  // The second image is the last element of each gauge but one: in EGT_CHT_Indicator the reference
  // needle, element 4, comes after it. Digital_IOAT has a single image, followed by its text.
  struct Case {
    const char* gauge;
    int element, bitmap;
    std::uint32_t flags;
  } cases[] = {
      {"Tachometer", 0, 460, 0x4003},         {"Tachometer", 8, 480, 0x3},
      {"EGT_CHT_Indicator", 0, 1060, 0x4003}, {"EGT_CHT_Indicator", 3, 1080, 0x3},
      {"FF_Man_Press_Indicator", 0, 290, 0x4003}, {"FF_Man_Press_Indicator", 3, 310, 0x3},
      {"Oil_Indicator", 0, 1370, 0x4003},     {"Oil_Indicator", 3, 1390, 0x3},
      {"Vac_Amp_Indicator", 0, 1340, 0x4003}, {"Vac_Amp_Indicator", 3, 1360, 0x3},
      {"Fuel_Qty", 0, 2210, 0x4003},          {"Fuel_Qty", 3, 2230, 0x3},
      {"Digital_IOAT", 0, 1330, 0x3},
  };
  for (const Case& c : cases) {
    const gauge::ElementHeader& e = *element(placed(c.gauge), c.element).element;
    const std::string what = std::string(c.gauge) + " element " + std::to_string(c.element);
    EXPECT_EQ(e.kind, gauge::kStaticImage) << what;
    EXPECT_EQ(e.bitmap, c.bitmap) << what;
    EXPECT_EQ(e.x, 0) << what;
    EXPECT_EQ(e.y, 0) << what;
    EXPECT_EQ(e.image_flags, c.flags) << what;
    EXPECT_EQ(e.failures, nullptr) << what;
  }
}

TEST_F(EngineGaugesTest, NeedlesAndTheirTablesAsDocumented) {
  for (const DeclaredNeedle& s : declared_needles()) {
    const std::string what = std::string(s.gauge) + " element " + std::to_string(s.element);
    const auto& n = record<gauge::GaugeNeedle>(placed(s.gauge), s.element);
    EXPECT_EQ(n.header.kind, gauge::kNeedle) << what;
    EXPECT_EQ(n.header.bitmap, s.bitmap) << what;
    EXPECT_EQ((Pixel{n.header.x, n.header.y}), s.position) << what;
    EXPECT_EQ((Pixel{n.header.offset_x, n.header.offset_y}), s.pivot) << what;
    EXPECT_EQ(n.header.image_flags, s.flags) << what;
    EXPECT_EQ(n.source.token, s.token) << what;
    // With no routine the angle follows from the variable and the rows alone, so the pointing
    // tests can work out what they expect from this table.
    EXPECT_EQ(n.routine, nullptr) << what << ": driven straight through its table";
    EXPECT_EQ(failures_of(n.header), s.failures) << what;
    // The loop below reads the module's table by the expected row count, so a shorter table has to
    // stop the test here.
    ASSERT_EQ(n.nonlinearity_count, s.rows.size()) << what;
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
      EXPECT_EQ(n.nonlinearity[i].x, s.rows[i].x) << what << " row " << i;
      EXPECT_EQ(n.nonlinearity[i].y, s.rows[i].y) << what << " row " << i;
      // Values are compared exactly, not within a tolerance: a scale point that is off by a
      // rounding is reported as a different table.
      EXPECT_EQ(n.nonlinearity[i].value, s.rows[i].value) << what << " row " << i;
    }
  }
}

TEST_F(EngineGaugesTest, HourMeterStripsAsDocumented) {
  // Each strip's full range is ten times that of the strip before it, and each sits 17 pixels
  // further left. Over a travel of 240 pixels the tenths strip's range of 3600 s gives 24 pixels,
  // one digit cell, for every 360 s.
  struct Case {
    int element, bitmap, x;
    double y_maximum;
  } cases[] = {
      {2, 1010, 177, 360},     {3, 1000, 160, 3600},       {4, 490, 143, 36000},
      {5, 490, 126, 360000},   {6, 490, 109, 3600000},     {7, 490, 92, 36000000},
  };
  const int p = placed("Tachometer");
  const auto routine = record<gauge::GaugeMovingImage>(p, 2).routine_y;
  // Checked on its own because the comparison in the loop would also hold if all six strips had no
  // routine.
  EXPECT_NE(routine, nullptr);
  for (const Case& c : cases) {
    const auto& m = record<gauge::GaugeMovingImage>(p, c.element);
    const std::string what = "strip " + std::to_string(c.element);
    EXPECT_EQ(m.header.kind, gauge::kMovingImage) << what;
    EXPECT_EQ(m.header.bitmap, c.bitmap) << what;
    EXPECT_EQ((Pixel{m.header.x, m.header.y}), (Pixel{c.x, 185})) << what;
    EXPECT_EQ(m.header.image_flags, 0x4083u) << what;
    EXPECT_EQ(m.header.failures, nullptr) << what;
    // No variable and an empty range: the strip does not move sideways, only up and down.
    EXPECT_EQ(m.source_x.token, 0u) << what;
    EXPECT_EQ(m.min_x, 0) << what;
    EXPECT_EQ(m.max_x, 0) << what;
    EXPECT_EQ(m.source_y.token, simvar::kEngineRunningTime) << what;
    EXPECT_EQ(m.min_y, 0) << what;
    EXPECT_EQ(m.max_y, c.y_maximum) << what;
    EXPECT_EQ(m.routine_y, routine) << what << ": one routine for all six strips";
    // Strip 264 pixels high behind a 24-pixel window.
    EXPECT_EQ(element(p, c.element).travel_y, 240) << what;
  }
}

TEST_F(EngineGaugesTest, TemperatureReadoutAsDocumented) {
  const int p = placed("Digital_IOAT");
  const auto& s = record<gauge::GaugeString>(p, 1);
  EXPECT_EQ(s.header.kind, gauge::kString);
  EXPECT_EQ((Pixel{s.header.x, s.header.y}), (Pixel{6, 3}));
  EXPECT_EQ((Pixel{s.box_width, s.box_height}), (Pixel{81, 15}));
  EXPECT_EQ(s.header.image_flags, 0x7u);
  EXPECT_EQ(failures_of(s.header), (Failures{{failkey::kElectrical, 3}}));
  EXPECT_EQ(s.source[0].token, simvar::kOutsideAirTemperature);
  // The routine reads the temperature from the first source and the unit to show it in from the
  // second; the third is unused.
  EXPECT_EQ(s.source[1].token, simvar::kUnitsSelector);
  EXPECT_EQ(s.source[2].token, 0u);
  EXPECT_EQ(s.text_colour, 0x0000FFu);
  EXPECT_EQ(s.background_colour, 0x000000u);
  EXPECT_EQ(s.highlight_colour, 0x5C5C5Cu);
  EXPECT_STREQ(s.font_face, "Arial");
  EXPECT_EQ(s.font_weight, 400u);
  EXPECT_EQ(s.character_set, 1u);
  EXPECT_EQ(s.format, 0x25u);
  // Six characters are the whole of a text such as " 59 \xB0" followed by "F": three for the
  // number, a space, the degree sign and the unit. The host's buffer has one more for the
  // terminator.
  EXPECT_EQ(s.max_length, 6u);
  EXPECT_EQ(s.highlights, nullptr);
  EXPECT_NE(s.routine, nullptr);
}

TEST_F(EngineGaugesTest, MouseRectanglesAsDocumented) {
  struct Rect {
    // The fields follow the order in which `seen` is filled below. A row written as {E} leaves the
    // others at zero, which does not matter because end markers are compared by kind only.
    std::uint32_t kind;
    int x, y, w, h, cursor;
    std::uint32_t help, flags, event;
    bool operator==(const Rect&) const = default;
  };
  constexpr std::uint32_t P = gauge::kMouseParent, C = gauge::kMouseChild, E = gauge::kMouseEndOfParent,
                          kKnob = 0x20200000;
  // The list of a dual gauge split down the middle: an outer parent holding one help area for x
  // from 0 to 149 and one from 150 to 299. Every parent needs its own end marker, hence three of
  // each.
  const auto halves = [&](std::uint32_t left, std::uint32_t right) {
    return std::vector<Rect>{{P, 0, 0, 0, 0, -1, 0, 0, 0},       {P, 0, 0, 150, 300, -1, left, 0, 0}, {E},
                             {P, 150, 0, 150, 300, -1, right, 0, 0}, {E}, {E}};
  };
  // The lists hold everything before the end-of-list marker. In the EGT gauge the knob's two
  // children are placed relative to their parent at (47, 135), and that parent comes after the
  // left half's help area, which it overlaps.
  struct Case {
    const char* gauge;
    std::vector<Rect> rects;
  } cases[] = {
      {"Tachometer", {{P, 0, 0, 0, 0, -1, 43880, 0, 0}, {E}}},
      {"EGT_CHT_Indicator",
       {{P, 0, 0, 0, 0, -1, 0, 0, 0},
        {P, 0, 0, 153, 300, -1, 43805, 0, 0},
        {E},
        {P, 47, 135, 35, 35, -1, 43805, 0, 0},
        {C, 0, 0, 17, 35, gauge::kCursorDecrease, 0, kKnob, keyevent::kEgtReferenceDown},
        {C, 17, 0, 17, 35, gauge::kCursorIncrease, 0, kKnob, keyevent::kEgtReferenceUp},
        {E},
        {P, 153, 0, 153, 300, -1, 43797, 0, 0},
        {E},
        {E}}},
      {"FF_Man_Press_Indicator", halves(43846, 43816)},
      {"Oil_Indicator", halves(43855, 43854)},
      {"Vac_Amp_Indicator", halves(43878, 43787)},
      {"Fuel_Qty", halves(43817, 43818)},
      {"Digital_IOAT", {{P, 0, 0, 0, 0, -1, 43833, 0, 0}, {E}}},
  };
  for (const Case& c : cases) {
    std::vector<Rect> seen;
    const gauge::MouseRect* r = host->placement(placed(c.gauge)).header->mouse_rects;
    // The limit of 32 ends the walk if the end marker is missing; the size comparison after the
    // loop then fails instead of the walk running on through memory.
    for (; r->kind != gauge::kMouseEndOfList && seen.size() < 32; ++r) {
      EXPECT_EQ(r->mouse_routine, nullptr) << c.gauge;
      seen.push_back({r->kind, r->x, r->y, r->width, r->height, r->cursor, r->help_id, r->mouse_flags, r->key_event});
    }
    ASSERT_EQ(seen.size(), c.rects.size()) << c.gauge;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // End markers: only their kind counts.
      if (c.rects[i].kind == E) {
        EXPECT_EQ(seen[i].kind, E) << c.gauge << " rectangle " << i;
      } else {
        EXPECT_TRUE(seen[i] == c.rects[i]) << c.gauge << " rectangle " << i;
      }
    }
  }
  // The pilot's view: help over each half, the knob's cursors.
  const int egt = placed("EGT_CHT_Indicator"), fuel = placed("Fuel_Qty");
  EXPECT_EQ(host->pointer_at(egt, 20, 20).help, 43805u);
  EXPECT_EQ(host->pointer_at(egt, 200, 20).help, 43797u);
  // The knob's parent starts at x = 47 and each child is 17 wide. Pointer x = 50 is 3 into the
  // knob, so on the decrease half; x = 70 is 23 in, so on the increase half.
  EXPECT_EQ(host->pointer_at(egt, 50, 150).cursor, gauge::kCursorDecrease);
  EXPECT_EQ(host->pointer_at(egt, 70, 150).cursor, gauge::kCursorIncrease);
  // The two sides of the seam: a left area 150 wide from 0 ends at 149, so 150 already belongs to
  // the right one.
  EXPECT_EQ(host->pointer_at(fuel, 149, 150).help, 43817u);
  EXPECT_EQ(host->pointer_at(fuel, 150, 150).help, 43818u);
}

// ---------------------------------------------------------------------------
// Needles.

TEST_F(EngineGaugesTest, NeedlesPointAtTheirScalePointsAndBetweenThem) {
  for (const DeclaredNeedle& s : declared_needles()) {
    const int p = placed(s.gauge);
    const auto& rows = s.rows;
    // Direction from the needle's turning point on the face to the pixel of row i.
    const auto at_row = [&](std::size_t i) { return toward(s.position, {rows[i].x, rows[i].y}); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_TRUE(same_direction(angle_at(p, s.element, s.token, rows[i].value), at_row(i)))
          << s.gauge << " element " << s.element << " at " << rows[i].value;
      // The last row has no next one to interpolate towards.
      if (i + 1 == rows.size()) break;
      const double mid = (rows[i].value + rows[i + 1].value) / 2;
      // Halfway in value must be halfway in angle, not halfway between the two pixels. At 750 rpm
      // the needle stands midway between the directions of (46, 122) and (56, 74). Where two rows
      // share a pixel, both directions are equal and the needle must not move between them.
      EXPECT_TRUE(same_direction(angle_at(p, s.element, s.token, mid), halfway(at_row(i), at_row(i + 1))))
          << s.gauge << " element " << s.element << " at " << mid;
    }
    // Where the end points repeat, the needle rests there beyond that end.
    const std::size_t last = rows.size() - 1;
    if (Pixel{rows[0].x, rows[0].y} == Pixel{rows[1].x, rows[1].y}) {
      // Steps outward by ten times the first interval, whichever way the table runs. The exhaust
      // gas rows 1766 and 1765 give 1776, above the scale; the cylinder head rows 0 and 660 give
      // -6600, below it.
      const double beyond = rows[0].value + 10 * (rows[0].value - rows[1].value);
      EXPECT_TRUE(same_direction(angle_at(p, s.element, s.token, beyond), at_row(0)))
          << s.gauge << " element " << s.element << " beyond the first end, at " << beyond;
    }
    if (Pixel{rows[last].x, rows[last].y} == Pixel{rows[last - 1].x, rows[last - 1].y}) {
      // The same at the other end: the cylinder head rows 960 and 961 give 971, and the exhaust
      // gas rows 1365 and 0 give -13650.
      const double beyond = rows[last].value + 10 * (rows[last].value - rows[last - 1].value);
      EXPECT_TRUE(same_direction(angle_at(p, s.element, s.token, beyond), at_row(last)))
          << s.gauge << " element " << s.element << " beyond the last end, at " << beyond;
    }
  }
}

TEST_F(EngineGaugesTest, DocumentedReadings) {
  const int fuel = placed("Fuel_Qty"), tach = placed("Tachometer"), ff = placed("FF_Man_Press_Indicator");
  // The marks are written out again instead of looked up, so these readings hold independently of
  // the search through the rows. A full tank, 8388608, is slightly more than the last scale value
  // of 8388600 and relies on the needle resting at the top.
  struct Case {
    const char* what;
    int placement, element;
    std::uint32_t variable;
    double value;
    Pixel pivot, mark;
  } cases[] = {
      {"a full left tank: the top", fuel, 1, simvar::kFuelLeftTank, 8388608, {65, 155}, {106, 96}},
      {"a full right tank: the top", fuel, 2, simvar::kFuelRightTank, 8388608, {235, 155}, {193, 97}},
      {"an empty left tank", fuel, 1, simvar::kFuelLeftTank, 0, {65, 155}, {107, 214}},
      {"an empty right tank", fuel, 2, simvar::kFuelRightTank, 0, {235, 155}, {192, 213}},
      {"2500 rpm", tach, 1, simvar::kEngineRpm, 2500, {150, 152}, {225, 97}},
      {"10 inHg", ff, 1, simvar::kManifoldPressure, 10 * 70.7328, {45, 153}, {100, 229}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same_direction(angle_at(c.placement, c.element, c.variable, c.value), toward(c.pivot, c.mark)))
        << c.what;
  }
  // 25 inHg lies 15/25 of the way round from the 10 to the 35 inHg point.
  const double from = toward({45, 153}, {100, 229}), to = toward({45, 153}, {102, 78});
  // The signed short way from the 10 inHg mark to the 35 inHg one. It is the way the needle goes
  // because the two directions are less than half a turn apart.
  const double sweep = std::fmod(to - from + 540.0, 360.0) - 180.0;
  // One inHg is 70.7328 of the variable's units, so the table's 707.328 and 2475.648 are 10 and 35
  // inHg. The sum may leave [0, 360); same_direction accepts that.
  EXPECT_TRUE(same_direction(angle_at(ff, 1, simvar::kManifoldPressure, 25 * 70.7328), from + sweep * 15 / 25));
}

// ---------------------------------------------------------------------------
// Hour meter.

TEST_F(EngineGaugesTest, HourMeterRollsLikeAMechanicalCounter) {
  // Element numbers of the strips in the Tachometer, from the fastest to the slowest.
  enum { kRunning = 2, kTenths = 3, kUnits = 4, kTens = 5, kHundreds = 6, kThousands = 7 };
  // A digit strip stands still until the last 36 s before its digit changes, then rolls a whole
  // cell. At 3564.5 s it is 0.5 s into that stretch: tenths are at 3240 + 0.5 / 36 * 360 = 3245
  // and units at 0.5 / 36 * 3600 = 50. The running indicator never waits; it shows the seconds
  // modulo 360. Tens stay at 0 around 3600 s because units go from 0 to 1, not from 9 to 0.
  struct Case {
    const char* what;
    double seconds;
    int strip;
    double position;
  } cases[] = {
      {"3564 s: the indicator", 3564, kRunning, 324},
      {"3564 s: tenths at 9, 36 s before the next digit: not yet rolling", 3564, kTenths, 3240},
      {"3564 s: units at 0", 3564, kUnits, 0},
      {"3564.5 s: tenths rolling", 3564.5, kTenths, 3245},
      {"3564.5 s: units rolling with them", 3564.5, kUnits, 50},
      {"3599 s: the indicator", 3599, kRunning, 359},
      {"3599 s: tenths nearly over", 3599, kTenths, 3590},
      {"3599 s: units nearly at 1", 3599, kUnits, 3500},
      {"3600 s: the indicator back at its start", 3600, kRunning, 0},
      {"3600 s: tenths at 0", 3600, kTenths, 0},
      {"3600 s: units at 1", 3600, kUnits, 3600},
      {"3564 s: tens at 0", 3564, kTens, 0},
      {"3599 s: tens at 0", 3599, kTens, 0},
      {"3600 s: tens at 0", 3600, kTens, 0},
      {"1234.5 h: thousands at 1", 4444200, kThousands, 3600000},
      {"1234.5 h: hundreds at 2", 4444200, kHundreds, 720000},
      {"1234.5 h: tens at 3", 4444200, kTens, 108000},
      {"1234.5 h: units at 4", 4444200, kUnits, 14400},
      {"1234.5 h: tenths at 5", 4444200, kTenths, 1800},
      {"a running time that is not a number: zeros", NAN, kTenths, 0},
  };
  const int p = placed("Tachometer");
  for (const Case& c : cases) {
    host->variables().pin(simvar::kEngineRunningTime, c.seconds);
    host->update();
    // `y` is the position in the strip's own units, seconds out of its full range, before the host
    // turns it into pixels.
    EXPECT_NEAR(element(p, c.strip).y, c.position, 1e-6) << c.what;
  }
  // The host moves a strip over its travel by the position: digit 9 of the
  // tenths wheel lies 9 cells of 24 pixels down.
  host->variables().pin(simvar::kEngineRunningTime, 3564);
  host->update();
  EXPECT_NEAR(element(p, kTenths).offset, 9 * 24, 1e-9);
}

// ---------------------------------------------------------------------------
// Engine selection.

// Numbers as the engine tables lay them out: the engine-1 number and one
// block of numbers per engine.
constexpr std::uint32_t kEngineBlock = 39;     // variables 390 to 428
constexpr std::uint32_t kEgtReferenceBlock = 35;  // variables 127 to 161
constexpr std::uint32_t kKnobBlock = 3;        // events 66081 to 66083

// Engine 1 keeps the number itself: with a block of 39, number 390 becomes 429 for engine 2 and
// 507 for engine 4. Engines count from 1; 0 would wrap to a block below.
std::uint32_t for_engine(std::uint32_t number, std::uint32_t block, int engine) {
  return number + static_cast<std::uint32_t>(engine - 1) * block;
}

// Everything engine selection moves in one EGT gauge, gathered so that a single comparison shows
// any number left behind.
struct EgtNumbers {
  std::uint32_t egt, cht, reference, knob_down, knob_up;
  bool operator==(const EgtNumbers&) const = default;
};

// Lets GoogleTest print the five numbers when a comparison fails, instead of the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const EgtNumbers& n) {
  return out << "{" << n.egt << ", " << n.cht << ", " << n.reference << ", " << n.knob_down << ", " << n.knob_up << "}";
}

// Works out the expected numbers from those of engine 1 without calling the module's stride
// tables, so a wrong stride there cannot hide itself. The three kinds of number have different
// block sizes.
EgtNumbers egt_numbers(int engine) {
  return {for_engine(simvar::kExhaustGasTemperature, kEngineBlock, engine),
          for_engine(simvar::kCylinderHeadTemperature, kEngineBlock, engine),
          for_engine(simvar::kEgtReference, kEgtReferenceBlock, engine),
          for_engine(keyevent::kEgtReferenceDown, kKnobBlock, engine),
          for_engine(keyevent::kEgtReferenceUp, kKnobBlock, engine)};
}

class EngineSelectionTest : public EngineGaugesTest {
 protected:
  EgtNumbers numbers_of(int p) {
    const std::vector<std::uint32_t> events = child_events(p);
    // If the count is wrong, at() below throws for a missing event, so the test fails without
    // reading past the vector.
    EXPECT_EQ(events.size(), 2u);
    // Element 3 is the image between the needles, hence 1, 2 and 4. The events come in list order,
    // the decrease half first.
    return {token(p, 1), token(p, 2), token(p, 4), events.at(0), events.at(1)};
  }
};

TEST_F(EngineSelectionTest, ParametersPickTheEngine) {
  // The lowest engine number given wins, not the first: "4 3" selects 3. What follows #, / or ' is
  // a comment, so "engine 2 # 3" selects 2 and "#2" falls back to engine 1, as does any text
  // without a number.
  struct Case {
    std::optional<std::string> parameters;
    int engine;
  } cases[] = {
      {"2", 2},   {"3", 3},    {"4", 4},    {"1", 1},  {"1 2", 1}, {"#2", 1},  {"/2", 1},
      {"'2", 1},  {"4 3", 3},  {"engine 2 # 3", 2}, {"", 1}, {"x", 1}, {std::nullopt, 1},
  };
  for (const Case& c : cases) {
    // Uses place(), not placed(), which would return the first placement whatever the parameters.
    // Earlier placements stay, so later cases run on copies of the declaration.
    const int p = place("EGT_CHT_Indicator", c.parameters);
    EXPECT_EQ(numbers_of(p), egt_numbers(c.engine)) << "parameters \"" << c.parameters.value_or("(none)") << "\"";
  }
  // The documented examples, by name.
  EXPECT_EQ(egt_numbers(2).egt, simvar::kExhaustGasTemperatureEngine2);
  EXPECT_EQ(egt_numbers(2).knob_up, keyevent::kEgtReferenceUpEngine2);
  EXPECT_EQ(egt_numbers(3).reference, simvar::kEgtReferenceEngine3);
}

TEST_F(EngineSelectionTest, EachGaugeMovesOnlyItsEngineNumbers) {
  // Parameters must not touch numbers that belong to the aircraft and not to an engine: suction,
  // ammeter and both tanks keep theirs although an engine is selected.
  struct Case {
    const char* gauge;
    const char* parameters;
    std::uint32_t left, right;
  } cases[] = {
      {"FF_Man_Press_Indicator", "4", simvar::kManifoldPressureEngine4, for_engine(simvar::kFuelFlow, kEngineBlock, 4)},
      {"Oil_Indicator", "2", for_engine(simvar::kOilTemperature, kEngineBlock, 2),
       for_engine(simvar::kOilPressure, kEngineBlock, 2)},
      {"Vac_Amp_Indicator", "3", simvar::kSuction, simvar::kAmmeter},
      {"Fuel_Qty", "4", simvar::kFuelLeftTank, simvar::kFuelRightTank},
  };
  for (const Case& c : cases) {
    const int p = place(c.gauge, c.parameters);
    EXPECT_EQ(token(p, 1), c.left) << c.gauge << " \"" << c.parameters << "\"";
    EXPECT_EQ(token(p, 2), c.right) << c.gauge << " \"" << c.parameters << "\"";
  }
}

TEST_F(EngineSelectionTest, TheConnectEventIsSentOnceAndNeverMoved) {
  // Engine 4 is chosen so that a connect event moved along with the knob events would show up as a
  // different number below.
  const int p = place("EGT_CHT_Indicator", "4");
  EXPECT_EQ(events(), std::vector<Event>{}) << "nothing at install";
  host->update(3);
  EXPECT_EQ(events(), std::vector<Event>{}) << "nothing at updates";
  host->connect();
  // events() hands over what was sent since it was last called, so each comparison starts from an
  // empty list and the order of these steps matters.
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kEgtIndicatorConnect, 20480}}));
  host->update(3);
  EXPECT_EQ(events(), std::vector<Event>{}) << "once, at connect";
  // The knob sends engine 4's events, repeating while held.
  host->click(p, 50, 150);
  EXPECT_EQ(events(), (std::vector<Event>{{egt_numbers(4).knob_down, 0}}));
  // Held for three repeats on the increase half, the knob sends the same event three times.
  host->hold(p, 70, 150, 3);
  EXPECT_EQ(events(), (std::vector<Event>(3, Event{egt_numbers(4).knob_up, 0})));
}

TEST_F(EngineSelectionTest, TwoPlacementsReadTheirOwnEngines) {
  const int one = place("EGT_CHT_Indicator", "1"), two = place("EGT_CHT_Indicator", "2");
  // Read only after both are placed: if the two shared one record, selecting engine 2 would have
  // changed the first placement's numbers as well.
  EXPECT_EQ(numbers_of(one), egt_numbers(1));
  EXPECT_EQ(numbers_of(two), egt_numbers(2));
  // Engine 1 cold at the bottom of both scales, engine 2 hot at the top.
  host->variables().pin(egt_numbers(1).egt, 1365);
  host->variables().pin(egt_numbers(1).cht, 660);
  host->variables().pin(egt_numbers(2).egt, 1765);
  host->variables().pin(egt_numbers(2).cht, 960);
  host->update();
  // The values pinned are scale points of the declared tables, so the expected pixels are the rows
  // for 1365, 660, 1765 and 960.
  EXPECT_TRUE(same_direction(element(one, 1).needle_angle, toward({65, 152}, {107, 214})));
  EXPECT_TRUE(same_direction(element(one, 2).needle_angle, toward({232, 150}, {108, 212})));
  EXPECT_TRUE(same_direction(element(two, 1).needle_angle, toward({65, 152}, {106, 93})));
  EXPECT_TRUE(same_direction(element(two, 2).needle_angle, toward({232, 150}, {108, 92})));
  host->click(one, 70, 150);
  host->click(two, 70, 150);
  EXPECT_EQ(events(), (std::vector<Event>{{egt_numbers(1).knob_up, 0}, {egt_numbers(2).knob_up, 0}}));
}

TEST_F(EngineSelectionTest, TheDeclarationHandedOutAgainIsMovedFromTheDeclaredNumbers) {
  // The first placement runs on the module's own declaration and moves it.
  // Once it is removed, the next placement gets that same declaration back,
  // already moved; each must end on its own engine's numbers.
  struct Step {
    std::optional<std::string> parameters;
    int engine;
  } steps[] = {{"3", 3}, {"1", 1}, {"2", 2}, {"3", 3}, {"3", 3}, {std::nullopt, 1}, {"4", 4}, {"# 2", 1}};
  // The order covers going up, going back and repeating an engine. Adding strides to numbers
  // already moved would send the second "3" in a row to 390 + 4 * 39 = 546, where 390 + 2 * 39 =
  // 468 is wanted. Going back to engine 1 works only if the declared numbers were kept.
  for (const Step& s : steps) {
    const int p = place("EGT_CHT_Indicator", s.parameters);
    const std::string what = "parameters \"" + s.parameters.value_or("(none)") + "\"";
    // Without this the test could pass on fresh copies and say nothing about a reused declaration.
    ASSERT_EQ(host->placement(p).header, host->placement(p).declared) << what << ": runs on the declaration";
    EXPECT_EQ(numbers_of(p), egt_numbers(s.engine)) << what;
    // Meanwhile a second placement gets a copy and is moved once as well.
    const int copy = place("EGT_CHT_Indicator", "2");
    ASSERT_NE(host->placement(copy).header, host->placement(copy).declared) << what;
    EXPECT_EQ(numbers_of(copy), egt_numbers(2)) << what << ", the copy";
    // Both must go before the next step: while the first placement still holds the declaration,
    // the next one would get a copy and the check above would stop the test.
    host->remove(copy);
    host->remove(p);
  }
}

// ---------------------------------------------------------------------------
// The stride tables and the walk itself.

TEST(EngineStrides, VariableStridesAtTheEdgesOfTheirRanges) {
  // Each range is tried just outside and on its first and last number, as 126, 127, 161 and 162. A
  // range is as wide as its stride, so engine 2's numbers start right after it: 127 + 35 = 162.
  // Those moved numbers have stride 0, which is why a walk cannot start from them. The largest
  // token guards against a range test that wraps.
  struct Case {
    std::uint32_t token, stride;
  } cases[] = {
      {0, 0},    {126, 0},   {127, 35},  {161, 35},  {162, 0},   {389, 0},   {390, 39},  {428, 39},
      {429, 0},  {557, 0},   {558, 10},  {567, 10},  {568, 0},   {607, 0},   {608, 1},   {609, 0},
      {623, 0},  {624, 19},  {642, 19},  {643, 0},   {699, 0},   {700, 8},   {707, 8},   {708, 0},
      {731, 0},  {732, 2},   {733, 2},   {734, 0},   {760, 0},   {761, 2},   {762, 2},   {763, 0},
      {800, 0},  {801, 1},   {802, 0},   {0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(instruments::var_engine_stride(c.token), c.stride) << "token " << c.token;
}

TEST(EngineStrides, EventStridesAtTheEdgesOfTheirRanges) {
  // The same edges for key events. 0x80010221 is 66081, a knob event with stride 3, with the top
  // bit set as well: it must be taken as a number of its own and not moved.
  struct Case {
    std::uint32_t event, stride;
  } cases[] = {
      {0, 0},         {65537, 0},     {65538, 1},     {65539, 0},     {65819, 0},     {65820, 1},
      {65821, 0},     {65919, 1},     {65923, 1},     {65926, 0},     {65927, 6},     {65932, 6},
      {65933, 0},     {65962, 0},     {65963, 5},     {65967, 5},     {65968, 0},     {65982, 0},
      {65983, 5},     {65987, 5},     {65988, 0},     {66002, 0},     {66003, 5},     {66007, 5},
      {66008, 0},     {66034, 0},     {66080, 0},     {66081, 3},     {66083, 3},     {66084, 0},
      {66125, 0},     {66126, 2},     {66127, 2},     {66128, 0},     {66300, 1},     {66313, 1},
      {66328, 0},     {66329, 2},     {66330, 2},     {66331, 0},     {66340, 1},     {66345, 1},
      {66349, 1},     {66359, 1},     {66363, 1},     {66364, 0},     {0x80010221u, 0}, {0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(instruments::event_engine_stride(c.event), c.stride) << "event " << c.event;
}

TEST(EngineSelect, KeywordsAreTriedInOrderBeforeAnyComment) {
  // Called directly, so a null pointer can be tried too. "2 1" gives 1 because 1 is looked for
  // first, and "2 # 1" gives 2 because the 1 lies in the comment.
  struct Case {
    const char* parameters;
    int engine;
  } cases[] = {
      {nullptr, 1}, {"", 1},    {"2", 2},      {"3", 3},   {"4", 4},       {"1 2", 1}, {"2 1", 1},
      {"4 3", 3},   {"#2", 1},  {"/2", 1},     {"'2", 1},  {"2 # 1", 2},   {"12", 1},  {"engine", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(instruments::selected_engine(c.parameters), c.engine) << (c.parameters ? c.parameters : "(null)");
  }
}

// A small gauge of needles built here, for the walk's guards: the walk
// keeps the first records it sees under a name as that gauge's declared
// numbers and leaves records of another shape, or too many numbers, alone.
struct TestGauge {
  explicit TestGauge(const char* name, int needles, std::uint32_t first_token, const char* parameters) {
    // Both vectors get their final size before any address is taken, since the headers point into
    // them; growing them later would leave dangling pointers. Copying a TestGauge would leave the
    // copy pointing into the original. At least one needle is required, as the root is the first.
    this->needles.resize(static_cast<std::size_t>(needles));
    lists.resize(this->needles.size());
    for (std::size_t i = 0; i < this->needles.size(); ++i) {
      gauge::GaugeNeedle& n = this->needles[i];
      n.header.kind = gauge::kNeedle;
      n.source.token = first_token + static_cast<std::uint32_t>(i);
      // Chains the needles one below the other, each list holding one child and a null terminator.
      // The last needle gets no list at all, so its `next` is null.
      lists[i] = {i + 1 < this->needles.size() ? &this->needles[i + 1].header : nullptr, nullptr};
      n.header.next = i + 1 < this->needles.size() ? lists[i].data() : nullptr;
    }
    root_slot = &this->needles[0].header;
    rects[0].kind = gauge::kMouseParent;
    rects[1].kind = gauge::kMouseChild;
    // One knob event beside the needles, to show whether the walk moves the rectangles together
    // with the tree or leaves both alone.
    rects[1].key_event = keyevent::kEgtReferenceUp;
    rects[2].kind = gauge::kMouseEndOfParent;
    rects[3].kind = gauge::kMouseEndOfList;
    header.name = name;
    header.root = &root_slot;
    header.mouse_rects = rects;
    // The cast only fits the field's type. The text is a string literal, so nothing may write
    // through this pointer.
    header.parameters = const_cast<char*>(parameters);
  }
  std::vector<std::uint32_t> tokens() const {
    std::vector<std::uint32_t> out;
    for (const gauge::GaugeNeedle& n : needles) out.push_back(n.source.token);
    return out;
  }

  std::vector<gauge::GaugeNeedle> needles;
  std::vector<std::array<gauge::ElementHeader*, 2>> lists;
  gauge::ElementHeader* root_slot = nullptr;
  gauge::MouseRect rects[4] = {};
  gauge::GaugeHeader header{};
};

TEST(EngineSelect, TheWalkMovesFromTheDeclaredNumbersAndLeavesOtherShapesAlone) {
  const std::uint32_t egt = simvar::kExhaustGasTemperature;
  // Both needles' numbers, egt and egt + 1, lie in the same block, so each moves by 39.
  const std::uint32_t moved = egt + kEngineBlock;  // engine 2
  {
    // This gauge must be walked first: it sets the declared numbers kept under "Walk shapes",
    // against which the three-needle gauge of the same name is judged below.
    TestGauge declared("Walk shapes", 2, egt, "2");
    instruments::engine_select_walk(&declared.header);
    EXPECT_EQ(declared.tokens(), (std::vector<std::uint32_t>{moved, moved + 1}));
    EXPECT_EQ(declared.rects[1].key_event, keyevent::kEgtReferenceUpEngine2);
    // The same records walked again for engine 2 stay on engine 2; for
    // engine 1 they go back to the declared numbers.
    instruments::engine_select_walk(&declared.header);
    EXPECT_EQ(declared.tokens(), (std::vector<std::uint32_t>{moved, moved + 1}));
    // Null parameters select engine 1, the only way to see whether the original numbers are still
    // known after a move.
    declared.header.parameters = nullptr;
    instruments::engine_select_walk(&declared.header);
    EXPECT_EQ(declared.tokens(), (std::vector<std::uint32_t>{egt, egt + 1}));
    EXPECT_EQ(declared.rects[1].key_event, keyevent::kEgtReferenceUp);
  }
  {
    // Parameters ask for engine 2, so unchanged tokens mean the walk refused the tree and not that
    // there was nothing to move.
    TestGauge other_shape("Walk shapes", 3, egt, "2");
    instruments::engine_select_walk(&other_shape.header);
    EXPECT_EQ(other_shape.tokens(), (std::vector<std::uint32_t>{egt, egt + 1, egt + 2})) << "a tree of another shape";
  }
  {
    // Under a name of its own, so the count is what stops the walk and not a different shape. The
    // knob event is checked as well: a refused gauge must not end up half moved.
    TestGauge too_many("Walk many", 20, egt, "2");
    instruments::engine_select_walk(&too_many.header);
    EXPECT_EQ(too_many.tokens()[0], egt) << "more numbers than the record keeps";
    EXPECT_EQ(too_many.rects[1].key_event, keyevent::kEgtReferenceUp);
  }
  {
    TestGauge unknown_kind("Walk kinds", 2, egt, "2");
    // The unknown kind sits below a good needle, and the good needle must stay put too: the walk
    // has to judge the whole tree before it changes any number.
    unknown_kind.needles[1].header.kind = 9;
    instruments::engine_select_walk(&unknown_kind.header);
    EXPECT_EQ(unknown_kind.needles[0].source.token, egt) << "an element of unknown kind";
  }
  // Passes simply by returning: a null header must be tolerated.
  instruments::engine_select_walk(nullptr);
}

// ---------------------------------------------------------------------------
// Outside air temperature.

TEST_F(EngineGaugesTest, TemperatureTextInEitherUnit) {
  const int p = placed("Digital_IOAT");
  // Unit 0 shows Fahrenheit, 1 and 2 Celsius. Rounding comes before the width test: -99.4 still
  // fits as -99, while -99.6 would be -100, a fourth character, and turns into dashes. In
  // Fahrenheit the limit applies after conversion: -73.2 gives -99.76. The literals are split
  // after \xB0 because F and C are hex digits and would be read as part of the escape.
  struct Case {
    double celsius, unit;
    const char* text;
  } cases[] = {
      {15, 0, " 59 \xB0" "F"},
      {15, 1, " 15 \xB0" "C"},
      {15, 2, " 15 \xB0" "C"},
      {-40, 0, "-40 \xB0" "F"},
      {-40, 1, "-40 \xB0" "C"},
      {0, 1, "  0 \xB0" "C"},
      {-99.4, 1, "-99 \xB0" "C"},
      {-99.6, 1, "--- \xB0" "C"},
      {999.4, 1, "999 \xB0" "C"},
      {999.6, 1, "--- \xB0" "C"},
      {-73.0, 0, "-99 \xB0" "F"},   // -99.4 F
      {-73.2, 0, "--- \xB0" "F"},   // -99.76 F
      {537.4, 0, "999 \xB0" "F"},   // 999.32 F
      {537.6, 0, "--- \xB0" "F"},   // 999.68 F
      {1e300, 1, "--- \xB0" "C"},
      {-1e300, 0, "--- \xB0" "F"},
      {INFINITY, 1, "--- \xB0" "C"},
      {NAN, 1, "--- \xB0" "C"},
      {NAN, 0, "--- \xB0" "F"},
  };
  for (const Case& c : cases) {
    host->variables().pin(simvar::kOutsideAirTemperature, c.celsius);
    host->variables().pin(simvar::kUnitsSelector, c.unit);
    host->update();
    const std::vector<char>& text = element(p, 1).text;
    // Six characters and the terminator. It stops the test before the comparison reads a buffer of
    // another size as a string.
    ASSERT_EQ(text.size(), 7u);
    EXPECT_STREQ(text.data(), c.text) << c.celsius << " unit " << c.unit;
    // A value that is not a number never equals itself, so this comparison would fail even when
    // the routine passes it on unchanged.
    if (!std::isnan(c.celsius)) {
      // Stays in Celsius whatever the unit shown: 15 with unit 0 gives the text for 59 but a
      // change number of 15.
      EXPECT_EQ(element(p, 1).change, c.celsius) << "the change number is the temperature";
    }
  }
}

TEST_F(EngineGaugesTest, TemperatureTextNeverPassesItsBuffer) {
  // The routine called on a copy of the element whose buffer has guard bytes
  // after the host's max length + 1.
  const auto declared = record<gauge::GaugeString>(placed("Digital_IOAT"), 1);
  // Beside an ordinary reading these are values with too many digits for the text: just past
  // either limit after rounding, and 1e300, which would run to hundreds of digits if it were
  // printed in full.
  for (const double celsius : {15.0, -99.6, 999.6, -1e300, 1e300, static_cast<double>(NAN), -12345.0}) {
    for (const double unit : {0.0, 1.0}) {
      gauge::GaugeString s = declared;
      char buffer[32];
      std::memset(buffer, '#', sizeof buffer);
      s.text = buffer;
      // The values go straight into the record's sources, as the routine is called without a host
      // update to fill them in.
      s.source[0].value.f = celsius;
      s.source[1].value.f = unit;
      bench::call_module(s.routine, &s);
      EXPECT_LE(std::strlen(buffer), 6u) << celsius << " unit " << unit;
      // Six characters and a terminator fill bytes 0 to 6, so every byte from 7 on must still hold
      // the filler.
      for (std::size_t i = 7; i < sizeof buffer; ++i) {
        ASSERT_EQ(buffer[i], '#') << celsius << " unit " << unit << ": byte " << i << " written";
      }
    }
  }
}

}  // namespace
}  // namespace bench_test
