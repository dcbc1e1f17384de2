// The avionics module's Attitude on the bench: the horizon card's pitch
// clamp, both layers turning against the bank, the miniature aircraft and
// the knob whose key events the host sends itself.
#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

enum { kBankRing = 1, kHorizonCard = 2, kMiniatureAircraft = 3 };
struct Pixel {
  int x, y;
};
constexpr Pixel kKnobDown{170, 185}, kKnobUp{186, 185};

class AttitudeTest : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    attitude = host->place("TARVEK_Avionics!Attitude", std::nullopt);
  }
  int attitude = -1;
};

TEST_F(AttitudeTest, PitchIsClampedTo39DegreesEitherWay) {
  const struct {
    const char* what;
    double pitch;
    double clamped, pixels;
  } cases[] = {
      {"level", 0, 0, 0},
      {"20 nose up moves 26 pixels", 20, 20, 26},
      {"39 is the limit: 50.7 pixels", 39, 39, 50.7},
      {"60 holds at the limit", 60, 39, 50.7},
      {"-45 holds at the other limit", -45, -39, -50.7},
      {"-39 exactly", -39, -39, -50.7},
      {"just inside the limit", -38.5, -38.5, -50.05},
  };
  for (const auto& c : cases) {
    host->variables().pin(simvar::kPitch, c.pitch);
    host->update();
    EXPECT_EQ(element(attitude, kHorizonCard).y, c.clamped) << c.what;
    // The host multiplies by the card's scale of 1.3: equal to the pixels
    // within the rounding of that product.
    EXPECT_DOUBLE_EQ(element(attitude, kHorizonCard).dy, c.pixels) << c.what;
    EXPECT_EQ(element(attitude, kHorizonCard).dx, 0) << c.what;
    EXPECT_EQ(element(attitude, kBankRing).dy, 0) << c.what << ": the bank ring does not move with pitch";
  }
}

TEST_F(AttitudeTest, RingAndCardTurnAgainstTheBank) {
  const double banks[] = {0, 30, -45, 90, 180};
  for (const double bank : banks) {
    host->variables().pin(simvar::kBank, bank);
    host->update();
    EXPECT_EQ(element(attitude, kBankRing).draw_angle, -bank) << bank;
    EXPECT_EQ(element(attitude, kHorizonCard).draw_angle, -bank) << bank;
  }
}

TEST_F(AttitudeTest, TheKnobHalvesSendTheirEventsAndTheAircraftFollows) {
  host->update();
  EXPECT_EQ(element(attitude, kMiniatureAircraft).dy, 0);
  host->click(attitude, kKnobUp.x, kKnobUp.y);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kMiniatureAircraftUp, 0}}));
  host->click(attitude, kKnobDown.x, kKnobDown.y);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kMiniatureAircraftDown, 0}}));
  host->hold(attitude, kKnobDown.x, kKnobDown.y, 3);
  EXPECT_EQ(events(), (std::vector<Event>(3, {keyevent::kMiniatureAircraftDown, 0}))) << "repeats while held";

  // One step up and four down leave the setting at -3: 0.42 pixels down
  // the face at -0.14 pixels per step.
  host->update();
  EXPECT_DOUBLE_EQ(element(attitude, kMiniatureAircraft).dy, 0.42);
  EXPECT_EQ(element(attitude, kMiniatureAircraft).dx, 0);
}

TEST_F(AttitudeTest, HelpAndCursors) {
  expect_help_and_cursors(attitude, 105, 105, 43789u,
                          {{kKnobDown.x, kKnobDown.y, gauge::kCursorDecrease}, {kKnobUp.x, kKnobUp.y, gauge::kCursorIncrease}});
}

}  // namespace
}  // namespace bench_test
