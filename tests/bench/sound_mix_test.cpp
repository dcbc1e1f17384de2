// The session mixer: each sound lands at the track sample of its start
// time with its gain, rates are converted, 8-bit and 16-bit and stereo
// samples read alike, overlapping sounds add up, the sum is held within
// 16 bits, loops repeat until they stop, and rendering block by block gives
// the same track as rendering it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "bench/output/sound_mix.h"

namespace {

using bench::SessionSound;
using bench::SoundMixer;
using bench::SoundSamples;

// Builds short sounds in memory, has the mixer render them and compares the resulting 16-bit track
// with values worked out by hand. The helpers pcm16 and pcm8 make the sample data, once wraps it
// as a sound with a start and a volume, and track renders the whole list in one call. Times are
// mostly written as n / kRate, so a start or a stop names an exact track sample.
constexpr int kRate = SoundMixer::kRate;

// Each value is stored low byte first; masking keeps the two's complement bits, so -2 becomes FE
// FF. Stereo values are passed interleaved, and the block size and byte rate grow with the channel
// count.
std::shared_ptr<const SoundSamples> pcm16(std::vector<std::int16_t> values, std::uint32_t rate = kRate,
                                          std::uint16_t channels = 1) {
  auto s = std::make_shared<SoundSamples>();
  s->format = {1, channels, rate, rate * 2u * channels, static_cast<std::uint16_t>(2 * channels), 16};
  for (std::int16_t v : values) {
    s->bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    s->bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  return s;
}

std::shared_ptr<const SoundSamples> pcm8(std::vector<std::uint8_t> values, std::uint32_t rate = kRate) {
  auto s = std::make_shared<SoundSamples>();
  s->format = {1, 1, rate, rate, 1, 8};
  s->bytes = std::move(values);
  return s;
}

// The infinite stop lets the sound run to the end of its samples; tests that need a cut or a loop
// overwrite stop and loop afterwards.
SessionSound once(std::shared_ptr<const SoundSamples> samples, double start, std::int32_t volume = 0) {
  SessionSound m;
  m.samples = std::move(samples);
  m.start = start;
  m.stop = std::numeric_limits<double>::infinity();
  m.volume = volume;
  return m;
}

// The buffer is sized from the mixer's own length, so the first render must fill it exactly and a
// second must return 0.
std::vector<std::int16_t> track(std::vector<SessionSound> sounds, double end) {
  SoundMixer mixer(std::move(sounds), end);
  std::vector<std::int16_t> out(static_cast<std::size_t>(mixer.length()));
  EXPECT_EQ(mixer.render(out), out.size());
  std::vector<std::int16_t> more(4);
  EXPECT_EQ(mixer.render(more), 0u) << "the track is done";
  return out;
}

// Non-zero samples: first index and count.
std::pair<std::size_t, std::size_t> sounding(const std::vector<std::int16_t>& t) {
  // A track without sound returns {t.size(), 0}. Zeros inside a sound are not counted, so the
  // count equals its length only when none of its samples renders to 0.
  std::size_t first = t.size(), count = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] != 0) {
      first = std::min(first, i);
      ++count;
    }
  return {first, count};
}

TEST(SoundMix, ASoundLandsAtItsStartSampleWithItsVolumesGain) {
  const std::vector<std::int16_t> values = {1000, -2000, 3000, -4000, 5000, 20000};
  const struct {
    const char* what;
    std::int32_t volume;
    double gain;
  } cases[] = {
      {"full volume", 0, 1.0},
      {"6 dB down", -600, 0.501187233627},
      {"20 dB down", -2000, 0.1},
      {"the radio altimeter's 5 dB down", -500, 0.562341325190},
  };
  // Volume is in hundredths of a decibel, giving a gain of 10^(volume / 2000): -600 gives 10^-0.3,
  // about 0.501.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(bench::attenuation_gain(c.volume), c.gain, 1e-9);
    // At 22050 samples per second a start of 0.5 s falls on sample 11025. The tolerance of 0.5
    // below allows for rounding to whole numbers.
    const auto t = track({once(pcm16(values), 0.5, c.volume)}, 1.0);
    ASSERT_EQ(t.size(), 22050u);
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(t[11025 + i], values[i] * c.gain, 0.5 + 1e-9) << "sample " << i;
    EXPECT_EQ(sounding(t), std::make_pair(std::size_t{11025}, values.size())) << "silence before and after";
  }
}

