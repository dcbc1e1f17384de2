// Bitmaps and sounds of Q918_Instr, one row per resource (see
// tools/resource_list.h for the row builders and framework/art_vocabulary.h for
// what each draws).  Dial faces and drums come from the scales their
// needles and sprites turn by (scales.h).
#pragma once

#include "instruments/plates.h"
#include "instruments/scales.h"
#include "instruments/switch_plates.h"
#include "framework/resource_list.h"

namespace instruments {

using tools::bitmap;
using tools::wave;
using namespace art;

// The turn coordinator's inclinometer, as its face and glass draw it.
inline constexpr Inclinometer kInclinometer{kBallRestX, kBallRestY, static_cast<int>(kBallTravel),
                                            static_cast<int>(kBallRise), kBallDiameter};

inline constexpr tools::ResourceEntry kResources[] = {
    // Encoding_Altimeter
    bitmap(210, 300, 300, dial(kAltimeterScale)),     // face: 0 to 9 round a turn of the hundreds pointer
    bitmap(220, 256, 256, drum_disc(kInchesDrum)),    // inches of mercury drum
    bitmap(221, 45, 44, slot_window(14)),             // its window: the number set, no part of its neighbours
    bitmap(230, 256, 256, drum_disc(kMillibarDrum)),  // millibar drum
    bitmap(231, 45, 44, slot_window(14)),             // its window: the number set, no part of its neighbours
    bitmap(240, 109, 32, needle(0, 16)),              // hundreds pointer
    bitmap(250, 77, 34, needle(0, 17)),               // thousands pointer
    bitmap(260, 177, 113, needle(56, 56)),            // ten thousands pointer
    bitmap(270, 300, 300, bezel()),                   // glass

    // Vertical_Speed
    bitmap(320, 156, 157, dial(kVerticalSpeedScale)), // face: hundreds of feet a minute
    bitmap(330, 68, 13, needle(7, 7)),                // needle
    bitmap(340, 156, 157, bezel()),                   // glass

    // Tachometer
    bitmap(460, 300, 300, dial(kRpmScale)),           // face: RPM x 100, green and red bands
    bitmap(470, 130, 21, needle(12, 11)),             // needle
    bitmap(480, 300, 300, bezel()),                   // glass
    bitmap(490, 17, 264, digit_strip(24)),            // hour meter wheel: 0 to 9 and 0 again
    bitmap(491, 17, 24, window()),                    // its window
    bitmap(1000, 17, 264, digit_strip(24)),           // tenths wheel
    bitmap(1001, 17, 24, window()),                   // its window
    bitmap(1010, 17, 264, running_strip(24)),         // running indicator
    bitmap(1011, 17, 24, window()),                   // its window

    // EGT_CHT_Indicator
    bitmap(1060, 300, 300, dual_dial(kEgtScale, kChtScale)),  // face: EGT left, CHT right
    bitmap(1070, 80, 10, needle(4, 5)),               // needles
    bitmap(1080, 300, 300, bezel()),                  // glass
    bitmap(1090, 102, 35, needle(18, 17)),            // EGT reference needle, over the glass

    // Oil_Indicator
    bitmap(1370, 300, 300, dual_dial(kOilTemperatureScale, kOilPressureScale)),  // face: temperature, pressure
    bitmap(1380, 80, 10, needle(4, 5)),               // needles
    bitmap(1390, 300, 300, bezel()),                  // glass

    // Digital_IOAT
    bitmap(1330, 90, 29, panel("")),                  // dark panel behind the readout

    // Vac_Amp_Indicator
    bitmap(1340, 300, 300, dual_dial(kSuctionScale, kAmmeterScale)),  // face: suction, ammeter
    bitmap(1350, 80, 10, needle(5, 5)),               // needles
    bitmap(1360, 300, 300, bezel()),                  // glass

    // FF_Man_Press_Indicator
    bitmap(290, 300, 300, dual_dial(kManifoldPressureScale, kFuelFlowScale)),  // face: inHg, fuel flow
    bitmap(300, 100, 10, needle(2, 5)),               // needles
    bitmap(310, 300, 300, bezel()),                   // glass

    // Fuel_Qty
    bitmap(2210, 300, 300, dual_dial(kFuelLeftScale, kFuelRightScale)),  // face: left and right tank
    bitmap(2220, 80, 10, needle(0, 5)),               // needles
    bitmap(2230, 300, 300, bezel()),                  // glass

    // Attitude
    bitmap(380, 158, 158, dial(kAttitudeFaceScale)),  // face: bank graduations at the top
    bitmap(390, 158, 158, horizon_card(kHorizonPixelsPerDegree / kHorizonTextureHeight)),  // horizon card
    bitmap(391, 158, 158, round_window(62)),          // its mask: inside the bank graduations
    bitmap(400, 158, 158, needle(79, 79)),            // bank ring: its pointer, up from the rotation centre
    bitmap(401, 158, 158, round_window()),            // its mask
    bitmap(410, 71, 41, miniature_aircraft(35, 1)),   // miniature aircraft, wings level with the card's centre
    bitmap(420, 158, 158, bezel()),                   // glass

    // Airspeed
    bitmap(1020, 300, 300, dial(kAirspeedScale)),     // face: knots, with the arcs
    bitmap(1030, 142, 21, needle(15, 11)),            // needle
    bitmap(1040, 300, 300, bezel()),                  // glass
    bitmap(1050, 256, 256, drum_disc(kAirspeedRing)), // true-airspeed ring
    bitmap(1051, 256, 256, drum_window(kAirspeedRing)),  // its window: an arc at the upper left

    // Turn Coordinator
    bitmap(1170, 158, 158, turn_face(kTurnScale, kInclinometer)),  // face: L and R rate marks, D.C. ELEC.
    bitmap(1180, 25, 94, turn_symbol(8, 47)),         // aircraft symbol, fin to the right as a needle
    bitmap(1190, 16, 20, inclinometer_ball()),        // ball
    bitmap(1200, 158, 158, inclinometer_tube(kInclinometer)),  // tube's glass and wires over the ball
    bitmap(1210, 15, 17, lamp("OFF", kLit, kRed)),    // gyro supply flag
    bitmap(1220, 158, 158, bezel()),                  // glass

    // Magnetic_Compass
    bitmap(1230, 111, 59, compass_frame()),           // housing with its lubber line
    bitmap(1240, 531, 59, heading_strip(111)),        // card: 360 to 0 through its travel
    bitmap(1241, 111, 59, compass_window()),          // its window, open at the lubber line

    // Radio_Alt_Octogon
    bitmap(10, 302, 302, radio_altimeter_face(kRadioAltimeterScale, kDecisionKnobX, kDecisionKnobY,
                                              kDecisionKnobSize)),  // face: 0 to 2500 ft x 100, OFF, DH knob
    bitmap(20, 112, 25, needle(6, 11)),               // pointer
    bitmap(30, 132, 21, bug(6, 11)),                  // decision height marker: its bug at the rim
    bitmap(40, 34, 34, lamp("DH", kDark, kAmber)),    // decision height lamp, dark
    bitmap(41, 34, 34, lamp("DH", kLit, kAmber)),     // ... and lit
    bitmap(50, 302, 302, octagon_bezel(kDecisionKnobX, kDecisionKnobY, kDecisionKnobSize)),  // bezel, open over the knob

    // HSI
    bitmap(2310, 210, 210, instrument("")),           // face
    bitmap(2320, 160, 160, compass_card()),           // compass card, turned by the heading
    bitmap(2330, 24, 9, needle(12, 25)),              // TO/FROM arrow, about the centre below it
    bitmap(2340, 15, 15, lamp("", kLit, kAmber)),     // heading marker at the card's rim
    bitmap(2350, 160, 160, course_pointer(80, 80)),   // course pointer, covering where the NAV flag swings
    bitmap(2360, 160, 160, deviation_bar()),          // course deviation bar
    bitmap(2361, 200, 190, window()),                 // the bar's mask: the card's area
    bitmap(2370, 17, 48, lamp("GS", kLit, kRed)),     // glideslope flag
    bitmap(2380, 14, 20, bar()),                      // glideslope pointer
    bitmap(2390, 28, 26, swinging_flag("NAV", kRed, -9, 42, 44)),  // NAV warning flag, about the centre
    bitmap(2400, 41, 41, knob(0)),                    // heading knob
    bitmap(2410, 210, 210, bezel()),                  // bezel
    bitmap(2420, 41, 41, knob(0)),                    // course knob
    bitmap(2430, 32, 33, lamp("HDG", kLit, kRed)),    // heading warning flag

    // Thrust_Controls
    bitmap(1100, 201, 82, plate(plates::kQuadrant)),  // quadrant: THROTTLE, PROP, MIXTURE over their slots
    bitmap(1110, 54, 59, lever(LeverKnob::kMixture)),   // mixture lever, red knob
    bitmap(1120, 56, 56, lever(LeverKnob::kPropeller)), // propeller lever, blue knob
    bitmap(1130, 55, 57, lever(LeverKnob::kThrottle)),  // throttle lever, black knob

    // Flaps
    bitmap(1140, 52, 75, plate(plates::kFlapsPlate)), // scale: UP, 10, 20, FULL where the bar stops
    bitmap(1150, 24, 9, bar()),                       // bar
    bitmap(1160, 8, 14, marker(Pointing::kLeft)),     // pointer

    // Cowl_Flaps
    bitmap(1270, 44, 69, plate(plates::kCowlFlapsPlate)),  // scale: OPEN to CLSD
    bitmap(1280, 11, 11, marker(Pointing::kLeft)),           // position marker

    // Clock
    bitmap(1320, 88, 88, plate(plates::kClockFace)),  // face: VOLTS and time windows, SELECT and CTRL

    // Rudder_Trim
    bitmap(1410, 73, 46, plate(plates::kRudderTrimPlate)),  // wheel slot, L and R, marks
    bitmap(1430, 9, 6, marker(Pointing::kUp)),               // position pointer
    bitmap(1441, 73, 46, plates::rudder_wheel(0)),           // the wheel turning, five pictures
    bitmap(1442, 73, 46, plates::rudder_wheel(1)),
    bitmap(1443, 73, 46, plates::rudder_wheel(2)),
    bitmap(1444, 73, 46, plates::rudder_wheel(3)),
    bitmap(1445, 73, 46, plates::rudder_wheel(4)),

    // Vertical_Trim
    bitmap(1450, 44, 73, plate(plates::kElevatorTrimPlate)), // wheel slot, DN and UP, marks
    bitmap(1470, 6, 9, marker(Pointing::kLeft)),              // position pointer
    bitmap(1481, 44, 73, plates::elevator_wheel(0)),          // the wheel turning, five pictures
    bitmap(1482, 44, 73, plates::elevator_wheel(1)),
    bitmap(1483, 44, 73, plates::elevator_wheel(2)),
    bitmap(1484, 44, 73, plates::elevator_wheel(3)),
    bitmap(1485, 44, 73, plates::elevator_wheel(4)),

    // Registration
    bitmap(2300, 150, 25, plate(plates::kPlacard)),   // dark plate for the registration string

    // Switches: the face with its labels, one toggle over each slot
    bitmap(2100, 211, 69, plate(switch_plates::kSwitchFace)),  // FUEL PUMP ... PITOT HEAT, ON and OFF
    bitmap(2110, 12, 69, switch_plates::panel_toggle(kOff)),  // toggle down, off
    bitmap(2111, 12, 69, switch_plates::panel_toggle(kOn)),   // toggle up, on

    // Magneto: the lock, then the key at OFF, R, L, BOTH, START
    bitmap(1250, 98, 98, plate(switch_plates::kMagneto<-1>)),
    bitmap(1251, 98, 98, plate(switch_plates::kMagneto<0>)),
    bitmap(1252, 98, 98, plate(switch_plates::kMagneto<1>)),
    bitmap(1253, 98, 98, plate(switch_plates::kMagneto<2>)),
    bitmap(1254, 98, 98, plate(switch_plates::kMagneto<3>)),
    bitmap(1255, 98, 98, plate(switch_plates::kMagneto<4>)),

    // Alt_Bat_Switch: ALT and BAT rockers, both off, BAT on, ALT on, both on
    bitmap(2020, 64, 71, plate(switch_plates::kMasterRockers<false, false>)),
    bitmap(2021, 64, 71, plate(switch_plates::kMasterRockers<false, true>)),
    bitmap(2022, 64, 71, plate(switch_plates::kMasterRockers<true, false>)),
    bitmap(2023, 64, 71, plate(switch_plates::kMasterRockers<true, true>)),

    // Avionics_Switch: the rocker off, on
    bitmap(1260, 59, 75, plate(switch_plates::kAvionicsRocker<false>)),
    bitmap(1261, 59, 75, plate(switch_plates::kAvionicsRocker<true>)),

    // Fuel_Selector: the handle at OFF, BOTH, L, R
    bitmap(430, 62, 77, plate(switch_plates::kFuelValve<Pointing::kDown>)),
    bitmap(431, 62, 77, plate(switch_plates::kFuelValve<Pointing::kUp>)),
    bitmap(432, 62, 77, plate(switch_plates::kFuelValve<Pointing::kLeft>)),
    bitmap(433, 62, 77, plate(switch_plates::kFuelValve<Pointing::kRight>)),

    // Nav GPS Switch: the face, then the toggle at NAV, at GPS
    bitmap(350, 30, 36, plate(switch_plates::kNavGps<-1>)),
    bitmap(360, 30, 36, plate(switch_plates::kNavGps<0>)),
    bitmap(361, 30, 36, plate(switch_plates::kNavGps<1>)),

    // Radio_Alt_Switch: the face with the toggle down, the icon with it up
    bitmap(190, 30, 36, plate(switch_plates::kRadioAlt<false>)),
    bitmap(200, 30, 36, plate(switch_plates::kRadioAlt<true>)),

    // Sounds: the radio altimeter's callouts, recorded (tools/sounds/make_callouts.sh), 8-bit 11025 Hz mono
    wave(60, 11025, 8, 1, 11322, recorded("instruments/sounds/060-twenty-five-hundred.wav")),
    wave(70, 11025, 8, 1, 9950, recorded("instruments/sounds/070-one-thousand.wav")),
    wave(80, 11025, 8, 1, 10226, recorded("instruments/sounds/080-five-hundred.wav")),
    wave(90, 11025, 8, 1, 10020, recorded("instruments/sounds/090-four-hundred.wav")),
    wave(100, 11025, 8, 1, 9570, recorded("instruments/sounds/100-three-hundred.wav")),
    wave(110, 11025, 8, 1, 9586, recorded("instruments/sounds/110-two-hundred.wav")),
    wave(120, 11025, 8, 1, 9893, recorded("instruments/sounds/120-one-hundred.wav")),
    wave(130, 11025, 8, 1, 5442, recorded("instruments/sounds/130-fifty.wav")),
    wave(140, 11025, 8, 1, 4468, recorded("instruments/sounds/140-forty.wav")),
    wave(150, 11025, 8, 1, 4531, recorded("instruments/sounds/150-thirty.wav")),
    wave(160, 11025, 8, 1, 3273, recorded("instruments/sounds/160-twenty.wav")),
    wave(170, 11025, 8, 1, 5099, recorded("instruments/sounds/170-ten.wav")),
    wave(180, 11025, 8, 1, 6095, recorded("instruments/sounds/180-minimums.wav")),  // at the decision height
    // the master switches' click, 16-bit 22050 Hz mono
    wave(440, 22050, 16, 1, 3828, click()),
};

}  // namespace instruments
