// The autopilot loop behind STEERWELL 3B on the bench, one tick at a time
// on pinned variables: the heading fold, the clamps, the integrators, the
// exact command parameters, course tracking on each source, the glideslope
// capture, the take-over of the host's holds, the master switched off,
// removal, the gains from the parameters string, and when the timer ticks.
// Closed-loop flight belongs to the flight model's tests.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

// A point on a gauge's face, in the coordinates host->click takes. The constants below are hit
// points on the controls, so a mouse area moved in a gauge needs its point moved here, or the
// clicks miss it.
struct Pixel {
  int x, y;
};
// The head.
constexpr Pixel kTurnLeft{105, 35}, kTurnRight{150, 35}, kKnobPush{129, 66};
constexpr Pixel kNavOff{185, 63}, kNavOn{205, 63};
constexpr Pixel kBackCourse1{285, 33}, kBackCourse0{285, 43}, kBackCourse2{285, 53};
constexpr Pixel kSourceNav2{315, 50};
// Element numbers in the head's own list, for element(head, ...). The take-over test reads the
// head's state through their pictures: back course 0, 1 or 2, source 1 or 2, lamp 0 or 1.
enum { kBackCoursePicture = 7, kSourcePicture = 8, kNavLamp = 10 };
// Nav Comm 1.
constexpr Pixel kRadioPowerOn{45, 97}, kRadioPowerOff{25, 117}, kRadioTest{298, 120};

// A panel update shorter than the timer's period: between two timer
// firings there is always an update, so while the tests tick by updates
// the timer never ticks by itself.
constexpr double kStep = 0.02;
// In seconds, and equal to the 55 ms that the removal test expects of the timer. Tests that
// advance by exactly one period count on one firing for each, so the two values must change
// together.
constexpr double kTimerPeriod = 0.055;

