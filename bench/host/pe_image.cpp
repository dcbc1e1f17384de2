#include "bench/host/pe_image.h"

#include <algorithm>
#include <cstring>

namespace bench {

namespace {

constexpr std::uint16_t kMachineI386 = 0x14c;
constexpr std::uint32_t kPage = 4096;

bool put_word(std::span<std::uint8_t> memory, std::uint64_t rva, std::uint32_t value) {
  if (rva + 4 > memory.size()) return false;
  std::memcpy(memory.data() + rva, &value, 4);
  return true;
}

}  // namespace

std::optional<std::uint32_t> image_word(std::span<const std::uint8_t> memory, std::uint64_t rva) {
  if (rva + 4 > memory.size()) return std::nullopt;
  std::uint32_t value;
  std::memcpy(&value, memory.data() + rva, 4);
  return value;
}

std::string check_loadable(const platform::PeFile& pe) {
  if (pe.machine() != kMachineI386) return "not a 32-bit x86 image";
  if (!pe.is_dll()) return "not a DLL";
  if (pe.section_alignment() < kPage || pe.section_alignment() % kPage != 0 || pe.image_base() % kPage != 0)
    return "sections not aligned to pages";
  if (pe.entry_point() != 0 && !pe.is_executable(pe.entry_point()))
    return "entry point at rva " + std::to_string(pe.entry_point()) + ", outside the code";
  for (const auto& e : pe.exports()) {
    if (e.forwarded) return "export " + e.name + " is forwarded to another DLL";
  }
  for (const char* name : {"Linkage", "ImportTable"}) {
    const auto rva = export_rva(pe, name);
    if (!rva) return "not a gauge module (it does not export Linkage and ImportTable)";
    if (!pe.section_holding(*rva, 16)) return std::string("export ") + name + " lies outside the image's sections";
  }
  return "";
}

std::optional<std::uint32_t> export_rva(const platform::PeFile& pe, std::string_view name) {
  for (const auto& e : pe.exports()) {
    if (e.name == name && !e.forwarded) return e.rva;
  }
  return std::nullopt;
}

void lay_out(const platform::PeFile& pe, std::span<std::uint8_t> memory) {
  const std::span<const std::uint8_t> file = pe.bytes();
  const std::size_t headers = std::min<std::size_t>({pe.size_of_headers(), file.size(), memory.size()});
  std::memcpy(memory.data(), file.data(), headers);
  for (const auto& s : pe.sections()) {
    // The reader holds every section inside the file and the image.
    const std::uint64_t n = std::min(s.raw_size, s.extent());
    if (n == 0 || s.raw_offset + n > file.size() || s.virtual_address + n > memory.size()) continue;
    std::memcpy(memory.data() + s.virtual_address, file.data() + s.raw_offset, n);
  }
}

std::string relocate(const platform::PeFile& pe, std::span<std::uint8_t> memory, std::uint32_t base) {
  const std::uint32_t delta = base - pe.image_base();
  if (delta == 0) return "";
  if (pe.relocations().empty()) return "the image cannot move from its base and has no relocations";
  for (const std::uint32_t rva : pe.relocations()) {
    const auto word = image_word(memory, rva);
    if (!word || !put_word(memory, rva, *word + delta))
      return "base relocation at rva " + std::to_string(rva) + ", outside the image";
  }
  return "";
}

std::string bind_imports(const platform::PeFile& pe, std::span<std::uint8_t> memory, const ImportResolver& resolve) {
  for (const auto& import : pe.imports()) {
    for (std::size_t i = 0; i < import.functions.size(); ++i) {
      const std::string& function = import.functions[i];
      if (function.starts_with("#"))
        return "imports " + import.dll + " function " + function + " by ordinal, which the bench does not bind";
      std::string why;
      const auto address = resolve(import.dll, function, &why);
      if (!address) return "imports " + import.dll + "!" + function + ", " + why;
      if (!put_word(memory, std::uint64_t{import.address_table} + 4 * i, *address))
        return "import address table of " + import.dll + " outside the image";
    }
  }
  return "";
}

}  // namespace bench
