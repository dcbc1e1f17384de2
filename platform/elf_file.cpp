/*
 * Loads an ELF file whole, checks its identification bytes, and picks the 32- or 64-bit structures
 * by the class byte. The section table is then copied into one width-independent list, and symbol
 * lookup later goes back to the kept bytes through the offsets in that list. Reads from the bytes
 * go through two bounds-checked helpers, one for fixed records and one for strings, since offsets
 * come from the file itself.
 */
#include "platform/elf_file.h"

#include <elf.h>

#include <cstring>

#include "platform/file_bytes.h"

namespace platform {

namespace {

bool fail(std::string* error, const std::string& path, const std::string& message) {
  if (error) *error = path + ": " + message;
  return false;
}

template <typename T>
bool read_at(const std::vector<std::uint8_t>& bytes, std::uint64_t offset, T* out) {
  // The offset is tested before the subtraction, which would otherwise wrap; adding offset and
  // size instead could overflow for a huge offset. The copy also avoids reading a record through a
  // misaligned pointer.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(out, bytes.data() + offset, sizeof(T));
  return true;
}

// Gives the string at index within a string table, or an empty one when the index or the table
// lies out of range. A string without a terminator ends at the end of the table.
std::string string_at(const std::vector<std::uint8_t>& bytes, std::uint64_t table, std::uint64_t table_size,
                      std::uint64_t index) {
  if (index >= table_size || table > bytes.size() || bytes.size() - table < table_size) return {};
  const char* start = reinterpret_cast<const char*>(bytes.data() + table + index);
  return std::string(start, strnlen(start, table_size - index));
}

template <typename Ehdr, typename Shdr>
bool read_sections(ElfFile& elf, const std::string& path, std::string* error) {
  Ehdr header;
  if (!read_at(elf.bytes, 0, &header)) return fail(error, path, "truncated ELF header");
  elf.machine = header.e_machine;
  elf.type = header.e_type;
  // A file without sections is accepted: find_section then returns null and the symbol list is
  // empty.
  if (header.e_shnum == 0) return true;
  if (header.e_shentsize != sizeof(Shdr)) return fail(error, path, "unexpected section header size");
  std::vector<Shdr> raw(header.e_shnum);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (!read_at(elf.bytes, header.e_shoff + i * sizeof(Shdr), &raw[i]))
      return fail(error, path, "section header table runs past the end of the file");
  }
  if (header.e_shstrndx >= raw.size()) return fail(error, path, "bad section name table index");
  const Shdr& names = raw[header.e_shstrndx];
  for (const Shdr& s : raw) {
    // Section names are themselves strings in the section that e_shstrndx selects, so the whole
    // table is read before the first name can be resolved.
    ElfFile::Section section{string_at(elf.bytes, names.sh_offset, names.sh_size, s.sh_name), s.sh_type, s.sh_flags,
                             s.sh_offset, s.sh_size, s.sh_link};
    // A SHT_NOBITS section such as .bss takes no room in the file, so its size may exceed what the
    // file holds.
    if (s.sh_type != SHT_NOBITS && (s.sh_offset > elf.bytes.size() || elf.bytes.size() - s.sh_offset < s.sh_size))
      return fail(error, path, "section " + section.name + " runs past the end of the file");
    elf.sections.push_back(std::move(section));
  }
  return true;
}

template <typename Sym>
std::vector<std::string> defined_symbols(const ElfFile& elf) {
  std::vector<std::string> names;
  const ElfFile::Section* dynsym = elf.find_section(".dynsym");
  if (dynsym == nullptr || dynsym->link >= elf.sections.size()) return names;
  // The link field of .dynsym is the index of the section holding its symbol names.
  const ElfFile::Section& strings = elf.sections[dynsym->link];
  // A partial record at the end is ignored: with 24-byte entries and a size of 50, records are
  // read at 0 and 24 only.
  for (std::uint64_t at = 0; at + sizeof(Sym) <= dynsym->size; at += sizeof(Sym)) {
    Sym sym;
    if (!read_at(elf.bytes, dynsym->offset + at, &sym)) break;
    const unsigned binding = sym.st_info >> 4;
    // The binding is the high four bits of st_info. An undefined section index marks a symbol the
    // file needs from elsewhere, not one it provides.
    if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
    names.push_back(string_at(elf.bytes, strings.offset, strings.size, sym.st_name));
  }
  return names;
}

}  // namespace

const ElfFile::Section* ElfFile::find_section(const std::string& name) const {
  for (const Section& s : sections) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::vector<std::string> ElfFile::defined_dynamic_symbols() const {
  return is_64_bit ? defined_symbols<Elf64_Sym>(*this) : defined_symbols<Elf32_Sym>(*this);
}

std::optional<ElfFile> read_elf_file(const std::string& path, std::string* error) {
  std::optional<std::vector<std::uint8_t>> bytes = read_file_bytes(path);
  if (!bytes) {
    fail(error, path, "cannot open");
    return std::nullopt;
  }
  ElfFile elf;
  elf.bytes = std::move(*bytes);
  if (elf.bytes.size() < EI_NIDENT || std::memcmp(elf.bytes.data(), ELFMAG, SELFMAG) != 0) {
    fail(error, path, "not an ELF file");
    return std::nullopt;
  }
  // Headers are copied into host structures without swapping bytes, so big-endian files are turned
  // away here.
  if (elf.bytes[EI_DATA] != ELFDATA2LSB) {
    fail(error, path, "not a little-endian ELF file");
    return std::nullopt;
  }
  bool ok = false;
  if (elf.bytes[EI_CLASS] == ELFCLASS64) {
    elf.is_64_bit = true;
    ok = read_sections<Elf64_Ehdr, Elf64_Shdr>(elf, path, error);
  } else if (elf.bytes[EI_CLASS] == ELFCLASS32) {
    ok = read_sections<Elf32_Ehdr, Elf32_Shdr>(elf, path, error);
  } else {
    fail(error, path, "unknown ELF class");
  }
  if (!ok) return std::nullopt;
  return elf;
}

}  // namespace platform
