// The records of the course indicators (course_indicators.cpp): "VOR1" and
// "VOR1 SenseGps" come from one declaration, Vor1<kVor1> and
// Vor1<kVor1Gps>; "VOR2" has its own, vor2_records.
#pragma once

#include "avionics/gauge_table.h"
#include "framework/records.h"

namespace avionics {
namespace course_indicators {

enum Indicator { kVor1, kVor1Gps, kVor2 };

inline constexpr std::size_t kPublishedIndex[] = {gauge::published_index(kPublishedGauges, "VOR1"),
                                                  gauge::published_index(kPublishedGauges, "VOR1 SenseGps"),
                                                  gauge::published_index(kPublishedGauges, "VOR2")};

template <int G>
struct Vor1 {
  static constexpr std::size_t kPublished = kPublishedIndex[G];
  static gauge::GaugeHeader gauge;
  static gauge::GaugeStatic face, to_from_window, glideslope_flag, bezel;
  static gauge::GaugeIcon back_course_lamp, localizer_lamp, slew_lamp, gps_lamp, to_from, glideslope_cover, lit_lamp;
  static gauge::GaugeSlider deviation, glideslope;
  static gauge::GaugeSprite card;
  static gauge::GaugeNeedle knob, knob_right_picture, knob_left_picture;
  static gauge::MouseRect mouse_rects[];
};
extern template struct Vor1<kVor1>;
extern template struct Vor1<kVor1Gps>;

namespace vor2_records {
inline constexpr std::size_t kPublished = kPublishedIndex[kVor2];
extern gauge::GaugeHeader gauge;
}  // namespace vor2_records

}  // namespace course_indicators
}  // namespace avionics
