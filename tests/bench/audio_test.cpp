// The audio device stand-in on its own clock: it copies samples as a device
// does, refuses formats a device refuses, fails at the buffer creation and
// at the plays it is told to, logs every call with its outcome, and keeps
// the session's sounds with when each stopped.  Then the same failures
// chosen from a script, with the test module's gauges.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "bench/host/audio.h"
#include "bench/front/script.h"
#include "bench_fixture.h"
#include "bench/host/platform_stand_in.h"
#include "platform/platform.h"
#include "platform/riff.h"

namespace bench_test {
namespace {

using bench::AudioRecord;
using Bytes = std::vector<std::uint8_t>;

// The fields run tag, channels, sample rate, byte rate, block align, bits. At one byte per sample
// and 1000 samples a second, one byte lasts 1 ms, which the expected stop times rely on.
constexpr platform::WaveFormat kMono8{1, 1, 1000, 1000, 1, 8};

class AudioStandInTest : public ::testing::Test {
 protected:
  // The clock reads `now` at each call, so time stands still until a test assigns a new value.
  bench::AudioStandIn audio{[this] { return now; }};
  double now = 0;
  Bytes samples = Bytes(100, 0x90);  // 0.1 s at 1000 Hz

  // Leaves two records in the call log, the creation and the cooperative level. A test that checks
  // the log has to drain or skip them first.
  platform::Handle device() {
    const platform::Handle d = audio.create_device();
    EXPECT_TRUE(audio.set_cooperative_level(d, 1, 1, true));
    return d;
  }
  // Taking the log empties it, so each call returns just what happened since the last one, reduced
  // to kind and outcome.
  std::vector<std::pair<AudioRecord::Kind, AudioRecord::Outcome>> calls() {
    std::vector<std::pair<AudioRecord::Kind, AudioRecord::Outcome>> out;
    for (const AudioRecord& a : audio.calls().take()) out.push_back({a.kind, a.outcome});
    return out;
  }
};

TEST_F(AudioStandInTest, BuffersHoldACopyOfTheirSamplesAndFormat) {
  const platform::Handle d = device();
  const platform::Handle b = audio.create_buffer(d, kMono8, samples, 500);
  ASSERT_NE(b, 0u);
  std::fill(samples.begin(), samples.end(), 0);  // the module's bytes change; the buffer's do not
  now = 2;
  ASSERT_TRUE(audio.play(b, false));
  // Taking the sounds does not touch the session, which still holds the same play below.
  const auto plays = audio.sounds().take();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].resource, 500);
  ASSERT_TRUE(plays[0].samples);
  EXPECT_EQ(plays[0].samples->bytes, Bytes(100, 0x90));
  EXPECT_EQ(plays[0].samples->format.samples_per_second, 1000u);
  EXPECT_EQ(plays[0].samples->format.bits_per_sample, 8);
  ASSERT_EQ(audio.session().size(), 1u);
  EXPECT_EQ(audio.session()[0].samples, plays[0].samples);
  EXPECT_DOUBLE_EQ(audio.session()[0].start, 2.0);
  // The clock is still at 2 here: the stop of a sound played once is worked out from its length, 2
  // + 100 / 1000 = 2.1, without waiting for it to end.
  EXPECT_NEAR(audio.session()[0].stop, 2.1, 1e-12);
}

TEST_F(AudioStandInTest, FormatsADeviceRefusesMakeNoBuffer) {
  // Each row breaks one rule and keeps the others, so a refusal points at that rule. Block align
  // must be channels * bits / 8 and byte rate must be sample rate * block align. Three channels of
  // 8 bits, for instance, have a matching align of 3 and rate of 3000, and 99 bytes make 33 whole
  // blocks, leaving just the channel count to refuse.
  const struct {
    const char* what;
    platform::WaveFormat format;
    std::size_t bytes;
  } cases[] = {
      {"float", {3, 1, 1000, 4000, 4, 32}, 100},
      {"no channels", {1, 0, 1000, 0, 0, 8}, 100},
      {"three channels", {1, 3, 1000, 3000, 3, 8}, 99},
      {"block align off", {1, 1, 1000, 2000, 2, 8}, 100},
      {"byte rate off", {1, 1, 1000, 999, 1, 8}, 100},
      {"rate below 100 Hz", {1, 1, 99, 99, 1, 8}, 100},
      {"rate above 200 kHz", {1, 1, 200001, 200001, 1, 8}, 100},
      {"fewer than 4 bytes", kMono8, 3},
  };
  const platform::Handle d = device();
  // Drops the records made by device(), so that the first case finds a single record, its own.
  calls();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes(c.bytes, 0x80);
    EXPECT_EQ(audio.create_buffer(d, c.format, bytes), 0u);
    // A refusal returns handle 0 and is still logged. The calls() inside decltype is not
    // evaluated, so it does not drain the log, and the outer parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(calls(), (decltype(calls()){{AudioRecord::kBufferCreated, AudioRecord::kFailed}}));
  }
  EXPECT_EQ(audio.live_buffers(), 0u);
}

