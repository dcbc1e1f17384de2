// Switches, Magneto, Alt_Bat_Switch, Avionics_Switch, Fuel_Selector, Nav GPS
// Switch and Radio_Alt_Switch on the bench: their elements and rectangles as
// documented, the pictures for the values of their variables, the key
// events each click sends and what the bench's simulation makes of them,
// the strobe link, the navigation light switch, the radio altimeter's power
// flag, and the master switches' click sound (played once per click, not
// restarted while it sounds, silent but harmless without audio, released
// at removal).
#include <optional>
#include <string>
#include <vector>

#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

constexpr std::int64_t kClickResource = 440;
// A 16-bit mono stream at 22050 Hz takes 44100 bytes a second, so 3828 bytes of samples last about
// 0.087 s. The click tests step the clock by fractions of this value to land inside or past the
// sound.
constexpr double kClickSeconds = 3828.0 / 44100.0;  // 16-bit mono 22050 Hz

// Shared helpers on top of the bench fixture. Reading events() or take_sounds() empties the
// record, and the tests rely on that: a read whose result is dropped is there to clear what
// earlier steps left, so the next comparison sees its own step alone.
class SwitchesTest : public BenchTest {
 protected:
  // The returned index identifies this placement in later calls to click, hold, remove, pointer_at
  // and element. Placing the same gauge twice gives two indices.
  int place(const std::string& gauge) { return host->place("Q918_Instr!" + gauge, std::nullopt); }
  int picture(int p, int e) { return element(p, e).picture; }
  // Pins the variables, runs one update and returns the icon's picture.
  int picture_for(int p, int e, const std::vector<std::pair<std::uint32_t, double>>& values) {
    // All values are pinned before the one update, so the gauge is never drawn from a half-set
    // combination. The pins stay after the return; a test that next wants the simulation to move a
    // variable has to unpin it first.
    for (const auto& [token, value] : values) host->variables().pin(token, value);
    host->update();
    return picture(p, e);
  }
  // Returns the resources played since the last call, in order, and checks on the way that each
  // was played at volume 0 and without looping. The expectations are non-fatal, so the list is
  // complete even when one of them fails.
  std::vector<std::int64_t> sounds() {
    std::vector<std::int64_t> out;
    for (const auto& s : host->take_sounds()) {
      EXPECT_EQ(s.volume, 0);
      EXPECT_FALSE(s.loop);
      out.push_back(s.resource);
    }
    return out;
  }
};

// ---------------------------------------------------------------------------
// Declarations

