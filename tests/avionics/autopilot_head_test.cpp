// STEERWELL 3B on the bench: the head's clamps and divisions, cursors
// written by the pre-update, the turn-knob push rules and the exact key
// event sequences; and its modes as the radios' coupling lamps see them.
#include <cmath>

#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

struct Pixel {
  int x, y;
};
constexpr Pixel kPitchDown{40, 35}, kPitchDivide{40, 65}, kPitchUp{40, 90};
constexpr Pixel kTurnLeft{105, 35}, kTurnDivide{127, 35}, kTurnRight{150, 35}, kKnobPush{129, 66};
constexpr Pixel kMasterOn{205, 30}, kNavOff{185, 63}, kNavOn{205, 63}, kAltitudeOff{185, 96}, kAltitudeOn{205, 96};
constexpr Pixel kBackCourse1{285, 33}, kBackCourse0{285, 43}, kBackCourse2{285, 53};
constexpr Pixel kSourceNav1{315, 35}, kSourceNav2{315, 50};
// Positions in the head's element list, as element() takes them.
enum { kPitchWheel = 2, kKnobAtRest = 3, kKnobPointer = 5, kLitKnobPointer = 6, kBackCourse = 7, kSource = 8,
       kMasterRocker = 9, kNavRocker = 10, kAltitudeRocker = 11 };
// Expected when navigation is switched off and when source 2 is selected. The comparison covers
// the order as well as the contents.
const std::vector<Event> kHostLateralOff = {{keyevent::kNavHoldOff, 0}, {keyevent::kApproachHoldOff, 0},
                                            {keyevent::kGlideslopeHoldOff, 0}, {keyevent::kBackCourseHoldOff, 0}};

class AutopilotHeadTest : public BenchTest {
 protected:
  // The update and the emptied event list give every test a head that has run once and no events
  // left from placing it.
  void SetUp() override {
    BenchTest::SetUp();
    head = host->place("TARVEK_Avionics!STEERWELL 3B", std::nullopt);
    host->update();
    events();
  }
  void click(Pixel at, int times = 1) {
    for (int i = 0; i < times; ++i) host->click(head, at.x, at.y);
  }
  // Runs an update first, because a click shows in the element only after the next one.
  double value(int e) {
    host->update();
    return element(head, e).value;
  }
  // Runs no update of its own. The cursors are written during an update, so a test must run one
  // between a click and this call.
  std::int32_t cursor(Pixel at) { return host->pointer_at(head, at.x, at.y).cursor; }
  int head = -1;
};

TEST_F(AutopilotHeadTest, PitchWheelClampsAfterTheStepAndDivides) {
  // The pitch hold engaged from level flight (master on, no host vertical
  // hold): the loop holds the command instead of following the attitude.
  host->variables().pin(simvar::kPitch, 0);
  // This update comes before the master is switched on, so that the command has followed the
  // pinned level attitude and starts at 0.
  host->update();
  host->variables().pin(simvar::kAutopilotMaster, 1);
  // 17 half-degree clicks would reach 8.5, and the clamp holds 8. The wheel repeats its pictures
  // every 2 degrees: (8 + 8) mod 2 is 0, so picture 0.
  click(kPitchUp, 17);
  EXPECT_EQ(value(kPitchWheel), std::fmod(8 + 8, 2.0) / 0.5);
  click(kPitchDown, 40);  // -8 at the floor
  EXPECT_EQ(value(kPitchWheel), 0) << "picture 0 at -8";
  click(kPitchUp);
  EXPECT_EQ(value(kPitchWheel), 1) << "picture 1 at -7.5";
  // The divide spot divides the command by 1.25: -7.5 becomes -6, and (-6 + 8) mod 2 is 0.
  click(kPitchDivide);  // -6
  EXPECT_EQ(value(kPitchWheel), 0);
  // 13 clicks add 6.5 degrees to -6, and 8.5 mod 2 is 0.5, which is picture 1.
  click(kPitchUp, 13);  // 0.5
  EXPECT_EQ(value(kPitchWheel), 1);
  click(kPitchDivide);  // 0.4: a fractional picture index
  // Needs a tolerance because 0.4 has no exact binary form; the earlier values are multiples of a
  // half and compare exactly.
  EXPECT_NEAR(value(kPitchWheel), 0.8, 1e-12);
  events();
  click(kPitchUp);
  click(kPitchDivide);
  EXPECT_TRUE(events().empty()) << "the pitch wheel sends nothing";
}

