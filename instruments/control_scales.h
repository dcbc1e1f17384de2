// How far the sliders of the engine controls, flaps and trims move, in
// pixels per unit of their variable: shared by the sliders (controls.cpp)
// and the marks on the plates behind them (plates.h), so that a marker
// stops at its mark.
#pragma once

#include "framework/sim_units.h"

namespace instruments {

// Levers: 0..16384 lifts a knob 50 pixels (-50 / 16384).
inline constexpr double kLeverScale = -0.0030517578125;
using simunit::kLeverFull;

// Cowl flaps: 0 closed .. 1 open lifts the marker 58 pixels.
inline constexpr double kCowlFlapScale = -58.0;

// Flaps: 0 up .. 16383 full lowers the bar and the pointer 50 pixels
// (50 / 16384); the flaps stop at UP, 10, 20 and FULL, a third apart.
inline constexpr double kFlapScale = 0.0030517578125;
using simunit::kFlapsFull;
using simunit::kFlapSteps;

// Trims, in radians: the rudder pointer moves 657/pi pixels a radian across,
// the elevator pointer 270/pi down.
inline constexpr double kRudderTrimScale = 209.12959522275048;
inline constexpr double kElevatorTrimScale = 85.94366926962348;

}  // namespace instruments
