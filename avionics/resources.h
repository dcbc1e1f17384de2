// Bitmaps of TARVEK_Avionics, one row per bitmap resource (see
// framework/resource_list.h for the row builders).  Icon pictures are
// consecutive resources.
#pragma once

#include "framework/resource_list.h"

namespace avionics {

using gauge::Art;
using gauge::bitmap;

inline constexpr gauge::ResourceEntry kResources[] = {
    // AudioPanel
    bitmap(200, 300, 82, Art::kFace, "AUDIO  MKR"),
    bitmap(210, 48, 16, Art::kLamp, "- - -", 0),      // marker state 0: all dark
    bitmap(211, 48, 16, Art::kLamp, "OM", 1),         // outer marker
    bitmap(212, 48, 16, Art::kLamp, "MM", 1),         // middle marker
    bitmap(213, 48, 16, Art::kLamp, "IM", 1),         // inner marker
    bitmap(214, 48, 16, Art::kLamp, "O M I", 1),      // lamp test: all three
    bitmap(220, 8, 15, Art::kSwitch, "", 0),          // test switch released
    bitmap(221, 8, 15, Art::kSwitch, "", 1),          // pressed

    // STEERWELL 3B
    bitmap(400, 350, 142, Art::kFace, "PITCH   TURN     AP  NAV  ALT     BC  SRC"),
    bitmap(410, 17, 84, Art::kKnob, "", 0),           // pitch wheel, four turning pictures
    bitmap(411, 17, 84, Art::kKnob, "", 1),
    bitmap(412, 17, 84, Art::kKnob, "", 2),
    bitmap(413, 17, 84, Art::kKnob, "", 3),
    bitmap(420, 66, 66, Art::kKnob, "", 0),           // turn knob at rest
    bitmap(430, 66, 66, Art::kNeedle),                // turn knob pointer
    bitmap(440, 38, 23, Art::kSwitch, "", 0),         // rocker off
    bitmap(441, 38, 23, Art::kSwitch, "", 1),         // rocker on
    bitmap(450, 20, 29, Art::kButton, "-", 0),        // selector: middle
    bitmap(451, 20, 29, Art::kButton, "1", 1),        // up
    bitmap(452, 20, 29, Art::kButton, "2", 1),        // down
    bitmap(460, 66, 66, Art::kNeedle),                // lit turn knob pointer
    bitmap(470, 66, 66, Art::kKnob, "", 0),           // lit turn knob at rest
    bitmap(480, 350, 142, Art::kLitFace, "PITCH   TURN     AP  NAV  ALT     BC  SRC"),

    // Nav Comm 1 and 2
    bitmap(1000, 350, 135, Art::kFace, "COM            NAV/COM            NAV"),
    bitmap(1010, 24, 24, Art::kKnob, "", 0),          // power knob off
    bitmap(1011, 24, 24, Art::kKnob, "", 2),          // power knob on; also the fixed knobs
    bitmap(1020, 15, 20, Art::kSwitch, "", 0),        // function selector 0
    bitmap(1021, 15, 20, Art::kSwitch, "", 1),        // 1
    bitmap(1022, 15, 20, Art::kButton, "T", 1),       // 2: test
    bitmap(1030, 4, 54, Art::kPlacard, "."),          // decimal separator
    bitmap(1040, 16, 17, Art::kLamp, "", 1),          // button lamp
    bitmap(1050, 36, 14, Art::kLamp, "NAV", 1),       // coupling lamp
    bitmap(1060, 8, 51, Art::kLamp, "", 0),           // channel indicator: none
    bitmap(1061, 8, 51, Art::kLamp, "1", 1),
    bitmap(1062, 8, 51, Art::kLamp, "2", 1),
    bitmap(1063, 8, 51, Art::kLamp, "3", 1),
    bitmap(1064, 8, 51, Art::kLamp, "8", 1),          // test: all segments
    bitmap(1070, 22, 14, Art::kLamp, "TST", 1),       // test lamp
    bitmap(1080, 40, 34, Art::kSwitch, "", 0),        // power switch off
    bitmap(1081, 40, 34, Art::kSwitch, "", 1),        // on

    // Radio ADF
    bitmap(1300, 350, 150, Art::kFace, "ADF       ACT            STBY"),
    bitmap(1310, 23, 23, Art::kKnob, "", -2),         // power switch off
    bitmap(1311, 23, 23, Art::kKnob, "", 2),          // on
    bitmap(1320, 20, 15, Art::kSwitch, "", 0),        // display selector: left
    bitmap(1321, 20, 15, Art::kSwitch, "", 1),        // right
    bitmap(1330, 10, 10, Art::kLamp, "", 1),          // frequency lamp
    bitmap(1340, 10, 187, Art::kDigitStrip, "", 17),  // digits 0-9 and 0, 17 px apart
    bitmap(1341, 10, 17, Art::kMask),                 // the drum window
    bitmap(1350, 70, 28, Art::kButton, "", 0),        // buttons: up
    bitmap(1351, 70, 28, Art::kButton, "   | TST", 1),  // right pressed (mode 2 / test)
    bitmap(1352, 70, 28, Art::kButton, "ON |", 1),    // left pressed (mode 1 / toggle)
    bitmap(1353, 70, 28, Art::kButton, "ON | TST", 1),  // both
    bitmap(1360, 40, 20, Art::kLamp, "PWR", 1),       // power lamp
    bitmap(1370, 350, 150, Art::kLitFace, "ADF       ACT            STBY"),
    bitmap(1380, 75, 20, Art::kLamp, "OFF", 1),       // lit power switch
    bitmap(1381, 75, 20, Art::kLamp, "ON", 1),
    bitmap(1390, 31, 20, Art::kLamp, "<", 1),         // lit selector
    bitmap(1391, 31, 20, Art::kLamp, ">", 1),

    // XPNDR
    bitmap(2100, 350, 94, Art::kFace, "XPNDR    IDT  TST               OFF SBY ON ALT"),
    bitmap(2110, 17, 17, Art::kLamp, "R", 1),         // reply lamp
    bitmap(2120, 12, 12, Art::kLamp, "I", 1),         // ident lamp
    bitmap(2130, 40, 20, Art::kLamp, "PWR", 1),       // power lamp
    bitmap(2140, 10, 187, Art::kDigitStrip, "", 17),  // digits 0-9 and 0, 17 px apart
    bitmap(2141, 10, 17, Art::kMask),                 // the drum window
    bitmap(2150, 28, 28, Art::kKnob, "", -2),         // mode knob: OFF
    bitmap(2151, 28, 28, Art::kKnob, "", -1),         // SBY
    bitmap(2152, 28, 28, Art::kKnob, "", 0),          // ON
    bitmap(2153, 28, 28, Art::kKnob, "", 1),          // ALT
    bitmap(2160, 350, 94, Art::kLitFace, "XPNDR    IDT  TST               OFF SBY ON ALT"),
    bitmap(2170, 28, 28, Art::kKnob, "", -2),         // the mode knob lit
    bitmap(2171, 28, 28, Art::kKnob, "", -1),
    bitmap(2172, 28, 28, Art::kKnob, "", 0),
    bitmap(2173, 28, 28, Art::kKnob, "", 1),
};

}  // namespace avionics
