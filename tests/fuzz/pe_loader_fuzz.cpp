// Fuzzes the Windows module loader's steps short of running the module:
// reading the file, the loadability checks, laying the image out,
// relocating it to another base and binding its imports, on the real
// Windows modules with bytes changed.  Each file is either laid out and
// bound, with every write inside the image, or refused with a message;
// never a crash, a read outside the file or a hang.
//
// An input is one byte choosing the module, then edits of six bytes each:
// the region (the headers, the import, export, relocation, TLS or resource
// section, or anywhere), a 32-bit offset into it, taken modulo its size, and
// the new byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/host/dll_imports.h"
#include "bench/host/pe_image.h"
#include "platform/little_endian.h"
#include "platform/pe_file.h"

namespace {

constexpr const char* kModules[] = {"Wendal_Switches", "Test_Gauges", "TARVEK_Avionics", "Q918_Instr"};
constexpr const char* kSections[] = {".idata", ".edata", ".reloc", ".tls", ".rsrc"};

struct Region {
  std::size_t offset = 0, size = 0;
};

struct Pristine {
  std::vector<std::uint8_t> bytes;
  Region regions[2 + std::size(kSections)];  // headers, the sections above, the whole file
};

const Pristine& pristine(std::size_t module) {
  static Pristine cache[std::size(kModules)];
  Pristine& p = cache[module];
  if (!p.bytes.empty()) return p;
  const std::string path = std::string(GAUGE_WIN32_GAUGES_DIR "/") + kModules[module] + ".gau";
  std::ifstream in(path, std::ios::binary);
  p.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::string error;
  const auto pe = platform::PeFile::parse(p.bytes, &error);
  if (!pe) {
    std::fprintf(stderr, "%s: %s (the win32 preset builds the DLLs this fuzzer starts from)\n", path.c_str(),
                 error.empty() ? "cannot read" : error.c_str());
    std::abort();
  }
  p.regions[0] = {0, pe->size_of_headers()};
  for (std::size_t i = 0; i < std::size(kSections); ++i) {
    for (const auto& s : pe->sections()) {
      if (s.name == kSections[i]) p.regions[1 + i] = {s.raw_offset, s.raw_size};
    }
  }
  p.regions[1 + std::size(kSections)] = {0, p.bytes.size()};
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Pristine& p = pristine(data[0] % std::size(kModules));
  std::vector<std::uint8_t> bytes = p.bytes;
  for (std::size_t at = 1; at + 6 <= size; at += 6) {
    const Region& r = p.regions[data[at] % std::size(p.regions)];
    if (r.size == 0) continue;
    const std::uint32_t offset = platform::read_le32(std::span(data, size), at + 1);
    bytes[r.offset + offset % r.size] = data[at + 5];
  }

  std::string error;
  const auto pe = platform::PeFile::parse(std::move(bytes), &error);
  if (!pe) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!bench::check_loadable(*pe).empty()) return 0;
  if (pe->size_of_image() > platform::PeFile::kLargestImage) std::abort();
  std::vector<std::uint8_t> image(pe->size_of_image(), 0);
  bench::lay_out(*pe, image);
  if (!bench::relocate(*pe, image, pe->image_base() + 0x01000000u).empty()) return 0;
  const std::string bound = bench::bind_imports(*pe, image, bench::resolve_import);
  if (!bound.empty() && !bound.starts_with("imports ")) std::abort();
  for (const char* name : {"Linkage", "ImportTable"}) {
    const auto rva = bench::export_rva(*pe, name);
    if (!rva || !bench::image_word(image, *rva)) std::abort();  // check_loadable holds them inside
  }
  for (const auto& [type, by_id] : pe->resources()) {
    for (const auto& [id, resource] : by_id) {
      if (pe->resource_bytes(resource).size() > pe->bytes().size()) std::abort();
    }
  }
  return 0;
}
