// AudioPanel on the bench: marker lamps, the press-and-hold lamp test and
// its lighting.
#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

constexpr int kTestSwitch = 2, kMarkerLamps = 3;
constexpr int kSwitchX = 275, kSwitchY = 48;

TEST_F(BenchTest, MarkerLampsShowTheBeaconStateAndTheTestShowsAll) {
  const int p = host->place("TARVEK_Avionics!AudioPanel", std::nullopt);
  host->variables().pin(simvar::kMarkerBeacon, 3);
  host->update();
  EXPECT_EQ(element(p, kMarkerLamps).picture, 3);
  EXPECT_EQ(element(p, kTestSwitch).picture, 0);
  // The beacon stays pinned at 3, so the change of the lamps to picture 4 can only come from the
  // switch.
  host->click(p, kSwitchX, kSwitchY);
  host->update();
  EXPECT_EQ(element(p, kMarkerLamps).picture, 4) << "picture count - 1 during the test";
  EXPECT_EQ(element(p, kTestSwitch).picture, 1);
}

TEST_F(BenchTest, OnePressLightsTheTestFor17Updates) {
  const int p = host->place("TARVEK_Avionics!AudioPanel", std::nullopt);
  host->click(p, kSwitchX, kSwitchY);
  // The 17th update is the last one lit and the 18th is dark; checking both fixes the length
  // exactly.
  host->update(17);
  EXPECT_EQ(element(p, kTestSwitch).picture, 1);
  host->update(1);
  EXPECT_EQ(element(p, kTestSwitch).picture, 0) << "the counter stops at 1";
  // Further updates must not start the test again once it has run out.
  host->update(5);
  EXPECT_EQ(element(p, kTestSwitch).picture, 0);
  host->click(p, kSwitchX, kSwitchY);  // a new press restarts at 18
  host->update(17);
  EXPECT_EQ(element(p, kTestSwitch).picture, 1);
}

TEST_F(BenchTest, HoldingTheSwitchKeepsTheTestOn) {
  const int p = host->place("TARVEK_Avionics!AudioPanel", std::nullopt);
  host->hold(p, kSwitchX, kSwitchY, 60);
  EXPECT_EQ(element(p, kTestSwitch).picture, 1);
  // After a single click the switch is still lit 17 updates later, but here it is already dark,
  // which fits the hold having run an update after its last press.
  host->update(17);
  EXPECT_EQ(element(p, kTestSwitch).picture, 0);
}

TEST_F(BenchTest, TheSwitchIsLitOnlyWithThePanelLights) {
  const int p = host->place("TARVEK_Avionics!AudioPanel", std::nullopt);
  host->variables().pin(simvar::kPanelLights, 1);
  host->update();
  EXPECT_TRUE(element(p, kTestSwitch).element->image_flags & gauge::kLit);
  EXPECT_EQ(element(p, 1).picture, 0);
  host->variables().pin(simvar::kPanelLights, 0);
  host->update();
  EXPECT_FALSE(element(p, kTestSwitch).element->image_flags & gauge::kLit);
  EXPECT_EQ(element(p, kTestSwitch).picture, 0) << "still drawn, not lit";
  // With the lights off element 1 has -1 in place of a picture number, while the switch keeps
  // picture 0 and loses only its lit flag.
  EXPECT_EQ(element(p, 1).picture, -1);
  EXPECT_EQ(host->pointer_at(p, 30, 15).help, 43856u);
}

}  // namespace
}  // namespace bench_test
