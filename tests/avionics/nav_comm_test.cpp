// Nav Comm 1 and 2 driven as a pilot would on the bench: clicks at the
// rectangles' pixels, panel updates, the simulator's variables.
#include <string>

#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

// Gauge pixels of the controls (absolute, from the nested rectangles).
struct Pixel {
  int x, y;
};
constexpr Pixel kPowerOn{45, 97}, kPowerOff{25, 117};
// Entry 0 is a filler, so a channel number from 1 to 3 indexes the table directly. The nav table
// is laid out the same way.
constexpr Pixel kComChannel[4] = {{0, 0}, {28, 18}, {28, 47}, {28, 76}};
constexpr Pixel kNavChannel[4] = {{0, 0}, {315, 18}, {315, 47}, {315, 76}};
constexpr Pixel kComMhzUp{90, 30}, kComMhzDown{60, 30}, kComKhzUp{150, 30}, kComKhzDown{125, 30};
constexpr Pixel kNavMhzUp{230, 30}, kNavMhzDown{200, 30}, kNavKhzUp{290, 30}, kNavKhzDown{265, 30};
// Two points on one control. The 25 kHz cases alternate between them to show that both halves step
// the same way.
constexpr Pixel k25KhzLeft{170, 35}, k25KhzRight{178, 35};
constexpr Pixel kSelector0{298, 107}, kSelector1{298, 113}, kSelector2{298, 120};

// Elements in drawing order.
enum Element {
  // The values are the element indexes passed to element(), so they must stay in step with the
  // gauge's drawing order. Numbers left out belong to elements these tests do not read. For the
  // lamps, picture 0 is lit and -1 is dark.
  kLitFace = 1, kComLamp1 = 2, kComHundredths = 5, kComSeparator = 6, kComMhz = 7, kComChannelIndicator = 8,
  kKhzLamp = 9, kNavLamp1 = 10, kNavHundredths = 13, kNavMhz = 15, kNavChannelIndicator = 16, kTestLamp = 17,
  kCouplingLamp = 18, kSelectorKnob = 19, kPowerSwitch = 22,
};

class NavCommTest : public BenchTest {
 protected:
  // A radio connected to the simulator's frequencies and switched on.
  int radio(int number, std::uint32_t com_bcd, std::uint32_t nav_bcd) {
    // Pinned before the radio is placed, because an update with this supply too low wipes the
    // channel memories; LowSupplyWipesTheMemories does so with 19.9.
    host->variables().pin(simvar::kMemorySupplyVoltage, 28);
    host->variables().pin(simvar::kUpdateTimeStep, 2);  // two units per update: 162 lasts 81 updates
    // Frequencies are BCD without the leading 1 of the MHz: 0x1850 is 118.50 and 0x0800 is 108.00.
    // They must be in place before connect(), which loads the current channels from them.
    host->variables().pin(number == 1 ? simvar::kCom1Frequency : simvar::kCom2Frequency, com_bcd);
    host->variables().pin(number == 1 ? simvar::kNav1Frequency : simvar::kNav2Frequency, nav_bcd);
    const int p = host->place(number == 1 ? "TARVEK_Avionics!Nav Comm 1" : "TARVEK_Avionics!Nav Comm 2", std::nullopt);
    // connect() leaves the radio switched off, so the power click has to come after it.
    host->connect();
    click(p, kPowerOn);
    host->update();
    // Drops what the setup sent, so that a test's first events() holds just the results of its own
    // clicks.
    events();
    return p;
  }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  std::string text(int p, int e) { return element(p, e).text.data(); }
  // The displayed frequency as "MHz.hh", after one update.
  std::string com(int p) {
    // The update counts against every running timer. Reading com() and then nav() takes two
    // updates, or four units at the pinned time step.
    host->update();
    return text(p, kComMhz) + "." + text(p, kComHundredths);
  }
  std::string nav(int p) {
    host->update();
    return text(p, kNavMhz) + "." + text(p, kNavHundredths);
  }
};

// One row of the tuning test: the frequencies loaded at connect, the clicks made in order, and
// both displays afterwards. The side that is not clicked is checked too, so a click that disturbs
// the other receiver fails.
struct TuneCase {
  const char* what;
  std::uint32_t com_bcd, nav_bcd;
  std::vector<Pixel> clicks;
  const char* com, *nav;
};

