/*
 * Parses, checks and builds the resource pack, and pulls one out of an ELF module file. Bytes pass
 * through two stages: `parse` proves that the directory and each data range lie inside the pack,
 * then `check_pack` looks at what the ranges hold and how they relate. `check_pack` works through
 * `find`, so it sees the same bytes a later caller gets. `build_pack` writes the layout that
 * `parse` reads, and also supplies the empty pack for a module without the section.
 */
#include "platform/resource_pack.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#if !defined(_WIN32)
#include "platform/elf_file.h"
#endif
#include "platform/little_endian.h"
#include "platform/riff.h"

namespace platform {

namespace {

constexpr char kMagic[4] = {'G', 'R', 'E', 'S'};
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kEntrySize = 16;


// Appends low byte first whatever the machine's byte order, matching `read_le32`: 12 becomes 0C 00
// 00 00.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<ResourcePack> ResourcePack::parse(std::vector<std::uint8_t> bytes, std::string* error) {
  const auto bad = [&](const char* message) -> std::optional<ResourcePack> {
    if (error) *error = message;
    return std::nullopt;
  };
  // The size test must come first: it keeps `memcmp` and the later header reads in bounds, and the
  // subtraction below from wrapping.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return bad("not a resource pack");
  if (read_le32(bytes, 4) != kPackVersion) return bad("unknown resource pack version");
  const std::uint64_t count = read_le32(bytes, 8);
  // Dividing the space left avoids multiplying an unchecked count. A 44-byte pack has room for (44
  // - 12) / 16 = 2 entries.
  if (count > (bytes.size() - kHeaderSize) / kEntrySize) return bad("resource directory runs past the pack");
  ResourcePack pack;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kEntrySize;
    PackEntry e{read_le32(bytes, at), read_le32(bytes, at + 4), read_le32(bytes, at + 8), read_le32(bytes, at + 12)};
    // Comparing the size with what remains after the offset cannot overflow, as offset + size
    // could in 32 bits. An empty resource may sit exactly at the end of the pack.
    if (e.offset > bytes.size() || bytes.size() - e.offset < e.size) return bad("resource data runs past the pack");
    pack.entries_.push_back(e);
  }
  pack.bytes_ = std::move(bytes);
  return pack;
}

// The first matching entry wins. The span points into the pack's own bytes, so it must not outlive
// them; a resource of size 0 also comes back empty, like an absent one.
std::span<const std::uint8_t> ResourcePack::find(std::uint32_t type, std::uint32_t id) const {
  for (const PackEntry& e : entries_) {
    if (e.type == type && e.id == id) return {bytes_.data() + e.offset, e.size};
  }
  return {};
}

// Each problem is worded as a predicate, so that `check_pack` can put the resource's name before
// it: "bitmap 5 has 2 planes".
std::optional<BitmapInfo> read_bitmap_info(std::span<const std::uint8_t> dib, std::string* problem) {
  const auto bad = [&](std::string message) -> std::optional<BitmapInfo> {
    if (problem) *problem = std::move(message);
    return std::nullopt;
  };
  if (dib.size() < 40) return bad("has no info header");
  const std::uint32_t header = read_le32(dib, 0);
  if (header < 40 || header > dib.size()) return bad("has an info header of " + std::to_string(header) + " bytes");
  const auto width = static_cast<std::int32_t>(read_le32(dib, 4));
  const auto rows = static_cast<std::int32_t>(read_le32(dib, 8));
  const std::uint16_t planes = read_le16(dib, 12);
  const std::uint16_t bits = read_le16(dib, 14);
  const std::uint32_t compression = read_le32(dib, 16);
  const std::uint32_t colours_used = read_le32(dib, 32);
  // A bottom-up bitmap gives its height positive, a top-down one negative.
  const std::int64_t height = rows < 0 ? -std::int64_t{rows} : std::int64_t{rows};
  // These limits also bound the arithmetic below: at 32 bits a pixel a row is at most 65536 bytes,
  // and 16384 rows make 1 GiB.
  if (width < 1 || width > kLargestBitmapSide || height < 1 || height > kLargestBitmapSide)
    return bad("is " + std::to_string(width) + " by " + std::to_string(rows) + " pixels");
  if (planes != 1) return bad("has " + std::to_string(planes) + " planes");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return bad("has " + std::to_string(bits) + " bits a pixel");
  if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32)))
    return bad("is compressed (" + std::to_string(compression) + ")");
  if (bits <= 8 && colours_used > (1u << bits)) return bad("has " + std::to_string(colours_used) + " palette entries");
  // Palette entries take 4 bytes, and a count of 0 means the full table: 256 entries, 1024 bytes,
  // at 8 bits. With bit fields, a 40-byte header is followed by three 4-byte colour masks; longer
  // headers contain them.
  const std::uint64_t palette =
      bits <= 8 ? 4ull * (colours_used ? colours_used : 1u << bits) : (compression == 3 && header == 40 ? 12 : 0);
  // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, so (240 + 31) / 32 =
  // 8 words, 32 bytes.
  const std::uint64_t row = ((std::uint64_t(width) * bits + 31) / 32) * 4;
  if (dib.size() < header + palette + row * std::uint64_t(height)) return bad("is shorter than its pixels");
  return BitmapInfo{width, static_cast<int>(height), rows < 0, bits};
}

