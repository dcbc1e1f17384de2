// Radio_Alt_Octogon on the bench: its records (the one table both needles
// turn through, value for value), the pointer and lamp with and without the
// radio altimeter's power, the decision height knob, the callouts' consent
// in the parameters string, when each callout plays (crossing, rate of
// descent and its smoothing, one per update, the decision height first,
// repeats only after the sound ended, power and supply), the sounds'
// set-up and release; and the bench's radio altitude, decision height and
// lamp under it.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bench/host/module.h"
#include "tests/bench/bench_fixture.h"
#include "tests/bench/face_geometry.h"

namespace bench_test {
namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr double kUpdate = 1.0 / 18;  // seconds, the bench's default panel update

constexpr Pixel kPivot{151, 156};

// The direction of a face point from the pivot, as the host turns a needle
// toward it.
double toward(Pixel p) { return bench_test::toward(kPivot, p); }

// A rate in feet per minute as the simulator gives it, 1/256 m/s.
double vertical_speed(double feet_per_minute) { return feet_per_minute / 60 / kFeetPerMetre * 256; }
double metres(double feet) { return feet / kFeetPerMetre; }

// The callout heights, as the gauge compares them (metres, exactly).
constexpr double k2500 = 761.9999756160008, k1000 = 304.79999024640034, k500 = 152.39999512320017,
                 k400 = 121.91999609856012, k200 = 60.95999804928006, k100 = 30.47999902464003,
                 k50 = 15.239999512320015, k10 = 3.047999902464003;

// An audio call as the tests compare it: what, on which resource, the
// volume set, whether it failed.  Cooperative level, position and status
// calls are left out.
struct AudioRecordView {
  bench::AudioRecord::Kind kind;
  std::int64_t resource;
  std::int32_t volume = 0;
  bool failed = false;
  bool operator==(const AudioRecordView&) const = default;
};
std::ostream& operator<<(std::ostream& out, const AudioRecordView& a) {
  return out << "{kind " << a.kind << ", resource " << a.resource << ", volume " << a.volume
             << (a.failed ? ", failed}" : "}");
}

enum Element { kFace = 0, kPointer = 1, kMarker = 2, kLamp = 3, kBezel = 4 };

struct TableRow {
  int x, y;
  double value;
};
const TableRow kTable[] = {
    {151, 38, 0},                    {182, 42, 15.239999512320015},  {210, 55, 30.47999902464003},
    {250, 99, 60.95999804928006},    {265, 158, 91.4399970739201},   {243, 214, 121.91999609856012},
    {194, 253, 152.39999512320017},  {155, 261, 304.79999024640034}, {117, 254, 457.1999853696005},
    {82, 236, 609.5999804928007},    {56, 208, 761.9999756160008},   {48, 185, 30479.694224649786},
};

class RadioAltimeterTest : public BenchTest {
 protected:
  int place(std::optional<std::string> parameters = "s1") {
    return host->place("Q918_Instr!Radio_Alt_Octogon", std::move(parameters));
  }
  template <typename Record>
  const Record& record(int p, int index) {
    return *reinterpret_cast<const Record*>(element(p, index).element);
  }
  void pin(std::uint32_t variable, double value) { host->variables().pin(variable, value); }
  // A bench with the module loaded afresh: module-wide state back as loaded.
  void fresh() {
    TearDown();
    SetUp();
    switch_ = -1;
  }

  // Holds a radio altitude and a rate for long enough that the smoothed
  // rate has settled on it; whatever played meanwhile is dropped.
  void hold(double altitude, double feet_per_minute, int updates = 300) {
    pin(simvar::kRadioAltitude, altitude);
    pin(simvar::kVerticalSpeed, vertical_speed(feet_per_minute));
    host->update(updates);
    host->take_sounds();
  }
  // The WAVE resources played since the last look.
  std::vector<std::int64_t> played() {
    std::vector<std::int64_t> out;
    for (const auto& s : host->take_sounds()) out.push_back(s.resource);
    return out;
  }
  // One update at a new radio altitude; what it played.
  std::vector<std::int64_t> step_to(double altitude) {
    pin(simvar::kRadioAltitude, altitude);
    host->update();
    return played();
  }

