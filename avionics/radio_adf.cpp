// Radio ADF: a dual-display ADF receiver head.  Two four-digit frequency
// displays on digit drums (kHz, 0 to 1999), a selector choosing the active
// display (the one tuned into the simulator; the other is a standby), a
// power switch, a two-position mode switch, a toggle button and a
// press-and-hold test button.  Each digit steps between 0 and 9 (the
// thousands between 0 and 1) without wrapping or carrying.  While powered,
// the active display follows the simulator's ADF frequency every update.
//
// Reads:   AdfFrequency (three low digits in BCD), AdfFrequencyExtension
//          (BCD: hundreds digit = thousands of the frequency, last two digits
//          the extension), PanelLights, RunningValue (the out-of-band lamp
//          blinks while it mod 2 is at least 1).
// Sends:   AdfExtensionSet then AdfSet (extension, then the three low digits)
//          for the active display; AdfPowerOff at power off and connect;
//          AdfPowerOnToggled at power on with the toggle flag;
//          AdfToggleButton from the toggle button.
// Shares:  writes ADF power, ADF mode and ADF test angle, read by the RMI.
#include <cmath>

#include "avionics/drums.h"
#include "avionics/gauges.h"
#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"

namespace avionics {

std::int32_t adf_power = 1;
std::int32_t adf_mode = 1;
double adf_test_angle = 0;

namespace radio_adf {

using namespace gauge;

namespace {

constexpr std::int32_t kTestUpdates = 18;
constexpr double kTestAngleStep = 1.0 / 6.0;
constexpr std::int32_t kBandLow = 200, kBandHigh = 1699;  // outside, the display's lamp blinks

// Module state besides the shared items.
std::int32_t frequency[2] = {200, 200};  // left, right, kHz
std::int32_t extension[2] = {0, 0};
std::int32_t active_side = 0;            // 0 left, 1 right
std::int32_t toggle_flag = 0;
std::int32_t test_counter = -1;

void send_display(int side) {
  if (adf_power != 1 || side != active_side) return;
  const simunit::AdfFrequencyBcd bcd = simunit::adf_frequency_to_bcd({frequency[side], extension[side]});
  trigger_key_event(keyevent::kAdfExtensionSet, bcd.extension);
  trigger_key_event(keyevent::kAdfSet, bcd.low);
}

// The simulator's ADF frequency into a display.
void load_from_simulator(int side) {
  const simunit::AdfFrequency f = simunit::adf_frequency_from_bcd(
      {static_cast<std::uint32_t>(read_int(simvar::kAdfFrequency)),
       static_cast<std::uint32_t>(read_int(simvar::kAdfFrequencyExtension))});
  frequency[side] = f.khz;
  extension[side] = f.extension;
}

void GAUGE_CALL callback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
  if (service == kPreUpdate) {
    if (adf_power == 1) load_from_simulator(active_side);
  } else if (service == kConnect) {
    active_side = 0;
    adf_power = 0;
    load_from_simulator(0);
    trigger_key_event(keyevent::kAdfPowerOff, 0);
  }
}

// Digit step s with modulus m (+-1000 with 2000, +-100 with 1000, ...).
template <int Side, std::int32_t Step>
std::int32_t GAUGE_CALL digit_click(MousePosition*, std::uint32_t) {
  constexpr std::int32_t m = Step == 1000 || Step == -1000 ? 2000 : (Step < 0 ? -Step : Step) * 10;
  std::int32_t& f = frequency[Side];
  const std::int32_t d = f % m;
  if (d + Step < 0 || d + Step >= m) return 0;
  f = f / m * m + d + Step;
  send_display(Side);
  return 0;
}

std::int32_t GAUGE_CALL power_on(MousePosition*, std::uint32_t) {
  adf_power = 1;
  send_display(0);
  send_display(1);
  if (toggle_flag) trigger_key_event(keyevent::kAdfPowerOnToggled, 0);
  return 0;
}

std::int32_t GAUGE_CALL power_off(MousePosition*, std::uint32_t) {
  adf_power = 0;
  extension[0] = extension[1] = 0;
  trigger_key_event(keyevent::kAdfPowerOff, 0);
  return 0;
}

template <std::int32_t Mode>
std::int32_t GAUGE_CALL mode_click(MousePosition*, std::uint32_t) {
  adf_mode = Mode;
  return 0;
}

std::int32_t GAUGE_CALL toggle_click(MousePosition*, std::uint32_t) {
  if (adf_power == 1) {
    trigger_key_event(keyevent::kAdfToggleButton, 0);
    toggle_flag = !toggle_flag;
  }
  return 0;
}

std::int32_t GAUGE_CALL test_click(MousePosition*, std::uint32_t) {
  if (adf_power == 1) test_counter = kTestUpdates;
  return 0;
}

template <int Side>
std::int32_t GAUGE_CALL select_click(MousePosition*, std::uint32_t) {
  active_side = Side;
  send_display(Side);
  return 0;
}

// Lights the eight drums with the panel lights: the first two entries of
// the lit face's list, and from each the first entries down its chain.
double GAUGE_CALL lit_face_update(GaugeIcon* icon) {
  if (ElementHeader** list = icon->header.next) {
    for (int side = 0; side < 2 && list[side] != nullptr; ++side) light_drums(list[side], icon->source.value.f != 0);
  }
  return icon->source.value.f - 1.0;
}

template <int Side, int Range>
double GAUGE_CALL drum_update(GaugeMovingImage*) {
  return drum_position(frequency[Side], Range);
}

double GAUGE_CALL power_lamp_update(GaugeIcon*) { return adf_power == 1 ? 0 : -1; }
double GAUGE_CALL mode_switch_update(GaugeIcon*) { return adf_mode == 2 ? 1 : adf_mode == 1 ? 2 : 0; }

// Toggle and test buttons; the test also turns the RMI's ADF pointer.
double GAUGE_CALL buttons_update(GaugeIcon*) {
  const bool testing = test_counter > 0;
  if (testing) {
    --test_counter;
    adf_test_angle += kTestAngleStep;
  } else {
    adf_test_angle = 0;
  }
  return (toggle_flag ? 2 : 0) + (testing ? 1 : 0);
}

template <int Side>
double GAUGE_CALL frequency_lamp_update(GaugeIcon* icon) {
  if (adf_power != 1) return -1;
  if (test_counter > 0) return 0;
  if (active_side != Side) return -1;
  if (frequency[Side] < kBandLow || frequency[Side] > kBandHigh) return std::fmod(icon->source.value.f, 2.0) >= 1 ? 0 : -1;
  return -1;
}

double GAUGE_CALL selector_update(GaugeIcon*) { return active_side; }
double GAUGE_CALL lit_selector_update(GaugeIcon* icon) { return icon->source.value.f != 0 ? active_side : -1; }
double GAUGE_CALL power_switch_update(GaugeIcon*) { return adf_power; }
double GAUGE_CALL lit_power_switch_update(GaugeIcon* icon) { return icon->source.value.f != 0 ? adf_power : -1; }

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon lit_face, power_lamp, mode_switch, buttons, left_lamp, right_lamp, lit_selector, selector,
    lit_power_switch, power_switch;
extern GaugeMovingImage left_units, left_tens, left_hundreds, left_thousands, right_units, right_tens,
    right_hundreds, right_thousands;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kG = failures<fail(failkey::kElectrical, 3), fail(failkey::kAvionics, 3), fail(failkey::kAdf, 0)>;
constexpr FailureRecord* kLightsFailure = failures<fail(failkey::kElectrical, 2)>;

// clang-format off
//                                                              bitmap pics position       flags failures
constinit GaugeStatic      face             = row.static_image(1300,      at(0, 0),      0x3, next_list<lit_face>);
constinit GaugeIcon        lit_face         = row.icon(1370, 1,           at(0, 0),      0x7, kLightsFailure, var(simvar::kPanelLights, lit_face_update),
    next_list<left_units, right_units, power_lamp, mode_switch, buttons, left_lamp, right_lamp, lit_selector, lit_power_switch>);
constinit GaugeMovingImage left_units       = row.moving_image(1340,      at(118, 38),   0x3, no_failures, no_source, 0, 0, computed(drum_update<0, 10>), 0, 10, next_list<left_tens>);
constinit GaugeMovingImage left_tens        =   row.moving_image(1340,    at(92, 38),    0x3, no_failures, no_source, 0, 0, computed(drum_update<0, 100>), 0, 100, next_list<left_hundreds>);
constinit GaugeMovingImage left_hundreds    =     row.moving_image(1340,  at(66, 38),    0x3, no_failures, no_source, 0, 0, computed(drum_update<0, 1000>), 0, 1000, next_list<left_thousands>);
constinit GaugeMovingImage left_thousands   =       row.moving_image(1340, at(40, 38),   0x3, no_failures, no_source, 0, 0, computed(drum_update<0, 10000>), 0, 10000);
constinit GaugeMovingImage right_units      = row.moving_image(1340,      at(290, 38),   0x3, no_failures, no_source, 0, 0, computed(drum_update<1, 10>), 0, 10, next_list<right_tens>);
constinit GaugeMovingImage right_tens       =   row.moving_image(1340,    at(264, 38),   0x3, no_failures, no_source, 0, 0, computed(drum_update<1, 100>), 0, 100, next_list<right_hundreds>);
constinit GaugeMovingImage right_hundreds   =     row.moving_image(1340,  at(238, 38),   0x3, no_failures, no_source, 0, 0, computed(drum_update<1, 1000>), 0, 1000, next_list<right_thousands>);
constinit GaugeMovingImage right_thousands  =       row.moving_image(1340, at(212, 38),  0x3, no_failures, no_source, 0, 0, computed(drum_update<1, 10000>), 0, 10000);
constinit GaugeIcon        power_lamp       = row.icon(1360, 1,           at(310, 130),  0x7, kG, computed(power_lamp_update));
constinit GaugeIcon        mode_switch      = row.icon(1350, 4,           at(79, 106),   0x3, no_failures, computed(mode_switch_update));
constinit GaugeIcon        buttons          = row.icon(1350, 4,           at(202, 106),  0x3, no_failures, computed(buttons_update));
constinit GaugeIcon        left_lamp        = row.icon(1330, 1,           at(84, 82),    0x7, kG, var(simvar::kRunningValue, frequency_lamp_update<0>));
constinit GaugeIcon        right_lamp       = row.icon(1330, 1,           at(257, 82),   0x7, kG, var(simvar::kRunningValue, frequency_lamp_update<1>));
constinit GaugeIcon        lit_selector     = row.icon(1390, 2,           at(160, 25),   0x7, kLightsFailure, var(simvar::kPanelLights, lit_selector_update), next_list<selector>);
constinit GaugeIcon        selector         =   row.icon(1320, 2,         at(166, 48),   0x3, no_failures, computed(selector_update));
constinit GaugeIcon        lit_power_switch = row.icon(1380, 2,           at(0, 120),    0x7, kLightsFailure, var(simvar::kPanelLights, lit_power_switch_update), next_list<power_switch>);
constinit GaugeIcon        power_switch     =   row.icon(1310, 2,         at(30, 117),   0x3, no_failures, computed(power_switch_update));

constexpr std::uint32_t kHelp = 42761;
constexpr std::uint32_t kClick = kMouseLeftClick;
constinit MouseRect mouse_rects[] = {
    whole_gauge(kHelp),
      mouse_parent(25, 117, 33, 23, kHelp),
        mouse_call(16, 0, 16, 23, kCursorIncrease, kClick, power_on),
        mouse_call(0, 0, 16, 23,  kCursorDecrease, kClick, power_off),
      parent_end(),
      mouse_parent(79, 106, 70, 28, kHelp),
        mouse_call(35, 0, 35, 28, kCursorPush, kClick, mode_click<2>),
        mouse_call(0, 0, 35, 28,  kCursorPush, kClick, mode_click<1>),
      parent_end(),
      mouse_parent(202, 106, 70, 28, kHelp),
        mouse_call(35, 0, 35, 28, kCursorPush, kClick | kMouseRepeat, test_click),
        mouse_call(0, 0, 35, 28,  kCursorPush, kClick, toggle_click),
      parent_end(),
      mouse_parent(40, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<0, 1000>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<0, -1000>),
      parent_end(),
      mouse_parent(66, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<0, 100>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<0, -100>),
      parent_end(),
      mouse_parent(92, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<0, 10>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<0, -10>),
      parent_end(),
      mouse_parent(118, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<0, 1>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<0, -1>),
      parent_end(),
      mouse_parent(212, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<1, 1000>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<1, -1000>),
      parent_end(),
      mouse_parent(238, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<1, 100>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<1, -100>),
      parent_end(),
      mouse_parent(264, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<1, 10>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<1, -10>),
      parent_end(),
      mouse_parent(290, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,  kCursorIncrease, kClick, digit_click<1, 1>),
        mouse_call(0, 23, 10, 23, kCursorDecrease, kClick, digit_click<1, -1>),
      parent_end(),
      mouse_parent(166, 48, 20, 15, kHelp),
        mouse_call(10, 0, 10, 15, kCursorIncrease, kClick, select_click<1>),
        mouse_call(0, 0, 10, 15,  kCursorDecrease, kClick, select_click<0>),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback);

}  // namespace radio_adf
}  // namespace avionics
