// Pictures: what each element kind draws from its value, read back at
// pixels of the test dial (needle on its scale points, icon pictures, the
// hidden flag, the colour key, scaling to the placed size, night light),
// then golden pictures of the test dial by day and night and of the example
// panel's radio stack, main window and lower panel, compared with a small
// per-pixel tolerance.
//
// The golden pictures are regenerated, after a change of art or drawing
// made on purpose, by running this test with GAUGE_UPDATE_GOLDEN=1:
//   GAUGE_UPDATE_GOLDEN=1 build/native/tests/bench_tests --gtest_filter='Golden*'
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "bench/output/renderer.h"
#include "bench/front/script.h"
#include "instruments/scales.h"
#include "tests/bench/bench_fixture.h"
#include "tests/modules/scales.h"

namespace bench_test {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb rgb(std::uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)}; }
bool bright(std::uint32_t argb) {
  const Rgb c = rgb(argb);
  return c.r >= 0xF0 && c.g >= 0xF0 && c.b >= 0xF0;
}
// The face's ink: light grey to white, not a coloured arc.
bool bright_ish(std::uint32_t argb) {
  const Rgb c = rgb(argb);
  return c.r >= 0x90 && c.g >= 0x90 && c.b >= 0x90;
}

class RenderTest : public BenchTest {
 protected:
  // The test dial placed (at `width`, 0 for its own size) and updated with
  // its dial value and lamp picture.
  bench::Image dial(double value, double lamp = 0, int width = 0) {
    if (host->placement_count() == 0) host->place("Test_Gauges!Test Dial", std::nullopt, -1, 0, 0, width);
    host->variables().pin(100, value);
    host->variables().pin(101, lamp);
    host->update();
    return renderer().placement(0);
  }
  bench::Renderer& renderer() {
    if (!renderer_) renderer_ = std::make_unique<bench::Renderer>(*host);
    return *renderer_;
  }
  void TearDown() override {
    renderer_.reset();
    BenchTest::TearDown();
  }
  void expect_needle_on_marks(const struct DialCase& dial_case);
  std::unique_ptr<bench::Renderer> renderer_;
};

TEST_F(RenderTest, TheNeedlePointsAtTheScalePointOfItsValue) {
  // Pivot (48, 32); the scale puts 0 below it, 50 to the left, 100 above and
  // holds past 100.  Each row: a pixel on the needle, one on the opposite side.
  struct Case {
    const char* what;
    double value;
    int on_x, on_y, off_x, off_y;
  } cases[] = {
      {"0 straight down", 0, 48, 40, 48, 24},
      {"50 to the left", 50, 42, 32, 56, 32},
      {"100 straight up", 100, 48, 24, 48, 40},
      {"150 held at 100", 150, 48, 24, 48, 40},
      {"25 halfway between down and left", 25, 42, 37, 54, 26},
  };
  for (const Case& c : cases) {
    const bench::Image image = dial(c.value);
    EXPECT_TRUE(bright(image.pixel(c.on_x, c.on_y))) << c.what;
    EXPECT_FALSE(bright(image.pixel(c.off_x, c.off_y))) << c.what;
  }
}

// A dial whose face is drawn from the scale its needle's table comes from:
// with everything but the face and the needle hidden, the needle at each
// major graduation's value lies over that graduation, and over the number
// where the scale prints one.  The needle's direction is measured from the
// pixels it changes; the graduation's from the face's own ink on a circle
// through the graduation ring.
struct DialCase {
  const char* gauge;
  int face_width, face_height;
  std::size_t needle;
  std::vector<std::size_t> others;  // elements hidden
  const gauge::DialScale* scale;
  std::uint32_t variable;
};

void RenderTest::expect_needle_on_marks(const DialCase& dial_case) {
  constexpr int kScale = 4;  // drawn four times its size
  const gauge::DialScale& scale = *dial_case.scale;
  const double cx = scale.pivot_x * kScale, cy = scale.pivot_y * kScale;
  const int p = host->place(dial_case.gauge, std::nullopt, -1, 0, 0, dial_case.face_width * kScale);
  const auto set_hidden = [&](std::size_t element, bool hidden) {
    std::uint32_t& flags = host->placement(p).elements.at(element).element->image_flags;
    flags = hidden ? flags | gauge::kHidden : flags & ~gauge::kHidden;
  };
  const auto degrees_at = [&](double x, double y) { return std::atan2(y - cy, x - cx) * 180 / 3.14159265358979; };
  const auto angle_gap = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
  const auto on_step = [](double v, double step) { return step > 0 && std::fabs(v / step - std::round(v / step)) < 1e-6; };
  // The ink of the face along an arc: the middle of the run of bright
  // pixels nearest `around`, or NaN if none within `window` degrees.
  const auto ink_near = [&](const bench::Image& face, double around, double radius, double window) {
    const auto lit = [&](double deg) {
      const double a = deg * 3.14159265358979 / 180;
      return bright_ish(face.pixel(int(cx + radius * std::cos(a)), int(cy + radius * std::sin(a))));
    };
    double best = NAN;
    for (double step = 0; step <= window && std::isnan(best); step += 0.1) {
      if (lit(around - step)) best = around - step;
      else if (lit(around + step)) best = around + step;
    }
    if (std::isnan(best)) return best;
    // Widen to the whole run and take its middle.
    double low = best, high = best;
    while (lit(low - 0.1) && best - low < 10) low -= 0.1;
    while (lit(high + 0.1) && high - best < 10) high += 0.1;
    return (low + high) / 2;
  };

  host->variables().pin(simvar::kPanelLights, 0);
  host->update();
  for (std::size_t other : dial_case.others) set_hidden(other, true);
  set_hidden(dial_case.needle, true);
  const bench::Image face = renderer().placement(p);
  set_hidden(dial_case.needle, false);
  // The graduations' outer radius, as the face drawing sizes it.
  const double ring = 0.94 * (std::min({scale.pivot_x, scale.pivot_y, dial_case.face_width - scale.pivot_x,
                                        dial_case.face_height - scale.pivot_y}) - 1) * kScale;
  const int marks = static_cast<int>(std::floor((scale.last - scale.first) / scale.major_step + 1e-6));
  for (int i = 0; i <= marks; ++i) {
    const double value = scale.first + i * scale.major_step;
    SCOPED_TRACE(std::string(dial_case.gauge) + " at " + std::to_string(value));
    host->variables().pin(dial_case.variable, value);
    host->update();
    const bench::Image with = renderer().placement(p);
    // The needle: the changed pixels between a third and four fifths of the ring.
    double sx = 0, sy = 0;
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (r < ring / 3 || r > ring * 0.8 || with.pixel(x, y) == face.pixel(x, y)) continue;
        sx += x + 0.5, sy += y + 0.5, ++changed;
      }
    ASSERT_GT(changed, 20);
    const double needle = degrees_at(sx / changed, sy / changed);
    const double graduation = ink_near(face, needle, ring * 0.93, 4.0);
    ASSERT_FALSE(std::isnan(graduation)) << "no graduation near the needle at " << needle << " degrees";
    EXPECT_LT(angle_gap(graduation, needle), 1.5) << "needle " << needle << ", graduation " << graduation;
    if (on_step(value - scale.first, scale.number_step)) {
      // The number: ink in a small square where the needle crosses the
      // numbers' circle.
      const double a = needle * 3.14159265358979 / 180;
      const int nx = int(cx + ring * 0.62 * std::cos(a)), ny = int(cy + ring * 0.62 * std::sin(a));
      const int half = int(ring * 0.1);
      int ink = 0;
      for (int y = ny - half; y <= ny + half; ++y)
        for (int x = nx - half; x <= nx + half; ++x) ink += bright_ish(face.pixel(x, y));
      EXPECT_GT(ink, 20) << "no number under the needle";
    }
  }
}

