// Checks on the records a gauge header leads to, for the programs that load
// or read modules (the bench's loader, gaucheck): element trees that end,
// hold no cycles and only known kinds, whose failure lists, nonlinearity
// tables and highlight lists end inside the image, whose strings ask for
// buffers of sane length, and mouse rectangle lists whose parents balance.
// Not for module code: the checks allocate.
//
// The records are read through a small memory accessor, so that one walk
// serves records in this process and records inside a 32-bit module file:
//
//   struct Memory {
//     const gauge::RecordOffsets& offsets() const;                        // the layout read
//     std::optional<std::uint32_t> word(std::uint64_t address) const;     // a 32-bit field
//     std::optional<std::uint64_t> pointer(std::uint64_t address) const;  // a pointer field
//   };
//
// An empty optional means that the address cannot be read.  Each check
// returns its first problem as text, or "" when the records are sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "framework/records.h"

namespace gauge {

inline constexpr int kMaxElementDepth = 32;
inline constexpr std::size_t kMaxElements = 4096;
inline constexpr std::size_t kMaxMouseRects = 4096;
inline constexpr std::size_t kMaxFailures = 64;          // records before the key-0 end
inline constexpr std::uint32_t kMaxNonlinearity = 256;   // points of a needle's scale
inline constexpr std::uint32_t kLongestText = 1024;      // a string element's buffer, less its null
inline constexpr std::size_t kMaxHighlights = 64;        // triples before the zero end

// Records of this process, as this build lays them out; addresses are the
// pointers' values.
struct InProcessMemory {
  const RecordOffsets& offsets() const { return kOwnOffsets; }
  std::optional<std::uint32_t> word(std::uint64_t address) const { return read<std::uint32_t>(address); }
  std::optional<std::uint64_t> pointer(std::uint64_t address) const { return read<std::uintptr_t>(address); }

  static std::uint64_t address_of(const void* record) { return reinterpret_cast<std::uintptr_t>(record); }

 private:
  template <typename T>
  static T read(std::uint64_t address) {
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)), sizeof value);
    return value;
  }
};

// What a caller adds to the walk: called for every element of a sound kind
// (address, kind) and for every mouse rectangle of a known kind (position in
// the list, address, kind).
struct NoExtraChecks {
  void operator()(std::uint64_t, std::uint32_t) const {}
  void operator()(std::size_t, std::uint64_t, std::uint32_t) const {}
};