TEST_F(SwitchesTest, ElementsAsDocumented) {
  // One expected element. The rows are filled by position, so the field order here must match the
  // tables below. Static images give zeros in the icon columns, which are not compared for them.
  struct Row {
    int element, depth;
    gauge::ElementKind kind;
    int bitmap;
    std::uint32_t pictures;  // icons
    int x, y;
    std::uint32_t token;     // icons
    bool routine;            // icons
  };
  struct Case {
    const char* gauge;
    std::uint32_t width;
    bool callback;
    std::vector<Row> rows;
  };
  using gauge::kIcon, gauge::kStaticImage;
  // An icon's token alone does not tell what it shows: Alt_Bat_Switch names the alternator, yet
  // its routine also takes in the battery, which is how one variable leads to four pictures.
  // Radio_Alt_Switch has token 0 and depends wholly on its routine.
  const Case cases[] = {
      {"Switches", 100, false,
       {{0, 0, kStaticImage, 2100, 0, 0, 0, 0, false},
        {1, 1, kIcon, 2110, 2, 12, 0, simvar::kFuelPump, false},
        {2, 1, kIcon, 2110, 2, 48, 0, simvar::kLandingLight, false},
        {3, 1, kIcon, 2110, 2, 79, 0, simvar::kTaxiLight, false},
        {4, 1, kIcon, 2110, 2, 111, 0, simvar::kNavigationLights, false},
        {5, 1, kIcon, 2110, 2, 147, 0, simvar::kBeaconSwitch, true},
        {6, 1, kIcon, 2110, 2, 187, 0, simvar::kPitotHeat, false}}},
      {"Magneto", 36, false,
       {{0, 0, kStaticImage, 1250, 0, 0, 0, 0, false}, {1, 1, kIcon, 1251, 5, 0, 0, simvar::kRightMagneto, true}}},
      {"Alt_Bat_Switch", 36, true,
       {{0, 0, kStaticImage, 2020, 0, 0, 0, 0, false}, {1, 1, kIcon, 2020, 4, 0, 0, simvar::kAlternatorSwitch, true}}},
      {"Avionics_Switch", 36, true,
       {{0, 0, kStaticImage, 1261, 0, 0, 0, 0, false}, {1, 1, kIcon, 1260, 2, 0, 0, simvar::kAvionicsMaster, false}}},
      {"Fuel_Selector", 100, false,
       {{0, 0, kStaticImage, 430, 0, 0, 0, 0, false}, {1, 1, kIcon, 430, 4, 0, 0, simvar::kFuelSelector, true}}},
      {"Nav GPS Switch", 30, false,
       {{0, 0, kStaticImage, 350, 0, 0, 0, 0, false}, {1, 1, kIcon, 360, 2, 0, 0, simvar::kNavSourceIsGps, false}}},
      {"Radio_Alt_Switch", 30, false,
       {{0, 0, kStaticImage, 190, 0, 0, 0, 0, false}, {1, 1, kIcon, 200, 1, 0, 0, 0, true}}},
  };
  for (const Case& c : cases) {
    const int p = place(c.gauge);
    const bench::Placement& placement = host->placement(p);
    EXPECT_EQ(placement.header->default_width_mm, c.width) << c.gauge;
    EXPECT_EQ(placement.header->callback != nullptr, c.callback) << c.gauge;
    // Fatal, because the loop below looks up each documented element and a shorter list would have
    // nothing to return. A mismatch ends the whole test, so the gauges after it in the table go
    // unchecked.
    ASSERT_EQ(placement.elements.size(), c.rows.size()) << c.gauge;
    for (const Row& r : c.rows) {
      const std::string what = std::string(c.gauge) + " element " + std::to_string(r.element);
      const bench::ElementState& s = element(p, r.element);
      const gauge::ElementHeader& e = *s.element;
      EXPECT_EQ(s.depth, r.depth) << what;
      EXPECT_EQ(e.kind, r.kind) << what;
      EXPECT_EQ(e.bitmap, r.bitmap) << what;
      EXPECT_EQ(e.x, r.x) << what;
      EXPECT_EQ(e.y, r.y) << what;
      EXPECT_EQ(e.image_flags, 0x3u) << what;
      EXPECT_EQ(e.failures, nullptr) << what;
      // Static images are done here; the fields compared below belong to GaugeIcon, and the cast
      // is meaningful for that kind alone.
      if (r.kind != kIcon) continue;
      const auto& icon = *reinterpret_cast<const gauge::GaugeIcon*>(&e);
      EXPECT_EQ(icon.picture_count, r.pictures) << what;
      EXPECT_EQ(icon.source.token, r.token) << what;
      EXPECT_EQ(icon.routine != nullptr, r.routine) << what;
      EXPECT_EQ(icon.scale, 1.0) << what;
    }
  }
}