TEST_F(RenderTest, TheNeedleAtAValuePointsAtItsMarkOnTheFace) {
  const DialCase cases[] = {
      {"Test_Gauges!Test Dial", 96, 64, 3, {1, 2, 4, 5, 6, 7, 8}, &test_gauges::kTestDialScale, 100},
      {"Q918_Instr!Airspeed", 300, 300, 2, {1, 3}, &instruments::kAirspeedScale, simvar::kIndicatedAirspeed},
      {"Q918_Instr!Vertical_Speed", 156, 157, 1, {2}, &instruments::kVerticalSpeedScale, simvar::kVerticalSpeed},
      {"Q918_Instr!Encoding_Altimeter", 300, 300, 5, {1, 2, 3, 4, 6}, &instruments::kAltimeterScale,
       simvar::kIndicatedAltitude},
  };
  for (const DialCase& c : cases) {
    TearDown();  // a fresh bench for each dial
    SetUp();
    expect_needle_on_marks(c);
  }
}

TEST_F(RenderTest, IconsDrawTheirPictureAndNothingForMinusOne) {
  // The lamp's 16 x 10 pictures at (4, 4): how many of its pixels glow green
  // and how many show the dark lens.  The compass card, drawn over the
  // lamp's middle, is hidden.
  struct Lamp {
    int green, dark_lens;
  };
  const auto lamp = [&](double picture) {
    dial(0, picture);
    host->placement(0).elements.at(7).element->image_flags |= gauge::kHidden;
    const bench::Image image = renderer().placement(0);
    Lamp seen{0, 0};
    for (int y = 5; y < 13; ++y)
      for (int x = 5; x < 19; ++x) {
        const Rgb c = rgb(image.pixel(x, y));
        seen.green += c.g > 0x90 && c.r < c.g / 2 && c.b < c.g / 2;
        seen.dark_lens += c.g > c.r + 10 && c.g < 0x80;
      }
    return seen;
  };
  const Lamp none = lamp(-1), off = lamp(0), on = lamp(1), negative = lamp(-5);
  EXPECT_EQ(none.green + none.dark_lens, 0);  // the dial's own face
  EXPECT_GT(off.dark_lens, 40);               // picture 0: the dark lamp
  EXPECT_EQ(off.green, 0);
  EXPECT_GT(on.green, 40);                    // picture 1: the lit lamp
  EXPECT_EQ(negative.green + negative.dark_lens, 0);  // any negative index: nothing
}

TEST_F(RenderTest, HiddenElementsAreNotDrawnAndBlackIsTransparent) {
  const bench::Image shown = dial(100);
  EXPECT_TRUE(bright(shown.pixel(48, 24)));
  // Beside the needle's stroke the needle bitmap is black: the face shows.
  EXPECT_EQ(rgb(shown.pixel(51, 24)).g, rgb(shown.pixel(70, 24)).g);
  EXPECT_NE(shown.pixel(51, 24) & 0xFFFFFF, 0u);
  host->placement(0).elements.at(3).element->image_flags |= gauge::kHidden;
  EXPECT_FALSE(bright(renderer().placement(0).pixel(48, 24)));
}

