// Bitmaps of TARVEK_Avionics, one row per bitmap resource (see
// tools/resource_list.h for the row builders and framework/art_vocabulary.h for
// what each draws).  Icon pictures are consecutive resources.
#pragma once

#include "avionics/scales.h"
#include "framework/resource_list.h"

namespace avionics {

using tools::bitmap;
using namespace art;

// The autopilot head's face (350 x 142), each legend by its control: PITCH
// over the wheel (37..54), TURN over the knob (102..168), AP, NAV and ALT
// beside their rockers (182..220, at y 26, 59 and 92, 23 high), BC and SRC
// over their selectors (at x 281 and 312, 20 wide).
template <Light L>
inline constexpr Drawing kAutopilotFace[] = {
    in_box(label("PITCH", L), 16, 8, 58, 15),  in_box(label("TURN", L), 105, 8, 60, 15),
    in_box(label("AP", L), 224, 30, 40, 15),   in_box(label("NAV", L), 224, 63, 40, 15),
    in_box(label("ALT", L), 224, 96, 40, 15),  in_box(label("BC", L), 276, 8, 30, 15),
    in_box(label("SRC", L), 307, 8, 30, 15),
};

// The transponder's face (350 x 94): the mode knob's positions around it
// (its middle at 51,54, pointing left for OFF, up-left SBY, up ON, up-right
// ALT), clear of the reply lamp (30,9, 17 square); the test and ident
// buttons where they are pressed (87,13 and 121,66) with the ident lamp
// (86,69) beside the one; the unit's name over the power lamp (310,74).
template <Light L>
inline constexpr Drawing kTransponderFace[] = {
    in_box(label("OFF", L), 3, 50, 20, 9),     in_box(label("SBY", L), 14, 27, 22, 9),
    in_box(label("ON", L), 40, 29, 19, 9),     in_box(label("ALT", L), 61, 30, 22, 9),
    in_box(button("T"), 87, 13, 13, 13),       in_box(label("TST", L), 102, 15, 22, 9),
    in_box(button("IDT"), 121, 66, 19, 19),    in_box(label("XPNDR", L), 276, 10, 64, 15),
};

// The DME's face (300 x 296): its name, and the mode annunciator's legends
// over it (at 235, 36 wide); the windows' own legends are lit beside them
// (bitmap 110).
inline constexpr const char* kDmeFace = "DME                                  N1 HLD N2";

inline constexpr tools::ResourceEntry kResources[] = {
    // RMI
    bitmap(10, 300, 300, dial(kRmiFaceScale)),          // face: an index every 45 degrees
    bitmap(20, 300, 300, bezel()),
    bitmap(30, 230, 230, compass_card()),               // compass card, turned by the heading
    bitmap(40, 210, 32, needle(105, 16)),               // wide pointer: ADF
    bitmap(50, 210, 12, needle(105, 6)),                // narrow pointer: VOR
    bitmap(60, 82, 82, knob(-1)),                       // source knob: nav 1 (or GPS)
    bitmap(61, 82, 82, knob(1)),                        // nav 2

    // DME and DME_2
    bitmap(100, 300, 296, panel(kDmeFace)),             // DME face
    bitmap(110, 62, 225, legends("NM|KT|MIN", 79, 67)), // window legends beside the three windows, lit while on or testing
    bitmap(121, 36, 54, lamp("N1", kLit, kAmber)),      // mode annunciator: nav 1
    bitmap(122, 36, 54, lamp("HLD", kLit, kAmber)),     // hold
    bitmap(123, 36, 54, lamp("N2", kLit, kAmber)),      // nav 2
    bitmap(124, 36, 54, lamp("N1 H N2", kLit, kAmber)), // test: all segments
    bitmap(125, 30, 17, lamp("GPS", kLit, kGreen)),     // GPS lamp
    bitmap(130, 300, 296, panel(kDmeFace, kLitFace)),   // lit face; DME_2's face
    bitmap(140, 26, 26, toggle(kOff)),                  // power switch: off
    bitmap(141, 26, 26, toggle(kOn)),                   // on
    bitmap(142, 26, 26, button("T", kOn)),              // test
    bitmap(150, 4, 4, decimal_point()),                 // decimal point of the distance window

    // AudioPanel
    bitmap(200, 300, 82, panel("AUDIO  MKR")),
    bitmap(210, 48, 16, lamp("O  M  I", kDark, kWhite)),  // marker state 0: all dark
    bitmap(211, 48, 16, lamp("OM", kLit, kBlue)),       // outer marker
    bitmap(212, 48, 16, lamp("MM", kLit, kAmber)),      // middle marker
    bitmap(213, 48, 16, lamp("IM", kLit, kWhite)),      // inner marker
    bitmap(214, 48, 16, lamp("O  M  I", kLit, kWhite)), // lamp test: all three
    bitmap(220, 8, 15, toggle(kOff)),                   // test switch released
    bitmap(221, 8, 15, toggle(kOn)),                    // pressed

    // Back Course Light 1 and 2
    bitmap(300, 25, 25, panel("")),                     // housing of the lamp on its own
    bitmap(310, 166, 33, panel("BACK COURSE")),         // strip carrying the lamp
    bitmap(320, 25, 25, lamp("BC", kDark, kAmber)),     // lamp dark
    bitmap(321, 25, 25, lamp("BC", kLit, kAmber)),      // lit

    // STEERWELL 3B
    bitmap(400, 350, 142, plate(kAutopilotFace<kDay>)),
    bitmap(410, 17, 84, wheel(0)),                      // pitch wheel, four turning pictures
    bitmap(411, 17, 84, wheel(1)),
    bitmap(412, 17, 84, wheel(2)),
    bitmap(413, 17, 84, wheel(3)),
    bitmap(420, 66, 66, knob(0)),                       // turn knob at rest
    bitmap(430, 66, 66, turning_knob(33, 37)),          // turn knob turned, about its pivot
    bitmap(440, 38, 23, toggle(kOff)),                  // rocker off
    bitmap(441, 38, 23, toggle(kOn)),                   // rocker on
    bitmap(450, 20, 29, button("-")),                   // selector: middle
    bitmap(451, 20, 29, button("1", kOn)),              // up
    bitmap(452, 20, 29, button("2", kOn)),              // down
    bitmap(460, 66, 66, turning_knob(33, 37, kLitFace)),  // lit turn knob turned
    bitmap(470, 66, 66, knob(0, kLitFace)),             // lit turn knob at rest
    bitmap(480, 350, 142, plate(kAutopilotFace<kLitFace>, kLitFace)),

    // Nav Comm 1 and 2
    bitmap(1000, 350, 135, panel("COM            NAV/COM            NAV")),
    bitmap(1010, 24, 24, knob(-2)),                     // power knob off
    bitmap(1011, 24, 24, knob(2)),                      // power knob on; also the fixed knobs
    bitmap(1020, 15, 20, toggle(kOff)),                 // function selector 0
    bitmap(1021, 15, 20, toggle(kOn)),                  // 1
    bitmap(1022, 15, 20, button("T", kOn)),             // 2: test
    bitmap(1030, 4, 54, readout(".")),                  // decimal separator
    bitmap(1040, 16, 17, lamp("", kLit, kAmber)),       // button lamp
    bitmap(1050, 36, 14, lamp("NAV", kLit, kGreen)),    // coupling lamp
    bitmap(1060, 8, 51, readout("")),                   // channel indicator: none
    bitmap(1061, 8, 51, readout("1")),
    bitmap(1062, 8, 51, readout("2")),
    bitmap(1063, 8, 51, readout("3")),
    bitmap(1064, 8, 51, readout("8")),                  // test: all segments
    bitmap(1070, 22, 14, lamp("TST", kLit, kAmber)),    // test lamp
    bitmap(1080, 40, 34, toggle(kOff)),                 // power switch off
    bitmap(1081, 40, 34, toggle(kOn)),                  // on

    // Radio ADF
    bitmap(1300, 350, 150, panel("ADF       ACT            STBY")),
    bitmap(1310, 23, 23, knob(-2)),                     // power switch off
    bitmap(1311, 23, 23, knob(2)),                      // on
    bitmap(1320, 20, 15, toggle(kOff)),                 // display selector: left
    bitmap(1321, 20, 15, toggle(kOn)),                  // right
    bitmap(1330, 10, 10, lamp("", kLit, kAmber)),       // frequency lamp
    bitmap(1340, 10, 187, digit_strip(17)),             // digits 0-9 and 0, 17 px apart
    bitmap(1341, 10, 17, window()),                     // the drum window
    bitmap(1350, 70, 28, button("")),                   // buttons: up
    bitmap(1351, 70, 28, button("   | TST", kOn)),      // right pressed (mode 2 / test)
    bitmap(1352, 70, 28, button("ON |", kOn)),          // left pressed (mode 1 / toggle)
    bitmap(1353, 70, 28, button("ON | TST", kOn)),      // both
    bitmap(1360, 40, 20, lamp("PWR", kLit)),            // power lamp
    bitmap(1370, 350, 150, panel("ADF       ACT            STBY", kLitFace)),
    // Lit under the panel lights: the power switch's legend for its state,
    // either side of its knob (drawn over it at 30,117), and the selector's
    // arrow; the rest of each on the colour key.
    bitmap(1380, 75, 20, in_box(label("OFF", kLitFace), 1, 3, 27, 14)),   // lit power switch: off
    bitmap(1381, 75, 20, in_box(label("ON", kLitFace), 55, 3, 19, 14)),   // on
    bitmap(1390, 31, 20, in_box(label("<", kLitFace), 6, 2, 19, 16)),     // lit selector
    bitmap(1391, 31, 20, in_box(label(">", kLitFace), 6, 2, 19, 16)),

    // VOR1, VOR1 SenseGps and VOR2
    bitmap(1400, 300, 300, instrument("NAV 2")),      // VOR2 face
    bitmap(1410, 300, 300, instrument("NAV 1")),      // VOR1 face
    bitmap(1420, 300, 300, instrument("NAV 1 / GPS")),  // VOR1 SenseGps face
    bitmap(1430, 38, 12, lamp("GS", kLit, kRed)),     // glideslope flag
    bitmap(1440, 38, 12, panel("")),                  // its cover while the glideslope is received
    bitmap(1450, 17, 39, lamp("", kLit, kRed)),       // TO/FROM window flag: no signal
    bitmap(1460, 17, 39, lamp("FR", kLit, kWhite)),   // FROM
    bitmap(1461, 17, 39, lamp("TO", kLit, kWhite)),   // TO
    bitmap(1470, 10, 10, lamp("B", kLit, kAmber)),    // back course lamp
    bitmap(1480, 10, 10, lamp("L", kLit, kGreen)),    // localizer lamp
    bitmap(1490, 10, 10, lamp("", kLit, kAmber)),     // slew lamp; the GPS lamp of VOR1 SenseGps
    bitmap(2010, 4, 200, bar()),                      // deviation needle
    bitmap(2020, 200, 4, bar()),                      // glideslope needle
    bitmap(2030, 260, 260, course_card()),            // course card, turned by the course
    bitmap(2031, 300, 300, round_window()),           // the card's mask: the whole dial
    bitmap(2050, 10, 10, pilot_lamp(kWhite)),         // lamp lit with the panel lights
    bitmap(2060, 300, 300, course_bezel(129)),        // bezel over the card, closing on its edge over the parked needles
    bitmap(2070, 62, 62, knob(0)),                    // VOR2 course knob
    bitmap(2080, 62, 62, knob(0)),                    // VOR1 course knob in each of its three positions

    // HSI and HSI SenseGps
    bitmap(1110, 210, 210, instrument("")),           // face
    bitmap(1120, 160, 160, compass_card()),           // compass card, turned by the heading
    bitmap(1130, 24, 9, needle(12, 25)),              // TO/FROM pointer, about the centre below it
    bitmap(1140, 15, 15, lamp("", kLit, kAmber)),     // heading marker at the card's rim
    bitmap(1150, 160, 160, course_pointer(80, 80)),   // course pointer, covering where the NAV flag swings
    bitmap(1160, 160, 160, deviation_bar()),          // course deviation bar
    bitmap(1161, 200, 190, window()),                 // the bar's mask: the card's area
    bitmap(1170, 17, 48, lamp("GS", kLit, kRed)),     // glideslope flag
    bitmap(1180, 14, 20, bar()),                      // glideslope needle
    bitmap(1190, 28, 26, swinging_flag("NAV", kRed, -9, 42, 44)),  // NAV warning flag, about the centre
    bitmap(1200, 41, 41, knob(0)),                    // heading knob
    bitmap(1210, 210, 210, bezel()),                  // bezel
    bitmap(1220, 41, 41, knob(0)),                    // course knob
    bitmap(1230, 32, 33, lamp("HDG", kLit, kRed)),    // heading warning flag

    // XPNDR
    bitmap(2100, 350, 94, plate(kTransponderFace<kDay>)),
    bitmap(2110, 17, 17, lamp("R", kLit, kAmber)),      // reply lamp
    bitmap(2120, 12, 12, lamp("I", kLit, kAmber)),      // ident lamp
    bitmap(2130, 40, 20, lamp("PWR", kLit)),            // power lamp
    bitmap(2140, 10, 187, digit_strip(17)),             // digits 0-9 and 0, 17 px apart
    bitmap(2141, 10, 17, window()),                     // the drum window
    bitmap(2150, 28, 28, knob(-2)),                     // mode knob: OFF
    bitmap(2151, 28, 28, knob(-1)),                     // SBY
    bitmap(2152, 28, 28, knob(0)),                      // ON
    bitmap(2153, 28, 28, knob(1)),                      // ALT
    bitmap(2160, 350, 94, plate(kTransponderFace<kLitFace>, kLitFace)),
    bitmap(2170, 28, 28, knob(-2, kLitFace)),           // the mode knob lit
    bitmap(2171, 28, 28, knob(-1, kLitFace)),
    bitmap(2172, 28, 28, knob(0, kLitFace)),
    bitmap(2173, 28, 28, knob(1, kLitFace)),

    // Attitude
    bitmap(2200, 210, 210, dial(kAttitudeFaceScale)),   // face: bank graduations at the top
    bitmap(2210, 186, 186, needle(93, 93)),             // bank ring: its pointer, up from the middle (the sprite turns about it)
    bitmap(2211, 210, 220, round_window()),             // its mask, centred on the rotation centre
    bitmap(2220, 186, 186, horizon_card(1.3)),          // horizon card, moved 1.3 pixels a degree of pitch
    bitmap(2221, 210, 220, round_window(80)),           // its mask: inside the bank pointer and graduations
    bitmap(2230, 100, 70, miniature_aircraft(50, 2)),   // miniature aircraft, wings level with the card's centre
    bitmap(2240, 210, 210, bezel()),
};

}  // namespace avionics