TEST(SoundMix, OverlappingSoundsAddAndTheSumIsHeldWithin16Bits) {
  const auto up = pcm16({30000, 30000, 100, -30000});
  const auto down = pcm16({-30000, 30000, 200, -30000});
  // Sample 1 sums to 30000 + 30000 + 5 = 60005 and is held at 32767; sample 3 sums to -60000 and
  // is held at -32768.
  const auto t = track({once(up, 0), once(down, 0), once(pcm16({5}), 1.0 / kRate)}, 4.0 / kRate);
  EXPECT_EQ(t, (std::vector<std::int16_t>{0, 32767, 300, -32768}));
}

TEST(SoundMix, EightAndSixteenBitSamplesAndStereoReadAlike) {
  // 8-bit unsigned: 128 is silence, 192 half way up, 0 full down.
  const auto eight = track({once(pcm8({128, 192, 64, 0, 255}), 0)}, 5.0 / kRate);
  // A byte v becomes (v - 128) * 256, so 192 gives 64 * 256 = 16384 and 255 gives 32512, not
  // 32767.
  EXPECT_EQ(eight, (std::vector<std::int16_t>{0, 16384, -16384, -32768, 32512}));
  const auto sixteen = track({once(pcm16({0, 16384, -16384, -32768, 32512}), 0)}, 5.0 / kRate);
  EXPECT_EQ(sixteen, eight);
  // Stereo folds to the mean of its channels.
  const auto stereo = track({once(pcm16({10000, -2000, 32767, 32767}, kRate, 2), 0)}, 2.0 / kRate);
  // The second frame adds up to 65534 before halving, so the channel sum needs more than 16 bits.
  EXPECT_EQ(stereo, (std::vector<std::int16_t>{4000, 32767}));
}

TEST(SoundMix, OtherRatesAreResampledOnTheTracksClock) {
  // 11025 Hz: every second track sample is a source frame, those between
  // are half way.
  const auto half = track({once(pcm16({1000, 3000, -1000, 0}, 11025), 0)}, 8.0 / kRate);
  // The source position moves 0.5 a sample. The last one reads position 3.5, between the final
  // frame and the silence after it.
  EXPECT_EQ(half, (std::vector<std::int16_t>{1000, 2000, 3000, 1000, -1000, -500, 0, 0}));
  // 44100 Hz: every second frame.
  const auto doubled = track({once(pcm16({100, 200, 300, 400, 500, 600}, 44100), 0)}, 4.0 / kRate);
  // Positions 0, 2 and 4 are read; position 6 is past the six frames and gives silence.
  EXPECT_EQ(doubled, (std::vector<std::int16_t>{100, 300, 500, 0}));
  // A 0.2 s sound at 11025 Hz lasts 0.2 s of track.
  const auto long_one = track({once(pcm16(std::vector<std::int16_t>(2205, 1000), 11025), 0.1)}, 0.5);
  EXPECT_EQ(sounding(long_one).first, 2205u);
  EXPECT_NEAR(static_cast<double>(sounding(long_one).second), 4410, 1);
}

TEST(SoundMix, AStartBetweenTrackSamplesIsInterpolated) {
  // Starts half a sample before track sample 2: sample 2 reads source
  // position 0.5.
  const auto t = track({once(pcm16({1000, 3000, 5000}), 1.5 / kRate)}, 5.0 / kRate);
  // Sample 1 comes before the start and stays 0. Sample 4 reads position 2.5, half way from 5000
  // to silence, hence 2500.
  EXPECT_EQ(t, (std::vector<std::int16_t>{0, 0, 2000, 4000, 2500}));
}