// A drum or a ring moves only behind its window: two settings change the
// picture inside the window and nowhere else over the drum.  The altimeter's
// slots are one line of numbers across the middle of their 45 x 44 masks,
// clear of the dial's 7, 8, 2 and 3; the airspeed ring shows in an arc at the
// top of the dial, between the 200 and the 40.
TEST_F(RenderTest, DrumsAndTheAirspeedRingShowOnlyThroughTheirWindows) {
  struct Case {
    const char* what;
    const char* gauge;
    std::uint32_t setting;
    double first, second;
    std::function<bool(int, int)> over_drum, in_window;
  };
  const auto in_box = [](int x0, int y0, int w, int h) {
    return [=](int x, int y) { return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h; };
  };
  const auto slot = [](int x0) { return [=](int x, int y) { return x >= x0 && x < x0 + 45 && y >= 137 && y < 157; }; };
  // The ring's band about its pivot (150, 152) and the window's arc at the top.
  const auto on_ring = [](int x, int y) {
    const double r = std::hypot(x - 150.0, y - 152.0);
    return r > 45 && r < 75;
  };
  const auto in_ring_window = [&](int x, int y) {
    const double a = std::atan2(y - 152.0, x - 150.0) * 180 / 3.14159265358979;
    return on_ring(x, y) && std::abs(a + 90) < 17;
  };
  const Case cases[] = {
      {"inches drum", "Q918_Instr!Encoding_Altimeter", simvar::kKollsmanInches, 29.92, 30.47, in_box(192, 125, 45, 44), slot(192)},
      {"millibar drum", "Q918_Instr!Encoding_Altimeter", simvar::kKollsmanMillibars, 1013, 1031, in_box(63, 125, 45, 44), slot(63)},
      {"true-airspeed ring", "Q918_Instr!Airspeed", simvar::kAirspeedRing, 0, 3, on_ring, in_ring_window},
  };
  for (const Case& c : cases) {
    TearDown();  // a fresh bench for each
    SetUp();
    host->place(c.gauge, std::nullopt, -1, 0, 0, 300);
    host->variables().pin(simvar::kIndicatedAirspeed, 100);  // the needle low on the dial
    host->variables().pin(simvar::kIndicatedAltitude, 0);    // the pointers up, whatever the setting
    host->variables().pin(c.setting, c.first);
    host->update();
    const bench::Image first = renderer().placement(0);
    host->variables().pin(c.setting, c.second);
    host->update();
    const bench::Image second = renderer().placement(0);
    int outside = 0, inside = 0;
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x) {
        if (!c.over_drum(x, y) || first.pixel(x, y) == second.pixel(x, y)) continue;
        ++(c.in_window(x, y) ? inside : outside);
      }
    EXPECT_EQ(outside, 0) << c.what << ": the drum shows beside its window";
    EXPECT_GT(inside, 20) << c.what << ": the window shows no drum turning";
  }
}

// The DME's window legends, lit while it is on, stand beside their windows:
// NM by the distance, KT by the speed, MIN by the time, and nothing else
// of them on the face's left strip.
TEST_F(RenderTest, TheDmesWindowLegendsStandBesideTheirWindows) {
  host->place("TARVEK_Avionics!DME", std::nullopt, -1, 0, 0, 300);
  host->click(0, 254, 224);  // power on
  host->update();
  const bench::Image face = renderer().placement(0);
  const auto amber = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 62; ++x) {
        const Rgb c = rgb(face.pixel(x, y));
        n += c.r > 0xC0 && c.g > 0x60 && c.g < 0xC0 && c.b < 0x50;
      }
    return n;
  };
  const struct {
    const char* legend;
    int top, bottom;  // the window's rows
  } windows[] = {{"NM", 58, 100}, {"KT", 125, 167}, {"MIN", 192, 225}};
  int beside = 0;
  for (const auto& w : windows) {
    EXPECT_GT(amber(w.top, w.bottom), 20) << w.legend << " is not lit beside its window";
    beside += amber(w.top, w.bottom);
  }
  EXPECT_EQ(amber(0, 225), beside) << "legend ink between the windows";
}

// The DME's decimal point reads: at 7.4 nm the distance window shows " 74"
// with the point lit, and the point (what the picture loses when it is
// hidden) is a dot of the digits' own colour, low in the window, in the gap
// between the second digit and the third.  Drawn at the gauge's size and at
// the example panel's 160 pixels.
TEST_F(RenderTest, TheDmesDecimalPointStandsBetweenTheSecondAndThirdDigits) {
  // Two placements of one gauge share its state: one click powers both.
  for (const int width : {300, 160}) host->place("TARVEK_Avionics!DME", std::nullopt, -1, 0, 0, width);
  host->click(0, 254, 224);  // power on
  host->variables().pin(simvar::kDmeDistance, 7.4);
  host->update();
  for (const int p : {0, 1}) {
    const int width = p == 0 ? 300 : 160;
    SCOPED_TRACE(width);
    const auto& elements = host->placement(p).elements;
    const auto point = std::find_if(elements.begin(), elements.end(), [](const bench::ElementState& s) {
      return s.element->kind == gauge::kIcon && s.element->bitmap == 150;
    });
    ASSERT_NE(point, elements.end());
    ASSERT_EQ(point->picture, 0) << "the decimal point is not lit at 7.4 nm";
    const bench::Image lit = renderer().placement(p);
    point->element->image_flags |= gauge::kHidden;
    const bench::Image unlit = renderer().placement(p);
    point->element->image_flags &= ~gauge::kHidden;

    // The distance window, x 77 to 191 and y 58 to 100 on the face.
    const double k = width / 300.0;
    const int x0 = int(77 * k), x1 = int(191 * k), y0 = int(58 * k), y1 = int(100 * k);
    const auto digit_colour = [](std::uint32_t argb) {
      const Rgb c = rgb(argb);
      return c.r > 0x70 && c.g > 0x70 && c.b < 0x50;
    };
    // Columns of the digits' ink without the point: two runs, 7 and 4.
    std::vector<std::pair<int, int>> digits;
    for (int x = x0; x <= x1; ++x) {
      bool ink = false;
      for (int y = y0; y <= y1; ++y) ink = ink || digit_colour(unlit.pixel(x, y));
      if (!ink) continue;
      if (!digits.empty() && digits.back().second == x - 1) digits.back().second = x;
      else digits.emplace_back(x, x);
    }
    ASSERT_EQ(digits.size(), 2u) << "the window does not show two digits";
    int dot = 0, astray = 0;
    for (int y = 0; y < lit.height(); ++y) {
      for (int x = 0; x < lit.width(); ++x) {
        if (lit.pixel(x, y) == unlit.pixel(x, y)) continue;
        const bool in_gap = x > digits[0].second && x < digits[1].first && y > (y0 + y1) / 2 && y <= y1;
        if (in_gap && digit_colour(lit.pixel(x, y))) ++dot;
        else if (!in_gap) ++astray;
      }
    }
    EXPECT_GE(dot, width == 300 ? 9 : 3) << "no dot of the digits' colour between " << digits[0].second << " and "
                                         << digits[1].first;
    EXPECT_EQ(astray, 0) << "the point's pixels outside the gap between the digits";
  }
}

