// A loaded module's memory as the bench reads its records before trusting
// them: only inside the module's own loaded segments.  A damaged module can
// point a list past its end or leave out its terminator; the walk then reads
// whatever lies next in the image (and is refused by what it finds there) or
// reaches the image's end (and is refused as running outside it), instead of
// reading another object's memory or an unmapped page.
//
// The reads are made without the address sanitizer's checks: padding
// between a module's objects is the module's, and reading it is the point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/records.h"

namespace bench {

class ModuleImage {
 public:
  struct Range {
    std::uint64_t begin, end;  // [begin, end)
  };
  explicit ModuleImage(std::vector<Range> ranges) : ranges_(std::move(ranges)) {}
  // The loaded segments of the module holding `address` (empty if none).
  static ModuleImage of_module_holding(const void* address);

  // The record checks' memory accessor.
  const gauge::RecordOffsets& offsets() const { return gauge::kOwnOffsets; }
  std::optional<std::uint32_t> word(std::uint64_t address) const;
  std::optional<std::uint64_t> pointer(std::uint64_t address) const;
  static std::uint64_t address_of(const void* record) { return reinterpret_cast<std::uintptr_t>(record); }

  bool holds(std::uint64_t address, std::uint64_t length) const;
  // A NUL-ended string of at most `longest` characters inside the image.
  std::optional<std::string> string_at(std::uint64_t address, std::size_t longest = 256) const;

 private:
  std::vector<Range> ranges_;
};

}  // namespace bench
