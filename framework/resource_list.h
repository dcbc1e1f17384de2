// A module's resource list: every bitmap and sound it carries, by number.
//
// One list per module is the single source for everything built from it:
// the art generator draws each bitmap at its declared size and synthesises
// each sound; the Windows build compiles them into the DLL's resources; the
// Linux builds pack them into a section of the module file; and the checks
// compare what a built module holds against the list.  A row holds the
// resource's number, size and depth (or sample format) and what to draw or
// sound (framework/art_vocabulary.h).
//
// Rows read like the gauge documentation's bitmap lists:
//   bitmap(200, 300, 82, art::panel("AUDIO  MKR")),
//   bitmap(210, 48, 16, art::lamp("MKR", art::kDark)),
//   wave(500, 22050, 8, 1, art::click(0.05)),
//   wave(440, 22050, 16, 1, 3828, art::click(0.09)),
//   wave(60, 11025, 8, 1, 11322, art::recorded("instruments/sounds/060-twenty-five-hundred.wav")),
// A sound's length is its seconds, or exactly the sample byte count its row
// states; a recorded sound must state it, and its file must hold exactly that.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/art_vocabulary.h"

namespace tools {

enum class ResourceType : std::uint8_t { kBitmap, kWave };

struct ResourceEntry {
  ResourceType type;
  std::uint16_t id;
  // Bitmaps.
  std::uint16_t width = 0, height = 0;
  std::uint8_t bits_per_pixel = 8;  // 8 (palette) or 24
  art::Drawing drawing = {};
  // Sounds.
  std::uint32_t sample_rate = 0;
  std::uint8_t bits_per_sample = 0;
  std::uint8_t channels = 0;
  std::uint32_t sample_bytes = 0;  // the `data` chunk's size; 0: from the sound's seconds
  art::Sound sound = {};
};

// Sound resources are published in French (language 1036, LANG_FRENCH with
// SUBLANG_FRENCH); bitmaps keep the resource compiler's default.
inline constexpr std::uint16_t kWaveLanguage = 1036;

constexpr ResourceEntry bitmap(std::uint16_t id, std::uint16_t width, std::uint16_t height, art::Drawing drawing) {
  ResourceEntry e{ResourceType::kBitmap, id};
  e.width = width;
  e.height = height;
  e.drawing = drawing;
  return e;
}

constexpr ResourceEntry bitmap24(std::uint16_t id, std::uint16_t width, std::uint16_t height, art::Drawing drawing) {
  ResourceEntry e = bitmap(id, width, height, drawing);
  e.bits_per_pixel = 24;
  return e;
}

constexpr ResourceEntry wave(std::uint16_t id, std::uint32_t sample_rate, std::uint8_t bits_per_sample,
                             std::uint8_t channels, art::Sound sound) {
  ResourceEntry e{ResourceType::kWave, id};
  e.sample_rate = sample_rate;
  e.bits_per_sample = bits_per_sample;
  e.channels = channels;
  e.sound = sound;
  return e;
}

constexpr ResourceEntry wave(std::uint16_t id, std::uint32_t sample_rate, std::uint8_t bits_per_sample,
                             std::uint8_t channels, std::uint32_t sample_bytes, art::Sound sound) {
  ResourceEntry e = wave(id, sample_rate, bits_per_sample, channels, sound);
  e.sample_bytes = sample_bytes;
  return e;
}

// The bytes of a sound's samples: as its row states them, else whole frames
// for its seconds.
inline std::uint32_t wave_sample_bytes(const ResourceEntry& e) {
  if (e.sample_bytes != 0) return e.sample_bytes;
  const auto frames = static_cast<std::uint32_t>(std::lround(e.sound.seconds * e.sample_rate));
  return frames * (e.bits_per_sample / 8u) * e.channels;
}

struct ModuleResources {
  std::string_view module;
  std::span<const ResourceEntry> entries;
};

}  // namespace tools