// The horizon card fills the attitude indicators' window at every attitude
// the pitch clamp allows: at the clamp, banked or not, not a pixel of the
// black face behind the card shows inside the window (the miniature
// aircraft hidden).
TEST_F(RenderTest, TheHorizonCardFillsTheAttitudeWindowAtThePitchClamp) {
  const struct {
    const char* gauge;
    int size;              // background pixels
    double cx, cy, inner;  // a circle well inside the window
  } indicators[] = {
      {"TARVEK_Avionics!Attitude", 210, 105, 110, 70},
      {"Q918_Instr!Attitude", 158, 79, 79, 52},
  };
  for (const auto& indicator : indicators) {
    host = nullptr;
    renderer_.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = host->place(indicator.gauge, std::nullopt, -1, 0, 0, indicator.size);
    // The miniature aircraft's dark parts are not the face: out of the way.
    for (const bench::ElementState& s : host->placement(p).elements)
      if (s.element->kind == gauge::kSlider) s.element->image_flags |= gauge::kHidden;
    for (const double pitch : {-60.0, 60.0}) {
      for (const double bank : {0.0, 45.0, 90.0, 135.0}) {
        host->variables().pin(simvar::kPitch, pitch);
        host->variables().pin(simvar::kBank, bank);
        host->update();
        const bench::Image picture = renderer().placement(p);
        int face = 0;
        for (int y = 0; y < picture.height(); ++y) {
          for (int x = 0; x < picture.width(); ++x) {
            if (std::hypot(x - indicator.cx, y - indicator.cy) > indicator.inner) continue;
            const Rgb c = rgb(picture.pixel(x, y));
            face += std::max({c.r, c.g, c.b}) < 0x28;
          }
        }
        EXPECT_EQ(face, 0) << indicator.gauge << " at pitch " << pitch << ", bank " << bank;
      }
    }
  }
}

// The bank pointer turns about the instrument's rotation centre: level, it
// stands under the top index; banked 30 degrees it stands 30 degrees round.
// Its direction is the middle of the pixels it changes in the ring between
// the horizon card and the graduations.
TEST_F(RenderTest, TheBankPointerReadsTheBankAgainstTheGraduations) {
  const struct {
    const char* gauge;
    int size;
    double cx, cy, inner, outer;  // the rotation centre and the pointer's ring
  } indicators[] = {
      {"TARVEK_Avionics!Attitude", 210, 105, 110, 82, 91},
      {"Q918_Instr!Attitude", 158, 79, 77, 64, 71},
  };
  for (const auto& indicator : indicators) {
    renderer_.reset();
    host = nullptr;
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = host->place(indicator.gauge, std::nullopt, -1, 0, 0, indicator.size);
    for (const double bank : {0.0, 30.0, -30.0}) {
      host->variables().pin(simvar::kPitch, 0);
      host->variables().pin(simvar::kBank, bank);
      host->update();
      const bench::Image picture = renderer().placement(p);
      gauge::ElementHeader* ring = host->placement(p).elements[1].element;  // the bank ring, after the face
      ring->image_flags |= gauge::kHidden;
      const bench::Image without = renderer().placement(p);
      ring->image_flags &= ~gauge::kHidden;
      double sx = 0, sy = 0;
      int n = 0;
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          const double r = std::hypot(x - indicator.cx, y - indicator.cy);
          if (r < indicator.inner || r > indicator.outer || picture.pixel(x, y) == without.pixel(x, y)) continue;
          sx += x - indicator.cx;
          sy += indicator.cy - y;
          ++n;
        }
      }
      ASSERT_GT(n, 5) << indicator.gauge << ": no pointer at bank " << bank;
      const double degrees = std::fabs(std::atan2(sx, sy) * 180 / 3.14159265358979);
      EXPECT_NEAR(degrees, std::fabs(bank), 3) << indicator.gauge << " at bank " << bank;
    }
  }
}

// The autopilot head's turn knob keeps its body in turn mode, where the
// knob at rest gives way to the knob turned as a needle: by day and at
// night under the panel lights, metal all round its middle.
TEST_F(RenderTest, TheAutopilotsTurnKnobKeepsItsBodyInTurnMode) {
  const int p = host->place("TARVEK_Avionics!STEERWELL 3B", std::nullopt, -1, 0, 0, 350);
  host->click(p, 135, 80);  // the knob pushed in: turn mode
  host->update();
  ASSERT_LT(element(p, 3).picture, 0) << "the knob at rest still shows: not in turn mode";
  for (const bool night : {false, true}) {
    if (night) {
      host->simulation().set_time_of_day(20 * 3600.0);
      host->variables().pin(simvar::kPanelLights, 1);
      host->update();
    }
    const bench::Image head = renderer().placement(p);
    int metal = 0, samples = 0;
    for (int degrees = 0; degrees < 360; degrees += 10) {
      const double a = degrees * 3.14159265358979 / 180;
      const Rgb c = rgb(head.pixel(int(135 + 18 * std::cos(a)), int(76 + 18 * std::sin(a))));
      metal += c.r > 0x50 && std::abs(c.r - c.g) < 0x20 && std::abs(c.g - c.b) < 0x20;
      ++samples;
    }
    EXPECT_GT(metal, samples * 3 / 4) << (night ? "at night" : "by day") << ": the knob's body is gone";
  }
}

