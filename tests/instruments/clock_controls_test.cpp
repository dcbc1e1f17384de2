// Clock, Registration, Thrust_Controls, Cowl_Flaps, Flaps, Rudder_Trim and
// Vertical_Trim on the bench: the clock's texts (and values too wide for
// their windows), the placard's mark and style from its parameters, the
// lever values from clicks and drags, the trim wheels' pictures, the
// sliders, and the key events, cursors and help of the rectangles.
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/bench/bench_fixture.h"

namespace bench_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

class ClockControlsTest : public BenchTest {
 protected:
  // Missing parameters and an empty string stay apart on the way to the host, because the placard
  // test places a gauge both ways. Each call makes a new placement, and the number returned is the
  // p that element(), click(), drag() and hold() take.
  int place(const char* gauge, std::optional<std::string> parameters = std::nullopt) {
    return host->place(std::string("Q918_Instr!") + gauge, std::move(parameters));
  }
  // The cast is unchecked: p and e must name a string element, or the fields read here belong to
  // another kind of record. The reference goes to the live record of the placement, so it shows
  // what the gauge wrote at its latest update.
  const gauge::GaugeString& string_record(int p, int e) {
    return *reinterpret_cast<const gauge::GaugeString*>(element(p, e).element);
  }
  std::string text(int p, int e) { return element(p, e).text.data(); }
  // The text as written, and that it ends within the window's length.
  std::string text_within_window(int p, int e) {
    const auto& buffer = element(p, e).text;
    // The scan is bounded by the buffer, so a text without its NUL is not read past the end. Such
    // a text gives the length of the whole buffer, and where the buffer is max_length + 1 bytes,
    // as for a window of 6 with a buffer of 7, that length fails the next check.
    const std::size_t length = strnlen(buffer.data(), buffer.size());
    EXPECT_LE(length, string_record(p, e).max_length);
    return std::string(buffer.data(), length);
  }
};

// ---------------------------------------------------------------------------
// Clock

enum ClockElement { kVoltmeter = 1, kTime = 2 };

TEST_F(ClockControlsTest, ClockPrintsTimeAndVoltsAndCutsWhatDoesNotFitItsWindow) {
  const int p = place("Clock");
  // The full text is hours, minutes and seconds, each at least two characters wide, cut at the
  // window's eight. 100 hours would give "100:05:07", nine characters, so the last digit goes. NaN
  // minutes give "09:nan:07", cut the same way, and -1 already fills two characters, so no zero is
  // put before it.
  const struct {
    const char* what;
    double hours, minutes, seconds;
    const char* shown;
  } times[] = {
      {"9 h 5 min 7 s", 9, 5, 7, "09:05:07"},
      {"midnight", 0, 0, 0, "00:00:00"},
      {"the last second of the day", 23, 59, 59, "23:59:59"},
      {"hours of 100: cut at eight characters", 100, 5, 7, "100:05:0"},
      {"hours of 1e9: its first eight digits", 1e9, 5, 7, "10000000"},
      {"negative hours", -1, 5, 7, "-1:05:07"},
      {"minutes not a number", 9, NAN, 7, "09:nan:0"},
      {"infinite seconds", 9, 5, INFINITY, "09:05:in"},
  };
  for (const auto& c : times) {
    host->variables().pin(simvar::kClockHours, c.hours);
    host->variables().pin(simvar::kClockMinutes, c.minutes);
    host->variables().pin(simvar::kClockSeconds, c.seconds);
    host->update();
    EXPECT_EQ(text_within_window(p, kTime), c.shown) << c.what;
    const double sum = c.hours + c.minutes + c.seconds;
    // The clock's change number is the sum of its three inputs, for instance 9 + 5 + 7 = 21. A sum
    // that is not a number equals nothing, itself included, so for the last two cases the test
    // asks only that the change number is not finite either.
    if (std::isfinite(sum)) {
      EXPECT_EQ(element(p, kTime).change, sum) << c.what;
    } else {
      EXPECT_FALSE(std::isfinite(element(p, kTime).change)) << c.what;
    }
  }

  // Two decimals, padded with blanks on the left to six characters, then cut at six. So 4.5 gets
  // two blanks, 123.456 rounds to "123.46", and 1000 would be "1000.00" but loses its last digit.
  // For large values the cut removes the decimal point and leading digits remain: -1e9 shows as
  // "-10000".
  const struct {
    double value;
    const char* shown;
  } volts[] = {
      {28, " 28.00"},  {4.5, "  4.50"},  {0, "  0.00"},    {123.456, "123.46"}, {-12.5, "-12.50"},
      {1000, "1000.0"}, {1e9, "100000"}, {-1e9, "-10000"}, {NAN, "   nan"},    {-INFINITY, "  -inf"},
  };
  for (const auto& c : volts) {
    // The voltmeter takes its value from this variable, so pinning it is what drives the text and
    // the change number checked below.
    host->variables().pin(simvar::kUpdateTimeStep, c.value);
    host->update();
    EXPECT_EQ(text_within_window(p, kVoltmeter), c.shown) << c.value;
    // NaN is left out because it compares unequal to itself. The infinite case stays in, since
    // infinities of the same sign compare equal.
    if (!std::isnan(c.value)) {
      EXPECT_EQ(element(p, kVoltmeter).change, c.value);
    }
  }

  // Characters 0 to 5 of the voltmeter light under the host's selection 23;
  // no other string has a list.
  const std::uint32_t* list = string_record(p, kVoltmeter).highlights;
  // The next line reads six words through this pointer, so a null list has to end the test here.
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::vector<std::uint32_t>(list, list + 6), (std::vector<std::uint32_t>{23, 0, 5, 0, 0, 0}));
  EXPECT_EQ(string_record(p, kTime).highlights, nullptr);
}