// Every child rectangle: what a click in it sends (the host's key event, or
// a routine's), its cursor and help, and whether holding repeats it.
TEST_F(SwitchesTest, RectanglesSendTheirKeyEvents) {
  const int switches = place("Switches"), magneto = place("Magneto"), alt_bat = place("Alt_Bat_Switch"),
            avionics = place("Avionics_Switch"), fuel = place("Fuel_Selector"), nav_gps = place("Nav GPS Switch"),
            radio_alt = place("Radio_Alt_Switch");
  // Lights, strobes and panel lights alike, so the strobe link and the
  // navigation light switch send nothing of their own here.
  for (std::uint32_t token : {simvar::kBeaconSwitch, simvar::kStrobeLights, simvar::kNavigationLights}) {
    host->variables().pin(token, 0);
  }
  // With navigation at 0 and the panel lights at 1, a navigation click leads to equal lights by
  // itself, so one event is expected for it. Panel lights pinned at 0 would add a panel toggle in
  // front. As the values are pinned, no click changes the state the next case starts from.
  host->variables().pin(simvar::kPanelLights, 1);
  host->update();
  // Drops whatever the placing and the first update sent, so that the first case is compared with
  // its own click.
  events();
  // The points are chosen near borders where it matters: the magneto splits between x 48 and x 49.
  // Where a click does nothing, the cursor is none, but help may still be given: the gap in
  // Alt_Bat_Switch answers 43851, while the gap in Switches answers 0.
  const struct {
    const char* what;
    int placement, x, y;
    std::vector<Event> sent;
    std::int32_t cursor;
    std::uint32_t help;
    bool repeats;
  } cases[] = {
      {"fuel pump", switches, 17, 40, {{keyevent::kFuelPumpToggle, 0}}, gauge::kCursorPush, 43879, false},
      {"landing light", switches, 48, 0, {{keyevent::kLandingLightToggle, 0}}, gauge::kCursorPush, 43838, false},
      {"taxi light", switches, 90, 68, {{keyevent::kTaxiLightToggle, 0}}, gauge::kCursorPush, 43843, false},
      {"navigation lights", switches, 115, 30, {{keyevent::kNavigationLightsToggle, 0}}, gauge::kCursorPush, 43839, false},
      {"beacon", switches, 150, 60, {{keyevent::kBeaconToggle, 0}}, gauge::kCursorPush, 43837, false},
      {"pitot heat", switches, 198, 10, {{keyevent::kPitotHeatToggle, 0}}, gauge::kCursorPush, 43863, false},
      {"between the switches: nothing", switches, 30, 40, {}, gauge::kCursorNone, 0, false},
      {"magneto, left half", magneto, 48, 50, {{keyevent::kMagnetoTowardOff, 0}}, gauge::kCursorDecrease, 43845, true},
      {"magneto, right half", magneto, 49, 50, {{keyevent::kMagnetoTowardStart, 0}}, gauge::kCursorIncrease, 43845, true},
      {"alternator rocker", alt_bat, 20, 20, {{keyevent::kAlternatorToggle, 0}}, gauge::kCursorPush, 43851, false},
      {"battery rocker", alt_bat, 40, 60, {{keyevent::kBatteryToggle, 0}}, gauge::kCursorPush, 43851, false},
      {"beside the rockers: nothing", alt_bat, 10, 30, {}, gauge::kCursorNone, 43851, false},
      {"avionics rocker", avionics, 30, 30, {{keyevent::kAvionicsMasterToggle, 0}}, gauge::kCursorPush, 43791, false},
      {"fuel OFF zone", fuel, 30, 60, {{keyevent::kFuelSelectorOff, 0}}, gauge::kCursorPush, 43821, false},
      {"fuel BOTH zone", fuel, 30, 20, {{keyevent::kFuelSelectorBoth, 0}}, gauge::kCursorPush, 43821, false},
      {"fuel L zone", fuel, 5, 35, {{keyevent::kFuelSelectorLeft, 0}}, gauge::kCursorPush, 43821, false},
      {"fuel R zone", fuel, 55, 35, {{keyevent::kFuelSelectorRight, 0}}, gauge::kCursorPush, 43821, false},
      {"fuel handle's middle: nothing", fuel, 30, 40, {}, gauge::kCursorNone, 43821, false},
      {"nav/GPS toggle", nav_gps, 15, 18, {{keyevent::kNavSourceToggle, 0}}, gauge::kCursorPush, 43853, false},
      {"radio altimeter toggle: no event", radio_alt, 15, 18, {}, gauge::kCursorPush, 0, false},
  };
  for (const auto& c : cases) {
    host->click(c.placement, c.x, c.y);
    EXPECT_EQ(events(), c.sent) << c.what;
    const bench::Host::PointerInfo pointer = host->pointer_at(c.placement, c.x, c.y);
    EXPECT_EQ(pointer.cursor, c.cursor) << c.what;
    EXPECT_EQ(pointer.help, c.help) << c.what;
    // Without an event there is nothing to count while holding, so these cases end after the
    // cursor and help.
    if (c.sent.empty()) continue;
    // Three steps of holding give three events from a repeating rectangle and one, for the press,
    // from the others. The click's own event was already taken by the comparison above, so it does
    // not add to the count.
    host->hold(c.placement, c.x, c.y, 3);
    EXPECT_EQ(events().size(), c.repeats ? 3u : 1u) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Pictures

TEST_F(SwitchesTest, EachToggleShowsItsVariableAndTheBenchFlipsItOnAClick) {
  const int p = place("Switches");
  const struct {
    const char* what;
    int element;
    std::uint32_t token;
    int x;
  } toggles[] = {
      {"fuel pump", 1, simvar::kFuelPump, 18},     {"landing light", 2, simvar::kLandingLight, 54},
      {"taxi light", 3, simvar::kTaxiLight, 85},   {"navigation lights", 4, simvar::kNavigationLights, 117},
      {"beacon", 5, simvar::kBeaconSwitch, 153},   {"pitot heat", 6, simvar::kPitotHeat, 193},
  };
  // One variable is on at a time and all six icons are read, so an icon wired to a neighbour's
  // variable fails twice: once for staying down and once for coming up. This needs the simulation
  // to start with all six off, as the unpinned ones show its values.
  for (const auto& t : toggles) {
    host->variables().pin(t.token, 1);
    host->update();
    for (const auto& other : toggles) {
      EXPECT_EQ(picture(p, other.element), other.element == t.element ? 1 : 0) << t.what << " on, " << other.what;
    }
    // Unpinning hands the variable back to the simulation, where it is still off, and the next
    // update must bring the toggle down. This also leaves the variables free for the clicks below,
    // which could not move a pinned one.
    host->variables().unpin(t.token);
    host->update();
    EXPECT_EQ(picture(p, t.element), 0) << t.what << " back off";
  }
  // Clicked, each goes on in the simulation and its toggle comes up.
  for (const auto& t : toggles) {
    host->click(p, t.x, 40);
    host->update();
    EXPECT_EQ(host->variables().get(t.token), 1) << t.what;
    EXPECT_EQ(picture(p, t.element), 1) << t.what;
  }
  // ... and a second click puts it off again.
  for (const auto& t : toggles) {
    // Starts from the state the loop above left, with all six on, so the two loops cannot be
    // swapped or run apart.
    host->click(p, t.x, 40);
    host->update();
    EXPECT_EQ(picture(p, t.element), 0) << t.what;
  }
}

TEST_F(SwitchesTest, StrobesAreAskedToFollowTheBeaconAtEveryUpdateWhileTheyDiffer) {
  const int p = place("Switches");
  enum { kBeacon = 5 };
  // The value sent with the event is the beacon's state, not a toggle: beacon 1 and strobes 0 ask
  // for 1, beacon 0 and strobes 1 ask for 0. Equal states ask for nothing.
  const struct {
    const char* what;
    double beacon, strobes;
    std::vector<Event> per_update;
  } cases[] = {
      {"beacon on, strobes off", 1, 0, {{keyevent::kStrobesSet, 1}}},
      {"beacon off, strobes on", 0, 1, {{keyevent::kStrobesSet, 0}}},
      {"both on", 1, 1, {}},
      {"both off", 0, 0, {}},
  };
  for (const auto& c : cases) {
    host->variables().pin(simvar::kBeaconSwitch, c.beacon);
    host->variables().pin(simvar::kStrobeLights, c.strobes);  // held: the event cannot change it
    // Several updates, because the request must be repeated for as long as the two differ; a gauge
    // that asked once per change would pass the first round and fail the second.
    for (int update = 0; update < 3; ++update) {
      host->update();
      EXPECT_EQ(events(), c.per_update) << c.what << ", update " << update;
      EXPECT_EQ(picture(p, kBeacon), static_cast<int>(c.beacon)) << c.what;
    }
  }
  // Left to the simulation, the strobes come on with the first event and
  // the asking stops.
  host->variables().unpin(simvar::kStrobeLights);
  host->variables().pin(simvar::kBeaconSwitch, 1);
  host->update();
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kStrobesSet, 1}}));
  EXPECT_EQ(host->variables().get(simvar::kStrobeLights), 1);
  // Three more updates with both at 1. A request sent here would mean that the gauge does not
  // compare with the strobes' present state.
  host->update(3);
  EXPECT_TRUE(events().empty());
  // A beacon clicked off takes the strobes with it.
  host->variables().unpin(simvar::kBeaconSwitch);
  host->variables().pin(simvar::kBeaconSwitch, 0);
  host->update();
  // The strobes are still unpinned and at 1 from the step before, so this single update finds a
  // difference and one request settles it.
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kStrobesSet, 0}}));
  EXPECT_EQ(host->variables().get(simvar::kStrobeLights), 0);
}

