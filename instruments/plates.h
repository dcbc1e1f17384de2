// The plates of the clock, the registration placard, the engine controls,
// the flaps and the trims: labels, windows, slots and marks placed where the
// gauges put their strings, levers, markers and wheels (clock_placard.cpp,
// controls.cpp), the marks from the sliders' own scales (control_scales.h).
// For the resource list only; no module includes it.
#pragma once

#include "instruments/control_scales.h"
#include "framework/art_vocabulary.h"

namespace instruments::plates {

using namespace art;

inline constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

constexpr int nearest(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

// ---------------------------------------------------------------------------
// Clock (88 x 88): the voltmeter string draws in the upper window (17,23,
// 54 x 13), the time in the lower (11,39, 66 x 18); the hours, minutes and
// seconds rectangles lie over the labels' columns.

inline constexpr Drawing kClockFace[] = {
    in_box(label("VOLTS"), 17, 13, 54, 9),
    in_box(recess(), 17, 23, 54, 13),
    in_box(recess(), 11, 39, 66, 18),
    in_box(label("HR"), 11, 58, 16, 6),
    in_box(label("MIN"), 36, 58, 16, 6),
    in_box(label("SEC"), 61, 58, 16, 6),
    in_box(button("SELECT"), 6, 68, 36, 14),
    in_box(button("CTRL"), 46, 68, 36, 14),
};

// Registration placard (150 x 25): a dark plate screwed on at both ends;
// the registration string fills it.
inline constexpr Drawing kPlacard[] = {
    in_box(knob(2), 3, 9, 7, 7),
    in_box(knob(2), 140, 9, 7, 7),
};

// ---------------------------------------------------------------------------
// Throttle quadrant (201 x 82): a slot down the middle of each lever's
// column (throttle 8..62, propeller 75..130, mixture 140..193), the labels
// above the highest knob (its top at y 13).

inline constexpr Drawing kQuadrant[] = {
    in_box(label("THROTTLE"), 8, 2, 54, 9),
    in_box(recess(), 32, 14, 7, 67),
    in_box(label("PROP"), 75, 2, 56, 9),
    in_box(recess(), 100, 14, 6, 67),
    in_box(label("MIXTURE"), 140, 2, 54, 9),
    in_box(recess(), 164, 14, 6, 67),
};

// ---------------------------------------------------------------------------
// Cowl flaps (44 x 69): the marker (11 x 11 at 33,58) runs up its track by
// the cowl flap scale; a mark and a label where its middle stops.

inline constexpr int kCowlMarkerY = 58, kCowlMarkerSize = 11;
constexpr int cowl_mark(double open) {
  return static_cast<int>(kCowlMarkerY + kCowlMarkerSize / 2.0 + kCowlFlapScale * open);
}

inline constexpr Drawing kCowlFlapsPlate[] = {
    in_box(recess(), 33, 0, 11, 69),
    in_box(label("OPEN"), 1, cowl_mark(1) - 4, 24, 9),
    in_box(label("COWL"), 1, 25, 24, 8),
    in_box(label("FLAPS"), 1, 35, 24, 8),
    in_box(label("CLSD"), 1, cowl_mark(0) - 4, 24, 9),
    in_box(bar(), 26, cowl_mark(1), 6, 1),
    in_box(bar(), 29, cowl_mark(0.75), 3, 1),
    in_box(bar(), 26, cowl_mark(0.5), 6, 1),
    in_box(bar(), 29, cowl_mark(0.25), 3, 1),
    in_box(bar(), 26, cowl_mark(0), 6, 1),
};

// ---------------------------------------------------------------------------
// Flaps (52 x 75): the bar (24 x 9 at 17,14) runs down its slot, the
// pointer beside it; the labels stand where the bar's middle stops.

inline constexpr int kFlapBarY = 14, kFlapBarHeight = 9, kFlapLabelHeight = 8;
constexpr int flap_label_y(int step) {
  return nearest(kFlapBarY + kFlapBarHeight / 2.0 + kFlapScale * kFlapsFull * step / kFlapSteps -
                 kFlapLabelHeight / 2.0);
}

inline constexpr Drawing kFlapsPlate[] = {
    in_box(label("FLAPS"), 2, 1, 48, 10),
    in_box(recess(), 16, 13, 26, 61),
    in_box(label("UP"), 0, flap_label_y(0), 16, kFlapLabelHeight),
    in_box(label("10\xC2\xB0"), 0, flap_label_y(1), 16, kFlapLabelHeight),
    in_box(label("20\xC2\xB0"), 0, flap_label_y(2), 16, kFlapLabelHeight),
    in_box(label("FULL"), 2, flap_label_y(3), 14, kFlapLabelHeight),  // inside the plate's rim
};

// A trim wheel's slot on its plate: the wheel's pictures are drawn in its
// box, the recess one pixel around it.
struct WheelSlot {
  int x, y, width, height;
};
constexpr Drawing wheel_in(WheelSlot slot, int step) {
  return in_box(trim_wheel(step), slot.x, slot.y, slot.width, slot.height);
}
constexpr Drawing recess_around(WheelSlot slot) {
  return in_box(recess(), slot.x - 1, slot.y - 1, slot.width + 2, slot.height + 2);
}

// ---------------------------------------------------------------------------
// Rudder trim (73 x 46): the wheel turns in its slot, its five pictures
// drawn in the same box; the pointer (9 x 6 at 36,40) points up at marks
// every 2.5 degrees of trim, the middle one at no trim.

inline constexpr WheelSlot kRudderWheel{10, 3, 53, 28};
inline constexpr double kRudderPointerTip = 36 + 9 / 2.0;
constexpr Drawing rudder_mark(double degrees, int length) {
  const int x = static_cast<int>(kRudderPointerTip + kRudderTrimScale * degrees * kRadiansPerDegree);
  return in_box(bar(), x, 39 - length, 1, length);
}
constexpr Drawing rudder_wheel(int step) { return wheel_in(kRudderWheel, step); }

inline constexpr Drawing kRudderTrimPlate[] = {
    recess_around(kRudderWheel),
    in_box(label("L"), 1, 10, 8, 12),
    in_box(label("R"), 64, 10, 8, 12),
    rudder_mark(-5, 4),
    rudder_mark(-2.5, 3),
    rudder_mark(0, 6),
    rudder_mark(2.5, 3),
    rudder_mark(5, 4),
};

// ---------------------------------------------------------------------------
// Elevator trim (44 x 73): the wheel turns in its slot between DN above and
// UP below; the pointer (6 x 9 at 35,33) points left at marks every 5
// degrees of trim, the longest at no trim.

inline constexpr WheelSlot kElevatorWheel{4, 9, 27, 55};
inline constexpr double kElevatorPointerTip = 33 + 9 / 2.0;
constexpr Drawing elevator_mark(double degrees, int length) {
  const int y = static_cast<int>(kElevatorPointerTip + kElevatorTrimScale * degrees * kRadiansPerDegree);
  return in_box(bar(), 35 - length, y, length, 1);
}
constexpr Drawing elevator_wheel(int step) { return wheel_in(kElevatorWheel, step); }

inline constexpr Drawing kElevatorTrimPlate[] = {
    recess_around(kElevatorWheel),
    in_box(label("DN"), 4, 1, 27, 7),
    in_box(label("UP"), 4, 65, 27, 7),
    elevator_mark(-20, 2), elevator_mark(-15, 2), elevator_mark(-10, 3), elevator_mark(-5, 2),
    elevator_mark(0, 4),
    elevator_mark(5, 2), elevator_mark(10, 3), elevator_mark(15, 2), elevator_mark(20, 2),
};

}  // namespace instruments::plates
