// Bitmaps of Wendal_Switches: the 31 button pictures 10, 20, ..., 310, each
// 19 x 19.  A button's parameters string can pick any of them.
#pragma once

#include "framework/resource_list.h"

namespace switches {

using gauge::Art;
using gauge::bitmap;

// clang-format off
inline constexpr gauge::ResourceEntry kResources[] = {
    bitmap( 10, 19, 19, Art::kButton, "1"),   bitmap( 20, 19, 19, Art::kButton, "2"),
    bitmap( 30, 19, 19, Art::kButton, "3"),   bitmap( 40, 19, 19, Art::kButton, "4"),
    bitmap( 50, 19, 19, Art::kButton, "5"),   bitmap( 60, 19, 19, Art::kButton, "6"),
    bitmap( 70, 19, 19, Art::kButton, "7"),   bitmap( 80, 19, 19, Art::kButton, "8"),
    bitmap( 90, 19, 19, Art::kButton, "9"),   bitmap(100, 19, 19, Art::kButton, "10"),
    bitmap(110, 19, 19, Art::kButton, "GPS"), bitmap(120, 19, 19, Art::kButton, "RAD"),
    bitmap(130, 19, 19, Art::kButton, "CMP"), bitmap(140, 19, 19, Art::kButton, "THR"),
    bitmap(150, 19, 19, Art::kButton, "FUL"), bitmap(160, 19, 19, Art::kButton, "COL"),
    bitmap(170, 19, 19, Art::kButton, "MIN"), bitmap(180, 19, 19, Art::kButton, "AN1"),
    bitmap(190, 19, 19, Art::kButton, "AN2"), bitmap(200, 19, 19, Art::kButton, "IFR"),
    bitmap(210, 19, 19, Art::kButton, "OVH"), bitmap(220, 19, 19, Art::kButton, "22"),
    bitmap(230, 19, 19, Art::kButton, "23"),  bitmap(240, 19, 19, Art::kButton, "24"),
    bitmap(250, 19, 19, Art::kButton, "25"),  bitmap(260, 19, 19, Art::kButton, "26"),
    bitmap(270, 19, 19, Art::kButton, "27"),  bitmap(280, 19, 19, Art::kButton, "28"),
    bitmap(290, 19, 19, Art::kButton, "29"),  bitmap(300, 19, 19, Art::kButton, "30"),
    bitmap(310, 19, 19, Art::kButton, "31"),
};
// clang-format on

}  // namespace switches