// ---------------------------------------------------------------------------
// Registration

TEST_F(ClockControlsTest, PlacardTakesItsMarkAndStyleFromItsParameters) {
  enum { kMark = 1 };
  const std::string long_face(40, 'F');
  const struct {
    const char* what;
    std::optional<std::string> parameters;
    const char* shown;
    std::string face;
    // Red is the low byte, green the middle one and blue the high one. "r255 g0 b0" is therefore
    // 0x0000FF, and "b16" alone changes white to 0x10FFFF. Numbers outside 0 to 255, on either
    // side, come out as 255: "g300 r-5 b0" gives 0x00FFFF.
    std::uint32_t colour;
  } cases[] = {
      {"no parameters", std::nullopt, "N700MS", "Arial", 0xFFFFFF},
      {"empty parameters", "", "N700MS", "Arial", 0xFFFFFF},
      {"a mark alone: declared white Arial", "tN12345", "N12345", "Arial", 0xFFFFFF},
      {"underscores, red, a face with blanks", "tD_EABC r255 g0 b0 fTimes New Roman", "D EABC", "Times New Roman",
       0x0000FF},
      {"every underscore", "tA_B_C_D", "A B C D", "Arial", 0xFFFFFF},
      {"cut at seven", "tABCDEFGHIJ", "ABCDEFG", "Arial", 0xFFFFFF},
      {"cut at the first blank", "tN1 N2", "N1", "Arial", 0xFFFFFF},
      {"green 300 and red -5 give 255", "tN1 g300 r-5 b0", "N1", "Arial", 0x00FFFF},
      {"a missing component keeps white's", "tN1 b16", "N1", "Arial", 0x10FFFF},
      {"a letter without a number gives 0", "tN1 rx", "N1", "Arial", 0xFFFF00},
      {"a leading blank: no mark, the style still applies", " tN12345 r0", "N700MS", "Arial", 0xFFFF00},
      {"no t at the start", "xtN123", "N700MS", "Arial", 0xFFFFFF},
      {"a '#' before the first blank: no style, no cut there", "tN#12 34 r0 g0 b0", "N#12 34", "Arial", 0xFFFFFF},
      {"an underscore after a comment character stays", "tAB/C_D", "AB/C_D", "Arial", 0xFFFFFF},
      {"a face of 40 characters: its first 31", "tN1 f" + long_face, "N1", long_face.substr(0, 31), 0xFFFFFF},
  };
  // Each placement runs on its own records as the module declared them.
  std::vector<int> placements;
  for (const auto& c : cases) placements.push_back(place("Registration", c.parameters));
  // One update after all the placements, not one after each. If two placements shared a record,
  // the mark and style written last would show in both, and the earlier cases would fail.
  host->update();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const int p = placements[i];
    EXPECT_EQ(text_within_window(p, kMark), c.shown) << c.what;
    EXPECT_EQ(string_record(p, kMark).font_face, c.face) << c.what;
    EXPECT_EQ(string_record(p, kMark).text_colour, c.colour) << c.what;
    EXPECT_EQ(element(p, kMark).change, 0) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Thrust_Controls

TEST_F(ClockControlsTest, LeversSendThePositionOfThePointerInTheirColumn) {
  const int p = place("Thrust_Controls");
  host->update();
  // events() hands over what was sent since the last call and empties the list. Dropping the
  // result here leaves the list empty, so that each check below sees just the events of its own
  // click or drag.
  events();
  // Columns start at gauge y 1; a column is 80 pixels high.
  const struct {
    const char* lever;
    int x;
    std::uint32_t event;
    std::uint32_t help;
  } levers[] = {
      {"throttle", 30, keyevent::kThrottleSet, 43884},
      {"propeller", 100, keyevent::kPropellerSet, 43882},
      {"mixture", 160, keyevent::kMixtureSet, 43883},
  };
  // The value is 16384 times the share of the column below the pointer. Gauge y 41 is row 40 of
  // the column, so (80 - 40) / 80 gives 8192. The bottom row is row 79: 1 / 80 gives 204.8, which
  // is cut to 204, so a click inside the column does not reach 0.
  const struct {
    const char* where;
    int y;
    std::int32_t value;
  } clicks[] = {{"top row", 1, 16384}, {"middle", 41, 8192}, {"bottom row", 80, 204}};
  for (const auto& l : levers) {
    for (const auto& c : clicks) {
      host->click(p, l.x, c.y);
      EXPECT_EQ(events(), (std::vector<Event>{{l.event, static_cast<std::uint32_t>(c.value)}}))
          << l.lever << ", " << c.where;
    }
    EXPECT_EQ(host->pointer_at(p, l.x, 41).cursor, gauge::kCursorPush) << l.lever;
    EXPECT_EQ(host->pointer_at(p, l.x, 41).help, l.help) << l.lever;
  }

  // Dragged past the column the value goes on: 10 pixels above the top is
  // 18432, 10 below the bottom -2048.
  host->drag(p, 30, 41, 30, -9, 2);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kThrottleSet, 8192},
                                          {keyevent::kThrottleSet, 13312},
                                          {keyevent::kThrottleSet, 18432}}));
  host->drag(p, 100, 41, 100, 91, 1);
  const std::vector<Event> below = events();
  ASSERT_EQ(below.size(), 2u);
  // Event parameters are unsigned 32-bit words, so a value below zero travels as its two's
  // complement and has to be read back as signed.
  EXPECT_EQ(static_cast<std::int32_t>(below[1].parameter), -2048);
  // A pointer reported absurdly far away is held at the 32-bit range.
  host->drag(p, 160, 41, 160, INT_MAX, 1);
  const std::vector<Event> far = events();
  ASSERT_EQ(far.size(), 2u);
  EXPECT_EQ(static_cast<std::int32_t>(far[1].parameter), INT32_MIN);

  // The knobs rise 50 pixels over the lever's travel.
  enum { kThrottle = 1, kPropeller = 2, kMixture = 3 };
  // The throttle is not pinned: the event of this click has to pass through the host to the
  // lever's variable before the knob moves. The middle gives 8192, half the travel, so the knob
  // rises 25 of its 50 pixels.
  host->click(p, 30, 41);
  host->update();
  EXPECT_EQ(element(p, kThrottle).dy, -25);
  // The drags above sent -2048 for the propeller and the lowest 32-bit value for the mixture.
  // Pinning both replaces whatever those left behind with the two ends of the travel.
  host->variables().pin(simvar::kMixtureLever, 16384);
  host->variables().pin(simvar::kPropellerLever, 0);
  host->update();
  EXPECT_EQ(element(p, kMixture).dy, -50);
  EXPECT_EQ(element(p, kPropeller).dy, 0);
}