  // The radio altimeter's power switch, placed once; -1 when the module
  // has no such gauge.
  int power_switch() {
    if (switch_ < 0 && host->module("Q918_Instr").find_gauge("Radio_Alt_Switch") != nullptr) {
      switch_ = host->place("Q918_Instr!Radio_Alt_Switch", std::nullopt);
    }
    return switch_;
  }
  void flip_power() { host->click(power_switch(), 15, 18); }

  std::vector<AudioRecordView> audio() {
    std::vector<AudioRecordView> out;
    for (const auto& a : host->take_audio()) {
      if (a.kind == bench::AudioRecord::kCooperativeLevel || a.kind == bench::AudioRecord::kPosition ||
          a.kind == bench::AudioRecord::kStatus)
        continue;
      out.push_back({a.kind, a.resource, a.kind == bench::AudioRecord::kVolume ? a.value : 0,
                     a.outcome == bench::AudioRecord::kFailed});
    }
    return out;
  }

 private:
  int switch_ = -1;
};

// ---------------------------------------------------------------------------
// Records

TEST_F(RadioAltimeterTest, DeclaresItsElementsTableAndKnobAsDocumented) {
  // As the module declares it, before any placement: an empty parameters
  // text, which the host replaces.
  const gauge::GaugeHeader* declared = host->module("Q918_Instr").find_gauge("Radio_Alt_Octogon");
  ASSERT_NE(declared, nullptr);
  ASSERT_NE(declared->parameters, nullptr);
  EXPECT_EQ(declared->parameters[0], '\0');
  EXPECT_EQ(declared->default_width_mm, 90u);
  EXPECT_NE(declared->callback, nullptr);

  const int p = place();
  const struct {
    Element index;
    std::uint32_t kind;
    int bitmap, x, y, pivot_x, pivot_y;
    std::uint32_t flags, token;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> failures;
  } rows[] = {
      {kFace, gauge::kStaticImage, 10, 0, 0, 0, 0, 0x4003, 0, {}},
      {kPointer, gauge::kNeedle, 20, 151, 156, 6, 11, 0x4083, simvar::kRadioAltitude, {{failkey::kElectrical, 2}}},
      {kMarker, gauge::kNeedle, 30, 151, 156, 6, 11, 0x4083, simvar::kDecisionHeight, {}},
      {kLamp, gauge::kIcon, 40, 100, 50, 0, 0, 0x7, simvar::kDecisionHeightLamp, {{failkey::kElectrical, 3}}},
      {kBezel, gauge::kStaticImage, 50, 0, 0, 0, 0, 0x3, 0, {}},
  };
  ASSERT_EQ(host->placement(p).elements.size(), std::size(rows));
  for (const auto& r : rows) {
    const gauge::ElementHeader& e = *element(p, r.index).element;
    EXPECT_EQ(e.kind, r.kind) << r.index;
    EXPECT_EQ(e.bitmap, r.bitmap) << r.index;
    EXPECT_EQ(e.x, r.x) << r.index;
    EXPECT_EQ(e.y, r.y) << r.index;
    EXPECT_EQ(e.offset_x, r.pivot_x) << r.index;
    EXPECT_EQ(e.offset_y, r.pivot_y) << r.index;
    EXPECT_EQ(e.image_flags, r.flags) << r.index;
    EXPECT_EQ(element(p, r.index).depth, static_cast<int>(r.index)) << "each drawn over the one before";
    std::vector<std::pair<std::uint32_t, std::uint32_t>> failures;
    for (const gauge::FailureRecord* f = e.failures; f != nullptr && f->key != 0; ++f) failures.emplace_back(f->key, f->action);
    EXPECT_EQ(failures, r.failures) << r.index;
  }
  EXPECT_EQ(record<gauge::GaugeNeedle>(p, kPointer).source.token, simvar::kRadioAltitude);
  EXPECT_NE(record<gauge::GaugeNeedle>(p, kPointer).routine, nullptr);
  EXPECT_EQ(record<gauge::GaugeNeedle>(p, kMarker).source.token, simvar::kDecisionHeight);
  EXPECT_EQ(record<gauge::GaugeNeedle>(p, kMarker).routine, nullptr);
  EXPECT_EQ(record<gauge::GaugeIcon>(p, kLamp).source.token, simvar::kDecisionHeightLamp);
  EXPECT_EQ(record<gauge::GaugeIcon>(p, kLamp).picture_count, 2u);

  // One table for both needles, its values to the last digit.
  const gauge::GaugeNeedle& pointer = record<gauge::GaugeNeedle>(p, kPointer);
  EXPECT_EQ(pointer.nonlinearity, record<gauge::GaugeNeedle>(p, kMarker).nonlinearity);
  EXPECT_EQ(record<gauge::GaugeNeedle>(p, kMarker).nonlinearity_count, 12u);
  ASSERT_EQ(pointer.nonlinearity_count, std::size(kTable));
  for (std::size_t i = 0; i < std::size(kTable); ++i) {
    EXPECT_EQ(pointer.nonlinearity[i].x, kTable[i].x) << "row " << i;
    EXPECT_EQ(pointer.nonlinearity[i].y, kTable[i].y) << "row " << i;
    EXPECT_EQ(pointer.nonlinearity[i].value, kTable[i].value) << "row " << i;
  }
  // The values are the dial's feet converted.
  EXPECT_DOUBLE_EQ(kTable[7].value, 1000 / kFeetPerMetre);
  EXPECT_DOUBLE_EQ(kTable[11].value, 99999 / kFeetPerMetre);

  // The knob's halves: left lowers, right raises, repeating while held.
  const gauge::MouseRect* m = host->placement(p).header->mouse_rects;
  EXPECT_EQ(m[0].kind, gauge::kMouseParent);
  EXPECT_EQ(m[0].help_id, 43540u);
  const struct {
    int x;
    std::int32_t cursor;
    std::uint32_t event;
  } halves[] = {{15, gauge::kCursorDecrease, keyevent::kDecisionHeightDown},
                {39, gauge::kCursorIncrease, keyevent::kDecisionHeightUp}};
  for (int i = 0; i < 2; ++i) {
    const gauge::MouseRect& r = m[1 + i];
    EXPECT_EQ(r.kind, gauge::kMouseChild);
    EXPECT_EQ(r.x, halves[i].x);
    EXPECT_EQ(r.y, 236);
    EXPECT_EQ(r.width, 24);
    EXPECT_EQ(r.height, 48);
    EXPECT_EQ(r.cursor, halves[i].cursor);
    EXPECT_EQ(r.mouse_flags, 0x20200000u);
    EXPECT_EQ(r.key_event, halves[i].event);
    EXPECT_EQ(r.mouse_routine, nullptr);
  }
  EXPECT_EQ(m[3].kind, gauge::kMouseEndOfParent);
  EXPECT_EQ(m[4].kind, gauge::kMouseEndOfList);
}

// ---------------------------------------------------------------------------
// Needles and lamp

TEST_F(RadioAltimeterTest, NeedlesPointAtTheTablePointsAndBeyond2500FtCreepOn) {
  const int p = place();
  for (const TableRow& r : kTable) {
    pin(simvar::kRadioAltitude, r.value);
    pin(simvar::kDecisionHeight, r.value);
    host->update();
    EXPECT_NEAR(element(p, kPointer).needle_angle, toward({r.x, r.y}), 1e-6) << r.value << " m";
    EXPECT_NEAR(element(p, kMarker).needle_angle, toward({r.x, r.y}), 1e-6) << r.value << " m";
  }
  // 1000 m: just past the 2500-ft mark, on the short last segment.
  pin(simvar::kRadioAltitude, 1000);
  host->update();
  const double at_2500 = toward({56, 208}), at_end = toward({48, 185});
  const double expected = at_2500 + (at_end - at_2500) * (1000 - kTable[10].value) / (kTable[11].value - kTable[10].value);
  EXPECT_NEAR(element(p, kPointer).needle_angle, expected, 1e-6);
  EXPECT_GT(element(p, kPointer).needle_angle, at_2500);
  EXPECT_LT(element(p, kPointer).needle_angle, at_2500 + 1);
}

TEST_F(RadioAltimeterTest, WithoutPowerThePointerRestsAtOffAndTheLampIsHidden) {
  const int p = place();
  if (power_switch() < 0) GTEST_SKIP() << "Radio_Alt_Switch is not in the module yet: the power flag cannot be cleared";
  pin(simvar::kRadioAltitude, 50);
  const struct {
    double lamp_variable;
    int powered_picture;
  } lamps[] = {{0, 0}, {1, 1}};
  for (const auto& l : lamps) {
    pin(simvar::kDecisionHeightLamp, l.lamp_variable);
    host->update();
    EXPECT_EQ(element(p, kLamp).picture, l.powered_picture) << "powered";
    EXPECT_GT(std::fabs(element(p, kPointer).needle_angle - 270), 1) << "powered: the pointer shows 50 m";

    flip_power();
    host->update();
    EXPECT_EQ(element(p, kPointer).value, 0) << "the pointer power routine returns 0";
    EXPECT_NEAR(element(p, kPointer).needle_angle, 270, 1e-9) << "straight up: OFF";
    EXPECT_EQ(element(p, kLamp).picture, -1) << "hidden";
    EXPECT_EQ(element(p, kLamp).value, -1);
    // The marker does not depend on the power.
    EXPECT_NEAR(element(p, kMarker).needle_angle, toward({250, 99}), 1e-6);

    flip_power();
    host->update();
    EXPECT_EQ(element(p, kPointer).value, 50);
    EXPECT_EQ(element(p, kLamp).picture, l.powered_picture);
  }
}

TEST_F(RadioAltimeterTest, KnobHalvesStepTheDecisionHeightTenFeetAndTheMarkerFollows) {
  const int p = place();
  host->update();
  EXPECT_DOUBLE_EQ(host->variables().get(simvar::kDecisionHeight), k200) << "the bench starts at 200 ft";
  EXPECT_NEAR(element(p, kMarker).needle_angle, toward({250, 99}), 1e-6);

  host->click(p, 50, 260);  // right half
  host->update();
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kDecisionHeightUp, 0}}));
  EXPECT_DOUBLE_EQ(host->variables().get(simvar::kDecisionHeight), metres(210));
  host->click(p, 20, 260);  // left half
  host->click(p, 20, 260);
  host->update();
  EXPECT_EQ(events(), (std::vector<Event>{{keyevent::kDecisionHeightDown, 0}, {keyevent::kDecisionHeightDown, 0}}));
  EXPECT_DOUBLE_EQ(host->variables().get(simvar::kDecisionHeight), metres(190));
  EXPECT_GT(element(p, kMarker).needle_angle, toward({210, 55}));
  EXPECT_LT(element(p, kMarker).needle_angle, toward({250, 99}));

  // Held: repeating, and stopped at 0 ft.
  host->hold(p, 20, 260, 30);
  EXPECT_EQ(host->variables().get(simvar::kDecisionHeight), 0);
  EXPECT_NEAR(element(p, kMarker).needle_angle, 270, 1e-9);

  EXPECT_EQ(host->pointer_at(p, 20, 260).cursor, gauge::kCursorDecrease);
  EXPECT_EQ(host->pointer_at(p, 50, 260).cursor, gauge::kCursorIncrease);
  EXPECT_EQ(host->pointer_at(p, 150, 150).help, 43540u);
}

