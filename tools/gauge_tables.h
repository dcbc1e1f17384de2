// The published gauge table of each module: names in order with their
// default widths in millimetres.  A built module must list its gauges in
// this order; gauges not built yet may be missing, but none may be out of
// order, renamed or added.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tools {

struct GaugeName {
  std::string_view name;
  std::uint32_t width_mm;
};

struct ModuleTable {
  std::string_view module;
  std::span<const GaugeName> gauges;
};

inline constexpr GaugeName kAvionicsGauges[] = {
    {"RMI", 100},          {"DME", 100},           {"DME_2", 100},        {"AudioPanel", 100},
    {"Back Course Light 1", 30}, {"Back Course Light 2", 150}, {"STEERWELL 3B", 100}, {"Nav Comm 1", 100},
    {"Nav Comm 2", 100},   {"Radio ADF", 100},     {"VOR1", 100},         {"VOR1 SenseGps", 100},
    {"VOR2", 100},         {"XPNDR", 100},         {"HSI", 100},          {"HSI SenseGps", 100},
    {"Attitude", 100},
};

inline constexpr GaugeName kInstrumentGauges[] = {
    {"Airspeed", 100},          {"Tachometer", 100},         {"Vertical_Speed", 100},
    {"Attitude", 100},          {"Thrust_Controls", 123},    {"Turn Coordinator", 100},
    {"EGT_CHT_Indicator", 100}, {"Flaps", 33},               {"Registration", 150},
    {"Clock", 100},             {"Oil_Indicator", 100},      {"Magnetic_Compass", 100},
    {"Radio_Alt_Octogon", 90},  {"Radio_Alt_Switch", 30},    {"Digital_IOAT", 90},
    {"Vac_Amp_Indicator", 100}, {"FF_Man_Press_Indicator", 100}, {"Encoding_Altimeter", 100},
    {"Fuel_Qty", 100},          {"Nav GPS Switch", 30},      {"Fuel_Selector", 100},
    {"Switches", 100},          {"Magneto", 36},             {"Avionics_Switch", 36},
    {"Cowl_Flaps", 100},        {"Alt_Bat_Switch", 36},      {"HSI", 100},
    {"Vertical_Trim", 100},     {"Rudder_Trim", 100},
};

inline constexpr GaugeName kSwitchGauges[] = {
    {"Button01", 19}, {"Button02", 19}, {"Button03", 19}, {"Button04", 19}, {"Button05", 19},
    {"Button06", 19}, {"Button07", 19}, {"Button08", 19}, {"Button09", 19}, {"Button10", 19},
    {"Button11", 19}, {"Button12", 19}, {"Button13", 19}, {"Button14", 19}, {"Button15", 19},
    {"Button16", 19}, {"Button17", 19}, {"Button18", 19}, {"Button19", 19}, {"Button20", 19},
    {"Button21", 19}, {"Button22", 19}, {"Button23", 19}, {"Button24", 19}, {"Button25", 19},
    {"Button26", 19}, {"Button27", 19}, {"Button28", 19}, {"Button29", 19}, {"Button30", 19},
    {"Button31", 19},
};

inline constexpr GaugeName kTestGauges[] = {{"Test Dial", 100}, {"Test Lamp", 19}};

inline constexpr ModuleTable kModuleTables[] = {
    {"TARVEK_Avionics", kAvionicsGauges},
    {"Q918_Instr", kInstrumentGauges},
    {"Wendal_Switches", kSwitchGauges},
    {"Test_Gauges", kTestGauges},
};

// A module with deliberate faults that the file checker must report; not a
// product module, so it is named only where the checker is tested.
inline constexpr ModuleTable kBrokenTestModule{"Test_Broken", kTestGauges};

}  // namespace tools
