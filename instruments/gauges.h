// The instrument module's gauge headers and their places in the published
// table, for its gauge table.
#pragma once

#include "framework/records.h"
#include "instruments/gauge_table.h"

namespace instruments {

namespace airspeed {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Airspeed");
extern gauge::GaugeHeader gauge;
}  // namespace airspeed
namespace vertical_speed {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Vertical_Speed");
extern gauge::GaugeHeader gauge;
}  // namespace vertical_speed
namespace altimeter {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Encoding_Altimeter");
extern gauge::GaugeHeader gauge;
}  // namespace altimeter

}  // namespace instruments