// Under the panel lights the ADF's power switch shows its state as a lit
// legend beside its knob (OFF to its left, ON to its right), where a lit
// lamp under the knob stood out as an amber block.
TEST_F(RenderTest, TheAdfsLitPowerLegendStandsBesideItsKnob) {
  const int p = host->place("TARVEK_Avionics!Radio ADF", std::nullopt, -1, 0, 0, 350);
  host->simulation().set_time_of_day(21 * 3600.0);
  host->variables().pin(simvar::kPanelLights, 1);
  const auto amber = [&](const bench::Image& adf, int x0, int x1) {
    int n = 0;
    for (int y = 120; y < 140; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = rgb(adf.pixel(x, y));
        n += c.r > 0xB0 && c.g > 0x70 && c.b < c.g;
      }
    return n;
  };
  for (const bool on : {false, true}) {
    host->click(p, on ? 50 : 27, 128);  // the knob's right half turns it on, its left half off
    host->update();
    const bench::Image adf = renderer().placement(p);
    const int left = amber(adf, 0, 28), right = amber(adf, 55, 75), under = amber(adf, 30, 53);
    EXPECT_EQ(under, 0) << (on ? "on" : "off") << ": lit under the knob";
    EXPECT_GT(on ? right : left, 10) << (on ? "ON" : "OFF") << " is not lit beside the knob";
    EXPECT_EQ(on ? left : right, 0) << "the other state's side is lit too";
  }
}

// Both HSIs: with a valid signal the NAV flag swings under the course
// pointer's cover, and with neither TO nor FROM the TO/FROM pointer rests
// there too; without a signal the flag shows.  Red inside the card's
// numbers is the flag (the GS flag lies outside them).
TEST_F(RenderTest, TheHsisNavFlagIsCoveredWhileTheSignalIsValid) {
  for (const char* gauge : {"TARVEK_Avionics!HSI", "Q918_Instr!HSI"}) {
    TearDown();
    SetUp();
    const int hsi = host->place(gauge, std::nullopt, -1, 0, 0, 210);
    const int radio = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
    host->click(radio, 45, 97);  // its power on
    const auto red_inside = [&](double status, double valid) {
      host->variables().pin(simvar::kNav1Status, status);
      host->variables().pin(simvar::kNavSourceDeviationValid, valid);
      host->update(2);
      const bench::Image face = renderer().placement(hsi);
      int n = 0;
      for (int y = 52; y < 172; ++y)
        for (int x = 45; x < 165; ++x) {
          const Rgb c = rgb(face.pixel(x, y));
          n += std::hypot(x - 105.0, y - 112.0) < 58 && c.r > 0x90 && c.g < 0x60 && c.b < 0x60;
        }
      return n;
    };
    EXPECT_EQ(red_inside(0, 1), 0) << gauge << ": the NAV flag shows with a valid signal";
    EXPECT_GT(red_inside(8, 0), 100) << gauge << ": no NAV flag without a signal";
  }
}

TEST_F(RenderTest, AGaugeIsScaledToItsPlacedWidth) {
  const bench::Image image = dial(100, 0, 192);  // twice its 96 pixels
  EXPECT_EQ(image.width(), 192);
  EXPECT_EQ(image.height(), 128);
  EXPECT_TRUE(bright(image.pixel(96, 48)));  // up from the pivot at (96, 64)
  EXPECT_FALSE(bright(image.pixel(96, 80)));
}

TEST_F(RenderTest, AtNightUnlitElementsAreDimmedAndLitOnesAreNot) {
  const int day = rgb(dial(0, -1).pixel(60, 20)).r;
  host->simulation().set_time_of_day(21 * 3600.0);
  host->variables().pin(10, 0);
  const int dark = rgb(dial(0, -1).pixel(60, 20)).r;
  EXPECT_LT(dark, day / 2);
  // Panel lights on: the lit face covers the dial, drawn bright.
  host->variables().pin(10, 1);
  const bench::Image lit = dial(0, -1);
  EXPECT_GT(rgb(lit.pixel(60, 20)).r, day);
  EXPECT_FALSE(bright(lit.pixel(48, 40)));  // the needle has no lit flag (0x83): dimmed
}

TEST_F(RenderTest, StringsSpritesAndDrumsDraw) {
  host->variables().pin(103, 70);  // the drum at 7
  host->variables().pin(104, 45);  // the card turned
  const bench::Image image = dial(30, -1);
  // The readout "030.0" followed by the degree sign (Latin-1 0xB0) in its
  // orange, in its box.
  int orange = 0;
  for (int y = 44; y < 56; ++y)
    for (int x = 30; x < 66; ++x) {
      const Rgb c = rgb(image.pixel(x, y));
      orange += c.r > 200 && c.g > 100 && c.g < 200 && c.b < 100;
    }
  EXPECT_GT(orange, 20);
  // The card: its dark disc inside the circle, the face outside it though
  // inside the mask's square.
  EXPECT_LT(rgb(image.pixel(20, 33)).g, 30);
  EXPECT_EQ(rgb(image.pixel(4, 36)).g, rgb(image.pixel(93, 40)).g);
  // The drum shows a digit: bright ink in its window.
  int ink = 0;
  for (int y = 4; y < 21; ++y)
    for (int x = 80; x < 92; ++x) ink += rgb(image.pixel(x, y)).g > 180;
  EXPECT_GT(ink, 5);
}

TEST_F(RenderTest, StringsArePlacedByTheirDrawTextFlags) {
  // The readout's box, widened to 60 pixels from x 30, holds its text with
  // room to spare.  Where its first and last orange columns fall for each
  // horizontal flag.
  const auto columns = [&](std::uint32_t format) {
    if (host->placement_count() == 0) dial(30, -1);
    auto* str = reinterpret_cast<gauge::GaugeString*>(host->placement(0).elements.at(4).element);
    str->format = format;
    str->box_width = 60;
    const bench::Image image = renderer().placement(0);
    int first = 1000, last = -1;
    for (int x = 30; x < 90; ++x)
      for (int y = 44; y < 56; ++y) {
        const Rgb c = rgb(image.pixel(x, y));
        if (c.r > 200 && c.g > 100 && c.g < 200 && c.b < 100) first = std::min(first, x), last = std::max(last, x);
      }
    struct Columns {
      int first, last;
    };
    return Columns{first, last};
  };
  const auto centred = columns(0x25), left = columns(0x24), right = columns(0x26);
  EXPECT_LT(left.first, centred.first);
  EXPECT_GT(right.last, centred.last);
  EXPECT_LE(left.first, 32);
  EXPECT_GE(right.last, 87);
  EXPECT_GT(centred.first, 36);
  EXPECT_LT(centred.last, 84);
}

