// Thrust_Controls, Cowl_Flaps, Flaps, Rudder_Trim and Vertical_Trim: the
// pilot's continuous controls.
//
// The throttle, propeller and mixture levers are set by clicking or
// dragging in their columns: the height of the pointer in the column is the
// lever position.  The lever routines take the column's height from the
// gauge header the callback recorded.  The cowl flap, flap and trim gauges
// show their variables as sliders and, for the trims, as a wheel whose
// picture turns with the trim; their rectangles carry the key events the
// host sends itself.
//
// Reads:   ThrottleLever, PropellerLever, MixtureLever, CowlFlaps,
//          FlapsPosition1, FlapsPosition2, RudderTrim, ElevatorTrim.
// Sends:   ThrottleSet, PropellerSet, MixtureSet with the lever position
//          (16384 at the top of the column); the host sends CowlFlapsOpen /
//          Close, FlapsUpStep / DownStep, RudderTrimLeft / Right and
//          ElevatorTrimUpperHalf / LowerHalf from the rectangles.
// Shares:  the recorded Thrust_Controls header, module-wide.
#include <cmath>
#include <cstdint>

#include "framework/declare.h"
#include "framework/sim_names.h"
#include "framework/whole_number.h"
#include "instruments/control_scales.h"
#include "instruments/gauges.h"

namespace instruments {

using namespace gauge;

namespace {
constexpr std::uint32_t kRepeat = kMouseLeftClick | kMouseRepeat;
}  // namespace

// ---------------------------------------------------------------------------
// Thrust_Controls

namespace thrust_controls {

extern GaugeHeader gauge;

namespace {

// The gauge header the host last called the callback with; null until the
// gauge is first installed.
GaugeHeader* recorded_header = nullptr;

constexpr std::size_t kLeverColumn = 1;  // the throttle's parent: its height serves all three

void GAUGE_CALL callback(GaugeHeader* g, std::int32_t, std::uintptr_t) { recorded_header = g; }

// The column's height from the recorded header.  A click cannot come before
// the install records it; should one, or should the recorded list carry no
// usable height, the gauge's own declaration answers.
double lever_height() {
  const GaugeHeader* g = recorded_header;
  if (g == nullptr || g->mouse_rects == nullptr || g->mouse_rects[kLeverColumn].height <= 0) g = &gauge;
  return g->mouse_rects[kLeverColumn].height;
}

// 16384 x (1 - y / h), truncated toward zero and not clamped: a drag above
// the column gives more than 16384, one below it less than 0.  Only a
// pointer millions of pixels away would leave the 32-bit range; it is held
// at its ends.
template <std::uint32_t KeyEvent>
std::int32_t GAUGE_CALL lever(MousePosition* pointer, std::uint32_t) {
  if (pointer != nullptr) trigger_key_event(KeyEvent, key_event_parameter(kLeverFull * (1.0 - pointer->y / lever_height())));
  return 0;
}

}  // namespace

extern GaugeSlider throttle, propeller, mixture;
constexpr ElementRows row{&gauge};
constexpr std::uint32_t kDrag = kMouseLeftClick | kMouseDrag;

// clang-format off
//                                                 bitmap position   flags failures
constinit GaugeStatic quadrant  = row.static_image(1100, at(0, 0),   0x3, next_list<throttle, propeller, mixture>);
constinit GaugeSlider throttle  =   row.slider(1130,     at(8, 63),   0x3, no_failures,
                                               no_source, 1.0, var(simvar::kThrottleLever), kLeverScale);
constinit GaugeSlider propeller =   row.slider(1120,     at(75, 63),  0x3, no_failures,
                                               no_source, 1.0, var(simvar::kPropellerLever), kLeverScale);
constinit GaugeSlider mixture   =   row.slider(1110,     at(140, 63), 0x3, no_failures,
                                               no_source, 1.0, var(simvar::kMixtureLever), kLeverScale);

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(8, 1, 54, 80, 43884),
        mouse_call(0, 0, 54, 80, kCursorPush, kDrag, lever<keyevent::kThrottleSet>),
      parent_end(),
      mouse_parent(75, 1, 54, 80, 43882),
        mouse_call(0, 0, 54, 80, kCursorPush, kDrag, lever<keyevent::kPropellerSet>),
      parent_end(),
      mouse_parent(140, 1, 54, 80, 43883),
        mouse_call(0, 0, 54, 80, kCursorPush, kDrag, lever<keyevent::kMixtureSet>),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<quadrant>, mouse_rects, callback);

}  // namespace thrust_controls

// ---------------------------------------------------------------------------
// Flaps

namespace flaps {

extern GaugeHeader gauge;
extern GaugeSlider bar, pointer;
constexpr ElementRows row{&gauge};

// clang-format off
//                                             bitmap position   flags failures
constinit GaugeStatic scale   = row.static_image(1140, at(0, 0),   0x3, next_list<bar>);
constinit GaugeSlider bar     =   row.slider(1150,     at(17, 14), 0x3, no_failures,
                                             no_source, 0.0, var(simvar::kFlapsPosition1), kFlapScale, next_list<pointer>);
constinit GaugeSlider pointer =     row.slider(1160,   at(43, 12), 0x3, no_failures,
                                               no_source, 0.0, var(simvar::kFlapsPosition2), kFlapScale);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43901),
      mouse_event(0, 0, 52, 37,  kCursorDecrease, kMouseLeftClick, keyevent::kFlapsUpStep),
      mouse_event(0, 37, 52, 37, kCursorIncrease, kMouseLeftClick, keyevent::kFlapsDownStep),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<scale>, mouse_rects);

}  // namespace flaps