// ---------------------------------------------------------------------------
// Parameters and sounds

TEST_F(RadioAltimeterTest, OnlyS1SwitchesTheCalloutsOnAndOtherwiseNoDeviceIsCreated) {
  const struct {
    const char* what;
    std::optional<std::string> parameters;
    bool enabled;
  } cases[] = {
      {"s1", "s1", true},
      {"s1 after other words", "x s1", true},
      {"a blank before the number", "s 1", true},
      {"1.0 is 1", "s1.0", true},
      {"s0", "s0", false},
      {"s2", "s2", false},
      {"s10", "s10", false},
      {"s without a number", "s", false},
      {"no s", "t1", false},
      {"s after a '#'", "#s1", false},
      {"s after a '/'", "/s1", false},
      {"s after an apostrophe", "'s1", false},
      {"empty parameters", "", false},
      {"no parameters", std::nullopt, false},
  };
  for (const auto& c : cases) {
    fresh();  // the enable flag is module-wide
    place(c.parameters);
    const std::vector<AudioRecordView> calls = audio();
    if (c.enabled) {
      ASSERT_FALSE(calls.empty()) << c.what;
      EXPECT_EQ(calls.front().kind, bench::AudioRecord::kDeviceCreated) << c.what;
      EXPECT_EQ(host->live_audio_devices(), 1u) << c.what;
      EXPECT_EQ(host->live_audio_buffers(), 13u) << c.what;
    } else {
      EXPECT_TRUE(calls.empty()) << c.what;
      EXPECT_EQ(host->live_audio_devices(), 0u) << c.what;
    }
    // Either way a descent through 500 ft at -600 ft/min plays only when on.
    hold(160, -600);
    EXPECT_EQ(step_to(150), c.enabled ? std::vector<std::int64_t>{80} : std::vector<std::int64_t>{}) << c.what;
  }
}

