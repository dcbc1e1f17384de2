// What a horizontal situation indicator keeps through an update, and the
// logic every HSI runs on it: the avionics module's two ("HSI" from nav 1,
// "HSI SenseGps" from the navigation source) and the instrument panel's.
//
// The element routines run in drawing order and each reads what the earlier
// ones stored: the card stores the heading, the course pointer the course
// and the course relative to the heading, the deviation bar whether the GPS
// drives the instruments, the glideslope flag whether the glideslope needle
// may show.  The gauge callback reads the warning words and the supply at
// pre-update.  A receiver's power and test are the owning gauge's to give:
// an HSI that shows the navigation source variables as they come leaves
// them at their defaults (powered, not at test).
#pragma once

#include <cstdint>

#include "framework/records.h"
#include "framework/services.h"
#include "framework/sim_names.h"
#include "framework/whole_number.h"

namespace gauge {

struct HsiState {
  static constexpr double kSupplyVolts = 20;       // below this the NAV and glideslope flags show
  static constexpr double kNavFlagOutOfView = 50;  // degrees the NAV flag swings away when valid

  double heading = 0;
  double course = 0;
  double relative_course = 0;
  std::int32_t gps_drives = 0;
  std::int32_t glideslope_valid = 0;
  // The warning words and the supply, read at pre-update.
  VariableRecord warning_all{simvar::kHsiWarningAll, nullptr, 0, {}, {}};
  VariableRecord warning_nav{simvar::kHsiWarningNav, nullptr, 0, {}, {}};
  VariableRecord warning_heading{simvar::kHsiWarningHeading, nullptr, 0, {}, {}};
  VariableRecord supply{simvar::kSupplyVoltage, nullptr, 0, {}, {}};

  // The gauge callback's work at pre-update.
  void read_warnings() {
    lookup_var(&warning_all);
    lookup_var(&warning_nav);
    lookup_var(&warning_heading);
    lookup_var(&supply);
  }

  bool supply_low() const { return supply.value.f < kSupplyVolts; }

  // The card turns against the heading.
  double card(double new_heading) {
    heading = new_heading;
    return -heading;
  }

  double heading_marker(double marker) const { return marker - heading; }

  // The course pointer, turned with the card.
  double course_pointer(double new_course) {
    course = new_course;
    relative_course = course - heading;
    return relative_course;
  }

  // The deviation bar's y carries the GPS's drive flag; the bar never moves
  // along it.
  void read_gps_drives(double flag) { gps_drives = whole_number(flag); }

  // The TO/FROM pointer (1 TO, -1 FROM, anything else neither): along the
  // course for TO, reversed for FROM, across it for neither.
  double to_from_pointer(double to_from) const {
    const double across = relative_course + 90;
    if (to_from == -1) return across + 90;
    if (to_from == 1) return across - 90;
    return across;
  }

  // Whether the NAV flag may leave the view, from the signal's validity:
  // never under a general warning; while a receiver is the source (the GPS
  // does not drive), never under a navigation warning, always at the
  // receiver's test, never without its power or with the supply low.
  std::int32_t nav_validity(std::int32_t signal_valid, bool receiver_test = false, bool receiver_power = true) const {
    std::int32_t valid = signal_valid;
    if (warning_all.value.i != 0) valid = 0;
    if (gps_drives == 0) {
      if (warning_nav.value.i != 0) valid = 0;
      if (receiver_test) valid = 1;
      if (!receiver_power) valid = 0;
      if (supply_low()) valid = 0;
    }
    return valid;
  }

  // The NAV flag, turned with the course; swung out of view when valid.
  double nav_flag(std::int32_t valid) const {
    return valid != 0 ? relative_course + kNavFlagOutOfView : relative_course;
  }

  // The heading flag (an integer-typed warning: 1 shows it, 0 hides it),
  // also shown by either warning word.
  double heading_flag(std::int32_t flag) const {
    if (warning_heading.value.i != 0 || warning_all.value.i != 0) return 0;
    return flag - 1;
  }

  // The glideslope flag: hidden while the glideslope is received and
  // nothing warns.  While the GPS drives it follows the source's flag and
  // the needle stays parked; a receiver without power or at test shows it
  // and parks the needle.
  double glideslope_flag(double received, bool receiver_test = false, bool receiver_power = true) {
    glideslope_valid = 0;
    if (gps_drives != 0) return -received;
    if (!receiver_power || receiver_test) return 0;
    glideslope_valid = whole_number(received);
    if (warning_nav.value.i != 0 || warning_all.value.i != 0 || supply_low()) return 0;
    return -received;
  }

  // The glideslope needle: its reading while valid, else parked.
  double glideslope(double position, double parked) const { return glideslope_valid != 0 ? position : parked; }
};

}  // namespace gauge
