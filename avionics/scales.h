// Scales of the avionics dials, shared by the needles' tables (in the gauge
// files) and the faces drawn behind them (resources.h).
#pragma once

#include "framework/dial_scale.h"

namespace avionics {

// RMI bearing pointers: a value is the pointer's direction in degrees
// clockwise from the top of the gauge (0 straight up, 90 right, 180 down).
// Both pointers turn about (150, 150); the two points lie opposite, so the
// end segments carry on round the dial without limit.
inline constexpr gauge::ScalePoint kRmiBearingPoints[] = {
    {150, 50, 0.0},    // straight above the pivot
    {150, 250, 180.0}, // straight below
};

// The RMI's fixed face: an index every 45 degrees round the compass card.
inline constexpr gauge::DialScale kRmiFaceScale{
    .pivot_x = 150, .pivot_y = 150, .points = kRmiBearingPoints,
    .first = 0.0, .last = 315.0, .minor_step = 0.0, .major_step = 45.0, .number_step = 0.0};

// The avionics attitude indicator's face: bank graduations every 10 degrees
// from 60 left to 60 right of the top, longer every 30, read against the
// bank ring's pointer.  No needle turns through a table here: a bank of b
// turns the ring, and the pointer on it, by -b degrees.
inline constexpr gauge::DialScale kAttitudeFaceScale{
    .pivot_x = 105, .pivot_y = 105, .points = {},
    .first = -60.0, .last = 60.0, .minor_step = 10.0, .major_step = 30.0, .number_step = 0.0,
    .rotation_at_zero = 0.0, .degrees_per_unit = 1.0, .drawn_at = -90.0};

}  // namespace avionics
