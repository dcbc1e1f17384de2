// A module's resource list: every bitmap and sound it carries, by number.
//
// One list per module is the single source for everything built from it:
// the art generator draws each bitmap at its declared size and synthesises
// each sound; the Windows build compiles them into the DLL's resources; the
// Linux builds pack them into a section of the module file; and the checks
// compare what a built module holds against the list.
//
// Rows read like the gauge documentation's bitmap lists:
//   bitmap(200, 300, 82, Art::kFace, "AUDIO PANEL"),
//   bitmap(210, 48, 16, Art::kLamp, "MKR 0"),
//   wave(501, 22050, 8, Sound::kClick, 0.05, "switch click"),
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gauge {

enum class ResourceType : std::uint8_t { kBitmap, kWave };

// What a bitmap shows; the generator has one drawing per kind.
enum class Art : std::uint8_t {
  kFace,         // instrument face or panel with its label
  kLitFace,      // the same face drawn as lit by the panel lights
  kLamp,         // annunciator lamp, label inside; lit when `state` is set
  kNeedle,       // pointer along the bitmap's long side
  kKnob,         // round knob, `state` turns the index mark
  kSwitch,       // toggle or push switch, `state` 0 off / 1 on
  kButton,       // square push button with its label
  kDigitStrip,   // digits 0..9 then 0 stacked vertically, `state` px per digit
  kMask,         // opaque window through which a strip or card is seen
  kCard,         // rotating card or tape with marks and label
  kPlacard,      // plain placard with text
};

enum class Sound : std::uint8_t {
  kClick,  // short switch click
  kTone,   // steady tone at `pitch` Hz
  kVoice,  // spoken word stand-in: a modulated tone sequence
};

struct ResourceEntry {
  ResourceType type;
  std::uint16_t id;
  // Bitmaps.
  std::uint16_t width = 0, height = 0;
  std::uint8_t bits_per_pixel = 8;  // 8 (palette) or 24
  Art art = Art::kFace;
  std::int32_t state = 0;
  // Sounds.
  std::uint32_t sample_rate = 0;
  std::uint8_t bits_per_sample = 0;
  std::uint8_t channels = 0;
  Sound sound = Sound::kClick;
  double seconds = 0.0;
  double pitch = 0.0;
  // What a person sees or hears: the face label, lamp text, spoken word.
  const char* label = "";
};

constexpr ResourceEntry bitmap(std::uint16_t id, std::uint16_t width, std::uint16_t height, Art art,
                               const char* label = "", std::int32_t state = 0) {
  ResourceEntry e{ResourceType::kBitmap, id};
  e.width = width;
  e.height = height;
  e.art = art;
  e.label = label;
  e.state = state;
  return e;
}

constexpr ResourceEntry bitmap24(std::uint16_t id, std::uint16_t width, std::uint16_t height, Art art,
                                 const char* label = "", std::int32_t state = 0) {
  ResourceEntry e = bitmap(id, width, height, art, label, state);
  e.bits_per_pixel = 24;
  return e;
}

constexpr ResourceEntry wave(std::uint16_t id, std::uint32_t sample_rate, std::uint8_t bits_per_sample,
                             std::uint8_t channels, Sound sound, double seconds, const char* label = "",
                             double pitch = 440.0) {
  ResourceEntry e{ResourceType::kWave, id};
  e.sample_rate = sample_rate;
  e.bits_per_sample = bits_per_sample;
  e.channels = channels;
  e.sound = sound;
  e.seconds = seconds;
  e.label = label;
  e.pitch = pitch;
  return e;
}

struct ModuleResources {
  std::string_view module;
  std::span<const ResourceEntry> entries;
};

}  // namespace gauge
