/*
 * Reads a loaded module's memory by numeric address, bounded by a list of address ranges. The
 * readers ask holds first and copy only when it agrees, giving nullopt otherwise. Outside Windows,
 * of_module_holding takes the ranges from the dynamic linker's list of loaded objects.
 */
#include "bench/host/module_image.h"

#if !defined(_WIN32)
#include <link.h>
#endif

#include <cstring>

namespace bench {

namespace {

// Copies bytes the image holds, unchecked by the address sanitizer.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("address")))
#endif
void copy_unchecked(void* out, std::uint64_t address, std::size_t n) {
  // Volatile keeps the compiler from turning the loop into a memcpy call, which the sanitizer
  // would intercept and check. Going bytewise also allows unaligned addresses.
  const volatile unsigned char* from = reinterpret_cast<const volatile unsigned char*>(static_cast<std::uintptr_t>(address));
  unsigned char* to = static_cast<unsigned char*>(out);
  for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

#if !defined(_WIN32)
struct Search {
  std::uintptr_t address;
  std::vector<ModuleImage::Range> ranges;
};

// Keeps the loaded segments of the object whose segments hold the address.
int collect_segments(dl_phdr_info* info, std::size_t, void* data) {
  Search* search = static_cast<Search*>(data);
  std::vector<ModuleImage::Range> ranges;
  bool holds = false;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const std::uint64_t begin = info->dlpi_addr + ph.p_vaddr;
    // The size in memory, not in the file, so zero-filled data at a segment's end counts too.
    ranges.push_back({begin, begin + ph.p_memsz});
    holds = holds || (search->address >= begin && search->address < begin + ph.p_memsz);
  }
  // Zero sends dl_iterate_phdr on to the next object; the 1 below stops it.
  if (!holds) return 0;
  search->ranges = std::move(ranges);
  return 1;
}

#endif

}  // namespace

ModuleImage ModuleImage::of_module_holding(const void* address) {
#if defined(_WIN32)
  // Only Linux builds of a module are shared objects.
  (void)address;
  return ModuleImage({});
#else
  Search search{reinterpret_cast<std::uintptr_t>(address), {}};
  dl_iterate_phdr(collect_segments, &search);
  return ModuleImage(std::move(search.ranges));
#endif
}

bool ModuleImage::holds(std::uint64_t address, std::uint64_t length) const {
  for (const Range& r : ranges_) {
    // Subtracts because address + length could wrap. In [0x1000, 0x1010), 4 bytes fit at 0x100C
    // but not at 0x100D, where 3 are left. A span across two ranges is refused even if they
    // adjoin.
    if (address >= r.begin && address <= r.end && r.end - address >= length) return true;
  }
  return false;
}

std::optional<std::uint32_t> ModuleImage::word(std::uint64_t address) const {
  if (!holds(address, 4)) return std::nullopt;
  std::uint32_t value;
  copy_unchecked(&value, address, sizeof value);
  return value;
}

std::optional<std::uint64_t> ModuleImage::pointer(std::uint64_t address) const {
  if (!holds(address, sizeof(std::uintptr_t))) return std::nullopt;
  std::uintptr_t value;
  copy_unchecked(&value, address, sizeof value);
  return value;
}

std::optional<std::string> ModuleImage::string_at(std::uint64_t address, std::size_t longest) const {
  std::string text;
  // One step more than `longest`, for the NUL: by default 256 characters pass and 257 give
  // nullopt.
  for (std::size_t i = 0; i <= longest; ++i) {
    if (!holds(address + i, 1)) return std::nullopt;
    char c;
    copy_unchecked(&c, address + i, 1);
    if (c == '\0') return text;
    text.push_back(c);
  }
  return std::nullopt;
}

}  // namespace bench