TEST_F(ClockControlsTest, ALeverCalledBeforeAnyInstallUsesTheDeclaredColumn) {
  // No placement yet: no header recorded.  The host never clicks before it
  // installs the gauge, but the routine must not depend on that.
  const gauge::GaugeHeader* declared = host->module("Q918_Instr").find_gauge("Thrust_Controls");
  ASSERT_NE(declared, nullptr);
  const gauge::MouseRect& throttle = declared->mouse_rects[2];
  ASSERT_NE(throttle.mouse_routine, nullptr);
  // The routine is called directly, without the host's hit test, so the position is already
  // relative to the rectangle. Row 40 is what a click at gauge y 41 becomes in a column that
  // starts at 1, and it gives the same 8192.
  gauge::MousePosition middle{27, 40};
  throttle.mouse_routine(&middle, gauge::kMouseLeftClick);
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kThrottleSet, 8192}}));
}

// ---------------------------------------------------------------------------
// Trim wheels and sliders

TEST_F(ClockControlsTest, TrimWheelsTurnOnePictureEveryPiOver648) {
  const int rudder = place("Rudder_Trim"), elevator = place("Vertical_Trim");
  enum { kWheel = 1, kPointer = 2 };
  constexpr double kStep = kPi / 648;
  // No trim: the rudder wheel at 1.81 pictures, the elevator wheel at 0.905.
  // Each step adds one, round the five pictures.  A quarter step more keeps
  // clear of the boundaries: 2.06 + k and 1.155 + k pictures.
  const auto round_five = [](int n) { return ((n % 5) + 5) % 5; };
  for (int k = -12; k <= 12; ++k) {
    const double trim = (k + 0.25) * kStep;
    host->variables().pin(simvar::kRudderTrim, trim);
    host->variables().pin(simvar::kElevatorTrim, trim);
    host->update();
    EXPECT_EQ(element(rudder, kWheel).picture, round_five(k + 2)) << "rudder, step " << k;
    EXPECT_EQ(element(elevator, kWheel).picture, round_five(k + 1)) << "elevator, step " << k;
    // The pointers move smoothly while the wheels change in whole pictures, the rudder's sideways
    // and the elevator's up or down. At k = 12 the trim is 12.25 steps, so the rudder pointer
    // stands 12.25 * 657 / 648, about 12.42 pixels, from its place.
    EXPECT_NEAR(element(rudder, kPointer).dx, trim * 657 / kPi, 1e-9);
    EXPECT_NEAR(element(elevator, kPointer).dy, trim * 270 / kPi, 1e-9);
  }
  // The picture is the whole part of the count, rounded down and not toward zero. One step less
  // puts the elevator wheel at 0.905 - 1 = -0.095, which is picture -1 and so 4 round the five;
  // cutting toward zero would show 0.
  const struct {
    const char* what;
    double trim;
    int rudder, elevator;
  } cases[] = {
      {"no trim", 0, 1, 0},
      {"one step less", -kStep, 0, 4},
      {"beyond -18/pi the wheels still turn: 4.22 and 3.32", -6.0, 4, 3},
      {"not a number: the first picture", NAN, 0, 0},
  };
  for (const auto& c : cases) {
    host->variables().pin(simvar::kRudderTrim, c.trim);
    host->variables().pin(simvar::kElevatorTrim, c.trim);
    host->update();
    EXPECT_EQ(element(rudder, kWheel).picture, c.rudder) << c.what;
    EXPECT_EQ(element(elevator, kWheel).picture, c.elevator) << c.what;
  }
}

