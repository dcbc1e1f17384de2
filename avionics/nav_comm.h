// The records of the two nav/com radios (nav_comm.cpp), one set per radio:
// Records<0> is "Nav Comm 1", Records<1> "Nav Comm 2".
#pragma once

#include "avionics/gauge_table.h"
#include "framework/records.h"

namespace avionics {
namespace nav_comm {

using gauge::GaugeHeader;
using gauge::GaugeIcon;
using gauge::GaugeStatic;
using gauge::GaugeString;
using gauge::MouseRect;

// The members are declared here so that the rows of nav_comm.cpp can name
// one another in drawing order.
// Where the two radios sit in the published table.
inline constexpr std::size_t kPublishedIndex[] = {gauge::published_index(kPublishedGauges, "Nav Comm 1"),
                                                  gauge::published_index(kPublishedGauges, "Nav Comm 2")};

template <int R>
struct Records {
  static constexpr std::size_t kPublished = kPublishedIndex[R];
  static GaugeHeader gauge;
  static GaugeStatic face;
  static GaugeIcon lit_face, com_lamp_1, com_lamp_2, com_lamp_3, khz25_lamp, nav_lamp_1, nav_lamp_2, nav_lamp_3,
      com_separator, nav_separator, com_channel, nav_channel, test_lamp, coupling_lamp, selector_knob, fixed_knob_1,
      fixed_knob_2, power_switch, power_knob;
  static GaugeString com_hundredths, com_mhz, nav_hundredths, nav_mhz;
  static MouseRect mouse_rects[];
};

extern template struct Records<0>;
extern template struct Records<1>;

}  // namespace nav_comm
}  // namespace avionics