// The click compares the two lights before it acts: when they are equal it toggles the panel
// lights first, then the navigation lights; when they differ it toggles the navigation lights
// alone. From 0 and 0 both go to 1; from 0 and 1 only navigation moves, and again both are 1.
TEST_F(SwitchesTest, TheNavigationLightSwitchBringsThePanelLightsAlong) {
  const int p = place("Switches");
  const struct {
    const char* what;
    double navigation, panel;
    std::vector<Event> sent;
  } cases[] = {
      {"both off: panel lights toggled first", 0, 0,
       {{keyevent::kPanelLightsToggle, 0}, {keyevent::kNavigationLightsToggle, 0}}},
      {"navigation off, panel lights on", 0, 1, {{keyevent::kNavigationLightsToggle, 0}}},
      {"navigation on, panel lights off", 1, 0, {{keyevent::kNavigationLightsToggle, 0}}},
      {"both on", 1, 1, {{keyevent::kPanelLightsToggle, 0}, {keyevent::kNavigationLightsToggle, 0}}},
  };
  for (const auto& c : cases) {
    host->variables().pin(simvar::kNavigationLights, c.navigation);
    host->variables().pin(simvar::kPanelLights, c.panel);
    host->update();
    // Clears events of the update, such as strobe requests, which are no part of the click.
    events();
    host->click(p, 117, 40);
    EXPECT_EQ(events(), c.sent) << c.what;
  }
  // The routine's own result is 1.
  const gauge::GaugeHeader* declared = host->module("Q918_Instr").find_gauge("Switches");
  // Fatal, as the header is dereferenced on the next line.
  ASSERT_NE(declared, nullptr);
  // The index counts entries of the flat rectangle list, parents and end markers included, so an
  // entry added earlier in the list shifts it. The two assertions that follow stop the test before
  // a wrong entry is called.
  const gauge::MouseRect& child = declared->mouse_rects[11];  // the fourth parent's child
  ASSERT_EQ(child.kind, gauge::kMouseChild);
  ASSERT_NE(child.mouse_routine, nullptr);
  gauge::MousePosition middle{6, 34};
  // Called directly, past the host's hit testing, since the return value cannot be seen through
  // click().
  EXPECT_EQ(child.mouse_routine(&middle, gauge::kMouseLeftClick), 1);
  events();

  // In the simulation: after each click the panel lights are in the
  // navigation lights' state, whichever way they started.
  host->variables().unpin(simvar::kNavigationLights);
  host->variables().unpin(simvar::kPanelLights);
  // The first element spells out std::pair so that the type can be deduced for the bare braces
  // after it. All four starting states are covered.
  for (const auto& [navigation, panel] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    // Reach the starting state by the toggle events.
    while (host->variables().get(simvar::kNavigationLights) != navigation)
      host->simulation().on_event(keyevent::kNavigationLightsToggle, 0);
    while (host->variables().get(simvar::kPanelLights) != panel) host->simulation().on_event(keyevent::kPanelLightsToggle, 0);
    host->click(p, 117, 40);
    // No update is run before reading: the simulation takes the events as the click sends them.
    // From 1 and 0, navigation drops to 0 and the panel lights stay at 0; from 1 and 1, both drop
    // to 0.
    EXPECT_EQ(host->variables().get(simvar::kNavigationLights), 1 - navigation) << navigation << panel;
    EXPECT_EQ(host->variables().get(simvar::kPanelLights), 1 - navigation) << navigation << panel;
  }
}

