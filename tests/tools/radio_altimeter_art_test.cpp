// The radio altimeter's art, read back at pixels from the module's own
// rows: a mark through every point of the needles' table within the scale
// (and none for the point beyond it), graduations every 10 ft where the
// scale is open and every 100 ft where it is compressed, OFF at the top,
// the knob under the mouse rectangles' halves, the bezel open over the
// dial and the knob, the bug at the marker's far end.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "framework/needle_angle.h"
#include "instruments/scales.h"
#include "tools/art/art.h"
#include "tools/resource_lists.h"
#include "tests/tools/pixels.h"

namespace {

using namespace art_test;

class RadioAltimeterArt : public ::testing::Test {
 protected:
  static constexpr double kCx = 151, kCy = 156;
  const gauge::DialScale& scale = instruments::kRadioAltimeterScale;

  // Ink pixels along the needle's direction for a value, between two
  // distances from the pivot.
  int inked(const art::Picture& p, double value, double from, double to) const {
    gauge::Nonlinearity table[std::size(instruments::kRadioAltitudePoints)] = {};
    for (std::size_t i = 0; i < std::size(table); ++i) {
      const gauge::ScalePoint& s = instruments::kRadioAltitudePoints[i];
      table[i] = {s.x, s.y, s.value, 0, 0};
    }
    const double a = gauge::needle_angle(table, std::size(table), value, kCx, kCy) * kPi / 180;
    int seen = 0;
    for (double r = from; r <= to; r += 0.5) {
      seen += ink(at(p, static_cast<int>(std::lround(kCx + r * std::cos(a))), static_cast<int>(std::lround(kCy + r * std::sin(a)))));
    }
    return seen;
  }
  static double metres(double feet) { return feet / instruments::kRadioFeetPerMetre; }
};

TEST_F(RadioAltimeterArt, FaceMarksEveryTablePointWithinTheScaleAndGraduatesBetween) {
  const tools::ResourceEntry& e = instrument_row(10);
  ASSERT_EQ(e.width, 302);
  ASSERT_EQ(e.height, 302);
  const art::Picture face = art::draw_bitmap(e);
  for (const gauge::ScalePoint& s : instruments::kRadioAltitudePoints) {
    if (s.value > scale.last + 1e-9) {
      EXPECT_EQ(inked(face, s.value, 95, 120), 0) << "the point beyond 2500 ft has no mark";
      continue;
    }
    // The point itself lies on its mark, and the mark runs well inside it.
    EXPECT_TRUE(ink(at(face, s.x, s.y))) << "point " << s.x << "," << s.y;
    EXPECT_GT(inked(face, s.value, 98, 116), 20) << s.value * instruments::kRadioFeetPerMetre << " ft";
  }
  // Open below 500 ft: a mark every 10 ft, none halfway between.
  for (double feet : {20.0, 130.0, 370.0, 490.0}) {
    EXPECT_GT(inked(face, metres(feet), 112, 118), 2) << feet << " ft";
    EXPECT_EQ(inked(face, metres(feet + 5), 112, 118), 0) << feet + 5 << " ft";
  }
  // Compressed above it: every 100 ft.
  for (double feet : {700.0, 1200.0, 2300.0}) {
    EXPECT_GT(inked(face, metres(feet), 112, 118), 2) << feet << " ft";
    EXPECT_EQ(inked(face, metres(feet + 50), 112, 118), 0) << feet + 50 << " ft";
  }
  // OFF in red near the top, inside the 0 mark.
  int red = 0;
  for (int y = 60; y < 90; ++y)
    for (int x = 135; x < 170; ++x) {
      const Rgb c = at(face, x, y);
      red += c.r > 0xB0 && c.g < 0x60 && c.b < 0x60;
    }
  EXPECT_GT(red, 20) << "OFF";
}

TEST_F(RadioAltimeterArt, TheKnobLiesUnderTheRectanglesAndTheBezelIsOpenOverDialAndKnob) {
  const art::Picture face = art::draw_bitmap(instrument_row(10));
  const art::Picture bezel = art::draw_bitmap(instrument_row(50));
  const int knob_x = instruments::kDecisionKnobX, knob_y = instruments::kDecisionKnobY;
  const int half = instruments::kDecisionKnobSize / 2;
  // Metal in the middle of each half, not the panel's grey.
  for (const int x : {knob_x + half / 2, knob_x + half + half / 2}) {
    const Rgb c = at(face, x, knob_y + half);
    EXPECT_GT(c.sum(), 3 * 0x60) << "knob half at " << x;
    EXPECT_EQ(at(bezel, x, knob_y + half).sum(), 0) << "the bezel is open over the knob at " << x;
  }
  // Open over the pivot, every table point and the lamp; closed in the
  // corners away from the knob.
  EXPECT_EQ(at(bezel, 151, 156).sum(), 0);
  for (const gauge::ScalePoint& s : instruments::kRadioAltitudePoints) {
    EXPECT_EQ(at(bezel, s.x, s.y).sum(), 0) << s.x << "," << s.y;
  }
  EXPECT_EQ(at(bezel, 117, 67).sum(), 0) << "the lamp";
  for (const auto& [x, y] : {std::pair{4, 4}, std::pair{297, 4}, std::pair{297, 297}}) {
    EXPECT_NE(at(bezel, x, y).sum(), 0) << x << "," << y;
  }
}

TEST_F(RadioAltimeterArt, TheDecisionHeightBugStandsAtTheMarkersFarEnd) {
  const tools::ResourceEntry& e = instrument_row(30);
  ASSERT_EQ(e.width, 132);
  ASSERT_EQ(e.height, 21);
  const art::Picture bug = art::draw_bitmap(e);
  EXPECT_EQ(at(bug, 6, 11).sum(), 0) << "nothing over the pointer's hub";
  EXPECT_EQ(at(bug, 100, 11).sum(), 0) << "nothing along the pointer";
  const Rgb tip = at(bug, 125, 11);
  EXPECT_GT(tip.r, 0xC0);
  EXPECT_GT(tip.g, 0x60);
  EXPECT_LT(tip.b, 0x60) << "amber";
}

}  // namespace