TEST_F(RadioAltimeterTest, InstallLoadsTheDecisionHeightFirstThenTheTableEachFiveDecibelsDown) {
  place();
  std::vector<AudioRecordView> expected = {{bench::AudioRecord::kDeviceCreated, -1}};
  for (const std::int64_t resource : {180, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170}) {
    expected.push_back({bench::AudioRecord::kBufferCreated, resource});
    expected.push_back({bench::AudioRecord::kVolume, resource, -500});
  }
  EXPECT_EQ(audio(), expected);
}

TEST_F(RadioAltimeterTest, AFailingLoadEndsTheSetUp) {
  // The device is there but takes no buffer: the first load fails and
  // nothing more is tried; the gauge goes on silently.
  host->set_audio(bench::AudioMode::kFailing);
  const int p = place();
  EXPECT_EQ(audio(), (std::vector<AudioRecordView>{{bench::AudioRecord::kDeviceCreated, -1},
                                                   {bench::AudioRecord::kBufferCreated, 180, 0, true}}));
  hold(160, -600);
  EXPECT_TRUE(step_to(150).empty());
  EXPECT_TRUE(audio().empty()) << "no buffer, nothing played";
  host->remove(p);

  // No device at all: not even a load is tried.
  fresh();
  host->set_audio(bench::AudioMode::kAbsent);
  place();
  EXPECT_EQ(audio(), (std::vector<AudioRecordView>{{bench::AudioRecord::kDeviceCreated, -1, 0, true}}));
  EXPECT_EQ(host->live_audio_devices(), 0u);
}