TEST_F(SwitchesTest, MagnetoKeyShowsTheMagnetosOrStart) {
  const int p = place("Magneto");
  // The picture numbers add up: the right magneto counts 1 and the left 2, so both make 3. START
  // is a picture of its own and wins over any sum.
  enum { kKey = 1, kOff = 0, kRight = 1, kLeft = 2, kBoth = 3, kStart = 4 };
  const struct {
    const char* what;
    double left, right, starter;
    int shown;
  } cases[] = {
      {"both off", 0, 0, 0, kOff},
      {"right only", 0, 1, 0, kRight},
      {"left only", 1, 0, 0, kLeft},
      {"both", 1, 1, 0, kBoth},
      {"starter engaged, magnetos off: START all the same", 0, 0, 1, kStart},
      {"starter engaged, both magnetos", 1, 1, 1, kStart},
      {"starter engaged, left only", 1, 0, 1, kStart},
      {"starter at 0.5 is not engaged: the magnetos", 1, 0, 0.5, kLeft},
      {"starter at 0.5, right only", 0, 1, 0.5, kRight},
  };
  for (const auto& c : cases) {
    // All three variables are pinned in every case, so nothing carries over from the case before.
    EXPECT_EQ(picture_for(p, kKey, {{simvar::kLeftMagneto, c.left}, {simvar::kRightMagneto, c.right},
                                    {simvar::kStarter, c.starter}}),
              c.shown)
        << c.what;
  }
}

