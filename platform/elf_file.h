// Just enough of an ELF reader for module files: named sections and the
// dynamic symbols a shared object defines.  32- and 64-bit little-endian
// files; every offset is checked against the file size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ElfFile {
  bool is_64_bit = false;
  std::uint16_t machine = 0;
  std::uint16_t type = 0;  // ET_DYN for a shared object
  std::vector<std::uint8_t> bytes;

  struct Section {
    std::string name;
    std::uint32_t type;
    std::uint64_t flags;
    std::uint64_t offset;
    std::uint64_t size;
    std::uint32_t link;
  };
  std::vector<Section> sections;

  const Section* find_section(const std::string& name) const;
  // Names of the global or weak symbols the file defines in .dynsym.
  std::vector<std::string> defined_dynamic_symbols() const;
};

std::optional<ElfFile> read_elf_file(const std::string& path, std::string* error);

}  // namespace platform
