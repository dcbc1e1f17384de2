// Reading a drawn picture back at its pixels, for the art tests, and the
// instrument module's bitmaps as its resource list draws them.
#pragma once

#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

#include "tools/art/art.h"
#include "tools/resource_lists.h"

namespace art_test {

inline constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

inline Rgb at(const art::Picture& p, int x, int y) {
  const std::uint8_t* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
  return {c[0], c[1], c[2]};
}

// Light ink on the dark faces: numbers, marks, legends.
inline bool ink(Rgb c) { return c.r > 0x90 && c.g > 0x90 && c.b > 0x90; }

// A bitmap of a module's resource list, as drawn for it.
inline const tools::ResourceEntry& module_row(const char* name, int id) {
  const auto module = tools::module_resources(name);
  if (module) {
    for (const tools::ResourceEntry& e : module->entries) {
      if (e.type == tools::ResourceType::kBitmap && e.id == id) return e;
    }
  }
  ADD_FAILURE() << "no bitmap " << id << " in " << name;
  static const tools::ResourceEntry none{};
  return none;
}
inline const tools::ResourceEntry& instrument_row(int id) { return module_row("Q918_Instr", id); }

inline art::Picture instrument_bitmap(int id) { return art::draw_bitmap(instrument_row(id)); }
inline art::Picture avionics_bitmap(int id) { return art::draw_bitmap(module_row("TARVEK_Avionics", id)); }

}  // namespace art_test
