// Scales of the instrument module's dials and drums, shared by the needles'
// tables and the sprites' routines and scales (in the gauge files) and the
// faces and drums drawn for them (resources.h).
#pragma once

#include "framework/dial_scale.h"
#include "framework/sim_units.h"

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
// altitudes (thousands of feet) runs inside the airspeed numbers and is
// read through a window at the top of the dial, between the 200 and the 40.
inline constexpr double kAirspeedRingScale = 2.0;
inline constexpr gauge::DrumScale kAirspeedRing{
    .centre_value = 0, .degrees_per_unit = 10, .window_angle = -90, .window_distance = 60,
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

// ---------------------------------------------------------------------------
// Attitude: bank graduations every 10 degrees from 60 left to 60 right of
// the top, longer every 30, about the bank ring's centre (79, 77).  No
// needle turns through a table here: a bank of b turns the ring, and the
// pointer on it, by -b degrees.
inline constexpr gauge::DialScale kAttitudeFaceScale{
    .pivot_x = 79, .pivot_y = 77, .points = {},
    .first = -60.0, .last = 60.0, .minor_step = 10.0, .major_step = 30.0, .number_step = 0.0,
    .rotation_at_zero = 0.0, .degrees_per_unit = 1.0, .drawn_at = -90.0};

// The horizon card moves 1.25 pixels a degree of pitch across the face; its
// texture is drawn at 0.9 of its height, so the card's own pitch lines are
// spaced 1.25 / 0.9 bitmap pixels a degree to lie where the card puts them.
inline constexpr double kHorizonPixelsPerDegree = 1.25;
inline constexpr float kHorizonTextureHeight = 0.9f;

// ---------------------------------------------------------------------------
// Turn coordinator: the aircraft symbol about (79, 76), its table in the
// simulator's rate of turn divided by kTurnUnits.  At +-4.5 (the standard
// rate) the symbol leans 45 degrees toward 112,43 or 46,43, where the wing
// tips meet the face's R and L marks; the repeated points hold it there
// beyond.
inline constexpr gauge::ScalePoint kTurnPoints[] = {
    {46, 43, -5.0},   //
    {46, 43, -4.5},   // standard rate left
    {112, 43, 4.5},   // standard rate right
    {112, 43, 5.0},   //
};
inline constexpr gauge::DialScale kTurnScale{
    .pivot_x = 79, .pivot_y = 76, .points = kTurnPoints,
    .first = -4.5, .last = 4.5, .minor_step = 0.0, .major_step = 4.5,
    .number_step = 0.0, .label = "D.C. ELEC."};
inline constexpr double kTurnUnits = simunit::kTurnRateUnits;

// The inclinometer: the ball (bitmap 1190, 16 x 20, placed at 71,100)
// rests at 79,110; deflection full scale +-128 moves it 30 pixels either
// way and lifts it 3 at the ends, on a parabola (the y scale applies to the
// deflection squared).
inline constexpr int kBallRestX = 79, kBallRestY = 110, kBallDiameter = 16;
inline constexpr double kBallFullScale = 128, kBallTravel = 30, kBallRise = 3;
inline constexpr double kBallXScale = kBallTravel / kBallFullScale;                     // 0.234375
inline constexpr double kBallYScale = -kBallRise / (kBallFullScale * kBallFullScale);  // -3/16384

// ---------------------------------------------------------------------------
// Tachometer: revolutions per minute about (150, 152), numbered in
// hundreds.

inline constexpr gauge::ScalePoint kRpmPoints[] = {
    {64, 183, 0},    {46, 122, 500},  {56, 74, 1000},  {89, 59, 1500},
    {149, 58, 2000}, {225, 97, 2500}, {254, 157, 3000}, {233, 219, 3500},
};
inline constexpr gauge::ScaleArc kRpmArcs[] = {
    {2100, 2700, gauge::ArcColour::kGreen},  // normal operation
    {2700, 2730, gauge::ArcColour::kRed},    // maximum
};
// No label: the hour meter's wheels sit below the pivot.
inline constexpr gauge::DialScale kRpmScale{
    .pivot_x = 150, .pivot_y = 152, .points = kRpmPoints,
    .first = 0, .last = 3500, .minor_step = 100, .major_step = 500,
    .number_step = 500, .number_divisor = 100, .arcs = kRpmArcs};

// ---------------------------------------------------------------------------
// The dual engine and fuel gauges: one face, a scale on each half.  A left
// needle's points run clockwise as its values fall, a right needle's as
// they rise; where the first or last two points coincide the needle rests
// there beyond that end.  Temperatures are degrees Rankine, the faces laid
// out in degrees Fahrenheit + 460; the temperature faces carry graduations,
// coloured bands and their numbers in Fahrenheit.

// EGT (left) and its reference needle: the same sweep, bottom to top.
inline constexpr gauge::ScalePoint kEgtPoints[] = {
    {106, 93, 1766}, {106, 93, 1765}, {107, 214, 1365}, {107, 214, 0}};
inline constexpr gauge::ScalePoint kEgtReferencePoints[] = {
    {106, 93, 32768}, {106, 93, 32767}, {107, 214, 0}, {107, 214, -1}};
// Marked 900 to 1300 degrees Fahrenheit, numbered every 200; the needle
// rests below 905.
inline constexpr gauge::DialScale kEgtScale{
    .pivot_x = 65, .pivot_y = 152, .points = kEgtPoints,
    .first = 1360, .last = 1760, .minor_step = 20, .major_step = 100, .number_step = 200, .number_offset = 460,
    .label = "EGT"};

// CHT (right): 200 to 500 degrees Fahrenheit.
inline constexpr gauge::ScalePoint kChtPoints[] = {
    {108, 212, 0}, {108, 212, 660}, {108, 92, 960}, {108, 92, 961}};
inline constexpr gauge::ScaleArc kChtArcs[] = {
    {660, 920, gauge::ArcColour::kGreen},  // 200 to 460 F
    {952, 960, gauge::ArcColour::kRed},    // 500 F
};
inline constexpr gauge::DialScale kChtScale{
    .pivot_x = 232, .pivot_y = 150, .points = kChtPoints,
    .first = 660, .last = 960, .minor_step = 50, .major_step = 100, .number_step = 100, .number_offset = 460,
    .arcs = kChtArcs, .label = "CHT"};

// Manifold pressure (left): pounds per square foot, marked in inches of
// mercury (x 70.7328), 10 to 35.
using simunit::kPsfPerInchOfMercury;
inline constexpr gauge::ScalePoint kManifoldPressurePoints[] = {
    {102, 78, 2546.3808},  // 36 inHg
    {102, 78, 2475.648},   // 35
    {100, 229, 707.328},   // 10
    {91, 236, 0},          //
};
inline constexpr gauge::DialScale kManifoldPressureScale{
    .pivot_x = 45, .pivot_y = 153, .points = kManifoldPressurePoints,
    .first = 10 * kPsfPerInchOfMercury, .last = 35 * kPsfPerInchOfMercury,
    .minor_step = kPsfPerInchOfMercury, .major_step = 5 * kPsfPerInchOfMercury,
    .number_step = 5 * kPsfPerInchOfMercury, .number_divisor = kPsfPerInchOfMercury, .label = "MAN PRESS"};

// Fuel flow (right), 0 to 180.
inline constexpr gauge::ScalePoint kFuelFlowPoints[] = {
    {201, 235, -10}, {192, 230, 0},   {179, 214, 60}, {165, 191, 90},
    {157, 157, 120}, {166, 114, 150}, {199, 78, 180}, {199, 78, 210},
};
inline constexpr gauge::DialScale kFuelFlowScale{
    .pivot_x = 232, .pivot_y = 153, .points = kFuelFlowPoints,
    .first = 0, .last = 180, .minor_step = 10, .major_step = 30, .number_step = 60, .label = "FUEL FLOW"};

// Oil temperature (left): marks 100 to 225 degrees Fahrenheit, numbered
// every 50, the bands on to 245.
inline constexpr gauge::ScalePoint kOilTemperaturePoints[] = {
    {113, 93, 800},  {113, 93, 705},  {124, 120, 660}, {141, 169, 610},
    {121, 203, 560}, {111, 213, 535}, {100, 220, 0},
};
inline constexpr gauge::ScaleArc kOilTemperatureArcs[] = {
    {560, 700, gauge::ArcColour::kGreen},  // 100 to 240 F
    {700, 705, gauge::ArcColour::kRed},    // 245 F
};
inline constexpr gauge::DialScale kOilTemperatureScale{
    .pivot_x = 65, .pivot_y = 152, .points = kOilTemperaturePoints,
    .first = 560, .last = 705, .minor_step = 25, .major_step = 50, .number_step = 50, .number_offset = 460,
    .arcs = kOilTemperatureArcs, .label = "OIL TEMP"};

// Oil pressure (right): pounds per square foot, marked in psi (x 144),
// 20 to 100 and 115.
using simunit::kPsfPerPsi;
inline constexpr gauge::ScalePoint kOilPressurePoints[] = {
    {191, 213, -1440}, {191, 213, 0},    {174, 196, 2880},  {163, 174, 5760}, {161, 150, 8640},
    {166, 126, 11520}, {179, 105, 14400}, {191, 93, 16560}, {191, 93, 28800},
};
inline constexpr gauge::ScaleArc kOilPressureArcs[] = {
    {60 * kPsfPerPsi, 90 * kPsfPerPsi, gauge::ArcColour::kGreen},
    {113 * kPsfPerPsi, 115 * kPsfPerPsi, gauge::ArcColour::kRed},
};
inline constexpr gauge::DialScale kOilPressureScale{
    .pivot_x = 232, .pivot_y = 150, .points = kOilPressurePoints,
    .first = 0, .last = 115 * kPsfPerPsi, .minor_step = 5 * kPsfPerPsi, .major_step = 20 * kPsfPerPsi,
    .number_step = 20 * kPsfPerPsi, .number_divisor = kPsfPerPsi, .arcs = kOilPressureArcs, .label = "OIL PRESS"};

// Suction (left), inches of mercury 3 to 7.
inline constexpr gauge::ScalePoint kSuctionPoints[] = {
    {108, 96, 8},    {108, 96, 7},    {131, 123, 6}, {140, 157, 5},
    {129, 191, 4},   {106, 217, 3},   {93, 226, 0},
};
inline constexpr gauge::ScaleArc kSuctionArcs[] = {{4.5, 5.5, gauge::ArcColour::kGreen}};
inline constexpr gauge::DialScale kSuctionScale{
    .pivot_x = 65, .pivot_y = 157, .points = kSuctionPoints,
    .first = 3, .last = 7, .minor_step = 0.5, .major_step = 1, .number_step = 1,
    .arcs = kSuctionArcs, .label = "SUCTION"};

// Ammeter (right), amperes -60 to 60.
inline constexpr gauge::ScalePoint kAmmeterPoints[] = {
    {190, 221, -70}, {190, 221, -60}, {168, 192, -30}, {162, 157, 0},
    {171, 125, 30},  {195, 100, 60},  {195, 100, 70},
};
inline constexpr gauge::DialScale kAmmeterScale{
    .pivot_x = 232, .pivot_y = 157, .points = kAmmeterPoints,
    .first = -60, .last = 60, .minor_step = 10, .major_step = 30, .number_step = 30, .label = "AMPS"};

// Fuel quantity: the host's tank level, 8388608 full; the dials are marked
// in multiples of 190650 (gallons): 5, 10, 20, 30 and full at 44.
inline constexpr double kTankLevelPerGallon = 190650;
inline constexpr gauge::ScalePoint kFuelLeftPoints[] = {
    {106, 96, 8388601}, {106, 96, 8388600}, {126, 117, 5719500}, {136, 147, 3813000},
    {133, 178, 1906500}, {125, 196, 953250}, {107, 214, 0},       {97, 219, -10},
};
inline constexpr gauge::ScalePoint kFuelRightPoints[] = {
    {204, 219, -10},     {192, 213, 0},       {176, 196, 953250}, {167, 179, 1906500},
    {163, 147, 3813000}, {174, 116, 5719500}, {193, 97, 8388600}, {193, 97, 8388601},
};
inline constexpr gauge::DialScale kFuelLeftScale{
    .pivot_x = 65, .pivot_y = 155, .points = kFuelLeftPoints,
    .first = 0, .last = 44 * kTankLevelPerGallon, .minor_step = 2 * kTankLevelPerGallon,
    .major_step = 10 * kTankLevelPerGallon, .number_step = 10 * kTankLevelPerGallon,
    .number_divisor = kTankLevelPerGallon, .label = "L FUEL"};
inline constexpr gauge::DialScale kFuelRightScale{
    .pivot_x = 235, .pivot_y = 155, .points = kFuelRightPoints,
    .first = 0, .last = 44 * kTankLevelPerGallon, .minor_step = 2 * kTankLevelPerGallon,
    .major_step = 10 * kTankLevelPerGallon, .number_step = 10 * kTankLevelPerGallon,
    .number_divisor = kTankLevelPerGallon, .label = "R FUEL"};

// ---------------------------------------------------------------------------
// Radio altimeter: metres (feet / 3.28084) about (151, 156), one table for
// the pointer and the decision height marker.  The scale is expanded below
// 500 ft; OFF at the top is also 0 ft, where the pointer rests without
// power.  Above 2500 ft the pointer creeps on to its last point, which it
// reaches at 99 999 ft.  Graduations every 10 ft where they have room,
// numbers in hundreds of feet.

inline constexpr double kRadioFeetPerMetre = simunit::kFeetPerMetre;
inline constexpr gauge::ScalePoint kRadioAltitudePoints[] = {
    {151, 38, 0},                    // 0 ft, OFF
    {182, 42, 15.239999512320015},   // 50
    {210, 55, 30.47999902464003},    // 100
    {250, 99, 60.95999804928006},    // 200
    {265, 158, 91.4399970739201},    // 300
    {243, 214, 121.91999609856012},  // 400
    {194, 253, 152.39999512320017},  // 500
    {155, 261, 304.79999024640034},  // 1000
    {117, 254, 457.1999853696005},   // 1500
    {82, 236, 609.5999804928007},    // 2000
    {56, 208, 761.9999756160008},    // 2500
    {48, 185, 30479.694224649786},   // 99 999
};
inline constexpr gauge::DialScale kRadioAltimeterScale{
    .pivot_x = 151, .pivot_y = 156, .points = kRadioAltitudePoints,
    .first = 0, .last = 2500 / kRadioFeetPerMetre, .minor_step = 10 / kRadioFeetPerMetre, .major_step = 0,
    .number_step = 100 / kRadioFeetPerMetre, .number_divisor = 100 / kRadioFeetPerMetre, .label = "RADIO ALT"};

// The decision height knob at the face's lower left: its left half lowers
// the setting, its right half raises it.
inline constexpr int kDecisionKnobX = 15, kDecisionKnobY = 236, kDecisionKnobSize = 48;

}  // namespace instruments
