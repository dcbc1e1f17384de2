// The records of the two HSIs (hsi.cpp), one declaration for both:
// Records<0> is "HSI", Records<1> "HSI SenseGps".
#pragma once

#include "avionics/gauge_table.h"
#include "framework/records.h"

namespace avionics {
namespace hsi {

inline constexpr std::size_t kPublishedIndex[] = {gauge::published_index(kPublishedGauges, "HSI"),
                                                  gauge::published_index(kPublishedGauges, "HSI SenseGps")};

template <int G>
struct Records {
  static constexpr std::size_t kPublished = kPublishedIndex[G];
  static gauge::GaugeHeader gauge;
  static gauge::GaugeStatic face, bezel;
  static gauge::GaugeNeedle card, heading_marker, to_from_pointer, nav_flag, course_pointer, course_knob, heading_knob;
  static gauge::GaugeSprite deviation_bar;
  static gauge::GaugeIcon heading_flag, glideslope_flag;
  static gauge::GaugeSlider glideslope;
  static gauge::MouseRect mouse_rects[];
};
extern template struct Records<0>;
extern template struct Records<1>;

}  // namespace hsi
}  // namespace avionics
