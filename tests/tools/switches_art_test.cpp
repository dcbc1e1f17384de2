// The switches' pictures, read back at pixels where a pilot looks: toggles
// up when on, rockers showing the legend of their state, the magneto key and
// the fuel valve's handle pointing at the label of their position and that
// label alone lit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/art/art.h"
#include "tools/resource_lists.h"
#include "tests/tools/pixels.h"

namespace {

using namespace art_test;

bool white(Rgb c) { return c.r >= 0xE0 && c.g >= 0xE0 && c.b >= 0xE0; }
bool amber(Rgb c) { return c.r >= 0xE0 && c.g >= 0xA0 && c.g < 0xE0 && c.b < 0x90; }
bool metal(Rgb c) { return c.r + c.g + c.b > 3 * 0x80; }
bool key(Rgb c) { return c.r + c.g + c.b == 0; }

template <typename Test>
int count(const art::Picture& p, int x0, int y0, int width, int height, Test test) {
  int n = 0;
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x) n += test(at(p, x, y));
  return n;
}

// The pixel `radius` from (cx, cy), `degrees` clockwise from straight up.
Rgb toward(const art::Picture& p, double cx, double cy, double degrees, double radius) {
  const double a = degrees * kPi / 180;
  return at(p, static_cast<int>(std::lround(cx + radius * std::sin(a))),
            static_cast<int>(std::lround(cy - radius * std::cos(a))));
}

TEST(SwitchesArt, TogglesAreUpWhenOn) {
  const struct {
    const char* what;
    int off, on;
    int x, y, width, height;  // the lever's box
  } toggles[] = {
      {"a light switch", 2110, 2111, 0, 20, 12, 44},
      {"nav/GPS", 360, 361, 9, 10, 12, 16},
      {"radio altimeter", 190, 200, 3, 11, 10, 23},
  };
  for (const auto& t : toggles) {
    for (bool on : {false, true}) {
      const art::Picture p = instrument_bitmap(on ? t.on : t.off);
      const int cx = t.x + t.width / 2;
      EXPECT_EQ(metal(at(p, cx, t.y + 2)), on) << t.what << (on ? " on" : " off") << ": the lever's top end";
      EXPECT_EQ(metal(at(p, cx, t.y + t.height - 3)), !on) << t.what << (on ? " on" : " off") << ": its bottom end";
    }
  }
  // The light switch icons leave the face's labels showing above them.
  const art::Picture icon = instrument_bitmap(2111);
  EXPECT_EQ(count(icon, 0, 0, 12, 20, [](Rgb c) { return !key(c); }), 0);
}