namespace record_check {

// A list of records `size` bytes apart, ended by a record whose first word
// is zero within `most` records, every one inside the image.
template <typename Memory>
std::string check_zero_ended(const Memory& memory, std::uint64_t list, std::size_t size, std::size_t most,
                             const std::string& what) {
  for (std::size_t i = 0; i <= most; ++i) {
    const auto first = memory.word(list + i * size);
    if (!first) return what + " runs outside the image";
    if (*first == 0) return {};
  }
  return what + " without an end within " + std::to_string(most) + " entries";
}

// The fields of one element that lead the host to further memory.
template <typename Memory>
std::string check_element_fields(const Memory& memory, std::uint64_t element, std::uint32_t kind) {
  const RecordOffsets& o = memory.offsets();
  const auto failures = memory.pointer(element + o.element_failures);
  if (!failures) return "an element lies outside the image";
  if (*failures != 0) {
    std::string problem = check_zero_ended(memory, *failures, o.failure_size, kMaxFailures, "failure list");
    if (!problem.empty()) return problem;
  }
  if (kind == kNeedle) {
    const auto table = memory.pointer(element + o.needle_nonlinearity);
    const auto count = memory.word(element + o.needle_nonlinearity_count);
    if (!table || !count) return "a needle lies outside the image";
    if (*table == 0) return {};
    if (*count > kMaxNonlinearity)
      return "needle with " + std::to_string(*count) + " nonlinearity points (at most " +
             std::to_string(kMaxNonlinearity) + ")";
    for (std::uint32_t i = 0; i < *count; ++i) {
      const std::uint64_t point = *table + i * o.nonlinearity_size;
      if (!memory.word(point) || !memory.word(point + o.nonlinearity_size - 4))
        return "nonlinearity table runs outside the image";
    }
  }
  if (kind == kString) {
    const auto length = memory.word(element + o.string_max_length);
    const auto highlights = memory.pointer(element + o.string_highlights);
    if (!length || !highlights) return "a string lies outside the image";
    if (*length > kLongestText)
      return "string of " + std::to_string(*length) + " characters (at most " + std::to_string(kLongestText) + ")";
    if (*highlights != 0) return check_zero_ended(memory, *highlights, 12, kMaxHighlights, "highlight list");
  }
  return {};
}

template <typename Memory, typename OnElement>
std::string check_element(const Memory& memory, std::uint64_t element, int depth, std::set<std::uint64_t>& seen,
                          OnElement& on_element) {
  const RecordOffsets& o = memory.offsets();
  if (depth > kMaxElementDepth) return "element tree nests more than " + std::to_string(kMaxElementDepth) + " levels";
  if (!seen.insert(element).second) return "an element is listed twice";
  if (seen.size() > kMaxElements) return "more than " + std::to_string(kMaxElements) + " elements";
  const auto kind = memory.word(element + o.element_kind);
  const auto next = memory.pointer(element + o.element_next);
  if (!kind || !next) return "an element lies outside the image";
  if (*kind > kSprite) return "element of unknown kind " + std::to_string(*kind);
  if (std::string problem = check_element_fields(memory, element, *kind); !problem.empty()) return problem;
  on_element(element, *kind);
  if (*next == 0) return {};
  for (std::size_t i = 0; i <= kMaxElements; ++i) {
    const auto child = memory.pointer(*next + i * o.pointer_size);
    if (!child) return "next-element list runs outside the image";
    if (*child == 0) return {};
    std::string problem = check_element(memory, *child, depth + 1, seen, on_element);
    if (!problem.empty()) return problem;
  }
  return "next-element list without an end";
}

}  // namespace record_check

// The bitmaps an element draws: its own; an icon's pictures; a moving
// image's or sprite's mask too; none for a string.
template <typename Memory>
std::vector<std::int64_t> drawn_bitmaps(const Memory& memory, std::uint64_t element, std::uint32_t kind) {
  const RecordOffsets& o = memory.offsets();
  const std::int64_t bitmap = static_cast<std::int32_t>(memory.word(element + o.element_bitmap).value_or(0));
  switch (kind) {
    case kString: return {};
    case kIcon: {
      const std::uint32_t count = memory.word(element + o.icon_picture_count).value_or(0);
      std::vector<std::int64_t> ids;
      for (std::uint32_t i = 0; i < count && i < 64; ++i) ids.push_back(bitmap + i);
      return ids;
    }
    case kMovingImage:
    case kSprite: return {bitmap, bitmap + 1};
    default: return {bitmap};
  }
}

// The element tree from the background element at `root` (0: none).
template <typename Memory, typename OnElement = NoExtraChecks>
std::string check_element_tree(const Memory& memory, std::uint64_t root, OnElement on_element = {}) {
  if (root == 0) return "no root element";
  std::set<std::uint64_t> seen;
  return record_check::check_element(memory, root, 0, seen, on_element);
}

// The mouse rectangle list starting at `list`.
template <typename Memory, typename OnRect = NoExtraChecks>
std::string check_mouse_list(const Memory& memory, std::uint64_t list, OnRect on_rect = {}) {
  const RecordOffsets& o = memory.offsets();
  int depth = 0;
  for (std::size_t i = 0; i < kMaxMouseRects; ++i) {
    const std::uint64_t rect = list + i * o.mouse_rect_size;
    const auto kind = memory.word(rect + o.mouse_kind);
    if (!kind) return "mouse list runs outside the image";
    if (*kind > kMouseEndOfParent) return "mouse rectangle of unknown kind " + std::to_string(*kind);
    on_rect(i, rect, *kind);
    switch (*kind) {
      case kMouseEndOfList: return depth == 0 ? "" : "mouse list ends inside a parent";
      case kMouseParent: ++depth; break;
      case kMouseEndOfParent:
        if (--depth < 0) return "mouse list closes a parent it never opened";
        break;
      default: break;
    }
  }
  return "mouse list without an end";
}

}  // namespace gauge
