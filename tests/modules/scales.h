// The test dial's scale, shared by its needle's table and its face: 0 straight
// below the pivot, 50 to the left, 100 straight above, pegged at 100.
#pragma once

#include "framework/dial_scale.h"

namespace test_gauges {

inline constexpr gauge::ScalePoint kTestDialPoints[] = {
    {48, 60, 0.0},    // straight below the pivot
    {8, 32, 50.0},    // left
    {48, 4, 100.0},   // straight above
    {48, 4, 101.0},   // repeated end: pegs at 100
};

inline constexpr gauge::ScaleArc kTestDialArcs[] = {
    {20.0, 70.0, gauge::ArcColour::kGreen},
    {70.0, 90.0, gauge::ArcColour::kYellow},
    {90.0, 100.0, gauge::ArcColour::kRed},
};

inline constexpr gauge::DialScale kTestDialScale{
    .pivot_x = 48, .pivot_y = 32, .points = kTestDialPoints,
    .first = 0.0, .last = 100.0, .minor_step = 5.0, .major_step = 10.0,
    .number_step = 50.0, .arcs = kTestDialArcs, .label = "TEST"};

}  // namespace test_gauges
