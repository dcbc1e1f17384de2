// The plates and the controls' drawings, read back at pixels: trim wheels
// turn a fifth of a ridge a picture and fill their slots; the flap, cowl
// flap and trim plates are marked where the gauges' sliders stop; lever
// knobs carry their colours; markers point their way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/art/art.h"
#include "tools/resource_lists.h"
#include "tests/tools/pixels.h"

namespace {

using namespace art_test;

bool key(Rgb c) { return c.sum() == 0; }

art::Picture draw(int width, int height, art::Drawing drawing) {
  return art::draw_bitmap(
      tools::bitmap(1, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), drawing));
}

// Middles of the dark ridges along the wheel's middle line, away from its
// ends; `along_x` when the wheel turns across the picture.
std::vector<double> ridges(const art::Picture& p, bool along_x) {
  const int length = along_x ? p.width : p.height;
  const auto dark = [&](int i) {
    const Rgb c = along_x ? at(p, i, p.height / 2) : at(p, p.width / 2, i);
    return c.sum() < 3 * 0x30;
  };
  std::vector<double> middles;
  for (int i = length / 4; i < 3 * length / 4; ++i) {
    if (!dark(i) || dark(i - 1)) continue;
    int end = i;
    while (end + 1 < length && dark(end + 1)) ++end;
    middles.push_back((i + end) / 2.0);
  }
  return middles;
}

TEST(ControlsArt, TrimWheelRidgesAdvanceAFifthOfARidgeEachPicture) {
  const struct {
    const char* what;
    int width, height;
    bool along_x;
  } wheels[] = {{"across", 53, 28, true}, {"up and down", 27, 55, false}};
  for (const auto& w : wheels) {
    const std::vector<double> first = ridges(draw(w.width, w.height, art::trim_wheel(0)), w.along_x);
    ASSERT_GE(first.size(), 2u) << w.what;
    const double pitch = first[1] - first[0];
    EXPECT_GE(pitch, 5) << w.what << ": ridges far enough apart to tell a fifth";
    for (int step = 1; step <= 5; ++step) {
      const std::vector<double> now = ridges(draw(w.width, w.height, art::trim_wheel(step)), w.along_x);
      for (double ridge : first) {
        const double expected = ridge + std::fmod(step * pitch / 5, pitch);
        if (expected > now.back() + 0.5) continue;  // moved out of the part looked at
        const bool found =
            std::any_of(now.begin(), now.end(), [&](double r) { return std::fabs(r - expected) <= 0.5; });
        EXPECT_TRUE(found) << w.what << ", step " << step << ": the ridge at " << ridge << " should be at " << expected;
      }
    }
  }
}

TEST(ControlsArt, TrimWheelPicturesFillTheSlotOfTheirPlate) {
  const struct {
    int plate, first_picture;
  } trims[] = {{1410, 1441}, {1450, 1481}};
  for (const auto& t : trims) {
    const art::Picture plate = instrument_bitmap(t.plate);
    for (int picture = t.first_picture; picture < t.first_picture + 5; ++picture) {
      const art::Picture wheel = instrument_bitmap(picture);
      ASSERT_EQ(wheel.width, plate.width);
      ASSERT_EQ(wheel.height, plate.height);
      int drawn = 0, beside_the_slot = 0, slot_left_open = 0;
      for (int y = 0; y < plate.height; ++y)
        for (int x = 0; x < plate.width; ++x) {
          const bool over_slot = at(plate, x, y).sum() < 3 * 0x20;  // the slot's dark inside
          const bool wheel_drawn = !key(at(wheel, x, y));
          drawn += wheel_drawn;
          beside_the_slot += wheel_drawn && !over_slot;
          slot_left_open += over_slot && !wheel_drawn;
        }
      EXPECT_GT(drawn, plate.width * plate.height / 4) << picture;
      EXPECT_EQ(beside_the_slot, 0) << picture << ": wheel pixels outside its plate's slot";
      EXPECT_EQ(slot_left_open, 0) << picture << ": slot pixels the wheel leaves open";
    }
  }
}

// Ink in the rows [y0, y1] of the columns [x0, x1].
int ink_in(const art::Picture& p, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y <= std::min(p.height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(p.width - 1, x1); ++x) n += ink(at(p, x, y));
  return n;
}

