// Radio ADF on the bench: digit steps and their limits, the active and
// standby displays, what is sent and when, the test and the lamps.
#include <string>

#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

struct Pixel {
  int x, y;
};
constexpr Pixel kPowerOn{46, 122}, kPowerOff{30, 122}, kMode1{84, 110}, kMode2{119, 110};
constexpr Pixel kToggle{207, 110}, kTest{242, 110}, kSelectRight{179, 52};
// Thousands, hundreds, tens and units of the left and right displays.
constexpr int kDigitX[2][4] = {{43, 69, 95, 121}, {215, 241, 267, 293}};
// Side 0 is the left display and 1 the right; digit runs from 0 for thousands to 3 for units. The
// upper half of a digit steps it up, the lower half down.
Pixel up(int side, int digit) { return {kDigitX[side][digit], 35}; }
Pixel down(int side, int digit) { return {kDigitX[side][digit], 60}; }
// The drums are numbered from the units upwards: the left display is elements 2 to 5 and the right
// 6 to 9, so display() counts down from the thousands.
enum { kLeftThousands = 5, kRightThousands = 9, kPowerLamp = 10, kModeSwitch = 11, kButtons = 12, kLeftLamp = 13,
       kRightLamp = 14, kSelector = 16, kPowerSwitch = 18 };

class RadioAdfTest : public BenchTest {
 protected:
  // The simulator tuned to `khz` (with an extension), the head connected and
  // switched on.
  int adf(std::uint32_t khz, std::uint32_t ext = 0) {
    // Tuned before connect(), so the head starts from this frequency. Switching on sends it again,
    // and those events are dropped below.
    tune_simulator(khz, ext);
    const int p = host->place("TARVEK_Avionics!Radio ADF", std::nullopt);
    host->connect();
    click(p, kPowerOn);
    host->update();
    events();
    return p;
  }
  // The frequency is split over two events. kAdfSet carries the lower three digits; the extension
  // carries the decimals in its low byte and the thousands as 0x100. So 1000 goes out as 0x000
  // with 0x100, and 999 with extension 25 as 0x999 with 0x25.
  void tune_simulator(std::uint32_t khz, std::uint32_t ext) {
    host->send_event(keyevent::kAdfSet, bcd(khz % 1000));
    host->send_event(keyevent::kAdfExtensionSet, bcd(ext) + (khz >= 1000 ? 0x100 : 0));
    host->take_events();
  }
  // Good for three digits, 0 to 999: 385 gives 0x300, 0x80 and 5, together 0x385.
  static std::uint32_t bcd(std::uint32_t n) { return (n / 100) << 8 | (n / 10 % 10) << 4 | n % 10; }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  std::string display(int p, int side) {
    std::string digits;
    const double range[4] = {10000, 1000, 100, 10};
    for (int i = 0; i < 4; ++i) {
      // Each drum's y is divided by a tenth of its range and truncated: on the hundreds drum,
      // anything from 300 up to 400 reads as 3. Leading zeros are kept, so 350 reads "0350".
      const double y = element(p, (side ? kRightThousands : kLeftThousands) - i).y;
      digits += std::to_string(static_cast<int>(y / (range[i] / 10)));
    }
    return digits;
  }
};

TEST_F(RadioAdfTest, DigitsStepWithoutWrappingOrCarrying) {
  // A step that would leave the digit's limits is refused and the display stays as it was. Nothing
  // carries: units up at 209 does not give 210, and hundreds up at 1900 does not give 2000.
  const struct {
    const char* what;
    std::uint32_t khz;
    Pixel click;
    const char* left;
  } cases[] = {
      {"thousands up at 1500 refused", 1500, up(0, 0), "1500"},
      {"thousands down from 1500", 1500, down(0, 0), "0500"},
      {"thousands up from 0500", 500, up(0, 0), "1500"},
      {"units up at 209 refused", 209, up(0, 3), "0209"},
      {"units up at 208", 208, up(0, 3), "0209"},
      {"tens down at 200 refused", 200, down(0, 2), "0200"},
      {"hundreds up at 1900 refused", 1900, up(0, 1), "1900"},
  };
  for (const auto& c : cases) {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = adf(c.khz);
    click(p, c.click);
    host->update();
    EXPECT_EQ(display(p, 0), c.left) << c.what;
  }
}

TEST_F(RadioAdfTest, TheActiveDisplayIsSentExtensionFirstAndFollowsTheSimulator) {
  const int p = adf(999, 25);
  // The refused click sends nothing, so the single pair of events belongs to the thousands click.
  // The extension 0x125 joins the new thousands digit to the .25 already tuned.
  click(p, up(0, 3));  // 999 units up refused; thousands up: 1999
  click(p, up(0, 0));
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfExtensionSet, 0x125}, {keyevent::kAdfSet, 0x999}}));
  host->update();
  EXPECT_EQ(display(p, 0), "1999");
  EXPECT_EQ(host->variables().get_int(simvar::kAdfFrequencyExtension), 0x125);
  tune_simulator(1000, 0);  // changed elsewhere: the active display follows
  host->update();
  EXPECT_EQ(display(p, 0), "1000");
  click(p, up(0, 3));
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfExtensionSet, 0x100}, {keyevent::kAdfSet, 0x001}}));
}

