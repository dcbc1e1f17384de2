// The resource pack: how a Linux build of a module carries its bitmaps and
// sounds, the counterpart of a DLL's resource directory.
//
// The pack sits in the module file's non-loaded ELF section ".gauge_res", so
// loading a module maps none of it and needs no exported symbol; whoever
// wants a resource reads it from the file.  Layout (little-endian):
//
//   "GRES"  u32 version (1)  u32 count
//   count x { u32 type, u32 id, u32 offset, u32 size }   offsets from pack start
//   data
//
// Types follow the Windows numbering: 2 for bitmaps, whose data is the
// device-independent bitmap as a DLL holds it (the .bmp file without its
// 14-byte file header), and the four characters "WAVE" for sounds, whose data
// is the whole RIFF file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr char kResourceSection[] = ".gauge_res";
inline constexpr std::uint32_t kPackVersion = 1;
inline constexpr std::uint32_t kResourceBitmap = 2;
inline constexpr std::uint32_t kResourceWave = 0x45564157;  // "WAVE"

struct PackEntry {
  std::uint32_t type;
  std::uint32_t id;
  std::uint32_t offset;
  std::uint32_t size;
};

class ResourcePack {
 public:
  // Checks the whole directory; every entry's data lies inside the pack.
  static std::optional<ResourcePack> parse(std::vector<std::uint8_t> bytes, std::string* error);

  const std::vector<PackEntry>& entries() const { return entries_; }
  // The resource's bytes, or an empty span when the pack has none.
  std::span<const std::uint8_t> find(std::uint32_t type, std::uint32_t id) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<PackEntry> entries_;
};

// Bitmaps larger than this on a side are not taken.
inline constexpr std::int64_t kLargestBitmapSide = 16384;

// What a bitmap resource's info header says, once checked: an info header
// of at least 40 bytes, one plane, 1, 4, 8, 16, 24 or 32 bits a pixel,
// uncompressed (or bit fields), sides of 1 to kLargestBitmapSide pixels,
// and the palette and every row of pixels inside the data.
struct BitmapInfo {
  int width;
  int height;  // rows, whichever way they run
  bool top_down;
  int bits_per_pixel;
};
std::optional<BitmapInfo> read_bitmap_info(std::span<const std::uint8_t> dib, std::string* problem);

// The resources' own consistency, beyond the directory that parse checks:
// each type and id once, known types, data apart from the directory and
// from each other, every bitmap as read_bitmap_info takes it, every sound a
// RIFF WAVE file with a format and a data chunk.  "" when consistent, else
// the first problem.
std::string check_pack(const ResourcePack& pack);

// Builds a pack; the art generator writes modules' packs with it.
std::vector<std::uint8_t> build_pack(const std::vector<PackEntry>& entries,
                                     const std::vector<std::vector<std::uint8_t>>& data);

// Reads the resource pack out of a module file.  A module without the
// section has an empty pack; an unreadable file, a damaged pack or one that
// fails check_pack gives nullopt and a message.
std::optional<ResourcePack> read_module_resources(const std::string& path, std::string* error);

}  // namespace platform
