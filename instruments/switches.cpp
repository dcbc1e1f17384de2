// Switches, Magneto, Fuel_Selector, Nav GPS Switch and Radio_Alt_Switch: the
// switches and selectors the pilot clicks, each showing its setting as a
// picture.  Most carry key events the host sends itself and have no
// routine; a few pictures combine several variables, the strobe lights are
// kept in step with the beacon switch, the navigation light switch brings
// the panel lights along with it, and the radio altimeter switch flips a
// flag of the module instead of a simulation variable.
//
// Reads:   FuelPump, LandingLight, TaxiLight, NavigationLights, BeaconSwitch,
//          PitotHeat, StrobeLights, PanelLights; LeftMagneto, RightMagneto,
//          Starter; FuelSelector; NavSourceIsGps.
// Sends:   StrobesSet (1 or 0) while the strobes differ from the beacon;
//          PanelLightsToggle and NavigationLightsToggle from the navigation
//          light switch; FuelSelectorOff for a selector position the face
//          cannot show.  The host sends FuelPumpToggle, LandingLightToggle,
//          TaxiLightToggle, BeaconToggle, PitotHeatToggle, MagnetoTowardOff /
//          TowardStart (repeating), FuelSelectorOff / Both / Left / Right and
//          NavSourceToggle from the rectangles.
// Shares:  the radio altimeter power flag, owned here (module_state.h).
#include <cstdint>

#include "framework/declare.h"
#include "framework/services.h"
#include "framework/sim_names.h"
#include "framework/whole_number.h"
#include "instruments/gauges.h"
#include "instruments/module_state.h"

