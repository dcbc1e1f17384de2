#include "tools/resource_check.h"

#include <cstdlib>
#include <cstring>

#include "platform/little_endian.h"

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
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return name + " is not a RIFF WAVE file";
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = read_le32(b, at + 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
      const std::uint16_t format = read_le16(b, at + 8), channels = read_le16(b, at + 10), bits = read_le16(b, at + 22);
      const std::uint32_t rate = read_le32(b, at + 12);
      if (format != 1 || channels != e.channels || rate != e.sample_rate || bits != e.bits_per_sample)
        return name + " format differs from its declaration";
      return {};
    }
    at += 8 + std::size_t{size} + (size & 1);
  }
  return name + " has no fmt chunk";
}

}  // namespace

std::string check_resource(const gauge::ResourceEntry& entry, std::span<const std::uint8_t> data) {
  return entry.type == gauge::ResourceType::kBitmap ? check_bitmap(entry, data) : check_wave(entry, data);
}

}  // namespace tools
