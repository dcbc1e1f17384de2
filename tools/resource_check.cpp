/*
 * Reads a bitmap's info header or a sound's RIFF chunks and words the first disagreement with its
 * resource row. check_resource chooses by type: kBitmap goes to check_bitmap, anything else to
 * check_wave. An empty result means no difference was found.
 */
#include "tools/resource_check.h"


#include "platform/resource_pack.h"
#include "platform/riff.h"

namespace tools {

namespace {


std::string check_bitmap(const ResourceEntry& e, std::span<const std::uint8_t> dib) {
  const std::string name = "bitmap " + std::to_string(e.id);
  std::string problem;
  const auto info = platform::read_bitmap_info(dib, &problem);
  if (!info) return name + " " + problem;
  // Compares size and depth, not pixels. An 8-bit 100x50 picture declared as 24-bit reads "is
  // 100x50x8, declared 100x50x24".
  if (info->width != e.width || info->height != e.height || info->bits_per_pixel != e.bits_per_pixel) {
    return name + " is " + std::to_string(info->width) + "x" + std::to_string(info->height) + "x" +
           std::to_string(info->bits_per_pixel) + ", declared " + std::to_string(e.width) + "x" +
           std::to_string(e.height) + "x" + std::to_string(e.bits_per_pixel);
  }
  return {};
}

std::string check_wave(const ResourceEntry& e, std::span<const std::uint8_t> b) {
  const std::string name = "WAVE " + std::to_string(e.id);
  if (!platform::RiffReader(b).is_form("WAVE")) return name + " is not a RIFF WAVE file";
  const platform::WaveChunks chunks = platform::find_wave_chunks(b);
  if (chunks.format.empty()) return name + " has no fmt chunk";
  const platform::WaveFormat f = platform::read_wave_format(chunks.format);
  // Format tag 1 is uncompressed PCM; other encodings are reported even if the remaining fields
  // agree.
  if (f.format_tag != 1 || f.channels != e.channels || f.samples_per_second != e.sample_rate ||
      f.bits_per_sample != e.bits_per_sample)
    return name + " format differs from its declaration";
  // The length must match exactly, so both a shortened and a lengthened sound are reported.
  if (chunks.data.size() != wave_sample_bytes(e))
    return name + " holds " + std::to_string(chunks.data.size()) + " sample bytes, declared " +
           std::to_string(wave_sample_bytes(e));
  return {};
}

}  // namespace

std::string check_resource(const ResourceEntry& entry, std::span<const std::uint8_t> data) {
  return entry.type == ResourceType::kBitmap ? check_bitmap(entry, data) : check_wave(entry, data);
}

}  // namespace tools
