/*
 * Finds a module's resource list by exact name in one fixed table, or hands out the whole table.
 */
#include "tools/resource_lists.h"

#include "avionics/resources.h"
#include "instruments/resources.h"
#include "switches/resources.h"
#include "tests/modules/resources.h"

namespace tools {

namespace {

// Test_Gauges and Test_Broken share one list, so a change to it alters what is expected of both.
constexpr ModuleResources kModules[] = {
    {"TARVEK_Avionics", avionics::kResources},
    {"Q918_Instr", instruments::kResources},
    {"Wendal_Switches", switches::kResources},
    {"Test_Gauges", test_gauges::kResources},
    {"Test_Broken", test_gauges::kResources},
};

}  // namespace

std::span<const ModuleResources> all_module_resources() { return kModules; }

std::optional<ModuleResources> module_resources(std::string_view module) {
  for (const auto& m : kModules) {
    if (m.module == module) return m;
  }
  return std::nullopt;
}

}  // namespace tools
