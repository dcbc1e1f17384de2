// The published gauge table of Q918_Instr: every gauge the module
// publishes, built yet or not, in its Linkage order, with its default width
// in millimetres.  The panel configuration places gauges by these names.
#pragma once

#include "framework/published.h"

namespace instruments {

inline constexpr gauge::PublishedGauge kPublishedGauges[] = {
    {"Airspeed", 100},
    {"Tachometer", 100},
    {"Vertical_Speed", 100},
    {"Attitude", 100},
    {"Thrust_Controls", 123},
    {"Turn Coordinator", 100},
    {"EGT_CHT_Indicator", 100},
    {"Flaps", 33},
    {"Registration", 150},
    {"Clock", 100},
    {"Oil_Indicator", 100},
    {"Magnetic_Compass", 100},
    {"Radio_Alt_Octogon", 90},
    {"Radio_Alt_Switch", 30},
    {"Digital_IOAT", 90},
    {"Vac_Amp_Indicator", 100},
    {"FF_Man_Press_Indicator", 100},
    {"Encoding_Altimeter", 100},
    {"Fuel_Qty", 100},
    {"Nav GPS Switch", 30},
    {"Fuel_Selector", 100},
    {"Switches", 100},
    {"Magneto", 36},
    {"Avionics_Switch", 36},
    {"Cowl_Flaps", 100},
    {"Alt_Bat_Switch", 36},
    {"HSI", 100},
    {"Vertical_Trim", 100},
    {"Rudder_Trim", 100},
};

}  // namespace instruments