// Event parameters are unsigned words, so a negative command wraps modulo 2 to the 32: p(-9830) is
// 4294957466. sent() casts the other way and gives -9830 back.
constexpr std::uint32_t p(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// The signed parameters of one key event, in the order sent.
std::vector<std::int32_t> sent(const std::vector<Event>& list, std::uint32_t event) {
  // Stays empty when the event was not sent. The tests rely on telling that apart from a list
  // holding one 0, which is a command to centre the control.
  std::vector<std::int32_t> out;
  for (const Event& e : list)
    if (e.event == event) out.push_back(static_cast<std::int32_t>(e.parameter));
  return out;
}

// Places one head and drives it through pinned variables, one loop tick per panel update. A pin
// holds until it is changed, so a test sets only what differs from the step before. The helpers
// that click discard the resulting events, so that the next tick() returns that tick's events
// alone.
class AutopilotLoopTest : public BenchTest {
 protected:
  // The update after placing runs a first tick, with the master off unless a test has pinned it
  // on. Its events are thrown away. Calling this again overwrites head, so a test that needs the
  // earlier gauge must remove it or keep its number first.
  void place(std::optional<std::string> parameters = std::nullopt) {
    head = host->place("TARVEK_Avionics!STEERWELL 3B", std::move(parameters));
    host->update(1, kStep);
    events();
  }
  // A new bench with a freshly loaded module: every module variable as at load.
  void fresh() {
    // The old bench is destroyed before the new one is built. Assigning the new one directly would
    // construct it while the old one still existed, and the module might not be loaded afresh.
    // Pins and the placed head go with the old bench, so place() must follow.
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
  }
  std::vector<Event> tick() {
    host->update(1, kStep);
    return events();
  }
  // Expects one value when the loop commands the ailerons and none when it leaves them alone. The
  // other events of that tick are dropped, so use tick() where elevator or trim matter too.
  std::vector<std::int32_t> ailerons() { return sent(tick(), keyevent::kAileronsSet); }
  void pin(std::uint32_t token, double value) { host->variables().pin(token, value); }
  void click(Pixel at, int times = 1) {
    // A count of 0 clicks nothing; the turn mode table uses that to keep the knob where it is.
    for (int i = 0; i < times; ++i) host->click(head, at.x, at.y);
  }
  // Master on; turn mode in and out again with nav mode off gives heading mode.
  void heading_mode() {
    // The two pushes must start outside turn mode with nav mode off, as after place(); from
    // another state they end in another mode.
    pin(simvar::kAutopilotMaster, 1);
    click(kKnobPush, 2);
    events();
  }
  void turn_mode() {
    click(kKnobPush);
    events();
  }
  void nav_mode() {
    click(kNavOn);
    events();
  }
  // Master on, nav mode, the wings level.
  void nav_mode_wings_level() {
    pin(simvar::kAutopilotMaster, 1);
    nav_mode();
    // With the bank at 0 the roll error is the bank command itself, so the aileron value shows
    // directly how far the heading is from the tracked target.
    pin(simvar::kBank, 0);
  }
  // A receiver with a signal (status 0): its course and deviation.
  void pin_receiver(int nav, double course, double deviation) {
    // Any number but 1 means nav 2. The localizer flags are not touched: a test that depends on
    // VOR or localizer behaviour pins them itself.
    pin(nav == 1 ? simvar::kNav1Course : simvar::kNav2Course, course);
    pin(nav == 1 ? simvar::kNav1CourseDeviation : simvar::kNav2CourseDeviation, deviation);
    pin(nav == 1 ? simvar::kNav1Status : simvar::kNav2Status, 0);
  }
  int head = -1;
};

// ---------------------------------------------------------------------------
// Lateral control.

TEST_F(AutopilotLoopTest, HeadingErrorFoldsBeyond180AndTheBankCommandIsClamped) {
  place();
  heading_mode();
  // ailerons = trunc((command + bank, within +-5) x -3 x 16384 / 30)
  const struct {
    const char* what;
    double heading, setting, bank;
    std::int32_t ailerons;
  } cases[] = {
      {"350 to 10 folds to +20: 13.55652 degrees, bank -10", 350, 10, -10, -5827},
      {"350 to 10 with bank -13.5: 0.05652 left", 350, 10, -13.5, -92},
      {"10 to 350 folds to -20", 10, 350, 10, 5827},
      {"10 to 190: exactly 180 does not fold, 27.5 right", 10, 190, -25, -4096},
      {"190 to 10: exactly -180 does not fold, 27.5 left", 190, 10, 25, 4096},
      {"50 degrees: 33.89 held to 27.5", 0, 50, -25, -4096},
      {"50 degrees: 33.89 held to 27.5, bank error -2.5", 0, 50, -30, 4096},
  };
  // The bank command is 0.677826 degrees per degree of heading error, positive to the right, while
  // a right bank reads negative, so their sum is the roll error. First row: 20 degrees give
  // 13.55652, plus -10 leaves 3.55652, times -1638.4 is -5827.02, cut to -5827. The default
  // integral gain is 0, so no row carries error into the next.
  for (const auto& c : cases) {
    pin(simvar::kHeading, c.heading);
    pin(simvar::kAutopilotHeadingSetting, c.setting);
    pin(simvar::kBank, c.bank);
    EXPECT_EQ(ailerons(), std::vector<std::int32_t>{c.ailerons}) << c.what;
  }
}

TEST_F(AutopilotLoopTest, TurnModeHoldsTheKnobsBankWithTheErrorClampedAndTruncatedTowardZero) {
  place();
  pin(simvar::kAutopilotMaster, 1);
  turn_mode();
  const struct {
    const char* what;
    int turn_clicks;  // +1 degree each, from the previous row's command
    double bank;
    std::int32_t ailerons;
  } cases[] = {
      {"command 10, wings level: error 10 held to 5", 10, 0, -8192},
      {"command 10, bank -20: error -10 held to -5", 0, -20, 8192},
      {"command 10, bank -7: -4915.2 gives -4915", 0, -7, -4915},
      {"command 10, bank -12.3: 3768.32 gives 3768", 0, -12.3, 3768},
      {"command -3, bank 0.4: 4259.84 gives 4259", -13, 0.4, 4259},
  };
  // The knob's command carries over from row to row: 10 for the first four, then 13 clicks left
  // make it -3. The rows therefore cannot be reordered or removed singly.
  for (const auto& c : cases) {
    // A row with 0 clicks takes the left-hand branch, which is harmless because click() then does
    // nothing.
    click(c.turn_clicks > 0 ? kTurnRight : kTurnLeft, std::abs(c.turn_clicks));
    pin(simvar::kBank, c.bank);
    EXPECT_EQ(ailerons(), std::vector<std::int32_t>{c.ailerons}) << c.what;
  }
}

TEST_F(AutopilotLoopTest, TheRollIntegratorGrowsOncePerTick) {
  place("ail-3 ail_integral0.1");
  pin(simvar::kAutopilotMaster, 1);
  turn_mode();
  // The integral takes in the present error before the command is formed, so the first tick
  // already has n = 1: (0.2 + 2) x -1638.4 = -3604.48. The next two use 2.4 and 2.6. A tick run
  // twice per update would skip one of these values.
  pin(simvar::kBank, 2);  // error 2 each tick
  // (0.1 x 2n + 2) x -3 x 16384 / 30
  EXPECT_EQ(ailerons(), std::vector<std::int32_t>{-3604});
  EXPECT_EQ(ailerons(), std::vector<std::int32_t>{-3932});
  EXPECT_EQ(ailerons(), std::vector<std::int32_t>{-4259});
}

TEST_F(AutopilotLoopTest, NavTrackingInterceptsVorsAtFourTimesTheLocalizerAngle) {
  place();
  nav_mode_wings_level();
  pin(simvar::kNav1Course, 90);
  // Nav 2 carries a valid signal too; only the selected source acts.
  pin_receiver(2, 200, 100);
  // Deviation 51.2 of 127 is 0.5 of 1.25.  Each case sits 5 degrees short of
  // its target but the deviation-free ones: 3.38913 degrees of bank.
  const struct {
    const char* what;
    double deviation;
    std::int32_t status, flags;
    Pixel back_course;
    double heading;
    std::vector<std::int32_t> ailerons;
  } cases[] = {
      {"VOR, 0.5 right: 60 degrees held to 45, target 135", 51.2, 0, 0, kBackCourse0, 130, {-5552}},
      {"VOR, 0.05 right: 4 x 30 x 0.05 = 6, target 96", 5.12, 0, 0, kBackCourse0, 94, {-2221}},
      {"localizer, 0.5 right: 15, target 105", 51.2, 0, 2, kBackCourse0, 100, {-5552}},
      {"localizer, 0.5 left: target 75", -51.2, 0, 2, kBackCourse0, 72, {-3331}},
      {"localizer flown back course: 90 + 180 - 15", 51.2, 0, 2, kBackCourse1, 250, {-5552}},
      {"VOR with back course selected: not reversed", 51.2, 0, 0, kBackCourse1, 130, {-5552}},
      {"back course on nav 2 does not reverse nav 1", 51.2, 0, 2, kBackCourse2, 100, {-5552}},
      {"no usable signal: the ailerons are left alone", 51.2, 8, 0, kBackCourse0, 130, {}},
      {"no usable signal on a localizer", 51.2, 0x88, 2, kBackCourse0, 100, {}},
  };
  // The back course selection persists on the head, so every row clicks its own. First row: 0.5 x
  // 120 is 60, held to 45, target 135; heading 130 is 5 short, 3.38913 degrees of bank, times
  // -1638.4 is -5552.75, cut to -5552.
  for (const auto& c : cases) {
    click(c.back_course);
    events();
    pin(simvar::kNav1CourseDeviation, c.deviation);
    pin(simvar::kNav1Status, c.status);
    // The value 2 marks a localizer, where the intercept is 30 degrees per unit instead of 120:
    // 0.5 gives 15. Only there does the back course setting turn the target round, to 255 in the
    // fifth row.
    pin(simvar::kNav1Flags, c.flags);
    pin(simvar::kHeading, c.heading);
    EXPECT_EQ(ailerons(), c.ailerons) << c.what;
  }
}

TEST_F(AutopilotLoopTest, NavTwoAsTheSourceTracksItsOwnReceiver) {
  place();
  nav_mode_wings_level();
  click(kSourceNav2);
  events();
  // Chosen to give a different result if the wrong receiver were read: course 0 with a large left
  // deviation cannot lead to a target near 105.
  pin_receiver(1, 0, -100);  // nav 1 valid but not selected
  pin_receiver(2, 90, 51.2);
  pin(simvar::kNav2Flags, 2);
  pin(simvar::kHeading, 100);
  EXPECT_EQ(ailerons(), std::vector<std::int32_t>{-5552}) << "localizer on nav 2: target 105";
  click(kBackCourse2);
  // The target is the course turned round with the deviation reversed, 90 + 180 - 15 = 255. From
  // heading 250 that is again 5 degrees short, hence the same command as before.
  pin(simvar::kHeading, 250);
  EXPECT_EQ(ailerons(), std::vector<std::int32_t>{-5552}) << "back course on nav 2: target 255";
  pin(simvar::kNav2Status, 8);
  EXPECT_TRUE(ailerons().empty()) << "nav 2 without a signal";
}

TEST_F(AutopilotLoopTest, SenseGpsTracksTheSourceThatDrivesTheHsi) {
  place("SenseGps");
  nav_mode_wings_level();
  pin(simvar::kNav1Status, 8);  // nav 1's own receiver has nothing: not read with SenseGps
  pin(simvar::kNav1CourseDeviation, 127);
  pin(simvar::kNavSourceDeviation, 0.4);  // x 1.25: 0.5
  const struct {
    const char* what;
    double course, valid, localizer, gps;
    double heading;
    std::vector<std::int32_t> ailerons;
  } cases[] = {
      {"VOR, course -30 read as 330: target 15", -30, 1, 0, 0, 10, {-5552}},
      {"localizer: target 345", 330, 1, 1, 0, 340, {-5552}},
      {"the GPS drives: never a localizer, target 15", 330, 1, 1, 1, 10, {-5552}},
      {"deviation not valid: no command", 330, 0, 0, 0, 10, {}},
      {"GPS deviation not valid: no command", 330, 0, 0, 1, 10, {}},
  };
  // With SenseGps the deviation comes as a fraction, 0.4 x 1.25 = 0.5, and its validity from its
  // own variable. First row: -30 becomes 330, plus 45 wraps to 15, and heading 10 is 5 short. When
  // the GPS drives, the localizer flag is ignored and the intercept stays at 45.
  for (const auto& c : cases) {
    pin(simvar::kNavSourceCourse, c.course);
    pin(simvar::kNavSourceDeviationValid, c.valid);
    pin(simvar::kNavSourceIsLocalizer, c.localizer);
    pin(simvar::kNavSourceIsGps, c.gps);
    pin(simvar::kHeading, c.heading);
    EXPECT_EQ(ailerons(), c.ailerons) << c.what;
  }
}

TEST_F(AutopilotLoopTest, TheRadiosTestPositionSimulatesTheDeviationAndPowerOffStopsTheAilerons) {
  const int radio = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
  place();
  nav_mode_wings_level();
  pin_receiver(1, 90, 51.2);
  pin(simvar::kNav1Flags, 0);
  pin(simvar::kHeading, 130);
  EXPECT_EQ(ailerons(), std::vector<std::int32_t>{-5552}) << "a VOR 0.5 right, as received";

  host->click(radio, kRadioPowerOff.x, kRadioPowerOff.y);
  events();
  const std::vector<Event> off = tick();
  // An aileron list with a single 0 would fail here: with the radio off the loop is to send
  // nothing at all, not to centre the ailerons.
  EXPECT_TRUE(sent(off, keyevent::kAileronsSet).empty()) << "radio off: no aileron command";
  EXPECT_EQ(sent(off, keyevent::kElevatorSet).size(), 1u) << "the pitch hold goes on";
  host->click(radio, kRadioPowerOn.x, kRadioPowerOn.y);
  events();
  EXPECT_EQ(ailerons(), std::vector<std::int32_t>{-5552}) << "back on: commands resume";

  // Under test the received deviation, the status (no signal) and the
  // localizer flag do not count: sin(course) x 5.75877 within +-1, x 1.25,
  // then 4 x 30 per unit as on a VOR.
  host->click(radio, kRadioTest.x, kRadioTest.y);
  events();
  pin(simvar::kNav1Status, 8);
  // Pinned as a localizer to show that the flag is ignored under test. If it counted, the first
  // row would aim at 2 + 7.54 = 9.54 instead of 32.14673, and the ailerons would go to 8192
  // instead of -2384.
  pin(simvar::kNav1Flags, 2);
  const struct {
    const char* what;
    double course, heading;
    std::int32_t ailerons;
  } cases[] = {
      {"course 2: 0.25122, target 32.14673", 2, 30, -2384},
      {"course 0: centred, target 0", 0, 358, -2221},
      {"course 20: full scale from 10 on, target 65", 20, 60, -5552},
      {"course 358: target 327.85327", 358, 330, 2384},
      {"course 180: centred, target 180", 180, 182, 2221},
  };
  // The factor 5.75877 is 1 / sin(10 degrees), so full scale is reached 10 degrees from course 0
  // or 180. For course 2: 0.0348995 x 5.75877 x 1.25 = 0.25122, times 120 is 30.14673 degrees.
  // Heading 30 is then 2.14673 short, which gives -2384.
  for (const auto& c : cases) {
    pin(simvar::kNav1Course, c.course);
    pin(simvar::kHeading, c.heading);
    EXPECT_EQ(ailerons(), std::vector<std::int32_t>{c.ailerons}) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Pitch control.

TEST_F(AutopilotLoopTest, PitchHoldSeedsFromTheAttitudeAndTrimThenIntegratesOncePerTick) {
  place();
  // Seeding sets the trim integral so that the first command continues from the present trim:
  // 0.57296 x 18 / 2 = 5.15662, and 2 x 5.15662 x 16384 / 360 is 469.37 again. Without it the trim
  // would jump on engagement.
  pin(simvar::kElevatorTrim, 0.01);  // radians: 0.57296 of 20 degrees, 469.37 of 16384
  pin(simvar::kPitch, 0);
  EXPECT_TRUE(tick().empty()) << "master off: seeding sends nothing";

  // The tick just before, with the master off, stored command 0 from pitch 0. Changing the pitch
  // before that tick would seed the new attitude instead and leave no error to correct.
  pin(simvar::kAutopilotMaster, 1);
  pin(simvar::kPitch, 3);  // command 0 from the seeding: error 3
  // elevator -4 x 3 x 16384 / 20; trim 2 x (5.15662 + 3n) x 16384 / 360
  EXPECT_EQ(tick(), (std::vector<Event>{{keyevent::kElevatorSet, p(-9830)}, {keyevent::kElevatorTrimSet, 742}}));
  EXPECT_EQ(tick(), (std::vector<Event>{{keyevent::kElevatorSet, p(-9830)}, {keyevent::kElevatorTrimSet, 1015}}));
  EXPECT_EQ(tick(), (std::vector<Event>{{keyevent::kElevatorSet, p(-9830)}, {keyevent::kElevatorTrimSet, 1288}}));

  // A host vertical hold takes over: seeding again, nothing sent.  The
  // command follows the attitude, so engaging again holds it with the
  // present trim.
  pin(simvar::kAutopilotAltitudeHold, 1);
  pin(simvar::kPitch, -2.3);
  EXPECT_TRUE(tick().empty());
  pin(simvar::kAutopilotAltitudeHold, 0);
  // Seeded at pitch -2.3, the command cancels the attitude, so the error and the elevator are 0.
  // The trim is 469, the value seeded from the variable, with nothing left of the 14.15662 the
  // integral had reached.
  EXPECT_EQ(tick(), (std::vector<Event>{{keyevent::kElevatorSet, 0}, {keyevent::kElevatorTrimSet, 469}}));

  // Seeding beyond 8 degrees: the command stops at -8.
  for (std::uint32_t hold : {simvar::kAutopilotGlideslopeHold, simvar::kAutopilotVerticalHold}) {
    // Each pass leaves its hold at 0 and the command at the limit; the next hold seeds again
    // before it is checked. The expected value is -4 x 4 x 819.2 = -13107.2.
    pin(hold, 1);
    pin(simvar::kPitch, 12);
    EXPECT_TRUE(tick().empty()) << hold;
    pin(hold, 0);
    EXPECT_EQ(sent(tick(), keyevent::kElevatorSet), std::vector<std::int32_t>{-13107}) << "error 12 - 8 = 4; " << hold;
  }
}

TEST_F(AutopilotLoopTest, PitchErrorIsClampedTo5Degrees) {
  place();
  pin(simvar::kPitch, 0);
  // Seeds command 0 from the level attitude while the master is off, so that each row's pitch is
  // the error itself.
  tick();
  pin(simvar::kAutopilotMaster, 1);
  const struct {
    double pitch;
    std::int32_t elevator;
  } cases[] = {{7, -16384}, {-9, 16384}, {-2.3, 7536}, {5, -16384}, {-5, 16384}};
  // At the default gain of -4 the 5-degree limit is exactly full travel: -4 x 5 x 819.2 = -16384.
  // The row of -2.3 lies inside the limit and shows truncation, 7536.64 to 7536.
  for (const auto& c : cases) {
    pin(simvar::kPitch, c.pitch);
    EXPECT_EQ(sent(tick(), keyevent::kElevatorSet), std::vector<std::int32_t>{c.elevator}) << "pitch " << c.pitch;
  }
}

// An elev_trim of 0 switches the trim channel off: nothing divides by it,
// no trim command is sent (the trim stays where it is), the elevator works.
TEST_F(AutopilotLoopTest, ZeroTrimGainLeavesTheTrimAlone) {
  // Seeding divides the present trim by this gain, so 0 must be handled apart. The trim is pinned
  // away from 0 below so that such a division would have something to divide.
  place("elev-4 elev_trim0");
  pin(simvar::kElevatorTrim, 0.02);
  pin(simvar::kPitch, 0);
  EXPECT_TRUE(tick().empty());
  pin(simvar::kAutopilotMaster, 1);
  pin(simvar::kPitch, 2);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(tick(), (std::vector<Event>{{keyevent::kElevatorSet, p(-6553)}})) << "tick " << i;
  pin(simvar::kAutopilotMaster, 0);
  // This tick sees the master go from 1 to 0 and ends there, without seeding from the pitch of 2.
  // The command therefore stays 0, and on engaging again the error is still 2: -4 x 2 x 819.2 =
  // -6553.6.
  tick();
  pin(simvar::kAutopilotMaster, 1);
  EXPECT_EQ(tick(), (std::vector<Event>{{keyevent::kElevatorSet, p(-6553)}})) << "engaged again";
}

// ---------------------------------------------------------------------------
// Gains.

TEST_F(AutopilotLoopTest, GainsComeFromTheParametersStringFirstOccurrenceFirst) {
  // Two ticks in turn mode (command 0, bank -2) and the pitch hold
  // (command 0, pitch 2, trim 0.02 rad): elevator, trim, ailerons.
  const struct {
    const char* what;
    std::optional<std::string> parameters;
    std::vector<Event> ticks[2];
  } cases[] = {
      {"all four", "ail-2 ail_integral0.01 elev-3 elev_trim1.5",
       {{{keyevent::kElevatorSet, p(-4915)}, {keyevent::kElevatorTrimSet, 1075}, {keyevent::kAileronsSet, 2206}},
        {{keyevent::kElevatorSet, p(-4915)}, {keyevent::kElevatorTrimSet, 1211}, {keyevent::kAileronsSet, 2228}}}},
      {"ail_integral before ail: ail reads 0", "ail_integral0.01 ail-2",
       {{{keyevent::kElevatorSet, p(-6553)}, {keyevent::kElevatorTrimSet, 1120}, {keyevent::kAileronsSet, 0}},
        {{keyevent::kElevatorSet, p(-6553)}, {keyevent::kElevatorTrimSet, 1302}, {keyevent::kAileronsSet, 0}}}},
      {"elev_trim alone: elev reads 0", "elev_trim1.5",
       {{{keyevent::kElevatorSet, 0}, {keyevent::kElevatorTrimSet, 1075}, {keyevent::kAileronsSet, 3276}},
        {{keyevent::kElevatorSet, 0}, {keyevent::kElevatorTrimSet, 1211}, {keyevent::kAileronsSet, 3276}}}},
      {"no parameters: -4, 2, -3, 0", std::nullopt,
       {{{keyevent::kElevatorSet, p(-6553)}, {keyevent::kElevatorTrimSet, 1120}, {keyevent::kAileronsSet, 3276}},
        {{keyevent::kElevatorSet, p(-6553)}, {keyevent::kElevatorTrimSet, 1302}, {keyevent::kAileronsSet, 3276}}}},
      {"commented out: defaults", "//elev-3 ail-2",
       {{{keyevent::kElevatorSet, p(-6553)}, {keyevent::kElevatorTrimSet, 1120}, {keyevent::kAileronsSet, 3276}},
        {{keyevent::kElevatorSet, p(-6553)}, {keyevent::kElevatorTrimSet, 1302}, {keyevent::kAileronsSet, 3276}}}},
  };
  // In the second row the search for ail stops at ail_integral, where no number follows directly,
  // so the gain is 0 and the ailerons stay centred. A name that is not found keeps its default.
  // First row: trim 938.73 as seeded, plus 1.5 x 2 x 45.511 per tick, gives 1075 and 1211.
  for (const auto& c : cases) {
    // Integrals and gains live in the module and outlast a removed gauge, so each row needs a
    // module as at load.
    fresh();
    place(c.parameters);
    pin(simvar::kElevatorTrim, 0.02);
    pin(simvar::kPitch, 0);
    // Runs with the master off and seeds command 0 and the pinned trim; the pitch of 2 must come
    // only after it.
    tick();
    turn_mode();
    pin(simvar::kAutopilotMaster, 1);
    pin(simvar::kPitch, 2);
    pin(simvar::kBank, -2);
    EXPECT_EQ(tick(), c.ticks[0]) << c.what;
    EXPECT_EQ(tick(), c.ticks[1]) << c.what;
  }
}

TEST_F(AutopilotLoopTest, AHeadPlacedAgainReadsItsOwnGainsWithTheDefaultsForTheRest) {
  place("elev-3 elev_trim1.5");
  // No fresh() here: the same loaded module must drop the first head's elev-3 by itself. A gain
  // left over would give -4915 instead of -6553.
  host->remove(head);
  place("ail-2");
  pin(simvar::kPitch, 0);
  tick();
  pin(simvar::kAutopilotMaster, 1);
  pin(simvar::kPitch, 2);
  EXPECT_EQ(sent(tick(), keyevent::kElevatorSet), std::vector<std::int32_t>{-6553}) << "elev back at -4";
}

// ---------------------------------------------------------------------------
// Master, host modes, glideslope.

TEST_F(AutopilotLoopTest, SwitchingTheMasterOffSendsItsSevenEventsOnce) {
  place();
  heading_mode();
  pin(simvar::kHeading, 0);
  pin(simvar::kAutopilotHeadingSetting, 10);
  EXPECT_EQ(ailerons().size(), 1u) << "heading mode flies";
  // The switch-off is found by comparing with the previous tick's value, so a tick with the master
  // at 1 must come first; the heading mode check above supplies it.
  pin(simvar::kAutopilotMaster, 0);
  EXPECT_EQ(tick(), (std::vector<Event>{{keyevent::kNavHoldOff, 0}, {keyevent::kApproachHoldOff, 0},
                                        {keyevent::kGlideslopeHoldOff, 0}, {keyevent::kBackCourseHoldOff, 0},
                                        {keyevent::kHeadingHoldOff, 0}, {keyevent::kElevatorSet, 0},
                                        {keyevent::kAileronsSet, 0}}));
  EXPECT_TRUE(tick().empty()) << "the master stays off";
  EXPECT_TRUE(tick().empty());
  pin(simvar::kAutopilotMaster, 1);
  const std::vector<Event> on = tick();
  EXPECT_TRUE(sent(on, keyevent::kAileronsSet).empty()) << "heading mode ended with the master";
  EXPECT_EQ(sent(on, keyevent::kElevatorSet).size(), 1u) << "the pitch hold engages";
  // Only exactly 1 is on and only a step from 1 straight to 0 is a switching off. The 0.5 replaces
  // the remembered 1, which is why the following 0 sends nothing.
  pin(simvar::kAutopilotMaster, 0.5);
  EXPECT_TRUE(tick().empty()) << "neither on nor off: no edge, no control";
  pin(simvar::kAutopilotMaster, 0);
  EXPECT_TRUE(tick().empty()) << "from 0.5 to 0 is no switching off";
}

TEST_F(AutopilotLoopTest, ATickReadsTheMasterFirstAndTheRestOnlyWhileItIsNotJustSwitchedOff) {
  place();
  std::vector<std::uint32_t> trace;
  host->advance(kTimerPeriod);  // skipped: an update came just before
  host->trace_lookups(&trace);
  host->advance(kTimerPeriod);  // a timer tick, no panel update
  host->trace_lookups(nullptr);
  using namespace simvar;
  // The order is part of the check. Nav 1's status appears twice because the glideslope group and
  // the receiver group each read it. The drivers of the HSI and both receivers are read although
  // this head has neither SenseGps nor nav 2 selected.
  EXPECT_EQ(trace, (std::vector<std::uint32_t>{
                       kAutopilotMaster, kAutopilotNavHold, kAutopilotApproachHold, kAutopilotVerticalHold,
                       kAutopilotAltitudeHold, kAutopilotHeadingHold, kAutopilotGlideslopeHold,
                       kAutopilotBackCourseHold, kNav1Status, kNav1GlideslopeDeviation, kNav1GlideslopeReceived,
                       kNavSourceIsGps, kPitch, kBank, kElevatorTrim, kHeading, kAutopilotHeadingSetting,
                       kNavSourceDeviation, kNavSourceCourse, kNavSourceIsLocalizer, kNavSourceDeviationValid,
                       kNav1CourseDeviation, kNav1Course, kNav1Flags, kNav1Status, kNav2CourseDeviation,
                       kNav2Course, kNav2Flags, kNav2Status}));

  pin(kAutopilotMaster, 1);
  // The loop must see the master at 1 once before it can see it fall. No panel update lies
  // between, so each further firing of the timer ticks.
  host->advance(kTimerPeriod);
  pin(kAutopilotMaster, 0);
  events();
  trace.clear();
  host->trace_lookups(&trace);
  host->advance(kTimerPeriod);
  host->trace_lookups(nullptr);
  EXPECT_EQ(trace, std::vector<std::uint32_t>{kAutopilotMaster}) << "switched off: the tick ends there";
  EXPECT_EQ(events().size(), 7u);
}

// The events a tick sends besides the commands.
std::vector<Event> without_commands(const std::vector<Event>& list) {
  // Elevator, trim and aileron commands depend on the attitude and on which holds are on, so they
  // are taken out before the mode events are compared.
  std::vector<Event> out;
  for (const Event& e : list)
    if (e.event != keyevent::kElevatorSet && e.event != keyevent::kElevatorTrimSet && e.event != keyevent::kAileronsSet)
      out.push_back(e);
  return out;
}

TEST_F(AutopilotLoopTest, HostHoldsAreTakenOverInOrder) {
  enum Hold { kBackCourse = 1, kNav = 2, kApproach = 4, kGlideslope = 8, kHeadingHold = 16 };
  // Entry i belongs to bit i of Hold, since the loop below tests 1 << i; a new hold must be added
  // to both at the same place.
  const std::uint32_t kTokens[] = {simvar::kAutopilotBackCourseHold, simvar::kAutopilotNavHold,
                                   simvar::kAutopilotApproachHold, simvar::kAutopilotGlideslopeHold,
                                   simvar::kAutopilotHeadingHold};
  // Each case starts from nav 2 as the source with its back course, and
  // neither nav mode nor heading mode.
  const struct {
    const char* what;
    int holds;
    std::vector<Event> sent;
    int nav_mode, back_course, source;
    bool heading_mode;
  } cases[] = {
      {"back course", kBackCourse, {{keyevent::kBackCourseHoldOff, 0}}, 1, 1, 1, false},
      {"nav", kNav, {{keyevent::kNavHoldOff, 0}}, 1, 0, 1, false},
      {"approach", kApproach, {{keyevent::kApproachHoldOff, 0}}, 1, 0, 1, false},
      {"approach with the glideslope held: kept, heading not taken", kApproach | kGlideslope | kHeadingHold, {},
       1, 0, 1, false},
      {"heading", kHeadingHold, {{keyevent::kHeadingHoldOff, 0}}, 0, 2, 2, true},
      {"all but the glideslope, in order", kBackCourse | kNav | kApproach | kHeadingHold,
       {{keyevent::kBackCourseHoldOff, 0}, {keyevent::kNavHoldOff, 0}, {keyevent::kApproachHoldOff, 0},
        {keyevent::kHeadingHoldOff, 0}},
       0, 0, 1, true},
      {"back course and heading", kBackCourse | kHeadingHold,
       {{keyevent::kBackCourseHoldOff, 0}, {keyevent::kHeadingHoldOff, 0}}, 0, 1, 1, true},
  };
  // Later holds override earlier ones. With all but the glideslope, the back course hold sets back
  // course 1, the nav hold puts it back to 0 on source 1, and the heading hold last replaces nav
  // mode by heading mode: 0, 0, 1, true.
  for (const auto& c : cases) {
    fresh();
    place();
    click(kSourceNav2);
    click(kBackCourse2);
    events();
    pin(simvar::kAutopilotMaster, 1);
    // With both receivers dead, nav mode sends no aileron command, so an aileron event in the
    // first tick can only come from heading mode.
    pin(simvar::kNav1Status, 8);  // no signal: in nav mode the ailerons are left alone
    pin(simvar::kNav2Status, 8);
    for (int i = 0; i < 5; ++i)
      if (c.holds & (1 << i)) host->variables().set(kTokens[i], 1);
    // The holds are set rather than pinned because the host has to clear them when the hold-off
    // events reach it. The second tick at the end of the loop checks that nothing is taken over
    // twice.
    const std::vector<Event> first = tick();
    EXPECT_EQ(without_commands(first), c.sent) << c.what;
    EXPECT_EQ(!sent(first, keyevent::kAileronsSet).empty(), c.heading_mode) << c.what << ": heading mode flies";
    EXPECT_EQ(element(head, kNavLamp).picture, c.nav_mode) << c.what;
    EXPECT_EQ(element(head, kBackCoursePicture).picture, c.back_course) << c.what;
    EXPECT_EQ(element(head, kSourcePicture).picture, c.source) << c.what;
    EXPECT_TRUE(without_commands(tick()).empty()) << c.what << ": the host's holds are off, or stay with the glideslope";
  }
}

TEST_F(AutopilotLoopTest, GlideslopeIsCapturedWithinTwentyWhileTheNeedleRises) {
  // The values index the clicks array in the loop below, so both must keep the same order; the
  // first entry there is a filler for kNone.
  enum Click { kNone, kBackCourseNav1, kSourceTwo, kTurn, kNavModeOff };
  const Event kCapture{keyevent::kGlideslopeHoldOn, 0};
  const struct {
    const char* what;
    std::vector<double> needle;  // glideslope deviation, one tick each
    std::int32_t status = 0x80;  // localizer, usable
    double received = 1, gps = 0, hold = 0;
    Click click = kNone;
    const char* parameters = nullptr;
    std::vector<Event> last_tick = {};  // what the last tick sends
  } cases[] = {
      {.what = "rising into the window", .needle = {-30, -10}, .last_tick = {kCapture}},
      {.what = "rising to its upper edge", .needle = {15, 20}, .last_tick = {kCapture}},
      {.what = "rising to its lower edge", .needle = {-25, -20}, .last_tick = {kCapture}},
      {.what = "rising past the window", .needle = {15, 20.5}},
      {.what = "falling", .needle = {10, 5}},
      {.what = "still", .needle = {5, 5}},
      {.what = "a jump of 65 is a new station, not movement", .needle = {-50, 15}},
      {.what = "rising after the jump", .needle = {-50, 15, 16}, .last_tick = {kCapture}},
      {.what = "a change of exactly 60 is movement", .needle = {-40, 20}, .last_tick = {kCapture}},
      {.what = "no glideslope received", .needle = {-30, -10}, .received = 0},
      {.what = "not a localizer", .needle = {-30, -10}, .status = 0},
      {.what = "no usable signal", .needle = {-30, -10}, .status = 0x88},
      {.what = "the GPS drives", .needle = {-30, -10}, .gps = 1},
      {.what = "host glideslope hold already on", .needle = {-30, -10}, .hold = 1},
      {.what = "back course on nav 1", .needle = {-30, -10}, .click = kBackCourseNav1},
      {.what = "nav 2 is the source", .needle = {-30, -10}, .click = kSourceTwo},
      {.what = "turn mode", .needle = {-30, -10}, .click = kTurn},
      {.what = "nav mode off", .needle = {-30, -10}, .click = kNavModeOff},
      {.what = "SenseGps, the GPS drives and the host holds the glideslope: hold off", .needle = {-30, -10},
       .gps = 1, .hold = 1, .parameters = "SenseGps", .last_tick = {{keyevent::kGlideslopeHoldOff, 0}}},
      {.what = "SenseGps, the host holds the glideslope of nav 1: left alone", .needle = {-30, -10}, .hold = 1,
       .parameters = "SenseGps"},
      {.what = "SenseGps, the GPS drives: no capture", .needle = {-30, -10}, .gps = 1, .parameters = "SenseGps"},
      {.what = "without SenseGps the hold stays on with the GPS", .needle = {-30, -10}, .gps = 1, .hold = 1},
  };
  // A capture needs the needle higher than on the previous tick, by at most 60, and now within -20
  // to 20, both edges included. From -50 to 15 is 65 and does not count, but 15 becomes the new
  // previous value, so 16 on the next tick captures.
  for (const auto& c : cases) {
    fresh();
    place(c.parameters ? std::optional<std::string>(c.parameters) : std::nullopt);
    nav_mode();
    const Pixel clicks[] = {{0, 0}, kBackCourse1, kSourceNav2, kKnobPush, kNavOff};
    if (c.click != kNone) click(clicks[c.click]);
    events();
    // The master stays off: only the capture can send anything.
    pin(simvar::kNav1Status, c.status);
    pin(simvar::kNav1GlideslopeReceived, c.received);
    pin(simvar::kNavSourceIsGps, c.gps);
    pin(simvar::kAutopilotGlideslopeHold, c.hold);
    std::vector<Event> last;
    for (double d : c.needle) {
      pin(simvar::kNav1GlideslopeDeviation, d);
      // Only the last tick is compared. The earlier ones are there to give the needle a previous
      // value, and may themselves send a capture.
      last = tick();
    }
    EXPECT_EQ(last, c.last_tick) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Install, removal and the timer.

TEST_F(AutopilotLoopTest, RemovalHandsTheModeToTheHostCentresTheControlsAndStopsTheTimer) {
  const struct {
    const char* what;
    int mode;  // 0 none, 1 heading, 2 nav
    std::vector<Event> sent;
  } cases[] = {
      {"heading mode", 1,
       {{keyevent::kAutopilotRemovedHeadingMode, 0}, {keyevent::kElevatorSet, 0}, {keyevent::kAileronsSet, 0}}},
      {"nav mode", 2, {{keyevent::kAutopilotRemovedNavMode, 0}, {keyevent::kElevatorSet, 0}, {keyevent::kAileronsSet, 0}}},
      {"no lateral mode", 0, {{keyevent::kElevatorSet, 0}, {keyevent::kAileronsSet, 0}}},
  };
  for (const auto& c : cases) {
    fresh();
    place();
    ASSERT_EQ(host->timers().size(), 1u) << c.what;
    EXPECT_EQ(host->timers()[0].window, bench::kHostWindowHandle);
    EXPECT_EQ(host->timers()[0].id, 100u);
    EXPECT_EQ(host->timers()[0].period_ms, 55u);
    // Only heading_mode() turns the master on. The nav row thus also shows that the mode is handed
    // over with the master off.
    if (c.mode == 1) heading_mode();
    if (c.mode == 2) nav_mode();
    // Clears the events of placing and clicking, so that what follows is sent by the removal
    // alone.
    tick();
    host->remove(head);
    EXPECT_EQ(events(), c.sent) << c.what;
    EXPECT_TRUE(host->timers().empty()) << c.what;
  }
}

TEST_F(AutopilotLoopTest, WithoutAHostWindowTheTimerIsTheThreadsAndOneAtATime) {
  host->set_host_window_class("");
  place();
  ASSERT_EQ(host->timers().size(), 1u);
  // The timer's id is not checked: for a timer without a window SetTimer chooses its own id and
  // ignores the one asked for.
  EXPECT_EQ(host->timers()[0].window, 0u);
  EXPECT_EQ(host->timers()[0].period_ms, 55u);
  heading_mode();
  pin(simvar::kHeading, 0);
  pin(simvar::kAutopilotHeadingSetting, 10);
  tick();
  // The first firing follows the panel update of tick() and is skipped, the second one ticks,
  // which makes one aileron command.
  host->advance(2 * kTimerPeriod);
  EXPECT_EQ(sent(events(), keyevent::kAileronsSet).size(), 1u) << "the loop works the same";

  // A second install does not leave the first timer running, out of reach.
  const int second = host->place("TARVEK_Avionics!STEERWELL 3B", std::nullopt);
  // A second SetTimer with window 0 would add a timer instead of replacing the first, and the
  // first one's id would be lost. The module has to stop the old timer before it starts another.
  EXPECT_EQ(host->timers().size(), 1u);
  host->remove(head);
  host->remove(second);
  EXPECT_TRUE(host->timers().empty());
}

TEST_F(AutopilotLoopTest, TheTimerTicksOnlyAfterAWholePeriodWithoutAPanelUpdate) {
  place();
  heading_mode();
  pin(simvar::kHeading, 0);
  pin(simvar::kAutopilotHeadingSetting, 10);
  // Heading mode sends one aileron command per tick, so their number is the number of ticks. Each
  // call also empties the event list and so counts from the previous call on.
  auto ticks = [&] { return sent(events(), keyevent::kAileronsSet).size(); };

  host->update(20, 0.05);  // 1 s: the timer fires 18 times, always just after an update
  EXPECT_EQ(ticks(), 20u) << "one tick per panel update";
  host->advance(kTimerPeriod);
  EXPECT_EQ(ticks(), 0u) << "the first firing after an update is skipped";
  host->advance(kTimerPeriod);
  EXPECT_EQ(ticks(), 1u) << "the next one ticks";
  host->advance(1.0);
  // One second holds 18.18 periods, so 18 or 19 firings fall in it depending on where in the
  // period it begins.
  const auto per_second = ticks();
  EXPECT_GE(per_second, 18u) << "about 18 a second without updates";
  EXPECT_LE(per_second, 19u);
  // Its update makes the next firing a skipped one, and its events are discarded, which gives the
  // last count a known start.
  tick();
  host->update(1, 2 * kTimerPeriod);
  EXPECT_EQ(ticks(), 2u) << "an update two periods long: the second firing and the update tick";
}

}  // namespace
}  // namespace bench_test
