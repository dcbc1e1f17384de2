// What the audio device stand-in keeps of the sounds the gauges played:
// each buffer's samples with their format, and every sound started in the
// session, for the session's track (output/sound_mix.h).
//
// The samples are PCM as an audio device holds them: 8-bit unsigned or
// 16-bit signed little-endian, mono or stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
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

// One sound started in the session, as the audio device stand-in keeps it
// for the session's track.
struct SessionSound {
  std::shared_ptr<const SoundSamples> samples;
  double start = 0;  // bench seconds
  // When it stops: its end for a sound played once, or earlier when its
  // buffer was released; infinity for a loop still playing.
  double stop = std::numeric_limits<double>::infinity();
  std::int32_t volume = 0;  // hundredths of a decibel of attenuation: 0 full, negative quieter
  bool loop = false;
};

}  // namespace bench
