// The published gauge table of TARVEK_Avionics: every gauge the module
// publishes, built yet or not, in its Linkage order, with its default width
// in millimetres.  The panel configuration places gauges by these names.
#pragma once

#include "framework/published.h"

namespace avionics {

inline constexpr gauge::PublishedGauge kPublishedGauges[] = {
    {"RMI", 100},
    {"DME", 100},
    {"DME_2", 100},
    {"AudioPanel", 100},
    {"Back Course Light 1", 30},
    {"Back Course Light 2", 150},
    {"STEERWELL 3B", 100},
    {"Nav Comm 1", 100},
    {"Nav Comm 2", 100},
    {"Radio ADF", 100},
    {"VOR1", 100},
    {"VOR1 SenseGps", 100},
    {"VOR2", 100},
    {"XPNDR", 100},
    {"HSI", 100},
    {"HSI SenseGps", 100},
    {"Attitude", 100},
};

}  // namespace avionics