TEST_F(RadioAltimeterTest, RemovalReleasesTheTableThenTheDecisionHeightThenTheDevice) {
  const int p = place();
  audio();
  host->remove(p);
  std::vector<AudioRecordView> expected;
  for (const std::int64_t resource : {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180}) {
    expected.push_back({bench::AudioRecord::kBufferReleased, resource});
  }
  expected.push_back({bench::AudioRecord::kDeviceReleased, -1});
  EXPECT_EQ(audio(), expected);
  EXPECT_EQ(host->live_audio_buffers(), 0u);
  EXPECT_EQ(host->live_audio_devices(), 0u);
}

TEST_F(RadioAltimeterTest, ASecondPlacementSetsTheSharedSoundsUpAgainWithoutLeavingTheFirstBehind) {
  const int first = place();
  const int second = place();
  EXPECT_EQ(host->live_audio_devices(), 1u);
  EXPECT_EQ(host->live_audio_buffers(), 13u);
  hold(160, -600);
  EXPECT_EQ(step_to(150), (std::vector<std::int64_t>{80})) << "one callout for the two placements";
  host->remove(second);
  EXPECT_EQ(host->live_audio_buffers(), 0u) << "the sounds are the module's: the first removal releases them";
  EXPECT_EQ(host->live_audio_devices(), 0u);
  audio();
  host->remove(first);
  EXPECT_TRUE(audio().empty()) << "nothing released twice";
}

// ---------------------------------------------------------------------------
// Callouts

TEST_F(RadioAltimeterTest, ACalloutPlaysWhenItsHeightIsCrossedDownwardFastEnough) {
  const struct {
    const char* what;
    double decision_height;
    double from, rate, to;
    std::vector<std::int64_t> played;
  } cases[] = {
      {"160 -> 150 m at -600 ft/min: 500 ft", k200, 160, -600, 150, {80}},
      {"the same step climbing at +600 ft/min", k200, 150, 600, 160, {}},
      {"the same step climbing while the smoothed rate still says -600", k200, 150, -600, 160, {}},
      {"2500 ft at -150 ft/min", k200, metres(2600), -150, metres(2400), {60}},
      {"2500 ft at -80 ft/min: short of its 100", k200, metres(2600), -80, metres(2400), {}},
      {"1000 ft at -150 ft/min", k200, metres(1010), -150, metres(990), {70}},
      {"100 ft at -30 ft/min: short of its 40", k200, metres(105), -30, metres(95), {}},
      {"50 ft at -30 ft/min: its 10 is enough", k200, metres(55), -30, metres(45), {130}},
      {"10 ft at -12 ft/min", k200, metres(12), -12, metres(8), {170}},
      {"touching 400 ft from above", k200, metres(410), -600, k400, {90}},
      {"leaving 400 ft downward: crossed in the update before", k200, k400, -600, metres(390), {}},
      {"through 500 and 400 ft in one update: only 500", k200, 160, -600, 100, {80}},
      {"decision height 60.96 m crossed with 200 ft: only the decision height", 60.96, 62, -600, 60, {180}},
      {"decision height 250 ft, alone", metres(250), metres(260), -600, metres(240), {180}},
      {"decision height 0: reaching the ground touches it", 0, 1, -600, 0, {180}},
      {"decision height 0, still above the ground", 0, 2, -600, 1, {}},
  };
  for (const auto& c : cases) {
    fresh();
    place();
    pin(simvar::kDecisionHeight, c.decision_height);
    hold(c.from, c.rate);
    EXPECT_EQ(step_to(c.to), c.played) << c.what;
  }
}

