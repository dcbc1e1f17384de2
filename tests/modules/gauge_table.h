// The published gauge table of Test_Gauges, the module the tests drive: its
// two gauges in Linkage order with their default widths in millimetres.
#pragma once

#include "framework/published.h"

namespace test_gauges {

inline constexpr gauge::PublishedGauge kPublishedGauges[] = {
    {"Test Dial", 100},
    {"Test Lamp", 19},
};

}  // namespace test_gauges
