// STEERWELL 3B: the autopilot control head.  A pitch wheel, a turn knob that
// can be pushed, three rockers (host autopilot master, navigation coupling,
// altitude hold) and two small selectors (back course, navigation source).
// The head shows and changes the autopilot's modes and commands; the
// control loop that flies them runs from this gauge's callback and timer.
//
// Reads:   PanelLights, AutopilotMaster (the host's), AutopilotNavHold and
//          AutopilotBackCourseHold (declared on the navigation lamp and
//          back-course picture), AutopilotAltitudeHold (the host's),
//          IndicatedAltitude and UnitsSelector (when altitude hold is
//          engaged from the head).
// Sends:   HeadingHoldOff, NavHoldOff, ApproachHoldOff, GlideslopeHoldOff,
//          BackCourseHoldOff (host lateral holds off), AileronsSet (ailerons
//          centred), AltitudeHoldOn with AltitudeTargetSetUnits2 or
//          AltitudeTargetSet (altitude hold at the current altitude); the
//          host itself sends AutopilotMasterOff, AutopilotMasterOn and
//          AltitudeHoldOff for the master and altitude rockers.
// Shares:  owns autopilot_head (module_state.h): nav mode, nav source
//          selector and back-course selector are read by the radios'
//          coupling lamps, the course indicators and the back course lamps;
//          the control loop (autopilot_loop.cpp) reads and writes it all.
#include <cmath>
#include <initializer_list>

#include "avionics/autopilot_loop.h"
#include "avionics/gauges.h"
#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/sim_names.h"

