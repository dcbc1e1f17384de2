// The art generator's drawings, read back at pixels: every listed bitmap
// draws something at its size; dial marks lie where the needle points;
// cards are graduated every 5 degrees and numbered every 30; lamps light in
// their colour; knobs point at their position; strips carry their digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "framework/needle_angle.h"
#include "tools/art/art.h"
#include "tools/resource_lists.h"
#include "tests/tools/pixels.h"

namespace {

using namespace art_test;

art::Picture draw(int width, int height, art::Drawing drawing) {
  return art::draw_bitmap(tools::bitmap(1, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), drawing));
}

// The pixel `radius` from (cx, cy) at `degrees` clockwise from pointing right.
Rgb along(const art::Picture& p, double cx, double cy, double degrees, double radius) {
  const double a = degrees * kPi / 180;
  return at(p, static_cast<int>(cx + radius * std::cos(a)), static_cast<int>(cy + radius * std::sin(a)));
}

TEST(Art, EveryListedBitmapDrawsSomethingAtItsSize) {
  for (const tools::ModuleResources& module : tools::all_module_resources()) {
    for (const tools::ResourceEntry& e : module.entries) {
      if (e.type != tools::ResourceType::kBitmap) continue;
      const art::Picture p = art::draw_bitmap(e);
      ASSERT_EQ(p.width, e.width) << module.module << " " << e.id;
      ASSERT_EQ(p.height, e.height) << module.module << " " << e.id;
      // Windows and whole bars are one colour by design; so are an empty
      // readout and a lamp too small for a border.
      const art::Family family = e.drawing.family;
      if (family == art::Family::kWindow || (family == art::Family::kBar && !e.drawing.on) ||
          (family == art::Family::kReadout && e.drawing.text[0] == '\0') || std::min(e.width, e.height) < 4)
        continue;
      std::set<int> colours;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
          const Rgb c = at(p, x, y);
          colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
      EXPECT_GE(colours.size(), 2u) << module.module << " bitmap " << e.id << " is one flat colour";
    }
  }
}

TEST(Art, ADialWithoutATableIsMarkedWhereItsRoutineTurnsTheNeedle) {
  // Drawn pointing up; 3 degrees a unit: 0 at the top, 30 to the right,
  // 60 at the bottom.  Graduations every 10, numbers every 30.
  static constexpr gauge::DialScale kTurned{.pivot_x = 100, .pivot_y = 100, .points = {}, .first = 0, .last = 100,
                                            .minor_step = 10, .major_step = 10, .number_step = 30,
                                            .rotation_at_zero = 0, .degrees_per_unit = 3, .drawn_at = -90};
  const art::Picture p = draw(200, 200, art::dial(kTurned));
  const double ring = 0.94 * 99;
  for (double value = 0; value <= 100; value += 10) {
    const double mark = -90 + 3 * value;
    EXPECT_TRUE(ink(along(p, 100, 100, mark, ring * 0.95))) << "graduation " << value;
    EXPECT_FALSE(ink(along(p, 100, 100, mark + 15, ring * 0.95))) << "between graduations after " << value;
  }
}

TEST(Art, CompassCardsAreGraduatedEveryFiveDegreesAndNumberedEveryThirty) {
  const art::Picture p = draw(200, 200, art::compass_card());
  const double r = 99.5;
  for (int heading = 0; heading < 360; heading += 5) {
    const double screen = heading - 90;  // headings clockwise from the top
    EXPECT_TRUE(ink(along(p, 100, 100, screen, r * 0.95))) << "graduation " << heading;
    EXPECT_FALSE(ink(along(p, 100, 100, screen + 2.5, r * 0.95))) << "between " << heading << " and the next";
  }
  for (int heading = 0; heading < 360; heading += 30) {
    // Some ink of the number inside the graduations, on its heading.
    int seen = 0;
    for (double radius = r * 0.55; radius < r * 0.74; radius += 1)
      for (double side = -6; side <= 6; side += 1) {
        const Rgb c = along(p, 100, 100, heading - 90 + side * 0.8, radius);
        seen += c.sum() > 3 * 0x90;
      }
    EXPECT_GT(seen, 5) << "number at " << heading;
  }
  // North, at the top, stands out in orange.
  int orange = 0;
  for (int y = 20; y < 50; ++y)
    for (int x = 90; x < 110; ++x) {
      const Rgb c = at(p, x, y);
      orange += c.r > 200 && c.g > 100 && c.g < 180 && c.b < 90;
    }
  EXPECT_GT(orange, 10);
}