TEST_F(SwitchesTest, MagnetoKeyTurnsOnTheBenchAndSpringsBackFromStart) {
  const int p = place("Magneto");
  enum { kKey = 1 };
  host->update();
  EXPECT_EQ(picture(p, kKey), 3) << "BOTH in cruise";
  // Held on the right half: START while held.
  host->hold(p, 70, 50, 4);
  // Read without an update of its own, so this relies on hold() having run updates while the
  // button was down.
  EXPECT_EQ(picture(p, kKey), 4);
  EXPECT_EQ(host->variables().get(simvar::kStarter), 1);
  // Together with the ten updates below this brackets the spring-back: the key is still at START
  // after 3 updates and has left it by the 13th.
  host->update(3);
  EXPECT_EQ(picture(p, kKey), 4) << "a moment after the release";
  host->update(10);
  EXPECT_EQ(picture(p, kKey), 3) << "sprung back to BOTH";
  EXPECT_EQ(host->variables().get(simvar::kStarter), 0);
  // Clicks on the left half: L, R, OFF, and no further.
  for (int expected : {2, 1, 0, 0}) {
    // Each click goes one picture down: from 3 to 2, 1 and 0. The fourth click finds the key at 0
    // and must leave it there, not wrap round to START.
    host->click(p, 20, 50);
    host->update();
    EXPECT_EQ(picture(p, kKey), expected);
  }
}

TEST_F(SwitchesTest, FuelSelectorShowsItsPositionAndTurnsAnUnknownOneOff) {
  const int p = place("Fuel_Selector");
  enum { kHandle = 1 };
  // For an unknown position the gauge shows OFF in the same update in which it sends the OFF
  // event. Read as an unsigned 32-bit number, -1 is 4294967295, so one test for values above 3
  // catches it along with 4 and 0x80000000.
  const struct {
    const char* what;
    double selector;
    int shown;
    std::vector<Event> sent;
  } cases[] = {
      {"OFF", 0, 0, {}},
      {"both", 1, 1, {}},
      {"left", 2, 2, {}},
      {"right", 3, 3, {}},
      {"4: turned off", 4, 0, {{keyevent::kFuelSelectorOff, 0}}},
      {"-1, above 3 unsigned: turned off", -1, 0, {{keyevent::kFuelSelectorOff, 0}}},
      {"0x80000000: turned off", 2147483648.0, 0, {{keyevent::kFuelSelectorOff, 0}}},
  };
  for (const auto& c : cases) {
    // The helper runs exactly one update, so the comparison of events below it expects at most one
    // OFF event per case.
    EXPECT_EQ(picture_for(p, kHandle, {{simvar::kFuelSelector, c.selector}}), c.shown) << c.what;
    EXPECT_EQ(events(), c.sent) << c.what;
  }
  // Left to the simulation, the zones select their tanks.
  host->variables().unpin(simvar::kFuelSelector);
  // Consecutive zones select different positions, so a click without effect would leave the
  // previous picture and be noticed.
  const struct {
    int x, y;
    int shown;
  } zones[] = {{5, 35, 2}, {55, 35, 3}, {30, 60, 0}, {30, 20, 1}};
  for (const auto& z : zones) {
    host->click(p, z.x, z.y);
    host->update();
    EXPECT_EQ(picture(p, kHandle), z.shown);
    EXPECT_EQ(host->variables().get_int(simvar::kFuelSelector), z.shown);
  }
}

TEST_F(SwitchesTest, MasterRockersShowBothSwitchesAndTheAvionicsMaster) {
  const int alt_bat = place("Alt_Bat_Switch"), avionics = place("Avionics_Switch");
  enum { kRockers = 1 };
  // The battery counts 1 and the alternator 2, so the picture is their sum: alternator alone gives
  // 2, both give 3.
  const struct {
    double alternator, battery;
    int shown;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(picture_for(alt_bat, kRockers, {{simvar::kAlternatorSwitch, c.alternator}, {simvar::kBatterySwitch, c.battery}}),
              c.shown)
        << c.alternator << " " << c.battery;
  }
  for (int on : {0, 1}) EXPECT_EQ(picture_for(avionics, kRockers, {{simvar::kAvionicsMaster, on}}), on);

  // On the bench: everything on in cruise; each rocker clicked goes off.
  for (std::uint32_t token : {simvar::kAlternatorSwitch, simvar::kBatterySwitch, simvar::kAvionicsMaster}) {
    // The pins from the cases above would hold the switches still and hide the effect of the
    // clicks.
    host->variables().unpin(token);
  }
  host->update();
  EXPECT_EQ(picture(alt_bat, kRockers), 3);
  EXPECT_EQ(picture(avionics, kRockers), 1);
  host->click(alt_bat, 20, 20);  // alternator
  host->update();
  // From 3, the alternator's 2 is gone and the battery's 1 is left.
  EXPECT_EQ(picture(alt_bat, kRockers), 1);
  host->click(alt_bat, 40, 20);  // battery
  host->update();
  EXPECT_EQ(picture(alt_bat, kRockers), 0);
  EXPECT_EQ(host->variables().get(simvar::kMemorySupplyVoltage), 0) << "no battery, no bus";
  host->click(avionics, 30, 30);
  host->update();
  EXPECT_EQ(picture(avionics, kRockers), 0);
}

