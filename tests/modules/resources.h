// Bitmaps and sounds of the test module: one of each kind the art generator
// draws and both sound formats, so every resource path is exercised.
#pragma once

#include "framework/resource_list.h"

namespace test_gauges {

using gauge::Art;
using gauge::Sound;

inline constexpr gauge::ResourceEntry kResources[] = {
    gauge::bitmap(100, 96, 64, Art::kFace, "TEST DIAL"),
    gauge::bitmap(101, 96, 64, Art::kLitFace, "TEST DIAL"),
    gauge::bitmap(110, 16, 10, Art::kLamp, "OFF", 0),
    gauge::bitmap(111, 16, 10, Art::kLamp, "ON", 1),
    gauge::bitmap(120, 30, 4, Art::kNeedle),
    gauge::bitmap(130, 12, 187, Art::kDigitStrip, "", 17),
    gauge::bitmap(131, 12, 17, Art::kMask),
    gauge::bitmap(140, 40, 40, Art::kCard, "N"),
    gauge::bitmap(141, 40, 40, Art::kMask),
    gauge::bitmap(150, 6, 6, Art::kKnob, "", 2),
    gauge::bitmap(160, 5, 7, Art::kSwitch, "", 1),
    gauge::bitmap24(170, 50, 12, Art::kPlacard, "N700MS"),
    gauge::bitmap(180, 100, 10, Art::kCard, "N E S W"),
    gauge::bitmap(181, 40, 10, Art::kMask),
    gauge::wave(500, 22050, 8, 1, Sound::kClick, 0.05, "click"),
    gauge::wave(501, 11025, 16, 2, Sound::kTone, 0.2, "tone", 880.0),
};

}  // namespace test_gauges
