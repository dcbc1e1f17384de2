// A module's published gauge table: the names by which a panel
// configuration places its gauges, in the module's order, with their
// default widths.  Each module writes it once, in gauge_table.h in its
// folder, listing every gauge it publishes whether built yet or not.  The
// gauge headers take their names and widths from it, the module's
// GAUGE_MODULE_TABLE is checked against it when the module compiles, and
// the checks on built module files read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gauge {

struct PublishedGauge {
  const char* name;
  std::uint32_t width_mm;
};

// Position of `name` in a published table.  A name the table does not hold
// gives the position past its end, so indexing the table with it, or
// listing it in GAUGE_MODULE_TABLE, fails to compile.
template <std::size_t N>
consteval std::size_t published_index(const PublishedGauge (&table)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == table[i].name) return i;
  }
  return N;
}

}  // namespace gauge