TEST_F(SwitchesTest, NavGpsToggleFollowsTheNavigationSource) {
  const int p = place("Nav GPS Switch");
  enum { kToggle = 1 };
  host->update();
  EXPECT_EQ(picture(p, kToggle), 0) << "the receivers";
  host->click(p, 15, 18);
  host->update();
  EXPECT_EQ(host->variables().get(simvar::kNavSourceIsGps), 1);
  EXPECT_EQ(picture(p, kToggle), 1) << "the GPS";
  host->click(p, 15, 18);
  host->update();
  // The event toggles, so the second click must lead back to the receivers and not keep the GPS
  // selected.
  EXPECT_EQ(picture(p, kToggle), 0);
}

TEST_F(SwitchesTest, RadioAltimeterSwitchFlipsTheModulesPowerFlag) {
  // Two placements share the one flag of the module.
  const int p = place("Radio_Alt_Switch"), second = place("Radio_Alt_Switch");
  enum { kUp = 1 };
  host->update();
  EXPECT_EQ(picture(p, kUp), 0) << "up at load";
  host->click(p, 15, 18);
  host->update();
  // The icon has a single picture, number 0; -1 stands for drawing none, which uncovers the static
  // image below it.
  EXPECT_EQ(picture(p, kUp), -1) << "one click: hidden, the face's off toggle shows";
  EXPECT_EQ(picture(second, kUp), -1);
  host->click(second, 15, 18);
  host->update();
  EXPECT_EQ(picture(p, kUp), 0) << "a second click: up again";
  // The flag lives in the module, so the simulation is told nothing about either click.
  EXPECT_TRUE(events().empty());
}

// ---------------------------------------------------------------------------
// The click

TEST_F(SwitchesTest, EachMasterClickPlaysTheClickOnceFromItsGaugesOwnBuffer) {
  const int alt_bat = place("Alt_Bat_Switch"), avionics = place("Avionics_Switch");
  // One device and one buffer per gauge, made when it is placed and before any click.
  EXPECT_EQ(host->live_audio_devices(), 2u);
  EXPECT_EQ(host->live_audio_buffers(), 2u);
  std::vector<std::int64_t> loaded;
  for (const auto& a : host->take_audio()) {
    if (a.kind == bench::AudioRecord::kBufferCreated) loaded.push_back(a.resource);
  }
  EXPECT_EQ(loaded, (std::vector<std::int64_t>{kClickResource, kClickResource}));

  const struct {
    const char* what;
    int placement, x, y;
  } rockers[] = {{"alternator", alt_bat, 20, 20}, {"battery", alt_bat, 40, 20}, {"avionics", avionics, 30, 30}};
  for (const auto& r : rockers) {
    host->click(r.placement, r.x, r.y);
    EXPECT_EQ(sounds(), (std::vector<std::int64_t>{kClickResource})) << r.what;
    EXPECT_EQ(events().size(), 1u) << r.what;
    // Steps 0.01 s past the end of the sound, so the next rocker finds its buffer idle. Alternator
    // and battery share a buffer, and without this pause the battery click would be silent.
    host->advance(kClickSeconds + 0.01);
  }
  // A second click while the first sounds starts nothing; the event goes.
  host->click(alt_bat, 20, 20);
  // About 0.043 s in, so the sound begun by the alternator is still playing when the battery half
  // is clicked.
  host->advance(kClickSeconds / 2);
  host->click(alt_bat, 40, 20);
  EXPECT_EQ(sounds().size(), 1u) << "the battery half shares the gauge's click";
  EXPECT_EQ(events().size(), 2u);
  // ... while the other gauge's buffer is free to play.
  host->click(avionics, 30, 30);
  EXPECT_EQ(sounds().size(), 1u);
  // A full click length from here ends both sounds: the one in Alt_Bat_Switch began half a length
  // earlier, so it is about 0.13 s old.
  host->advance(kClickSeconds);
  host->click(alt_bat, 20, 20);
  EXPECT_EQ(sounds().size(), 1u) << "played out: the next click sounds";
}

