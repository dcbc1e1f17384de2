// Bitmaps of Wendal_Switches: the 31 button pictures 10, 20, ..., 310, each
// 19 x 19.  A button's parameters string can pick any of them.
#pragma once

#include "framework/resource_list.h"

namespace switches {

using art::button;
using tools::bitmap;

// clang-format off
inline constexpr tools::ResourceEntry kResources[] = {
    bitmap( 10, 19, 19, button("1")),   bitmap( 20, 19, 19, button("2")),
    bitmap( 30, 19, 19, button("3")),   bitmap( 40, 19, 19, button("4")),
    bitmap( 50, 19, 19, button("5")),   bitmap( 60, 19, 19, button("6")),
    bitmap( 70, 19, 19, button("7")),   bitmap( 80, 19, 19, button("8")),
    bitmap( 90, 19, 19, button("9")),   bitmap(100, 19, 19, button("10")),
    bitmap(110, 19, 19, button("GPS")), bitmap(120, 19, 19, button("RAD")),
    bitmap(130, 19, 19, button("CMP")), bitmap(140, 19, 19, button("THR")),
    bitmap(150, 19, 19, button("FUL")), bitmap(160, 19, 19, button("COL")),
    bitmap(170, 19, 19, button("MIN")), bitmap(180, 19, 19, button("AN1")),
    bitmap(190, 19, 19, button("AN2")), bitmap(200, 19, 19, button("IFR")),
    bitmap(210, 19, 19, button("OVH")), bitmap(220, 19, 19, button("22")),
    bitmap(230, 19, 19, button("23")),  bitmap(240, 19, 19, button("24")),
    bitmap(250, 19, 19, button("25")),  bitmap(260, 19, 19, button("26")),
    bitmap(270, 19, 19, button("27")),  bitmap(280, 19, 19, button("28")),
    bitmap(290, 19, 19, button("29")),  bitmap(300, 19, 19, button("30")),
    bitmap(310, 19, 19, button("31")),
};
// clang-format on

}  // namespace switches