TEST(Art, LampsLightInTheirColourAndDarkOnesStayDim) {
  struct Case {
    art::LampColour colour;
    const char* what;
    int Rgb::*strongest;
  } cases[] = {
      {art::kGreen, "green", &Rgb::g},
      {art::kBlue, "blue", &Rgb::b},
      {art::kRed, "red", &Rgb::r},
      {art::kAmber, "amber", &Rgb::r},
  };
  for (const Case& c : cases) {
    const Rgb lit = at(draw(40, 20, art::lamp("", art::kLit, c.colour)), 20, 10);
    const Rgb dark = at(draw(40, 20, art::lamp("", art::kDark, c.colour)), 20, 10);
    EXPECT_GT(lit.sum(), dark.sum() * 2) << c.what;
    EXPECT_GE(lit.*c.strongest, std::max({lit.r, lit.g, lit.b})) << c.what;
    EXPECT_GE(dark.*c.strongest, std::max({dark.r, dark.g, dark.b})) << c.what << " keeps its tint when dark";
  }
}

TEST(Art, KnobsPointAtTheirPosition) {
  for (int position = -4; position < 4; ++position) {
    const art::Picture p = draw(64, 64, art::knob(position));
    const double mark = position * 45 - 90;
    const Rgb on = along(p, 32, 32, mark, 18), off = along(p, 32, 32, mark + 180, 18);
    EXPECT_TRUE(on.r > 0xF0 && on.g > 0xF0 && on.b > 0xF0) << "position " << position;
    EXPECT_FALSE(off.r > 0xF0 && off.g > 0xF0 && off.b > 0xF0) << "position " << position;
  }
}

TEST(Art, DigitStripsCarryTenDigitsAndTheFirstAgainAtTheirPitch) {
  const art::Picture p = draw(12, 187, art::digit_strip(17));
  for (int digit = 0; digit <= 10; ++digit) {
    int seen = 0;
    for (int y = digit * 17 + 2; y < digit * 17 + 15; ++y)
      for (int x = 0; x < 12; ++x) seen += ink(at(p, x, y));
    EXPECT_GT(seen, 6) << "step " << digit;
  }
}

TEST(Art, NeedlesRunFromTheirPivotToTheFarEdgeOnTheColourKey) {
  struct Case {
    const char* what;
    int width, height, pivot_x, pivot_y;
    int tip_x, tip_y;  // a pixel near the tip
  } cases[] = {
      {"long to the right", 142, 21, 15, 11, 135, 11},
      {"long to the left", 60, 10, 55, 5, 5, 5},
      {"up from near the bottom", 16, 80, 8, 70, 8, 6},
  };
  for (const Case& c : cases) {
    const art::Picture p = draw(c.width, c.height, art::needle(c.pivot_x, c.pivot_y));
    EXPECT_TRUE(ink(at(p, c.tip_x, c.tip_y))) << c.what;
    EXPECT_EQ(at(p, 0, 0).sum(), 0) << c.what << ": the corner is the colour key";
    EXPECT_NE(at(p, c.pivot_x, c.pivot_y).sum(), 0) << c.what << ": the hub";
  }
}