TEST_F(NavCommTest, TuningWrapsInTheBandWithoutCarry) {
  const TuneCase cases[] = {
      {"com MHz up from 135.50 wraps to 118.50", 0x3550, 0x0800, {kComMhzUp}, "118.50", "108.00"},
      {"com MHz down from 118.50 wraps to 135.50", 0x1850, 0x0800, {kComMhzDown}, "135.50", "108.00"},
      {"nav MHz up from 117.95 wraps to 108.95", 0x1850, 0x1795, {kNavMhzUp}, "118.50", "108.95"},
      {"nav MHz down from 108.00 wraps to 117.00", 0x1850, 0x0800, {kNavMhzDown}, "118.50", "117.00"},
      {"com 0.05 up from 118.95 gives 118.00", 0x1895, 0x0800, {kComKhzUp}, "118.00", "108.00"},
      {"com 0.05 down from 118.00 gives 118.95", 0x1800, 0x0800, {kComKhzDown}, "118.95", "108.00"},
      {"nav 0.05 up twice", 0x1800, 0x1090, {kNavKhzUp, kNavKhzUp}, "118.00", "110.00"},
      {"nav 0.05 down", 0x1800, 0x1000, {kNavKhzDown}, "118.00", "110.95"},
      {"25 kHz on 121.57 gives 121.50", 0x2157, 0x0800, {k25KhzLeft}, "121.50", "108.00"},
      {"25 kHz steps 0, 2, 5, 7 from either half", 0x2150, 0x0800, {k25KhzLeft, k25KhzRight, k25KhzLeft}, "121.57", "108.00"},
      {"25 kHz leaves other last digits", 0x2153, 0x0800, {k25KhzRight}, "121.53", "108.00"},
  };
  for (const TuneCase& c : cases) {
    // The old bench is destroyed before the new one is built. With the assignment alone, the new
    // Host would be constructed while the old one still existed.
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = radio(1, c.com_bcd, c.nav_bcd);
    for (Pixel at : c.clicks) click(p, at);
    // The displays are read while the new frequency is still blinking, before it is stored in a
    // channel or dropped.
    EXPECT_EQ(com(p), c.com) << c.what;
    EXPECT_EQ(nav(p), c.nav) << c.what;
    EXPECT_TRUE(events().empty()) << c.what << ": tuning alone sends nothing";
  }
}

TEST_F(NavCommTest, TheDisplayBlinksAndFallsBackWhenTheTimerRunsOut) {
  const int p = radio(1, 0x1850, 0x0800);
  // The new frequency stays provisional while this timer runs. At two units an update, 162 reaches
  // 0 after 81 updates, and the blink phase is the timer modulo 36: 144 leaves 0 and 142 leaves
  // 34.
  click(p, kComMhzUp);  // timer 162
  std::string shown, blank;
  host->update(9);  // timer 144: fmod 0, shown
  shown = text(p, kComMhz);
  host->update(1);  // 142: fmod 34, blank
  blank = text(p, kComMhz);
  EXPECT_EQ(shown, "119");
  EXPECT_EQ(blank, "");
  EXPECT_EQ(element(p, kComSeparator).picture, -1);
  // 9 + 1 + 71 updates bring the timer to exactly 0, which does not yet end the blinking; the
  // fallback takes one update more.
  host->update(71);  // 81 updates in all: the timer is at 0, still running
  EXPECT_TRUE(events().empty());
  host->update(1);  // runs out: back to the channel, which is re-sent
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kCom1RadioSet, 0x1850}}));
  EXPECT_EQ(com(p), "118.50");
}

TEST_F(NavCommTest, StoreAndRecallChannelsWhileBlinking) {
  const int p = radio(1, 0x1850, 0x1030);
  click(p, kComMhzUp);                       // 119.50 blinking
  // What a channel button does depends on the blinking: it stores while a frequency blinks and
  // recalls otherwise. The store shortens the timer from 162 to 18, so the display falls back to
  // channel 1 after ten updates instead of 82.
  click(p, kComChannel[2]);                  // store into channel 2 (not current): no tuning
  EXPECT_TRUE(events().empty());
  host->update(9);                           // the short blink (18) reaches 0
  EXPECT_TRUE(events().empty());
  host->update(1);                           // and runs out
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kCom1RadioSet, 0x1850}})) << "channel 1 is re-sent";
  EXPECT_EQ(com(p), "118.50");
  // The same button as before, but nothing blinks now, so it recalls the 119.50 stored above. The
  // event leaves with the click, while the indicator waits for the next update.
  click(p, kComChannel[2]);                  // recall channel 2
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kCom1RadioSet, 0x1950}}));
  EXPECT_EQ(element(p, kComChannelIndicator).picture, 1) << "the indicator shows the last update";
  EXPECT_EQ(com(p), "119.50");
  EXPECT_EQ(element(p, kComChannelIndicator).picture, 2);
  click(p, kNavKhzUp);                       // nav 110.35 blinking
  click(p, kNavChannel[1]);                  // store into the current nav channel: tunes at once
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kNav1RadioSet, 0x1035}}));
  // 100 updates take 200 units, well past the 162 of a full blink, so a timer left running would
  // have re-sent the channel by now.
  host->update(100);
  EXPECT_TRUE(events().empty()) << "the timer was stopped";
  EXPECT_EQ(host->variables().get_int(simvar::kNav1Frequency), 0x1030) << "pinned by the test, the simulator keeps it";
}

