// Mouse rectangles, panel windows, timers on the bench clock and the audio
// device stand-in.
#include "bench_fixture.h"

namespace bench_test {
namespace {

using bench::RunError;

TEST_F(BenchTest, ClicksFindChildrenThroughNestedParents) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  // Takes away the events of the placement, so that the comparisons below see only what the clicks
  // caused.
  events();
  // The readout child sits at 6,4 in the parent at 30,40: 36..59 x 44..55.
  const struct {
    const char* what;
    int x, y;
    // The value is x * 1000 + y, counted from the child's own corner: 40,50 is 4,6 in a child at
    // 36,44, so 4006. The right edge is exclusive: 59 is the last column and 60 misses.
    std::vector<Event> expected;
  } cases[] = {
      {"inside the nested child", 40, 50, {{kReadoutClickEvent, 4 * 1000 + 6}}},
      {"top-left pixel of the nested child", 36, 44, {{kReadoutClickEvent, 0}}},
      {"just past the nested child", 60, 50, {}},
      {"in the parent but no child", 32, 42, {}},
      {"a key-event child the host sends itself", 81, 51, {{65000, 0}}},
      {"outside the gauge", 500, 500, {}},
  };
  for (const auto& c : cases) {
    host->click(p, c.x, c.y);
    EXPECT_EQ(events(), c.expected) << c.what;
  }
}

TEST_F(BenchTest, PointerShowsTheChildsCursorAndTheInnermostHelp) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  // The cursor comes from the child under the pointer alone, so 32,42, in the parent but on no
  // child, gives -1. Help falls back to what encloses the point: there it is still the parent's
  // 1001, and 1000 elsewhere on the gauge.
  const struct {
    int x, y;
    std::int32_t cursor;
    std::uint32_t help;
  } cases[] = {{40, 50, 5, 1001}, {32, 42, -1, 1001}, {82, 52, 1, 1000}, {90, 52, 2, 1000}, {50, 30, -1, 1000}};
  for (const auto& c : cases) {
    const auto info = host->pointer_at(p, c.x, c.y);
    EXPECT_EQ(info.cursor, c.cursor) << c.x << "," << c.y;
    EXPECT_EQ(info.help, c.help) << c.x << "," << c.y;
  }
}

TEST_F(BenchTest, HoldingRepeatsOnlyOnRepeatingRectangles) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  events();
  host->hold(p, 82, 52, 3);  // repeating: one action per update
  int repeats = 0, updates = 0;
  for (const Event& e : events()) {
    repeats += e.event == 65000;
    // Counts the gauge's update callbacks, to show that holding runs the updates itself and that
    // the repeats keep step with them.
    updates += e.event == kCallbackEvent + 6;
  }
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(updates, 3);
  host->hold(p, 90, 52, 3);  // not repeating: one action
  int single = 0;
  for (const Event& e : events()) single += e.event == 65001;
  EXPECT_EQ(single, 1);
}

TEST_F(BenchTest, DraggingCallsTheRoutineAgainAsThePointerMoves) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  events();
  // Three steps mean three moves after the press, evenly spaced: from 2,3 to 8,9 is 6 pixels each
  // way, so 2 a step, and the last move lands on the end point.
  host->drag(p, 2, 3, 8, 9, 3);
  EXPECT_EQ(events(), (std::vector<Event>{{kDragEvent, 2003}, {kDragEvent + 1, 4005}, {kDragEvent + 1, 6007},
                                          {kDragEvent + 1, 8009}}));
  host->drag(p, 81, 51, 85, 55, 4);  // no drag flag: the press only
  EXPECT_EQ(events(), (std::vector<Event>{{65000, 0}}));
}