namespace avionics {

AutopilotHeadState autopilot_head;

namespace steerwell {

using namespace gauge;

namespace {

constexpr double kPitchLimit = 8;
constexpr double kPitchStep = 0.5;
constexpr double kTurnLimit = 27.5;
constexpr double kTurnStep = 1;
constexpr double kDivision = 1.25;   // the middle areas divide the command towards 0
constexpr double kPushLimit = 3;     // the knob can be pushed out of turn mode within this

// The host's lateral holds off: nav, approach, glideslope, back course.
void host_lateral_modes_off() {
  for (std::uint32_t event : {keyevent::kNavHoldOff, keyevent::kApproachHoldOff, keyevent::kGlideslopeHoldOff,
                              keyevent::kBackCourseHoldOff})
    trigger_key_event(event, 0);
}

// Mouse rectangles whose cursors the pre-update rewrites (indices into the
// list below): the three turn-knob edge areas and the knob push area.
constexpr int kTurnEdgeRects[3] = {7, 8, 9};
constexpr std::int32_t kTurnEdgeCursors[3] = {kCursorDecrease, kCursorPush, kCursorIncrease};
constexpr int kKnobPushRect = 12;

void update_cursors(GaugeHeader* header) {
  if (header == nullptr || header->mouse_rects == nullptr) return;
  AutopilotHeadState& h = autopilot_head;
  for (int i = 0; i < 3; ++i) {
    header->mouse_rects[kTurnEdgeRects[i]].cursor = h.turn_mode ? kTurnEdgeCursors[i] : kCursorInactive;
  }
  header->mouse_rects[kKnobPushRect].cursor = std::fabs(h.turn_command) < kPushLimit ? kCursorPush : kCursorInactive;
}

// The cursors first, then the control loop (autopilot_loop.cpp).
void GAUGE_CALL callback(GaugeHeader* header, std::int32_t service, std::uintptr_t) {
  if (service == kPreUpdate) update_cursors(header);
  autopilot_service(header, service);
}

// ---------------------------------------------------------------------------
// Mouse routines.

std::int32_t GAUGE_CALL pitch_down(MousePosition*, std::uint32_t) {
  autopilot_head.pitch_command = std::fmax(autopilot_head.pitch_command - kPitchStep, -kPitchLimit);
  return 0;
}
std::int32_t GAUGE_CALL pitch_divide(MousePosition*, std::uint32_t) {
  autopilot_head.pitch_command /= kDivision;
  return 0;
}
std::int32_t GAUGE_CALL pitch_up(MousePosition*, std::uint32_t) {
  autopilot_head.pitch_command = std::fmin(autopilot_head.pitch_command + kPitchStep, kPitchLimit);
  return 0;
}

std::int32_t GAUGE_CALL turn_left(MousePosition*, std::uint32_t) {
  if (autopilot_head.turn_mode) autopilot_head.turn_command = std::fmax(autopilot_head.turn_command - kTurnStep, -kTurnLimit);
  return 0;
}
std::int32_t GAUGE_CALL turn_divide(MousePosition*, std::uint32_t) {
  if (autopilot_head.turn_mode) autopilot_head.turn_command /= kDivision;
  return 0;
}
std::int32_t GAUGE_CALL turn_right(MousePosition*, std::uint32_t) {
  if (autopilot_head.turn_mode) autopilot_head.turn_command = std::fmin(autopilot_head.turn_command + kTurnStep, kTurnLimit);
  return 0;
}

std::int32_t GAUGE_CALL knob_push(MousePosition*, std::uint32_t) {
  AutopilotHeadState& h = autopilot_head;
  if (!h.turn_mode) {
    h.turn_command = 0;
    h.turn_mode = 1;
    for (std::uint32_t event : {keyevent::kHeadingHoldOff, keyevent::kNavHoldOff, keyevent::kApproachHoldOff,
                                keyevent::kGlideslopeHoldOff, keyevent::kBackCourseHoldOff})
      trigger_key_event(event, 0);
    return 0;
  }
  if (std::fabs(h.turn_command) >= kPushLimit) return 0;
  h.turn_command = 0;
  h.turn_mode = 0;
  trigger_key_event(keyevent::kAileronsSet, 0);  // ailerons centred
  if (!h.nav_mode && read_float(simvar::kAutopilotMaster) == 1.0) h.heading_mode = 1;
  return 0;
}

std::int32_t GAUGE_CALL nav_off(MousePosition*, std::uint32_t) {
  autopilot_head.nav_mode = 0;
  host_lateral_modes_off();
  return 0;
}

std::int32_t GAUGE_CALL nav_on(MousePosition*, std::uint32_t) {
  autopilot_head.nav_mode = 1;
  autopilot_head.heading_mode = 0;
  trigger_key_event(keyevent::kHeadingHoldOff, 0);
  return 0;
}

std::int32_t GAUGE_CALL altitude_on(MousePosition*, std::uint32_t) {
  const double altitude = read_float(simvar::kIndicatedAltitude);
  const double unit = read_float(simvar::kUnitsSelector);
  trigger_key_event(keyevent::kAltitudeHoldOn, 0);
  trigger_key_event(unit == 2.0 ? keyevent::kAltitudeTargetSetUnits2 : keyevent::kAltitudeTargetSet,
                    key_event_parameter(altitude));  // whole feet
  return 0;
}

template <std::int32_t Position>
std::int32_t GAUGE_CALL back_course_click(MousePosition*, std::uint32_t) {
  autopilot_head.back_course_selector = Position;
  trigger_key_event(Position == 0 ? keyevent::kBackCourseHoldOff : keyevent::kGlideslopeHoldOff, 0);
  return 0;
}

std::int32_t GAUGE_CALL source_nav_1(MousePosition*, std::uint32_t) {
  autopilot_head.nav_source_selector = 1;
  return 0;
}

std::int32_t GAUGE_CALL source_nav_2(MousePosition*, std::uint32_t) {
  host_lateral_modes_off();
  autopilot_head.nav_source_selector = 2;
  return 0;
}

// ---------------------------------------------------------------------------
// Element update routines.

void set_lit(ElementHeader* e, bool lit) {
  if (e != nullptr) e->image_flags = lit ? e->image_flags | kLit : e->image_flags & ~kLit;
}

// The lit face; it also lights the pitch wheel and the three rockers (first
// and last three entries of its list) with the panel lights.
double GAUGE_CALL lighting_update(GaugeIcon* icon) {
  const bool lights = icon->source.value.f != 0;
  if (ElementHeader** list = icon->header.next) {
    set_lit(list[0], lights);  // pitch wheel
    for (int i = 4; i < 7; ++i) set_lit(list[i], lights);  // master, navigation and altitude rockers
  }
  return icon->source.value.f - 1.0;
}

double GAUGE_CALL pitch_wheel_update(GaugeIcon*) {
  return std::fmod(autopilot_head.pitch_command + kPitchLimit, 2.0) / 0.5;
}

double GAUGE_CALL knob_at_rest_update(GaugeIcon*) { return autopilot_head.turn_mode ? -1 : 0; }

double GAUGE_CALL lit_knob_at_rest_update(GaugeIcon* icon) {
  return icon->source.value.f == 0 ? -1 : knob_at_rest_update(icon);
}

double GAUGE_CALL knob_pointer_update(GaugeNeedle* needle) {
  needle->header.image_flags = autopilot_head.turn_mode ? needle->header.image_flags & ~kHidden
                                                         : needle->header.image_flags | kHidden;
  return autopilot_head.turn_command;
}

double GAUGE_CALL lit_knob_pointer_update(GaugeNeedle* needle) {
  const bool shown = needle->source.value.f != 0 && autopilot_head.turn_mode;
  needle->header.image_flags = shown ? needle->header.image_flags & ~kHidden : needle->header.image_flags | kHidden;
  return autopilot_head.turn_command;
}

double GAUGE_CALL back_course_update(GaugeIcon*) { return autopilot_head.back_course_selector; }
double GAUGE_CALL source_update(GaugeIcon*) { return autopilot_head.nav_source_selector; }
double GAUGE_CALL nav_lamp_update(GaugeIcon*) { return autopilot_head.nav_mode; }

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon lit_face, pitch_wheel, knob_at_rest, lit_knob_at_rest, back_course, source, master_rocker,
    nav_rocker, altitude_rocker;
extern GaugeNeedle knob_pointer, lit_knob_pointer;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kLightsFailure = failures<fail(failkey::kElectrical, 2)>;

// clang-format off
//                                                         bitmap pics position    pivot       flags failures
constinit GaugeStatic face             = row.static_image(400,       at(0, 0),                 0x3, next_list<lit_face>);
constinit GaugeIcon   lit_face         = row.icon(480, 1,            at(0, 0),                 0x7, kLightsFailure, var(simvar::kPanelLights, lighting_update),
    next_list<pitch_wheel, knob_at_rest, back_course, source, master_rocker, nav_rocker, altitude_rocker>);
constinit GaugeIcon   pitch_wheel      = row.icon(410, 4,            at(37, 29),               0x3, no_failures, computed(pitch_wheel_update));
constinit GaugeIcon   knob_at_rest     = row.icon(420, 1,            at(102, 39),              0x3, no_failures, computed(knob_at_rest_update),
                                                  next_list<lit_knob_at_rest>);
constinit GaugeIcon   lit_knob_at_rest =   row.icon(470, 1,          at(102, 39),              0x7, kLightsFailure, var(simvar::kPanelLights, lit_knob_at_rest_update),
                                                    next_list<knob_pointer>);
constinit GaugeNeedle knob_pointer     =     row.needle(430,         at(135, 76), pivot(33, 37), 0x83, no_failures, computed(knob_pointer_update),
                                                        linear, next_list<lit_knob_pointer>);
constinit GaugeNeedle lit_knob_pointer =       row.needle(460,       at(135, 76), pivot(33, 37), 0x87, kLightsFailure, var(simvar::kPanelLights, lit_knob_pointer_update));
constinit GaugeIcon   back_course      = row.icon(450, 3,            at(281, 30),              0x3, no_failures, var(simvar::kAutopilotBackCourseHold, back_course_update));
constinit GaugeIcon   source           = row.icon(450, 3,            at(312, 30),              0x3, no_failures, computed(source_update));
constinit GaugeIcon   master_rocker    = row.icon(440, 2,            at(182, 26),              0x3, no_failures, var(simvar::kAutopilotMaster));
constinit GaugeIcon   nav_rocker       = row.icon(440, 2,            at(182, 59),              0x3, no_failures, var(simvar::kAutopilotNavHold, nav_lamp_update));
constinit GaugeIcon   altitude_rocker  = with_special_flags(
                                         row.icon(440, 2,            at(182, 92),              0x3, no_failures, var(simvar::kAutopilotAltitudeHold)), 1);

constexpr std::uint32_t kClick = kMouseLeftClick;
constexpr std::uint32_t kRepeat = kMouseLeftClick | kMouseRepeat;
constinit MouseRect mouse_rects[] = {
    whole_gauge(42777),                                                                  // 0
      mouse_parent(37, 29, 17, 84),                                                      // 1  pitch wheel
        mouse_call(0, 0, 17, 28,  kCursorDecrease, kRepeat, pitch_down),                 // 2
        mouse_call(0, 28, 17, 28, kCursorPush,     kRepeat, pitch_divide),               // 3
        mouse_call(0, 56, 17, 28, kCursorIncrease, kRepeat, pitch_up),                   // 4
      parent_end(),                                                                      // 5
      mouse_parent(102, 28, 66, 20),                                                     // 6  turn knob edge
        mouse_call(0, 0, 22, 20,  kCursorDecrease, kRepeat, turn_left),                  // 7
        mouse_call(22, 0, 22, 20, kCursorPush,     kRepeat, turn_divide),                // 8
        mouse_call(44, 0, 22, 20, kCursorIncrease, kRepeat, turn_right),                 // 9
      parent_end(),                                                                      // 10
      mouse_parent(102, 39, 66, 66),                                                     // 11 turn knob
        mouse_call(22, 22, 22, 40, kCursorPush,    kClick, knob_push),                   // 12
      parent_end(),
      mouse_parent(182, 26, 38, 23, 43790),                                              // master rocker
        mouse_event(0, 0, 19, 23,  kCursorDecrease, kClick, keyevent::kAutopilotMasterOff),
        mouse_event(19, 0, 19, 23, kCursorIncrease, kClick, keyevent::kAutopilotMasterOn),
      parent_end(),
      mouse_parent(182, 59, 38, 23, 44421),                                              // navigation rocker
        mouse_call(0, 0, 19, 23,  kCursorDecrease, kClick, nav_off),
        mouse_call(19, 0, 19, 23, kCursorIncrease, kClick, nav_on),
      parent_end(),
      mouse_parent(182, 92, 38, 23, 44428),                                              // altitude rocker
        mouse_event(0, 0, 19, 23,  kCursorDecrease, kClick, keyevent::kAltitudeHoldOff),
        mouse_call(19, 0, 19, 23, kCursorIncrease, kClick, altitude_on),
      parent_end(),
      mouse_parent(281, 30, 20, 30, 44418),                                              // back-course selector
        mouse_call(0, 0, 20, 10,  kCursorIncrease, kClick, back_course_click<1>),
        mouse_call(0, 10, 20, 10, kCursorPush,     kClick, back_course_click<0>),
        mouse_call(0, 20, 20, 10, kCursorDecrease, kClick, back_course_click<2>),
      parent_end(),
      mouse_parent(312, 30, 20, 30),                                                     // navigation source
        mouse_call(0, 0, 20, 15,  kCursorIncrease, kClick, source_nav_1),
        mouse_call(0, 15, 20, 15, kCursorDecrease, kClick, source_nav_2),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback);

}  // namespace steerwell
}  // namespace avionics