TEST_F(NavCommTest, PowerAndSelectorSendTheirEventsInOrder) {
  // Each radio's selector events: to 1 or 2 (or power off), first and second; to 0.
  const Event first1{keyevent::kNavComm1SelectorOnFirst, 0}, second1{keyevent::kNavComm1SelectorOnSecond, 0},
      off1{keyevent::kNavComm1SelectorOff, 0};
  const Event first2{keyevent::kNavComm2SelectorOnFirst, 0}, second2{keyevent::kNavComm2SelectorOnSecond, 0},
      off2{keyevent::kNavComm2SelectorOff, 0};
  // The expected list covers all clicks of a row, in order. Switching off sends the same pair as
  // turning the selector to 1 or 2, and selector 1 sends that pair even without power, which is
  // why it appears twice in the sixth row. Selector 0 sends its event just with power on.
  const struct {
    int radio;
    std::vector<Pixel> clicks;
    std::vector<Event> expected;
  } cases[] = {
      {1, {kPowerOff}, {first1, second1}},
      {1, {kPowerOff, kPowerOn}, {first1, second1, off1}},  // power off left the selector at 0
      {1, {kSelector1}, {first1, second1}},
      {1, {kSelector0}, {off1}},
      {1, {kPowerOff, kSelector0}, {first1, second1}},  // unpowered: no selector-0 event
      {1, {kPowerOff, kSelector1}, {first1, second1, first1, second1}},
      {1, {kSelector2}, {first1, second1}},
      {2, {kPowerOff, kPowerOn}, {first2, second2, off2}},
      {2, {kSelector0, kSelector1}, {off2, first2, second2}},
  };
  for (const auto& c : cases) {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = radio(c.radio, 0x1850, 0x0800);
    for (Pixel at : c.clicks) click(p, at);
    EXPECT_EQ(events(), c.expected) << "radio " << c.radio << ", case with " << c.clicks.size() << " clicks";
  }
}

TEST_F(NavCommTest, TestPositionLightsEverythingAndReturnsAfter36Updates) {
  const int p = radio(1, 0x1850, 0x0800);
  // Each repeat renews the test's countdown. The last held update is the first of the 36, and the
  // 34 and 1 below complete them.
  host->hold(p, kSelector2.x, kSelector2.y, 3);  // the click repeats while held
  EXPECT_EQ(text(p, kComMhz), "188");
  EXPECT_EQ(text(p, kComHundredths), "88");
  EXPECT_EQ(text(p, kNavMhz), "188");
  EXPECT_EQ(element(p, kComLamp1).picture, 0);
  EXPECT_EQ(element(p, kKhzLamp).picture, 0);
  EXPECT_EQ(element(p, kTestLamp).picture, 0);
  EXPECT_EQ(element(p, kCouplingLamp).picture, 0);
  EXPECT_EQ(element(p, kComChannelIndicator).picture, 4);
  // The knob's picture is the selector's position, so it falls from 2 to 1 when the test ends.
  EXPECT_EQ(element(p, kSelectorKnob).picture, 2);
  host->update(34);
  EXPECT_EQ(element(p, kSelectorKnob).picture, 2);
  host->update(1);  // 36 updates after the last repeat
  EXPECT_EQ(element(p, kSelectorKnob).picture, 1);
  EXPECT_EQ(com(p), "118.50");
  EXPECT_EQ(element(p, kTestLamp).picture, -1);
  EXPECT_EQ(element(p, kCouplingLamp).picture, -1) << "the autopilot is not coupled";
}

TEST_F(NavCommTest, WithoutPowerClicksDoNothingAndTheDisplaysAreDark) {
  const int p = radio(1, 0x1850, 0x0800);
  click(p, kPowerOff);
  events();
  // One click of each kind: MHz, kHz, 25 kHz and a channel button on either side. The events of
  // switching off were dropped above, so anything found afterwards comes from these.
  for (Pixel at : {kComMhzUp, kNavKhzUp, k25KhzLeft, kComChannel[2], kNavChannel[3]}) click(p, at);
  EXPECT_TRUE(events().empty());
  host->update();
  EXPECT_EQ(text(p, kComMhz), "");
  EXPECT_EQ(text(p, kNavHundredths), "");
  EXPECT_EQ(element(p, kComLamp1).picture, -1);
  EXPECT_EQ(element(p, kKhzLamp).picture, -1) << "its counter was set, but the lamp stays dark";
  EXPECT_EQ(element(p, kComChannelIndicator).picture, 0);
  EXPECT_EQ(element(p, kPowerSwitch).picture, 0);
  click(p, kPowerOn);
  EXPECT_EQ(com(p), "118.50") << "nothing changed while off";
}