TEST_F(RenderTest, SpritesTurnCounterclockwiseAndMoveAgainstTheirShifts) {
  // The test dial's compass card, centred on (20, 20), turned by its
  // variable times -1: 90 turns it clockwise, bringing N (orange) from the
  // top of the card to its right.  Drawn four times larger.
  const auto orange_in = [](const bench::Image& image, int x0, int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 24; ++y)
      for (int x = x0; x < x0 + 24; ++x) {
        const Rgb c = rgb(image.pixel(x, y));
        n += c.r > 120 && c.r > c.g + 40 && c.g > c.b + 20;  // orange, however dim its thin strokes
      }
    return n;
  };
  host->variables().pin(104, 0);
  const bench::Image upright = dial(30, -1, 384);
  host->variables().pin(104, 90);
  host->update();
  const bench::Image turned = renderer().placement(0);
  EXPECT_GT(orange_in(upright, 68, 18), 10) << "N at the top";
  EXPECT_EQ(orange_in(upright, 118, 68), 0);
  EXPECT_GT(orange_in(turned, 118, 68), 10) << "N on the right after a clockwise quarter turn";
  EXPECT_EQ(orange_in(turned, 68, 18), 0);

  // The example HSI's deviation bar, standing up the card at relative
  // course 0, turned a quarter clockwise by course 090 so that the course
  // runs to the right: a full fly-right deviation of the GPS source (its x
  // value -30, moving the picture +30 along its turned x axis) puts the
  // course line below the centre, on the right-hand side of the course.
  host->remove(0);
  const int hsi = host->place("TARVEK_Avionics!HSI SenseGps", std::nullopt, -1, 0, 0, 210);
  host->variables().pin(simvar::kNavSourceIsGps, 1);
  host->variables().pin(simvar::kNavSourceDeviationValid, 1);
  host->variables().pin(simvar::kNavSourceDeviation, 1);
  host->variables().pin(simvar::kNavSourceCourse, 90);
  host->variables().pin(simvar::kHeading, 0);
  host->update(3);
  ASSERT_EQ(host->placement(hsi).elements.at(6).dx, -30);
  const bench::Image image = renderer().placement(hsi);
  const auto longest_white_run = [&](int y) {
    int best = 0, run = 0;
    for (int x = 40; x < 170; ++x) {
      run = bright(image.pixel(x, y)) ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  };
  EXPECT_GT(longest_white_run(142), 60) << "the bar lies across the face 30 pixels below the centre (112)";
  EXPECT_LT(longest_white_run(82), 20) << "not above it";

  // The example attitude indicator, nose 10 degrees up (the simulator's
  // pitch is negative nose up): the card's pitch value moves the picture
  // down 13 pixels, so sky shows just below the centre (110).
  host->remove(hsi);
  const int attitude = host->place("TARVEK_Avionics!Attitude", std::nullopt, -1, 0, 0, 210);
  const auto sky_at = [&](int y) {
    const Rgb c = rgb(renderer().placement(attitude).pixel(40, y));
    return c.b > c.r + 60;
  };
  host->variables().pin(simvar::kBank, 0);
  host->variables().pin(simvar::kPitch, -10);
  host->update();
  EXPECT_TRUE(sky_at(118)) << "nose up: sky below the centre";
  host->variables().pin(simvar::kPitch, 10);
  host->update();
  EXPECT_FALSE(sky_at(102)) << "nose down: ground above the centre";
}

TEST_F(RenderTest, UnknownWindowsAndPlacementsAreErrors) {
  EXPECT_THROW(renderer().window(7), bench::RunError);
  EXPECT_THROW(renderer().placement(0), bench::RunError);
}

// ---------------------------------------------------------------------------
// Golden pictures.

std::filesystem::path golden(const std::string& name) { return std::filesystem::path(GAUGE_GOLDEN_DIR) / name; }

// Compares with the golden picture: every channel of every pixel within 8,
// save for at most 0.2 % of the pixels (text edges).  With
// GAUGE_UPDATE_GOLDEN set, writes the golden picture instead.
void expect_golden(const bench::Image& image, const std::string& name) {
  if (std::getenv("GAUGE_UPDATE_GOLDEN")) {
    image.write_png(golden(name).string());
    GTEST_SKIP() << "wrote " << golden(name);
  }
  cairo_surface_t* expected = cairo_image_surface_create_from_png(golden(name).c_str());
  ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << "no golden picture " << golden(name);
  const bench::Image want(expected);
  ASSERT_EQ(image.width(), want.width()) << name;
  ASSERT_EQ(image.height(), want.height()) << name;
  long differing = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t a = image.pixel(x, y), b = want.pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) {
          ++differing;
          break;
        }
      }
    }
  }
  EXPECT_LE(differing, long(image.width()) * image.height() / 500) << name << ": " << differing << " pixels differ";
}

class Golden : public RenderTest {
 protected:
  // Runs a script against the example panel's folder, taking no pictures.
  void run_example_script(const std::string& script) {
    std::ostringstream out;
    bench::ScriptRunner runner(*host, out);
    runner.set_picture_dir(std::nullopt);
    runner.run(script, "golden.scn", GAUGE_EXAMPLES_DIR);
  }
};

TEST_F(Golden, TestDialByDayAndByNight) {
  host->place("Test_Gauges!Test Dial", std::nullopt, -1, 0, 0, 192);
  for (auto [token, value] : {std::pair{100, 30.0}, {101, 1.0}, {102, 4.0}, {103, 70.0}, {104, 45.0}, {105, 90.0}})
    host->variables().pin(token, value);
  host->update();
  expect_golden(renderer().placement(0), "test_dial_day.png");
  host->simulation().set_time_of_day(22 * 3600.0);
  host->variables().pin(10, 1);
  host->update();
  expect_golden(renderer().placement(0), "test_dial_night.png");
}

TEST_F(Golden, TheExamplePanelsRadioStack) {
  run_example_script("panel panel.cfg\nset PanelLights 1\nclick 34 45 97\nclick 35 45 97\nupdate 18\n");
  expect_golden(renderer().window(50), "radio_stack.png");
}