TEST_F(BenchTest, PanelWindowsOpenCloseAndToggle) {
  host->add_window(0, true, "Main");
  host->add_window(50, false, "Radio");
  const int lamp = host->place("Test_Gauges!Test Lamp", std::nullopt, 0);
  const int dial = host->place("Test_Gauges!Test Dial", std::nullopt, 50);
  EXPECT_EQ(host->visible_windows(), (std::vector<int>{0}));
  host->update();
  EXPECT_FALSE(element(dial, 0).updated) << "a gauge on a closed window is not updated";
  // A click on a gauge whose window is closed is an error for the caller, not a click that
  // silently misses.
  EXPECT_THROW(host->click(dial, 40, 50), RunError);
  host->click(lamp, 5, 5);  // the lamp's routine toggles window 50
  EXPECT_EQ(host->visible_windows(), (std::vector<int>{0, 50}));
  host->update();
  EXPECT_TRUE(element(dial, 0).updated);
  // Open and close requests name the window by its ident and leave the other one as it is, so only
  // 50 remains visible.
  host->request_window(gauge::kSlotPanelWindowCloseIdent, 0);
  host->request_window(gauge::kSlotPanelWindowOpenIdent, 50);
  host->request_window(gauge::kSlotPanelWindowToggle, 777);  // no such window: nothing
  EXPECT_EQ(host->visible_windows(), (std::vector<int>{50}));
  EXPECT_THROW(host->click(lamp, 5, 5), RunError);
}

TEST_F(BenchTest, TimersFireOnTheBenchClockBetweenUpdates) {
  host->place("Test_Gauges!Test Dial", std::nullopt);
  host->place("Test_Gauges!Test Lamp", std::nullopt);  // 100 ms timer on the host window
  // Discards what placing the gauges recorded; only events from the clock's run are to be
  // compared.
  host->take_events();
  host->update(4, 0.06);  // updates at 0.06, 0.12, 0.18, 0.24; ticks at 0.1, 0.2
  std::vector<std::pair<std::uint32_t, double>> seen;
  for (const auto& e : host->take_events()) {
    if (e.event == kCallbackEvent + 6 || e.event == kTimerEvent) seen.emplace_back(e.event, e.time);
  }
  // A tick carries the time at which it was due, 0.1, not that of the update after it, 0.12, and
  // it comes before that update in the list.
  const std::vector<std::pair<std::uint32_t, double>> expected = {
      {kCallbackEvent + 6, 0.06}, {kTimerEvent, 0.1}, {kCallbackEvent + 6, 0.12},
      {kCallbackEvent + 6, 0.18}, {kTimerEvent, 0.2}, {kCallbackEvent + 6, 0.24}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first) << i;
    // The times come from adding up steps such as 0.06, which binary fractions cannot hold
    // exactly, hence the tolerance.
    EXPECT_NEAR(seen[i].second, expected[i].second, 1e-9) << i;
  }
  // The clock runs on without panel updates: only the timer acts.
  host->advance(0.35);
  int ticks = 0, updates = 0;
  for (const auto& e : host->take_events()) {
    ticks += e.event == kTimerEvent;
    updates += e.event == kCallbackEvent + 6;
  }
  EXPECT_EQ(ticks, 3);  // at 0.3, 0.4 and 0.5; the clock stops at 0.59
  EXPECT_EQ(updates, 0);
  ASSERT_EQ(host->timers().size(), 1u);
  // Two ticks during the updates and three during the advance.
  EXPECT_EQ(host->timers()[0].fired, 5u) << "each call of the routine is counted";
}

TEST_F(BenchTest, RemovalStopsTheGaugesTimer) {
  const int lamp = host->place("Test_Gauges!Test Lamp", std::nullopt);
  ASSERT_EQ(host->timers().size(), 1u);
  EXPECT_EQ(host->timers()[0].window, bench::kHostWindowHandle);
  // With a window to belong to, the timer keeps the identifier the gauge asked for.
  EXPECT_EQ(host->timers()[0].id, 7u);
  EXPECT_EQ(host->timers()[0].period_ms, 100u);
  host->remove(lamp);
  // A timer left behind would go on calling a routine of a gauge that is gone.
  EXPECT_TRUE(host->timers().empty());
}

TEST_F(BenchTest, WithoutAHostWindowTimersStillRunUnderAFreshIdentifier) {
  host->set_host_window_class("");
  host->place("Test_Gauges!Test Lamp", std::nullopt);
  ASSERT_EQ(host->timers().size(), 1u);
  // As with SetTimer on Windows, a timer without a window does not keep the requested identifier
  // but gets a new one.
  EXPECT_EQ(host->timers()[0].window, 0u);
  EXPECT_NE(host->timers()[0].id, 7u);
}

