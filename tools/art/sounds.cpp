// Sounds synthesised for the modules' WAVE resources: clicks, tones and a
// spoken-word stand-in, the same bytes on every build.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/art.h"
#include "tools/art/bytes.h"
#include "tools/art/paint.h"

namespace art {

std::vector<std::uint8_t> synthesize_wave(const tools::ResourceEntry& e) {
  const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(e.sound.seconds * e.sample_rate));
  const std::uint32_t bytes_per_sample = e.bits_per_sample / 8;
  const std::uint32_t block = bytes_per_sample * e.channels;
  std::vector<std::uint8_t> samples;
  samples.reserve(static_cast<std::size_t>(frames) * block);
  std::uint32_t noise = 0x12345678;  // fixed seed: the same file every build
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / e.sample_rate;
    const double fade = 1.0 - static_cast<double>(i) / std::max<std::uint32_t>(frames, 1);
    double v = 0.0;
    switch (e.sound.kind) {
      case SoundKind::kClick:
        noise = noise * 1664525u + 1013904223u;
        v = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * std::pow(fade, 6);
        break;
      case SoundKind::kTone:
        v = 0.5 * std::sin(2 * kPi * e.sound.pitch * t);
        break;
      case SoundKind::kVoice: {
        // Syllable-like bursts of a gliding tone.
        const double syllable = std::fmod(t * 5.0, 1.0);
        v = 0.5 * std::sin(2 * kPi * (e.sound.pitch + 80 * syllable) * t) * std::sin(kPi * syllable);
        break;
      }
    }
    v = std::clamp(v, -1.0, 1.0);
    for (unsigned c = 0; c < e.channels; ++c) {
      if (bytes_per_sample == 1) {
        samples.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
      } else {
        put16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
      }
    }
  }
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, e.channels);
  put32(out, e.sample_rate);
  put32(out, e.sample_rate * block);
  put16(out, block);
  put16(out, e.bits_per_sample);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, static_cast<std::uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

}  // namespace art