TEST(Art, DualDialsAreMarkedOnEachHalfWhereThatHalfsNeedlePoints) {
  // Two needles of one face, about pivots 83 and 82 pixels short of the
  // middle: the left one sweeps up its right side as the value falls, the
  // right one up its left side as the value rises.  Graduations every 10.
  static constexpr gauge::ScalePoint kLeft[] = {{106, 93, 100}, {107, 214, 0}};
  static constexpr gauge::ScalePoint kRight[] = {{108, 212, 0}, {108, 92, 100}};
  static constexpr gauge::DialScale kLeftScale{.pivot_x = 65, .pivot_y = 152, .points = kLeft, .first = 0,
                                               .last = 100, .minor_step = 10, .major_step = 50, .number_step = 0};
  static constexpr gauge::DialScale kRightScale{.pivot_x = 232, .pivot_y = 150, .points = kRight, .first = 0,
                                                .last = 100, .minor_step = 10, .major_step = 50, .number_step = 0};
  const art::Picture p = draw(300, 300, art::dual_dial(kLeftScale, kRightScale));
  for (const gauge::DialScale* s : {&kLeftScale, &kRightScale}) {
    gauge::Nonlinearity table[2] = {};
    for (int i = 0; i < 2; ++i) table[i] = {s->points[i].x, s->points[i].y, s->points[i].value, 0, 0};
    const double cx = s->pivot_x, cy = s->pivot_y, to_middle = std::fabs(150 - cx);
    // Ink along a direction, out where the graduations are.
    const auto inked = [&](double degrees) {
      int seen = 0;
      for (double r = to_middle * 0.7; r < to_middle * 0.97; r += 0.5) seen += ink(along(p, cx, cy, degrees, r));
      return seen;
    };
    for (double value = 0; value <= 100; value += 10) {
      const double mark = gauge::needle_angle(table, 2, value, cx, cy);
      EXPECT_GT(inked(mark), 2) << "pivot " << cx << ": graduation " << value;
      if (value < 100) {
        const double next = gauge::needle_angle(table, 2, value + 10, cx, cy);
        const double between = mark + (std::fmod(next - mark + 540, 360) - 180) / 2;
        EXPECT_EQ(inked(between), 0) << "pivot " << cx << ": between " << value << " and the next";
      }
    }
  }
}

}  // namespace

namespace {

// Ink on a face within [inner, outer] of a pivot, left of the middle line
// and above the half's label.
int ink_about(const art::Picture& p, double cx, double cy, double inner, double outer) {
  int n = 0;
  for (int y = 0; y < 235; ++y)
    for (int x = 0; x < 148; ++x) {
      const double r = std::hypot(x - cx, y - cy);
      n += r >= inner && r <= outer && ink(at(p, x, y));
    }
  return n;
}

TEST(Art, TheTemperatureHalvesAreNumberedInsideTheirGraduations) {
  // EGT (face 1060) and oil temperature (face 1370): pivot (65, 152), the
  // graduations about 78 pixels out, their numbers inside them.
  for (const int face : {1060, 1370}) {
    const art::Picture p = instrument_bitmap(face);
    EXPECT_GT(ink_about(p, 65, 152, 25, 62), 60) << "face " << face << " has no numbers";
  }
}

TEST(Art, MarksWhereAScaleIsPressedTogetherDoNotRunIntoABlock) {
  // Fuel flow (face 290, pivot (232, 153)) packs 0 to 60 into 14 degrees:
  // along its graduations' ring between the 0 and the 30 there is face
  // showing, not a hatched block of minor marks.
  const art::Picture p = instrument_bitmap(290);
  int longest_gap = 0, gap = 0;
  for (double degrees = 118.3; degrees <= 123.6; degrees += 0.1) {
    const double a = degrees * kPi / 180;
    const bool marked = ink(at(p, int(std::lround(232 + 73 * std::cos(a))), int(std::lround(153 + 73 * std::sin(a)))));
    gap = marked ? 0 : gap + 1;
    longest_gap = std::max(longest_gap, gap);
  }
  EXPECT_GT(longest_gap, 30) << "tenths of a degree without a mark between 0 and 30";
}

TEST(Art, AVerticalSpeedsFoldedEndsArePrintedOnce) {
  // Vertical speed (face 320, pivot (78, 78)): the climb and descent stops
  // meet at the right; their "20" is printed once, across the horizontal,
  // not twice one over the other.  Rows with ink in the numbers' band there
  // make one run.
  const art::Picture p = instrument_bitmap(320);
  int runs = 0;
  bool inked_before = false;
  for (int y = 50; y <= 106; ++y) {
    bool inked = false;
    for (int x = 108; x <= 132; ++x) inked = inked || ink(at(p, x, y));
    runs += inked && !inked_before;
    inked_before = inked;
  }
  EXPECT_EQ(runs, 1);
}

}  // namespace