TEST_F(AudioStandInTest, TheChosenBufferCreationOfTheSessionFailsAndOnlyIt) {
  const platform::Handle d = device();
  audio.fail_buffer_creation(3);
  std::vector<bool> made;
  for (int i = 0; i < 5; ++i) made.push_back(audio.create_buffer(d, kMono8, samples, 500) != 0);
  EXPECT_EQ(made, (std::vector<bool>{true, true, false, true, true}));
  // The refused creation counts as well: five attempts, four live buffers.
  EXPECT_EQ(audio.buffer_creations(), 5u);
  EXPECT_EQ(audio.live_buffers(), 4u);

  // Counted over the session: a count already passed never fires.
  audio.fail_buffer_creation(2);
  // This is the sixth creation, so a failure set for the second has nothing left to hit.
  EXPECT_NE(audio.create_buffer(d, kMono8, samples, 500), 0u);
}

TEST_F(AudioStandInTest, PlaysFailFromTheMomentChosenAndPresentClearsIt) {
  const platform::Handle d = device();
  const platform::Handle b = audio.create_buffer(d, kMono8, samples, 500);
  EXPECT_TRUE(audio.play(b, false));
  // The 0.1 s sound from time 0 is over by now. That gives the status of 0 below, and makes the
  // last play start a second sound instead of carrying on the first.
  now = 1;
  audio.fail_plays();
  EXPECT_FALSE(audio.play(b, false));
  EXPECT_FALSE(audio.play(b, true));
  // Starts at a value the call should not give, so the 0 checked below must have been written by
  // status().
  std::uint32_t status = 7;
  EXPECT_TRUE(audio.status(b, &status)) << "only plays fail";
  EXPECT_EQ(status, 0u);
  EXPECT_TRUE(audio.set_volume(b, -100));
  audio.set_mode(bench::AudioMode::kPresent);
  EXPECT_TRUE(audio.play(b, false));
  EXPECT_EQ(audio.session().size(), 2u) << "failed plays start no sound";
  using A = AudioRecord;
  const auto log = calls();
  // Skips the device creation, the cooperative level and the buffer creation. The successful
  // status() call is absent from the expected list because it leaves no record, unlike a failed
  // one.
  const decltype(calls()) plays_and_volume(log.begin() + 3, log.end());
  EXPECT_EQ(plays_and_volume, (decltype(calls()){{A::kPlay, A::kDone},
                                                 {A::kPlay, A::kFailed},
                                                 {A::kPlay, A::kFailed},
                                                 {A::kVolume, A::kDone},
                                                 {A::kPlay, A::kDone}}));
}

TEST_F(AudioStandInTest, ALoopPlaysUntilItsBufferIsReleasedAndAReleaseStopsASoundPlayingOnce) {
  const platform::Handle d = device();
  const platform::Handle loop = audio.create_buffer(d, kMono8, samples, 500);
  const platform::Handle once = audio.create_buffer(d, kMono8, samples, 500);
  ASSERT_TRUE(audio.set_volume(loop, -600));
  ASSERT_TRUE(audio.play(loop, true));
  now = 0.05;
  ASSERT_TRUE(audio.play(once, false));
  // The sound began at 0.05 and would run to 0.15; releasing its buffer at 0.08 cuts it short.
  now = 0.08;
  audio.release_buffer(once);
  // Thirteen lengths of the 0.1 s sample, so a sound that did not loop would have ended long
  // before.
  now = 1.3;
  std::uint32_t status = 0;
  ASSERT_TRUE(audio.status(loop, &status));
  EXPECT_EQ(status, 1u) << "a loop plays past its length";
  audio.release_buffer(loop);
  audio.release_buffer(loop);  // no such buffer any more
  audio.release_device(d);

  const auto& session = audio.session();
  // Sounds stand in the order they started: the loop first, then the one played once.
  ASSERT_EQ(session.size(), 2u);
  EXPECT_TRUE(session[0].loop);
  EXPECT_EQ(session[0].volume, -600);
  EXPECT_DOUBLE_EQ(session[0].stop, 1.3);
  EXPECT_DOUBLE_EQ(session[1].stop, 0.08);
  const auto log = calls();
  // The device's release is the last record, so the one before it is the second release of the
  // loop's buffer, logged as failed.
  EXPECT_EQ(log[log.size() - 2], std::make_pair(AudioRecord::kBufferReleased, AudioRecord::kFailed));
}

