// Mixing a bench session's sounds into one track, to listen to what the
// gauges played: every sound at the bench time it started, at its volume,
// resampled to the track's rate and summed, the sum held within range.
//
// The samples are PCM as the audio device stand-in kept them
// (host/sound_samples.h); stereo is folded to mono.  The mixer renders the track block by block, so a long session never
// needs the whole track in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bench/host/sound_samples.h"

namespace bench {

// The amplitude factor of an attenuation in hundredths of a decibel.
double attenuation_gain(std::int32_t volume);

class SoundMixer {
 public:
  static constexpr int kRate = 22050;
  // A track holds at most this much; a longer session is cut.
  static constexpr double kLongestTrack = 3600;

  // The track of `sounds` from bench time 0 to `end` seconds (at most
  // kLongestTrack); sounds still playing at its end are cut there.
  SoundMixer(std::vector<SessionSound> sounds, double end, int rate = kRate);

  // Where a session's track ends: at `session_end`, or later when a sound
  // with an end is still sounding then.  Loops still playing end with the
  // session.
  static double natural_end(const std::vector<SessionSound>& sounds, double session_end);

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

  std::vector<SessionSound> sounds_;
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
