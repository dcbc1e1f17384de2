#include "tools/resource_check.h"

#include <cstdlib>

#include "platform/little_endian.h"
#include "platform/riff.h"

namespace tools {

namespace {

using platform::read_le16;
using platform::read_le32;

std::string check_bitmap(const gauge::ResourceEntry& e, std::span<const std::uint8_t> dib) {
  const std::string name = "bitmap " + std::to_string(e.id);
  if (dib.size() < 40 || read_le32(dib, 0) != 40) return name + " has no info header";
  const auto width = static_cast<std::int32_t>(read_le32(dib, 4));
  const auto height = static_cast<std::int32_t>(read_le32(dib, 8));
  const std::uint16_t bits = read_le16(dib, 14);
  if (width != e.width || std::abs(height) != e.height || bits != e.bits_per_pixel) {
    return name + " is " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bits) +
           ", declared " + std::to_string(e.width) + "x" + std::to_string(e.height) + "x" +
           std::to_string(e.bits_per_pixel);
  }
  const std::uint64_t row = ((std::uint64_t{e.width} * bits + 31) / 32) * 4;
  const std::uint64_t palette = bits == 8 ? 256 * 4 : 0;
  if (dib.size() < 40 + palette + row * e.height) return name + " is shorter than its pixels";
  return {};
}

std::string check_wave(const gauge::ResourceEntry& e, std::span<const std::uint8_t> b) {
  const std::string name = "WAVE " + std::to_string(e.id);
  if (!platform::RiffReader(b).is_form("WAVE")) return name + " is not a RIFF WAVE file";
  const platform::WaveChunks chunks = platform::find_wave_chunks(b);
  if (chunks.format.empty()) return name + " has no fmt chunk";
  const platform::WaveFormat f = platform::read_wave_format(chunks.format);
  if (f.format_tag != 1 || f.channels != e.channels || f.samples_per_second != e.sample_rate ||
      f.bits_per_sample != e.bits_per_sample)
    return name + " format differs from its declaration";
  return {};
}

}  // namespace

std::string check_resource(const gauge::ResourceEntry& entry, std::span<const std::uint8_t> data) {
  return entry.type == gauge::ResourceType::kBitmap ? check_bitmap(entry, data) : check_wave(entry, data);
}

}  // namespace tools