TEST_F(AudioStandInTest, PlayingAgainWhilePlayingGoesOnAndCanTurnTheLoopOnOrOff) {
  const platform::Handle d = device();
  const platform::Handle b = audio.create_buffer(d, kMono8, samples, 500);
  ASSERT_TRUE(audio.play(b, false));
  now = 0.05;
  ASSERT_TRUE(audio.play(b, true));  // loops from here on
  now = 0.35;
  ASSERT_TRUE(audio.play(b, false));  // plays to the end of the round it is in
  // Three plays make one sound: a play on a buffer that is still sounding changes its looping and
  // neither restarts it nor adds an entry.
  ASSERT_EQ(audio.session().size(), 1u);
  // Stays true although the last play turned looping off: the entry tells that the sound has
  // looped at some time.
  EXPECT_TRUE(audio.session()[0].loop);
  // Rounds are counted from the start at 0, so 0.35 falls in the round from 0.3 to 0.4 and the
  // sound stops at 0.4.
  EXPECT_NEAR(audio.session()[0].stop, 0.4, 1e-12);
  std::uint32_t status = 0;
  now = 0.399;
  ASSERT_TRUE(audio.status(b, &status));
  EXPECT_EQ(status, 1u);
  now = 0.4;
  ASSERT_TRUE(audio.status(b, &status));
  EXPECT_EQ(status, 0u);
}

TEST_F(AudioStandInTest, AbsentAndFailingDevicesLogTheirFailures) {
  using A = AudioRecord;
  audio.set_mode(bench::AudioMode::kAbsent);
  EXPECT_EQ(audio.create_device(), 0u);
  // An absent device cannot be created at all. A failing one is created and takes its cooperative
  // level, then refuses its buffers.
  audio.set_mode(bench::AudioMode::kFailing);
  const platform::Handle d = audio.create_device();
  ASSERT_NE(d, 0u);
  EXPECT_FALSE(audio.set_cooperative_level(d, 0, 1, false)) << "no host window";
  // The refusal just before does not spoil the device; the same handle succeeds once it is given a
  // window.
  EXPECT_TRUE(audio.set_cooperative_level(d, 1, 1, true));
  EXPECT_EQ(audio.create_buffer(d, kMono8, samples, 500), 0u);
  std::uint32_t status = 0;
  EXPECT_FALSE(audio.status(0x1234, &status));
  EXPECT_EQ(calls(), (decltype(calls()){{A::kDeviceCreated, A::kFailed},
                                        {A::kDeviceCreated, A::kDone},
                                        {A::kCooperativeLevel, A::kFailed},
                                        {A::kCooperativeLevel, A::kDone},
                                        {A::kBufferCreated, A::kFailed},
                                        {A::kStatus, A::kFailed}}));
}

// ---------------------------------------------------------------------------
// From a script, with the test module's lamp, which loads WAVE 500 at
// install and plays it on a click.