std::string check_pack(const ResourcePack& pack) {
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
  const std::uint64_t directory_end = kHeaderSize + kEntrySize * pack.entries().size();
  for (const PackEntry& e : pack.entries()) {
    const bool bitmap = e.type == kResourceBitmap;
    const std::string name = (bitmap ? "bitmap " : "sound ") + std::to_string(e.id);
    if (!bitmap && e.type != kResourceWave) return "resource " + std::to_string(e.id) + " has unknown type " + std::to_string(e.type);
    // Duplicates must be refused before `find` is called, since it would return the first entry's
    // data for the second one too.
    if (!seen.insert({e.type, e.id}).second) return name + " is held twice";
    if (e.size != 0 && e.offset < directory_end) return name + " overlaps the resource directory";
    // Empty resources occupy no bytes, so they stay out of the overlap test; one whose offset fell
    // inside another's data would otherwise be reported.
    if (e.size != 0) ranges.emplace_back(e.offset, std::uint64_t{e.offset} + e.size);
    const std::span<const std::uint8_t> data = pack.find(e.type, e.id);
    std::string problem;
    if (bitmap && !read_bitmap_info(data, &problem)) return name + " " + problem;
    if (!bitmap) {
      if (!RiffReader(data).is_form("WAVE")) return name + " is not a RIFF WAVE file";
      const WaveChunks chunks = find_wave_chunks(data);
      if (chunks.format.empty()) return name + " has no format chunk";
      // Tests the pointer, not the size: a data chunk of length 0 is accepted, while a missing one
      // leaves the span null.
      if (chunks.data.data() == nullptr) return name + " has no data chunk";
    }
  }
  // Once sorted by start, comparing neighbours is enough: if a range reaches into any later one,
  // it also reaches into the next.
  std::sort(ranges.begin(), ranges.end());
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    if (ranges[i].first < ranges[i - 1].second) return "two resources share bytes at " + std::to_string(ranges[i].first);
  }
  return {};
}

// `data` must hold one block for each entry, in the same order. The offset and size in `entries`
// are ignored and worked out from the blocks.
std::vector<std::uint8_t> build_pack(const std::vector<PackEntry>& entries,
                                     const std::vector<std::vector<std::uint8_t>>& data) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  put32(out, kPackVersion);
  put32(out, static_cast<std::uint32_t>(entries.size()));
  // Data starts right after the directory and is packed without padding: with two entries the
  // first block is at 12 + 2 * 16 = 44, and if it has 10 bytes the second is at 54.
  std::uint32_t offset = static_cast<std::uint32_t>(kHeaderSize + entries.size() * kEntrySize);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    put32(out, entries[i].type);
    put32(out, entries[i].id);
    put32(out, offset);
    put32(out, static_cast<std::uint32_t>(data[i].size()));
    offset += static_cast<std::uint32_t>(data[i].size());
  }
  for (const auto& d : data) out.insert(out.end(), d.begin(), d.end());
  return out;
}

// ELF module files are the Linux builds, which only the Linux bench loads.
#if !defined(_WIN32)
std::optional<ResourcePack> read_module_resources(const std::string& path, std::string* error) {
  std::optional<ElfFile> elf = read_elf_file(path, error);
  if (!elf) return std::nullopt;
  const ElfFile::Section* section = elf->find_section(kResourceSection);
  std::vector<std::uint8_t> bytes;
  // Parsing a bare header with count 0 gives a valid empty pack, so callers can tell a module
  // without resources from a failure.
  if (section == nullptr) return ResourcePack::parse(build_pack({}, {}), error);
  // Copied out because the pack owns its bytes, while `elf` is gone when this function returns.
  bytes.assign(elf->bytes.begin() + static_cast<std::ptrdiff_t>(section->offset),
               elf->bytes.begin() + static_cast<std::ptrdiff_t>(section->offset + section->size));
  std::optional<ResourcePack> pack = ResourcePack::parse(std::move(bytes), error);
  if (pack) {
    if (std::string problem = check_pack(*pack); !problem.empty()) {
      if (error) *error = problem;
      pack.reset();
    }
  }
  // Both failures, from `parse` and from `check_pack`, have set the message by now, so it can be
  // extended with the path.
  if (!pack && error) *error = path + ": damaged resources: " + *error;
  return pack;
}
#endif

}  // namespace platform