// The main window with every instrument at a known reading: the attitude
// banked and nose up, a standard-rate turn with the ball out, the engine at
// reduced power, the flaps at 10, trims and cowl flaps away from neutral.
TEST_F(Golden, TheExamplePanelsMainWindowAtKnownValues) {
  run_example_script(
      "panel panel.cfg\n"
      "time 10:20:30\n"
      "set IndicatedAirspeed 95\nset IndicatedAltitude 4250\nset VerticalSpeed 270\n"
      "set Pitch -5\nset Bank -20\nset TurnRate 1152\nset InclinometerBall 40\n"
      "set Heading 135\nset MagneticCompassHeading 135\nset HsiHeadingMarker 150\nset NavSourceCourse 120\n"
      "set EngineRpm 2350\nset ManifoldPressure 1697.6\nset FuelFlow 75\n"
      "set ExhaustGasTemperature 1600\nset CylinderHeadTemperature 820\nset EgtReference 20480\n"
      "set OilTemperature 640\nset OilPressure 9360\nset Suction 5\nset Ammeter 5\n"
      "set FuelLeftTank 5719500\nset FuelRightTank 3813000\nset EngineRunningTime 5336280\n"
      "set OutsideAirTemperature -5\n"
      "set ThrottleLever 12288\nset PropellerLever 14336\nset MixtureLever 10240\n"
      "set FlapsPosition1 5461\nset FlapsPosition2 5461\nset CowlFlaps 0.5\n"
      "set ElevatorTrim 0.05\nset RudderTrim -0.02\n"
      "update\n");
  expect_golden(renderer().window(0), "main_panel.png");
}

// The lower panel with every switch in a state of its own: battery on and
// alternator off, the left magneto only, the fuel selector on the left
// tank, the GPS driving the navigation instruments, and the radio
// altimeter at 150 ft below a 200 ft decision height, its lamp lit.
TEST_F(Golden, TheExamplePanelsLowerPanelAtKnownValues) {
  run_example_script(
      "panel panel.cfg\n"
      "set BatterySwitch 1\nset AlternatorSwitch 0\nset AvionicsMaster 1\n"
      "set LeftMagneto 1\nset RightMagneto 0\nset Starter 0\n"
      "set FuelPump 1\nset LandingLight 1\nset TaxiLight 0\nset NavigationLights 1\n"
      "set BeaconSwitch 0\nset StrobeLights 0\nset PitotHeat 1\n"
      "set FuelSelector 2\nset NavSourceIsGps 1\n"
      "set RadioAltitude 45.72\nset DecisionHeight 60.96\n"
      "update\n");
  expect_golden(renderer().window(300), "lower_panel.png");
}

// A designer's own panel (tests/bench/panels/own_panel): the background
// bitmap stretched to the window, see-through where it is pure black, the
// gauges on it, a placeholder where a gauge's module or name is not there,
// and a gauge placed with width 0 not drawn.
class OwnPanelPicture : public Golden {
 protected:
  void SetUp() override {
    gauges = std::filesystem::temp_directory_path() / ("gaugebench_own_picture_" + std::to_string(::getpid()));
    std::filesystem::remove_all(gauges);
    std::filesystem::create_directories(gauges / "Sub" / "Inner");
    const std::filesystem::path from = test_gauges_dir();
    std::filesystem::copy_file(from / "TARVEK_Avionics.gau", gauges / "TARVEK_Avionics.gau");
    std::filesystem::copy_file(from / "Q918_Instr.gau", gauges / "q918_instr.GAU");
    std::filesystem::copy_file(from / "Wendal_Switches.gau", gauges / "Sub" / "Inner" / "Wendal_Switches.gau");
    host = std::make_unique<bench::Host>(gauges.string());
    std::ostringstream out;
    bench::ScriptRunner runner(*host, out);
    runner.set_picture_dir(std::nullopt);
    runner.run("panel own_panel/panel.cfg\ntime 10:20:30\nset IndicatedAirspeed 95\nupdate\n", "own.scn",
               GAUGE_TEST_PANELS_DIR);
  }
  void TearDown() override {
    Golden::TearDown();
    std::filesystem::remove_all(gauges);
  }
  std::filesystem::path gauges;
};

TEST_F(OwnPanelPicture, TheBackgroundTheGaugesAndThePlaceholders) {
  const bench::Image main = renderer().window(0);
  ASSERT_EQ(main.width(), 640);
  ASSERT_EQ(main.height(), 400);
  EXPECT_EQ(main.pixel(620, 20) >> 24, 0u) << "the bitmap's black band is see-through";
  EXPECT_EQ(main.pixel(630, 150), 0xFF3A3C40u) << "the bitmap's grey";
  // The placeholder for the missing module: its amber edge and dark face
  // inside its box (380, 90, 120 x 120), nothing of it outside.
  int amber = 0, outside = 0;
  for (int y = 80; y < 220; ++y) {
    for (int x = 370; x < 505; ++x) {
      const std::uint32_t p = main.pixel(x, y);
      const bool is_amber = ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 120 && (p & 0xFF) < 80;
      const bool inside = x >= 380 && x < 500 && y >= 90 && y < 210;
      amber += is_amber && inside;
      outside += is_amber && !inside;
    }
  }
  EXPECT_GT(amber, 300);
  EXPECT_EQ(outside, 0);
  // The mini panel's colour where no bitmap is, and its placeholder.
  const bench::Image mini = renderer().window(100);
  EXPECT_EQ(mini.width(), 200);
  EXPECT_EQ(mini.pixel(150, 80), 0xFF1E2832u);
  EXPECT_NE(mini.pixel(40, 40), 0xFF1E2832u);
  expect_golden(main, "own_panel.png");
}

