// Mixing a bench session's sounds into one track, to listen to what the
// gauges played: every sound at the bench time it started, at its volume,
// resampled to the track's rate and summed, the sum held within range.
//
// The samples are PCM as an audio device holds them: 8-bit unsigned or
// 16-bit signed little-endian, mono or stereo (stereo is folded to mono).
// The mixer renders the track block by block, so a long session never
// needs the whole track in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace bench {

// One buffer's samples as the device copied them: immutable once made.
struct SoundSamples {
  platform::WaveFormat format;
  std::vector<std::uint8_t> bytes;

  // False for a format the mixer cannot read (then it stays silent).
  bool readable() const;
  std::size_t frames() const;
  double seconds() const;
  // Frame `i`, channels averaged, in [-1, 1).
  double frame(std::size_t i) const;
};

// One sound started in the session.
struct MixedSound {
  std::shared_ptr<const SoundSamples> samples;
  double start = 0;  // bench seconds
  // When it stops: its end for a sound played once, or earlier when its
  // buffer was released; infinity for a loop still playing.
  double stop = std::numeric_limits<double>::infinity();
  std::int32_t volume = 0;  // hundredths of a decibel of attenuation: 0 full, negative quieter
  bool loop = false;
};

// The amplitude factor of an attenuation in hundredths of a decibel.
double attenuation_gain(std::int32_t volume);

class SoundMixer {
 public:
  static constexpr int kRate = 22050;
  // A track holds at most this much; a longer session is cut.
  static constexpr double kLongestTrack = 3600;

  // The track of `sounds` from bench time 0 to `end` seconds (at most
  // kLongestTrack); sounds still playing at its end are cut there.
  SoundMixer(std::vector<MixedSound> sounds, double end, int rate = kRate);

  // Where a session's track ends: at `session_end`, or later when a sound
  // with an end is still sounding then.  Loops still playing end with the
  // session.
  static double natural_end(const std::vector<MixedSound>& sounds, double session_end);

  int rate() const { return rate_; }
  std::uint64_t length() const { return length_; }  // samples
  bool cut() const { return cut_; }                  // the end asked for was past kLongestTrack

  // The track's next samples into `out`; returns how many were written, 0
  // once the track is done.
  std::size_t render(std::span<std::int16_t> out);

 private:
  struct Voice {
    std::size_t sound;  // index in sounds_
    std::uint64_t first, last;  // track samples [first, last)
    double gain;
    double offset;  // seconds from the sound's start to sample `first`
  };
  void add(const Voice& v, std::uint64_t from, std::uint64_t to);

  std::vector<MixedSound> sounds_;
  std::vector<Voice> voices_;  // by first sample
  std::vector<std::size_t> active_;
  std::vector<double> sum_;
  std::size_t next_voice_ = 0;
  std::uint64_t position_ = 0;
  std::uint64_t length_ = 0;
  int rate_;
  bool cut_ = false;
};

}  // namespace bench