TEST_F(RadioAltimeterTest, AfterTheDecisionHeightPlayedTheCrossingIsOver) {
  place();
  pin(simvar::kDecisionHeight, 60.96);
  hold(62, -600);
  EXPECT_EQ(step_to(60), (std::vector<std::int64_t>{180}));
  EXPECT_TRUE(step_to(59.5).empty()) << "200 ft was crossed in the update before";
  EXPECT_TRUE(step_to(59).empty());
}

TEST_F(RadioAltimeterTest, HeldOnACalloutHeightItRepeatsEachTimeItsSoundHasEnded) {
  place();
  hold(160, -600);
  pin(simvar::kRadioAltitude, k500);
  host->update(54);  // three seconds
  const std::vector<bench::SoundPlayRecord> plays = host->take_sounds();
  // Resource 80 lasts 10226 bytes at 11025 bytes a second.
  const double length = 10226.0 / 11025;
  ASSERT_EQ(plays.size(), 4u) << "at 0, 17, 34 and 51 updates";
  for (std::size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].resource, 80);
    EXPECT_EQ(plays[i].volume, -500);
    if (i == 0) continue;
    const double gap = plays[i].time - plays[i - 1].time;
    EXPECT_GE(gap, length - 1e-9) << "not before the sound ended";
    EXPECT_LT(gap, length + kUpdate + 1e-9) << "at the first update after it ended";
  }
}

TEST_F(RadioAltimeterTest, AStillSpeakingCalloutLetsTheNextOnePlay) {
  // Down to 500 ft exactly, then on through 400 ft: 500 ft was touched in
  // the update before, so it would play again were it not still speaking.
  const struct {
    const char* what;
    double pause;  // seconds between the two updates
    std::vector<std::int64_t> played;
  } cases[] = {
      {"500 ft still speaking: 400 ft plays", 0, {90}},
      {"500 ft ended: it plays again, and only it", 1.0, {80}},
  };
  for (const auto& c : cases) {
    fresh();
    place();
    hold(160, -600);
    EXPECT_EQ(step_to(k500), (std::vector<std::int64_t>{80})) << c.what;
    host->advance(c.pause);
    EXPECT_EQ(step_to(metres(395)), c.played) << c.what;
  }
}

TEST_F(RadioAltimeterTest, TheRateIsSmoothedAtEveryUpdate) {
  // From rest, a steady -200 ft/min comes through as 200 (1 - 0.9^n) after
  // n updates: past 10 ft/min at the first, 40 at the third, 100 at the
  // seventh.  Held on a callout height, each callout waits for that.
  const struct {
    const char* what;
    double height;
    int first_update;
  } cases[] = {
      {"10 ft, threshold 10", k10, 1},
      {"50 ft, threshold 10", k50, 1},
      {"100 ft, threshold 40", k100, 3},
      {"500 ft, threshold 40", k500, 3},
      {"1000 ft, threshold 100", k1000, 7},
      {"2500 ft, threshold 100", k2500, 7},
  };
  for (const auto& c : cases) {
    fresh();
    place();
    pin(simvar::kRadioAltitude, c.height);
    pin(simvar::kVerticalSpeed, 0);
    host->connect();
    host->update();  // at rest, on the height: nothing
    EXPECT_TRUE(played().empty()) << c.what;
    pin(simvar::kVerticalSpeed, vertical_speed(-200));
    int first = 0;
    for (int n = 1; n <= 12 && first == 0; ++n) {
      host->update();
      if (!played().empty()) first = n;
    }
    EXPECT_EQ(first, c.first_update) << c.what;
  }
}

