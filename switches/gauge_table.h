// The published gauge table of Wendal_Switches: the 31 push buttons in
// their Linkage order, each 19 mm wide by default.  The panel configuration
// places them by these names.
#pragma once

#include "framework/published.h"

namespace switches {

// clang-format off
inline constexpr gauge::PublishedGauge kPublishedGauges[] = {
    {"Button01", 19}, {"Button02", 19}, {"Button03", 19}, {"Button04", 19}, {"Button05", 19},
    {"Button06", 19}, {"Button07", 19}, {"Button08", 19}, {"Button09", 19}, {"Button10", 19},
    {"Button11", 19}, {"Button12", 19}, {"Button13", 19}, {"Button14", 19}, {"Button15", 19},
    {"Button16", 19}, {"Button17", 19}, {"Button18", 19}, {"Button19", 19}, {"Button20", 19},
    {"Button21", 19}, {"Button22", 19}, {"Button23", 19}, {"Button24", 19}, {"Button25", 19},
    {"Button26", 19}, {"Button27", 19}, {"Button28", 19}, {"Button29", 19}, {"Button30", 19},
    {"Button31", 19},
};
// clang-format on

}  // namespace switches