TEST(ControlsArt, PlatesAreMarkedWhereTheSlidersStop) {
  // Flaps: the bar (9 high at y 14) moves 50 / 16384 pixels a unit; the
  // stops a third of 16383 apart carry UP, 10, 20, FULL to its left.
  const art::Picture flaps = instrument_bitmap(1140);
  for (int stop = 0; stop <= 3; ++stop) {
    const double middle = 14 + 4.5 + 16383.0 * stop / 3 * 50 / 16384;
    const int row = static_cast<int>(middle);
    EXPECT_GT(ink_in(flaps, 0, 15, row - 2, row + 2), 4) << "flap stop " << stop;
    if (stop < 3) {
      const double between = middle + 50.0 / 6;
      EXPECT_EQ(ink_in(flaps, 0, 15, static_cast<int>(between), static_cast<int>(between)), 0) << "after stop " << stop;
    }
  }
  // Cowl flaps: the marker (11 high at y 58) rises 58 pixels from closed to
  // open; a mark left of its track at each quarter, none between.
  const art::Picture cowl = instrument_bitmap(1270);
  for (double open = 0; open <= 1; open += 0.25) {
    const int middle = static_cast<int>(58 + 5.5 - 58 * open);
    EXPECT_TRUE(ink(at(cowl, 31, middle))) << "cowl flaps " << open;
    EXPECT_FALSE(ink(at(cowl, 31, middle + 4))) << "below cowl flaps " << open;
  }
  // Trims: the pointers' tips at no trim, rudder (9 wide at x 36) pointing
  // up, elevator (9 high at y 33) pointing left, each at its longest mark.
  const art::Picture rudder = instrument_bitmap(1410), elevator = instrument_bitmap(1450);
  EXPECT_GT(ink_in(rudder, 40, 40, 33, 39), 4);
  EXPECT_EQ(ink_in(rudder, 38, 39, 33, 39) + ink_in(rudder, 41, 42, 33, 39), 0);
  EXPECT_GT(ink_in(elevator, 31, 34, 37, 37), 2);
  EXPECT_EQ(ink_in(elevator, 31, 34, 35, 36) + ink_in(elevator, 31, 34, 38, 39), 0);
}

TEST(ControlsArt, LeverKnobsInTheirColoursOverTheirShafts) {
  const struct {
    const char* what;
    art::LeverKnob knob;
    int width, height;
    std::optional<int Rgb::*> strongest;  // none: black
  } levers[] = {
      {"throttle", art::LeverKnob::kThrottle, 55, 57, std::nullopt},
      {"propeller", art::LeverKnob::kPropeller, 56, 56, &Rgb::b},
      {"mixture", art::LeverKnob::kMixture, 54, 59, &Rgb::r},
  };
  for (const auto& l : levers) {
    const art::Picture p = draw(l.width, l.height, art::lever(l.knob));
    const Rgb knob = at(p, l.width / 2 - 6, 10);
    EXPECT_FALSE(key(knob)) << l.what << ": the knob is not the colour key";
    if (l.strongest) {
      EXPECT_GT(knob.**l.strongest * 2, knob.sum()) << l.what;
    } else {
      EXPECT_LT(knob.sum(), 3 * 0x40) << l.what << " is black";
    }
    EXPECT_FALSE(key(at(p, l.width / 2, l.height - 1))) << l.what << ": the shaft reaches the bottom";
    EXPECT_TRUE(key(at(p, 2, l.height - 1))) << l.what << ": beside the shaft the panel shows";
  }
}

TEST(ControlsArt, MarkersPointTheirWay) {
  // On 11 x 11: the middle of the tip's side drawn, that side's corner on
  // the colour key, the far side drawn out to near its corner.
  const struct {
    const char* what;
    art::Pointing pointing;
    int tip_x, tip_y, corner_x, corner_y, base_x, base_y;
  } markers[] = {
      {"left", art::Pointing::kLeft, 1, 5, 0, 0, 9, 1},
      {"right", art::Pointing::kRight, 9, 5, 10, 0, 1, 1},
      {"up", art::Pointing::kUp, 5, 1, 0, 0, 1, 9},
      {"down", art::Pointing::kDown, 5, 9, 0, 10, 1, 1},
  };
  for (const auto& m : markers) {
    const art::Picture p = draw(11, 11, art::marker(m.pointing));
    EXPECT_TRUE(ink(at(p, 5, 5))) << m.what;
    EXPECT_FALSE(key(at(p, m.tip_x, m.tip_y))) << m.what;
    EXPECT_TRUE(key(at(p, m.corner_x, m.corner_y))) << m.what;
    EXPECT_FALSE(key(at(p, m.base_x, m.base_y))) << m.what;
  }
}

}  // namespace