TEST_F(RadioAdfTest, TheStandbyDisplayIsSentOnlyWhenSelected) {
  const int p = adf(350);
  click(p, up(1, 1));  // right display 200 -> 300: standby, nothing sent
  EXPECT_TRUE(events().empty());
  // Selecting the right display makes it the active one and sends its 300. The left keeps its 350
  // as the new standby.
  click(p, kSelectRight);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfExtensionSet, 0}, {keyevent::kAdfSet, 0x300}}));
  host->update();
  EXPECT_EQ(display(p, 1), "0300");
  EXPECT_EQ(display(p, 0), "0350");
  EXPECT_EQ(element(p, kSelector).picture, 1);
}

TEST_F(RadioAdfTest, PowerConnectToggleAndMode) {
  // Set up by hand instead of through adf(), which would drop the power-off event that connect
  // sends.
  tune_simulator(385, 50);
  const int p = host->place("TARVEK_Avionics!Radio ADF", std::nullopt);
  host->connect();
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfPowerOff, 0}})) << "connect switches off";
  host->update();
  EXPECT_EQ(element(p, kPowerLamp).picture, -1);
  EXPECT_EQ(element(p, kPowerSwitch).picture, 0);
  EXPECT_EQ(display(p, 0), "0385");
  click(p, kToggle);  // needs power
  EXPECT_TRUE(events().empty());
  // The toggle click made without power left no trace: just the frequency pair is sent, without
  // the event that follows when the toggle is set.
  click(p, kPowerOn);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfExtensionSet, 0x50}, {keyevent::kAdfSet, 0x385}}));
  click(p, kToggle);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfToggleButton, 0}}));
  click(p, kPowerOff);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfPowerOff, 0}}));
  click(p, kPowerOn);  // the toggle flag is set: AdfPowerOnToggled follows; the extension was cleared
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAdfExtensionSet, 0}, {keyevent::kAdfSet, 0x385},
                                          {keyevent::kAdfPowerOnToggled, 0}}));
  host->update();
  EXPECT_EQ(element(p, kButtons).picture, 2);
  // The pictures run against the mode numbers: mode 2 shows picture 1 and mode 1 shows picture 2.
  click(p, kMode2);
  host->update();
  EXPECT_EQ(element(p, kModeSwitch).picture, 1);
  click(p, kMode1);
  host->update();
  EXPECT_EQ(element(p, kModeSwitch).picture, 2);
}

TEST_F(RadioAdfTest, OutOfBandFrequenciesBlinkTheirLamp) {
  // The lamp follows the whole part of the running value: lit at 1.5 and 3.2, dark at 0.5. The
  // in-band rows use 1.5, where an out-of-band frequency is lit, so their dark lamp comes from the
  // band and not from the blink.
  const struct {
    std::uint32_t khz;
    double running;
    int picture;
  } cases[] = {{1750, 1.5, 0}, {1750, 0.5, -1}, {1699, 1.5, -1}, {199, 3.2, 0}, {200, 1.5, -1}};
  for (const auto& c : cases) {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = adf(c.khz);
    host->variables().pin(simvar::kRunningValue, c.running);
    host->update();
    EXPECT_EQ(element(p, kLeftLamp).picture, c.picture) << c.khz << " at " << c.running;
    EXPECT_EQ(element(p, kRightLamp).picture, -1) << "the standby lamp stays dark";
  }
}

TEST_F(RadioAdfTest, PanelLightsLightAllEightDrums) {
  const int p = adf(350);
  host->variables().pin(simvar::kPanelLights, 1);
  host->update();
  for (int e = 2; e <= 9; ++e) EXPECT_TRUE(element(p, e).element->image_flags & gauge::kLit) << e;
  EXPECT_EQ(element(p, 1).picture, 0);
  // The lit flag has to be taken off each drum again, not just set once.
  host->variables().pin(simvar::kPanelLights, 0);
  host->update();
  for (int e = 2; e <= 9; ++e) EXPECT_FALSE(element(p, e).element->image_flags & gauge::kLit) << e;
}

TEST_F(RadioAdfTest, TestLightsBothLampsWhileHeld) {
  const int p = adf(350);
  // 350 is in band, so neither lamp would light without the test. The test lights the standby lamp
  // as well, which the out-of-band blink leaves dark.
  host->hold(p, kTest.x, kTest.y, 5);
  EXPECT_EQ(element(p, kLeftLamp).picture, 0);
  EXPECT_EQ(element(p, kRightLamp).picture, 0);
  EXPECT_EQ(element(p, kButtons).picture, 1);
  // The test outlasts the release by 17 updates and ends on the 18th, putting out button and lamps
  // together.
  host->update(17);
  EXPECT_EQ(element(p, kButtons).picture, 1);
  host->update(1);
  EXPECT_EQ(element(p, kButtons).picture, 0);
  EXPECT_EQ(element(p, kLeftLamp).picture, -1);
  click(p, kPowerOff);
  click(p, kTest);  // needs power
  host->update();
  EXPECT_EQ(element(p, kButtons).picture, 0);
}

}  // namespace
}  // namespace bench_test
