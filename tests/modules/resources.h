// Bitmaps and sounds of the test module: one of each kind the art generator
// draws and both sound formats, so every resource path is exercised.
#pragma once

#include "tests/modules/scales.h"
#include "framework/resource_list.h"

namespace test_gauges {

using tools::bitmap;
using tools::bitmap24;
using tools::wave;

inline constexpr tools::ResourceEntry kResources[] = {
    bitmap(100, 96, 64, art::dial(kTestDialScale)),
    bitmap(101, 96, 64, art::dial(kTestDialScale, art::kLitFace)),
    bitmap(110, 16, 10, art::lamp("OFF", art::kDark)),
    bitmap(111, 16, 10, art::lamp("ON", art::kLit)),
    bitmap(120, 30, 4, art::needle(2, 2)),
    bitmap(130, 12, 187, art::digit_strip(17)),
    bitmap(131, 12, 17, art::window()),
    bitmap(140, 40, 40, art::compass_card()),
    bitmap(141, 40, 40, art::round_window()),
    bitmap(150, 6, 6, art::knob(2)),
    bitmap(160, 5, 7, art::toggle(art::kOn)),
    bitmap24(170, 50, 12, art::placard("N700MS")),
    bitmap(180, 100, 10, art::heading_tape()),
    bitmap(181, 40, 10, art::window()),
    wave(500, 22050, 8, 1, art::click(0.05)),
    wave(501, 11025, 16, 2, art::tone(0.2, 880.0)),
};

}  // namespace test_gauges