TEST_F(AutopilotHeadTest, TurnKnobEdgeWorksOnlyInTurnModeWithItsCursors) {
  // These clicks must also leave nothing stored, since the pointer is read as 0 after them.
  click(kTurnRight, 3);
  EXPECT_EQ(value(kKnobPointer), 0) << "outside turn mode the edge does nothing";
  EXPECT_EQ(cursor(kTurnLeft), 0);
  EXPECT_EQ(cursor(kTurnDivide), 0);
  EXPECT_EQ(cursor(kTurnRight), 0);
  EXPECT_EQ(cursor(kKnobPush), 5);
  EXPECT_TRUE(element(head, kKnobPointer).element->image_flags & gauge::kHidden);
  EXPECT_EQ(element(head, kKnobAtRest).picture, 0);

  click(kKnobPush);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kHeadingHoldOff, 0}, {keyevent::kNavHoldOff, 0},
                                          {keyevent::kApproachHoldOff, 0}, {keyevent::kGlideslopeHoldOff, 0},
                                          {keyevent::kBackCourseHoldOff, 0}}));
  // Needed before the cursors and the hidden flag are read, as the push alone does not change
  // them.
  host->update();
  EXPECT_EQ(cursor(kTurnLeft), 2);
  EXPECT_EQ(cursor(kTurnDivide), 5);
  EXPECT_EQ(cursor(kTurnRight), 1);
  EXPECT_FALSE(element(head, kKnobPointer).element->image_flags & gauge::kHidden);
  EXPECT_EQ(element(head, kKnobAtRest).picture, -1);

  // A click on the edge is one degree, so 25 clicks from the centre give 25.
  click(kTurnRight, 25);
  click(kTurnRight, 6);  // from 25: stops at 27.5, not 31
  EXPECT_EQ(value(kKnobPointer), 27.5);
  // Divides by 1.25 like the pitch wheel: 27.5 becomes 22.
  click(kTurnDivide);
  EXPECT_EQ(value(kKnobPointer), 22);
  EXPECT_EQ(cursor(kKnobPush), 0) << "the knob cannot be pushed out beyond 3 degrees";
  // 60 steps from 22 would reach -38; the limit is the same on both sides.
  click(kTurnLeft, 60);
  EXPECT_EQ(value(kKnobPointer), -27.5);
}

TEST_F(AutopilotHeadTest, PushingOutOfTurnModeNeedsTheKnobWithin3Degrees) {
  click(kKnobPush);
  click(kTurnLeft, 3);  // -3
  events();
  click(kKnobPush);
  EXPECT_TRUE(events().empty()) << "at -3 the push is refused";
  EXPECT_EQ(value(kKnobPointer), -3);
  // The limit itself is excluded: -3 was refused, and -3 / 1.25 = -2.4 is accepted.
  click(kTurnDivide);  // -2.4
  click(kKnobPush);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAileronsSet, 0}})) << "ailerons centred";
  EXPECT_EQ(value(kKnobPointer), 0);
  EXPECT_TRUE(element(head, kKnobPointer).element->image_flags & gauge::kHidden);
}

TEST_F(AutopilotHeadTest, RockersAndSelectorsSendTheirSequences) {
  // The cases share one head and each starts from the state the last one left, so their order
  // matters. The pictures checked after the loop come from the last click on each control: back
  // course 2 and source 1.
  const struct {
    const char* what;
    Pixel click;
    std::vector<Event> expected;
  } cases[] = {
      {"navigation on", kNavOn, {{keyevent::kHeadingHoldOff, 0}}},
      {"navigation off", kNavOff, kHostLateralOff},
      {"back course 1", kBackCourse1, {{keyevent::kGlideslopeHoldOff, 0}}},
      {"back course 0", kBackCourse0, {{keyevent::kBackCourseHoldOff, 0}}},
      {"back course 2", kBackCourse2, {{keyevent::kGlideslopeHoldOff, 0}}},
      {"source nav 2", kSourceNav2, kHostLateralOff},
      {"source nav 1", kSourceNav1, {}},
      {"master on, sent by the host", kMasterOn, {{keyevent::kAutopilotMasterOn, 0}}},
      {"altitude off, sent by the host", kAltitudeOff, {{keyevent::kAltitudeHoldOff, 0}}},
  };
  for (const auto& c : cases) {
    click(c.click);
    EXPECT_EQ(events(), c.expected) << c.what;
  }
  host->update();
  EXPECT_EQ(element(head, kBackCourse).picture, 2);
  EXPECT_EQ(element(head, kSource).picture, 1);
  EXPECT_EQ(element(head, kMasterRocker).picture, 1) << "the simulator's master, switched by the host";
}