// The live page's PNG holds the picture: a placement with see-through
// corners (RGBA), its window on the panel grey (opaque, RGB); read back,
// every pixel is the drawn one to within the rounding of straight alpha.
TEST_F(Golden, ThePngOfAPictureReadsBackAsThePicture) {
  const auto read_back = [](const std::string& png) {
    struct Reader {
      const std::string& bytes;
      std::size_t at = 0;
    } reader{png};
    const auto read = [](void* closure, unsigned char* data, unsigned int length) {
      auto* r = static_cast<Reader*>(closure);
      if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
      std::memcpy(data, r->bytes.data() + r->at, length);
      r->at += length;
      return CAIRO_STATUS_SUCCESS;
    };
    return bench::Image(cairo_image_surface_create_from_png_stream(read, &reader));
  };
  run_example_script("panel panel.cfg\nupdate\n");
  // The first gauge of the main window with a corner the panel shows through.
  int placement = 0;
  while (renderer().placement(placement).pixel(0, 0) >> 24 == 0xFF) ++placement;
  for (const bool whole_window : {false, true}) {
    const bench::Image drawn = whole_window ? renderer().window(0) : renderer().placement(placement);
    const bench::Image back = read_back(drawn.png());
    ASSERT_EQ(cairo_surface_status(back.surface()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(back.width(), drawn.width());
    ASSERT_EQ(back.height(), drawn.height());
    int worst = 0;
    bool see_through = false;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        const std::uint32_t a = drawn.pixel(x, y), b = back.pixel(x, y);
        see_through = see_through || (a >> 24) != 0xFF;
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
      }
    }
    EXPECT_LE(worst, 1) << (whole_window ? "window" : "placement");
    EXPECT_EQ(see_through, !whole_window) << "placement " << placement << " shows the panel, the window shows none";
  }
}

// The course indicators' needles park out of view and their flag shows
// only without a signal: with the radios on and the ILS received the
// deviation and glideslope needles show on the dial and TO or FR covers the
// flag; far from every station the flag shows and the needles park at their
// stops, where not a pixel of them shows (the picture is the one drawn with
// the sliders hidden), on VOR2 too.
TEST_F(Golden, TheCourseIndicatorsFlagShowsAndTheirNeedlesParkOutOfViewWithoutASignal) {
  run_example_script("panel panel.cfg\nworld default.world\nclick 34 45 97\nclick 35 45 97\nupdate 18\n");
  const auto needle_pixels = [&](int p) {
    std::vector<gauge::ElementHeader*> sliders;
    for (const bench::ElementState& s : host->placement(p).elements)
      if (s.element->kind == gauge::kSlider) sliders.push_back(s.element);
    EXPECT_FALSE(sliders.empty()) << "placement " << p;
    const bench::Image shown = renderer().placement(p);
    for (gauge::ElementHeader* e : sliders) e->image_flags |= gauge::kHidden;
    const bench::Image hidden = renderer().placement(p);
    for (gauge::ElementHeader* e : sliders) e->image_flags &= ~gauge::kHidden;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != hidden.pixel(x, y);
    return differing;
  };
  // The flag in the TO/FROM window (179,163, 17 x 39 of 300, drawn at 160):
  // red while there is no signal, covered by TO or FR while there is one.
  const auto flag_red = [&](int p) {
    const bench::Image picture = renderer().placement(p);
    const double k = 160.0 / 300;
    int red = 0;
    for (int y = int(163 * k); y < int(202 * k); ++y)
      for (int x = int(179 * k); x < int(196 * k); ++x) {
        const Rgb c = rgb(picture.pixel(x, y));
        red += c.r > 0xA0 && c.g < 0x60 && c.b < 0x60;
      }
    return red;
  };
  const int indicators[] = {5, 6};  // VOR1 and VOR1 SenseGps on nav 1's ILS
  for (const int p : indicators) {
    EXPECT_GT(needle_pixels(p), 100) << "placement " << p << ": no needle on the dial";
    EXPECT_EQ(flag_red(p), 0) << "placement " << p << ": the flag shows with the signal valid";
  }
  run_example_script("aircraft 0 0 5000 0 100\nupdate 90\n");  // far from every station
  for (const int p : {5, 6, 7}) {
    EXPECT_EQ(needle_pixels(p), 0) << "placement " << p << ": a parked needle shows";
    EXPECT_GT(flag_red(p), 20) << "placement " << p << ": no flag without a signal";
  }
}

// A renderer keeps each placement's last picture and static layers: through
// a run that moves needles and drums, shows and hides flags, turns the
// panel lights on and off and goes from day to night and back, every
// picture it draws is the one a fresh renderer draws, pixel for pixel.
TEST_F(Golden, AKeptRendererDrawsWhatAFreshOneDraws) {
  run_example_script("panel panel.cfg\nworld default.world\nclick 34 45 97\nclick 35 45 97\nupdate 18\n");
  const char* steps[] = {
      "update",                                                    // nothing set: kept pictures
      "set Heading 200\nset IndicatedAirspeed 120\nupdate",         // needles and cards
      "set IndicatedAltitude 9000\nupdate",                        // pointers
      "set AvionicsMaster 0\nupdate 3",                            // flags in view, radios dark
      "set AvionicsMaster 1\nupdate 3",                            // and out
      "set PanelLights 1\nupdate",                                 // the light of every placement
      "time 22:00:00\nupdate",                                     // night under the panel lights
      "set PanelLights 0\nupdate",                                 // night in the dark
      "time 10:00:00\nupdate",                                     // day again
      "click 34 90 30\nupdate",                                    // a click changing a window
      "click 5 30 258\nupdate",                                    // a knob picture shown, another hidden
  };
  for (const char* step : steps) {
    run_example_script(step);
    for (int window : {0, 50, 300}) {
      const bench::Image kept = renderer().window(window);
      bench::Renderer fresh_renderer(*host);
      const bench::Image fresh = fresh_renderer.window(window);
      ASSERT_EQ(kept.width(), fresh.width());
      ASSERT_EQ(kept.height(), fresh.height());
      long differing = 0;
      for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) differing += kept.pixel(x, y) != fresh.pixel(x, y);
      EXPECT_EQ(differing, 0) << "window " << window << " after \"" << step << "\"";
    }
  }
}

}  // namespace
}  // namespace bench_test