TEST_F(BenchTest, SoundsPlayForTheirLengthOnTheBenchClock) {
  const int lamp = host->place("Test_Gauges!Test Lamp", std::nullopt);
  // Device and buffer exist as soon as the gauge is placed, before any click.
  EXPECT_EQ(host->live_audio_devices(), 1u);
  EXPECT_EQ(host->live_audio_buffers(), 1u);
  host->click(lamp, 5, 5);
  host->advance(0.02);
  host->click(lamp, 5, 5);  // still playing (50 ms): no second start
  host->advance(0.05);
  host->click(lamp, 5, 5);
  host->advance(0.01);
  host->remove(lamp);  // releases the buffer while it plays: its sound stops
  const auto plays = host->take_sounds();
  // The clicks fall at 0, 0.02 and 0.07 s. The first sound lasts until 0.05, so the second click
  // starts nothing and the third starts the second sound.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].resource, 500);
  EXPECT_EQ(plays[0].volume, 0);
  EXPECT_NEAR(plays[1].time, 0.07, 1e-9);
  EXPECT_EQ(host->live_audio_buffers(), 0u);
  EXPECT_EQ(host->live_audio_devices(), 0u);
  using A = bench::AudioRecord;
  std::vector<std::pair<A::Kind, A::Outcome>> calls;
  // The order matters too: the buffer is released before the device that made it, and the refused
  // start is recorded as a call with its own outcome.
  for (const auto& a : host->take_audio()) calls.push_back({a.kind, a.outcome});
  EXPECT_EQ(calls, (std::vector<std::pair<A::Kind, A::Outcome>>{
                       {A::kDeviceCreated, A::kDone}, {A::kCooperativeLevel, A::kDone}, {A::kBufferCreated, A::kDone},
                       {A::kPlay, A::kDone}, {A::kPlay, A::kStillPlaying}, {A::kPlay, A::kDone},
                       {A::kBufferReleased, A::kDone}, {A::kDeviceReleased, A::kDone}}));
  // The session keeps both sounds; the second stopped at the release.
  const auto& session = host->audio().session();
  ASSERT_EQ(session.size(), 2u);
  // The length may differ from 50 ms by one sample at 22050 a second, since a sound holds a whole
  // number of samples.
  EXPECT_NEAR(session[0].samples->seconds(), 0.05, 1 / 22050.0);
  EXPECT_NEAR(session[0].stop, session[0].samples->seconds(), 1e-9);
  // Started at 0.07 it would have run to 0.12; the removal at 0.08 cuts it short.
  EXPECT_NEAR(session[1].stop, 0.08, 1e-9);
}

TEST_F(BenchTest, AbsentOrFailingAudioLeavesGaugesSilentButWorking) {
  for (bench::AudioMode mode : {bench::AudioMode::kAbsent, bench::AudioMode::kFailing}) {
    // Destroys the old host first. Assigning alone would build the new one while the old one is
    // still alive.
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    // Has to come before place(), because the lamp sets up its audio while it is being placed.
    host->set_audio(mode);
    host->add_window(50, false);
    const int lamp = host->place("Test_Gauges!Test Lamp", std::nullopt);
    host->click(lamp, 5, 5);
    EXPECT_TRUE(host->take_sounds().empty());
    EXPECT_EQ(host->visible_windows(), (std::vector<int>{50})) << "the click still works";
  }
  // No host window: the device refuses the cooperative level.
  host.reset();
  host = std::make_unique<bench::Host>(test_gauges_dir());
  host->set_host_window_class("MSCFSMAIN");
  const int lamp = host->place("Test_Gauges!Test Lamp", std::nullopt);
  host->click(lamp, 5, 5);
  // The refusal reaches the gauge as a failed setup, so the click passes without a sound and
  // without an exception.
  EXPECT_TRUE(host->take_sounds().empty());
}

}  // namespace
}  // namespace bench_test