// ---------------------------------------------------------------------------
// Cowl_Flaps

namespace cowl_flaps {

extern GaugeHeader gauge;
extern GaugeSlider marker;
constexpr ElementRows row{&gauge};

// clang-format off
//                                            bitmap position   flags failures
constinit GaugeStatic scale  = row.static_image(1270, at(0, 0),   0x3, next_list<marker>);
constinit GaugeSlider marker =   row.slider(1280,     at(33, 58), 0x3, no_failures,
                                            no_source, -11.0, var(simvar::kCowlFlaps), kCowlFlapScale);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43799),
      mouse_parent(33, 0, 11, 69, 43799),
        mouse_event(0, 0, 11, 34,  kCursorIncrease, kRepeat, keyevent::kCowlFlapsOpen),
        mouse_event(0, 34, 11, 34, kCursorDecrease, kRepeat, keyevent::kCowlFlapsClose),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<scale>, mouse_rects);

}  // namespace cowl_flaps

// ---------------------------------------------------------------------------
// Trim wheels: five pictures of the wheel turning, one picture per pi/648
// radian (0.2778 degree) of trim, a full cycle per pi/129.6.  The offset
// keeps the trim positive for fmod over the whole travel and sets where in
// the cycle no trim falls: picture 1 for the rudder, 0 for the elevator.

namespace {

constexpr double kWheelCycle = 0.0242406840554768;       // pi / 129.6
constexpr double kWheelStep = 0.0048481368110953596;     // pi / 648
constexpr double kRudderWheelOffset = 5.729577951308232;   // 18 / pi
constexpr double kElevatorWheelOffset = 2.864788975654116; // 9 / pi
constexpr double kWheelPictures = 5;

// The picture for a trim: a trim below -offset (where fmod turns negative)
// wraps round like any other, and the top of the cycle, should rounding
// reach it, is the first picture again.
double wheel_picture(double trim, double offset) {
  double turn = std::fmod(trim + offset, kWheelCycle);
  if (turn < 0) turn += kWheelCycle;
  const double picture = turn / kWheelStep;
  return picture < kWheelPictures ? picture : 0.0;
}

double GAUGE_CALL rudder_wheel(GaugeIcon* icon) { return wheel_picture(icon->source.value.f, kRudderWheelOffset); }
double GAUGE_CALL elevator_wheel(GaugeIcon* icon) { return wheel_picture(icon->source.value.f, kElevatorWheelOffset); }

}  // namespace

// ---------------------------------------------------------------------------
// Rudder_Trim

namespace rudder_trim {

extern GaugeHeader gauge;
extern GaugeIcon wheel;
extern GaugeSlider pointer;
constexpr ElementRows row{&gauge};

// clang-format off
//                                              bitmap pics position   flags failures
constinit GaugeStatic plate   = row.static_image(1410,     at(0, 0),   0x3, next_list<wheel>);
constinit GaugeIcon   wheel   =   row.icon(1441, 5,        at(0, 0),   0x3, no_failures,
                                           var(simvar::kRudderTrim, rudder_wheel), next_list<pointer>);
constinit GaugeSlider pointer =     row.slider(1430,       at(36, 40), 0x3, no_failures,
                                               var(simvar::kRudderTrim), kRudderTrimScale, no_source, 34.3774677078494);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43896),
      mouse_parent(0, 0, 73, 46),
        mouse_event(0, 0, 36, 46,  kCursorDecrease, kRepeat, keyevent::kRudderTrimLeft),
        mouse_event(36, 0, 36, 46, kCursorIncrease, kRepeat, keyevent::kRudderTrimRight),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<plate>, mouse_rects);

}  // namespace rudder_trim

// ---------------------------------------------------------------------------
// Vertical_Trim

namespace vertical_trim {

extern GaugeHeader gauge;
extern GaugeIcon wheel;
extern GaugeSlider pointer;
constexpr ElementRows row{&gauge};

// clang-format off
//                                              bitmap pics position   flags failures
constinit GaugeStatic plate   = row.static_image(1450,     at(0, 0),   0x3, next_list<wheel>);
constinit GaugeIcon   wheel   =   row.icon(1481, 5,        at(0, 0),   0x3, no_failures,
                                           var(simvar::kElevatorTrim, elevator_wheel), next_list<pointer>);
constinit GaugeSlider pointer =     row.slider(1470,       at(35, 33), 0x3, no_failures,
                                               no_source, 0.0, var(simvar::kElevatorTrim), kElevatorTrimScale);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43859),
      mouse_event(0, 0, 44, 36,  kCursorIncrease, kRepeat, keyevent::kElevatorTrimUpperHalf),
      mouse_event(0, 36, 44, 36, kCursorDecrease, kRepeat, keyevent::kElevatorTrimLowerHalf),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<plate>, mouse_rects);

}  // namespace vertical_trim

}  // namespace instruments
