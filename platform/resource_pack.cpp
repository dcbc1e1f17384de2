#include "platform/resource_pack.h"

#include <cstring>

#include "platform/elf_file.h"
#include "platform/little_endian.h"

namespace platform {

namespace {

constexpr char kMagic[4] = {'G', 'R', 'E', 'S'};
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kEntrySize = 16;


void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<ResourcePack> ResourcePack::parse(std::vector<std::uint8_t> bytes, std::string* error) {
  const auto bad = [&](const char* message) -> std::optional<ResourcePack> {
    if (error) *error = message;
    return std::nullopt;
  };
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return bad("not a resource pack");
  if (read_le32(bytes, 4) != kPackVersion) return bad("unknown resource pack version");
  const std::uint64_t count = read_le32(bytes, 8);
  if (count > (bytes.size() - kHeaderSize) / kEntrySize) return bad("resource directory runs past the pack");
  ResourcePack pack;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kEntrySize;
    PackEntry e{read_le32(bytes, at), read_le32(bytes, at + 4), read_le32(bytes, at + 8), read_le32(bytes, at + 12)};
    if (e.offset > bytes.size() || bytes.size() - e.offset < e.size) return bad("resource data runs past the pack");
    pack.entries_.push_back(e);
  }
  pack.bytes_ = std::move(bytes);
  return pack;
}

std::span<const std::uint8_t> ResourcePack::find(std::uint32_t type, std::uint32_t id) const {
  for (const PackEntry& e : entries_) {
    if (e.type == type && e.id == id) return {bytes_.data() + e.offset, e.size};
  }
  return {};
}

std::vector<std::uint8_t> build_pack(const std::vector<PackEntry>& entries,
                                     const std::vector<std::vector<std::uint8_t>>& data) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  put32(out, kPackVersion);
  put32(out, static_cast<std::uint32_t>(entries.size()));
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

std::optional<ResourcePack> read_module_resources(const std::string& path, std::string* error) {
  std::optional<ElfFile> elf = read_elf_file(path, error);
  if (!elf) return std::nullopt;
  const ElfFile::Section* section = elf->find_section(kResourceSection);
  std::vector<std::uint8_t> bytes;
  if (section == nullptr) return ResourcePack::parse(build_pack({}, {}), error);
  bytes.assign(elf->bytes.begin() + static_cast<std::ptrdiff_t>(section->offset),
               elf->bytes.begin() + static_cast<std::ptrdiff_t>(section->offset + section->size));
  std::optional<ResourcePack> pack = ResourcePack::parse(std::move(bytes), error);
  if (!pack && error) *error = path + ": " + *error;
  return pack;
}

}  // namespace platform
