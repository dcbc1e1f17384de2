// XPNDR on the bench: digit limits, warm-up with its send window, the lamps.
#include <string>

#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

struct Pixel {
  int x, y;
};
constexpr Pixel kModeUp{42, 45}, kModeDown{42, 60}, kIdent{125, 70}, kTest{90, 16};
// Up and down halves of the thousands, hundreds, tens and units drums.
constexpr Pixel kUp[4] = {{172, 35}, {198, 35}, {225, 35}, {251, 35}};
constexpr Pixel kDown[4] = {{172, 60}, {198, 60}, {225, 60}, {251, 60}};
enum { kLitFace = 1, kUnits = 2, kThousands = 5, kReplyLamp = 6, kIdentLamp = 7, kPowerLamp = 8, kModeKnob = 9,
       kLitModeKnob = 10 };
constexpr int kWarmUpdates = 345;  // 28 V: past 17.92 after about 341 updates

class TransponderTest : public BenchTest {
 protected:
  int transponder(std::uint32_t code_bcd) {
    host->variables().pin(simvar::kSupplyVoltage, 28);
    host->variables().pin(simvar::kTransponderCode, code_bcd);
    const int p = host->place("TARVEK_Avionics!XPNDR", std::nullopt);
    host->connect();
    host->update();
    events();
    return p;
  }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  // The code the drums show, from their positions (the lit drum first).
  std::string drums(int p) {
    host->update();
    std::string digits;
    const double range[4] = {10000, 1000, 100, 10};
    for (int i = 0; i < 4; ++i) {
      const double y = element(p, kThousands - i).y;
      digits += std::to_string(static_cast<int>(y / (range[i] / 10)));
    }
    return digits;
  }
  int sends() {
    int n = 0;
    for (const Event& e : events()) n += e.event == keyevent::kTransponderSet;
    return n;
  }
};

TEST_F(TransponderTest, DigitsStepBetween0And7WithoutWrappingOrCarrying) {
  const struct {
    const char* what;
    std::uint32_t code;
    std::vector<Pixel> clicks;
    const char* shown;
  } cases[] = {
      {"every up step refused at 7777", 0x7777, {kUp[0], kUp[1], kUp[2], kUp[3]}, "7777"},
      {"every down step refused at 0000", 0x0000, {kDown[0], kDown[1], kDown[2], kDown[3]}, "0000"},
      {"tens up refused at 1277", 0x1277, {kUp[2]}, "1277"},
      {"units down from 1277", 0x1277, {kDown[3]}, "1276"},
      {"each digit on its own", 0x1200, {kUp[0], kUp[1], kUp[2], kUp[3], kUp[3]}, "2312"},
      {"no carry from the units", 0x0007, {kUp[3]}, "0007"},
      {"thousands down", 0x7000, {kDown[0], kDown[0]}, "5000"},
  };
  for (const auto& c : cases) {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = transponder(c.code);
    for (Pixel at : c.clicks) click(p, at);
    EXPECT_EQ(drums(p), c.shown) << c.what;
    EXPECT_EQ(sends(), 0) << c.what << ": off and cold, nothing is sent";
  }
}

TEST_F(TransponderTest, WarmingUpItSendsItsCodeThenFollowsTheSimulator) {
  const int p = transponder(0x1200);
  click(p, kModeUp);
  click(p, kModeUp);  // 1 -> 2 while cold: nothing sent
  EXPECT_EQ(sends(), 0);
  int first_send = -1, sent = 0;
  for (int i = 1; i <= kWarmUpdates; ++i) {
    host->update();
    const int n = sends();
    if (n && first_send < 0) first_send = i;
    sent += n;
  }
  EXPECT_GT(first_send, 320);  // the warm value crosses 17.64 after about 330 updates
  EXPECT_LT(first_send, 340);
  EXPECT_GE(sent, 5) << "sent on every update between 17.64 and 17.92";
  EXPECT_LE(sent, 12);
  // Warm: it follows the simulator's code, and steps are sent at once.
  host->variables().pin(simvar::kTransponderCode, 0x4567);
  EXPECT_EQ(drums(p), "4567");
  click(p, kDown[3]);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kTransponderSet, 0x4566}}));
}

TEST_F(TransponderTest, InMode1TheReplyLampShowsWhileWarmingAndNothingIsSent) {
  const int p = transponder(0x1200);
  click(p, kModeUp);
  host->update(10);
  EXPECT_EQ(element(p, kReplyLamp).picture, 0) << "steady while warming";
  EXPECT_EQ(element(p, kPowerLamp).picture, 0);
  click(p, kTest);  // test needs an operating mode
  host->update(kWarmUpdates);
  EXPECT_EQ(element(p, kReplyLamp).picture, -1);
  EXPECT_EQ(sends(), 0);
  click(p, kUp[3]);
  EXPECT_EQ(sends(), 0) << "mode 1 never sends";
}

TEST_F(TransponderTest, TestIdentAndTheReplyFlashesWhenOperating) {
  const int p = transponder(0x1200);
  click(p, kModeUp);
  click(p, kModeUp);
  host->update(kWarmUpdates);
  click(p, kTest);
  host->update(359);
  EXPECT_EQ(element(p, kReplyLamp).picture, 0) << "the test lights the reply lamp for 360 updates";
  // Ident: 18 updates of the ident lamp.
  click(p, kIdent);
  host->update(18);
  EXPECT_EQ(element(p, kIdentLamp).picture, 0);
  host->update(1);
  EXPECT_EQ(element(p, kIdentLamp).picture, -1);
  // The reply flashes 2 units of every 79.2 of the running count.
  host->variables().pin(simvar::kRunningCount, 79.2 * 5 + 1);
  host->update();
  EXPECT_EQ(element(p, kReplyLamp).picture, 0);
  host->variables().pin(simvar::kRunningCount, 79.2 * 5 + 3);
  host->update();
  EXPECT_EQ(element(p, kReplyLamp).picture, -1);
}

TEST_F(TransponderTest, KnobPicturesAndQuickOffAndOnStaysWarm) {
  const int p = transponder(0x1200);
  host->variables().pin(simvar::kPanelLights, 1);
  for (int i = 0; i < 3; ++i) click(p, kModeUp);
  click(p, kModeUp);  // at most 3
  host->update();
  EXPECT_EQ(element(p, kModeKnob).picture, 3);
  EXPECT_EQ(element(p, kLitModeKnob).picture, 3);
  EXPECT_TRUE(element(p, kUnits).element->image_flags & gauge::kLit) << "the lit face lights the drums";
  host->update(1000);  // well warm: about 26.6
  events();
  for (int i = 0; i < 4; ++i) click(p, kModeDown);
  host->update(10);  // off: the warm value decays slowly
  EXPECT_EQ(element(p, kPowerLamp).picture, -1);
  EXPECT_EQ(element(p, kReplyLamp).picture, -1);
  click(p, kModeUp);
  click(p, kModeUp);  // 1 -> 2, still warm: the code goes out at once
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kTransponderSet, 0x1200}}));
  host->variables().pin(simvar::kPanelLights, 0);
  host->update();
  EXPECT_EQ(element(p, kLitModeKnob).picture, -1);
  EXPECT_FALSE(element(p, kUnits).element->image_flags & gauge::kLit);
}

}  // namespace
}  // namespace bench_test
