// The instrument module's gauge headers and their places in the published
// table, for its gauge table.
#pragma once

#include "framework/records.h"
#include "instruments/gauge_table.h"

namespace instruments {

namespace airspeed {
// The position is found by name at compile time, so a row moved in the table moves this index with
// it and no number needs editing here. "Airspeed" heads the table, so this is 0. The gauge's own
// source can then take its name and width together as kPublishedGauges[kPublished].
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Airspeed");
// This declares the record without defining it. The variable may share its name with the
// framework's namespace because lookup before "::" ignores variables, so gauge::GaugeHeader still
// resolves in this scope.
extern gauge::GaugeHeader gauge;
}  // namespace airspeed
namespace tachometer {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Tachometer");
extern gauge::GaugeHeader gauge;
}  // namespace tachometer
namespace vertical_speed {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Vertical_Speed");
extern gauge::GaugeHeader gauge;
}  // namespace vertical_speed
namespace attitude {
// Attitude is the fourth row, so this is 3, and gauge_header receives the row {"Attitude", 100}
// through it.
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Attitude");
// Its definition is constinit, so the record is complete before any dynamic initialisation runs
// and its address can be taken from another source file at any time.
extern gauge::GaugeHeader gauge;
}  // namespace attitude
namespace thrust_controls {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Thrust_Controls");
extern gauge::GaugeHeader gauge;
}  // namespace thrust_controls
namespace turn_coordinator {
// The published name has a space where most rows have an underscore. The string must repeat the
// table's spelling, not the namespace's.
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Turn Coordinator");
extern gauge::GaugeHeader gauge;
}  // namespace turn_coordinator
namespace egt_cht {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "EGT_CHT_Indicator");
extern gauge::GaugeHeader gauge;
}  // namespace egt_cht
namespace flaps {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Flaps");
extern gauge::GaugeHeader gauge;
}  // namespace flaps
namespace registration {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Registration");
extern gauge::GaugeHeader gauge;
}  // namespace registration
namespace clock {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Clock");
extern gauge::GaugeHeader gauge;
}  // namespace clock
namespace oil {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Oil_Indicator");
extern gauge::GaugeHeader gauge;
}  // namespace oil
namespace magnetic_compass {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Magnetic_Compass");
extern gauge::GaugeHeader gauge;
}  // namespace magnetic_compass
namespace radio_altimeter {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Radio_Alt_Octogon");
extern gauge::GaugeHeader gauge;
}  // namespace radio_altimeter
namespace outside_air {
// This is 14, not 13: the row between the last gauge and this one is Radio_Alt_Switch, whose
// namespace comes further down. The order of the namespaces here therefore can't stand in for the
// table's order.
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Digital_IOAT");
extern gauge::GaugeHeader gauge;
}  // namespace outside_air
namespace vac_amp {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Vac_Amp_Indicator");
extern gauge::GaugeHeader gauge;
}  // namespace vac_amp
namespace ff_manifold {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "FF_Man_Press_Indicator");
extern gauge::GaugeHeader gauge;
}  // namespace ff_manifold
namespace altimeter {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Encoding_Altimeter");
extern gauge::GaugeHeader gauge;
}  // namespace altimeter
namespace fuel_quantity {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Fuel_Qty");
extern gauge::GaugeHeader gauge;
}  // namespace fuel_quantity
namespace cowl_flaps {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Cowl_Flaps");
extern gauge::GaugeHeader gauge;
}  // namespace cowl_flaps
namespace hsi {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "HSI");
// This header carries a callback, which refreshes the warning state at pre-update, before the
// drawing routines read it.
extern gauge::GaugeHeader gauge;
}  // namespace hsi
namespace vertical_trim {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Vertical_Trim");
extern gauge::GaugeHeader gauge;
}  // namespace vertical_trim
namespace rudder_trim {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Rudder_Trim");
extern gauge::GaugeHeader gauge;
}  // namespace rudder_trim
namespace radio_alt_switch {
// The index steps back to 13 here, after 28 for Rudder_Trim, which is harmless because each lookup
// is independent of the ones before it.
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Radio_Alt_Switch");
extern gauge::GaugeHeader gauge;
}  // namespace radio_alt_switch
namespace nav_gps_switch {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Nav GPS Switch");
extern gauge::GaugeHeader gauge;
}  // namespace nav_gps_switch
namespace fuel_selector {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Fuel_Selector");
extern gauge::GaugeHeader gauge;
}  // namespace fuel_selector
namespace light_switches {
// The namespace is more specific than the published name "Switches", at index 21. Renaming the
// namespace leaves the published name as it is; changing the string would break the match.
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Switches");
extern gauge::GaugeHeader gauge;
}  // namespace light_switches
namespace magneto {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Magneto");
extern gauge::GaugeHeader gauge;
}  // namespace magneto
namespace avionics_switch {
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Avionics_Switch");
// Its service routine is instantiated on this namespace's own click record, so its placement count
// is separate from the one master_switch keeps.
extern gauge::GaugeHeader gauge;
}  // namespace avionics_switch
namespace master_switch {
// "Alt_Bat_Switch" gives 25. It is the last namespace here but not the last row, so it must not be
// used to derive the table's length, which is 29.
inline constexpr std::size_t kPublished = gauge::published_index(kPublishedGauges, "Alt_Bat_Switch");
extern gauge::GaugeHeader gauge;
}  // namespace master_switch

}  // namespace instruments
