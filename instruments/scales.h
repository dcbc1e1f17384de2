// Scales of the instrument module's dials and drums, shared by the needles'
// tables and the sprites' routines and scales (in the gauge files) and the
// faces and drums drawn for them (resources.h).
#pragma once

#include "framework/dial_scale.h"

namespace instruments {

// ---------------------------------------------------------------------------
// Airspeed: knots about (150, 152); the needle rests at the 200 mark for
// every value from 200 up (the last two points coincide).

inline constexpr gauge::ScalePoint kAirspeedPoints[] = {
    {150, 45, 0},    //
    {203, 64, 40},   //
    {181, 254, 100}, //
    {58, 210, 140},  //
    {83, 79, 200},   //
    {83, 79, 201},   //
};
inline constexpr gauge::ScaleArc kAirspeedArcs[] = {
    {45, 85, gauge::ArcColour::kWhite},     // flaps extended
    {50, 128, gauge::ArcColour::kGreen},    // normal operation
    {128, 160, gauge::ArcColour::kYellow},  // caution
    {160, 162, gauge::ArcColour::kRed},     // never exceed
};
inline constexpr gauge::DialScale kAirspeedScale{
    .pivot_x = 150, .pivot_y = 152, .points = kAirspeedPoints,
    .first = 40, .last = 200, .minor_step = 5, .major_step = 10,
    .number_step = 20, .arcs = kAirspeedArcs, .label = "KNOTS"};

// The true-airspeed ring turns by twice its setting; its band of pressure
// altitudes (thousands of feet) runs inside the airspeed numbers.
inline constexpr double kAirspeedRingScale = 2.0;
inline constexpr gauge::DrumScale kAirspeedRing{
    .centre_value = 0, .degrees_per_unit = 10, .window_angle = -120, .window_distance = 60,
    .first = 0, .last = 14, .label_step = 2, .tick_step = 1, .decimals = 0};

// ---------------------------------------------------------------------------
// Altimeter: three pointers about (151, 145), each table half a turn from
// the top to the bottom, the pointers turning on without limit.

inline constexpr gauge::ScalePoint kAltitude10000Points[] = {{151, 95, 0}, {151, 195, 50000}};
inline constexpr gauge::ScalePoint kAltitude1000Points[] = {{151, 95, 0}, {151, 195, 5000}};
inline constexpr gauge::ScalePoint kAltitude100Points[] = {{151, 95, 0}, {151, 195, 500}};

// The face is marked for the hundreds pointer: 0 to 9 round one turn.
inline constexpr gauge::DialScale kAltimeterScale{
    .pivot_x = 151, .pivot_y = 145, .points = kAltitude100Points,
    .first = 0, .last = 980, .minor_step = 20, .major_step = 100,
    .number_step = 100, .number_divisor = 100, .label = "ALT"};

// The barometric drums, read through windows 86.5 pixels from their
// centres: inches of mercury 28.1 to 31.1 on the right of their drum
// (29.6 with the drum unturned, 120 degrees an inch), millibars 950 to 1085
// on the left of theirs (1000 unturned, 2 degrees a millibar).
inline constexpr gauge::DrumScale kInchesDrum{
    .centre_value = 29.6, .degrees_per_unit = 120, .window_angle = 0, .window_distance = 86.5,
    .first = 28.1, .last = 31.1, .label_step = 0.1, .tick_step = 0.02, .decimals = 1};
inline constexpr double kInchesLowest = 28.1, kInchesHighest = 31.1;
inline constexpr gauge::DrumScale kMillibarDrum{
    .centre_value = 1000, .degrees_per_unit = 2, .window_angle = 180, .window_distance = 86.5,
    .first = 950, .last = 1085, .label_step = 5, .tick_step = 1, .decimals = 0};
inline constexpr double kMillibarsLowest = 950, kMillibarsHighest = 1085;

// ---------------------------------------------------------------------------
// Vertical speed: the simulator's 1/256 metre per second about (78, 78);
// each mark's value is feet per minute / 60 / 3.28084 x 256.  No point for
// zero: it lies on the straight interpolation between the +-500 points.
// The outer pairs share their points, holding the needle at +-2000.

inline constexpr gauge::ScalePoint kVerticalSpeedPoints[] = {
    {134, 85, -3901.4398751539243},  // -3000 ft/min
    {134, 85, -2600.9599167692827},  // -2000
    {112, 118, -1950.7199375769621}, // -1500
    {69, 134, -1300.4799583846413},  // -1000
    {35, 108, -650.2399791923207},   // -500
    {35, 47, 650.2399791923207},     // +500
    {69, 24, 1300.4799583846413},    // +1000
    {112, 37, 1950.7199375769621},   // +1500
    {134, 71, 2600.9599167692827},   // +2000
    {134, 71, 3901.4398751539243},   // +3000
};
inline constexpr double kPerHundredFeetPerMinute = 130.04799583846413;  // 100 ft/min in 1/256 m/s
inline constexpr gauge::DialScale kVerticalSpeedScale{
    .pivot_x = 78, .pivot_y = 78, .points = kVerticalSpeedPoints,
    .first = -20 * kPerHundredFeetPerMinute, .last = 20 * kPerHundredFeetPerMinute,
    .minor_step = kPerHundredFeetPerMinute, .major_step = 5 * kPerHundredFeetPerMinute,
    .number_step = 5 * kPerHundredFeetPerMinute, .number_divisor = kPerHundredFeetPerMinute, .label = "VS",
    .unsigned_numbers = true};

}  // namespace instruments