TEST_F(AutopilotHeadTest, AltitudeHoldTakesTheCurrentAltitude) {
  // The fraction is cut off, so 4500.9 is sent as 4500. The units selector at 2 picks the other
  // target event.
  host->variables().pin(simvar::kIndicatedAltitude, 4500.9);
  host->variables().pin(simvar::kUnitsSelector, 2.0);
  click(kAltitudeOn);
  EXPECT_EQ(events(),
            (std::vector<Event>{{keyevent::kAltitudeHoldOn, 0}, {keyevent::kAltitudeTargetSetUnits2, 4500}}));
  host->variables().pin(simvar::kUnitsSelector, 1.0);
  // Cut toward zero: -120.7 gives -120, where rounding down would give -121. The event carries it
  // as an unsigned word, and the target variable reads back as -120.
  host->variables().pin(simvar::kIndicatedAltitude, -120.7);
  click(kAltitudeOn);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAltitudeHoldOn, 0},
                                          {keyevent::kAltitudeTargetSet, static_cast<std::uint32_t>(-120)}}));
  host->update();
  EXPECT_EQ(element(head, kAltitudeRocker).picture, 1);
  EXPECT_EQ(element(head, kAltitudeRocker).element->special_flags, 1u);
  EXPECT_EQ(host->variables().get(simvar::kAltitudeTarget), -120);
}

TEST_F(AutopilotHeadTest, PanelLightsLightTheWheelRockersAndPointer) {
  // Turn mode comes first, because outside it the pointer is hidden whatever the lights do.
  click(kKnobPush);
  host->variables().pin(simvar::kPanelLights, 1);
  host->update();
  for (int e : {kPitchWheel, kMasterRocker, kNavRocker, kAltitudeRocker})
    EXPECT_TRUE(element(head, e).element->image_flags & gauge::kLit) << e;
  EXPECT_FALSE(element(head, kLitKnobPointer).element->image_flags & gauge::kHidden);
  host->variables().pin(simvar::kPanelLights, 0);
  host->update();
  for (int e : {kPitchWheel, kMasterRocker, kNavRocker, kAltitudeRocker})
    EXPECT_FALSE(element(head, e).element->image_flags & gauge::kLit) << e;
  EXPECT_TRUE(element(head, kLitKnobPointer).element->image_flags & gauge::kHidden);
}

TEST_F(AutopilotHeadTest, TheRadiosCouplingLampsFollowNavModeAndSource) {
  host->variables().pin(simvar::kMemorySupplyVoltage, 28);
  const int one = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
  const int two = host->place("TARVEK_Avionics!Nav Comm 2", std::nullopt);
  const int kCouplingLamp = 18;
  host->variables().pin(simvar::kAutopilotMaster, 1);
  // Source 1 is still selected here, so the first radio's lamp is the one to light.
  click(kNavOn);
  host->update();
  EXPECT_EQ(element(one, kCouplingLamp).picture, 0);
  EXPECT_EQ(element(two, kCouplingLamp).picture, -1);
  click(kSourceNav2);
  host->update();
  EXPECT_EQ(element(one, kCouplingLamp).picture, -1);
  EXPECT_EQ(element(two, kCouplingLamp).picture, 0);
  host->variables().pin(simvar::kNavSourceIsGps, 1);  // the GPS drives the instruments
  host->update();
  EXPECT_EQ(element(two, kCouplingLamp).picture, -1);
  // The GPS flag is put back before the master goes off, so that the dark lamp below is due to the
  // master alone.
  host->variables().pin(simvar::kNavSourceIsGps, 0);
  host->variables().pin(simvar::kAutopilotMaster, 0);  // master off
  host->update();
  EXPECT_EQ(element(two, kCouplingLamp).picture, -1);
}

}  // namespace
}  // namespace bench_test