TEST_F(NavCommTest, ButtonLampsLightFor15Updates) {
  const int p = radio(1, 0x1850, 0x0800);
  // Nothing is blinking, so this recalls the channel already in use; the lamp lights for the press
  // itself.
  click(p, kNavChannel[1]);
  host->update(14);
  EXPECT_EQ(element(p, kNavLamp1).picture, 0);
  host->update(1);
  EXPECT_EQ(element(p, kNavLamp1).picture, -1);
}

TEST_F(NavCommTest, LowSupplyWipesTheMemories) {
  const int p = radio(1, 0x2245, 0x1130);
  // Moves the current channel away from channel 1, which holds the 122.45 loaded at connect, so
  // that the wipe can be checked on a channel that is not in use.
  click(p, kComChannel[3]);  // recall channel 3 (118.00), current channel 3
  events();
  host->variables().pin(simvar::kMemorySupplyVoltage, 19.9);
  host->update();
  // A single low update is enough. With the supply back before the displays are read, they show
  // the wiped memories and not the effect of a low supply.
  host->variables().pin(simvar::kMemorySupplyVoltage, 28);
  EXPECT_EQ(com(p), "118.00");
  EXPECT_EQ(nav(p), "108.00");
  // Channel 3 held 118.00 even before the wipe, so the com display alone proves little. Channel 1
  // sending 0x1800 instead of 0x2245 does.
  click(p, kComChannel[1]);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kCom1RadioSet, 0x1800}})) << "channel 1 was wiped too";
  EXPECT_EQ(element(p, kPowerSwitch).picture, 1) << "power and selector survive";
}

TEST_F(NavCommTest, ConnectLoadsTheCurrentChannelsAndSwitchesOff) {
  host->variables().pin(simvar::kMemorySupplyVoltage, 28);
  host->variables().pin(simvar::kCom1Frequency, 0x2245);
  host->variables().pin(simvar::kNav1Frequency, 0x1130);
  const int p = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
  host->connect();
  host->update();
  EXPECT_EQ(text(p, kComMhz), "") << "switched off at connect";
  EXPECT_EQ(element(p, kPowerSwitch).picture, 0);
  events();
  // The selector is still at 1 here. After a power-off click it would stand at 0, and switching on
  // would send the selector's off event.
  click(p, kPowerOn);
  EXPECT_TRUE(events().empty()) << "selector at 1: powering on sends nothing";
  EXPECT_EQ(com(p), "122.45");
  EXPECT_EQ(nav(p), "111.30");
}

TEST_F(NavCommTest, TheTwoRadiosKeepTheirOwnMemoriesAndVariables) {
  const int one = radio(1, 0x1850, 0x0800);
  // Radio 2's frequencies are pinned before the second connect(), which is when its channels are
  // loaded.
  host->variables().pin(simvar::kCom2Frequency, 0x3000);
  host->variables().pin(simvar::kNav2Frequency, 0x1500);
  const int two = host->place("TARVEK_Avionics!Nav Comm 2", std::nullopt);
  host->connect();  // both radios reload and switch off
  click(one, kPowerOn);
  click(two, kPowerOn);
  EXPECT_EQ(com(one), "118.50");
  EXPECT_EQ(com(two), "130.00");
  EXPECT_EQ(nav(two), "115.00");
  events();
  // 130.00 becomes 131.00 and is stored into the current channel, which tunes at once. The event
  // must be the one for com 2, and radio 1 must keep its display.
  click(two, kComMhzUp);
  click(two, kComChannel[1]);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kCom2RadioSet, 0x3100}}));
  EXPECT_EQ(com(one), "118.50");
}

TEST_F(NavCommTest, FrequenciesTunedReadBackThroughTheSimulation) {
  const int p = radio(1, 0x1850, 0x0800);
  // A pinned variable keeps its value whatever is sent, so the pin is released once the radio has
  // loaded 118.50. The click down then wraps to 135.50, and storing it into the current channel
  // sends it.
  host->variables().unpin(simvar::kCom1Frequency);
  click(p, kComMhzDown);
  click(p, kComChannel[1]);
  EXPECT_EQ(host->variables().get_int(simvar::kCom1Frequency), 0x3550);
}

}  // namespace
}  // namespace bench_test