TEST(SoundMix, LoopsRepeatUntilTheyStopAndReleasesCutSoundsShort) {
  SessionSound loop = once(pcm16({100, 200, 300}), 1.0 / kRate);
  loop.loop = true;
  loop.stop = 8.0 / kRate;
  SessionSound cut = once(pcm16({7, 7, 7, 7}), 0);
  cut.stop = 2.0 / kRate;
  const auto t = track({loop, cut}, 10.0 / kRate);
  // Stops are exclusive: the loop sounds on samples 1 to 7 and the cut sound on 0 and 1, so sample
  // 1 holds 100 + 7.
  EXPECT_EQ(t, (std::vector<std::int16_t>{7, 107, 200, 300, 100, 200, 300, 100, 0, 0}));
  // A loop still playing ends with the track.
  loop.stop = std::numeric_limits<double>::infinity();
  EXPECT_EQ(track({loop}, 5.0 / kRate), (std::vector<std::int16_t>{0, 100, 200, 300, 100}));
}

TEST(SoundMix, RenderingInBlocksGivesTheSameTrack) {
  std::vector<SessionSound> sounds;
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 300; ++i) ramp.push_back(static_cast<std::int16_t>(i * 50 - 7000));
  for (int k = 0; k < 40; ++k) {
    // Every third sound is a constant 8-bit level at the track's rate; the others are ramps at
    // rates from 12025 to 49025 Hz, so blocks also split sounds at fractional source positions.
    SessionSound m = once(k % 3 ? pcm16(ramp, 11025 + 1000 * k) : pcm8(std::vector<std::uint8_t>(123, 10 + k)), 0.0037 * k,
                        -100 * k);
    m.loop = k % 7 == 0;
    m.stop = m.loop ? 0.0037 * k + 0.05 : m.stop;
    sounds.push_back(m);
  }
  const auto whole = track(sounds, 0.3);
  for (std::size_t block : {1u, 7u, 256u, 1000u}) {
    SCOPED_TRACE(block);
    SoundMixer mixer(sounds, 0.3);
    std::vector<std::int16_t> pieces, buffer(block);
    // Only the n samples written are kept, because 256 and 1000 do not divide the track of 6615
    // samples and the last block is part full.
    for (std::size_t n; (n = mixer.render(buffer)) != 0;) pieces.insert(pieces.end(), buffer.begin(), buffer.begin() + n);
    EXPECT_EQ(pieces, whole);
  }
}

TEST(SoundMix, TheTrackEndsWithTheSessionOrTheLastSoundAndIsCutAfterAnHour) {
  SessionSound loop = once(pcm16({1, 2}), 0);
  loop.loop = true;
  const SessionSound tail = once(pcm16(std::vector<std::int16_t>(2205, 9)), 1.95);  // 0.1 s
  EXPECT_DOUBLE_EQ(SoundMixer::natural_end({loop}, 2.0), 2.0) << "a loop still playing ends with the session";
  // The tail ends at 1.95 + 0.1 = 2.05 s, after the session's 2.0 s, and so sets the end.
  EXPECT_NEAR(SoundMixer::natural_end({loop, tail}, 2.0), 2.05, 1e-12);
  SessionSound released = tail;
  released.stop = 1.97;
  // The release at 1.97 s comes before the samples run out at 2.05 s, so the stop decides.
  EXPECT_DOUBLE_EQ(SoundMixer::natural_end({released}, 1.0), 1.97);

  const SoundMixer hour({tail}, 5000);
  EXPECT_TRUE(hour.cut());
  EXPECT_EQ(hour.length(), static_cast<std::uint64_t>(SoundMixer::kLongestTrack * kRate));
  // Exactly 3600 s still fits; only a longer track is cut.
  EXPECT_FALSE(SoundMixer({tail}, 3600).cut());
}

TEST(SoundMix, UnreadableSamplesStaySilent) {
  auto odd = std::make_shared<SoundSamples>();
  odd->format = {1, 1, kRate, kRate * 3, 3, 24};
  // The bytes are non-zero, so reading them in any sample size would show up in the track.
  odd->bytes.assign(30, 0x40);
  auto no_rate = std::make_shared<SoundSamples>(*pcm16({1000, 1000}));
  no_rate->format.samples_per_second = 0;
  const auto t = track({once(odd, 0), once(no_rate, 0), once(nullptr, 0)}, 4.0 / kRate);
  EXPECT_EQ(t, std::vector<std::int16_t>(4, 0));
}

}  // namespace
