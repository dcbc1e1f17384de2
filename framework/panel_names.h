// Names of the host's standard panel windows and their identifiers, as
// panel configurations and switch-button parameters write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace gauge {

struct PanelName {
  std::string_view name;
  std::int32_t ident;
};

// In the order a begins-with match tries them.
inline constexpr PanelName kPanelNames[] = {
    {"MAIN_PANEL", 0},          {"RADIO_STACK_PANEL", 50},  {"COMPASS_PANEL", 75},
    {"ANNUNCIATOR_PANEL", 125}, {"ANNUNCIATOR2_PANEL", 150}, {"COLLECTIVE_PANEL", 200},
    {"THROTTLE_PANEL", 10},     {"MINI_CONTROLS_PANEL", 100}, {"IFR_MAIN_PANEL", 175},
    {"GPS_PANEL", 225},         {"OVERHEAD_PANEL", 250},
};

}  // namespace gauge
