// XPNDR: the transponder head.  A four-digit code on digit drums (each digit
// 0 to 7, stepped by clicking above or below it, never wrapping or
// carrying), a four-position mode knob (0 off, 1 on but silent, 2 and 3
// replying), ident and test buttons, reply, ident and power lamps.  After it
// is switched on it warms up, following a smoothed supply voltage; only when
// warm and operating does it send its code and follow the simulator's.
//
// Reads:   TransponderCode (BCD), SupplyVoltage, RunningCount (the reply
//          lamp flashes while it mod 79.2 is below 2), PanelLights.
// Sends:   TransponderSet with the code in BCD, only when warm and operating.
// Shares:  nothing; its state is its own.
#include <cmath>

#include "avionics/drums.h"
#include "avionics/gauges.h"
#include "framework/declare.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"

namespace avionics {
namespace transponder {

using namespace gauge;

namespace {

constexpr double kWarm = 17.64;        // warm above this
constexpr double kSending = 17.92;     // sends its code while warming up to this
constexpr double kDecay = 0.997;       // per update
constexpr double kCharge = 0.003;      // share of the supply voltage added per update
constexpr double kReplyPeriod = 79.2;  // running-count units between reply flashes
constexpr double kReplyFlash = 2;
constexpr std::int32_t kIdentUpdates = 18;
constexpr std::int32_t kTestUpdates = 360;

// Module state.
std::int32_t code = 0;  // four decimal digits, each 0 to 7
std::int32_t mode = 0;  // 0 off, 1 on, 2 and 3 operating
std::int32_t ident_counter = 0;
std::int32_t test_counter = 0;
double warm_value = 0;

bool operating() { return mode >= 2; }

void send_code() {
  if (operating() && warm_value > kWarm)
    trigger_key_event(keyevent::kTransponderSet, simunit::transponder_code_to_bcd(code));
}

void take_simulator_code() {
  code = simunit::transponder_code_from_bcd(static_cast<std::uint32_t>(read_int(simvar::kTransponderCode)));
}

void GAUGE_CALL callback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
  if (service == kConnect) {
    take_simulator_code();
    return;
  }
  if (service != kPreUpdate) return;
  warm_value *= kDecay;
  if (mode == 0) return;
  warm_value += kCharge * read_float(simvar::kSupplyVoltage);
  if (!operating() || warm_value <= kWarm) return;
  if (warm_value <= kSending) {
    send_code();
    return;
  }
  take_simulator_code();
}

// Digit step s (+-1000, +-100, +-10, +-1): the digit and those below it stay
// below the limit 8 x |s| and never go negative.
template <std::int32_t Step>
std::int32_t GAUGE_CALL digit_click(MousePosition*, std::uint32_t) {
  constexpr std::int32_t c = (Step < 0 ? -Step : Step) * 10;
  constexpr std::int32_t limit = c / 10 * 8;
  const std::int32_t d = code % c;
  if (d + Step >= limit || d + Step < 0) return 0;
  code = code / c * c + d + Step;
  send_code();
  return 0;
}

std::int32_t GAUGE_CALL mode_up(MousePosition*, std::uint32_t) {
  const std::int32_t before = mode;
  if (mode < 3) ++mode;
  if (before == 1) send_code();
  return 0;
}

std::int32_t GAUGE_CALL mode_down(MousePosition*, std::uint32_t) {
  if (mode > 0) --mode;
  return 0;
}

std::int32_t GAUGE_CALL ident_click(MousePosition*, std::uint32_t) {
  if (mode >= 1) ident_counter = kIdentUpdates;
  return 0;
}

std::int32_t GAUGE_CALL test_click(MousePosition*, std::uint32_t) {
  if (mode >= 2) test_counter = kTestUpdates;
  return 0;
}

// Lights the four drums with the panel lights: the first element of the
// lit face's list, then the first entry of each drum's own list.
double GAUGE_CALL lit_face_update(GaugeIcon* icon) {
  if (icon->header.next != nullptr) light_drums(icon->header.next[0], icon->source.value.f != 0);
  return icon->source.value.f - 1.0;
}

template <int Range>
double GAUGE_CALL drum_update(GaugeMovingImage*) {
  return drum_position(code, Range);
}

double GAUGE_CALL reply_lamp_update(GaugeIcon* icon) {
  if (mode == 0) return -1;
  if (warm_value <= kWarm) return 0;
  if (ident_counter > 0) return 0;
  if (test_counter > 0) {
    --test_counter;
    return 0;
  }
  return std::fmod(icon->source.value.f, kReplyPeriod) < kReplyFlash && operating() ? 0 : -1;
}

double GAUGE_CALL ident_lamp_update(GaugeIcon*) {
  if (mode == 0 || ident_counter <= 0) return -1;
  --ident_counter;
  return 0;
}

double GAUGE_CALL power_lamp_update(GaugeIcon*) { return mode >= 1 ? 0 : -1; }
double GAUGE_CALL mode_knob_update(GaugeIcon*) { return mode; }
double GAUGE_CALL lit_mode_knob_update(GaugeIcon* icon) { return icon->source.value.f != 0 ? mode : -1; }

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon lit_face, reply_lamp, ident_lamp, power_lamp, mode_knob, lit_mode_knob;
extern GaugeMovingImage units, tens, hundreds, thousands;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kH = failures<fail(failkey::kElectrical, 3), fail(failkey::kAvionics, 3), fail(failkey::kTransponder, 0)>;
constexpr FailureRecord* kLightsFailure = failures<fail(failkey::kElectrical, 2)>;

// clang-format off
//                                                       bitmap pics position     flags failures
constinit GaugeStatic      face          = row.static_image(2100,     at(0, 0),     0x3, next_list<lit_face>);
constinit GaugeIcon        lit_face      = row.icon(2160, 1,          at(0, 0),     0x7, kLightsFailure, var(simvar::kPanelLights, lit_face_update),
                                                    next_list<units, reply_lamp, ident_lamp, power_lamp, mode_knob>);
constinit GaugeMovingImage units         = row.moving_image(2140,     at(248, 38),  0x3, no_failures, no_source, 0, 0, computed(drum_update<10>), 0, 10, next_list<tens>);
constinit GaugeMovingImage tens          =   row.moving_image(2140,   at(222, 38),  0x3, no_failures, no_source, 0, 0, computed(drum_update<100>), 0, 100, next_list<hundreds>);
constinit GaugeMovingImage hundreds      =     row.moving_image(2140, at(195, 38),  0x3, no_failures, no_source, 0, 0, computed(drum_update<1000>), 0, 1000, next_list<thousands>);
constinit GaugeMovingImage thousands     =       row.moving_image(2140, at(169, 38), 0x3, no_failures, no_source, 0, 0, computed(drum_update<10000>), 0, 10000);
constinit GaugeIcon        reply_lamp    = row.icon(2110, 1,          at(30, 9),    0x7, kH, var(simvar::kRunningCount, reply_lamp_update));
constinit GaugeIcon        ident_lamp    = row.icon(2120, 1,          at(86, 69),   0x7, kH, var(simvar::kRunningCount, ident_lamp_update));
constinit GaugeIcon        power_lamp    = row.icon(2130, 1,          at(310, 74),  0x7, kH, computed(power_lamp_update));
constinit GaugeIcon        mode_knob     = row.icon(2150, 4,          at(37, 40),   0x3, no_failures, computed(mode_knob_update), next_list<lit_mode_knob>);
constinit GaugeIcon        lit_mode_knob =   row.icon(2170, 4,        at(37, 40),   0x7, kLightsFailure, var(simvar::kPanelLights, lit_mode_knob_update));

constexpr std::uint32_t kHelp = 42762;
constinit MouseRect mouse_rects[] = {
    whole_gauge(kHelp),
      mouse_parent(37, 40, 28, 28, kHelp),
        mouse_call(0, 0, 28, 14,   kCursorIncrease, kMouseLeftClick, mode_up),
        mouse_call(0, 14, 28, 14,  kCursorDecrease, kMouseLeftClick, mode_down),
      parent_end(),
      mouse_parent(121, 66, 19, 19, kHelp),
        mouse_call(0, 0, 19, 19,   kCursorPush, kMouseLeftClick | kMouseRepeat, ident_click),
      parent_end(),
      mouse_parent(87, 13, 13, 13, kHelp),
        mouse_call(0, 0, 13, 13,   kCursorPush, kMouseLeftClick, test_click),
      parent_end(),
      mouse_parent(169, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,   kCursorIncrease, kMouseLeftClick, digit_click<1000>),
        mouse_call(0, 23, 10, 23,  kCursorDecrease, kMouseLeftClick, digit_click<-1000>),
      parent_end(),
      mouse_parent(195, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,   kCursorIncrease, kMouseLeftClick, digit_click<100>),
        mouse_call(0, 23, 10, 23,  kCursorDecrease, kMouseLeftClick, digit_click<-100>),
      parent_end(),
      mouse_parent(222, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,   kCursorIncrease, kMouseLeftClick, digit_click<10>),
        mouse_call(0, 23, 10, 23,  kCursorDecrease, kMouseLeftClick, digit_click<-10>),
      parent_end(),
      mouse_parent(248, 28, 10, 46, kHelp),
        mouse_call(0, 0, 10, 23,   kCursorIncrease, kMouseLeftClick, digit_click<1>),
        mouse_call(0, 23, 10, 23,  kCursorDecrease, kMouseLeftClick, digit_click<-1>),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback);

}  // namespace transponder
}  // namespace avionics
