// The avionics module's gauge headers and their places in the published
// table, for its gauge table.
#pragma once

#include "avionics/back_course_lights.h"
#include "avionics/course_indicators.h"
#include "avionics/gauge_table.h"
#include "avionics/hsi.h"
#include "avionics/nav_comm.h"
#include "framework/records.h"

namespace avionics {

namespace rmi {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "RMI");
extern gauge::GaugeHeader gauge;
}  // namespace rmi
namespace dme {
// "DME" and "DME_2" come from one declaration (dme.cpp): Records<0>, Records<1>.
inline constexpr std::size_t kPublishedIndex[] = {gauge::published_index(kPublishedGauges, "DME"),
                                                  gauge::published_index(kPublishedGauges, "DME_2")};
template <int G>
struct Records {
  static constexpr std::size_t kPublished = kPublishedIndex[G];
  static gauge::GaugeHeader gauge;
};
extern template struct Records<0>;
extern template struct Records<1>;
}  // namespace dme
namespace audio_panel {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "AudioPanel");
extern gauge::GaugeHeader gauge;
}  // namespace audio_panel
namespace steerwell {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "STEERWELL 3B");
extern gauge::GaugeHeader gauge;
}  // namespace steerwell
namespace radio_adf {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Radio ADF");
extern gauge::GaugeHeader gauge;
}  // namespace radio_adf
namespace transponder {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "XPNDR");
extern gauge::GaugeHeader gauge;
}  // namespace transponder
namespace attitude {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Attitude");
extern gauge::GaugeHeader gauge;
}  // namespace attitude

}  // namespace avionics