TEST_F(SwitchesTest, RemovalReleasesEachGaugesBufferThenItsDevice) {
  const int alt_bat = place("Alt_Bat_Switch"), avionics = place("Avionics_Switch");
  // Discards the records of creation, so that the list compared below holds the releases alone.
  host->take_audio();
  host->remove(alt_bat);
  EXPECT_EQ(host->live_audio_buffers(), 1u);
  EXPECT_EQ(host->live_audio_devices(), 1u);
  host->remove(avionics);
  EXPECT_EQ(host->live_audio_buffers(), 0u);
  EXPECT_EQ(host->live_audio_devices(), 0u);
  std::vector<bench::AudioRecord::Kind> calls;
  for (const auto& a : host->take_audio()) calls.push_back(a.kind);
  using A = bench::AudioRecord;
  // The order is part of the check: each gauge lets go of its buffer before the device, and
  // finishes both before the other gauge's removal starts.
  EXPECT_EQ(calls, (std::vector<A::Kind>{A::kBufferReleased, A::kDeviceReleased, A::kBufferReleased,
                                         A::kDeviceReleased}));
}

TEST_F(SwitchesTest, AGaugePlacedTwiceKeepsItsClickUntilTheLastRemoval) {
  const int first = place("Avionics_Switch"), second = place("Avionics_Switch");
  // The sound belongs to the gauge and not to the placement, so placing it again makes no second
  // device or buffer.
  EXPECT_EQ(host->live_audio_devices(), 1u);
  EXPECT_EQ(host->live_audio_buffers(), 1u);
  host->remove(first);
  EXPECT_EQ(host->live_audio_buffers(), 1u);
  host->click(second, 30, 30);
  EXPECT_EQ(sounds(), (std::vector<std::int64_t>{kClickResource}));
  host->remove(second);
  EXPECT_EQ(host->live_audio_buffers(), 0u);
  EXPECT_EQ(host->live_audio_devices(), 0u);
}

TEST_F(SwitchesTest, WithoutWorkingAudioTheRockersStillSwitchSilently) {
  const struct {
    const char* what;
    bench::AudioMode mode;
    // Null keeps the bench's own window class; a name replaces it before the gauges are placed.
    const char* window_class;
  } cases[] = {
      {"no audio device", bench::AudioMode::kAbsent, nullptr},
      {"a device that makes no buffer", bench::AudioMode::kFailing, nullptr},
      {"no host window for the device", bench::AudioMode::kPresent, "MSCFSMAIN"},
  };
  for (const auto& c : cases) {
    // The old host is destroyed before the new one is built. Assigning alone would build the
    // second while the first still existed.
    host.reset();  // a fresh module: sound is off for good once it fails
    host = std::make_unique<bench::Host>(test_gauges_dir());
    // Has to come before the placing, because that is when the gauges set up their sound.
    host->set_audio(c.mode);
    if (c.window_class != nullptr) host->set_host_window_class(c.window_class);
    const int alt_bat = place("Alt_Bat_Switch"), avionics = place("Avionics_Switch");
    // Live devices are not checked at this point, since the mode that fails at the buffer may have
    // a device by now. They are checked after the removals.
    EXPECT_EQ(host->live_audio_buffers(), 0u) << c.what;
    host->click(alt_bat, 20, 20);
    host->click(alt_bat, 40, 20);
    host->click(avionics, 30, 30);
    EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kAlternatorToggle, 0},
                                            {keyevent::kBatteryToggle, 0},
                                            {keyevent::kAvionicsMasterToggle, 0}}))
        << c.what;
    EXPECT_TRUE(host->take_sounds().empty()) << c.what;
    host->update();
    // In cruise both rockers start on, so 0 shows that the two clicks reached the simulation
    // without any sound.
    EXPECT_EQ(picture(alt_bat, 1), 0) << c.what << ": both off";
    host->remove(alt_bat);
    host->remove(avionics);
    EXPECT_EQ(host->live_audio_devices(), 0u) << c.what << ": nothing left behind";
  }
}

}  // namespace
}  // namespace bench_test