namespace instruments {

bool radio_altimeter_power = true;

using namespace gauge;

// ---------------------------------------------------------------------------
// Switches

namespace light_switches {

namespace {

// The strobe lights follow the beacon switch: while they differ, every
// update asks for the beacon's state.  The picture is the beacon's.
double GAUGE_CALL strobe_link(GaugeIcon* icon) {
  const double beacon = icon->source.value.f;
  if (read_float(simvar::kStrobeLights) != beacon) {
    trigger_key_event(keyevent::kStrobesSet, key_event_parameter(beacon));
  }
  return beacon;
}

// The navigation light switch: the panel lights go with the navigation
// lights, so a click that finds them alike toggles the panel lights too.
std::int32_t GAUGE_CALL navigation_lights(MousePosition*, std::uint32_t) {
  if (read_float(simvar::kNavigationLights) == read_float(simvar::kPanelLights)) {
    trigger_key_event(keyevent::kPanelLightsToggle, 0);
  }
  trigger_key_event(keyevent::kNavigationLightsToggle, 0);
  return 1;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon fuel_pump, landing, taxi, navigation, beacon, pitot_heat;
constexpr ElementRows row{&gauge};
constexpr std::uint32_t kToggleOff = 2110;  // then 2111, on

// clang-format off
//                                              bitmap      pics position    flags failures
constinit GaugeStatic face       = row.static_image(2100,        at(0, 0),   0x3,
                                                    next_list<fuel_pump, landing, taxi, navigation, beacon, pitot_heat>);
constinit GaugeIcon   fuel_pump  =   row.icon(kToggleOff, 2,     at(12, 0),  0x3, no_failures, var(simvar::kFuelPump));
constinit GaugeIcon   landing    =   row.icon(kToggleOff, 2,     at(48, 0),  0x3, no_failures, var(simvar::kLandingLight));
constinit GaugeIcon   taxi       =   row.icon(kToggleOff, 2,     at(79, 0),  0x3, no_failures, var(simvar::kTaxiLight));
constinit GaugeIcon   navigation =   row.icon(kToggleOff, 2,     at(111, 0), 0x3, no_failures, var(simvar::kNavigationLights));
constinit GaugeIcon   beacon     =   row.icon(kToggleOff, 2,     at(147, 0), 0x3, no_failures,
                                              var(simvar::kBeaconSwitch, strobe_link));
constinit GaugeIcon   pitot_heat =   row.icon(kToggleOff, 2,     at(187, 0), 0x3, no_failures, var(simvar::kPitotHeat));

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(12, 0, 12, 69, 43879),
        mouse_event(0, 0, 12, 69, kCursorPush, kMouseLeftClick, keyevent::kFuelPumpToggle),
      parent_end(),
      mouse_parent(48, 0, 12, 69, 43838),
        mouse_event(0, 0, 12, 69, kCursorPush, kMouseLeftClick, keyevent::kLandingLightToggle),
      parent_end(),
      mouse_parent(79, 0, 12, 69, 43843),
        mouse_event(0, 0, 12, 69, kCursorPush, kMouseLeftClick, keyevent::kTaxiLightToggle),
      parent_end(),
      mouse_parent(111, 0, 12, 69, 43839),
        mouse_call(0, 0, 12, 69,  kCursorPush, kMouseLeftClick, navigation_lights),
      parent_end(),
      mouse_parent(147, 0, 12, 69, 43837),
        mouse_event(0, 0, 12, 69, kCursorPush, kMouseLeftClick, keyevent::kBeaconToggle),
      parent_end(),
      mouse_parent(187, 0, 12, 69, 43863),
        mouse_event(0, 0, 12, 69, kCursorPush, kMouseLeftClick, keyevent::kPitotHeatToggle),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace light_switches

// ---------------------------------------------------------------------------
// Magneto

namespace magneto {

namespace {

constexpr double kStart = 4;  // the key's picture while the starter turns

// The key: START while the starter is engaged (exactly 1), else the
// magnetos as R + 2 x L: OFF, R, L, BOTH.
double GAUGE_CALL key_position(GaugeIcon* icon) {
  const double left = read_float(simvar::kLeftMagneto);
  if (read_float(simvar::kStarter) == 1.0) return kStart;
  return icon->source.value.f + 2 * left;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon key;
constexpr ElementRows row{&gauge};
constexpr std::uint32_t kTurnKey = kMouseLeftClick | kMouseRepeat;

// clang-format off
//                                          bitmap pics position   flags failures
constinit GaugeStatic face = row.static_image(1250,    at(0, 0),   0x3, next_list<key>);
constinit GaugeIcon   key  =   row.icon(1251, 5,       at(0, 0),   0x3, no_failures,
                                        var(simvar::kRightMagneto, key_position));

constinit MouseRect mouse_rects[] = {
    whole_gauge(43845),
      mouse_event(0, 0, 49, 98,  kCursorDecrease, kTurnKey, keyevent::kMagnetoTowardOff),
      mouse_event(49, 0, 49, 98, kCursorIncrease, kTurnKey, keyevent::kMagnetoTowardStart),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace magneto

// ---------------------------------------------------------------------------
// Fuel_Selector

namespace fuel_selector {

namespace {

constexpr std::uint32_t kRightTank = 3;  // the last position the face shows

// The handle at the selector's position: OFF, BOTH, LEFT, RIGHT.  A
// position the face cannot show (negative ones included, as they are huge
// unsigned) turns the valve OFF and shows it there.
double GAUGE_CALL valve_handle(GaugeIcon* icon) {
  const std::uint32_t position = icon->source.value.u;
  if (position <= kRightTank) return position;
  trigger_key_event(keyevent::kFuelSelectorOff, 0);
  return 0;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon handle;
constexpr ElementRows row{&gauge};

// clang-format off
//                                            bitmap pics position   flags failures
constinit GaugeStatic face   = row.static_image(430,     at(0, 0),   0x3, next_list<handle>);
constinit GaugeIcon   handle =   row.icon(430, 4,        at(0, 0),   0x3, no_failures,
                                          var(simvar::kFuelSelector, valve_handle));

constinit MouseRect mouse_rects[] = {
    whole_gauge(43821),
      mouse_event(20, 52, 22, 16, kCursorPush, kMouseLeftClick, keyevent::kFuelSelectorOff),
      mouse_event(20, 17, 22, 16, kCursorPush, kMouseLeftClick, keyevent::kFuelSelectorBoth),
      mouse_event(0, 27, 20, 16,  kCursorPush, kMouseLeftClick, keyevent::kFuelSelectorLeft),
      mouse_event(42, 27, 20, 16, kCursorPush, kMouseLeftClick, keyevent::kFuelSelectorRight),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace fuel_selector

// ---------------------------------------------------------------------------
// Nav GPS Switch

namespace nav_gps_switch {

extern GaugeHeader gauge;
extern GaugeIcon toggle;
constexpr ElementRows row{&gauge};

// clang-format off
//                                            bitmap pics position   flags failures
constinit GaugeStatic face   = row.static_image(350,     at(0, 0),   0x3, next_list<toggle>);
constinit GaugeIcon   toggle =   row.icon(360, 2,        at(0, 0),   0x3, no_failures, var(simvar::kNavSourceIsGps));

constinit MouseRect mouse_rects[] = {
    whole_gauge(43853),
      mouse_event(0, 0, 30, 36, kCursorPush, kMouseLeftClick, keyevent::kNavSourceToggle),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace nav_gps_switch

// ---------------------------------------------------------------------------
// Radio_Alt_Switch: the toggle up over the face's toggle down while the
// radio altimeter has power.

namespace radio_alt_switch {

namespace {

double GAUGE_CALL toggle_up(GaugeIcon*) { return radio_altimeter_power ? 0 : -1; }

std::int32_t GAUGE_CALL flip(MousePosition*, std::uint32_t) {
  radio_altimeter_power = !radio_altimeter_power;
  return 0;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon toggle;
constexpr ElementRows row{&gauge};

// clang-format off
//                                            bitmap pics position   flags failures
constinit GaugeStatic face   = row.static_image(190,     at(0, 0),   0x3, next_list<toggle>);
constinit GaugeIcon   toggle =   row.icon(200, 1,        at(0, 0),   0x3, no_failures, computed(toggle_up));

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_call(0, 0, 30, 36, kCursorPush, kMouseLeftClick, flip),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace radio_alt_switch

}  // namespace instruments