TEST_F(RadioAltimeterTest, TheSmoothingRunsWhileTheCalloutsAreOff) {
  // Switched off by a placement without consent, the smoothing goes on; a
  // placement with "s1" then finds the rate already settled.
  // At -300 ft/min a rate smoothed from rest would be -30 at the first
  // update, short of the 500 ft callout's 40.
  place("s0");
  hold(160, -300);
  EXPECT_TRUE(host->take_audio().empty());
  place("s1");
  EXPECT_EQ(step_to(150), (std::vector<std::int64_t>{80}));
}

TEST_F(RadioAltimeterTest, ConnectSeedsThePreviousHeight) {
  const struct {
    const char* what;
    bool connect;
    std::vector<std::int64_t> played;
  } cases[] = {
      {"connected at 200 m: the first update compares with it", true, {80}},
      {"never read before: the first update compares with 0", false, {}},
  };
  for (const auto& c : cases) {
    fresh();
    place();
    pin(simvar::kRadioAltitude, 200);
    if (c.connect) host->connect();
    // Steep enough that the very first smoothing step is past -40 ft/min.
    pin(simvar::kVerticalSpeed, vertical_speed(-6000));
    EXPECT_EQ(step_to(150), c.played) << c.what;
  }
}

TEST_F(RadioAltimeterTest, NoCalloutWithoutPowerNorBelow20Volts) {
  place();
  const bool have_switch = power_switch() >= 0;
  struct Case {
    const char* what;
    bool power;
    double supply;
    std::vector<std::int64_t> played;
  };
  std::vector<Case> cases = {
      {"19.99 V", true, 19.99, {}},
      {"20 V", true, 20, {80}},
      {"28 V", true, 28, {80}},
  };
  if (have_switch) cases.push_back({"power flag clear", false, 28, {}});
  for (const Case& c : cases) {
    pin(simvar::kSupplyVoltage, 28);
    hold(160, -600);
    pin(simvar::kSupplyVoltage, c.supply);
    if (!c.power) flip_power();
    pin(simvar::kDecisionHeightLamp, 1);
    EXPECT_EQ(step_to(150), c.played) << c.what;
    // The supply stops only the callouts.
    EXPECT_EQ(element(0, kPointer).value, c.power ? 150 : 0) << c.what;
    EXPECT_EQ(element(0, kLamp).picture, c.power ? 1 : -1) << c.what;
    if (!c.power) flip_power();
  }
  if (!have_switch) GTEST_SKIP() << "Radio_Alt_Switch is not in the module yet: the power flag case did not run";
}

// ---------------------------------------------------------------------------
// The bench under the gauge

TEST_F(RadioAltimeterTest, TheBenchMeasuresTheRadioAltitudeFromTheGroundAndLightsTheLamp) {
  host->simulation().load_world("ground 1400\n", "test.world");
  const int p = place();
  const struct {
    const char* what;
    double altitude;  // feet above sea level
    double decision_height_feet;
    double radio_altitude;
    double lamp;
  } cases[] = {
      {"3000 ft over ground at 1400", 3000, 200, metres(1600), 0},
      {"at the decision height", 1600, 200, metres(200), 1},
      {"below it", 1450, 200, metres(50), 1},
      {"just above it", 1610, 200, metres(210), 0},
      {"on the ground", 1400, 200, 0, 0},
      {"below the ground: 0, never negative", 1000, 200, 0, 0},
      {"decision height 0", 1401, 0, metres(1), 0},
  };
  for (const auto& c : cases) {
    bench::AircraftState a = host->simulation().aircraft();
    a.altitude = c.altitude;
    host->simulation().place_aircraft(a);
    pin(simvar::kDecisionHeight, metres(c.decision_height_feet));
    host->update();
    EXPECT_NEAR(host->variables().get(simvar::kRadioAltitude), c.radio_altitude, 1e-9) << c.what;
    EXPECT_EQ(host->variables().get(simvar::kDecisionHeightLamp), c.lamp) << c.what;
    EXPECT_EQ(element(p, kLamp).picture, static_cast<int>(c.lamp)) << c.what;
  }
  // A pinned radio altitude lights the lamp as the gauges see it.
  pin(simvar::kDecisionHeight, k200);
  pin(simvar::kRadioAltitude, 30);
  host->update();
  EXPECT_EQ(host->variables().get(simvar::kDecisionHeightLamp), 1);
}

}  // namespace
}  // namespace bench_test