TEST_F(ClockControlsTest, SlidersMoveByTheirScales) {
  const int cowl = place("Cowl_Flaps"), flaps = place("Flaps");
  // Index 1 has two names because it is used for two gauges: the marker of Cowl_Flaps and the bar
  // of Flaps.
  enum { kMarker = 1, kBar = 1, kPointer = 2 };
  host->variables().pin(simvar::kCowlFlaps, 0.5);
  host->variables().pin(simvar::kFlapsPosition1, 16383);
  host->variables().pin(simvar::kFlapsPosition2, 16383);
  host->update();
  EXPECT_EQ(element(cowl, kMarker).dy, -29);
  EXPECT_EQ(element(cowl, kMarker).dx, 0);
  // 16383 is one short of the full 16384, so the distance is just under 50 pixels, and a result
  // rounded to whole pixels would fail. The next check gives the same figure in plain decimals,
  // and the last asks the pointer to stand level with the bar.
  EXPECT_EQ(element(flaps, kBar).dy, 16383 * 50.0 / 16384);
  EXPECT_NEAR(element(flaps, kBar).dy, 49.997, 0.001);
  EXPECT_EQ(element(flaps, kPointer).dy, element(flaps, kBar).dy);
}

// ---------------------------------------------------------------------------
// Rectangles the host acts on

