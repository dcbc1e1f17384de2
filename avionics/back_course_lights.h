// The records of the two back course lights (back_course_lights.cpp), one
// set per mounting: Records<0> is "Back Course Light 1", the lamp on its
// own; Records<1> is "Back Course Light 2", the same lamp on a strip.
#pragma once

#include "avionics/gauge_table.h"
#include "framework/records.h"

namespace avionics {
namespace back_course_lights {

// Where the two lights sit in the published table.
inline constexpr std::size_t kPublishedIndex[] = {gauge::published_index(kPublishedGauges, "Back Course Light 1"),
                                                  gauge::published_index(kPublishedGauges, "Back Course Light 2")};

template <int L>
struct Records {
  static constexpr std::size_t kPublished = kPublishedIndex[L];
  static gauge::GaugeHeader gauge;
  static gauge::GaugeStatic housing;
  static gauge::GaugeIcon lamp;
  static gauge::MouseRect mouse_rects[];
};

extern template struct Records<0>;
extern template struct Records<1>;

}  // namespace back_course_lights
}  // namespace avionics
