// The avionics module's gauge headers and their places in the published
// table, for its gauge table.
#pragma once

#include "avionics/gauge_table.h"
#include "avionics/nav_comm.h"
#include "framework/records.h"

namespace avionics {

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

}  // namespace avionics
