// Button01 to Button31: push buttons that open, close and toggle panel
// windows and step panels, as their parameters strings say
// (button_commands.h).  The 31 gauges are one declaration; they differ only
// in their published name (gauge_table.h), declared picture, help id and the
// window an empty string toggles (kButtons).
//
// Reads:   nothing from the simulation.
// Sends:   panel window open, close and toggle requests; key events
//          PanelStepBack, PanelStepForward and PanelStepZero to step panels.
// Shares:  per button, the pointer to its parameters string (`button
//          parameters`), stored by the gauge callback at every call.
#include <cstdint>
#include <iterator>

#include "framework/declare.h"
#include "switches/button_commands.h"
#include "switches/gauge_table.h"

namespace switches {

using namespace gauge;

namespace {

// Row N is the button published at position N (Button01 is row 0).
struct Button {
  std::int32_t bitmap;
  std::uint32_t help_id;
  std::uint32_t empty_string_toggle;  // panel toggled when the string is null or empty
};

// clang-format off
constexpr Button kButtons[] = {
    /* 01 */ { 10,     0,   0}, /* 02 */ { 20,     0,   0}, /* 03 */ { 30,     0,   0}, /* 04 */ { 40,     0,   0},
    /* 05 */ { 50,     0,   0}, /* 06 */ { 60,     0,   0}, /* 07 */ { 90,     0,   0}, /* 08 */ {100,     0,   0},
    /* 09 */ { 70,     0,   0}, /* 10 */ { 70,     0,   0}, /* 11 */ {110, 43911, 225}, /* 12 */ {120, 43910,  50},
    /* 13 */ {130, 43913,  75}, /* 14 */ {140, 43912,  10}, /* 15 */ {150, 43914, 200}, /* 16 */ {160, 43915, 200},
    /* 17 */ {170,     0, 100}, /* 18 */ {180,     0, 125}, /* 19 */ {190,     0, 150}, /* 20 */ {200,     0, 175},
    /* 21 */ {210,     0, 250}, /* 22 */ {220,     0,   0}, /* 23 */ {230,     0,   0}, /* 24 */ {240,     0,   0},
    /* 25 */ {250,     0,   0}, /* 26 */ {260,     0,   0}, /* 27 */ {270,     0,   0}, /* 28 */ {280,     0,   0},
    /* 29 */ {290,     0,   0}, /* 30 */ {300,     0,   0}, /* 31 */ {310,     0,   0},
};
// clang-format on
static_assert(std::size(kButtons) == std::size(kPublishedGauges), "one row per published button");

// The parameters string of each button as its last callback saw it.
const char* button_parameters[31] = {};

template <int N>
void GAUGE_CALL callback(GaugeHeader* header, std::int32_t service, std::uintptr_t) {
  button_parameters[N] = header ? header->parameters : nullptr;
  if (service == kInstall) apply_button_style(header);
}

template <int N>
std::int32_t GAUGE_CALL click(MousePosition*, std::uint32_t) {
  if (run_button_commands(button_parameters[N]) == 0) panel_window_toggle(kButtons[N].empty_string_toggle);
  return 0;
}

}  // namespace

// One button's records.
template <int N>
struct Records {
  static constexpr std::size_t kPublished = N;
  static GaugeHeader gauge;
  static GaugeStatic face;
  static MouseRect mouse_rects[4];
};

template <int N>
constinit GaugeStatic Records<N>::face = ElementRows{&Records<N>::gauge}.static_image(kButtons[N].bitmap, at(0, 0), 0x3);

template <int N>
constinit MouseRect Records<N>::mouse_rects[4] = {
    whole_gauge(kButtons[N].help_id),
      mouse_call(3, 3, 13, 13, kCursorPush, kMouseLeftClick, click<N>),
    parent_end(),
    list_end(),
};

template <int N>
constinit GaugeHeader Records<N>::gauge =
    gauge_header(kPublishedGauges[N], root<Records<N>::face>, Records<N>::mouse_rects, callback<N>);

}  // namespace switches

// One routine fills both the module init and deinit words.
#define BUTTONS(n) GAUGE_ENTRY(switches::Records<n>)
GAUGE_MODULE_TABLE(switches::kPublishedGauges, gauge::module_init, gauge::module_init,
                   BUTTONS(0), BUTTONS(1), BUTTONS(2), BUTTONS(3), BUTTONS(4), BUTTONS(5), BUTTONS(6), BUTTONS(7),
                   BUTTONS(8), BUTTONS(9), BUTTONS(10), BUTTONS(11), BUTTONS(12), BUTTONS(13), BUTTONS(14),
                   BUTTONS(15), BUTTONS(16), BUTTONS(17), BUTTONS(18), BUTTONS(19), BUTTONS(20), BUTTONS(21),
                   BUTTONS(22), BUTTONS(23), BUTTONS(24), BUTTONS(25), BUTTONS(26), BUTTONS(27), BUTTONS(28),
                   BUTTONS(29), BUTTONS(30))
#undef BUTTONS
