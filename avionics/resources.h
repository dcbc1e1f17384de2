// Bitmaps of TARVEK_Avionics, one row per bitmap resource (see
// tools/resource_list.h for the row builders and tools/art/vocabulary.h for
// what each draws).  Icon pictures are consecutive resources.
#pragma once

#include "tools/resource_list.h"

namespace avionics {

using tools::bitmap;
using namespace art;

inline constexpr tools::ResourceEntry kResources[] = {
    // AudioPanel
    bitmap(200, 300, 82, panel("AUDIO  MKR")),
    bitmap(210, 48, 16, lamp("O  M  I", kDark, kWhite)),  // marker state 0: all dark
    bitmap(211, 48, 16, lamp("OM", kLit, kBlue)),       // outer marker
    bitmap(212, 48, 16, lamp("MM", kLit, kAmber)),      // middle marker
    bitmap(213, 48, 16, lamp("IM", kLit, kWhite)),      // inner marker
    bitmap(214, 48, 16, lamp("O  M  I", kLit, kWhite)), // lamp test: all three
    bitmap(220, 8, 15, toggle(kOff)),                   // test switch released
    bitmap(221, 8, 15, toggle(kOn)),                    // pressed

    // STEERWELL 3B
    bitmap(400, 350, 142, panel("PITCH   TURN     AP  NAV  ALT     BC  SRC")),
    bitmap(410, 17, 84, wheel(0)),                      // pitch wheel, four turning pictures
    bitmap(411, 17, 84, wheel(1)),
    bitmap(412, 17, 84, wheel(2)),
    bitmap(413, 17, 84, wheel(3)),
    bitmap(420, 66, 66, knob(0)),                       // turn knob at rest
    bitmap(430, 66, 66, needle(33, 37)),                // turn knob pointer, about its pivot
    bitmap(440, 38, 23, toggle(kOff)),                  // rocker off
    bitmap(441, 38, 23, toggle(kOn)),                   // rocker on
    bitmap(450, 20, 29, button("-")),                   // selector: middle
    bitmap(451, 20, 29, button("1", kOn)),              // up
    bitmap(452, 20, 29, button("2", kOn)),              // down
    bitmap(460, 66, 66, needle(33, 37, kLitFace)),      // lit turn knob pointer
    bitmap(470, 66, 66, knob(0, kLitFace)),             // lit turn knob at rest
    bitmap(480, 350, 142, panel("PITCH   TURN     AP  NAV  ALT     BC  SRC", kLitFace)),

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
    bitmap(1380, 75, 20, lamp("OFF", kLit, kAmber)),    // lit power switch
    bitmap(1381, 75, 20, lamp("ON", kLit, kAmber)),
    bitmap(1390, 31, 20, lamp("<", kLit, kAmber)),      // lit selector
    bitmap(1391, 31, 20, lamp(">", kLit, kAmber)),

    // XPNDR
    bitmap(2100, 350, 94, panel("XPNDR    IDT  TST               OFF SBY ON ALT")),
    bitmap(2110, 17, 17, lamp("R", kLit, kAmber)),      // reply lamp
    bitmap(2120, 12, 12, lamp("I", kLit, kAmber)),      // ident lamp
    bitmap(2130, 40, 20, lamp("PWR", kLit)),            // power lamp
    bitmap(2140, 10, 187, digit_strip(17)),             // digits 0-9 and 0, 17 px apart
    bitmap(2141, 10, 17, window()),                     // the drum window
    bitmap(2150, 28, 28, knob(-2)),                     // mode knob: OFF
    bitmap(2151, 28, 28, knob(-1)),                     // SBY
    bitmap(2152, 28, 28, knob(0)),                      // ON
    bitmap(2153, 28, 28, knob(1)),                      // ALT
    bitmap(2160, 350, 94, panel("XPNDR    IDT  TST               OFF SBY ON ALT", kLitFace)),
    bitmap(2170, 28, 28, knob(-2, kLitFace)),           // the mode knob lit
    bitmap(2171, 28, 28, knob(-1, kLitFace)),
    bitmap(2172, 28, 28, knob(0, kLitFace)),
    bitmap(2173, 28, 28, knob(1, kLitFace)),
};

}  // namespace avionics