class AudioScriptTest : public BenchTest {
 protected:
  // Runs the script on the fixture's host, which outlives the runner, so a test can look at the
  // host's audio records and live buffers afterwards. Returns the output split into lines.
  std::vector<std::string> run(const std::string& script) {
    std::ostringstream out;
    bench::ScriptRunner runner(*host, out);
    runner.set_picture_dir(std::nullopt);
    runner.run(script, "test.scn", ".");
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(AudioScriptTest, ABufferIsNamedByTheResourceItsSamplesLieIn) {
  run("place Test_Gauges!Test Lamp\n");  // loads WAVE 500 at install
  std::vector<std::int64_t> named;
  // Taking the records here also keeps the lamp's own buffer out of the map built further down.
  for (const AudioRecord& a : host->take_audio())
    if (a.kind == AudioRecord::kBufferCreated) named.push_back(a.resource);
  EXPECT_EQ(named, (std::vector<std::int64_t>{500}));

  // The same samples: from inside the resource the module was handed, and
  // copied elsewhere, where they are no resource's.
  const auto wave = platform::find_resource(host->module("Test_Gauges").resource_handle(), platform::kWaveType, 500);
  const auto data = platform::find_wave_chunks(wave).data;
  ASSERT_FALSE(data.empty());
  const std::vector<std::uint8_t> copy(data.begin(), data.end());
  constexpr platform::WaveFormat kFormat{1, 1, 22050, 22050, 1, 8};
  const platform::Handle device = platform::audio_device_create();
  ASSERT_TRUE(platform::audio_device_set_cooperative_level(device, bench::kHostWindowHandle, 2));
  // Starts 10 bytes into the samples, so a match depends on lying within the resource, not on
  // beginning where it begins. No resource number is passed; it has to come from the address.
  const platform::Handle inside = platform::audio_buffer_create(device, kFormat, data.subspan(10, 100), 0);
  const platform::Handle elsewhere = platform::audio_buffer_create(device, kFormat, copy, 0);
  const platform::Handle across = platform::audio_buffer_create(device, kFormat, {data.data() + data.size() - 10, 20}, 0);
  ASSERT_NE(inside, 0u);
  ASSERT_NE(elsewhere, 0u);
  // Keyed by handle, so the order of the records does not matter. A handle with no record would
  // read as 0, which is neither 500 nor -1, and fail the checks.
  std::map<platform::Handle, std::int64_t> resources;
  for (const AudioRecord& a : host->take_audio())
    if (a.kind == AudioRecord::kBufferCreated) resources[a.handle] = a.resource;
  EXPECT_EQ(resources[inside], 500);
  EXPECT_EQ(resources[elsewhere], -1);
  if (across != 0) {
    EXPECT_EQ(resources[across], -1) << "samples running past the resource";
  }
  platform::audio_buffer_release(inside);
  platform::audio_buffer_release(elsewhere);
  if (across != 0) platform::audio_buffer_release(across);
  platform::audio_device_release(device);
}

TEST_F(AudioScriptTest, FailLoadFailsTheNthBufferOfTheSession) {
  // The count runs across gauges: the first lamp makes creation 1, the second lamp creation 2,
  // which fails, and the third creation 3. Removed lamps do not give back their numbers, so the
  // clicks go to 0, 1 and 2.
  const auto out = run(R"(audio fail-load 2
place Test_Gauges!Test Lamp
click 0 5 5
remove 0
place Test_Gauges!Test Lamp
click 1 5 5
remove 1
advance 1
place Test_Gauges!Test Lamp
click 2 5 5
show sounds
)");
  // The one `show` gives the one line; the failed load prints nothing itself.
  ASSERT_EQ(out.size(), 1u);
  // The second lamp's click is missing, as it had no buffer to play.
  EXPECT_EQ(out[0], R"({"show":"sounds","sounds":[{"resource":500,"volume":0,"time":0.0},)"
                    R"({"resource":500,"volume":0,"time":1.0}]})");
  // Just the third lamp's buffer is left: the first was released with its lamp and the second was
  // never made.
  EXPECT_EQ(host->live_audio_buffers(), 1u);
  std::vector<AudioRecord::Outcome> creations;
  for (const AudioRecord& a : host->take_audio())
    if (a.kind == AudioRecord::kBufferCreated) creations.push_back(a.outcome);
  EXPECT_EQ(creations, (std::vector<AudioRecord::Outcome>{AudioRecord::kDone, AudioRecord::kFailed, AudioRecord::kDone}));
}

TEST_F(AudioScriptTest, FailPlayFailsEveryPlayFromThenOnAndShowsItsOutcome) {
  // The first `show audio` drains the records made while placing the lamp, so the last one lists
  // plays alone. Its own line, out[0], is not checked.
  const auto out = run(R"(place Test_Gauges!Test Lamp
show audio
click 0 5 5
advance 1
audio fail-play
click 0 5 5
advance 1
click 0 5 5
audio present
advance 1
click 0 5 5
show sounds
show audio
)");
  ASSERT_EQ(out.size(), 3u);
  // Sounds list the plays that started, at 0 and 3 s, while the audio records below hold all four
  // attempts with their results.
  EXPECT_EQ(out[1], R"({"show":"sounds","sounds":[{"resource":500,"volume":0,"time":0.0},)"
                    R"({"resource":500,"volume":0,"time":3.0}]})");
  EXPECT_EQ(out[2], R"({"show":"audio","audio":[)"
                    R"({"call":"play","handle":4097,"resource":500,"value":0,"time":0.0,"result":"done"},)"
                    R"({"call":"play","handle":4097,"resource":500,"value":0,"time":1.0,"result":"failed"},)"
                    R"({"call":"play","handle":4097,"resource":500,"value":0,"time":2.0,"result":"failed"},)"
                    R"({"call":"play","handle":4097,"resource":500,"value":0,"time":3.0,"result":"done"}]})");
}

}  // namespace
}  // namespace bench_test
