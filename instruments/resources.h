// Bitmaps of Q918_Instr, one row per bitmap resource (see
// tools/resource_list.h for the row builders and tools/art/vocabulary.h for
// what each draws).  Dial faces and drums come from the scales their
// needles and sprites turn by (scales.h).
#pragma once

#include "instruments/scales.h"
#include "tools/resource_list.h"

namespace instruments {

using tools::bitmap;
using namespace art;

inline constexpr tools::ResourceEntry kResources[] = {
    // Encoding_Altimeter
    bitmap(210, 300, 300, dial(kAltimeterScale)),     // face: 0 to 9 round a turn of the hundreds pointer
    bitmap(220, 256, 256, drum_disc(kInchesDrum)),    // inches of mercury drum
    bitmap(221, 45, 44, window()),                    // its window
    bitmap(230, 256, 256, drum_disc(kMillibarDrum)),  // millibar drum
    bitmap(231, 45, 44, window()),                    // its window
    bitmap(240, 109, 32, needle(0, 16)),              // hundreds pointer
    bitmap(250, 77, 34, needle(0, 17)),               // thousands pointer
    bitmap(260, 177, 113, needle(56, 56)),            // ten thousands pointer
    bitmap(270, 300, 300, bezel()),                   // glass

    // Vertical_Speed
    bitmap(320, 156, 157, dial(kVerticalSpeedScale)), // face: hundreds of feet a minute
    bitmap(330, 68, 13, needle(7, 7)),                // needle
    bitmap(340, 156, 157, bezel()),                   // glass

    // Airspeed
    bitmap(1020, 300, 300, dial(kAirspeedScale)),     // face: knots, with the arcs
    bitmap(1030, 142, 21, needle(15, 11)),            // needle
    bitmap(1040, 300, 300, bezel()),                  // glass
    bitmap(1050, 256, 256, drum_disc(kAirspeedRing)), // true-airspeed ring
    bitmap(1051, 256, 256, round_window()),           // its mask
};

}  // namespace instruments
