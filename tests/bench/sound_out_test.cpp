// The session's sound written by a script and read back with libsndfile:
// the test lamp's click, WAVE 500, at the times it was clicked, and silence
// between.
#include <sndfile.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "bench/front/script.h"
#include "bench_fixture.h"

namespace bench_test {
namespace {

// Runs a short script through ScriptRunner, then decodes the WAV file it wrote and compares it
// with samples worked out from the sounds the host recorded. read_track loads the whole file into
// a Track, and the test rebuilds the expected track from the same session, so no reference file is
// needed.
struct Track {
  int rate = 0, channels = 0, format = 0;
  std::vector<short> samples;
};

Track read_track(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  Track t;
  if (file == nullptr) {
    ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(nullptr);
    return t;
  }
  t.rate = info.samplerate;
  t.channels = info.channels;
  t.format = info.format;
  // A frame holds one sample per channel, and sf_read_short counts single samples, so both the
  // buffer and the expected count are frames times channels.
  t.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  EXPECT_EQ(sf_read_short(file, t.samples.data(), static_cast<sf_count_t>(t.samples.size())),
            static_cast<sf_count_t>(t.samples.size()));
  sf_close(file);
  return t;
}

TEST_F(BenchTest, SoundOutWritesEveryClickAtItsTimeIntoOneTrack) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("gaugebench_SoundOutWritesEveryClickAtItsTimeIntoOneTrack_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::ostringstream out;
  bench::ScriptRunner runner(*host, out);
  runner.set_picture_dir(dir.string());
  runner.run(R"(place Test_Gauges!Test Lamp
click 0 5 5
advance 0.5
click 0 5 5
advance 0.5
sound-out sounds/clicks.wav
)", "test.scn", ".");

  const Track t = read_track((dir / "sounds" / "clicks.wav").string());
  EXPECT_EQ(t.rate, 22050);
  EXPECT_EQ(t.channels, 1);
  EXPECT_EQ(t.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  ASSERT_EQ(t.samples.size(), 22050u) << "one second of session";

  // The click as the device holds it: 8-bit samples at the track's rate.
  const auto& played = host->audio().session();
  ASSERT_EQ(played.size(), 2u);
  const bench::SoundSamples& click = *played[0].samples;
  ASSERT_EQ(click.format.samples_per_second, 22050u);
  ASSERT_EQ(click.format.bits_per_sample, 8);
  const std::size_t length = click.bytes.size();
  ASSERT_GT(length, 1000u);
  std::size_t differences = 0, loud = 0;
  for (std::size_t i = 0; i < t.samples.size(); ++i) {
    // The second click starts at 0.5 s, sample 11025, so index 11030 is sample 5 of that click.
    // From there the expectation follows the second click alone, with nothing mixed in from the
    // first.
    const std::size_t in_click = i >= 11025 ? i - 11025 : i;
    // Eight-bit WAVE samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255
    // becomes 32512.
    const int expected = in_click < length ? (click.bytes[in_click] - 128) * 256 : 0;
    differences += t.samples[i] != expected;
    loud += std::abs(expected) > 1000;
  }
  EXPECT_EQ(differences, 0u);
  EXPECT_GT(loud, 100u) << "the click is not silence";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bench_test
