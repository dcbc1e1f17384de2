// Fuzzes the module loader with module files whose resources and records
// have bytes changed: each file either loads, with every record it leads to
// sound and every bitmap it draws readable, or is refused with a message
// that names it; never a crash.
//
// An input is one byte choosing the module, then edits of six bytes each:
// the section (0 the resource section, 1 the data, 2 the read-only data
// fixed at load), a 32-bit offset into it, taken modulo its size, and the
// new byte.  The ELF headers, code and relocations are left alone: a loader
// of the operating system's reads those, not ours.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/host/module.h"
#include "framework/services.h"
#include "platform/elf_file.h"
#include "platform/little_endian.h"

namespace {

constexpr const char* kModules[] = {"Test_Gauges", "Wendal_Switches", "TARVEK_Avionics"};
constexpr const char* kSections[] = {".gauge_res", ".data", ".data.rel.ro"};

struct Pristine {
  std::vector<std::uint8_t> bytes;
  struct Span {
    std::uint64_t offset = 0, size = 0;
  } sections[3];
};

const Pristine& pristine(std::size_t module) {
  static Pristine cache[std::size(kModules)];
  Pristine& p = cache[module];
  if (!p.bytes.empty()) return p;
  const std::string path = std::string(GAUGE_FUZZ_MODULE_DIR "/") + kModules[module] + ".gau";
  std::string error;
  const auto elf = platform::read_elf_file(path, &error);
  if (!elf) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  p.bytes = elf->bytes;
  for (std::size_t i = 0; i < std::size(kSections); ++i) {
    if (const auto* s = elf->find_section(kSections[i])) p.sections[i] = {s->offset, s->size};
  }
  return p;
}

std::filesystem::path work_dir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("gauge_loader_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

// Each input loads modules afresh, freeing a few megabytes; the address
// sanitizer's default quarantine of freed memory then grows the process
// past the fuzzer's memory limit.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t module = data[0] % std::size(kModules);
  std::vector<std::uint8_t> bytes = pristine(module).bytes;
  for (std::size_t at = 1; at + 6 <= size; at += 6) {
    const auto& section = pristine(module).sections[data[at] % std::size(kSections)];
    if (section.size == 0) continue;
    std::uint32_t offset;
    std::memcpy(&offset, data + at + 1, 4);
    bytes[section.offset + offset % section.size] = data[at + 5];
  }

  // A new file each time: the dynamic loader knows a file it has loaded by
  // its inode.
  const std::filesystem::path path = work_dir() / (std::string(kModules[module]) + ".gau");
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  gauge::ServiceTable services{};
  std::string error;
  auto loaded = bench::LoadedModule::load(path.string(), &services, &error);
  if (!loaded) {
    if (error.rfind(path.string() + ": ", 0) != 0) std::abort();
    return 0;
  }
  // A loaded module's gauges are found by their names and its resources
  // read as the bench reads them.
  for (gauge::GaugeHeader* g : loaded->gauges()) {
    if (loaded->find_gauge(g->name) != g) std::abort();
  }
  for (const platform::PackEntry& e : loaded->resources().entries()) {
    if (e.type == platform::kResourceBitmap && e.id <= INT32_MAX) (void)loaded->bitmap_size(static_cast<std::int32_t>(e.id));
  }
  return 0;
}