TEST_F(ClockControlsTest, RectanglesCarryTheHostsKeyEventsCursorsAndHelp) {
  const int clock = place("Clock"), cowl = place("Cowl_Flaps"), flaps = place("Flaps"),
            rudder = place("Rudder_Trim"), elevator = place("Vertical_Trim");
  host->update();
  events();
  const RectangleCase cases[] = {
      {"clock hours, right half", clock, 23, 45, keyevent::kClockHoursUp, gauge::kCursorIncrease, 43798},
      {"clock hours, left half", clock, 13, 45, keyevent::kClockHoursDown, gauge::kCursorDecrease, 43798},
      {"clock minutes, right half", clock, 48, 45, keyevent::kClockMinutesUp, gauge::kCursorIncrease, 43798},
      {"clock minutes, left half", clock, 38, 45, keyevent::kClockMinutesDown, gauge::kCursorDecrease, 43798},
      {"clock seconds", clock, 70, 45, keyevent::kClockSecondsButton, gauge::kCursorPush, 43798},
      {"voltmeter, right half", clock, 60, 28, keyevent::kClockVoltsRight, gauge::kCursorIncrease, 43872},
      {"voltmeter, left half", clock, 20, 28, keyevent::kClockVoltsLeft, gauge::kCursorDecrease, 43872},
      {"cowl flaps, upper half", cowl, 38, 10, keyevent::kCowlFlapsOpen, gauge::kCursorIncrease, 43799},
      {"cowl flaps, lower half", cowl, 38, 60, keyevent::kCowlFlapsClose, gauge::kCursorDecrease, 43799},
      {"flaps, upper half", flaps, 20, 10, keyevent::kFlapsUpStep, gauge::kCursorDecrease, 43901},
      {"flaps, lower half", flaps, 20, 60, keyevent::kFlapsDownStep, gauge::kCursorIncrease, 43901},
      {"rudder trim, left half", rudder, 10, 20, keyevent::kRudderTrimLeft, gauge::kCursorDecrease, 43896},
      {"rudder trim, right half", rudder, 60, 20, keyevent::kRudderTrimRight, gauge::kCursorIncrease, 43896},
      {"elevator trim, upper half", elevator, 20, 10, keyevent::kElevatorTrimUpperHalf, gauge::kCursorIncrease, 43859},
      {"elevator trim, lower half", elevator, 20, 60, keyevent::kElevatorTrimLowerHalf, gauge::kCursorDecrease, 43859},
  };
  // Every case sends its event.
  for (const RectangleCase& c : cases) {
    ASSERT_NE(c.event, 0u) << c.what;
    expect_rectangle(c);
  }
  // The clock's knobs and the flaps repeat while held; the seconds button
  // and the flap halves do not.
  host->hold(clock, 23, 45, 3);
  EXPECT_EQ(events().size(), 3u);
  host->hold(clock, 70, 45, 3);
  EXPECT_EQ(events().size(), 1u);
  host->hold(flaps, 20, 60, 3);
  EXPECT_EQ(events().size(), 1u);
  host->hold(cowl, 38, 10, 3);
  EXPECT_EQ(events().size(), 3u);
}

}  // namespace
}  // namespace bench_test
