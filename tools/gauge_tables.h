// The published gauge table of each module, as the module itself declares
// it (gauge_table.h in its folder), for the checks on built module files: a
// built module must list its gauges in this order with these widths; gauges
// not built yet may be missing, but none may be out of order, renamed or
// added.
#pragma once

#include <span>
#include <string_view>

#include "avionics/gauge_table.h"
#include "framework/published.h"
#include "instruments/gauge_table.h"
#include "switches/gauge_table.h"
#include "tests/modules/gauge_table.h"

namespace tools {

struct ModuleTable {
  std::string_view module;
  std::span<const gauge::PublishedGauge> gauges;
};

inline constexpr ModuleTable kModuleTables[] = {
    {"TARVEK_Avionics", avionics::kPublishedGauges},
    {"Q918_Instr", instruments::kPublishedGauges},
    {"Wendal_Switches", switches::kPublishedGauges},
    {"Test_Gauges", test_gauges::kPublishedGauges},
};

// A module with deliberate faults that the file checker must report; not a
// product module, so it is named only where the checker is tested.
inline constexpr ModuleTable kBrokenTestModule{"Test_Broken", test_gauges::kPublishedGauges};

}  // namespace tools