// A toggle leaves its corners on the colour key: the face around it shows
// as the face is lit, where a plate of its own would stand out dark at
// night under the panel lights.
TEST(SwitchesArt, TogglesLeaveTheFaceAroundThemShowing) {
  const int radio_toggles[] = {1080, 1081, 140, 141, 1020, 1021, 1320, 1321};
  for (const int id : radio_toggles) {
    const art::Picture p = avionics_bitmap(id);
    for (const auto& [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
      EXPECT_TRUE(key(at(p, x, y))) << "bitmap " << id << " at " << x << ", " << y;
    EXPECT_GT(count(p, 0, 0, p.width, p.height, [](Rgb c) { return !key(c); }), 0) << "bitmap " << id << " drew nothing";
  }
}

TEST(SwitchesArt, RockersShowTheLegendOfTheirState) {
  const struct {
    int bitmap;
    int x, y, width, height;
    bool on;
  } rockers[] = {
      {2020, 17, 13, 15, 50, false}, {2020, 32, 13, 15, 50, false},  // both off
      {2021, 17, 13, 15, 50, false}, {2021, 32, 13, 15, 50, true},   // battery on
      {2022, 17, 13, 15, 50, true},  {2022, 32, 13, 15, 50, false},  // alternator on
      {2023, 17, 13, 15, 50, true},  {2023, 32, 13, 15, 50, true},
      {1260, 20, 14, 27, 44, false}, {1261, 20, 14, 27, 44, true},
  };
  // The half in effect lit red with a light legend; the other in shadow,
  // its legend dull.
  const auto lit_red = [](Rgb c) { return c.r >= 0x90 && c.g < 0x60 && c.b < 0x60; };
  const auto light = [](Rgb c) { return c.r >= 0xC0 && c.g >= 0xC0 && c.b >= 0xC0; };
  for (const auto& r : rockers) {
    const art::Picture p = instrument_bitmap(r.bitmap);
    const int half = r.height / 2;
    const std::string what = std::to_string(r.bitmap) + " at x " + std::to_string(r.x);
    const int area = r.width * half;
    const int upper_red = count(p, r.x, r.y, r.width, half, lit_red);
    const int lower_red = count(p, r.x, r.y + half, r.width, half, lit_red);
    EXPECT_GT(r.on ? upper_red : lower_red, area / 2) << what << ": the half in effect is lit";
    EXPECT_EQ(r.on ? lower_red : upper_red, 0) << what << ": the other is in shadow";
    const int upper_legend = count(p, r.x, r.y, r.width, half, light);
    const int lower_legend = count(p, r.x, r.y + half, r.width, half, light);
    EXPECT_GT(r.on ? upper_legend : lower_legend, 4) << what << ": the legend in effect stands out";
    EXPECT_EQ(r.on ? lower_legend : upper_legend, 0) << what << ": the other stays dull";
  }
}

TEST(SwitchesArt, TheMagnetoKeyPointsAtItsLitLabel) {
  // The lock's middle and the key's reach; the labels' boxes.
  constexpr double kCx = 23 + 26, kCy = 32 + 26, kReach = 25.5 * 0.8;
  const struct {
    int angle;
    int x, y, width, height;
  } positions[] = {{-70, 4, 40, 20, 10}, {-35, 22, 22, 12, 10}, {0, 43, 15, 12, 10}, {35, 60, 22, 22, 10},
                   {70, 71, 40, 26, 10}};
  for (int shown = 0; shown < 5; ++shown) {
    const art::Picture p = instrument_bitmap(1251 + shown);
    for (int other = 0; other < 5; ++other) {
      const auto& o = positions[other];
      const bool here = other == shown;
      EXPECT_EQ(white(toward(p, kCx, kCy, o.angle, kReach)), here) << "picture " << shown << ", toward " << other;
      EXPECT_EQ(count(p, o.x, o.y, o.width, o.height, amber) > 0, here) << "picture " << shown << ", label " << other;
    }
  }
  // The face alone: no key, nothing lit.
  const art::Picture face = instrument_bitmap(1250);
  for (const auto& o : positions) {
    EXPECT_FALSE(white(toward(face, kCx, kCy, o.angle, kReach)));
    EXPECT_EQ(count(face, o.x, o.y, o.width, o.height, amber), 0);
  }
}

TEST(SwitchesArt, TheFuelValvePointsAtItsLitLabel) {
  constexpr double kCx = 13 + 18, kCy = 18 + 18, kReach = 17.5 * 0.7;
  const struct {
    const char* what;
    int bitmap, angle;
    int x, y, width, height;  // its label
  } positions[] = {{"OFF", 430, 180, 16, 57, 30, 10}, {"BOTH", 431, 0, 14, 4, 34, 11}, {"L", 432, 270, 1, 30, 11, 12},
                   {"R", 433, 90, 50, 30, 11, 12}};
  for (const auto& shown : positions) {
    const art::Picture p = instrument_bitmap(shown.bitmap);
    for (const auto& other : positions) {
      const bool here = &other == &shown;
      EXPECT_EQ(white(toward(p, kCx, kCy, other.angle, kReach)), here) << shown.what << ", toward " << other.what;
      EXPECT_EQ(count(p, other.x, other.y, other.width, other.height, amber) > 0, here)
          << shown.what << ", label " << other.what;
    }
  }
}

}  // namespace
